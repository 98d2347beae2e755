// The page-file members of the product document: moving the page between its page file and the
// page surface.
#include "engine/document/product_document.h"

#include "engine/core/paths.h"
#include "engine/document/editor_lists.h"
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
// only copy of its bytes.
void KeepDamagedFile(const QString& real_path) {
  if (!QFileInfo(real_path).isFile()) return;
  QString aside = real_path + QLatin1String(kDamagedSuffix);
  for (int k = 2; QFileInfo::exists(aside); ++k)
    aside = real_path + QLatin1String(kDamagedSuffix) + QString::number(k);
  QFile::rename(real_path, aside);
}

}  // namespace

Result<void> ProductDocument::SavePageToFile(int index, const QString& fname, bool fast_mode,
                                             bool clear_photo) {
  (void)fast_mode;  // the page picture is rendered beside the surface, which stays as it is either way
  if (!HasPage(index)) return Ok();
  PageSurface& surface = Surface();
  RepaintHold hold(surface);

  Result<QByteArray> stream = WriteLayerStream(surface);
  if (!stream) return Fail(stream.error());
  pages_[std::size_t(index)].PagesResult = CheckPage();
  const Result<QByteArray> thumb =
      EncodeJpeg(surface.RenderMerged(), JpegForQualityFactor(kPageThumbQualityFactor));
  if (!thumb) return Fail(thumb.error());

  const QString own_file = WorkPath(pages_[std::size_t(index)].PagesFilename);
  const QString first_target = clear_photo ? own_file : fname;
  Result<QByteArray> bytes =
      BuildPageFile(PageSign(), CreatePageXml(pages_[std::size_t(index)]), *thumb, *stream);
  if (!bytes) return Fail(bytes.error());
  const QString real_first = ResolvePath(first_target);
  CreateFolderTree(GetParentFolder(real_first));
  const bool writes_own_file = real_first == ResolvePath(own_file);
  if (writes_own_file && pages_[std::size_t(index)].page_file_damaged) KeepDamagedFile(real_first);
  if (Result<void> written = WriteFileSafely(real_first, *bytes); !written) return written;
  if (writes_own_file) pages_[std::size_t(index)].page_file_damaged = false;
  if (!clear_photo) return Ok();
  return SavePageWithoutPhotos(index, fname, *stream);
}

Result<void> ProductDocument::LoadPage(int index) {
  if (!HasPage(index)) return Fail(QStringLiteral("there is no page entry %1").arg(index));
  const QString path = WorkPath(pages_[std::size_t(index)].PagesFilename);
  QByteArray layers;
  if (ReadBLOBPage(path, QStringLiteral("LYR"), layers)) {
    LoadPagefromFile(path, true);
  } else {
    // A page file that cannot be read gives a blank page: the page left before must not stay on the
    // surface and be saved as this one.
    PageSurface& surface = Surface();
    surface.RemoveAllVectors();
    surface.RemoveAllObjects();
    surface.NewPicture(0, album_width_, album_height_);
    surface.Fill(0, QString::fromLatin1(kWhite));
  }
  LoadPageCheck(index);
  MarkUsedImage();
  return Ok();
}
