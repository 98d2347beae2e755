/*
 * Keeps the page entries of an open work and carries them between memory, the page surface, the
 * thumbnail strip and the files on disk. SaveAlbum turns the fields and the entries into XML
 * through WorkDescription and stores it with a cover picture; LoadAlbum reads it back, then takes
 * each page file's values and marks the entries it could not read. Entries and strip items share
 * their indexes, so adding, removing and moving a page must change both and keep CurrentPageIndex
 * in line. Page names are relative to the work folder, which has to be set before WorkPath is
 * used.
 */
#include "engine/document/product_document.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/core/numbers.h"
#include "engine/core/path_texts.h"
#include "engine/core/utf8_text.h"
#include "engine/core/xml_helpers.h"
#include "engine/document/document_texts.h"
#include "engine/document/document_xml.h"
#include "engine/document/editor_lists.h"
#include "engine/document/strip_pictures.h"
#include "engine/document/upload_package.h"
#include "engine/document/work_file.h"
#include "imaging/compositor.h"
#include "imaging/jpeg_codec.h"
#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"
#include "platform/block_container.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <limits>
#include <string_view>

namespace {

constexpr char kWhite[] = "255,255,255";
constexpr char kPageFolder[] = "page";
constexpr char kPageFileExtension[] = ".pag";
constexpr double kFullProgress = 100;
constexpr int kMaxPageEntries = 10000;           // far beyond any product's largest page count
constexpr qsizetype kMaxDamagedPagesNamed = 20;  // the opening's report counts the damaged pages beyond

QString Decimal(std::int64_t value) { return QString::number(value); }

// A single-precision size with at most 7 significant digits and a point: 21.6, 30.
QString SingleText(float value) { return QString::number(double(value), 'g', 7); }

// Accepts the plain comma and the full-width one used in Chinese text, since translated notes may
// bring either.
bool IsComma(QChar c) { return c == QLatin1Char(',') || c == QChar(u'，'); }

// A page's problems for the check list: the page check's result, then the whole-work check's notes
// (the note repeated, one for each half it concerns). Each note brings its comma, which is not
// doubled where the result already ends in one; notes whose words the result already holds are not
// repeated.
QString JoinCheckNotes(const QString& result, const QString& notes, const QString& note) {
  // For example, the result "Low quality," and the notes ",Photo missing" join to "Low
  // quality,Photo missing", with one comma. Without a result the notes come back unchanged, and
  // without notes the trimmed result does.
  const QString kept = result.trimmed();
  if (kept.isEmpty() || notes.isEmpty()) return kept + notes;
  QString words = note;
  while (!words.isEmpty() && IsComma(words.front())) words.remove(0, 1);
  // The test for empty words matters: every string contains the empty string, so a note made of
  // commas alone would otherwise discard the notes.
  if (!words.isEmpty() && kept.contains(words)) return kept;
  return IsComma(kept.back()) && IsComma(notes.front()) ? kept + notes.mid(1) : kept + notes;
}

}  // namespace

QString ProductDocument::Text(int number) const { return LanguageText(State(), number); }

// Joins with a backslash, as the stored page names do. Where the path goes straight to a file
// check, it is passed through ResolvePath first.
QString ProductDocument::WorkPath(const QString& relative) const {
  return State().CurrentWorkFolder + QLatin1Char('\\') + relative;
}

// Ignores the stored type and answers 1, so a type that cannot be read does not stop the opening
// here.
Result<std::int32_t> ProductDocument::AlbumTypeOnOpening(const Result<std::int32_t>&) const { return 1; }

// Depends on ProID, so LoadAlbum calls it after the product fields have been read.
void ProductDocument::SetGuideMarginsOnOpening() {
  if (Constants().cover_guide_1114 && ProID == QLatin1String("1114")) State().CoverGuideMargin = 1.5f;
}

// The picture is made from the first entry's page file, not from the surface, so changes not yet
// saved to that file do not show. The empty second argument makes CreateThumb return the bytes
// instead of writing them.
QByteArray ProductDocument::WorkFileCover() {
  if (!HasPage(0)) return {};
  return CreateThumb(WorkPath(pages_[0].PagesFilename), QString(), 2, false, 2);
}

// Does nothing here. AddBlankPage calls it once the entry and its strip item are in place, and not
// when the page is appended at the end.
void ProductDocument::PrepareInsertedPage(int) {}

// ---- page list ----

Result<int> ProductDocument::EntriesForPageCount(int n) const {
  // Zero and negative counts are treated as 1. Working in double keeps n + 1 from overflowing for
  // the largest int.
  const double wanted = std::max(n, 1);
  double entries = wanted;
  switch (Constants().page_list_sizing) {
    case PageListSizing::Entries:
      break;
    case PageListSizing::SpreadsWithCover:
      // Halves are rounded to even: 20 pages give 10.5 and so 10 entries, while 22 give 11.5 and
      // so 12.
      entries = double(RoundHalfEven((wanted + 1) / 2.0));
      break;
    case PageListSizing::Spreads:
      // A single page gives 0.5, which rounds to 0 and is refused by the check below.
      entries = double(RoundHalfEven(wanted / 2.0));
      break;
  }
  if (entries < 1) return Fail(QStringLiteral("a page count of %1 leaves no page entry").arg(n));
  if (entries > kMaxPageEntries)
    return Fail(QStringLiteral("a page count of %1 makes more entries than a work holds").arg(n));
  return int(entries);
}

Result<void> ProductDocument::SetPagesCount(int n) {
  const Result<int> entries = EntriesForPageCount(n);
  if (!entries) return Fail(entries.error());
  // Shrinking drops entries from the end and growing adds empty ones; the others keep their
  // values. A refused count returns above and leaves the list untouched.
  pages_.resize(std::size_t(*entries));
  page_list_made_ = true;
  return Ok();
}

// The getters of the file name, the name and the result fail for an index without an entry, while
// those of the template ids and used files answer an empty string. The setters ignore such an
// index.
Result<QString> ProductDocument::PagesFilename(int index) const {
  if (!HasPage(index)) return Fail(QStringLiteral("there is no page entry %1").arg(index));
  return pages_[std::size_t(index)].PagesFilename;
}
void ProductDocument::SetPagesFilename(int index, const QString& value) {
  if (PageEntry* page = MutablePage(index)) page->PagesFilename = value;
}
Result<QString> ProductDocument::PagesName(int index) const {
  if (!HasPage(index)) return Fail(QStringLiteral("there is no page entry %1").arg(index));
  return pages_[std::size_t(index)].PagesName;
}
void ProductDocument::SetPagesName(int index, const QString& value) {
  if (PageEntry* page = MutablePage(index)) page->PagesName = value;
}
Result<QString> ProductDocument::PagesResult(int index) const {
  if (!HasPage(index)) return Fail(QStringLiteral("there is no page entry %1").arg(index));
  return pages_[std::size_t(index)].PagesResult;
}
void ProductDocument::SetPagesResult(int index, const QString& value) {
  if (PageEntry* page = MutablePage(index)) page->PagesResult = value;
}
QString ProductDocument::PageTemplateID0(int index) const {
  return HasPage(index) ? pages_[std::size_t(index)].PageTemplateID0 : QString();
}
void ProductDocument::SetPageTemplateID0(int index, const QString& value) {
  if (PageEntry* page = MutablePage(index)) page->PageTemplateID0 = value;
}
QString ProductDocument::PageTemplateID1(int index) const {
  return HasPage(index) ? pages_[std::size_t(index)].PageTemplateID1 : QString();
}
void ProductDocument::SetPageTemplateID1(int index, const QString& value) {
  if (PageEntry* page = MutablePage(index)) page->PageTemplateID1 = value;
}
QString ProductDocument::PageUsedFile0(int index) const {
  return HasPage(index) ? pages_[std::size_t(index)].PageUsedFile0 : QString();
}
void ProductDocument::SetPageUsedFile0(int index, const QString& value) {
  if (PageEntry* page = MutablePage(index)) page->PageUsedFile0 = value;
}
QString ProductDocument::PageUsedFile1(int index) const {
  return HasPage(index) ? pages_[std::size_t(index)].PageUsedFile1 : QString();
}
void ProductDocument::SetPageUsedFile1(int index, const QString& value) {
  if (PageEntry* page = MutablePage(index)) page->PageUsedFile1 = value;
}

// The album size is held in a private and a public member. Setting it through this method and
// SetalbumHeight keeps the two equal.
void ProductDocument::SetalbumWidth(std::int32_t width) {
  album_width_ = width;
  pageWidth = width;
}

void ProductDocument::SetalbumHeight(std::int32_t height) {
  album_height_ = height;
  pageHeight = height;
}

// Tries numbers upwards from first until one is neither named by an entry nor present on disk.
// With page\1.pag in the list and page\2.pag only on disk, the answer is page\3.pag.
QString ProductDocument::FreePageFileName(int first) {
  for (int k = first;; ++k) {
    Host().ProcessEvents();
    const QString candidate = QStringLiteral("%1\\%2%3")
                                  .arg(QLatin1String(kPageFolder))
                                  .arg(k)
                                  .arg(QLatin1String(kPageFileExtension));
    // An entry whose page file is gone keeps its name: a new page must not share it.
    const bool named = std::any_of(pages_.begin(), pages_.end(), [&](const PageEntry& page) {
      // Both names are turned into keys, so spellings that the file lookup treats as the same file
      // count as equal.
      return PathNameKey(page.PagesFilename) == PathNameKey(candidate);
    });
    if (!named && !QFileInfo::exists(ResolvePath(WorkPath(candidate)))) return candidate;
  }
}

// Reduces a stored name to a file directly inside the page folder: "..\other\5.pag" becomes
// "page\5.pag". A name that is not a plain file name or has another extension gives an empty
// string, which callers treat as an entry without a file.
QString ProductDocument::NormalisePageFileName(const QString& stored) {
  QString file = stored.trimmed();
  // Either kind of slash may separate folders, so the later of the two is where the file name
  // starts.
  const qsizetype cut = std::max(file.lastIndexOf(QLatin1Char('\\')), file.lastIndexOf(QLatin1Char('/')));
  if (cut >= 0) file = file.mid(cut + 1);
  if (!IsPlainFileName(file) || !file.endsWith(QLatin1String(kPageFileExtension), Qt::CaseInsensitive))
    return {};
  return QLatin1String(kPageFolder) + QLatin1Char('\\') + file;
}

Result<void> ProductDocument::AddBlankPage() {
  AppState& state = State();
  if (state.CurrentPageIndex >= 0) {
    // The surface still holds the current page, and the steps below wipe it. When saving fails,
    // the method returns before anything has changed.
    if (Result<void> saved = SavePage(state.CurrentPageIndex, true); !saved) return saved;
  }
  PageSurface& surface = Surface();
  // The blank page is shown at the zoom of the page it follows, which the view fitted to the editor.
  const double zoom = surface.Zoom();
  surface.Reset();
  surface.NewPicture(0, album_width_, album_height_);
  surface.Fill(0, QString::fromLatin1(kWhite));
  surface.SetZoom(zoom);
  ForgetBlankPage();

  // Chosen before the entry joins the list and before its file exists, the two things the search
  // looks at.
  const QString file_name = FreePageFileName(1);
  PageEntry blank;
  blank.PagesFilename = file_name;
  ThumbList& strip = Lists().page_strip;
  page_list_made_ = true;
  int at;
  // An index equal to the page count is still accepted: SavePage above does nothing for it, and
  // the insertion then lands at the end.
  if (state.CurrentPageIndex < 0 || state.CurrentPageIndex > PagesCount()) {
    pages_.push_back(blank);
    at = PagesCount() - 1;
    strip.Append();
  } else {
    // The blank entry starts empty: it claims neither the template nor the problems of the entry it
    // is put before.
    at = state.CurrentPageIndex;
    pages_.insert(pages_.begin() + at, blank);
    strip.Insert(at);
    PrepareInsertedPage(at);
  }
  // Writes the blank page from the surface. A failure is held back until the strip and names are
  // up to date, and the new entry stays in the list all the same.
  const Result<void> saved = SavePage(at, true);

  strip.Select(at);
  strip.SetPicture(at, StripThumbnail(RenderSurfaceObjects(surface), strip.ThumbnailSize()));
  SetStripCaptionStyle(strip, at);
  strip.Refresh();

  Services().windows.ShowPage(false);
  RefreshAlbumNames();
  state.CurrentPageSide = 0;
  return saved;
}

void ProductDocument::RemovePage(int index) {
  if (index < 0) return;
  const QString title = Text(Texts::kPageMessageTitle);
  if (index == 0) {
    Host().ShowMessage(Text(Texts::kCoverNotRemovable), title, MessageIcon::Information);
    return;
  }
  // The minimum does not count the cover, so one is added: with Minpage 10, eleven entries are
  // refused and twelve may lose one.
  if (PagesCount() <= Minpage + 1) {
    Host().ShowMessage(Text(Texts::kAtFewestPages), title, MessageIcon::Information);
    return;
  }
  RemoveEntryAfterAsking(index, QStringLiteral(" ?"));
}

// Differs from RemovePage in protecting entry 1 as well as the cover, and in taking the minimum as
// a number of entries, with nothing added for the cover.
void ProductDocument::RemoveBookEntry(int index, double minimum, const QString& question_end) {
  if (index < 0) return;
  const QString title = Text(Texts::kPageMessageTitle);
  if (index == 0) {
    Host().ShowMessage(Text(Texts::kCoverNotRemovable), title, MessageIcon::Information);
    return;
  }
  if (index == 1) {
    Host().ShowMessage(Text(Texts::kPageNotRemovable), title, MessageIcon::Information);
    return;
  }
  // The minimum may be fractional: with 10.5, ten entries are refused and eleven are not.
  if (PagesCount() <= minimum) {
    Host().ShowMessage(Text(Texts::kAtFewestPages), title, MessageIcon::Information);
    return;
  }
  RemoveEntryAfterAsking(index, question_end);
}

void ProductDocument::RemoveEntryAfterAsking(int index, const QString& question_end,
                                             const QString& caption_start) {
  const QString title = Text(Texts::kPageMessageTitle);
  ThumbList& strip = Lists().page_strip;
  const QString question = Text(Texts::kRemovePageQuestion) + caption_start +
                           strip.CaptionText(index, kNameCaption) + question_end;
  if (!Host().AskYesNo(question, title, MessageIcon::Information)) return;
  // Neither caller checks the upper end of the range, so an index past the list stops here, before
  // any entry is touched.
  if (!HasPage(index)) return;

  // The page file's name is checked again here: it reached the list from a work file. A page file
  // that a link puts outside the work refuses the removal before anything has changed.
  const QString stored = NormalisePageFileName(pages_[std::size_t(index)].PagesFilename);
  // An empty name means that there is no page file to delete; the entry itself is still removed.
  if (!stored.isEmpty()) {
    if (const Result<QString> inside = RealPathInFolder(State().CurrentWorkFolder, WorkPath(stored));
        !inside) {
      Host().ShowMessage(SaveFailedMessage(State(), inside.error()), Text(Texts::kMessageTitle),
                         MessageIcon::Error);
      return;
    }
  }
  // SaveAlbum writes the list as it stands, so the entry has to be gone before the work file is
  // made.
  pages_.erase(pages_.begin() + index);
  // The work file is written before the page file goes: a work file that still named the removed
  // file would open with that entry as a damaged page, and one that cannot be written leaves the work
  // on disk as it was, page file and all.
  const Result<void> saved = SaveAlbum(WorkPath(name + QStringLiteral(".wrk")));
  // The page file is deleted only after the work file has been written. A failed deletion does not
  // undo the removal; it leaves a file that no longer belongs to the entry list.
  if (saved && !stored.isEmpty()) {
    SkipFailedStep(RemoveFileInFolder(State().CurrentWorkFolder, WorkPath(stored)),
                   "deleting a removed page's file");
  }
  strip.Remove(index);
  strip.Refresh();

  AppState& state = State();
  // The entry that moved up into the gap is selected. After the last of twelve is removed, index
  // 11 becomes 10.
  if (index > PagesCount() - 1) index = PagesCount() - 1;
  if (index < 0) {
    state.CurrentPageIndex = -1;
  } else if (strip.Has(index)) {
    strip.Select(index);
    Services().windows.ShowPage(false);
  } else {
    state.CurrentPageIndex = -1;
  }
  RefreshAlbumNames();
  // Reported last, when list, strip and selection agree again. The entry stays removed in memory
  // even though the work on disk still has it.
  if (!saved) {
    Host().ShowMessage(SaveFailedMessage(State(), saved.error()), Text(Texts::kMessageTitle),
                       MessageIcon::Error);
  }
}

// Moves a page to just before the entry at dst_index. A target of src_index + 1 is where the page
// already stands, so it counts as no move.
void ProductDocument::MovePage(int src_index, int dst_index) {
  if (!HasPage(src_index) || !HasPage(dst_index) || dst_index == src_index || dst_index == src_index + 1)
    return;
  ThumbList& strip = Lists().page_strip;
  // Taken as a copy before the strip changes, because Remove drops the item and Insert makes a
  // fresh one.
  const ThumbItem moved_item = strip.Item(src_index);
  AppState& state = State();
  int current = state.CurrentPageIndex;
  int placed;
  if (dst_index < src_index) {
    placed = dst_index;
    // The current index follows its page. Moving 5 before 2 puts it at 2, and a current page at 2,
    // 3 or 4 shifts up by one.
    if (current == src_index)
      current = dst_index;
    else if (current >= dst_index && current <= src_index - 1)
      ++current;
  } else {
    // Removing the source first moves the target down by one: page 2 moved before 5 lands at 4,
    // and a current page at 3 or 4 becomes 2 or 3.
    placed = dst_index - 1;
    if (current == src_index)
      current = dst_index - 1;
    else if (current > src_index && current < dst_index)
      --current;
  }
  // Copied by value, since the erase below destroys the element.
  const PageEntry moved = pages_[std::size_t(src_index)];
  pages_.erase(pages_.begin() + src_index);
  pages_.insert(pages_.begin() + placed, moved);
  strip.Remove(src_index);
  strip.Insert(placed);
  strip.SetItem(placed, moved_item);
  state.CurrentPageIndex = current;
  RefreshAlbumNames();
}

// ---- page checks ----

bool ProductDocument::CheckAllPages() {
  // The object has to keep its name: it lives until the method returns, whichever way that
  // happens, where an unnamed temporary would end at once.
  const DocumentBusyPointer busy(Services().windows);
  PageCheckList& list = Lists().check_list;
  list.loaded = true;
  list.rows.clear();
  const QString gone = Text(Texts::kPhotoMissingInCheck);
  const ThumbList& strip = Lists().page_strip;
  // A book whose halves are edited on their own keeps a used-photo list for each.
  const int halves = EditDoublePage() ? 2 : 1;
  bool result = true;
  for (int i = 0; i < PagesCount(); ++i) {
    const PageEntry& page = pages_[std::size_t(i)];
    // This check's notes are its own: the entry's result stays what the page check left.
    QString notes;
    for (int side = 0; side < halves; ++side) {
      const QString& used = side == 0 ? page.PageUsedFile0 : page.PageUsedFile1;
      // A used list is a run of names parted by asterisks, and one without any asterisk is passed
      // over. "a.jpg*b.jpg*" splits into two names and an empty part, which the loop skips.
      if (!used.contains(QLatin1Char('*'))) continue;
      for (const QString& part : used.split(QLatin1Char('*'))) {
        if (part.trimmed().isEmpty()) continue;
        if (!QFileInfo::exists(ResolvePath(WorkPath(QStringLiteral("image\\") + part)))) {
          notes += gone;  // once a half
          break;
        }
      }
    }
    // The notes are joined for the list alone and not stored in PagesResult, so running the check
    // again does not pile them up.
    const QString problem = JoinCheckNotes(page.PagesResult, notes, gone);
    if (problem.isEmpty()) continue;
    result = false;
    // A page the strip does not show has no caption to list it by; the work still fails the check.
    if (!strip.Has(i)) continue;
    // The index is narrowed to 16 bits, which holds the 10000 entries that SetPagesCount and
    // LoadAlbum allow at most.
    list.rows.push_back(PageCheckRow{strip.CaptionText(i, kNameCaption), problem.trimmed(), std::int16_t(i)});
  }
  return result;
}

// Finds no problems here, whatever page it is given.
QString ProductDocument::CheckPageByImageEN(int, const PageSurface&) { return {}; }

// ---- work file ----

bool ProductDocument::CheckSign(const QString& fname) const { return FileStartsWithSign(fname, ClassSign()); }

// A failure becomes an empty text here. SaveAlbum calls WorkDescription directly so that it can
// see the error and stop.
QString ProductDocument::CreateSaveXml() {
  return ValueOrLogged(WorkDescription(), QString(), "the work description");
}

Result<QString> ProductDocument::WorkDescription() {
  const AppState& state = State();
  const int n = PagesCount();
  // The second of the two "PageCount" elements follows a rule of the product: 12 entries give 11,
  // 23 or 12. The first holds the entry count itself, which is how LoadAlbum uses the value, so
  // the order in the table should stay.
  int second_count = n - 1;
  switch (Constants().second_page_count) {
    case SecondPageCount::EntriesLessOne:
      second_count = n - 1;
      break;
    case SecondPageCount::TwiceLessOne:
      second_count = 2 * n - 1;
      break;
    case SecondPageCount::Entries:
      second_count = n;
      break;
  }
  const std::pair<const char*, QString> values[] = {
      {"UserID", state.CurrentUserID},
      {"AlbumWidth", Decimal(album_width_)},
      {"AlbumHeight", Decimal(album_height_)},
      {"AlbumRealWidth", SingleText(RealWidth)},
      {"AlbumRealHeight", SingleText(RealHeight)},
      {"AlbumUnit", Decimal(Unit)},
      {"AlbumSize", Decimal(Shape)},
      {"Resolution", Decimal(resolution)},
      {"ResolutionTpt", Decimal(resolutionTpt)},
      {"AlbumCoverType", Decimal(CoverType)},
      {"AlbumType", Decimal(AlbumType)},
      {"AlbumMaxPage", Decimal(Maxpage)},
      {"AlbumMinPage", Decimal(Minpage)},
      {"AlbumName", name},
      {"PageCount", Decimal(n)},
      {"ALbumPhotoCount", Decimal(PhotoCount)},
      {"ALbumSourceID", Decimal(AlbumSourceID)},
      {"PageFlag", PageSign()},
      {"ProType", ProType},
      {"ProID", ProID},
      {"PCID", pcid},
      {"Name", name},
      {"productName", ProductName},
      {"Height", Decimal(album_height_)},
      {"Width", Decimal(album_width_)},
      {"Shape", Decimal(Shape)},
      {"PageCount", Decimal(second_count)},
      {"SoftwareID", QStringLiteral("2")},
      {"LicenseID", state.Build.EditionID},
      {"HddID", state.MachineHddID},
      {"WorkVer", QStringLiteral("2")},
  };
  const bool with_license = WritesLicenseId();
  // A description with a value missing would be saved over the work: every element must go in.
  pugi::xml_document document;
  const Result<pugi::xml_node> root = AddXmlChild(document, QStringLiteral("AlbumInfo"), {});
  if (!root) return Fail(root.error());
  for (const auto& [element, text] : values) {
    // The string_view makes this a comparison of characters; two char pointers would be compared
    // by address.
    if (!with_license && std::string_view(element) == "LicenseID") continue;
    if (const Result<pugi::xml_node> added = AddXmlChild(*root, QString::fromLatin1(element), text); !added)
      return Fail(added.error());
  }
  const Result<pugi::xml_node> templates = AddXmlChild(*root, QStringLiteral("TempLates"), {});
  if (!templates) return Fail(templates.error());
  // Entries are numbered from 0 in the element's name, and LoadAlbum looks each one up by the same
  // name.
  for (int i = 0; i < n; ++i) {
    const Result<pugi::xml_node> item = AddXmlChild(*templates, QStringLiteral("TempLateINDEX%1").arg(i), {});
    if (!item) return Fail(item.error());
    const Result<pugi::xml_node> file =
        AddXmlChild(*item, QStringLiteral("PagefileName"), pages_[std::size_t(i)].PagesFilename);
    if (!file) return Fail(file.error());
  }
  return SaveXmlText(document);
}

// Description, cover and file bytes are all made in memory before the write, so a failure in the
// description or in building the bytes leaves the file on disk as it was.
Result<void> ProductDocument::SaveAlbum(const QString& file_name) {
  // A work without pages could never be opened again: the file on disk is better kept as it is.
  if (PagesCount() < 1) return Fail(QStringLiteral("the work has no pages to save"));
  const Result<QString> description = WorkDescription();
  if (!description) return Fail(description.error());
  // A work whose cover cannot be drawn (its first page file missing) is saved without its picture.
  const QByteArray cover = WorkFileCover();
  Result<QByteArray> bytes = BuildWorkFile(ClassSign(), cover, StringToUtf8(*description));
  if (!bytes) return Fail(bytes.error());
  return WriteFileInFolder(GetParentFolder(file_name), file_name, *bytes);
}

namespace {

// The leading number of an element's text, rounded half to even, as a 32-bit value.
Result<std::int32_t> ReadInt32Value(pugi::xml_node root, const char* element) {
  const Result<QString> text = GetXmlChildText(root, QString::fromLatin1(element), QStringLiteral("0"));
  if (!text) return Fail(text.error());
  const double value = ValLeadingNumber(*text);
  // Halves go to the even neighbour: "2.5" is read as 2 and "3.5" as 4.
  const std::int64_t rounded = RoundHalfEven(value);
  // The range is tested on the 64-bit value, because narrowing first would turn an oversized
  // number into a different valid one.
  if (rounded < std::numeric_limits<std::int32_t>::min() ||
      rounded > std::numeric_limits<std::int32_t>::max()) {
    return Fail(QStringLiteral("%1 holds %2, too large for its field").arg(QLatin1String(element), *text));
  }
  return std::int32_t(rounded);
}

// A text that cannot be read counts as empty, unlike a number, whose failure ends the opening.
QString ReadTextValue(pugi::xml_node root, const char* element) {
  return GetXmlChildText(root, QString::fromLatin1(element), QString()).value_or(QString());
}

}  // namespace

Result<void> ProductDocument::LoadAlbum(const QString& album_path) {
  AppState& state = State();
  ThumbList& strip = Lists().page_strip;
  // Tested before anything is cleared, so choosing a file of another product leaves the open work
  // as it is.
  if (!CheckSign(album_path)) return Fail(QStringLiteral("%1 is no work of this product").arg(album_path));
  strip.Clear();
  state.CurrentPageIndex = -1;
  Surface().RemoveAllVectors();
  Surface().RemoveAllObjects();
  Host().ProcessEvents();
  // A failure leaves no half-read pages behind: a later save must not write them over the work.
  auto failed = [&](const QString& why) -> Result<void> {
    // Clears the strip, the surface and the entries together, since all of them may be partly
    // filled when a later step fails.
    strip.Clear();
    state.CurrentPageIndex = -1;
    Surface().RemoveAllVectors();
    Surface().RemoveAllObjects();
    pages_.clear();
    page_list_made_ = false;
    return Fail(why);
  };

  Result<WorkFileParts> parts = ReadWorkFile(album_path, ClassSign());
  if (!parts) return failed(parts.error());
  Result<QString> text = Utf8ToString(parts->description);
  if (!text) return failed(text.error());
  pugi::xml_document document;
  if (!LoadXmlText(*text, document) || !document.document_element()) {
    return failed(QStringLiteral("the work description of %1 is no XML").arg(album_path));
  }
  const pugi::xml_node root = document.document_element();

  struct NumberField {
    const char* element;
    std::int32_t* target;
  };
  // These three go to locals first: the size has to pass through its setters, and the entry count
  // has to be checked before it sizes the list.
  std::int32_t width = 0, height = 0, entries = 0;
  const NumberField numbers[] = {
      {"AlbumWidth", &width},         {"AlbumHeight", &height},          {"AlbumUnit", &Unit},
      {"AlbumSize", &Shape},          {"Resolution", &resolution},       {"ResolutionTpt", &resolutionTpt},
      {"AlbumCoverType", &CoverType}, {"AlbumMaxPage", &Maxpage},        {"AlbumMinPage", &Minpage},
      {"PageCount", &entries},        {"ALbumSourceID", &AlbumSourceID},
  };
  for (const NumberField& field : numbers) {
    const Result<std::int32_t> value = ReadInt32Value(root, field.element);
    if (!value) return failed(value.error());
    *field.target = *value;
  }
  SetalbumWidth(width);
  SetalbumHeight(height);
  RealWidth = float(ValLeadingNumber(ReadTextValue(root, "AlbumRealWidth")));
  RealHeight = float(ValLeadingNumber(ReadTextValue(root, "AlbumRealHeight")));
  // The larger of the two ratios is taken so that both directions fit the view. The real width is
  // set against two view widths: ratios of 3 across and 2 down give a scale of 3.
  state.PreviewScale =
      std::max(double(RealWidth) / (2.0 * state.ViewBaseWidth), double(RealHeight) / state.ViewBaseHeight);
  // Only a class that keeps the stored type fails on one that cannot be read.
  const Result<std::int32_t> album_type = AlbumTypeOnOpening(ReadInt32Value(root, "AlbumType"));
  if (!album_type) return failed(album_type.error());
  AlbumType = *album_type;
  name = WorkNameOnOpening(ReadTextValue(root, "AlbumName"), album_path);
  ProductName = ReadTextValue(root, "productName");
  ProType = ReadTextValue(root, "ProType");
  ProID = ReadTextValue(root, "ProID");
  pcid = ReadTextValue(root, "PCID");
  MyLicenseID = ReadTextValue(root, "LicenseID");
  // A work that stores no template resolution takes it from the product type, which must have been
  // read by now.
  if (resolutionTpt == 0) resolutionTpt = GetProductDpi(ProType);
  // WorkPath builds on this folder, so it is set before the page loop.
  state.CurrentWorkFolder = GetParentFolder(TrimTrailingBackslash(album_path));

  // The count comes from the file: a damaged one must not make the list take all memory.
  if (entries <= 0 || entries > kMaxPageEntries)
    return failed(QStringLiteral("the work lists %1 pages").arg(entries));
  const pugi::xml_node templates = root.child("TempLates");
  if (!templates) return failed(QStringLiteral("the work lists no page files"));
  SetGuideMarginsOnOpening();

  pages_.assign(std::size_t(entries), PageEntry{});
  page_list_made_ = true;
  // The names taken so far, keyed as the file lookup matches them: two entries on one page file would
  // delete and overwrite each other's page, so a later one is treated as an entry without a name.
  QSet<QString> named;
  for (int i = 0; i < entries; ++i) {
    PageEntry& page = pages_[std::size_t(i)];
    const pugi::xml_node item =
        templates.child(QStringLiteral("TempLateINDEX%1").arg(i).toUtf8().constData());
    // A missing element leaves the name empty. The entry still counts, is marked damaged and gets
    // a free name after the loop.
    if (item) {
      const Result<QString> stored = GetXmlChildText(item, QStringLiteral("PagefileName"), QString());
      page.PagesFilename = NormalisePageFileName(stored.value_or(QString()));
    }
    if (!page.PagesFilename.isEmpty() && named.contains(PathNameKey(page.PagesFilename))) {
      LogSkippedStep("a page entry that names another entry's page file",
                     QStringLiteral("entry %1: %2").arg(QString::number(i), page.PagesFilename));
      // The first entry keeps the file, and this one goes on as an entry without a name.
      page.PagesFilename.clear();
    }
    if (!page.PagesFilename.isEmpty()) named.insert(PathNameKey(page.PagesFilename));
    const QString page_path = WorkPath(page.PagesFilename);
    bool readable = false;
    if (!page.PagesFilename.isEmpty()) {
      // Values that cannot be read mark the page damaged: its used marks and template ids would be
      // lost without a word, and its next save keeps the file aside first.
      // A page file that links lead out of the work is not the work's: a damaged page.
      const Result<QString> own = PathToReadFrom(state.CurrentWorkFolder, page_path);
      // An error from the path check is carried through the head and the values, so one test of
      // parsed covers all three steps.
      const Result<PageFileHead> head =
          own ? ReadPageHead(*own, PageSign()) : Result<PageFileHead>(Fail(own.error()));
      const Result<PageEntry> parsed =
          head ? ReadPageValues(head->values) : Result<PageEntry>(Fail(head.error()));
      if (parsed) {
        // The parsed values replace the whole entry, so the checked name is put back in place of
        // whatever they brought.
        const QString file = page.PagesFilename;
        page = *parsed;
        page.PagesFilename = file;
        readable = true;
      } else {
        LogSkippedStep("the values of a page file", page_path + QStringLiteral(": ") + parsed.error());
      }
    }
    // Set after the assignment above, which would overwrite it. An entry without a usable name
    // counts as damaged too.
    page.page_file_damaged = !readable;

    const int at = strip.Append();
    // The page pictures stay encoded until the strip shows them: opening a long work reads no more
    // than it must before its first page is shown.
    if (readable) strip.SetPicturePageFile(at, page_path, PageSign());
    SetStripCaptionStyle(strip, at);
    strip.SetFileName(at, state.CurrentWorkFolder + QLatin1Char('\\') + QString::number(i));
    // Measured by the entries before this one: four entries report 0, 25, 50 and 75, and 100
    // follows after the first page is shown.
    Host().SetProgress(std::min(kFullProgress, double(i) / entries * kFullProgress));
    Host().ProcessEvents();
  }
  // An entry that named no page file gets a name of its own, so that its next save stays in the work.
  int free_number = 1;
  // A second pass, because the names of all entries must be known first; a name given out during
  // the loop could belong to a later entry.
  for (PageEntry& page : pages_) {
    if (!page.PagesFilename.isEmpty()) continue;
    QString candidate;
    do {
      // The counter runs on across entries, so a number that was taken or given out is not tried
      // again.
      candidate = QStringLiteral("%1\\%2%3")
                      .arg(QLatin1String(kPageFolder))
                      .arg(free_number++)
                      .arg(QLatin1String(kPageFileExtension));
    } while (named.contains(PathNameKey(candidate)) || QFileInfo::exists(ResolvePath(WorkPath(candidate))));
    named.insert(PathNameKey(candidate));
    page.PagesFilename = candidate;
  }
  strip.Refresh();
  strip.Select(0);
  RefreshAlbumNames();
  Services().windows.ShowPage(false);
  Host().SetProgress(kFullProgress);

  // Damaged pages do not fail the opening. They are reported in one message, after the rest of the
  // work is loaded.
  const QList<int> damaged = DamagedPages();
  if (!damaged.isEmpty()) {
    QStringList lines;
    for (const int k : damaged)
      lines << strip.CaptionText(k, kNameCaption) + QLatin1Char(' ') + Text(Texts::kPageFileUnreadable);
    const QString report = Text(Texts::kWorkDamaged) + QLatin1Char('\n') +
                           LinesAtMost(State(), lines, kMaxDamagedPagesNamed, Texts::kMoreDamagedPagesBefore,
                                       Texts::kMoreDamagedPagesAfter);
    Host().ShowMessage(report, Text(Texts::kMessageTitle), MessageIcon::Warning);
  }
  return Ok();
}

QString ProductDocument::WorkNameOnOpening(const QString& stored, const QString& album_path) {
  // The name becomes part of the work file's and the upload package's paths.
  return IsPlainFileName(stored) ? stored : GetFileBaseName(album_path);
}

QList<int> ProductDocument::DamagedPages() const {
  QList<int> damaged;
  for (int i = 0; i < PagesCount(); ++i) {
    if (pages_[std::size_t(i)].page_file_damaged) damaged.append(i);
  }
  return damaged;
}

void ProductDocument::ClearAlbum() {
  Lists().page_strip.Clear();
  Surface().Reset();
  pages_.clear();
  page_list_made_ = false;
  blank_page_layers_.clear();
}

// ---- page files ----

bool ProductDocument::ReadBLOBPage(const QString& fname, const QString& read_type, QByteArray& bytes) const {
  // The form for callers that need a yes or no with the bytes; the reason for a failure is in the
  // result of ReadNamedPageBlock.
  return TakeValue(ReadNamedPageBlock(fname, read_type), bytes);
}

Result<QByteArray> ProductDocument::ReadNamedPageBlock(const QString& fname, const QString& read_type) const {
  const Result<PageBlock> block = PageBlockOfName(read_type);
  if (!block) return Fail(block.error());
  // The path is checked against the work folder before the file is read, and the checked path is
  // the one used from here on.
  const Result<QString> own = PathToReadFrom(State().CurrentWorkFolder, fname);
  if (!own) return Fail(own.error());
  return ReadPageBlock(*own, PageSign(), *block);
}

Result<void> ProductDocument::SavePage(int index, bool fast_mode) {
  // An index without an entry counts as success, since there is nothing to save. AddBlankPage
  // relies on this when the current index equals the page count.
  if (!HasPage(index)) return Ok();
  return SavePageToFile(index, WorkPath(pages_[std::size_t(index)].PagesFilename), fast_mode, false);
}

// CheckPage is given no index, so the caller must see to it that the page it looks at is the one
// this entry stands for.
void ProductDocument::LoadPageCheck(int index) { SetPagesResult(index, CheckPage()); }

// Takes over the two template ids and nothing else. A file that cannot be read or parsed leaves
// the entry's ids as they were.
void ProductDocument::LoadPageTemplateName(int index, const QString& fname) {
  QByteArray bytes;
  if (!ReadBLOBPage(fname, QStringLiteral("XML"), bytes)) return;
  const Result<QString> text = Utf8ToString(bytes);
  if (!text) return;
  const Result<PageEntry> values = ParsePageXml(*text);
  if (!values) return;
  SetPageTemplateID0(index, values->PageTemplateID0);
  SetPageTemplateID1(index, values->PageTemplateID1);
}

bool ProductDocument::LoadPageToImen(const QString& fname, PageSurface& target) const {
  return Succeeded(LoadOldPage(fname, target), "loading a page of the older format");
}

Result<void> ProductDocument::LoadOldPage(const QString& fname, PageSurface& target) const {
  // Emptied first, so a file that cannot be opened or has the wrong signature leaves no earlier
  // page on the target.
  target.Reset();
  QFile file;
  if (const Result<void> opened = OpenRegularFile(file, ResolvePath(fname)); !opened)
    return Fail(QStringLiteral("cannot open the old page %1: %2").arg(fname, opened.error()));
  if (!HasSignature(file, "ALB")) return Fail(QStringLiteral("%1 is no page of the older format").arg(fname));
  const Result<BlockPlace> layers = FindBlock(file, 3, 1);
  if (!layers) return Fail(QStringLiteral("old page %1: %2").arg(fname, layers.error()));
  Result<QByteArray> bytes = ReadBlock(file, *layers);
  if (!bytes) return Fail(QStringLiteral("old page %1: %2").arg(fname, bytes.error()));
  // The first bytes are overwritten with the signature that ReadLayerStream goes by. A block no
  // longer than the signature is passed on unchanged.
  if (bytes->size() > kLayerStreamSignatureLength)
    bytes->replace(0, kLayerStreamSignatureLength, kLayerStreamSignature);
  return ReadLayerStream(*bytes, target);
}

// ---- guides and previews ----

void ProductDocument::ShowActivePage(bool, int) {}

// Draws what the surface holds now, so index has to be the page being edited; another index would
// receive the wrong picture.
void ProductDocument::UpdatePreview(int index) {
  ThumbList& strip = Lists().page_strip;
  if (!strip.Has(index)) return;
  strip.SetPicture(index, StripThumbnail(RenderSurfaceObjects(Surface()), strip.ThumbnailSize()));
}

// ---- output ----

QByteArray ProductDocument::CreateThumb(const QString& fname, const QString& s_temp, std::int32_t cover_type,
                                        bool black_background, std::int32_t quality) {
  // The outcome depends on s_temp: when empty the JPEG bytes are returned, otherwise they are
  // written to that file and the return value is empty. An empty return therefore does not by
  // itself mean failure.
  Result<QByteArray> jpeg = CoverMockup(fname, cover_type, black_background, quality);
  if (!jpeg) {
    LogSkippedStep("the cover mock-up", jpeg.error());
    return {};
  }
  if (s_temp.isEmpty()) return std::move(*jpeg);
  SkipFailedStep(WriteFileSafely(ResolvePath(s_temp), *jpeg), "writing the cover mock-up");
  return {};
}

// ---- upload package ----

bool ProductDocument::ReadBLOBUploadFile(const QString& source, const QString& read_type,
                                         QByteArray& bytes) const {
  // As with ReadBLOBPage, this gives a plain yes or no and leaves the reason to the method below.
  return TakeValue(ReadUploadHeadBlock(source, read_type), bytes);
}

Result<QByteArray> ProductDocument::ReadUploadHeadBlock(const QString& source,
                                                        const QString& read_type) const {
  // The class sign is tested first, so a package of another product is refused by name before its
  // blocks are looked for.
  if (!CheckSign(source)) return Fail(QStringLiteral("%1 is no package of this product").arg(source));
  return ReadPackageHeadBlock(source, ClassSign(), read_type);
}
