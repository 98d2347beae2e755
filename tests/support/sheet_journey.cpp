/*
 * Drives the editor through works made of single sheets and checks the page strip, the guides, the
 * margin warning and the preview after each action. The steps work on State().CurrentWork, so a
 * work must have been made before any of them runs. What the program says is read from messages: a
 * step notes the length of the list, acts, and looks at the entries added since. Steps are called
 * inside ASSERT_NO_FATAL_FAILURE, because a fatal check leaves just the function it stands in and
 * the caller would otherwise carry on.
 */
#include "sheet_journey.h"

#include "engine/core/app_state.h"
#include "engine/core/language_texts.h"
#include "engine/document/editor_lists.h"
#include "engine/document/product_document.h"
#include "engine/variants/sheet/sheet_document.h"
#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/editor/frm_view.h"
#include "ui/editor/page_canvas_view.h"
#include "ui/panel/frm_picture.h"
#include "ui/panel/page_strip_box.h"
#include "ui/shell/frm_main.h"
#include "ui/shell/shell_program.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

namespace {

// A tip window of the program shown now.
bool TipShown() {
  // Qt::ToolTip is a window type made of several bits, some shared with Qt::Popup, so the whole
  // type is compared; testing for its bits alone could take another kind of window for a tip.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && (top->windowFlags() & Qt::WindowType_Mask) == Qt::ToolTip) return true;
  return false;
}

}  // namespace

namespace {

PhotoRoll CalendarRoll() {
  PhotoRoll roll;
  roll.count = 26;
  roll.name = QStringLiteral("IMG_%1.JPG");
  roll.digits = 4;
  roll.portrait_every = 4;
  roll.hue_step = 37;
  return roll;
}

// fold_kind is not set here; while it is empty, CheckGuides expects no centre line.
BookProduct Calendar(const char* pro_type, const char* sign, int tile) {
  BookProduct calendar;
  calendar.pro_type = QString::fromLatin1(pro_type);
  calendar.sign = sign;
  calendar.cart_path = QStringLiteral("/cartd.aspx?id=");
  calendar.tile = tile;
  calendar.spreads = false;
  calendar.removable = false;
  calendar.swappable = false;
  return calendar;
}

constexpr int kCalendarSheets = 13;  // the cover and the twelve months
constexpr int kSheetsGivenPhotos = 3;

}  // namespace

CalendarJourney::CalendarJourney(const QString& folder, const char* pro_type, const char* sign, int tile)
    : SheetJourney(folder, CalendarRoll(), Calendar(pro_type, sign, tile), SheetPreview::Mockups) {}

// PlacePhotos comes before AddAndRemoveChangeNothing, which compares the layers of sheet 1 before
// and after its clicks; with three sheets given photos (0, 1 and 2), that sheet is among them.
void CalendarJourney::MakeEditSaveAndOrder(const QString& name) {
  ASSERT_NO_FATAL_FAILURE(MakeWorkOnTheTile(name));
  ASSERT_EQ(State().CurrentWork->PagesCount(), kCalendarSheets);
  ASSERT_NO_FATAL_FAILURE(PlacePhotos(kSheetsGivenPhotos));
  ASSERT_NO_FATAL_FAILURE(AddAndRemoveChangeNothing());
  ASSERT_NO_FATAL_FAILURE(MarginBandAndWarning());
  ASSERT_NO_FATAL_FAILURE(SaveReopenAndOrder());
}

SheetJourney::SheetJourney(const QString& folder, const PhotoRoll& roll, BookProduct product_of,
                           SheetPreview preview)
    : BookJourney(folder, roll, std::move(product_of)), preview_kind_(preview) {}

void SheetJourney::PlacePhotos(int sheets) {
  for (int sheet = 0; sheet < sheets; ++sheet) {
    SCOPED_TRACE(sheet);
    DroppedPhoto dropped;
    ASSERT_NO_FATAL_FAILURE(DragPhotoIntoFrame(sheet, dropped));
    ASSERT_NO_FATAL_FAILURE(CheckGuides());
    Shot(QStringLiteral("photo-on-sheet-%1").arg(sheet), true);
  }
}

// The callers press the buttons with click(), which works on a hidden button, though not on a
// disabled one.
PageStripBox* SheetJourney::StripWithoutPageButtons() {
  PageStripBox* strip = Panel()->StripBox();
  EXPECT_FALSE(strip->AddPage()->isVisible());
  EXPECT_FALSE(strip->RemovePage()->isVisible());
  return strip;
}

void SheetJourney::AddAndRemoveASheet() {
  ProductDocument& work = *State().CurrentWork;
  PageStripBox* strip = StripWithoutPageButtons();
  ASSERT_NO_FATAL_FAILURE(OpenEntry(1));
  const int count = work.PagesCount();
  const QStringList before = PageLayers(Surface());
  // Sheet 1 must hold something, or the blank sheet put in its place could not be told from it
  // below.
  ASSERT_FALSE(before.isEmpty());
  strip->AddPage()->click();
  // With 4 sheets the add gives 5: the blank one takes index 1 and the old sheet 1 moves to 2. The
  // removal then acts on the blank sheet and brings the old one back to index 1.
  ASSERT_TRUE(WaitFor([&] { return work.PagesCount() == count + 1; })) << messages.join('\n');
  EXPECT_EQ(Panel()->PageStripCount(), count + 1);
  EXPECT_EQ(State().CurrentPageIndex, 1);  // the blank sheet, put before the one shown
  EXPECT_TRUE(PageLayers(Surface()).isEmpty());
  ASSERT_NO_FATAL_FAILURE(CheckGuides());
  Shot(QStringLiteral("sheet-added"), true);

  QStringList texts;
  int shown = messages.size();
  strip->RemovePage()->click();
  ASSERT_TRUE(WaitFor([&] { return work.PagesCount() == count; })) << messages.join('\n');
  texts = messages.mid(shown);
  // Exactly one message may come from the removal, and it must be the question.
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts[0].startsWith(Text(Texts::kRemovePageQuestion))) << texts[0].toStdString();
  EXPECT_EQ(Panel()->PageStripCount(), count);
  ASSERT_NO_FATAL_FAILURE(OpenEntry(1));
  EXPECT_EQ(PageLayers(Surface()), before);  // the sheet that was there, as it was

  ASSERT_NO_FATAL_FAILURE(OpenEntry(0));
  shown = messages.size();
  strip->RemovePage()->click();
  // A refusal changes no count that could be waited for, so the message itself is the signal; the
  // count is checked after it.
  ASSERT_TRUE(WaitFor([&] { return messages.size() > shown; }));
  EXPECT_EQ(messages.mid(shown), QStringList{Text(Texts::kCoverNotRemovable)});
  EXPECT_EQ(work.PagesCount(), count);
  EXPECT_EQ(Panel()->PageStripCount(), count);
}

void SheetJourney::AddAndRemoveChangeNothing() {
  ProductDocument& work = *State().CurrentWork;
  PageStripBox* strip = StripWithoutPageButtons();
  ASSERT_NO_FATAL_FAILURE(OpenEntry(1));
  const int count = work.PagesCount();
  const QStringList layers = PageLayers(Surface());
  const int shown = messages.size();
  // The buttons answer within their clicks; the waits are a while in which no sheet is to come or go
  // later.
  strip->AddPage()->click();
  QTest::qWait(300);
  strip->RemovePage()->click();
  QTest::qWait(300);
  // An add followed by a remove would also end at the old count, so the count alone proves little:
  // the shown index, the layers and the absence of the removal question below complete the check.
  EXPECT_EQ(work.PagesCount(), count);
  EXPECT_EQ(Panel()->PageStripCount(), count);
  EXPECT_EQ(State().CurrentPageIndex, 1);
  EXPECT_EQ(PageLayers(Surface()), layers);
  // The strip may say that the calendar has all its sheets; it asks nothing.
  for (const QString& text : messages.mid(shown))
    EXPECT_FALSE(text.startsWith(Text(Texts::kRemovePageQuestion))) << text.toStdString();
}

void SheetJourney::MarginBandAndWarning() {
  ASSERT_NO_FATAL_FAILURE(OpenEntry(0));
  ASSERT_NO_FATAL_FAILURE(CheckGuides());
  const int band = GuideProperty(QStringLiteral("Margin"), QStringLiteral("PENWIDTH")).toInt();
  ASSERT_GT(band, 0);
  ProductDocument& work = *State().CurrentWork;
  QWidget* viewport = Main().View()->PicPreview()->viewport();
  // Halfway into the band from the sheet's left edge, a third of the way down, where the view has the
  // sheet: its offset less the scroll, at the zoom.
  const PageSurface& surface = Surface();
  const QPoint origin = surface.Offset() - surface.Scroll();
  // The zoom is a percentage: at 50, a sheet 900 high puts the point 0.5 * 900 / 3 = 150 pixels
  // below the origin, and a band 20 wide puts it 10 pixels in. For a band of 1 the half rounds
  // down to 0, so max keeps the point 1 pixel inside the edge.
  const QPoint at =
      origin + QPoint(std::max(1, band / 2), int(surface.Zoom() / 100.0 * work.GetalbumHeight() / 3.0));
  ASSERT_TRUE(viewport->rect().contains(at));
  // Each move onto a new place of the band arms the warning (the first may only take down a tip
  // that was up); it comes once the pointer has moved again without leaving that place, and rests.
  QPoint last = at;
  // The second place is 6 pixels straight down, so it keeps its distance from the left edge and
  // stays in the band.
  for (const QPoint& step : {at, at + QPoint(0, 6)}) {
    QCursor::setPos(viewport->mapToGlobal(step));
    QTest::mouseMove(viewport, step);
    QTest::qWait(100);  // the move's tip timer armed, and a rest on that place
    last = step;
  }
  // The repeated move has the same position as the last one, so it is built by hand and sent
  // straight to the viewport, with no button held.
  QMouseEvent again(QEvent::MouseMove, QPointF(last), QPointF(viewport->mapToGlobal(last)), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &again);
  ASSERT_TRUE(WaitFor([] { return TipShown(); }, 5000)) << "no margin warning at " << at.x() << "," << at.y();
  Shot(QStringLiteral("margin-warning"), true);
}

void SheetJourney::CheckGuides() {
  SCOPED_TRACE(QStringLiteral("sheet %1").arg(State().CurrentPageIndex).toStdString());
  EXPECT_TRUE(GuideShown(QStringLiteral("Margin")));
  EXPECT_EQ(GuideShown(QStringLiteral("MarginCenter")), !product.fold_kind.isEmpty());
  if (!product.fold_kind.isEmpty()) {
    EXPECT_EQ(GuideProperty(QStringLiteral("MarginCenter"), QStringLiteral("KIND")), product.fold_kind);
  }
  // A sheet counts as empty when no layer side is 0. The label is checked both ways: it must show
  // on an empty sheet and be gone from any other.
  const bool empty = !LayerSides().contains(0);
  EXPECT_EQ(GuideShown(QStringLiteral("PageInfo")), empty);
  if (empty) {
    EXPECT_EQ(GuideProperty(QStringLiteral("PageInfo"), QStringLiteral("TEXT")), Text(Texts::kEmptyPageHint));
  }
}

// The desk calendar's base depends on its shape alone. Otherwise shape 0 alternates between two
// bases, so sheet 3 stands in c2_1.abt and sheet 4 in c2_0.abt, and other shapes share c3.abt. A
// file that can't be opened or read gives a null picture, which the caller must check for.
QImage SheetJourney::MockupOf(int index) {
  const ProductDocument& work = *State().CurrentWork;
  const bool desk = work.ProType == QLatin1String("700000");
  QString name;
  if (desk) {
    name = work.Shape == 0 ? QStringLiteral("c0.abt") : QStringLiteral("c1.abt");
  } else {
    name = work.Shape == 0 ? (index % 2 == 0 ? QStringLiteral("c2_0.abt") : QStringLiteral("c2_1.abt"))
                           : QStringLiteral("c3.abt");
  }
  PageSurface mockup;
  QFile file(program.File(QStringLiteral("Data/Thumb/") + name));
  if (!file.open(QIODevice::ReadOnly) || !ReadLayerStream(file.readAll(), mockup)) return {};
  return mockup.Picture(0);
}

void SheetJourney::LookAtThePreview(frmflash&) {
  ProductDocument& work = *State().CurrentWork;
  const ThumbList& row = run->Navigator().Lists().preview.viewer;
  // The folded card's first entry covers sheets 0 and 1 and goes by the name of sheet 1, so
  // entries run one behind sheets: 4 sheets give 3 entries, and entry 2 is sheet 3. Calendars have
  // an entry per sheet with equal indexes.
  const int first = preview_kind_ == SheetPreview::FoldedCard ? 1 : 0;
  ASSERT_EQ(row.Count(), work.PagesCount() - first);
  for (int entry = 0; entry < row.Count(); ++entry) {
    SCOPED_TRACE(entry);
    const int sheet = entry + first;
    EXPECT_EQ(row.CaptionText(entry, kNameCaption), work.PagesName(sheet).value_or(QString()));
    const QImage picture(row.FileName(entry));
    ASSERT_FALSE(picture.isNull()) << row.FileName(entry).toStdString();
    // Saved in the first pass alone, so the double pass does not overwrite these pictures, whose
    // names carry no -2x.
    if (!DoublePass()) picture.save(shots.Folder() + QStringLiteral("/preview-%1.png").arg(sheet));
    if (preview_kind_ == SheetPreview::Mockups) {
      const QImage mockup = MockupOf(sheet);
      ASSERT_FALSE(mockup.isNull());
      EXPECT_EQ(picture.size(), mockup.size());  // the sheet laid in the calendar's mock-up
    } else if (entry == 0) {
      // Sheet 0's lower half below the fold and sheet 1's lower half turned over above it.
      auto* card = dynamic_cast<ClassMultiPage*>(&work);
      ASSERT_TRUE(card);
      const QImage folded = QImage::fromData(card->CreateThumb2(0, QString()), "JPG");
      ASSERT_FALSE(folded.isNull());
      EXPECT_EQ(picture.size(), folded.size());
    }
  }
}
