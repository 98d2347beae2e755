// The text editor driven as a user drives it, over the real page editor: a text dropped onto the page
// opens the dialog, typing previews on the page, OK stores the layer's picture and record, a double
// click reopens it, and the close box puts the page back. Screenshots go to build/screens/text/.
#include "canvas_doubles.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/layers/layer_selection.h"
#include "engine/templates/layer_groups.h"
#include "screen_shots.h"
#include "ui/controls/font_combo.h"
#include "ui/controls/rail_slider.h"
#include "ui/controls/tooltip_window.h"
#include "ui/editor/frm_view.h"
#include "ui/editor/page_canvas_view.h"
#include "ui/editor/page_drops.h"
#include "ui/editor/tool_actions.h"
#include "ui/text/colour_picker_button.h"
#include "ui/text/frm_text_edit.h"
#include "ui/text/rich_text_box.h"
#include "ui/text/text_editor_services.h"
#include "ui/text/text_layer_editor.h"
#include "window_driving.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

constexpr int kWatchMs = 20;  // how often a test looks for the palette while it waits

class RecordingMessages : public TextEditorMessages {
 public:
  std::vector<QString> calls;
  bool answer = true;
  void ShowInformation(const QString& text, const QString& title) override {
    calls.push_back(title + QStringLiteral(": ") + text);
  }
  bool AskYesNo(const QString& text) override {
    calls.push_back(QStringLiteral("? ") + text);
    return answer;
  }
};

// The canvas's text editor calls, answered by the real editor as the shell answers them.
class EditorDialogs : public FakeCanvasDialogs {
 public:
  TextLayerEditor* editor = nullptr;
  QSize TextEditorSize() const override { return editor->TextEditorSize(); }
  void EditText(int layer, int kind, QPoint at) override {
    FakeCanvasDialogs::EditText(layer, kind, at);
    editor->EditText(layer, kind, at);
  }
};

class CanvasTextWork : public TextEditorWork {
 public:
  explicit CanvasTextWork(const FakeCanvasWork& work) : work_(work) {}
  int GetalbumWidth() const override { return work_.GetalbumWidth(); }
  int GetalbumHeight() const override { return work_.GetalbumHeight(); }
  int TemplateResolution() const override { return work_.resolution; }
  QString ProType() const override { return work_.pro_type; }

 private:
  const FakeCanvasWork& work_;
};

}  // namespace

class TextEditorWindow : public testing::Test {
 protected:
  void SetUp() override {
    LoadLanguageFile(state, QStringLiteral(VELLORAN_LANGUAGE_FILE));
    state.AppToolTip = &tips;
    state.ScreenFontNames = QFontDatabase::families();
    // A face whose titles are drawn distorted without the fix; this machine draws it with a substitute.
    state.ScreenFontNames.append(QStringLiteral("Microsoft JhengHei UI"));
    state.FilteredFontNames = state.ScreenFontNames;
    ASSERT_TRUE(QFile::link(QStringLiteral(VELLORAN_APP_DIR "/libVeskor.so"), program.File("libVeskor.so")));
    state.AppFolder = program.Path();
    state.CurrentWorkFolder = folder.Path();
    state.TempFolder = folder.File("tmp");
    QDir().mkpath(state.TempFolder);
    state.PreviewScale = 2.0;
    work.double_page = true;
    work.page_width = 600;
    work.page_height = 400;
    work.resolution = 254;
    view = std::make_unique<frmView>(state, surface, panel, dialogs);
    view->SetWork(&work);
    view->resize(1280, 760);
    view->InitAppearanceByProType(QStringLiteral("2400000"));
    QImage page(1200, 400, QImage::Format_RGB32);
    page.fill(QColor(0xFB, 0xF8, 0xF2));
    surface.SetPicture(0, page);
    // A background on each side, so that the sides are not empty and take texts.
    for (int side : {0, 1}) {
      const int bg = ModuleTemplate::CreateLayerGroup(surface, kLayerBackground)->layer;
      LayerInfo info = ModuleLayer::GetLayerInfo(surface, bg);
      info.kind = kLayerBackground;
      info.side = side;
      info.transparency = 255;
      const int picture = ModuleLayer::GetLayerObjectIndexes(bg)->picture;
      QImage paper(600, 400, QImage::Format_RGB32);
      paper.fill(side == 0 ? QColor(0xF4, 0xEE, 0xE2) : QColor(0xEC, 0xF0, 0xEA));
      surface.SetPicture(picture, paper);
      surface.SetRect(picture, QRect(600 * side, 0, 600, 400));
      info.picture_left = 600 * side, info.picture_width = 600, info.picture_height = 400;
      EXPECT_OK(ModuleLayer::SetLayerInfo(surface, bg, info));
    }
    panel.captions[QStringLiteral("ImageView 7 0 2")] = QStringLiteral("Noto Serif CJK TC");
    editor = std::make_unique<TextLayerEditor>(view->Context().layers, messages, view.get());
    editor->SetWork(&text_work);
    dialogs.editor = editor.get();
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->FitView();
    ASSERT_TRUE(WaitFor([this] { return view->PicPreview()->PendingDamage().isEmpty(); }));  // drawn
  }
  void TearDown() override {
    editor.reset();
    view.reset();
  }

  QWidget* Viewport() const { return view->PicPreview()->viewport(); }
  QPoint At(QPointF page) const { return surface.SurfaceToControl(page).toPoint(); }
  frmTextEdit& Dialog() const { return *editor->Dialog(); }
  LayerInfo Info(int n) const { return ModuleLayer::GetLayerInfo(surface, n); }
  int PictureObject(int n) const { return ModuleLayer::GetLayerObjectIndexes(n)->picture; }

  // Runs `steps` once the dialog is open; the dialog's own loop runs meanwhile.
  void WhileEditing(std::function<void(frmTextEdit&)> steps) {
    QTimer::singleShot(0, view.get(), [this, steps] {
      frmTextEdit& d = Dialog();
      if (!QTest::qWaitForWindowExposed(&d)) ADD_FAILURE() << "the text editor did not open";
      // Wherever the text lies on the page, the whole dialog is on the screen.
      EXPECT_TRUE(d.screen()->availableGeometry().contains(d.frameGeometry())) << d.frameGeometry().x();
      steps(d);
      if (d.isVisible()) {
        ADD_FAILURE() << "the text editor is still open";
        d.reject();
      }
    });
  }
  // A text resource dragged from the lower panel's text list and dropped at a page point.
  void DropTextAt(QPointF page) {
    QMimeData data;
    data.setData(QString::fromLatin1(kCanvasDragMimeType),
                 EncodeDragItem(CanvasDragItem{kDragResourceList, 7, 0}));
    const QPoint at = At(page);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &move);
    ASSERT_TRUE(move.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &dropped);
  }
  void Click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    const QPoint at = widget->rect().center();
    // The pointer arrives before it presses, as a hand on a mouse does.
    QTest::mouseMove(widget, at);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
  }
  // Drags a slider's thumb from its value to the right by a share of its width.
  void DragSlider(RailSlider* slider, double share) {
    const QPoint from(
        slider->width() * (slider->Value() - slider->Min()) / std::max(1, slider->Max() - slider->Min()),
        slider->height() / 2);
    const QPoint to(std::min(slider->width() - 2, from.x() + int(slider->width() * share)), from.y());
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 6; ++i) QTest::mouseMove(slider, from + (to - from) * i / 6, 5);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, to);
  }
  // Picks a swatch from a colour picker's palette.
  void PickSwatch(ColourPickerButton* picker, int swatch) {
    bool picked = false;
    QTimer watch;  // clicks the swatch once the palette is up
    watch.setInterval(kWatchMs);
    QObject::connect(&watch, &QTimer::timeout, picker, [&] {
      QWidget* popup = QApplication::activePopupWidget();
      auto* cell = popup ? popup->findChild<QToolButton*>(QStringLiteral("Swatch%1").arg(swatch)) : nullptr;
      if (!cell) return;
      watch.stop();
      picked = true;
      QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, cell->rect().center());
    });
    watch.start();
    Click(picker);
    EXPECT_TRUE(WaitFor([&] { return picked; })) << "no palette with swatch " << swatch;
  }
  // A title typed onto a new layer and confirmed; answers the layer.
  int MakeTitle(QPointF page, const QString& text) {
    WhileEditing([&](frmTextEdit& d) {
      QTest::keyClicks(d.TitleBox(), text);
      Click(d.OkButton());
    });
    DropTextAt(page);
    return state.CurrentLayerIndex;
  }

  ScratchFolder folder;
  ProgramScratchFolder program;
  AppState state;
  TooltipWindow tips;
  PageSurface surface;
  FakeCanvasPanel panel;
  EditorDialogs dialogs;
  FakeCanvasWork work;
  CanvasTextWork text_work{work};
  RecordingMessages messages;
  std::unique_ptr<frmView> view;
  std::unique_ptr<TextLayerEditor> editor;
};

TEST_F(TextEditorWindow, ATitleDroppedTypedStyledAndPlaced) {
  const int layers_before = ModuleLayer::GetLayerCount(surface);
  QImage preview_picture;
  WhileEditing([&](frmTextEdit& d) {
    EXPECT_EQ(d.VisiblePanel(), frmTextEdit::kTitlePanel);
    EXPECT_FALSE(d.PanelButton(1)->isEnabled());
    const int n = d.CurrentLayerIndex;
    ASSERT_GE(n, 1);
    EXPECT_TRUE(surface.Picture(PictureObject(n)).isNull());
    QTest::keyClicks(d.TitleBox(), QStringLiteral("Our Wedding"));
    // The box shows the title at its display size in the dropped text's font.
    const QTextCharFormat typed = d.TitleBox()->textCursor().charFormat();
    EXPECT_EQ(typed.fontPointSize(), 14);
    EXPECT_EQ(typed.fontFamilies().toStringList().value(0), QStringLiteral("Noto Serif CJK TC"));
    // Every keystroke shows on the page, centred where the text was dropped.
    preview_picture = surface.Picture(PictureObject(n));
    ASSERT_FALSE(preview_picture.isNull());
    EXPECT_TRUE(surface.HasAlpha(PictureObject(n)));
    const QRect shown = surface.Rect(PictureObject(n));
    EXPECT_NEAR(shown.center().x(), 300, 40);
    // The second style, by the keyboard on the closed list.
    d.StyleList()->setFocus();
    QTest::keyClick(d.StyleList(), Qt::Key_Down);
    EXPECT_EQ(d.StyleList()->currentIndex(), 1);
    EXPECT_EQ(d.StyleId(), 4);
    DragSlider(d.SliderWidth(), 0.4);
    EXPECT_GT(d.SliderWidth()->Value(), 0);
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LabelWidth"))->text(),
              QString::number(d.SliderWidth()->Value()));
    PickSwatch(d.TitleColour(1), 8);
    EXPECT_EQ(d.TitleColour(1)->Value(), StoredColour(QColor(0xB4, 0x23, 0x18)));
    EXPECT_NE(surface.Picture(PictureObject(n)), preview_picture);
    EXPECT_TRUE(d.PreviewStatus().isEmpty());
    QTest::qWait(30);  // the dialog's repaint reaches the screen; for the picture only
    SaveScreenShot(d, QStringLiteral("dialog-title"));
    Click(d.OkButton());
  });
  DropTextAt(QPointF(300, 200));

  const int n = state.CurrentLayerIndex;
  ASSERT_EQ(ModuleLayer::GetLayerCount(surface), layers_before + 1);
  ASSERT_EQ(n, layers_before + 1);
  EXPECT_TRUE(Dialog().Accepted());
  const LayerInfo info = Info(n);
  EXPECT_EQ(info.kind, kLayerTitleText);
  EXPECT_EQ(info.has_picture, kYes);
  EXPECT_EQ(info.picture_style, 4);
  EXPECT_GT(info.outline_width, 0);
  EXPECT_EQ(info.text_colour, StoredColour(QColor(0xB4, 0x23, 0x18)));
  EXPECT_EQ(info.text_alignment, 0);  // a new layer's record puts the first button down
  EXPECT_EQ(info.font_name, QStringLiteral("Noto Serif CJK TC"));
  EXPECT_TRUE(info.text.startsWith(QStringLiteral("{\\rtf")));
  ASSERT_TRUE(info.picture_source.startsWith(QStringLiteral("FILE=")));
  const QImage stored(folder.File("image/" + info.picture_source.mid(5)));
  ASSERT_FALSE(stored.isNull());
  // The stored picture is at print resolution, shown at the page view's scale.
  const QRect shown = surface.Rect(PictureObject(n));
  EXPECT_EQ(QRect(info.picture_left, info.picture_top, info.picture_width, info.picture_height), shown);
  EXPECT_NEAR(stored.width(), shown.width() * state.PreviewScale, shown.width() * 0.25);
  EXPECT_EQ(surface.Mode(PictureObject(n)), kModeText);
  EXPECT_TRUE(messages.calls.empty());
  QTest::qWait(50);  // the page's repaint reaches the screen; for the picture only
  SaveScreenShot(*view, QStringLiteral("page-title"));
}

TEST_F(TextEditorWindow, ReopenedByADoubleClickAndThrownAwayByTheCloseBox) {
  const int n = MakeTitle(QPointF(900, 150), QStringLiteral("Spring"));
  ASSERT_GE(n, 1);
  const LayerInfo stored = Info(n);
  const QImage stored_picture = surface.Picture(PictureObject(n));
  const QRect stored_rect = surface.Rect(PictureObject(n));
  ASSERT_FALSE(stored_picture.isNull());

  WhileEditing([&](frmTextEdit& d) {
    EXPECT_EQ(d.CurrentLayerIndex, n);
    EXPECT_EQ(d.TitleBox()->toPlainText(), QStringLiteral("Spring"));
    QTextCursor end = d.TitleBox()->textCursor();
    end.movePosition(QTextCursor::End);
    d.TitleBox()->setTextCursor(end);
    QTest::keyClicks(d.TitleBox(), QStringLiteral(" Garden Party"));
    EXPECT_GT(surface.Rect(PictureObject(n)).width(), stored_rect.width());
    d.close();  // the close box
  });
  QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, At(QPointF(stored_rect.center())));
  QTest::mouseDClick(Viewport(), Qt::LeftButton, Qt::NoModifier, At(QPointF(stored_rect.center())));
  ASSERT_TRUE(dialogs.calls.size() >= 2);
  EXPECT_EQ(dialogs.calls.back(), QStringLiteral("EditText %1 5").arg(n));
  EXPECT_FALSE(Dialog().isVisible());
  EXPECT_TRUE(Dialog().Locked);
  EXPECT_EQ(Info(n), stored);
  EXPECT_EQ(surface.Picture(PictureObject(n)), stored_picture);
  EXPECT_EQ(surface.Rect(PictureObject(n)), stored_rect);
}

TEST_F(TextEditorWindow, TheCloseBoxRemovesATextNeverConfirmed) {
  const int layers_before = ModuleLayer::GetLayerCount(surface);
  WhileEditing([&](frmTextEdit& d) {
    QTest::keyClicks(d.TitleBox(), QStringLiteral("draft"));
    const int n = d.CurrentLayerIndex;
    EXPECT_FALSE(surface.Picture(PictureObject(n)).isNull());
    // Deleting the last character clears the picture and the box shows the empty text's hint.
    for (int i = 0; i < 5; ++i) QTest::keyClick(d.TitleBox(), Qt::Key_Backspace);
    EXPECT_TRUE(surface.Picture(PictureObject(n)).isNull());
    const int box = ModuleLayer::GetLayerBoxObject(surface, n);
    EXPECT_EQ(surface.VectorProperty(box, QStringLiteral("TEXT")), LanguageText(state, 205));
    EXPECT_EQ(Info(n).has_picture, kNo);  // the record is not written by a preview
    QTest::keyClicks(d.TitleBox(), QStringLiteral("again"));
    EXPECT_FALSE(surface.Picture(PictureObject(n)).isNull());
    // An outline colour is held below white before the preview takes it; the shadow's is not.
    PickSwatch(d.TitleColour(2), 5);
    EXPECT_EQ(d.TitleColour(2)->Value(), StoredColour(QColor(250, 250, 250)));
    PickSwatch(d.TitleColour(3), 5);
    EXPECT_EQ(d.TitleColour(3)->Value(), StoredColour(QColor(0xFA, 0xFA, 0xFA)));
    d.close();
  });
  DropTextAt(QPointF(300, 300));
  EXPECT_EQ(ModuleLayer::GetLayerCount(surface), layers_before);
  // Nothing names the removed layer any more.
  EXPECT_EQ(state.CurrentLayerIndex, 0);
  EXPECT_EQ(Dialog().CurrentLayerIndex, 0);
}

TEST_F(TextEditorWindow, APlainTextStyledByTheSelectionAndItsWrapChoiceKept) {
  std::int32_t style_before = -100;
  WhileEditing([&](frmTextEdit& d) {
    style_before = Info(d.CurrentLayerIndex).picture_style;
    Click(d.PanelButton(0));
    EXPECT_EQ(d.VisiblePanel(), frmTextEdit::kPlainPanel);
    RichTextBox* box = d.PlainBox();
    QTest::keyClicks(box, QStringLiteral("Together"));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral("forever"));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    Click(d.PlainButton(kButtonBold));
    EXPECT_TRUE(d.PlainButtonDown(kButtonBold));
    Click(d.PlainButton(kButtonAlignCentre));
    EXPECT_FALSE(d.PlainButtonDown(kButtonAlignLeft));
    // A new layer's record has the wrap off; the user turns it on.
    EXPECT_FALSE(d.PlainWrapCheck()->isChecked());
    EXPECT_EQ(box->RightMargin(), frmTextEdit::kNoWrapMargin);
    Click(d.PlainWrapCheck());
    EXPECT_TRUE(d.PlainWrapCheck()->isChecked());
    EXPECT_EQ(box->RightMargin(), frmTextEdit::kWrapMargin);
    EXPECT_FALSE(surface.Picture(PictureObject(d.CurrentLayerIndex)).isNull());
    QTest::qWait(30);  // the dialog's repaint reaches the screen; for the picture only
    SaveScreenShot(d, QStringLiteral("dialog-plain"));
    Click(d.OkButton());
  });
  DropTextAt(QPointF(300, 120));
  const int n = state.CurrentLayerIndex;
  ASSERT_GE(n, 1);
  LayerInfo info = Info(n);
  EXPECT_EQ(info.kind, kLayerText);  // the visible panel decides the kind
  EXPECT_EQ(info.text_style_1, -1);
  EXPECT_EQ(info.text_alignment, 2);
  EXPECT_EQ(info.auto_line_wrap, kYes);
  EXPECT_EQ(info.picture_style, style_before);  // a plain text leaves the title's slots alone
  EXPECT_TRUE(QFile::exists(folder.File("image/" + info.picture_source.mid(5))));

  // Opened again: the text, its formats and the wrap choice come back.
  WhileEditing([&](frmTextEdit& d) {
    EXPECT_EQ(d.VisiblePanel(), frmTextEdit::kPlainPanel);
    EXPECT_EQ(d.PlainBox()->toPlainText(), QStringLiteral("Together\nforever"));
    EXPECT_TRUE(d.PlainWrapCheck()->isChecked());
    QTextCursor start(d.PlainBox()->document());
    start.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(start.charFormat().fontWeight(), QFont::Bold);
    // The buttons follow the selection: the stored text is bold and centred.
    d.PlainBox()->setFocus();
    QTest::keyClick(d.PlainBox(), Qt::Key_End);
    EXPECT_TRUE(d.PlainButtonDown(kButtonBold));
    EXPECT_TRUE(d.PlainButtonDown(kButtonAlignCentre));
    EXPECT_FALSE(d.PlainButtonDown(kButtonAlignLeft));
    // A run typed without bold makes a selection over both read as not bold.
    Click(d.PlainButton(kButtonBold));
    QTest::keyClicks(d.PlainBox(), QStringLiteral("!"));
    QTest::keyClick(d.PlainBox(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(d.PlainBox(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_FALSE(d.PlainButtonDown(kButtonBold));
    Click(d.OkButton());
  });
  dialogs.EditText(n, kLayerText, view->mapToGlobal(QPoint(40, 40)));
  EXPECT_EQ(Info(n).auto_line_wrap, kYes);
}

TEST_F(TextEditorWindow, ABlankTitleIsSaidInlineWhilePreviewingAndOnceAtOk) {
  const int layers_before = ModuleLayer::GetLayerCount(surface);
  WhileEditing([&](frmTextEdit& d) {
    QTest::keyClicks(d.TitleBox(), QStringLiteral("   "));
    // The title renderer's reason, in the language file's words.
    EXPECT_EQ(d.PreviewStatus(), LanguageText(state, Texts::kTitleOnlyBlanks));
    EXPECT_TRUE(messages.calls.empty());  // no box on every keystroke
    QTest::qWait(30);                     // the dialog's repaint reaches the screen; for the picture only
    SaveScreenShot(d, QStringLiteral("dialog-blank-title"));
    Click(d.OkButton());
  });
  DropTextAt(QPointF(900, 300));
  ASSERT_EQ(messages.calls.size(), 1u);
  EXPECT_TRUE(messages.calls[0].contains(LanguageText(state, 245)));
  // The layer never had a rendering: it goes, and both indexes are cleared.
  EXPECT_EQ(ModuleLayer::GetLayerCount(surface), layers_before);
  EXPECT_EQ(state.CurrentLayerIndex, 0);
  EXPECT_EQ(Dialog().CurrentLayerIndex, 0);
}

TEST_F(TextEditorWindow, LoadingKeepsTheStyleAndItsIdentifierTogether) {
  const int n = MakeTitle(QPointF(300, 200), QStringLiteral("A"));
  ASSERT_GE(n, 1);
  LayerInfo info = Info(n);
  info.picture_style = 7;
  info.shadow_dx = 3;
  info.shadow_dy = -5;
  info.font_size = 0;
  ASSERT_OK(ModuleLayer::SetLayerInfo(surface, n, info));
  WhileEditing([&](frmTextEdit& d) {
    EXPECT_EQ(d.StyleList()->currentIndex(), 6);
    EXPECT_EQ(d.StyleId(), 7);
    SaveScreenShot(d, QStringLiteral("dialog-ring-style"));
    EXPECT_EQ(d.SliderDx()->Value(), 3);
    EXPECT_EQ(d.SliderDy()->Value(), -5);
    EXPECT_EQ(d.TitleSizeList()->currentText(), QStringLiteral("12"));  // a stored 0 loads as 12
    Click(d.OkButton());
  });
  // The text tool box's edit button opens the selected text layer.
  state.CurrentLayerIndex = n;
  ModuleLayer::SelectLayer(view->Context().layers, n, true);
  ASSERT_TRUE(view->ToolButton(kToolEditText));
  QTest::mouseClick(view->ToolButton(kToolEditText), Qt::LeftButton);
  EXPECT_EQ(dialogs.calls.back(), QStringLiteral("EditText %1 5").arg(n));
  EXPECT_EQ(Info(n).picture_style, 7);
  EXPECT_EQ(Info(n).shadow_dx, 3);
  EXPECT_EQ(Info(n).shadow_dy, -5);

  // The record's default style names none: the list keeps its choice and the stored identifier
  // follows what is shown.
  info = Info(n);
  info.picture_style = 1;
  ASSERT_OK(ModuleLayer::SetLayerInfo(surface, n, info));
  WhileEditing([&](frmTextEdit& d) {
    EXPECT_EQ(d.StyleList()->currentIndex(), 6);
    Click(d.OkButton());
  });
  dialogs.EditText(n, kLayerTitleText, view->mapToGlobal(QPoint(40, 40)));
  EXPECT_EQ(Info(n).picture_style, 7);
}

TEST_F(TextEditorWindow, AFillPictureALightColourAndOkWithThePreviewOff) {
  QImage stripes(16, 16, QImage::Format_ARGB32);
  stripes.fill(QColor(200, 120, 60));
  for (int y = 0; y < 16; y += 4) QPainter(&stripes).fillRect(0, y, 16, 2, QColor(60, 90, 160));
  WhileEditing([&](frmTextEdit& d) {
    const int n = d.CurrentLayerIndex;
    // With the preview off, typing leaves the page alone.
    Click(d.PreviewCheck());
    EXPECT_FALSE(d.PreviewCheck()->isChecked());
    QTest::keyClicks(d.TitleBox(), QStringLiteral("Bloom"));
    EXPECT_TRUE(surface.Picture(PictureObject(n)).isNull());
    // A near-white text colour turns the input boxes grey so that the text stays readable.
    PickSwatch(d.TitleColour(1), 5);
    EXPECT_TRUE(d.GreyCheck()->isChecked());
    EXPECT_TRUE(d.TitleBox()->property("greyInput").toBool());
    // A fill picture: the value turns negative, and the box keeps its colour.
    d.TitleColour(1)->SetFillPicture(stripes);
    d.TitleColour(1)->Choose(ColourPickerButton::kFillPictureValue);
    Click(d.OkButton());
  });
  DropTextAt(QPointF(900, 200));
  const int n = state.CurrentLayerIndex;
  ASSERT_GE(n, 1);
  const LayerInfo info = Info(n);
  EXPECT_LT(info.text_colour, 0);
  // OK shows on the page what it stored, centred where the text was dropped.
  const QImage stored(folder.File("image/" + info.picture_source.mid(5)));
  ASSERT_FALSE(stored.isNull());
  const QRect shown = surface.Rect(PictureObject(n));
  EXPECT_NEAR(shown.center().x(), 900, 30);
  EXPECT_NEAR(double(stored.width()) / shown.width(), state.PreviewScale, 0.2);
  // The fill's own colours are in the text.
  bool blue = false;
  for (int y = 0; y < stored.height() && !blue; ++y)
    for (int x = 0; x < stored.width() && !blue; ++x) {
      const QColor c = stored.pixelColor(x, y);
      blue = c.alpha() == 255 && c.blue() > 120 && c.red() < 100;
    }
  EXPECT_TRUE(blue);
}

TEST_F(TextEditorWindow, TheDistortionFixIsTickedOncePerFontAndAskedAtOk) {
  const QString special = QStringLiteral("Microsoft JhengHei UI");  // offered by the list (SetUp)
  const int n = MakeTitle(QPointF(300, 200), QStringLiteral("Hello"));
  ASSERT_GE(n, 1);
  LayerInfo info = Info(n);
  info.font_name = special;
  ASSERT_OK(ModuleLayer::SetLayerInfo(surface, n, info));
  messages.answer = false;
  WhileEditing([&](frmTextEdit& d) {
    // Loading a layer in the special font ticks the fix.
    EXPECT_TRUE(d.SizeFixCheck()->isChecked());
    // Unticked by hand, it stays unticked while the user goes on editing.
    Click(d.SizeFixCheck());
    EXPECT_FALSE(d.SizeFixCheck()->isChecked());
    QTest::keyClicks(d.TitleBox(), QStringLiteral(" world"));
    EXPECT_FALSE(d.SizeFixCheck()->isChecked());
    // Choosing the font again ticks it again, at its next preview.
    d.TitleFont()->SetSelectedFont(special);
    EXPECT_TRUE(d.SizeFixCheck()->isChecked());
    Click(d.SizeFixCheck());
    Click(d.OkButton());
  });
  dialogs.EditText(n, kLayerTitleText, view->mapToGlobal(QPoint(40, 40)));
  // OK asks once; answered No, the fix stays off and the title is stored all the same.
  ASSERT_EQ(messages.calls.size(), 1u);
  EXPECT_EQ(messages.calls[0], QStringLiteral("? ") + LanguageText(state, 492));
  EXPECT_EQ(Info(n).font_name, special);
  EXPECT_NE(Info(n).picture_source, info.picture_source);
}
