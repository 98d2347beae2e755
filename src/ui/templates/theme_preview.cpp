// The theme preview of frmTemplateView: the selected theme's pages as the shop shows them (its middle
// pictures, paired into spreads for the books) or, for a list from the cache, the preview blocks of
// the theme's downloaded templates.
#include "engine/core/language_texts.h"
#include "ui/templates/template_view.h"

#include "ui/templates/theme_rules.h"
#include "ui/templates/theme_wizard_steps.h"

#include "engine/core/app_state.h"
#include "engine/core/json.h"
#include "engine/core/language.h"
#include "engine/core/template_file.h"
#include "engine/document/product_document.h"
#include "engine/online/download_jobs.h"
#include "engine/online/file_downloader.h"
#include "engine/templates/theme_list.h"
#include "imaging/jpeg_codec.h"
#include "platform/paths.h"
#include "platform/read_gate.h"
#include "platform/safe_file.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/online/busy_indicator.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryFile>
#include <QUrl>

namespace {

constexpr int kPreviewQualityFactor = 2;  // the best lossy quality

// None means the product type has no preview. For a list from the cache the same value also
// decides whether pages are re-encoded as JPEG.
enum class Builder { None, Spreads, Pictures };

// Types are compared as exact strings, so a type in neither list, an empty one included, gives
// None and Command1_Click then returns without touching the page.
Builder BuilderOf(const QString& product_type) {
  static const QStringList spreads = {QStringLiteral("200000"), QStringLiteral("2400000"),
                                      QStringLiteral("3700000")};
  static const QStringList pictures = {QStringLiteral("700000"),  QStringLiteral("800000"),
                                       QStringLiteral("2500000"), QStringLiteral("1200000"),
                                       QStringLiteral("1300000"), QStringLiteral("1500000"),
                                       QStringLiteral("3900000"), QStringLiteral("900000"),
                                       QStringLiteral("4300000"), QStringLiteral("4600000")};
  if (spreads.contains(product_type)) return Builder::Spreads;
  if (pictures.contains(product_type)) return Builder::Pictures;
  return Builder::None;
}

// The cache file of a middle picture: its own last name when that is plain, else named by the
// digest of its path, so a name from the answer never leaves the theme's cache folder.
QString CacheName(const QString& mpurl) {
  // Backslashes become slashes first, so the last part is found with either separator: "a\b/c.jpg"
  // gives "c.jpg".
  const QString last =
      QString(mpurl).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
  if (IsPlainFileName(last)) return last;
  // The digest covers the whole stored path, not just its last part, so different paths do not
  // share a cache file. The name has no suffix, so the picture's format has to be found from its
  // content.
  return QString::fromLatin1(QCryptographicHash::hash(mpurl.toUtf8(), QCryptographicHash::Md5).toHex());
}

// Gives a null image both when the file cannot be opened and when it cannot be decoded; callers
// test isNull() only. The stored orientation is applied before the size is used, so a spread is
// measured on the upright picture.
QImage ReadPicture(const QString& path) {
  QFile file;
  if (!OpenRegularFile(file, path)) return {};
  QImageReader reader(&file);
  reader.setAutoTransform(true);
  return reader.read();
}

// A spread of two halves of the left page's size, at 24 bits; a half that is missing stays white.
QImage Spread(const QImage& left, const QImage& right, QSize half) {
  // Nothing is scaled: with a half of 600x800 the spread is 1200x800 and the right page starts at
  // x = 600. A larger page is cut to the half, a smaller one leaves white around it. Callers pass
  // the size of a picture they know is not null.
  QImage spread(half.width() * 2, half.height(), QImage::Format_RGB32);
  spread.fill(Qt::white);
  QPainter painter(&spread);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  if (!left.isNull()) painter.drawImage(QPoint(0, 0), left, QRect(QPoint(0, 0), half));
  if (!right.isNull()) painter.drawImage(QPoint(half.width(), 0), right, QRect(QPoint(0, 0), half));
  return spread;
}

}  // namespace

// Does nothing without a selected theme or for a type without a builder. An online list asks the
// service for the theme's pictures; a cached one needs only the uwid read back from the same
// request.
void frmTemplateView::Command1_Click() {
  const pugi::xml_node theme = ThemeOfItem(image_view_->SelectedIndex());
  if (!theme) return;
  const Builder builder = BuilderOf(list_pro_type_);
  if (builder == Builder::None) return;
  const QString request =
      ThemeRequest(ThemeText(theme, "Data"), list_pro_type_, list_pro_id_, QString(), /*with_edition=*/false);
  const QString address = state_.Build.ServiceAddress + QStringLiteral("/SfHandler.ashx?m=GetMiddlepic");
  if (list_is_online_) {
    if (builder == Builder::Spreads)
      PreviewMiddlePicSpreads(address, request);
    else
      PreviewMiddlePics(address, request);
  } else {
    PreviewTemplateBlocks(ReadThemeSettings(request).uwid, builder == Builder::Spreads);
  }
}

// Empties the work folder and creates it again. A builder calls it once, before its first
// TemporaryPicture: QTemporaryFile does not create a missing folder, and a later call would delete
// pages already saved for this preview.
QString frmTemplateView::PreviewFolder() {
  const QString folder = state_.TempFolder + QStringLiteral("/Mirkflash");
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  return folder;
}

// Opening the file creates it, and without auto-removal it stays to keep the name taken. With a
// suffix the result names a second file that does not exist yet, such as tpAb12Cd.tmp.jpg beside
// tpAb12Cd.tmp; with an empty suffix it is the created empty file itself. An empty result means
// the file could not be created.
QString frmTemplateView::TemporaryPicture(const QString& suffix) {
  QTemporaryFile file(state_.TempFolder + QStringLiteral("/Mirkflash/tpXXXXXX.tmp"));
  file.setAutoRemove(false);
  if (!file.open()) return {};
  return file.fileName() + suffix;
}

// The index counts from zero, so i = 0 of n = 12 shows "1/12" before the text.
void frmTemplateView::SetBusyCaption(int i, int n) {
  busy_->SetCaption(QStringLiteral("%1/%2").arg(i + 1).arg(n) +
                    LanguageText(state_, Texts::kBuildingPreviewPages));
}

// Pushes one override cursor, which PreviewSucceeded and PreviewFailed each pop, so a builder
// ending on a live page calls exactly one of them, once. Until then the button stays disabled, so
// a click handled during a wait cannot start a second run.
void frmTemplateView::StartPreview() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  tpt_viewer_->hide();
  tpt_model_->Clear();
  // This is the host of the same service address that PreviewMiddlePics puts in front of its
  // picture paths.
  tpt_model_->SetAllowedHost(QUrl(state_.Build.ServiceAddress).host());
  busy_->setGeometry(preview_area_);
  busy_over_list_ = false;
  const QString caption = LanguageText(state_, Texts::kFetching);
  busy_->SetCaption(caption.isEmpty() ? QStringLiteral("資訊取得中，請稍候...") : caption);
  busy_->show();
  busy_->raise();
  busy_->SetAnimate(true);
  preview_button_->setEnabled(false);
}

void frmTemplateView::PreviewSucceeded() {
  busy_->SetAnimate(false);
  busy_->hide();
  // The order of the raise() calls matters: the cover goes over the browser first, then the pages
  // over the cover, then the hide button over the pages.
  preview_cover_->show();
  preview_cover_->raise();
  tpt_viewer_->show();
  tpt_viewer_->raise();
  tpt_viewer_->setFocus();
  hide_tpt_->show();
  hide_tpt_->raise();
  preview_button_->setEnabled(true);
  QApplication::restoreOverrideCursor();
}

// Also takes down the cover and pages of an earlier preview. Pages already appended stay in the
// hidden model until the next StartPreview clears it.
void frmTemplateView::PreviewFailed() {
  busy_->SetAnimate(false);
  busy_->hide();
  preview_cover_->hide();
  tpt_viewer_->hide();
  hide_tpt_->hide();
  preview_button_->setEnabled(true);
  QApplication::restoreOverrideCursor();
}

// Works in three stages: ask for the picture list, bring each picture into the cache, then join
// pages into spreads saved in the work folder. After each step that may run events, alive is
// tested before a member is used again.
void frmTemplateView::PreviewMiddlePicSpreads(const QString& address, const QString& request) {
  const QPointer<frmTemplateView> alive(this);
  StartPreview();
  QApplication::processEvents();
  if (!alive) return;
  FileDownloader& downloader = steps_.SharedDownloader();
  downloader.Cancel();
  const QByteArray answer = downloader.PostUrl(address, request.toUtf8(), true).toUtf8();
  if (!alive) return;
  pugi::xml_document document;
  if (answer.isEmpty() || !document.load_buffer(answer.constData(), size_t(answer.size())))
    return PreviewFailed();
  const pugi::xml_node root = document.child("middlepic");
  const QString uwid = QString::fromUtf8(root.attribute("uwid").value());
  // The uwid becomes a folder name under the cache, so it has to be a plain name and not just
  // present.
  if (uwid.isEmpty() || !IsPlainFileName(uwid)) return PreviewFailed();
  QStringList urls;
  for (pugi::xml_node mpurl : root.children("mpurl")) urls << QString::fromUtf8(mpurl.text().get());
  const int n = int(urls.size());
  // From here on there is at least one picture, which the use of files[0] for the cover relies on.
  if (n == 0) return PreviewFailed();

  const QString cache = ResolveIn(state_.AppFolder, QStringLiteral("data\\flash\\data\\cache\\") + uwid);
  QDir().mkpath(cache);
  PreviewFolder();

  // Every picture into the cache first (each downloaded once per theme and name).
  std::vector<QString> files(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    SetBusyCaption(i, n);
    const QString file = cache + QLatin1Char('/') + CacheName(urls[i]);
    const QString source = state_.Build.ServiceAddress + QLatin1Char('/') +
                           QString(urls[i]).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!QFileInfo::exists(file) && IsServiceAddress(source, state_.Build.ServiceAddress)) {
      // What a failed download left behind is removed, or the exists test would take it for a
      // finished picture now and in later previews. Only locals are used here, so it may run
      // before the alive test.
      if (!downloader.DownloadFile(source, file)) QFile::remove(file);
      if (!alive) return;
    }
    // A picture that did not come leaves its entry empty instead of being dropped, so page indexes
    // and the pairing do not shift.
    if (QFileInfo::exists(file)) files[size_t(i)] = file;
  }

  // Gives the saved file's name, or an empty string when naming, encoding or writing fails.
  const auto save = [this](const QImage& spread) -> QString {
    const QString name = TemporaryPicture(QStringLiteral(".jpg"));
    Result<QByteArray> bytes = EncodeJpeg(spread, JpegForQualityFactor(kPreviewQualityFactor));
    if (name.isEmpty() || !bytes || !WriteFileSafely(name, *bytes)) return {};
    return name;
  };
  // The cover: the back page on the left, the front page on the right, at the front page's size.
  const QImage front = files[0].isEmpty() ? QImage() : ReadPicture(files[0]);
  // With n = 10, files[9] is the back and files[0] the front. If only one of them can be read, its
  // cached file is shown alone; if neither can, the preview fails. With n = 1 the single picture
  // is the whole cover.
  if (n > 1) {
    const QImage back = files[size_t(n - 1)].isEmpty() ? QImage() : ReadPicture(files[size_t(n - 1)]);
    if (front.isNull() && back.isNull()) return PreviewFailed();
    QString shown = files[0];
    if (!front.isNull() && !back.isNull()) {
      shown = save(Spread(back, front, front.size()));
      if (shown.isEmpty()) return PreviewFailed();
    } else if (front.isNull()) {
      shown = files[size_t(n - 1)];
    }
    tpt_model_->LoadFile(tpt_model_->Append(), shown);
  } else {
    if (front.isNull()) return PreviewFailed();
    tpt_model_->LoadFile(tpt_model_->Append(), files[0]);
  }
  // The inside spreads; a left page that did not come ends the spread cleanly, and the last inside
  // page of an odd count is paired with a blank half.
  for (const auto& [left_index, right_index] : InsideSpreads(n)) {
    if (files[size_t(left_index)].isEmpty()) continue;
    const QImage left = ReadPicture(files[size_t(left_index)]);
    if (left.isNull()) return PreviewFailed();
    QImage right;
    if (right_index >= 0 && !files[size_t(right_index)].isEmpty()) {
      right = ReadPicture(files[size_t(right_index)]);
      if (right.isNull()) return PreviewFailed();
    }
    const QString shown = save(Spread(left, right, left.size()));
    if (shown.isEmpty()) return PreviewFailed();
    tpt_model_->LoadFile(tpt_model_->Append(), shown);
  }
  PreviewSucceeded();
}

// Shows each picture as its own page in the answer's order. Nothing is cached or joined here; the
// model is given the addresses.
void frmTemplateView::PreviewMiddlePics(const QString& address, const QString& request) {
  const QPointer<frmTemplateView> alive(this);
  StartPreview();
  QApplication::processEvents();
  if (!alive) return;
  const QByteArray answer = steps_.SharedDownloader().PostUrl(address, request.toUtf8(), true).toUtf8();
  if (!alive) return;
  pugi::xml_document document;
  if (answer.isEmpty() || !document.load_buffer(answer.constData(), size_t(answer.size())))
    return PreviewFailed();
  const pugi::xml_node root = document.child("middlepic");
  // The uwid is only checked for presence, since no path is built from it here.
  if (QString::fromUtf8(root.attribute("uwid").value()).isEmpty()) return PreviewFailed();
  QStringList urls;
  for (pugi::xml_node mpurl : root.children("mpurl")) urls << QString::fromUtf8(mpurl.text().get());
  if (urls.isEmpty()) return PreviewFailed();
  PreviewFolder();
  for (int i = 0; i < urls.size(); ++i) {
    SetBusyCaption(i, int(urls.size()));
    const QString source = state_.Build.ServiceAddress + QLatin1Char('/') +
                           QString(urls[i]).replace(QLatin1Char('\\'), QLatin1Char('/'));
    tpt_model_->LoadAddress(tpt_model_->Append(), QUrl(source));
  }
  PreviewSucceeded();
}

void frmTemplateView::PreviewTemplateBlocks(const QString& uwid, bool as_jpeg) {
  const QString index = ThemeIndexPath(state_, list_pro_type_, uwid);
  // Up to StartPreview a plain return is right: no cursor has been pushed and the page is
  // unchanged, so PreviewFailed would pop a cursor this run did not set.
  if (index.isEmpty()) return;
  const Result<QByteArray> index_bytes = ReadRegularFile(index, ReadLimits::kTextFile);
  if (!index_bytes) return;
  const QPointer<frmTemplateView> alive(this);
  StartPreview();
  pugi::xml_document document;
  if (!document.load_buffer(index_bytes->constData(), std::size_t(index_bytes->size())))
    return PreviewFailed();
  if (as_jpeg && !document.select_node("ProTemplate/info")) return PreviewFailed();
  const pugi::xpath_node_set items = document.select_nodes("ProTemplate/templates/TpItem");
  if (items.empty()) return PreviewFailed();
  PreviewFolder();
  // The sign comes from the open work and is empty when there is none; both ways of reading a
  // template pass it on.
  const QString sign = state_.CurrentWork ? state_.CurrentWork->TempLateSignNew() : QString();
  const int n = int(items.size());
  for (int i = 0; i < n; ++i) {
    // The loop works on local files, so events are run by hand to let the caption repaint. The
    // page may be closed meanwhile, hence the test before any member is used.
    QApplication::processEvents();
    if (!alive) return;
    SetBusyCaption(i, n);
    const QString tpid = QString::fromUtf8(items[size_t(i)].node().attribute("tpid").value());
    // The tpid becomes part of a file name. An entry without a plain one is skipped and gets no
    // page in either mode.
    if (tpid.isEmpty() || !IsPlainFileName(tpid)) continue;
    const QString file =
        ResolveIn(state_.AppFolder, QStringLiteral("Data\\template\\") + tpid + QStringLiteral(".tpt"));
    if (as_jpeg) {
      QByteArray block;
      if (!ModuleTemplate::ReadTemplateSection(file, QStringLiteral("PRE"), block, sign)) {
        qWarning("theme preview: %s has no preview to show", qPrintable(tpid));
        continue;
      }
      // A missing block only skips its template, but a block that does not decode becomes a failed
      // result and ends the whole preview below.
      const QImage picture = QImage::fromData(block);
      const QString name = TemporaryPicture(QString());
      Result<QByteArray> bytes = picture.isNull()
                                     ? Fail(QStringLiteral("no picture"))
                                     : EncodeJpeg(picture, JpegForQualityFactor(kPreviewQualityFactor));
      if (name.isEmpty() || !bytes || !WriteFileSafely(name, *bytes)) return PreviewFailed();
      tpt_model_->LoadFile(tpt_model_->Append(), name);
    } else {
      // The name belongs to an empty file that already exists, so a page can be appended for it
      // even when the read fails.
      const QString name = TemporaryPicture(QString());
      QByteArray unused;
      // A template whose preview cannot be had keeps its place among the pages, empty.
      if (!ModuleTemplate::ReadTemplateSection(file, QStringLiteral("PRE"), unused, sign, name))
        qWarning("theme preview: %s has no preview to show; its page stays empty", qPrintable(tpid));
      tpt_model_->LoadFile(tpt_model_->Append(), name);
    }
  }
  PreviewSucceeded();
}
