// The random choices of the filling members: a layout with a given number of pictures, and a
// resource file of a folder, each candidate with the same chance.
#include "engine/core/language_texts.h"
#include "engine/document/product_document.h"

#include "engine/core/numbers.h"
#include "engine/core/path_texts.h"
#include "engine/core/template_file.h"
#include "engine/document/document_texts.h"
#include "engine/document/editor_lists.h"
#include "engine/document/strip_pictures.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_geometry.h"
#include "engine/layers/layer_info.h"
#include "engine/layers/layer_picture.h"
#include "imaging/compositor.h"
#include "imaging/page_surface.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

// The files of a folder that match the pattern, in name order.
QStringList ListFiles(const QString& folder, const QString& pattern) {
  // The names come back without the folder, so both callers put it in front again. A folder that
  // does not exist gives the same empty list as one without a match.
  QDir dir(ResolvePath(folder));
  if (!dir.exists()) return {};
  return dir.entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

}  // namespace

// Each call advances the shared generator random_, so one more or one fewer draw shifts all later
// choices.
double ProductDocument::RandomUnit() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }

// Reads the header of each layout file in the folder and keeps those whose photo place count
// equals the request exactly. With no match the result is empty and nothing is drawn;
// CreateNewAlbumByStoryBoard then leaves that side without photos.
QString ProductDocument::GetRandomLayoutByPictureCount(const QString& fpath, int picture_count) {
  const QString folder = TrimTrailingBackslash(fpath);
  QStringList candidates;
  for (const QString& file : ListFiles(folder, QStringLiteral("*.lyt"))) {
    Host().ProcessEvents();
    const QString path = folder + QLatin1Char('\\') + file;
    ModuleTemplate::LayoutHeader header;
    // A file whose header cannot be read is passed over and does not end the search.
    if (ModuleTemplate::ReadLayoutHeader(path, header) && header.PhotoPlaceCount == picture_count) {
      candidates.append(path);
    }
  }
  if (candidates.isEmpty()) return {};
  // The cast cuts off the fraction: with 4 candidates a draw of 0.6 gives 2.4 and so index 2. The
  // upper bound keeps the index inside the list should the product round up to the size itself.
  const qsizetype pick =
      std::min<qsizetype>(qsizetype(RandomUnit() * double(candidates.size())), candidates.size() - 1);
  return candidates[pick];
}

// Returns the folder joined with a file name drawn in the same way as a layout. The path is not
// resolved here, so a caller that touches the disk has to pass it through ResolvePath.
QString ProductDocument::PickRandomResourceFile(const QString& folder_path) {
  const QString folder = TrimTrailingBackslash(folder_path);
  const QStringList files = ListFiles(folder, QStringLiteral("*.mrs"));
  // An empty folder has nothing to choose: no file, rather than the folder's own path.
  if (files.isEmpty()) return {};
  const qsizetype pick =
      std::min<qsizetype>(qsizetype(RandomUnit() * double(files.size())), files.size() - 1);
  return folder + QLatin1Char('\\') + files[pick];
}

// ---- filling every page ----

namespace {

constexpr char kCheckedPage[] = "OK";  // a check result that the filling members pass over
constexpr char kWhite[] = "255,255,255";
constexpr double kFullProgress = 100;

// "**" separates the items of a side's list; the "*" around them go.
QStringList SplitSideList(const QString& list) {
  // Splitting an empty text would give one empty item, which would count as a photo; the early
  // return gives no items.
  if (list.isEmpty()) return {};
  QString text = list;
  // This has to run before the single stars go, or the separators would be lost with them:
  // "*a**b*" becomes "*a|b*", then "a|b", then the items a and b.
  text.replace(QStringLiteral("**"), QStringLiteral("|"));
  text.remove(QLatin1Char('*'));
  return text.split(QLatin1Char('|'));
}

}  // namespace

Result<void> ProductDocument::SaveCurrentPageFirst() {
  // An index outside the strip, such as -1, means there is no open page to store, and that counts
  // as success.
  const int current = State().CurrentPageIndex;
  if (current >= 0 && current < Lists().page_strip.Count()) return SavePage(current, true);
  return Ok();
}

// Walks the pages in order, shows each one that has a file and is not marked as checked, runs edit
// on it and saves it. The callback edit gets no index: it works on the page that was just selected
// and shown. can_go_on is asked before every page, also before those that are then skipped.
void ProductDocument::EditEveryUncheckedPage(const std::function<bool()>& can_go_on,
                                             const std::function<void()>& edit) {
  if (album_width_ == 0 || album_height_ == 0) return;
  AppState& state = State();
  if (const Result<void> saved = SaveCurrentPageFirst(); !saved) {
    Host().ShowMessage(SaveFailedMessage(State(), saved.error()), Text(Texts::kMessageTitle),
                       MessageIcon::Error);
    return;
  }
  // Must follow the save above, which reads this index to know which page to store.
  state.CurrentPageIndex = -1;
  ThumbList& strip = Lists().page_strip;
  const int n = PagesCount();
  // CancelLoading is read anew for each page, so a cancel set while events are processed takes
  // effect before the next one.
  for (int i = 0; i < n && !state.CancelLoading; ++i) {
    if (!can_go_on()) break;
    if (QFileInfo(ResolvePath(WorkPath(pages_[std::size_t(i)].PagesFilename))).isFile()) {
      Host().ProcessEvents();
      if (pages_[std::size_t(i)].PagesResult != QLatin1String(kCheckedPage)) {
        strip.Select(i);
        strip.Refresh();
        Services().windows.ShowPage(false);
        edit();
        // A failed save ends the run; the pages saved before it keep their changes.
        if (const Result<void> saved = SavePage(i, true); !saved) {
          Host().ShowMessage(SaveFailedMessage(State(), saved.error()), Text(Texts::kMessageTitle),
                             MessageIcon::Error);
          break;
        }
      }
    }
    // Counts the pages before this one: four pages report 0, 25, 50 and 75. Skipped pages move the
    // progress too.
    Host().SetProgress(std::min(kFullProgress, double(i) / n * kFullProgress));
    Host().ProcessEvents();
  }
  strip.Select(0);
  strip.Refresh();
  Services().windows.ShowPage(false);
}

void ProductDocument::FillAlbum() {
  // Filling stops once no photo is left to place.
  const FillRound round(*this);
  // A negative result from SelectPhoto ends the walk, so the remaining pages are neither shown nor
  // saved.
  EditEveryUncheckedPage([this] { return SelectPhoto(0, 0) >= 0; }, [this] { AutoSelectPhoto(); });
}

void ProductDocument::DeleteAllPhoto() {
  // The condition is constantly true, so only a cancel, a failed save or the end of the album
  // stops the deletion.
  EditEveryUncheckedPage([] { return true; }, [this] { DeletePagePhoto(); });
}

void ProductDocument::FillAlbumByStoryBoard() {
  // The storyboard's photos and sizes are taken from its model as they are: a path is never cut at a
  // separator character inside it. A spread the storyboard does not have gives its sides nothing.
  const Storyboard& board = Lists().storyboard;
  if (album_width_ == 0 || album_height_ == 0) return;
  // The photos that no frame took are named once, when the whole storyboard is placed.
  const FillRound round(*this);
  AppState& state = State();
  if (const Result<void> saved = SaveCurrentPageFirst(); !saved) {
    Host().ShowMessage(SaveFailedMessage(State(), saved.error()), Text(Texts::kMessageTitle),
                       MessageIcon::Error);
    return;
  }
  ThumbList& strip = Lists().page_strip;
  const int n = PagesCount();
  for (int i = 0; i < n && !state.CancelLoading; ++i) {
    if (QFileInfo(ResolvePath(WorkPath(pages_[std::size_t(i)].PagesFilename))).isFile()) {
      Host().ProcessEvents();
      strip.Select(i);
      Services().windows.ShowPage(false);
      if (pages_[std::size_t(i)].PagesResult != QLatin1String(kCheckedPage)) {
        // Page i takes spread i. A page beyond the last spread gets no photos but is still marked
        // and saved.
        if (std::size_t(i) < board.spreads.size()) {
          const StoryboardSpread& spread = board.spreads[std::size_t(i)];
          for (int side = 0; side < 2; ++side) {
            const std::vector<StoryboardPhoto>& photos = side == 0 ? spread.left : spread.right;
            if (photos.empty()) continue;
            QStringList paths;
            for (const StoryboardPhoto& photo : photos) paths.append(photo.path);
            // Only the ratios pass through the starred text form. The paths go over as a list, so
            // the removal of stars cannot alter them.
            const QStringList ratios = SplitSideList(StoryboardRatioList(photos));
            PlacePhotosOnSide(side, paths, ratios);
          }
        }
        // The page's used marks as it now holds its photos, before the fill moves on to the next.
        MarkUsedImageOf(i);
        if (const Result<void> saved = SavePage(i, true); !saved) {
          Host().ShowMessage(SaveFailedMessage(State(), saved.error()), Text(Texts::kMessageTitle),
                             MessageIcon::Error);
          break;
        }
      }
    }
    Host().SetProgress(std::min(kFullProgress, double(i) / n * kFullProgress));
    Host().ProcessEvents();
  }
  strip.Select(0);
  Services().windows.ShowPage(false);
}

// Replaces the page list with new pages, building each on the one shared surface, saving it and
// then adding it to the strip. photolist and ratios hold two starred lists per page, left side
// first.
void ProductDocument::CreateNewAlbumByStoryBoard(const QString& savepath, const QStringList& photolist,
                                                 const QStringList& ratios) {
  AppState& state = State();
  const QString folder = TrimTrailingBackslash(savepath);
  // The empty entry stands for the album folder itself. The folders are made before the size
  // check, so they exist even if no page follows.
  for (const char* sub : {"", "\\image", "\\page", "\\upload"})
    CreateFolderTree(ResolvePath(folder + QLatin1String(sub)));
  if (album_width_ == 0 || album_height_ == 0) return;
  const FillRound round(*this);
  ThumbList& strip = Lists().page_strip;
  strip.Clear();
  // The count is taken before the page list is replaced; an album without pages still gets one.
  const int n = std::max(PagesCount(), 1);
  pages_.assign(std::size_t(n), PageEntry{});
  page_list_made_ = true;
  PageSurface& surface = Surface();
  LayerContext context = Layers();
  for (int i = 0; i < n; ++i) {
    surface.Reset();
    surface.NewPicture(0, album_width_, album_height_);
    surface.SetZoom(100);
    surface.Fill(0, QString::fromLatin1(kWhite));
    // A cancel does not leave the loop: the remaining pages are still made and saved, but plain
    // white, so every entry gets its file name.
    if (!state.CancelLoading) {
      for (int side = 0; side < 2; ++side) {
        // The lists of a spread that was not handed over are empty.
        const qsizetype list = 2 * i + side;
        // Page 3 reads lists 6 and 7 for its left and right side.
        QStringList photos = list < photolist.size() ? SplitSideList(photolist[list]) : QStringList();
        const QStringList side_ratios = list < ratios.size() ? SplitSideList(ratios[list]) : QStringList();
        // Drawn once per side, so the two halves of a page can get different backgrounds.
        const QString background =
            PickRandomResourceFile(ResolveBelow(state.AppFolder, QStringLiteral("data\\Background\\1")));
        const int layer = Templates().CreateLayerGroup(kLayerBackground);
        if (layer > 0) {
          LayerInfo info = ModuleLayer::GetLayerInfo(surface, layer);
          info.side = side;
          info.transparency = kOpaque;
          info.kind = kLayerBackground;
          info.has_mask = kYes;
          if (!background.isEmpty() && QFileInfo(ResolvePath(background)).isFile()) {
            ModuleLayer::ResetLayerMask(context, layer, info);
            // A background that cannot be read leaves the side white; the page is made all the same.
            SkipFailedStep(ModuleLayer::SetLayerPicture(context, layer, background, info, false),
                           "the storyboard page's background picture");
          }
          // The record is stored even when no background file was found, so the layer keeps its
          // side and kind.
          SkipFailedStep(ModuleLayer::SetLayerInfo(surface, layer, info),
                         "storing the record of the background layer");
        }
        if (!photos.isEmpty()) {
          // The layout must have exactly as many places as the side has photos. Without one, or if
          // it cannot be applied, the side keeps only its background.
          const QString layout = GetRandomLayoutByPictureCount(
              ResolveBelow(state.AppFolder, QStringLiteral("data\\Layout")), int(photos.size()));
          if (!layout.isEmpty() && Templates().ApplyLayoutToPage(layout, side, false, false)) {
            PlacePhotosOnSide(side, photos, side_ratios);
          }
        }
      }
    }
    // The name is relative to the album and has to be in the entry before SavePage, which is
    // handed only the index.
    pages_[std::size_t(i)].PagesFilename = QStringLiteral("page\\%1.pag").arg(i);
    MarkUsedImageOf(i);
    if (const Result<void> saved = SavePage(i, true); !saved) {
      Host().ShowMessage(SaveFailedMessage(State(), saved.error()), Text(Texts::kMessageTitle),
                         MessageIcon::Error);
      break;
    }
    // The strip gets its entry only after the page has been saved, so a page that failed does not
    // appear there.
    const int at = strip.Append();
    strip.SetPicture(at, StripThumbnail(RenderSurfaceObjects(surface), strip.ThumbnailSize()));
    SetStripCaptionStyle(strip, at);
    strip.SetFileName(at, folder + QLatin1Char('\\') + QString::number(i));
    strip.Select(at);
    RefreshAlbumNames();
    strip.Refresh();
    Host().SetProgress(std::min(kFullProgress, double(i) / n * kFullProgress));
    Host().ProcessEvents();
  }
  strip.Select(0);
  Services().windows.ShowPage(false);
}
