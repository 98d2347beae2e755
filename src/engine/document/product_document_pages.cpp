// The page-file members of the product document: moving the page between its page file and the
// page surface.
#include "engine/document/product_document.h"

#include "engine/core/language_texts.h"
#include "engine/core/path_texts.h"
#include "engine/document/editor_lists.h"
#include "imaging/compositor.h"
#include "imaging/jpeg_codec.h"
#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"
#include "imaging/repaint_hold.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kPageThumbQualityFactor = 2;
constexpr char kWhite[] = "255,255,255";
constexpr char kDamagedSuffix[] = ".damaged";

// Moves a page file that could not be read out of the way, so that the new page does not replace the
// only copy of its bytes. A name taken by anything, a link that leads nowhere too, is passed over.
Result<void> KeepDamagedFile(const QString& real_path) {
  if (!QFileInfo(real_path).isFile()) return Ok();
  const auto taken = [](const QString& name) {
    const QFileInfo info(name);
    return info.exists() || info.isSymLink();
  };
  QString aside = real_path + QLatin1String(kDamagedSuffix);
  for (int k = 2; taken(aside); ++k) aside = real_path + QLatin1String(kDamagedSuffix) + QString::number(k);
  QFile file(real_path);
  if (!file.rename(aside))
    return Fail(QStringLiteral("cannot move %1 aside to %2: %3").arg(real_path, aside, file.errorString()));
  return Ok();
}

}  // namespace

void ProductDocument::ShowBlankPage() {
  PageSurface& surface = Surface();
  surface.RemoveAllVectors();
  surface.RemoveAllObjects();
  surface.NewPicture(0, album_width_, album_height_);
  surface.Fill(0, QString::fromLatin1(kWhite));
}

void ProductDocument::ForgetBlankPage() {
  for (PageEntry& page : pages_) page.shown_blank = false;
  blank_page_layers_.clear();
}

Result<void> ProductDocument::SavePageToFile(int index, const QString& fname, bool fast_mode,
                                             bool clear_photo) {
  (void)fast_mode;  // the page picture is rendered beside the surface, which stays as it is either way
  if (!HasPage(index)) return Ok();
  PageSurface& surface = Surface();
  RepaintHold hold(surface);
  PageEntry& page = pages_[std::size_t(index)];
  const QString own_file = WorkPath(page.PagesFilename);
  const bool writes_own_file = clear_photo || ResolvePath(fname) == ResolvePath(own_file);
  QString real_first = ResolvePath(fname);
  if (writes_own_file) {
    const Result<QString> inside = RealPathInFolder(State().CurrentWorkFolder, own_file);
    if (!inside) return Fail(inside.error());
    real_first = *inside;
  }

  Result<QByteArray> stream = WriteLayerStream(surface);
  if (!stream) return Fail(stream.error());
  // The blank page shown in place of layers that could not be read holds nothing of the user's: the
  // damaged file stays as it is until the page is made anew.
  if (writes_own_file && page.shown_blank && *stream == blank_page_layers_) {
    LogSkippedStep(
        "saving a page shown blank over its damaged file",
        QStringLiteral("page %1 (%2): its layers could not be read, and the blank page has not changed")
            .arg(QString::number(index), real_first));
    if (!clear_photo) return Ok();
    return SavePageWithoutPhotos(index, fname, *stream);
  }
  page.PagesResult = CheckPage();
  const Result<QByteArray> thumb =
      EncodeJpeg(RenderSurfaceObjects(surface), JpegForQualityFactor(kPageThumbQualityFactor));
  if (!thumb) return Fail(thumb.error());

  Result<QByteArray> bytes = BuildPageFile(PageSign(), CreatePageXml(page), *thumb, *stream);
  if (!bytes) return Fail(bytes.error());
  CreateFolderTree(GetParentFolder(real_first));
  if (writes_own_file && page.page_file_damaged) {
    if (const Result<void> kept = KeepDamagedFile(real_first); !kept) {
      LogSkippedStep("saving a page over its damaged file", kept.error());
      return Fail(Text(Texts::kDamagedPageNotKept));
    }
  }
  if (Result<void> written = WriteFileSafely(real_first, *bytes); !written) return written;
  if (writes_own_file) {
    page.page_file_damaged = false;
    if (page.shown_blank) ForgetBlankPage();
  }
  if (!clear_photo) return Ok();
  return SavePageWithoutPhotos(index, fname, *stream);
}

Result<void> ProductDocument::LoadPage(int index) {
  if (!HasPage(index)) return Fail(QStringLiteral("there is no page entry %1").arg(index));
  ForgetBlankPage();
  PageEntry& page = pages_[std::size_t(index)];
  const QString path = WorkPath(page.PagesFilename);
  // A page whose file is not there yet has nothing to lose: it starts blank.
  Result<void> loaded = Ok();
  if (QFileInfo(ResolvePath(path)).isFile())
    loaded = LoadPageLayers(path, true);
  else
    ShowBlankPage();
  if (!loaded) {
    // The page left before must not stay on the surface and be saved as this one, nor may the blank
    // page that takes its place be saved over the damaged bytes.
    ShowBlankPage();
    Result<QByteArray> blank = WriteLayerStream(Surface());
    page.page_file_damaged = true;
    page.shown_blank = blank.has_value();
    if (blank) blank_page_layers_ = std::move(*blank);
  }
  LoadPageCheck(index);
  MarkUsedImage();
  if (!loaded)
    return Fail(QStringLiteral("page %1 cannot be read: %2").arg(QString::number(index), loaded.error()));
  return Ok();
}
