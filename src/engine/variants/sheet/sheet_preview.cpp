// The sheet products' pictures outside the editor: the preview window's row of sheets, and the
// gallery description over the same pictures or over given ones.
#include "engine/core/language_texts.h"
#include "engine/core/path_texts.h"
#include "engine/document/document_xml.h"
#include "engine/document/editor_lists.h"
#include "engine/variants/sheet/sheet_document.h"
#include "engine/variants/sheet/sheet_product_types.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "platform/safe_file.h"
#include "platform/temp_folder.h"

#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

namespace {

constexpr char kPreviewFolder[] = "\\Mirkflash";
constexpr char kPicturePrefix[] = "tp";
constexpr char kPictureSuffix[] = ".jpg";
constexpr int kFinestQuality = 2;
constexpr int kPlainThumb = 0;
// Caption line 2 of a viewer entry: the sheet's name in black "Arial" 14, and the style text the lists
// are given.
constexpr char kCaptionColour[] = "0,0,0";
constexpr int kCaptionSize = 14;
constexpr char kCaptionFont[] = "Arial";
constexpr char kCaptionStyle[] = "\"";

// The gallery's head: "category" with one "menu" whose title is empty.
pugi::xml_node GalleryMenu(pugi::xml_document& document) {
  pugi::xml_node menu = document.append_child("category").append_child("menu");
  menu.append_attribute("title") = "";
  return menu;
}

void AppendPicture(pugi::xml_node& menu, const QString& route, const QString& comment) {
  pugi::xml_node img = menu.append_child("img");
  const QByteArray route_bytes = route.toUtf8();
  img.append_attribute("sImgRoute") = route_bytes.constData();
  img.append_attribute("dImgRoute") = route_bytes.constData();
  img.append_attribute("comment") = comment.toUtf8().constData();
}

Result<void> SaveGallery(const pugi::xml_document& document, const QString& fname) {
  CreateFolderTree(GetParentFolder(fname));
  return WriteFileSafely(ResolvePath(fname), SaveXmlText(document).toUtf8());
}

}  // namespace

bool SheetDocument::ShowsFoldedPair() const {
  return Class() == ProductClass::MultiPage && ProType == QLatin1String(kProductCard) &&
         ProID == QLatin1String(kFoldedCardId);
}

QByteArray SheetDocument::PreviewEntryPicture(int i, bool) {
  const Result<QString> page_file = PagesFilename(i);
  if (!page_file || page_file->isEmpty()) return {};
  // The index only chooses the wall calendar's mock-up; the other classes' sheets ignore it.
  return CreateThumb(WorkPath(*page_file), QString(), kPlainThumb, i, false, kFinestQuality);
}

QByteArray ClassMultiPage::PreviewEntryPicture(int i, bool folded_pair) {
  if (folded_pair) return CreateThumb2(kPlainThumb, QString());
  return SheetDocument::PreviewEntryPicture(i, false);
}

Result<void> SheetDocument::WritePreviewPictures(
    const std::function<void(const QString& path, int page)>& made) {
  const QString folder = ResolveBelow(State().TempFolder, QLatin1String(kPreviewFolder));
  if (State().TempFolder.isEmpty() || !RecreateFolder(folder))
    return Fail(QStringLiteral("cannot make the preview folder %1 anew").arg(folder));
  const int n = PagesCount();
  const bool folded = ShowsFoldedPair();
  for (int i = folded ? 1 : 0; i < n; ++i) {
    Lists().preview.SetBusyCaption(Text(Texts::kMakingPreview) +
                                   QString::number(RoundHalfEven(double(i + 1) / n * 100)) +
                                   QLatin1Char('%'));
    Host().ProcessEvents();
    // One name per picture, made exclusively, so that nothing else is left beside it.
    const Result<QString> picture =
        CreateUniqueFile(folder, QLatin1String(kPicturePrefix), QLatin1String(kPictureSuffix));
    if (!picture) return Fail(picture.error());
    const QByteArray bytes = PreviewEntryPicture(i, folded && i == 1);
    if (bytes.isEmpty()) {
      // The entry stays, without a picture: an empty file would only be a picture that does not read.
      LogSkippedStep("a sheet's preview picture", QStringLiteral("page %1 gives no picture").arg(i));
      SkipFailedStep(QFile::remove(*picture), "removing an unused preview picture name");
    } else if (Result<void> written = WriteFileSafely(*picture, bytes); !written) {
      return written;
    }
    made(*picture, i);  // a real path, kept as it is
  }
  return Ok();
}

bool SheetDocument::CreateThumbImageArray() {
  ThumbList& viewer = Lists().preview.viewer;
  const Result<void> written = WritePreviewPictures([&](const QString& path, int page) {
    const int at = viewer.Append();
    viewer.SetFileName(at, path);
    viewer.SetCaptionFont(at, kNameCaption, QString::fromLatin1(kCaptionColour), kCaptionSize,
                          QString::fromLatin1(kCaptionFont), QString::fromLatin1(kCaptionStyle));
    const Result<QString> name = PagesName(page);
    viewer.SetCaptionText(at, kNameCaption, name ? *name : QString());
  });
  return Succeeded(written, "the preview's pictures of the sheets");
}

bool SheetDocument::CreateFlashXml(const QString& fname) {
  pugi::xml_document document;
  pugi::xml_node menu = GalleryMenu(document);
  Result<void> written = WritePreviewPictures([&](const QString& path, int page) {
    const Result<QString> name = PagesName(page);
    AppendPicture(menu, path, name ? *name : QString());
  });
  if (written) written = SaveGallery(document, fname);
  return Succeeded(written, "the sheets' gallery");
}

bool SheetDocument::CreateFlashXmlByfiles(const QString& fname, const QStringList& filenames,
                                          const QStringList& titles) {
  if (titles.size() < filenames.size()) {
    LogSkippedStep("the gallery of given pictures",
                   QStringLiteral("%1 pictures, %2 titles").arg(filenames.size()).arg(titles.size()));
    return false;
  }
  pugi::xml_document document;
  pugi::xml_node menu = GalleryMenu(document);
  for (int i = 0; i < filenames.size(); ++i) {
    Host().ProcessEvents();
    AppendPicture(menu, filenames[i], titles[i]);
  }
  return Succeeded(SaveGallery(document, fname), "the gallery of given pictures");
}

bool SheetDocument::CreateFlashXmltopath(const QString&, const QString&, bool) { return false; }
