// The pictures of a finished work outside the editor: the preview window's row of the cover and the
// spreads, and the page-flip movie (its description and one picture per movie page) that the
// e-album and the screen saver show.
#include "engine/core/language_texts.h"
#include "engine/document/product_document.h"

#include "engine/core/numbers.h"
#include "engine/core/path_texts.h"
#include "engine/document/editor_lists.h"
#include "engine/document/page_flip.h"
#include "engine/document/spread_halves.h"
#include "imaging/imaging_ops.h"
#include "imaging/jpeg_codec.h"
#include "platform/paths.h"
#include "platform/safe_file.h"
#include "platform/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kFinestQualityFactor = 2;
constexpr int kCoverFront = 0;
constexpr int kCoverBack = 1;
constexpr char kPreviewFolder[] = "\\Mirkflash";
constexpr char kMoviePictures[] = "\\Photo";
constexpr char kPicturePrefix[] = "tp";
constexpr char kPictureTempSuffix[] = ".tmp";
constexpr char kJpegSuffix[] = ".jpg";

bool IsBookClass(ProductClass product) {
  return product == ProductClass::Photobook || product == ProductClass::Album ||
         product == ProductClass::Magazine || product == ProductClass::Minialbum;
}

QString Slashed(QString path) { return path.replace(QLatin1Char('\\'), QLatin1Char('/')); }

Result<void> WriteJpeg(const QString& file, const QImage& picture) {
  const Result<QByteArray> jpeg =
      EncodeJpeg(picture.convertToFormat(QImage::Format_RGB32), JpegForQualityFactor(kFinestQualityFactor));
  if (!jpeg) return Fail(jpeg.error());
  return WriteFileSafely(file, *jpeg);
}

// Empties and makes again a folder of that real path; a link in its place goes alone.
bool RecreateRealFolder(const QString& real) {
  const QFileInfo info(real);
  // A link planted in the folder's place would have its target emptied: only the link goes.
  if (info.isSymLink()) {
    if (!QFile::remove(real)) return false;
  } else if (info.exists() && !QDir(real).removeRecursively()) {
    return false;
  }
  return QDir().mkpath(real);
}

QString Percent(int done, int count) {
  return QString::number(RoundHalfEven(double(done) / count * 100)) + QLatin1Char('%');
}

}  // namespace

QString ProductDocument::MovieRun::File(const QString& path) const {
  return real_paths ? path : ResolvePath(path);
}

bool ProductDocument::RecreateFolder(const QString& folder) {
  return RecreateRealFolder(ResolvePath(folder));
}

QString ProductDocument::NewPictureName(const MovieRun& run) {
  const Result<QString> made = CreateUniqueFile(run.File(run.pictures), QLatin1String(kPicturePrefix),
                                                QLatin1String(kPictureTempSuffix));
  if (!made) return {};
  const QChar separator = run.real_paths ? QLatin1Char('/') : QLatin1Char('\\');
  return run.pictures + separator + QFileInfo(*made).fileName() + run.suffix;
}

Result<void> ProductDocument::WriteMovie(const MovieRun& run) {
  if (!IsBookClass(Class())) return Fail(QStringLiteral("this product has no page-flip movie"));
  const Result<std::optional<QSize>> page_size =
      MoviePageSize(Class(), MoviePictures::Made, album_width_, album_height_, Shape);
  if (!page_size) return Fail(page_size.error());
  if (!RecreateRealFolder(run.File(run.pictures)))
    return Fail(QStringLiteral("cannot make the movie's pictures folder %1 anew").arg(run.pictures));
  const auto reference = [&](QString picture) {
    if (!run.strip.isEmpty()) picture.remove(run.strip, Qt::CaseSensitive);
    // A real path keeps its names whole, a '\' in the temporary folder's name included.
    return run.real_paths ? picture : Slashed(picture);
  };
  QStringList pages;
  QString closing;
  const int n = PagesCount();
  for (int i = 0; i < n; ++i) {
    if (run.busy_caption) Lists().preview.SetBusyCaption(Text(Texts::kMakingPreview) + Percent(i + 1, n));
    Host().ProcessEvents();
    const QString page_file = WorkPath(pages_[std::size_t(i)].PagesFilename);
    QImage spread;
    if (i > 0) {
      const Result<QByteArray> thumb = ReadNamedPageBlock(page_file, QStringLiteral("THUMB"));
      if (!thumb) return Fail(thumb.error());
      const Result<QImage> decoded = DecodeJpeg(*thumb);
      if (!decoded || decoded->isNull())
        return Fail(QStringLiteral("page file %1: the page picture cannot be decoded").arg(page_file));
      spread = *decoded;
    }
    const SpreadHalves halves = SplitSpread(spread.size());
    for (const int cover_view : {kCoverBack, kCoverFront}) {
      const QString picture = NewPictureName(run);
      if (picture.isEmpty())
        return Fail(QStringLiteral("cannot make a picture file in %1").arg(run.pictures));
      if (i == 0) {
        // A cover that cannot be drawn (its page file missing or unreadable) would leave the movie
        // with empty cover pages: the movie fails instead.
        const Result<QByteArray> cover =
            CoverMockup(page_file, cover_view, run.black_back, kFinestQualityFactor);
        if (!cover) return Fail(QStringLiteral("the movie's cover picture: %1").arg(cover.error()));
        if (Result<void> written = WriteFileSafely(run.File(picture), *cover); !written) return written;
      } else {
        const QRect& half = cover_view == kCoverBack ? halves.left : halves.right;
        if (Result<void> written = WriteJpeg(run.File(picture), CropPicture(spread, half)); !written)
          return written;
      }
      if (i == 0 && cover_view == kCoverBack)
        closing = reference(picture);
      else
        pages.append(reference(picture));
    }
    if (!run.busy_caption) Host().SetProgress(double(i + 1) * 100 / n);
  }
  pages.append(closing);
  const QString description = run.File(run.fname);
  if (run.busy_caption) CreateFolderTree(GetParentFolder(run.fname));
  return WriteFileSafely(description, PageFlipDescription(*page_size, pages));
}

bool ProductDocument::CreateFlashXmltopath(const QString& fname, const QString& path, bool black_back) {
  MovieRun run;
  run.fname = fname;
  run.pictures = path + QLatin1String(kMoviePictures);
  run.strip = path + QLatin1Char('\\');
  run.black_back = black_back;
  return Succeeded(WriteMovie(run), "the page-flip movie");
}

bool ProductDocument::CreateFlashXmlInFolder(const QString& fname, const QString& path, bool black_back) {
  MovieRun run;
  run.real_paths = true;
  run.fname = fname;
  run.pictures = ResolveBelow(path, QLatin1String(kMoviePictures));
  run.strip = path + QLatin1Char('/');
  run.black_back = black_back;
  return Succeeded(WriteMovie(run), "the page-flip movie");
}

bool ProductDocument::CreateFlashXml(const QString& fname) {
  MovieRun run;
  run.real_paths = true;
  run.fname = ResolvePath(fname);
  run.pictures = ResolveBelow(State().TempFolder, QLatin1String(kPreviewFolder));
  run.suffix = QLatin1String(kJpegSuffix);
  run.busy_caption = true;
  return Succeeded(WriteMovie(run), "the preview's page-flip movie");
}

bool ProductDocument::CreateFlashXmlByfiles(std::int32_t album_width, std::int32_t album_height,
                                            std::int32_t albumsize, const QString& fname,
                                            const QStringList& filenames) {
  // The caller's names stay as given: the slashed forms go into the description only.
  return Succeeded(WriteMovieOverFiles(album_width, album_height, albumsize, fname, filenames),
                   "the page-flip movie over given files");
}

Result<QStringList> ProductDocument::WriteMovieOverFiles(std::int32_t album_width, std::int32_t album_height,
                                                         std::int32_t albumsize, const QString& fname,
                                                         QStringList filenames) {
  if (!IsBookClass(Class())) return Fail(QStringLiteral("this product has no page-flip movie"));
  const Result<std::optional<QSize>> page_size =
      MoviePageSize(Class(), MoviePictures::GivenFiles, album_width, album_height, albumsize);
  if (!page_size) return Fail(page_size.error());
  for (QString& file : filenames) {
    Host().ProcessEvents();
    file = Slashed(file);
  }
  CreateFolderTree(GetParentFolder(fname));
  if (Result<void> written = WriteFileSafely(ResolvePath(fname), PageFlipDescription(*page_size, filenames));
      !written)
    return Fail(written.error());
  return filenames;
}
