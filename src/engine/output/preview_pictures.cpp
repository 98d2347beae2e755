/*
 * Makes the pictures of the work's preview. CreateThumbImageArray empties and remakes the preview
 * folder, then writes one JPEG per page: the cover rendered anew from its two views, other pages
 * from the thumb stored in the page file, and a placeholder where neither can be had. A page
 * without a picture thus does not end the run but marks the row incomplete, while a file that
 * cannot be written does. CreatePreview stands apart: it renders the first page's front view in
 * memory and leaves the folder alone.
 */
#include "engine/output/preview_pictures.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/core/product_tables.h"
#include "engine/document/product_document.h"
#include "imaging/jpeg_codec.h"
#include "platform/paths.h"
#include "platform/rounding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QTemporaryFile>

namespace {

constexpr int kPreviewQualityFactor = 2;
// A placeholder that follows no earlier picture takes the page view's size.
constexpr int kPlaceholderFallbackWidth = 900;
constexpr int kPlaceholderFallbackHeight = 450;
const QColor kPlaceholderPaper{0xF2, 0xF2, 0xEF};
const QColor kPlaceholderLine{0xE3, 0xE3, 0xDE};
const QColor kPlaceholderText{0xB5, 0x47, 0x08};

// A fresh "tp*.tmp" file in the folder; the picture goes to its name + ".jpg".
Result<QString> FreshPictureName(const QString& folder) {
  // The .tmp file is kept on purpose, as it holds the unique name: for tpAb12Cd.tmp the picture
  // goes to tpAb12Cd.tmp.jpg beside it.
  QTemporaryFile file(folder + QStringLiteral("/tpXXXXXX.tmp"));
  file.setAutoRemove(false);
  if (!file.open()) return Fail(QStringLiteral("cannot make a file in %1").arg(folder));
  return file.fileName() + QStringLiteral(".jpg");
}

QImage Placeholder(QSize size, const QString& text) {
  if (size.isEmpty()) size = QSize(kPlaceholderFallbackWidth, kPlaceholderFallbackHeight);
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(kPlaceholderPaper);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(kPlaceholderLine);
  // Line and text scale with the height but have a lower limit. At 900 x 450 the pen is 4 wide,
  // the font 32 pixels high, and the band runs from 193 over 64 pixels.
  pen.setWidth(std::max(2, size.height() / 100));
  painter.setPen(pen);
  painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
  painter.drawLine(0, 0, size.width(), size.height());
  painter.drawLine(size.width(), 0, 0, size.height());
  QFont font(QStringLiteral("Noto Sans CJK TC"));
  font.setPixelSize(std::max(12, size.height() / 14));
  painter.setFont(font);
  const QRect band(0, size.height() / 2 - font.pixelSize(), size.width(), 2 * font.pixelSize());
  painter.fillRect(band, kPlaceholderPaper);
  painter.setPen(kPlaceholderText);
  painter.drawText(band, Qt::AlignCenter, text);
  return picture;
}

// The cover entry: the back view in the left half, the front view in the right, each at full size.
QImage CoverPicture(ProductDocument& work, const QString& cover_page) {
  const Result<QImage> back =
      DecodeJpeg(work.CreateThumb(cover_page, QString(), 1, false, kPreviewQualityFactor));
  const Result<QImage> front =
      DecodeJpeg(work.CreateThumb(cover_page, QString(), 0, false, kPreviewQualityFactor));
  // One missing view is enough to give up the cover; the null picture makes the caller put a
  // placeholder there.
  if (!back || !front || back->isNull() || front->isNull()) return {};
  // The back view sets the size of both halves, and at most that much of the front view is drawn.
  const int w = back->width(), h = back->height();
  QImage spread(2 * w, h, QImage::Format_RGB32);
  spread.fill(Qt::white);
  QPainter painter(&spread);
  painter.drawImage(QPoint(0, 0), *back, QRect(0, 0, w, h));
  painter.drawImage(QPoint(w, 0), *front, QRect(0, 0, w, h));
  return spread;
}

}  // namespace

// Must run before any picture is written, since it removes the whole content of the folder.
// Answers the resolved path of the fresh, empty folder.
Result<QString> RecreatePreviewFolder(const AppState& state) {
  const QString folder = ResolveBelow(state.TempFolder, QLatin1String(kPreviewFolderName));
  // A link planted in the folder's place would have its target emptied: only the link goes.
  if (const QFileInfo info(folder); info.isSymLink()) {
    if (!QFile::remove(folder)) return Fail(QStringLiteral("cannot remove the link %1").arg(folder));
  } else if (QDir existing(folder); existing.exists() && !existing.removeRecursively()) {
    return Fail(QStringLiteral("cannot empty the preview folder %1").arg(folder));
  }
  if (!QDir().mkpath(folder)) return Fail(QStringLiteral("cannot make the preview folder %1").arg(folder));
  return folder;
}

QString PreviewBusyCaption(const AppState& state, int i, int n) {
  // Counts the page being made as done: page 0 of 3 shows 33%, the last one 100%. Exact halves go
  // to the even number, so page 0 of 8, at 12.5, shows 12%.
  const std::int64_t percent = n > 0 ? RoundHalfEven(double(i + 1) / double(n) * 100.0) : 100;
  return LanguageText(state, Texts::kMakingPreview) + QString::number(percent) + QLatin1Char('%');
}

Result<PreviewRow> CreateThumbImageArray(ProductDocument& work, const AppState& state,
                                         const std::function<void(const QString&)>& busy) {
  const Result<QString> folder = RecreatePreviewFolder(state);
  if (!folder) return Fail(folder.error());
  PreviewRow made;
  made.complete = true;
  QSize last_size;
  const int n = work.PagesCount();
  // Only a NoteBook has no cover entry; its page 0 is treated like any other page.
  const bool cover_entry = work.Class() != ProductClass::NoteBook;
  for (int i = 0; i < n; ++i) {
    if (busy) busy(PreviewBusyCaption(state, i, n));
    const Result<QString> file = FreshPictureName(*folder);
    if (!file) return Fail(file.error());
    const Result<QString> page_file = work.PagesFilename(i);
    const QString page_path =
        state.CurrentWorkFolder + QLatin1Char('\\') + (page_file ? *page_file : QString());
    QImage picture;
    if (page_file && !page_file->isEmpty()) {
      if (i == 0 && cover_entry) {
        picture = CoverPicture(work, page_path);
      } else {
        QByteArray thumb;
        if (work.ReadBLOBPage(page_path, QStringLiteral("THUMB"), thumb)) {
          if (Result<QImage> decoded = DecodeJpeg(thumb); decoded) picture = *decoded;
        }
      }
    }
    PreviewRowPicture entry;
    if (picture.isNull()) {
      entry.missing = true;
      made.complete = false;
      // Takes the size of the last real page before it, so the row keeps an even look; with none
      // yet, the fallback size applies.
      picture = Placeholder(last_size, LanguageText(state, Texts::kPreviewPictureMissing));
    } else if (i > 0 || !cover_entry) {
      // The cover's size is not remembered, so a missing page right after it gets the fallback
      // size and not that of the two joined views.
      last_size = picture.size();
    }
    if (const Result<void> written =
            WriteJpegFile(*file, picture, JpegForQualityFactor(kPreviewQualityFactor));
        !written)
      return Fail(written.error());
    entry.path = *file;  // a real path: a '\' in the temporary folder's name is part of a name
    // For three pages a NoteBook gets 1, 2, 3; other classes get the cover caption, then 1, 2.
    if (!cover_entry)
      entry.caption = QString::number(i + 1);
    else
      entry.caption = i == 0 ? QString::fromUtf16(kCoverCaption) : QString::number(i);
    made.pictures.push_back(std::move(entry));
  }
  return made;
}

Result<QImage> CreatePreview(ProductDocument& work, const AppState& state,
                             const std::function<void(const QString&)>& busy) {
  if (busy) busy(LanguageText(state, Texts::kMakingPreview));
  const Result<QString> first = work.PagesFilename(0);
  if (!first) return Fail(first.error());
  const QString page_path = state.CurrentWorkFolder + QLatin1Char('\\') + *first;
  const QByteArray bytes = work.CreateThumb(page_path, QString(), 0, false, kPreviewQualityFactor);
  // No bytes means the view could not be rendered; this gives the caller a clear message in place
  // of a decoding error.
  if (bytes.isEmpty()) return Fail(QStringLiteral("the picture of the first spread cannot be made"));
  return DecodeJpeg(bytes);
}
