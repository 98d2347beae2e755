/*
 * Tests the editor's tool buttons, layer order buttons, double click and zoom buttons against a
 * canvas made of test doubles, and then the timer that repeats a zoom step. The layer tests share
 * one fixture that builds a fresh surface of four layers. Each selects a layer by writing its
 * index into the state, calls the action, and reads the result back from the surface, the state
 * and the calls the doubles recorded. The timer test uses no fixture: it runs the real event loop
 * and measures the gaps between steps.
 */
#include "ui/editor/tool_actions.h"
#include "engine/core/language_texts.h"

#include "canvas_doubles.h"
#include "engine/layers/layer_order.h"
#include "ui/editor/zoom_repeat.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

constexpr int kGenerousMs = 20000;  // far longer than any timer here takes, even on a busy machine

// A background, a photo with a window and a plain border, a text and an adornment.
class ToolTest : public testing::Test {
 protected:
  // Layer numbers start at 1 and follow the order of the AddLayer calls, so the background is 1,
  // the photo 2, the text 3 and the adornment 4. Tests below rely on this order, so a layer added
  // in between shifts their expected numbers.
  void SetUp() override {
    PutWorkPhoto(folder, QStringLiteral("P1.PNG"), 1200, 600);
    b.state.CurrentWorkFolder = folder.Path();
    // The list is filled first so that the indexed writes below have entries to replace. The two
    // questions get different words, which lets a test tell from the recorded call which one was
    // asked.
    b.state.LanguageTexts = QStringList(500, QString());
    b.state.LanguageTexts[Texts::kAskDeleteText] = QStringLiteral("delete text?");
    b.state.LanguageTexts[Texts::kAskDeletePhotoLayer] = QStringLiteral("delete frame?");
    AddLayer(b.surface, Background(0, 0, 600, 400));
    LayerInfo photo = PhotoLayer(QRect(80, 90, 240, 120), QRect(100, 100, 200, 100));
    photo.picture_source = QStringLiteral("FILE=P1.PNG");
    photo.has_frame = kYes;
    photo.frame_type = kFramePlainBorder;
    photo.border_width = 4;
    // The frame is the window grown by the border width of 4 on each side: left 100 - 4 = 96,
    // width 200 + 2 * 4 = 208, height 100 + 2 * 4 = 108.
    photo.frame_left = 96, photo.frame_top = 96, photo.frame_width = 208, photo.frame_height = 108;
    // The local LayerInfo hides the member of the same name, so this-> is needed to store the
    // layer number.
    this->photo = AddLayer(b.surface, photo);
    LayerInfo t;
    t.kind = kLayerText;
    t.transparency = 255;
    t.has_picture = kYes;
    t.picture_left = 350, t.picture_top = 50, t.picture_width = 100, t.picture_height = 30;
    text = AddLayer(b.surface, t);
    LayerInfo a = t;
    a.kind = kLayerDroppedAdornment;
    a.picture_left = 450;
    adorn = AddLayer(b.surface, a);
  }
  int Count() const { return ModuleLayer::GetLayerCount(b.surface); }
  // Returns a copy: a test that changes it must hand it back through SetLayerInfo.
  LayerInfo Info(int n) const { return ModuleLayer::GetLayerInfo(b.surface, n); }
  // Index 0 means that no layer is selected.
  void Select(int n) { b.state.CurrentLayerIndex = n; }

  ScratchFolder folder;
  CanvasBench b;
  int photo = 0, text = 0, adorn = 0;
};

TEST_F(ToolTest, DeletingAPhotoLayerAsksAndNeverTakesLayerOne) {
  Select(1);
  ToolButtonClick(b.context, kToolDeletePhotoLayer);
  // Layer 1 is turned down before the question, so not even a dialog appears.
  EXPECT_TRUE(b.dialogs.calls.empty());
  EXPECT_EQ(Count(), 4);

  Select(photo);
  b.layer_canvas.tools[CanvasTool::Picture].visible = true;
  b.dialogs.answer = false;
  ToolButtonClick(b.context, kToolDeletePhotoLayer);
  EXPECT_EQ(Count(), 4);
  EXPECT_TRUE(b.layer_canvas.tools[CanvasTool::Picture].visible);

  b.dialogs.answer = true;
  ToolButtonClick(b.context, kToolDeletePhotoLayer);
  EXPECT_EQ(b.dialogs.calls.back(), QStringLiteral("Ask delete frame?"));
  EXPECT_EQ(Count(), 3);
  // A deletion clears the selection, so the index can't point at the layer that moved into the
  // gap.
  EXPECT_EQ(b.state.CurrentLayerIndex, 0);
  EXPECT_FALSE(b.layer_canvas.tools[CanvasTool::Picture].visible);
  EXPECT_TRUE(b.work.Called(QStringLiteral("MarkUsedImage")));
}

TEST_F(ToolTest, DeleteButtonsTakeOnlyTheirKind) {
  Select(photo);
  ToolButtonClick(b.context, kToolDeleteText);  // asked, but the photo stays
  EXPECT_EQ(b.dialogs.calls, std::vector<QString>{QStringLiteral("Ask delete text?")});
  EXPECT_EQ(Count(), 4);
  ToolButtonClick(b.context, kToolDeleteAdorn);
  EXPECT_EQ(Count(), 4);
  // The adornment is on top, so taking it first leaves the text's stored number valid for the
  // second deletion.
  Select(adorn);
  ToolButtonClick(b.context, kToolDeleteAdorn);  // no question
  EXPECT_EQ(Count(), 3);
  EXPECT_EQ(b.dialogs.calls.size(), 1u);
  Select(text);
  ToolButtonClick(b.context, kToolDeleteText);
  EXPECT_EQ(Count(), 2);
}

TEST_F(ToolTest, RemovingTheMaskTakesTheFrameAndResetsTheWindowToTheSide) {
  Select(photo);
  ToolButtonClick(b.context, kToolDeleteFrame);
  EXPECT_EQ(Info(photo).has_frame, 0);
  EXPECT_EQ(Info(photo).has_mask, kYes);
  // The frame is put back so that the next button has both a mask and a frame to remove.
  LayerInfo framed = Info(photo);
  framed.has_frame = kYes;
  ASSERT_OK(ModuleLayer::SetLayerInfo(b.surface, photo, framed));
  ToolButtonClick(b.context, kToolDeleteMask);
  const LayerInfo after = Info(photo);
  EXPECT_EQ(after.has_mask, 0);
  EXPECT_EQ(after.has_frame, 0);
  EXPECT_EQ(QRect(after.mask_left, after.mask_top, after.mask_width, after.mask_height),
            QRect(0, 0, 600, 400));
}

TEST_F(ToolTest, TheDeletePhotoButtonKeepsTheLayerAndAsksNothing) {
  Select(photo);
  LayerInfo turned = Info(photo);
  turned.angle = 90;
  ASSERT_OK(ModuleLayer::SetLayerInfo(b.surface, photo, turned));
  ToolButtonClick(b.context, kToolDeletePhoto);
  EXPECT_EQ(Count(), 4);
  EXPECT_EQ(Info(photo).has_picture, 0);
  EXPECT_EQ(Info(photo).angle, 0);
  EXPECT_EQ(Info(photo).has_frame, kYes);
  EXPECT_TRUE(b.dialogs.calls.empty());
}

TEST_F(ToolTest, FindSelectsThePhotoInTheWholeTray) {
  Select(photo);
  b.panel.hide_used = true;
  // The second and third names both match P1.PNG once case is ignored. A case-sensitive search
  // would pass over index 1 and select 2.
  b.panel.tray = {folder.File(QStringLiteral("image/other.png")), folder.File(QStringLiteral("image/p1.png")),
                  folder.File(QStringLiteral("image/P1.PNG"))};
  ToolButtonClick(b.context, kToolFindPhoto);
  EXPECT_EQ(b.panel.calls.front(), QStringLiteral("ShowPanel 0"));
  EXPECT_FALSE(b.panel.hide_used);
  EXPECT_EQ(b.panel.tray_selection, 1);  // the first whose name matches in upper case
}

TEST_F(ToolTest, OrderButtonsMoveOneStepOrWithTheRightButtonToTheEnd) {
  Select(photo);
  LayerOrderPress(b.context, kToolPhotoUp, false);
  EXPECT_EQ(b.state.CurrentLayerIndex, 3);
  EXPECT_EQ(Info(3).kind, kLayerPhoto);
  // Going all the way down ends at 2, not 1, because the background keeps the bottom place.
  LayerOrderPress(b.context, kToolPhotoDown, true);
  EXPECT_EQ(b.state.CurrentLayerIndex, 2);
  // The adornment's button moves whichever layer is selected, here the photo, from 2 to the top at
  // 4.
  LayerOrderPress(b.context, kToolAdornUp, true);
  EXPECT_EQ(b.state.CurrentLayerIndex, 4);
  EXPECT_EQ(Info(4).kind, kLayerPhoto);
}

TEST_F(ToolTest, DoubleClickOpensTheEditorOfTheLayersKind) {
  Select(text);
  b.state.CurrentPageSide = 1;  // the editor goes over the left half
  b.canvas.process = LayerProcess::Picker2;
  b.panel.second_pick = true;
  DoubleClickAction(b.context);
  EXPECT_EQ(b.dialogs.calls.back(), QStringLiteral("EditText %1 2").arg(text));
  // The editor is centred in a half 600 wide: x is 100 + 100 = 200 and y is 50 + 250 = 300. With
  // page side 0 the x below grows by the 600 of the left half, to 800.
  EXPECT_EQ(b.dialogs.text_editor_at, QPoint(100 + (600 - 400) / 2, 50 + (800 - 300) / 2));
  EXPECT_EQ(b.canvas.process, LayerProcess::Idle);
  EXPECT_FALSE(b.panel.second_pick);
  b.state.CurrentPageSide = 0;
  DoubleClickAction(b.context);
  EXPECT_EQ(b.dialogs.text_editor_at.x(), 100 + 600 + (600 - 400) / 2);

  Select(photo);
  DoubleClickAction(b.context);
  EXPECT_EQ(b.dialogs.calls.back(), QStringLiteral("EditPhotoColour %1").arg(photo));
  EXPECT_FALSE(b.canvas.LoadingEditPhoro);
  b.canvas.LoadingEditPhoro = true;  // a dialog is already on its way
  DoubleClickAction(b.context);
  EXPECT_EQ(b.dialogs.calls.size(), 3u);
  // The click that is turned away leaves the flag set, since it belongs to the dialog already
  // being opened.
  EXPECT_TRUE(b.canvas.LoadingEditPhoro);

  Select(adorn);
  DoubleClickAction(b.context);
  EXPECT_EQ(b.dialogs.calls.size(), 3u);
}

TEST_F(ToolTest, ZoomButtonsApplyToTheirKindOnly) {
  Select(photo);
  EXPECT_TRUE(ZoomButtonApplies(b.context, kToolZoomInPhoto));
  EXPECT_FALSE(ZoomButtonApplies(b.context, kToolZoomInAdorn));
  EXPECT_EQ(ZoomButtonStep(b.context, kToolZoomInPhoto), 410);
  Select(adorn);
  EXPECT_TRUE(ZoomButtonApplies(b.context, kToolZoomOutAdorn));
  EXPECT_FALSE(ZoomButtonApplies(b.context, kToolZoomOutPhoto));
  Select(0);
  EXPECT_EQ(ZoomButtonStep(b.context, kToolZoomInPhoto), 0);
}

// The timers run in the test program's one application (tests/support/gui_environment.cpp). A test
// never makes and ends an application of its own: Qt's global thread pool ends with it, and every later
// layer stream of the same process would start its work on a pool that is gone.
TEST(ZoomRepeatTimer, StepsAtOnceThenAfter800ThenEvery90AndStopsWhenReleased) {
  ASSERT_NE(QCoreApplication::instance(), nullptr);
  std::vector<qint64> steps;
  QElapsedTimer clock;
  bool held = true;
  ZoomRepeat repeat([&] { steps.push_back(clock.elapsed()); }, [&] { return held; });
  // The clock must run before Start, because the first step is taken inside that call and reads
  // it.
  clock.start();
  repeat.Start();
  EXPECT_EQ(steps.size(), 1u);
  // Four steps need at least 800 + 90 + 90 = 980 ms. The time limit only keeps a timer that never
  // fires from hanging the test.
  while (steps.size() < 4u && clock.elapsed() < kGenerousMs)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  ASSERT_GE(steps.size(), 4u);
  EXPECT_GE(steps[1] - steps[0], ZoomRepeat::kFirstDelayMs);
  EXPECT_GE(steps[2] - steps[1], ZoomRepeat::kIntervalMs);
  // Staying below the first delay shows that the timer changed to the short interval after its
  // second step.
  EXPECT_LT(steps[2] - steps[1], ZoomRepeat::kFirstDelayMs);
  // A release lost on the way: the next step finds no button held and ends the repetition.
  held = false;
  const size_t before = steps.size();
  // 400 ms covers more than four intervals of 90 ms, so a repetition still running would add
  // steps.
  const qint64 until = clock.elapsed() + 400;  // a while in which no step is to come
  while (clock.elapsed() < until) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  EXPECT_EQ(steps.size(), before);
  EXPECT_FALSE(repeat.Running());
}

}  // namespace
