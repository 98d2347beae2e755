/*
 * Drives a photo book through the program's own windows: a work is made on a home tile, looked at,
 * changed, checked, saved, reopened and ordered. The product record given to the constructor
 * steers the steps, deciding which tile and tab are clicked and whether spreads, swapping and
 * removal are expected. The steps act on the entry shown in the editor, so most of them open an
 * entry first and leave it shown for the next. The messages the program has shown are compared
 * with its own language texts. Spreads added are counted in added_, and the removal down to the
 * minimum takes them out again.
 */
#include "book_journey.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/document/editor_lists.h"
#include "engine/document/product_document.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_info.h"
#include "imaging/page_surface.h"
#include "made_photos.h"
#include "platform/paths.h"
#include "ui/arrange/check_album_window.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/editor/frm_view.h"
#include "ui/editor/page_canvas_view.h"
#include "ui/output/preview_window.h"
#include "ui/panel/frm_picture.h"
#include "ui/panel/page_strip_box.h"
#include "ui/panel/panel_rules.h"
#include "ui/panel/photo_chooser.h"
#include "ui/panel/photo_tab.h"
#include "ui/panel/resource_tab.h"
#include "ui/shell/category_page.h"
#include "ui/shell/frm_main.h"
#include "ui/shell/home_page.h"
#include "ui/shell/main_window_rules.h"
#include "ui/shell/shell_program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

constexpr int kAddFrameButton = 9;  // the photo tab's CommandButton9

// A press and release without a move between them, so that nothing is dragged.
void PressOn(QWidget* widget, QPoint at) {
  // Press and release fall on the same point, the release after a wait of 30 ms.
  QTest::mousePress(widget, Qt::LeftButton, {}, at);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, at, 30);
}

}  // namespace

BookJourney::BookJourney(const QString& folder, const PhotoRoll& roll, BookProduct product_of)
    : ProgramJourney(folder, roll), product(std::move(product_of)) {}

void BookJourney::SetUp() {
  ProgramJourney::SetUp();
  // A fatal assertion in the base's SetUp returns from that function alone, so its outcome has to
  // be asked for before going on.
  if (HasFatalFailure()) return;
  if (product.odd_photos) {
    ASSERT_NO_FATAL_FAILURE(AddOddPhotos());
  }
  if (product.category_file.isEmpty()) return;
  // Another edition of the shop puts the category on this tile: its file in the tile's file's place.
  const QString xml = program.File(QStringLiteral("Data/flash/data/xml/"));
  // The table writes its paths with backslashes, which are no separators on this platform.
  const QString tile_file =
      xml + QString::fromLatin1(ProductButtonRows()[std::size_t(product.tile)].category_file)
                .replace(QLatin1Char('\\'), QLatin1Char('/'));
  const QString own = xml + QStringLiteral("photoBook/") + product.category_file;
  // Checked before the tile's file is removed, so that a wrong category name is reported by its
  // own path.
  ASSERT_TRUE(QFileInfo::exists(own)) << own.toStdString();
  // QFile::copy does not overwrite, so the old file has to go first.
  ASSERT_TRUE(QFile::remove(tile_file)) << tile_file.toStdString();
  ASSERT_TRUE(QFile::copy(own, tile_file));
}

// Goes from the home page to the editor and leaves a new work open there. The checks of odd photos
// are tied to their places: the chooser's marks can be seen only while it is open, the import's
// messages only after the work is made.
void BookJourney::MakeWorkOnTheTile(const QString& name) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_TRUE(ShownPage<frmProductMain>());
  Shot(QStringLiteral("home"), true);
  ASSERT_NO_FATAL_FAILURE(OpenCategory(product.tile));
  if (!product.product_id.isEmpty()) {
    // The search ends at TabCount() when no tab has the product, which the assertion below turns
    // into a failure. An empty product id keeps the tab the page opens with.
    int tab = 0;
    while (tab < category->TabCount() && category->TabProductId(tab) != product.product_id) ++tab;
    ASSERT_LT(tab, category->TabCount()) << "no product " << product.product_id.toStdString();
    if (tab != category->SelectedTab()) Click(category->CommandTab(tab));
    ASSERT_EQ(category->SelectedTab(), tab);
  }
  ASSERT_NO_FATAL_FAILURE(OpenThemeBrowser());
  ASSERT_NO_FATAL_FAILURE(OpenPhotoChooser());
  if (product.odd_photos) {
    ASSERT_NO_FATAL_FAILURE(LookAtTheMarkedPhotoInTheChooser());
  }
  ASSERT_NO_FATAL_FAILURE(ChooseEveryPhoto());
  ASSERT_NO_FATAL_FAILURE(MakeWork(name));
  if (product.odd_photos) {
    ASSERT_NO_FATAL_FAILURE(CheckTheOddPhotosCameThrough());
  }
  EXPECT_EQ(State().CurrentWork->ProType, product.pro_type);
  EXPECT_EQ(State().CurrentWork->ClassSign().toLatin1(), product.sign);
  if (!product.product_id.isEmpty()) {
    EXPECT_EQ(State().CurrentWork->ProID, product.product_id);
  }
}

// Adds to the roll a photo cut in half and, when the corpus folder is known, photos turned by
// their EXIF orientation. Has to run before the program lists the photo folder.
void BookJourney::AddOddPhotos() {
  // A camera's name that sorts before the drawn roll, so that the fill meets it first.
  const QString drawn =
      DrawPhoto(photo_folder.File(QStringLiteral("drawn/whole.jpg")), QSize(1800, 1200), 200);
  QFile whole(drawn);
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  cut_photo_ = photo_folder.Put(QStringLiteral("DSC00000.JPG"), CutInHalf(whole.readAll()));
  // The whole photo is drawn in a subfolder and removed with it, so that only its cut copy stays
  // with the roll.
  ASSERT_TRUE(QDir(photo_folder.File(QStringLiteral("drawn"))).removeRecursively());
  added_photos << cut_photo_;
  const QString corpus = CorpusFolder();
  if (corpus.isEmpty()) {
    std::fprintf(stderr, "VELLORAN_CORPUS is not set: no EXIF-turned photos in this roll\n");
    // Returning here leaves turned_ unset, and the later check then does not ask for turned photos
    // in the frames.
    return;
  }
  const QDir turned(corpus + QStringLiteral("/exif-orientation"));
  const QStringList names = turned.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
  // A corpus that is set but lacks these photos is a failure, unlike one that is not set.
  ASSERT_FALSE(names.isEmpty()) << turned.path().toStdString();
  for (const QString& name : names) {
    const QString copy = photo_folder.File(name);
    ASSERT_TRUE(QFile::copy(turned.filePath(name), copy));
    // QFile::copy takes the permissions along, so a copy from a read-only corpus is made writable
    // for its owner.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    added_photos << copy;
  }
  turned_ = true;
}

void BookJourney::LookAtTheMarkedPhotoInTheChooser() {
  ThumbnailListModel* model = chooser->PictureModel();
  int cut = -1;
  // Compared by file name without the folder, so the form in which the model keeps its paths does
  // not matter.
  for (int i = 0; i < model->Count(); ++i)
    if (QFileInfo(model->FileName(i)).fileName() == QFileInfo(cut_photo_).fileName()) cut = i;
  ASSERT_GE(cut, 0) << "the photo cut short is not in the chooser";
  // A photo's problem is read once no load is pending; before that a missing mark could just mean
  // a picture not yet looked at.
  ASSERT_TRUE(WaitFor([&] { return model->PendingLoads() == 0; }, 30000));
  EXPECT_EQ(model->Problem(cut), PictureProblem::kCutShort);
  EXPECT_EQ(model->data(model->index(cut), Qt::ToolTipRole).toString(), Text(Texts::kPhotoProblemCutShort));
  for (int i = 0; i < model->Count(); ++i) {
    if (i == cut) continue;
    EXPECT_EQ(model->Problem(i), PictureProblem::kNone) << model->FileName(i).toStdString();
  }
  auto* list = chooser->findChild<ThumbnailListView*>();
  ASSERT_TRUE(list);
  // Brings the marked photo into view for the picture taken next.
  list->scrollTo(model->index(cut));
  Shot(QStringLiteral("chooser-photo-cut-short"), true);
}

// Follows the odd photos from the import's messages through the tray into the frames of the work.
// Shows each entry in turn and ends on entry 0.
void BookJourney::CheckTheOddPhotosCameThrough() {
  // The import's one message, by the photo's own name and the real reason; the fill never met it.
  const QString line = QFileInfo(cut_photo_).fileName() + Text(Texts::kPhotoReasonSeparator) +
                       Text(Texts::kPhotoProblemCutShort);
  const QString heading = Text(Texts::kPhotosLeftOutOfImport);
  // filter() keeps the messages that contain the text, so a size of 1 means that it was said once,
  // neither left out nor repeated.
  EXPECT_EQ(messages.filter(heading).size(), 1) << messages.join('\n').toStdString();
  EXPECT_EQ(messages.filter(line).size(), 1) << messages.join('\n').toStdString();
  EXPECT_TRUE(messages.filter(Text(Texts::kPhotosLeftOutOfFill)).isEmpty());
  EXPECT_TRUE(messages.filter(QLatin1Char('_') + QFileInfo(cut_photo_).fileName()).isEmpty())
      << "a work's copy named to the customer";
  // The tray: every photo that can be read, the turned ones upright.
  const ThumbList& tray = run->Navigator().Lists().tray.all;
  // The photo cut short is the one that must be missing from the tray.
  EXPECT_EQ(tray.Count(), PhotoCount() - 1);
  for (int i = 0; i < tray.Count(); ++i) {
    const QString name = tray.CaptionText(i, kNameCaption);
    EXPECT_EQ(tray.Problem(i), PictureProblem::kNone) << name.toStdString();
    const QSize size = tray.Item(i).picture_size;
    const bool landscape = name.startsWith(QStringLiteral("Landscape_"));
    if (landscape || name.startsWith(QStringLiteral("Portrait_"))) {
      // The file's name tells how the picture should stand. A "Portrait_" photo of 1200 x 1800
      // gives false on both sides; had its turn been ignored, 1800 > 1200 would be true and the
      // check would fail.
      EXPECT_EQ(size.width() > size.height(), landscape) << name.toStdString();
    }
  }
  // Every frame of every entry holds a photo; the turned ones lie in their frames upright.
  frmPicture* panel = Panel();
  // Counted so that the check of upright photos cannot pass just because no turned photo reached a
  // frame.
  int turned_in_frames = 0;
  QStringList sources;
  for (int k = 0; k < panel->PageStripCount(); ++k) {
    panel->SelectPageStripEntry(k);
    panel->ShowPage(true);
    // The surface holds the layers of the entry shown, so they are read after the change of entry
    // has taken place.
    ASSERT_TRUE(WaitFor([&] { return State().CurrentPageIndex == k; })) << "entry " << k;
    // The last argument of LayersOf chooses between frames without a photo (true) and frames that
    // hold one (false).
    EXPECT_TRUE(LayersOf(Surface(), kLayerPhoto, true).empty()) << "an empty frame on entry " << k;
    for (const int n : LayersOf(Surface(), kLayerPhoto, false)) {
      const LayerInfo info = ModuleLayer::GetLayerInfo(Surface(), n);
      sources << info.picture_source;
      // The name is looked for anywhere in the source and in either case, since the source holds
      // more than the bare file name.
      const bool landscape = info.picture_source.contains(QStringLiteral("Landscape_"), Qt::CaseInsensitive);
      if (!landscape && !info.picture_source.contains(QStringLiteral("Portrait_"), Qt::CaseInsensitive))
        continue;
      ++turned_in_frames;
      EXPECT_EQ(info.photo_width > info.photo_height, landscape) << info.picture_source.toStdString();
    }
  }
  if (turned_) {
    EXPECT_GT(turned_in_frames, 0) << sources.join(' ').toStdString();
  }
  panel->SelectPageStripEntry(0);
  panel->ShowPage(true);
  // Waits for the thumbnails too, so that the picture does not show a half-loaded strip.
  ASSERT_TRUE(WaitFor([&] { return State().CurrentPageIndex == 0 && EditorThumbnailsLoaded(); }));
  Shot(QStringLiteral("editor-odd-photos"), true);
}

// The page lists taken when saving are the measure for both the reopened work and the order, so
// nothing may change the work between these steps. The program has ended by the time the results
// are left.
void BookJourney::SaveReopenAndOrder() {
  QList<QStringList> pages;
  ASSERT_NO_FATAL_FAILURE(SaveWork(pages));
  // Every page has its photos and the pictures of its texts in the work's folder.
  EXPECT_TRUE(State().CurrentWork->CheckAllPages());
  ASSERT_NO_FATAL_FAILURE(QuitProgram());
  ASSERT_NO_FATAL_FAILURE(ReopenFromWorksList(pages));
  EXPECT_EQ(State().CurrentWork->ProType, product.pro_type);
  if (Panel()->StripBox()->isVisible()) {
    // Entry 2 where there is one, otherwise the last: 10 pages give 2, two pages give 1, a single
    // page gives 0.
    ASSERT_NO_FATAL_FAILURE(OpenEntry(std::min(2, int(pages.size()) - 1)));
  }
  ASSERT_NO_FATAL_FAILURE(CheckGuides());
  ASSERT_NO_FATAL_FAILURE(UploadFromTheEditor(true));
  ASSERT_NO_FATAL_FAILURE(CheckOrder({product.sign, product.cart_path, pages}));
  ASSERT_NO_FATAL_FAILURE(EndOnQuitRequest());
  LeaveResults(WorkFolder(), cart_file);
}

// Removes the file of the first filled frame on the shown entry, keeping its path and bytes for
// PutPhotoBack. The entry must hold at least one photo that comes from a file.
void BookJourney::TakeAPhotoAway() {
  const std::vector<int> photos = LayersOf(Surface(), kLayerPhoto, false);
  ASSERT_FALSE(photos.empty());
  const QString name = ModuleLayer::GetSourceValueOfKind(
      ModuleLayer::GetLayerInfo(Surface(), photos.front()).picture_source, ModuleLayer::SourceKind::File);
  ASSERT_FALSE(name.isEmpty());
  taken_file_ = ResolvePath(WorkFolder() + QStringLiteral("/image/") + name);
  QFile file(taken_file_);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << taken_file_.toStdString();
  taken_bytes_ = file.readAll();
  file.close();
  ASSERT_TRUE(QFile::remove(taken_file_));
}

// Needs an earlier TakeAPhotoAway; writes the same bytes under the same path, so the work's
// reference to the photo holds again.
void BookJourney::PutPhotoBack() {
  QFile file(taken_file_);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(taken_bytes_), taken_bytes_.size());
}

// Looks at the cover, the title spread and the first ordinary entry, and so needs a work of at
// least three entries. The last click leaves the right half of entry 2 being edited.
void BookJourney::LookAtTheGuides() {
  ASSERT_NO_FATAL_FAILURE(OpenEntry(0));
  ASSERT_NO_FATAL_FAILURE(CheckGuides());
  Shot(QStringLiteral("cover-guides"), true);
  ASSERT_NO_FATAL_FAILURE(OpenEntry(1));
  ASSERT_NO_FATAL_FAILURE(CheckGuides());
  ASSERT_NO_FATAL_FAILURE(ClickHalf(0));  // a spread's title spread edits its right half
  Shot(QStringLiteral("entry-1"), true);
  ASSERT_NO_FATAL_FAILURE(OpenEntry(2));
  ASSERT_NO_FATAL_FAILURE(CheckGuides());
  ASSERT_NO_FATAL_FAILURE(ClickHalf(0));
  Shot(QStringLiteral("left-half"), true);
  ASSERT_NO_FATAL_FAILURE(ClickHalf(1));
  Shot(QStringLiteral("right-half"), true);
}

// Entry 1 must stay as it is and entry 2 is swapped there and back, so the work comes out
// unchanged. A product that cannot swap must not show the button.
void BookJourney::SwapTheHalves() {
  if (!product.swappable) {
    EXPECT_FALSE(Main().ToolButton(kToolSwapPages)->isVisible());
    return;
  }
  ASSERT_NO_FATAL_FAILURE(OpenEntry(1));
  ASSERT_NO_FATAL_FAILURE(SwapShownSpread());
  ASSERT_NO_FATAL_FAILURE(OpenEntry(2));
  ASSERT_NO_FATAL_FAILURE(SwapShownSpread());
}

// The new spread takes index 2 and pushes the former entry 2 to 3. On a product with spreads the
// frame goes to the left half, because ClickHalf(0) makes that the edited one, and the right half
// stays empty.
void BookJourney::AddASpreadWithAnEmptyFrame() {
  ASSERT_NO_FATAL_FAILURE(OpenEntry(2));
  ASSERT_NO_FATAL_FAILURE(AddSpread());
  ASSERT_NO_FATAL_FAILURE(CheckGuides());
  Shot(QStringLiteral("spread-added"), true);
  ASSERT_NO_FATAL_FAILURE(ClickHalf(0));
  ASSERT_NO_FATAL_FAILURE(AddEmptyFrame());
  ASSERT_NO_FATAL_FAILURE(CheckGuides());
  Shot(QStringLiteral("empty-frame-added"), true);
}

// Neither entry may be removed, whatever the product. One whose entries can be removed in general
// explains the refusal with a text for each of the two, the others say nothing; the counts taken
// first must hold in both cases.
void BookJourney::RemoveTheCoverAndTheTitleSpread() {
  const int count = State().CurrentWork->PagesCount();
  QStringList texts;
  ASSERT_NO_FATAL_FAILURE(OpenEntry(0));
  ASSERT_NO_FATAL_FAILURE(RemoveShownEntry(texts));
  Shot(QStringLiteral("cover-kept"), true);
  if (product.removable) {
    EXPECT_EQ(texts, QStringList{Text(Texts::kCoverNotRemovable)});
  } else {
    EXPECT_TRUE(texts.isEmpty()) << texts.join('\n').toStdString();
  }
  ASSERT_NO_FATAL_FAILURE(OpenEntry(1));
  ASSERT_NO_FATAL_FAILURE(RemoveShownEntry(texts));
  if (product.removable) {
    EXPECT_EQ(texts, QStringList{Text(Texts::kPageNotRemovable)});
  } else {
    EXPECT_TRUE(texts.isEmpty()) << texts.join('\n').toStdString();
  }
  EXPECT_EQ(State().CurrentWork->PagesCount(), count);
  EXPECT_EQ(Panel()->PageStripCount(), count);
}

// The arguments are entry indexes: one with an empty frame, one without content, and one whose
// photo file is taken away here. Problems of the first two kinds must already be in the work when
// this is called.
void BookJourney::CheckTheWorkWithProblems(int framed, int empty, int missing) {
  // TakeAPhotoAway works on the shown entry, so the entry is opened first.
  ASSERT_NO_FATAL_FAILURE(OpenEntry(missing));
  ASSERT_NO_FATAL_FAILURE(TakeAPhotoAway());
  std::vector<CheckListRow> rows;
  ASSERT_NO_FATAL_FAILURE(CheckListFromThePreview(rows));
  // Finds the first row of an entry, or the end when it has none. The iterators stay valid because
  // rows is not changed after it has been filled.
  const auto row_of = [&](int entry) {
    return std::find_if(rows.begin(), rows.end(),
                        [&](const CheckListRow& row) { return row.entry == entry; });
  };
  for (const CheckListRow& row : rows) EXPECT_FALSE(row.caption.isEmpty()) << row.entry;
  const auto with_frame = row_of(framed);
  ASSERT_NE(with_frame, rows.end());
  EXPECT_TRUE(with_frame->problem.contains(Text(Texts::kEmptyPhotoFrame)))
      << with_frame->problem.toStdString();
  const auto with_empty = row_of(empty);
  ASSERT_NE(with_empty, rows.end());
  EXPECT_TRUE(with_empty->problem.contains(Text(Texts::kEmptyPage))) << with_empty->problem.toStdString();
  const auto with_missing = row_of(missing);
  ASSERT_NE(with_missing, rows.end());
  EXPECT_TRUE(with_missing->problem.contains(Text(Texts::kPhotoFileMissing)))
      << with_missing->problem.toStdString();
  // The row of the missing photo opens its entry; then the photo is put back.
  ASSERT_NO_FATAL_FAILURE(ClickCheckListRow(int(with_missing - rows.begin())));
  Shot(QStringLiteral("check-list-row-opened"), true);
  ASSERT_NO_FATAL_FAILURE(PutPhotoBack());
}

// Takes out the spreads added by AddSpread, then removes the last entry again and again until the
// program refuses. If the minimum is 12 entries and 14 are left, it asks at 14 and at 13 and
// refuses at 12, which is where at_minimum must turn true.
void BookJourney::RemoveDownToTheMinimum() {
  ProductDocument& work = *State().CurrentWork;
  QStringList texts;
  for (; added_ > 0; --added_) {
    const int count = work.PagesCount();
    // Added spreads are expected at index 2; once one is removed, the next moves up into its
    // place.
    ASSERT_NO_FATAL_FAILURE(OpenEntry(2));
    ASSERT_NO_FATAL_FAILURE(RemoveShownEntry(texts));
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(Text(Texts::kRemovePageQuestion))) << texts[0].toStdString();
    ASSERT_EQ(work.PagesCount(), count - 1);
  }
  // The 60 rounds bound the loop should the refusal never come. The last text would then be the
  // question about removing, and the check after the loop fails.
  for (int left = 60; left > 0; --left) {
    const int count = work.PagesCount();
    ASSERT_NO_FATAL_FAILURE(OpenEntry(count - 1));
    ASSERT_NO_FATAL_FAILURE(RemoveShownEntry(texts));
    ASSERT_EQ(texts.size(), 1);
    if (texts[0] == Text(Texts::kAtFewestPages)) {
      // A refusal must leave the work as it was.
      EXPECT_EQ(work.PagesCount(), count);
      EXPECT_TRUE(product.at_minimum(count, work.Minpage)) << count << " entries, Minpage " << work.Minpage;
      break;
    }
    // A removal that was allowed must have started above the minimum, so a floor set too low is
    // caught here and one set too high in the branch above.
    EXPECT_FALSE(product.at_minimum(count, work.Minpage)) << count << " entries, Minpage " << work.Minpage;
    EXPECT_TRUE(texts[0].startsWith(Text(Texts::kRemovePageQuestion))) << texts[0].toStdString();
    ASSERT_EQ(work.PagesCount(), count - 1);
    EXPECT_EQ(Panel()->PageStripCount(), count - 1);
  }
  // value(0) gives an empty string for an empty list, so this fails without reading past the end.
  EXPECT_EQ(texts.value(0), Text(Texts::kAtFewestPages));
  Shot(QStringLiteral("at-the-minimum"), true);
}

QString BookJourney::Text(int number) { return LanguageText(State(), number); }

bool BookJourney::GuideExists(const QString& name) {
  return Surface().FindVector(name) != PageSurface::kNone;
}

// A guide that does not exist counts as not shown, so a false answer does not tell a missing guide
// from a hidden one.
bool BookJourney::GuideShown(const QString& name) {
  return GuideExists(name) && GuideProperty(name, QStringLiteral("VISIBLE")) == QLatin1String("1");
}

// Gives an empty string for a guide that does not exist, which makes a comparison with an expected
// value fail.
QString BookJourney::GuideProperty(const QString& name, const QString& property) {
  const int id = Surface().FindVector(name);
  return id == PageSurface::kNone ? QString() : Surface().VectorProperty(id, property);
}

// One value for each layer, repeats included; layer numbers start at 1. Callers use it to see
// whether a half is empty: it is when its side does not occur.
QList<int> BookJourney::LayerSides() {
  QList<int> sides;
  for (int n = 1; n <= ModuleLayer::GetLayerCount(Surface()); ++n)
    sides << ModuleLayer::GetLayerInfo(Surface(), n).side;
  return sides;
}

// Checks the margin, the fold and the page labels of the shown entry against its layers. A label
// must be seen exactly where there is no content, apart from the title spread's left half, whose
// label stays.
void BookJourney::CheckGuides() {
  const QString entry = QStringLiteral("entry %1").arg(State().CurrentPageIndex);
  SCOPED_TRACE(entry.toStdString());
  EXPECT_TRUE(GuideShown(QStringLiteral("Margin")));
  EXPECT_TRUE(GuideShown(QStringLiteral("MarginCenter")));
  EXPECT_EQ(GuideProperty(QStringLiteral("MarginCenter"), QStringLiteral("KIND")), product.fold_kind);
  const QList<int> sides = LayerSides();
  if (!product.spreads) {
    // Without spreads there is a single label for the whole entry, shown when the entry has no
    // layer at all.
    EXPECT_EQ(GuideShown(QStringLiteral("PageInfo")), sides.isEmpty());
    return;
  }
  for (int side : {0, 1}) {
    const QString label = QStringLiteral("PageInfo%1").arg(side);
    if (side == 0 && State().CurrentPageIndex == 1) {
      // The title spread's left half is no page: its label says so.
      EXPECT_TRUE(GuideShown(label));
      EXPECT_EQ(GuideProperty(label, QStringLiteral("TEXT")), Text(Texts::kTitleSpreadLabel));
      continue;
    }
    const bool empty = !sides.contains(side);
    // With layers on side 1 alone, PageInfo0 must be shown with its hint and PageInfo1 must not be
    // shown.
    EXPECT_EQ(GuideShown(label), empty) << label.toStdString();
    if (empty) {
      EXPECT_EQ(GuideProperty(label, QStringLiteral("TEXT")), Text(Texts::kEmptyPageHint));
    }
  }
}

// Clicks into one half of the shown entry and checks which half is then edited, by the state and
// by the guides around it. Without spreads either click must leave side 0 and no half guides.
void BookJourney::ClickHalf(int side) {
  ProductDocument& work = *State().CurrentWork;
  PageSurface& surface = Surface();
  const double half = product.spreads ? work.pageWidth : work.GetalbumWidth() / 2.0;
  // Near the outer edge of the half, clear of the fold and of the middle where photos lie.
  const QPointF on_page(side == 0 ? half * 0.06 : work.GetalbumWidth() - half * 0.06,
                        work.GetalbumHeight() * 0.5);
  QWidget* viewport = Main().View()->PicPreview()->viewport();
  // The point is worked out in page units and has to be converted to the viewport's, which depend
  // on the view.
  PressOn(viewport, surface.SurfaceToControl(on_page).toPoint());
  if (!product.spreads) {
    EXPECT_EQ(State().CurrentPageSide, 0);
    EXPECT_FALSE(GuideExists(QStringLiteral("PageLeft")));
    EXPECT_FALSE(GuideExists(QStringLiteral("PageRight")));
    return;
  }
  const bool title = State().CurrentPageIndex == 1;
  const int edited = title ? 1 : side;  // the title spread's left half is no page
  EXPECT_EQ(State().CurrentPageSide, edited);
  const QString active = edited == 0 ? QStringLiteral("PageLeft") : QStringLiteral("PageRight");
  const QString other = edited == 0 ? QStringLiteral("PageRight") : QStringLiteral("PageLeft");
  EXPECT_TRUE(GuideShown(active)) << active.toStdString();
  EXPECT_FALSE(GuideShown(other)) << other.toStdString();
  // The active guide meets the fold and reaches 3 beyond the outer edge. For pages 1000 wide the
  // left one runs from -3 to 1000 and the right one from 1000 to 2003.
  EXPECT_EQ(GuideProperty(active, QStringLiteral("LEFT")),
            edited == 0 ? QStringLiteral("-3") : QString::number(work.pageWidth));
  EXPECT_EQ(GuideProperty(active, QStringLiteral("WIDTH")), QString::number(work.pageWidth + 3));
}

// The new spread goes in before the shown entry and is shown in its stead. The index therefore
// stays the same while the surface turns empty.
void BookJourney::AddSpread() {
  ProductDocument& work = *State().CurrentWork;
  const int count = work.PagesCount();
  const int at = State().CurrentPageIndex;
  const double zoom = Surface().Zoom();
  Click(Panel()->StripBox()->AddPage());
  ASSERT_TRUE(WaitFor([&] { return work.PagesCount() == count + 1; })) << messages.join('\n');
  EXPECT_EQ(Panel()->PageStripCount(), count + 1);
  EXPECT_EQ(State().CurrentPageIndex, at);
  EXPECT_EQ(ModuleLayer::GetLayerCount(Surface()), 0);
  EXPECT_DOUBLE_EQ(Surface().Zoom(), zoom);  // shown as the spread it was put before
  // Counted after the page has really been added, for RemoveDownToTheMinimum.
  ++added_;
}

void BookJourney::RemoveShownEntry(QStringList& texts) {
  // Messages gather over the whole run, so those from this position on are the ones this click
  // brought.
  const int before = messages.size();
  Click(Panel()->StripBox()->RemovePage());
  // The question or refusal comes within the click (a box answered as it shows); this is a while in
  // which nothing more is to be said, for the entries that say nothing.
  QTest::qWait(300);
  texts = messages.mid(before);
}

// Swaps the halves of the shown entry, compares each layer with its state before, and swaps back.
// The entry must hold at least one layer, as an empty one would show no difference.
void BookJourney::SwapShownSpread() {
  QToolButton* swap = Main().ToolButton(kToolSwapPages);
  ASSERT_TRUE(swap);
  if (!product.swappable) {
    EXPECT_FALSE(swap->isVisible());
    return;
  }
  ASSERT_TRUE(swap->isVisible());
  ProductDocument& work = *State().CurrentWork;
  const QStringList before = PageLayers(Surface());
  // Copied before the click, since the surface afterwards gives the new places.
  std::vector<LayerInfo> infos;
  for (int n = 1; n <= ModuleLayer::GetLayerCount(Surface()); ++n)
    infos.push_back(ModuleLayer::GetLayerInfo(Surface(), n));
  ASSERT_FALSE(before.isEmpty());
  Click(swap);  // the halves change places within the click
  const QStringList after = PageLayers(Surface());
  ASSERT_EQ(after.size(), before.size());
  if (State().CurrentPageIndex == 1) {
    EXPECT_EQ(after, before);  // the title spread keeps its halves
    return;
  }
  for (int n = 1; n <= after.size(); ++n) {
    SCOPED_TRACE(n);
    const LayerInfo info = ModuleLayer::GetLayerInfo(Surface(), n);
    const LayerInfo& was = infos[std::size_t(n - 1)];
    // Layers that belong to neither half are not expected to move with the swap.
    if (was.side != 0 && was.side != 1) continue;
    EXPECT_EQ(info.side, 1 - was.side);
    // The same place within the other half.
    EXPECT_EQ(info.mask_left, was.mask_left + (was.side == 0 ? work.pageWidth : -work.pageWidth));
    EXPECT_EQ(info.mask_top, was.mask_top);
    EXPECT_EQ(info.mask_width, was.mask_width);
  }
  Shot(QStringLiteral("spread-swapped"), true);
  Click(swap);
  EXPECT_EQ(PageLayers(Surface()), before);  // swapped twice: as it was
}

// The frame must go to the half being edited, so a caller picks the half with ClickHalf first. The
// new frame is taken to be the last of the empty ones.
void BookJourney::AddEmptyFrame() {
  const int side = State().CurrentPageSide;
  const std::size_t frames = LayersOf(Surface(), kLayerPhoto, true).size();
  Click(Panel()->Photos()->Button(kAddFrameButton));
  const std::vector<int> empty = LayersOf(Surface(), kLayerPhoto, true);
  ASSERT_EQ(empty.size(), frames + 1);
  EXPECT_EQ(ModuleLayer::GetLayerInfo(Surface(), empty.back()).side, side);
}

// Waits first for the question, then for the half to have no layer left. Layers of the other half
// are not looked at.
void BookJourney::ClearShownHalf() {
  const int side = State().CurrentPageSide;
  const int before = messages.size();
  Click(Main().ToolButton(kToolClearPage));
  ASSERT_TRUE(WaitFor([&] { return messages.size() > before; }));  // asked first, and confirmed
  ASSERT_TRUE(WaitFor([&] { return !LayerSides().contains(side); }))
      << PageLayers(Surface()).join(QStringLiteral(" | ")).toStdString();
}

void BookJourney::PhotoOntoEmptyHalf(int side) {
  ProductDocument& work = *State().CurrentWork;
  // The wait at the end looks for a layer on this side, so one already there would end it before
  // the drop had any effect.
  ASSERT_FALSE(LayerSides().contains(side));
  const double half = product.spreads ? work.pageWidth : work.GetalbumWidth();
  // For spreads with pages 1000 wide the centre lies at 500 for side 0 and at 1500 for side 1.
  // Without spreads half is the whole album's width, so side 0 means the middle of the page.
  const QPointF centre(side == 0 ? half / 2 : work.pageWidth + half / 2, work.GetalbumHeight() / 2.0);
  const ThumbList& tray = run->Navigator().Lists().tray.visible;
  ASSERT_GT(tray.Count(), 0);
  QWidget* viewport = Main().View()->PicPreview()->viewport();
  ASSERT_TRUE(DropOn(viewport, PhotoTab::DragData(0, tray.FileName(0)),
                     Surface().SurfaceToControl(centre).toPoint()));
  ASSERT_TRUE(WaitFor([&] { return LayerSides().contains(side); }))
      << PageLayers(Surface()).join(QStringLiteral(" | ")).toStdString();
}

// Drops the tray's photos in order, one on the first frame still empty, until none is left. The
// tray needs at least as many photos as there are empty frames.
void BookJourney::FillEmptyFrames() {
  QWidget* viewport = Main().View()->PicPreview()->viewport();
  const ThumbList& tray = run->Navigator().Lists().tray.visible;
  int photo = 0;
  for (int guard = 0; guard < 40; ++guard) {
    // Read again in each round, because a drop changes which frames are empty and may change the
    // layer numbers.
    const std::vector<int> empty = LayersOf(Surface(), kLayerPhoto, true);
    if (empty.empty()) return;
    ASSERT_LT(photo, tray.Count());
    const LayerInfo info = ModuleLayer::GetLayerInfo(Surface(), empty.front());
    const QRect mask(info.mask_left, info.mask_top, info.mask_width, info.mask_height);
    ASSERT_TRUE(DropOn(viewport, PhotoTab::DragData(photo, tray.FileName(photo)),
                       Surface().SurfaceToControl(QPointF(mask.center())).toPoint()));
    ++photo;
  }
  ADD_FAILURE() << "the frames were not filled: "
                << PageLayers(Surface()).join(QStringLiteral(" | ")).toStdString();
}

// Looks for a visible list, since a closed one can still be a child of the main window. Null when
// none is shown.
frmCheckAlbum* BookJourney::CheckList() {
  for (frmCheckAlbum* list : Main().findChildren<frmCheckAlbum*>())
    if (list->isVisible()) return list;
  return nullptr;
}

// Asks for the upload from the preview while the work has problems. The program must return to the
// editor with the check list open and put nothing in the cart; the list's rows are handed back in
// their order.
void BookJourney::CheckListFromThePreview(std::vector<CheckListRow>& rows) {
  frmflash* preview = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenPreview(preview));
  Shot(QStringLiteral("preview-before-check"), true);
  const int carts = shop.CartCount();
  Click(preview->UploadButton());
  ASSERT_TRUE(WaitFor([&] { return CheckList() != nullptr; })) << messages.join('\n');
  ASSERT_TRUE(WaitFor([&] { return Main().EditorShown(); }));
  EXPECT_EQ(shop.CartCount(), carts);  // nothing ordered
  Shot(QStringLiteral("check-list"), true);
  rows.clear();
  QTreeWidget* list = CheckList()->ListView1();
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    // The text of the page column is for the reader; the entry's index is kept as data in the same
    // column.
    QTreeWidgetItem* item = list->topLevelItem(i);
    rows.push_back({item->text(frmCheckAlbum::kPageColumn), item->text(frmCheckAlbum::kProblemColumn),
                    item->data(frmCheckAlbum::kPageColumn, frmCheckAlbum::kTagRole).toInt()});
  }
}

// Clicks a row of the open check list and waits for the entry it stands for. The list must be
// showing, and the row is its place in the list, not an entry index.
void BookJourney::ClickCheckListRow(int row) {
  QTreeWidget* list = CheckList()->ListView1();
  QTreeWidgetItem* item = list->topLevelItem(row);
  ASSERT_TRUE(item);
  const int entry = item->data(frmCheckAlbum::kPageColumn, frmCheckAlbum::kTagRole).toInt();
  // The rectangle asked for next is relative to the viewport, so the item has to be scrolled into
  // view for the click to land on it.
  list->scrollToItem(item);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  ASSERT_TRUE(WaitFor([&] { return State().CurrentPageIndex == entry; })) << "row " << row;
}
