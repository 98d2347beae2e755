// The members of the product document that bring a template set into the work: the page entries'
// template ids from a template index, and the panel's template lists.
#include "engine/core/language_texts.h"
#include "engine/document/product_document.h"

#include "engine/core/language.h"
#include "engine/core/path_texts.h"
#include "engine/core/template_file.h"
#include "engine/document/book_numbering.h"
#include "engine/document/document_xml.h"
#include "engine/document/editor_lists.h"
#include "engine/document/strip_pictures.h"
#include "imaging/compositor.h"
#include "imaging/page_surface.h"
#include "imaging/picture_file.h"
#include "platform/paths.h"
#include "platform/read_gate.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr std::int32_t kAcceptedTemplateVersion = ModuleTemplate::kDesignVersion;
constexpr char kWhite[] = "255,255,255";

// A template index of the resource store as an XML document; a failure when it is missing or no XML.
Result<void> LoadTemplateIndex(const QString& path, pugi::xml_document& document) {
  const Result<QByteArray> bytes = ReadRegularFile(ResolvePath(path), ReadLimits::kTextFile);
  if (!bytes) return Fail(QStringLiteral("cannot read the template index %1: %2").arg(path, bytes.error()));
  if (Result<void> loaded = LoadXmlText(QString::fromUtf8(*bytes), document); !loaded)
    return Fail(QStringLiteral("template index %1: %2").arg(path, loaded.error()));
  return Ok();
}

}  // namespace

Result<ProductDocument::TemplateIndexItems> ProductDocument::ReadTemplateIndexItems(const QString& xmlfile) {
  pugi::xml_document document;
  if (Result<void> loaded = LoadTemplateIndex(xmlfile, document); !loaded) return Fail(loaded.error());
  const pugi::xml_node set = document.child("ProTemplate");
  TemplateIndexItems items;
  items.caption = QString::fromUtf8(set.child("info").attribute("caption").value());
  for (pugi::xml_node item : set.child("templates").children("TpItem")) {
    const QString id = QString::fromUtf8(item.attribute("tpid").value());
    // The id becomes a file name in the template folder: a name with a path in it reaches nowhere.
    items.ids.append(IsPlainFileName(id) ? id : QString());
  }
  return items;
}

void ProductDocument::SetPageByTemplate(const QString& xmlfile) {
  const Result<TemplateIndexItems> items = ReadTemplateIndexItems(xmlfile);
  if (!items) {
    // The work keeps the pages it has: a set that cannot be read names no templates.
    LogSkippedStep("the template set's page templates", items.error());
    return;
  }
  NewCaption = items->caption;
  for (int i = 0; i < items->ids.size() && i < PagesCount(); ++i) {
    SetPageTemplateID0(i, items->ids[i]);
    SetPageTemplateID1(i, QString());
  }
}

void ProductDocument::OpenTemplateByUwID(std::int16_t index, const QString& uwid) {
  FillTemplateList(index, uwid, TemplateListFill{true, true, [this](int position, const QString& tpname) {
                                                   return TemplateCaption(BookNumbering::Photobook, State(),
                                                                          position, tpname);
                                                 }});
}

void ProductDocument::FillTemplateList(std::int16_t index, const QString& uwid,
                                       const TemplateListFill& fill) {
  AppState& state = State();
  const auto finish = [&state] { state.CancelLoading = false; };
  if (index < 0 || index >= kResourceListCount || !IsPlainFileName(uwid) || !IsPlainFileName(ProType)) {
    finish();
    return;
  }
  const QString index_path =
      ResolveBelow(state.AppFolder, QStringLiteral("data\\index\\") + ProType + QLatin1Char('\\') + uwid);
  if (!QFileInfo(index_path).isFile()) {
    finish();
    return;
  }
  state.CancelLoading = false;
  ThumbList& list = Lists().resource_lists[std::size_t(index)];
  if (fill.clear_list) list.Clear();
  pugi::xml_document document;
  if (const Result<void> loaded = LoadTemplateIndex(index_path, document); !loaded) {
    // The list stays as emptied, as it does for a set without templates.
    LogSkippedStep("the template set's list", loaded.error());
    finish();
    return;
  }
  const pugi::xml_node set = document.child("ProTemplate");
  if (fill.take_set_caption) NewCaption = QString::fromUtf8(set.child("info").attribute("caption").value());
  int i = 0;
  for (pugi::xml_node item : set.child("templates").children("TpItem")) {
    Host().ProcessEvents();
    const QString id = QString::fromUtf8(item.attribute("tpid").value());
    const QString path =
        ResolveBelow(state.AppFolder, QStringLiteral("data\\template\\") + id + QStringLiteral(".tpt"));
    // Each template's preview is its own: one that cannot be read leaves nothing for the next.
    QByteArray preview;
    if (IsPlainFileName(id) && QFileInfo(ResolvePath(path)).isFile() &&
        ModuleTemplate::GetTemplateVersion(path, true, TempLateSignNew()) == kAcceptedTemplateVersion &&
        ModuleTemplate::ReadTemplateSection(path, QStringLiteral("PRE"), preview, TempLateSignNew())) {
      const Result<QImage> picture = DecodeThumbnail(preview, list.ThumbnailSize());
      if (picture) {
        const int at = list.Append();
        list.SetFileName(at, path);
        list.SetPicture(at, *picture);
        SetStripCaptionStyle(list, at);
        const QString tpname = QString::fromUtf8(item.attribute("tpname").value());
        list.SetCaptionText(at, kNameCaption, fill.caption ? fill.caption(i, tpname) : QString());
      }
    }
    ++i;
    if (state.CancelLoading) break;
  }
  if (list.Count() > 0) {
    if (fill.select_first) list.Select(0);
    list.Refresh();
  }
  finish();
}

void ProductDocument::OpenTemplateList(const QString& uwid) { OpenTemplateByUwID(kTemplateSetList, uwid); }

Result<void> ProductDocument::CreateNewWorkByTemplate(const QString& savepath, bool use_template,
                                                      bool auto_fill) {
  AppState& state = State();
  const QString folder = TrimTrailingBackslash(savepath);
  for (const char* sub : {"", "\\image", "\\page", "\\upload"})
    CreateFolderTree(ResolvePath(folder + QLatin1String(sub)));
  // A work without a size or without pages would be saved as a work that cannot be opened.
  if (album_width_ == 0 || album_height_ == 0)
    return Fail(QStringLiteral("the work has no size (%1 x %2)").arg(album_width_).arg(album_height_));
  const int n = PagesCount();
  if (n < 1) return Fail(QStringLiteral("the work has no pages to make"));
  if (Constants().cover_guide_1114 && ProID == QLatin1String("1114")) state.CoverGuideMargin = 1.5f;
  ThumbList& strip = Lists().page_strip;
  strip.Clear();
  PageSurface& surface = Surface();
  // The classes that edit two sides get a template on each half.
  const int sides = EditDoublePage() ? 2 : 1;
  // The pages whose named template could not be applied, told once when every page is made; the photos
  // the fill left out as well.
  int blank_pages = 0;
  const FillRound round(*this);
  for (int i = 0; i < n; ++i) {
    if (state.CancelLoading) return Fail(QStringLiteral("the creation was cancelled"));
    state.CurrentPageIndex = i;
    surface.Reset();
    surface.NewPicture(0, album_width_, album_height_);
    if (use_template) {
      surface.SetZoom(100);
      surface.Fill(0, QString::fromLatin1(kWhite));
      bool page_left_blank = false;
      for (int side = 0; side < sides; ++side) {
        const QString id = side == 0 ? PageTemplateID0(i) : PageTemplateID1(i);
        // A half without a template is meant blank; one whose template cannot be applied stays a
        // blank white page too, and is told.
        if (id.isEmpty()) continue;
        const bool applied =
            IsPlainFileName(id) &&
            Templates().ApplyTemplateToPage(ResolveBelow(state.AppFolder, QStringLiteral("Data\\template\\") +
                                                                              id + QStringLiteral(".tpt")),
                                            side, true);
        if (!applied) {
          LogSkippedStep("a new page's template", QStringLiteral("page %1: template \"%2\"").arg(i).arg(id));
          page_left_blank = true;
        }
      }
      if (page_left_blank) ++blank_pages;
    } else {
      surface.Fill(0, QString::fromLatin1(kWhite));
    }
    PageEntry& page = pages_[std::size_t(i)];
    page.PageUsedFile0.clear();
    page.PageUsedFile1.clear();
    if (auto_fill) AutoSelectPhoto();
    page.PagesFilename = QStringLiteral("page\\%1.pag").arg(i);
    if (Result<void> saved = SavePage(i, true); !saved) return saved;

    const int at = strip.Append();
    strip.SetPicture(at, StripThumbnail(RenderSurfaceObjects(surface), strip.ThumbnailSize()));
    SetStripCaptionStyle(strip, at);
    strip.SetFileName(at, folder + QLatin1Char('\\') + QString::number(i));
    strip.Select(at);
    strip.Refresh();
    UpdatePreview(at);
    RefreshAlbumNames();
    strip.Refresh();
    Host().SetProgress(std::min(100.0, double(i) / n * 100));
    Host().ProcessEvents();
  }
  if (state.CancelLoading) return Fail(QStringLiteral("the creation was cancelled"));
  strip.Select(0);
  strip.Refresh();
  Services().windows.ShowPage(false);
  if (blank_pages > 0) {
    Host().ShowMessage(Text(Texts::kPagesLeftWithoutTemplate) + QString::number(blank_pages),
                       Text(Texts::kMessageTitle), MessageIcon::Warning);
  }
  return Ok();
}
