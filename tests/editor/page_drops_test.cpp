/*
 * Sends drag items from the resource lists, the photo tray and a layer's own photo through
 * DragOverPage and DropOnPage, then reads the layers back from the surface. The bench supplies the
 * context: its panel tells which file stands behind an item, while its document and dialogs record
 * the calls they get. A drag item holds numbers and no path, so a test registers the file with the
 * panel before dropping it. Layers count from 1, and drops both read and change the current page
 * side and current layer in the shared state.
 */
#include "ui/editor/page_drops.h"
#include "engine/core/language_texts.h"

#include "canvas_doubles.h"
#include "design_builders.h"
#include "engine/core/mrs_file.h"
#include "engine/layers/layer_order.h"
#include "engine/layers/layer_photos.h"
#include "engine/templates/apply_template.h"
#include "engine/templates/layer_groups.h"
#include "platform/rounding.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMimeData>

namespace {

// The first material of a kind in the demo shop's design folder that the build writes.
QString Material(const char* kind, const char* extension) {
  QDirIterator it(QStringLiteral(VELLORAN_DEMOSHOP_DESIGNS "/materials/") + QLatin1String(kind),
                  {QStringLiteral("*.") + QLatin1String(extension)}, QDir::Files,
                  QDirIterator::Subdirectories);
  QStringList found;
  while (it.hasNext()) found << it.next();
  // Directory iteration has no fixed order, so sorting keeps the chosen material the same from run
  // to run. When nothing matches, value(0) yields an empty string rather than failing.
  found.sort();
  return found.value(0);
}

CanvasDragItem Resource(int index) { return CanvasDragItem{kDragResourceList, index, 0}; }
const CanvasDragItem kTray{kDragPhotoTray, 0, 0};
const CanvasDragItem kLayerPhotoDrag{kDragLayerPhoto, 0, 0};

class DropTest : public testing::Test {
 protected:
  // P1 is twice as wide as high and P2 is upright, so the two photos differ in shape as well as in
  // name. Texts are looked up by index, so the list needs an entry at each index a drop may read;
  // the one filled entry can be recognised in a dialog call.
  void SetUp() override {
    PutWorkPhoto(folder, QStringLiteral("P1.PNG"), 1200, 600);
    PutWorkPhoto(folder, QStringLiteral("P2.PNG"), 400, 600);
    b.state.CurrentWorkFolder = folder.Path();
    b.state.LanguageTexts = QStringList(500, QString());
    b.state.LanguageTexts[Texts::kNoBackgroundLayer] = QStringLiteral("no background");
    b.surface.SetViewSize(QSize(600, 400));
  }
  // A background and a photo layer holding P1 in a 200 x 100 window.
  int FillPage() {
    // The background goes in first, so on an empty page it is layer 1 and the photo layer 2, whose
    // number is returned. The picture reaches 20 pixels past its window at the left and right, and
    // 10 above and below.
    AddLayer(b.surface, Background(0, 0, 600, 400));
    LayerInfo photo = PhotoLayer(QRect(80, 90, 240, 120), QRect(100, 100, 200, 100));
    photo.picture_source = QStringLiteral("FILE=P1.PNG");
    return AddLayer(b.surface, photo);
  }
  // A spread of two 600 x 400 sides, all of it in view.
  void MakeSpread() {
    // The document's flag and the surface's width have to agree: with 1200 pixels across, x from
    // 600 on belongs to side 1.
    b.work.double_page = true;
    b.surface.SetPicture(0, Filled(1200, 400, Qt::white));
    b.surface.SetViewSize(QSize(1200, 400));
  }
  // The resource list's entry: its file's path as the list's caption line 1 (or its file name).
  void Offer(int index, const QString& path) {
    // Both entries share one key, with the caption line's number appended for the caption, so a
    // drop finds the path whichever of the two it reads.
    b.panel.captions[FakeCanvasPanel::Key(Resource(index)) + QStringLiteral(" 1")] = path;
    b.panel.file_names[FakeCanvasPanel::Key(Resource(index))] = path;
  }
  void OfferTray(const QString& path) { b.panel.file_names[FakeCanvasPanel::Key(kTray)] = path; }
  int Count() const { return ModuleLayer::GetLayerCount(b.surface); }
  LayerInfo Info(int n) const { return ModuleLayer::GetLayerInfo(b.surface, n); }

  ScratchFolder folder;
  CanvasBench b;
};

TEST(DragData, RoundTripsThroughTheMimeData) {
  const CanvasDragItem item{kDragResourceList, kListMasks, 17};
  QMimeData data;
  data.setData(QString::fromLatin1(kCanvasDragMimeType), EncodeDragItem(item));
  const std::optional<CanvasDragItem> back = DragItemOf(&data);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->list, item.list);
  EXPECT_EQ(back->index, kListMasks);
  EXPECT_EQ(back->item, 17);
  // The explicit length keeps the leading zero bytes, which would otherwise end the string at
  // once. Four bytes of this kind decode to no item, and so does mime data that holds only text.
  EXPECT_FALSE(DecodeDragItem(QByteArray("\x00\x00\x00\x09", 4)));
  QMimeData text;
  text.setText(QStringLiteral("x"));
  EXPECT_FALSE(DragItemOf(&text));
}

// Dragging over the page only answers with a cursor and leaves the current side at 1. Dropping at
// x = 100 does switch the current side to 0, even though the drop itself is then refused and adds
// no layer.
TEST_F(DropTest, TheTitleSpreadsBlankLeftSideTakesNoDrops) {
  MakeSpread();
  b.work.title_page = true;
  b.state.CurrentPageIndex = 1;
  OfferTray(folder.File(QStringLiteral("image/P1.PNG")));
  b.state.CurrentPageSide = 1;
  EXPECT_EQ(DragOverPage(b.context, kTray, QPoint(100, 100)), DropCursor::Refused);
  EXPECT_EQ(b.state.CurrentPageSide, 1);
  DropOnPage(b.context, kTray, QPoint(100, 100));
  EXPECT_EQ(b.state.CurrentPageSide, 0);
  EXPECT_EQ(Count(), 0);
  // The right side takes it: a photo layer over the whole side.
  DropOnPage(b.context, kTray, QPoint(900, 100));
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(Info(1).side, 1);
  EXPECT_EQ(Info(1).mask_left, 600);
}

TEST_F(DropTest, BackgroundsAreMadeReplacedOrRefused) {
  const QString bg = Material("background", "mrs");
  ASSERT_FALSE(bg.isEmpty());
  Offer(kListBackgrounds, bg);
  DropOnPage(b.context, Resource(kListBackgrounds), QPoint(300, 200));
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(Info(1).kind, kLayerBackground);
  EXPECT_EQ(Info(1).has_picture, kYes);
  EXPECT_TRUE(b.work.Called(QStringLiteral("UpdatePreview 0")));
  EXPECT_FALSE(b.work.Called(QStringLiteral("MarkUsedImage")));
  // A second drop replaces its picture and its tint.
  LayerInfo tinted = Info(1);
  // The tint is held twice, in the layer's info and as the surface object's channel shift. The
  // test sets both, because a replacement that cleared just one would leave the page and its data
  // disagreeing.
  tinted.shift_red = 30;
  ASSERT_OK(ModuleLayer::SetLayerInfo(b.surface, 1, tinted));
  b.surface.SetChannelShift(1, 0, 30);
  DropOnPage(b.context, Resource(kListBackgrounds), QPoint(300, 200));
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Info(1).shift_red, 0);
  EXPECT_EQ(b.surface.Object(1).channel_shift[0], 0);
  // A side with layers but no background says so and changes nothing.
  ModuleTemplate::DeleteLayerGroup(b.surface, 1);
  AddLayer(b.surface, PhotoLayer(QRect(10, 10, 100, 50), QRect(10, 10, 100, 50)));
  DropOnPage(b.context, Resource(kListBackgrounds), QPoint(300, 200));
  EXPECT_EQ(Count(), 1);
  // The comparison covers all dialog calls since the test began, so it also shows that the two
  // successful drops before it said nothing.
  EXPECT_EQ(b.dialogs.calls, std::vector<QString>{QStringLiteral("Info no background")});
}

// The photo page is needed first, because an adornment cannot be the first layer of a side. The
// size mode is asserted to be 1 since the expected width and height are computed from the header:
// a header width of 600, for example, gives 600 x 254 / 300 / 2 = 254 page pixels.
TEST_F(DropTest, AdornmentsTakeTheirOwnSizeOrTheListsAndHangAboveThePoint) {
  FillPage();
  const QString own = Material("accessorize", "mrs");
  ASSERT_FALSE(own.isEmpty());
  ModuleMrsFIle::MrsHeader header;
  ASSERT_TRUE(ModuleMrsFIle::ReadMrsHeader(own, header));
  ASSERT_EQ(header.SizeMode, 1);
  Offer(kListAdornments, own);
  DropOnPage(b.context, Resource(kListAdornments), QPoint(300, 200));
  ASSERT_EQ(Count(), 3);
  // 254 dpi at two print pixels per page pixel: the header's size x 254 / 300 / 2.
  const int w = int(RoundHalfEven(header.Width * 254 / 300.0 / 2)),
            h = int(RoundHalfEven(header.Height * 254 / 600.0));
  const LayerInfo a = Info(3);
  EXPECT_EQ(a.kind, kLayerDroppedAdornment);
  EXPECT_EQ(b.state.CurrentLayerIndex, 3);
  // Fitted inside the rectangle the drop made: the centre stays under the point's column.
  EXPECT_NEAR(a.picture_left + a.picture_width / 2.0, 300, 1);
  EXPECT_LE(a.picture_width, w);
  EXPECT_LE(a.picture_height, h);
  // The drop's rectangle starts three quarters of its height above the point. With h = 80 it would
  // run from 140 to 220 and have its centre at 180; fitting the picture inside keeps that centre,
  // to within a pixel of rounding.
  EXPECT_NEAR(a.picture_top + a.picture_height / 2.0, 200 - 0.75 * h + h / 2.0, 1);

  // The same picture without its own size takes the list's thumbnail size.
  QByteArray bytes;
  {
    QFile f(own);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    bytes = f.readAll();
  }
  // Clearing this byte takes away the picture's own size. The change is made in a copy in the
  // scratch folder, so the shared demo material stays as it was for the other tests.
  bytes[40] = 0;
  const QString listed = folder.Put(QStringLiteral("listed.mrs"), bytes);
  Offer(kListAdornments, listed);
  b.panel.thumb_size = QSize(80, 60);
  DropOnPage(b.context, Resource(kListAdornments), QPoint(400, 100));
  ASSERT_EQ(Count(), 4);
  const LayerInfo t = Info(4);
  EXPECT_LE(t.picture_width, 80);
  EXPECT_LE(t.picture_height, 60);
  EXPECT_NEAR(t.picture_left + t.picture_width / 2.0, 400, 1);
}

// Both kinds are refused twice, by the cursor and by the drop, and silently: unlike a background
// dropped on a side without a background layer, they bring up no message.
TEST_F(DropTest, AdornmentsAndTextsNeverStartASide) {
  const CanvasDragItem adornments = Resource(kListAdornments), texts = Resource(kListTexts);
  Offer(kListAdornments, Material("accessorize", "mrs"));
  EXPECT_EQ(DragOverPage(b.context, adornments, QPoint(300, 200)), DropCursor::Refused);
  EXPECT_EQ(DragOverPage(b.context, texts, QPoint(300, 200)), DropCursor::Refused);
  DropOnPage(b.context, adornments, QPoint(300, 200));
  DropOnPage(b.context, texts, QPoint(300, 200));
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(b.dialogs.calls.empty());
}

TEST_F(DropTest, ABorderGivesAWindowFirstAndAMaskTakesTheBorderAway) {
  const int photo = FillPage();
  LayerInfo plain = Info(photo);
  plain.has_mask = 0;  // a photo without window: the border's window is its picture
  // The window fields are filled with the whole page although the mask is off. The hover at 500,
  // 350 lies inside this stale window but outside the picture, which ends at 320, 210, so its
  // refusal shows that the picture is what gets hit.
  plain.mask_left = 0, plain.mask_top = 0, plain.mask_width = 600, plain.mask_height = 400;
  ASSERT_OK(ModuleLayer::SetLayerInfo(b.surface, photo, plain));
  const QString border = Material("border", "frm"), mask = Material("mask", "msk");
  ASSERT_FALSE(border.isEmpty());
  ASSERT_FALSE(mask.isEmpty());
  Offer(kListBorders, border);
  EXPECT_EQ(DragOverPage(b.context, Resource(kListBorders), QPoint(500, 350)), DropCursor::Refused);
  EXPECT_EQ(DragOverPage(b.context, Resource(kListBorders), QPoint(150, 150)), DropCursor::Acts);
  EXPECT_EQ(b.state.DragHoverLayer, photo);
  DropOnPage(b.context, Resource(kListBorders), QPoint(150, 150));
  LayerInfo framed = Info(photo);
  EXPECT_EQ(framed.has_mask, kYes);
  EXPECT_EQ(framed.has_frame, kYes);
  EXPECT_EQ(framed.frame_type, kFrameFromFile);
  EXPECT_EQ(framed.editable, kYes);
  EXPECT_EQ(framed.mask_height, 120);  // the picture's height, kept; the width takes the opening's
  EXPECT_TRUE(QRect(framed.picture_left, framed.picture_top, framed.picture_width, framed.picture_height)
                  .contains(QRect(framed.mask_left, framed.mask_top, framed.mask_width, framed.mask_height)));
  EXPECT_EQ(b.state.CurrentLayerIndex, photo);

  Offer(kListMasks, mask);
  // The window's width and place depend on the border's opening, so the point is taken from the
  // layer as read back; 5 pixels in from its corner is sure to hit it.
  DropOnPage(b.context, Resource(kListMasks), QPoint(framed.mask_left + 5, framed.mask_top + 5));
  const LayerInfo masked = Info(photo);
  EXPECT_EQ(masked.has_frame, 0);
  EXPECT_EQ(masked.has_mask, kYes);
  EXPECT_FALSE(masked.mask_source.isEmpty());
}

// The photo is the same as on a filled page, but here it is layer 1, the place a background has
// there. The border is then ignored, although the point lies inside the photo.
TEST_F(DropTest, ABorderOnLayerOneWithoutBackgroundDoesNothing) {
  LayerInfo photo = PhotoLayer(QRect(80, 90, 240, 120), QRect(100, 100, 200, 100));
  photo.picture_source = QStringLiteral("FILE=P1.PNG");
  AddLayer(b.surface, photo);
  Offer(kListBorders, Material("border", "frm"));
  DropOnPage(b.context, Resource(kListBorders), QPoint(150, 150));
  EXPECT_EQ(Info(1).has_frame, 0);
}

// On an empty side the photo's window covers the whole side, whatever the photo's shape: P2 is 400
// x 600 and still gets 600 x 400. On an existing photo layer the window keeps its width of 200 and
// only the source changes.
TEST_F(DropTest, TrayPhotosFillAnEmptySideOrReplaceALayersPhoto) {
  OfferTray(folder.File(QStringLiteral("image/P2.PNG")));
  EXPECT_EQ(DragOverPage(b.context, kTray, QPoint(300, 200)), DropCursor::Acts);
  DropOnPage(b.context, kTray, QPoint(300, 200));
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(Info(1).kind, kLayerPhoto);
  EXPECT_EQ(QRect(Info(1).mask_left, Info(1).mask_top, Info(1).mask_width, Info(1).mask_height),
            QRect(0, 0, 600, 400));
  EXPECT_EQ(b.state.CurrentLayerIndex, 1);
  EXPECT_TRUE(b.work.Called(QStringLiteral("ImageUsedCount")));

  // Onto a photo layer: its photo is replaced inside its window.
  ModuleTemplate::DeleteLayerGroup(b.surface, 1);
  const int photo = FillPage();
  DropOnPage(b.context, kTray, QPoint(150, 150));
  EXPECT_EQ(Info(photo).picture_source, QStringLiteral("FILE=P2.PNG"));
  EXPECT_EQ(Info(photo).mask_width, 200);
  // Beside the photo layers of a side that has layers: nothing.
  EXPECT_EQ(DragOverPage(b.context, kTray, QPoint(500, 350)), DropCursor::Refused);
  DropOnPage(b.context, kTray, QPoint(500, 350));
  EXPECT_EQ(Count(), 2);
}

// A drop whose file cannot be used leaves the page as it was and shows, alone, the language file's
// text for that kind of failure (marker texts here); the log keeps the reason.
struct FailingDrop {
  const char* what;
  int list;  // a resource list, or -1 for the tray
  const char* file;
  QPoint at;
  // Index into the language texts, not the text itself.
  int text;
};
const FailingDrop kFailingDrops[] = {
    {"a damaged photo on a frame", -1, "image/BAD.PNG", QPoint(150, 150), Texts::kPictureNotPlaced},
    {"a damaged background", kListBackgrounds, "bad-background.mrs", QPoint(300, 200),
     Texts::kPictureNotPlaced},
    {"a damaged adornment", kListAdornments, "bad-adornment.mrs", QPoint(300, 200), Texts::kPictureNotPlaced},
    {"a damaged border on a photo", kListBorders, "bad.frm", QPoint(150, 150), Texts::kFrameNotApplied},
    {"a damaged mask on a photo", kListMasks, "bad.msk", QPoint(150, 150), Texts::kFrameNotApplied},
    {"a damaged template", kListTemplates, "bad.tpt", QPoint(300, 200), Texts::kTemplateNotApplied},
    {"a damaged layout", kListLayouts, "bad.lyt", QPoint(300, 200), Texts::kTemplateNotApplied},
};

TEST_F(DropTest, AFailedDropSpeaksTheLanguageFilesWords) {
  // Entry 0 is empty and entry n reads "tn", so the recorded dialog call names the index that was
  // looked up, and a wrong text shows up as a wrong number.
  b.state.LanguageTexts = QStringList{QString()};
  for (int n = 1; n <= 600; ++n) b.state.LanguageTexts << QStringLiteral("t%1").arg(n);
  b.panel.thumb_size = QSize(80, 60);
  FillPage();
  // Taken once, before the first failure. Each later check compares with this same page, so a
  // small change left behind by one failed drop also shows in the rows after it.
  const PageSnapshot before = b.surface.TakePageSnapshot();
  const auto expect_unchanged = [&] {
    // A failed assertion here leaves only the lambda, not the test, so the remaining rows still
    // run.
    ASSERT_EQ(Count(), 2);
    for (int object = 1; object < b.surface.ObjectCount(); ++object) {
      const SurfaceObject& was = before.objects[std::size_t(object)];
      EXPECT_EQ(b.surface.Rect(object), QRect(was.left, was.top, was.width, was.height)) << object;
      EXPECT_EQ(b.surface.Text(object), was.text) << object;
    }
  };
  for (const FailingDrop& drop : kFailingDrops) {
    SCOPED_TRACE(drop.what);
    b.dialogs.calls.clear();
    const QString path = folder.Put(QLatin1String(drop.file), "not what its name says");
    // Tray photos are registered under the tray's own key, so they need another way in than the
    // resource lists.
    if (drop.list < 0) {
      OfferTray(path);
      DropOnPage(b.context, kTray, drop.at);
    } else {
      Offer(drop.list, path);
      DropOnPage(b.context, Resource(drop.list), drop.at);
    }
    EXPECT_EQ(b.dialogs.calls, std::vector<QString>{QStringLiteral("Failure t%1").arg(drop.text)});
    expect_unchanged();
  }
  // A saved page that cannot be read.
  b.dialogs.calls.clear();
  b.work.page_file_readable = false;
  Offer(kListOwnPageTemplates, folder.Put(QStringLiteral("own.pag"), "not a page"));
  DropOnPage(b.context, Resource(kListOwnPageTemplates), QPoint(300, 200));
  EXPECT_EQ(b.dialogs.calls,
            std::vector<QString>{QStringLiteral("Failure t%1").arg(Texts::kTemplateNotApplied)});
  expect_unchanged();
  // A layout of the other page shape, refused with its own message and nothing after it.
  b.dialogs.calls.clear();
  // The design is 400 x 600 and the page 600 x 400. With this product type the layout is refused
  // for its shape, and the single recorded call shows that no general failure text follows.
  b.work.pro_type = ModuleTemplate::kProductWithShapedDesigns;
  Offer(kListLayouts,
        folder.Put(QStringLiteral("portrait.lyt"),
                   LayoutFile(QSize(400, 600), {DesignOf(kLayerPhoto, QRect(20, 20, 360, 560))}, 0)));
  DropOnPage(b.context, Resource(kListLayouts), QPoint(300, 200));
  ASSERT_EQ(b.dialogs.calls.size(), 1u);
  EXPECT_TRUE(b.dialogs.calls[0].startsWith(QStringLiteral("Message t%1").arg(Texts::kWrongOrientation)))
      << b.dialogs.calls[0].toStdString();
  expect_unchanged();
}

TEST_F(DropTest, ADamagedPhotoLeavesThePageAsItWasAndSaysWhy) {
  OfferTray(folder.Put(QStringLiteral("image/BAD.PNG"), "not a picture"));
  DropOnPage(b.context, kTray, QPoint(300, 200));
  EXPECT_EQ(Count(), 0);
  ASSERT_EQ(b.dialogs.calls.size(), 1u);
  EXPECT_TRUE(b.dialogs.calls[0].startsWith(QStringLiteral("Failure ")));
  // A drop suspends repainting and marks the layers busy while it works. The failing path has to
  // undo both, or the canvas would stay frozen after the dialog.
  EXPECT_FALSE(b.surface.RepaintSuspended());
  EXPECT_FALSE(b.layer_canvas.busy);
}

TEST_F(DropTest, ALayersPhotoMovesOrSwaps) {
  const int photo = FillPage();
  LayerInfo empty = PhotoLayer(QRect(350, 100, 200, 200), QRect(350, 100, 200, 200));
  empty.has_picture = 0;
  const int target = AddLayer(b.surface, empty);
  // The drag item does not say which layer it came from; the current layer is taken as the source,
  // so it has to be set before each drag.
  b.state.CurrentLayerIndex = photo;
  EXPECT_EQ(DragOverPage(b.context, kLayerPhotoDrag, QPoint(150, 150)), DropCursor::OverSource);
  DropOnPage(b.context, kLayerPhotoDrag, QPoint(150, 150));  // onto itself
  EXPECT_EQ(Info(photo).picture_source, QStringLiteral("FILE=P1.PNG"));
  // Onto an empty photo layer: the photo moves there, its layer is emptied.
  EXPECT_EQ(DragOverPage(b.context, kLayerPhotoDrag, QPoint(400, 150)), DropCursor::Acts);
  DropOnPage(b.context, kLayerPhotoDrag, QPoint(400, 150));
  EXPECT_EQ(Info(target).picture_source, QStringLiteral("FILE=P1.PNG"));
  EXPECT_EQ(Info(photo).has_picture, 0);
  // The current layer follows the photo to its new place, so a further drag would start from
  // there.
  EXPECT_EQ(b.state.CurrentLayerIndex, target);
  // Onto a filled one: the two swap.
  LayerInfo second = ModuleLayer::GetLayerInfo(b.surface, photo);
  // The first move left this layer empty, so it is given P2 to make both layers filled. The drag
  // then starts from the target, which holds P1, and the two sources change places.
  ASSERT_OK(ModuleLayer::PutListPhotoInLayer(b.layers, photo, second,
                                             folder.File(QStringLiteral("image/P2.PNG")), false));
  b.state.CurrentLayerIndex = target;
  DropOnPage(b.context, kLayerPhotoDrag, QPoint(150, 150));
  EXPECT_EQ(Info(photo).picture_source, QStringLiteral("FILE=P1.PNG"));
  EXPECT_EQ(Info(target).picture_source, QStringLiteral("FILE=P2.PNG"));
  // Beside every photo layer of this side: nothing changes.
  DropOnPage(b.context, kLayerPhotoDrag, QPoint(580, 380));
  EXPECT_EQ(Count(), 3);
  EXPECT_FALSE(b.surface.RepaintSuspended());
}

// With no layer on side 1 to receive the photo, the drop makes one, which becomes layer 3 and the
// current layer. The source layer is emptied but not removed, hence three layers and not two.
TEST_F(DropTest, ALayersPhotoMovesToAnEmptySideOfTheSpread) {
  MakeSpread();
  const int photo = FillPage();
  b.state.CurrentLayerIndex = photo;
  DropOnPage(b.context, kLayerPhotoDrag, QPoint(900, 200));
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ(Info(3).side, 1);
  EXPECT_EQ(Info(3).picture_source, QStringLiteral("FILE=P1.PNG"));
  EXPECT_EQ(Info(photo).has_picture, 0);
  EXPECT_EQ(b.state.CurrentLayerIndex, 3);
}

TEST_F(DropTest, ATextLayerStartsSmallAtThePointAndOpensTheEditorOpposite) {
  FillPage();
  const CanvasDragItem texts = Resource(kListTexts);
  // The font's name comes from the second caption line, unlike a file's path, which is offered as
  // the first.
  b.panel.captions[FakeCanvasPanel::Key(texts) + QStringLiteral(" 2")] = QStringLiteral("Noto Serif CJK TC");
  DropOnPage(b.context, texts, QPoint(200, 300));
  ASSERT_EQ(Count(), 3);
  const LayerInfo t = Info(3);
  EXPECT_EQ(t.kind, kLayerTitleText);
  EXPECT_EQ(t.font_name, QStringLiteral("Noto Serif CJK TC"));
  EXPECT_EQ(t.second_text_colour, kNewTextOutline);
  // The 12 x 12 box ends at the point rather than starting there: 200 - 12 = 188 and 300 - 12 =
  // 288.
  EXPECT_EQ(QRect(t.picture_left, t.picture_top, t.picture_width, t.picture_height), QRect(188, 288, 12, 12));
  EXPECT_EQ(b.state.CurrentLayerIndex, 3);
  EXPECT_EQ(b.dialogs.calls.back(), QStringLiteral("EditText 3 5"));
  EXPECT_EQ(b.dialogs.text_editor_at.x(), 100 + 600 + (600 - 400) / 2);  // side 0: over the right half
}

TEST_F(DropTest, ATemplateRebuildsTheSideAndAnOwnPageTemplateIsSavedAtOnce) {
  const QString path = folder.Put(
      QStringLiteral("t.tpt"),
      TemplateFile(QSize(600, 400),
                   {DesignOf(kLayerBackground, QRect(0, 0, 600, 400), QColor(230, 220, 200)),
                    WithMask(DesignOf(kLayerPhoto, QRect(50, 50, 300, 200)), QRect(50, 50, 300, 200))}));
  const int photo = FillPage();
  (void)photo;
  // Only the file name is registered here, without a caption, and that is enough for the template
  // list.
  b.panel.file_names[FakeCanvasPanel::Key(Resource(kListTemplates))] = path;
  DropOnPage(b.context, Resource(kListTemplates), QPoint(300, 200));
  // Two layers and not four: the template's background and photo take the place of the old ones,
  // and the old photo is carried over into the new window.
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(Info(2).picture_source, QStringLiteral("FILE=P1.PNG"));  // the side's photo refills it
  EXPECT_TRUE(b.work.Called(QStringLiteral("ImageUsedCount")));

  // A layout keeps the side's background and gives its photo windows the side's photos.
  const QString layout = folder.Put(
      QStringLiteral("two.lyt"),
      LayoutFile(QSize(600, 400),
                 {WithMask(DesignOf(kLayerPhoto, QRect(20, 20, 260, 360)), QRect(20, 20, 260, 360)),
                  WithMask(DesignOf(kLayerPhoto, QRect(320, 20, 260, 360)), QRect(320, 20, 260, 360))}));
  Offer(kListLayouts, layout);
  const QString background = Info(1).picture_source;
  DropOnPage(b.context, Resource(kListLayouts), QPoint(300, 200));
  // The layout brings two photo windows and no background, so the kept background makes three
  // layers. The side has a single photo, which goes to the first window and leaves the second
  // empty.
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ(Info(1).kind, kLayerBackground);
  EXPECT_EQ(Info(1).picture_source, background);
  EXPECT_EQ(Info(2).picture_source, QStringLiteral("FILE=P1.PNG"));
  EXPECT_EQ(Info(3).has_picture, 0);

  Offer(kListOwnPageTemplates, path);
  DropOnPage(b.context, Resource(kListOwnPageTemplates), QPoint(300, 200));
  EXPECT_TRUE(b.work.Called(QStringLiteral("LoadPagefromFile %1 0").arg(path)));
  EXPECT_TRUE(b.work.Called(QStringLiteral("SavePage 0")));
  // A page file whose layers cannot be read changes nothing, saves nothing, and says so.
  b.work.calls.clear();
  b.work.page_file_readable = false;
  DropOnPage(b.context, Resource(kListOwnPageTemplates), QPoint(300, 200));
  EXPECT_FALSE(b.work.Called(QStringLiteral("SavePage 0")));
  ASSERT_FALSE(b.dialogs.calls.empty());
  EXPECT_TRUE(b.dialogs.calls.back().startsWith(QStringLiteral("Failure ")));
}

}  // namespace
