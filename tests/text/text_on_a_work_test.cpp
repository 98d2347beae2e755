// A title and a caption typed, styled and placed on a page of a photo book through the page editor
// and the text editor; they survive saving the page, opening it again and the print rendering of the
// order package, whose picture of each text is the stored one at print resolution.
#include "canvas_doubles.h"
#include "document_world.h"
#include "engine/core/language.h"
#include "engine/templates/layer_groups.h"
#include "imaging/layer_stream.h"
#include "platform/safe_file.h"
#include "screen_shots.h"
#include "ui/controls/rail_slider.h"
#include "ui/controls/tooltip_window.h"
#include "ui/editor/document_canvas_work.h"
#include "ui/editor/frm_view.h"
#include "ui/editor/page_canvas_view.h"
#include "ui/editor/page_drops.h"
#include "ui/text/colour_picker_button.h"
#include "ui/text/frm_text_edit.h"
#include "ui/text/rich_text_box.h"
#include "ui/text/text_editor_services.h"
#include "ui/text/text_layer_editor.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The photo book with its print rendering reachable from the test.
class PrintableBook : public ClassPhotobook {
 public:
  using ClassPhotobook::ClassPhotobook;
  // The entry number picks the page's file name and is also handed on as the page number. What
  // gets rendered is the file in the work folder, not the surface on screen, so a changed page
  // must be saved before this call.
  bool RenderEntry(SafeFileWriter& package, int entry, QString& error) {
    return RenderUploadPage(package, WorkPath(*PagesFilename(entry)), entry, error);
  }
};

// Stands in for message boxes, which would wait for a user and stop the test. Each text is kept in
// said, so a test can require silence or print what was said when a step fails.
class QuietMessages : public TextEditorMessages {
 public:
  QStringList said;
  void ShowInformation(const QString& text, const QString&) override { said << text; }
  // Each question is answered with yes, and its text still lands in said.
  bool AskYesNo(const QString& text) override {
    said << text;
    return true;
  }
};

// Passes the canvas's text requests on to the real text editor, so that a drop on the page opens
// the real dialog. The editor pointer stays null until SetUp fills it and is not checked here, so
// no text may be dropped or edited before that.
class EditorDialogs : public FakeCanvasDialogs {
 public:
  TextLayerEditor* editor = nullptr;
  QSize TextEditorSize() const override { return editor->TextEditorSize(); }
  void EditText(int layer, int kind, QPoint at) override { editor->EditText(layer, kind, at); }
};

}  // namespace

// Wires a blank photo book, its page view and the text editor together over one DocumentWorld. The
// steps in SetUp build on each other: the book needs the registered factory, the view needs the
// book's canvas work, and the editor needs the view's layer context.
class TextOnAWork : public testing::Test {
 protected:
  void SetUp() override {
    // Registered before OpenBlankBook, because the cast of its result to PrintableBook is
    // unchecked and holds only if this factory made the book.
    world.factory.Register(ProductClass::Photobook, [](DocumentServices& services) {
      return std::make_shared<PrintableBook>(services);
    });
    LoadLanguageFile(world.state, QStringLiteral(VELLORAN_LANGUAGE_FILE));
    world.state.AppToolTip = &tips;
    world.state.ScreenFontNames = QFontDatabase::families();
    world.state.FilteredFontNames = world.state.ScreenFontNames;
    // The digest library has to be found in AppFolder, since stored text pictures are named by
    // digest. Without it no text could be stored on the page.
    ASSERT_TRUE(QFile::link(QStringLiteral(VELLORAN_APP_DIR "/libVeskor.so"), program.File("libVeskor.so")));
    world.state.AppFolder = program.Path();
    world.state.TempFolder = folder.File("tmp");
    QDir().mkpath(world.state.TempFolder);
    book = &static_cast<PrintableBook&>(OpenBlankBook(world, folder.Path(), 2));
    book->name = QStringLiteral("wedding");
    book->ProType = QStringLiteral("2400000");
    book->resolutionTpt = 300;
    world.state.PreviewScale = 2.5;
    canvas_work = std::make_unique<DocumentCanvasWork>(*book);
    view = std::make_unique<frmView>(world.state, world.surface, panel, dialogs);
    view->SetWork(canvas_work.get());
    view->resize(1280, 760);
    view->InitAppearanceByProType(QStringLiteral("2400000"));
    // The page, and a paper background on each side of the cover: the back on the left, the front
    // on the right.
    world.surface.NewPicture(0, 600, 300);
    world.surface.Fill(0, QColor(0xFB, 0xF8, 0xF2));
    // Side 0 covers x from 0 to 300 and side 1 from 300 to 600 of the 600 by 300 page. The picture
    // object's rectangle and the layer record hold the place separately, so both are written with
    // the same numbers.
    for (int side : {0, 1}) {
      const int bg = ModuleTemplate::CreateLayerGroup(world.surface, kLayerBackground)->layer;
      LayerInfo info = ModuleLayer::GetLayerInfo(world.surface, bg);
      info.kind = kLayerBackground;
      info.side = side;
      info.transparency = 255;
      QImage paper(300, 300, QImage::Format_RGB32);
      paper.fill(side == 0 ? QColor(0xE9, 0xE4, 0xDA) : QColor(0xF3, 0xEE, 0xE4));
      const int picture = ModuleLayer::GetLayerObjectIndexes(bg)->picture;
      world.surface.SetPicture(picture, paper);
      world.surface.SetRect(picture, QRect(300 * side, 0, 300, 300));
      info.picture_left = 300 * side, info.picture_width = 300, info.picture_height = 300;
      ASSERT_OK(ModuleLayer::SetLayerInfo(world.surface, bg, info));
    }

    text_work = std::make_unique<DocumentTextEditorWork>(*book);
    editor = std::make_unique<TextLayerEditor>(view->Context().layers, messages, view.get());
    editor->SetWork(text_work.get());
    dialogs.editor = editor.get();
    panel.captions[QStringLiteral("ImageView 7 0 2")] = QStringLiteral("Noto Serif CJK TC");
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    // Fitted once the window is exposed and has its real size. DropTextAt turns page positions
    // into viewport positions, so the view has to be settled by then.
    view->FitView();
  }
  void TearDown() override {
    editor.reset();
    view.reset();
  }

  // Plays a drag of a text resource by sending the enter, move and drop events straight to the
  // viewport, with the target given in page coordinates. The text editor runs inside the drop
  // event, so this returns after the dialog has closed, and its steps must be queued with
  // WhileEditing beforehand.
  void DropTextAt(QPointF page) {
    QMimeData data;
    data.setData(QString::fromLatin1(kCanvasDragMimeType),
                 EncodeDragItem(CanvasDragItem{kDragResourceList, 7, 0}));
    const QPoint at = world.surface.SurfaceToControl(page).toPoint();
    QWidget* viewport = view->PicPreview()->viewport();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    // sendEvent would deliver the drop whatever the move answered, so acceptance is checked here.
    // A refusal leaves this helper only; the calling test goes on.
    ASSERT_TRUE(move.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &dropped);
  }
  // Call this just before the action that opens the editor. That action blocks in the dialog's own
  // event loop, and the zero timer fires inside it. The dialog must exist by then, so no events
  // may be processed between the two calls. The steps are captured by value because this function
  // returns before they run.
  void WhileEditing(std::function<void(frmTextEdit&)> steps) {
    QTimer::singleShot(0, view.get(), [this, steps] {
      frmTextEdit& d = *editor->Dialog();
      if (!QTest::qWaitForWindowExposed(&d)) ADD_FAILURE() << "the text editor did not open";
      steps(d);
      // A dialog left open would keep the opening call waiting for ever, so it is rejected and the
      // test fails instead of hanging.
      if (d.isVisible()) {
        ADD_FAILURE() << "the text editor is still open";
        d.reject();
      }
    });
  }
  void Click(QWidget* widget) {
    QTest::mouseMove(widget, widget->rect().center());
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
  }

  // Members are destroyed in reverse order, so the folders and the world outlive the works, the
  // view and the editor that use them.
  ScratchFolder folder;
  ProgramScratchFolder program;
  DocumentWorld world;
  TooltipWindow tips;
  // Not owned here; it points at the book opened through world.
  PrintableBook* book = nullptr;
  FakeCanvasPanel panel;
  EditorDialogs dialogs;
  QuietMessages messages;
  std::unique_ptr<DocumentCanvasWork> canvas_work;
  std::unique_ptr<DocumentTextEditorWork> text_work;
  std::unique_ptr<frmView> view;
  std::unique_ptr<TextLayerEditor> editor;
};

TEST_F(TextOnAWork, ATitleAndACaptionSurviveSavingReopeningAndPrinting) {
  // The title: large, centred, with an outline and a soft shadow.
  WhileEditing([&](frmTextEdit& d) {
    d.TitleBox()->insertPlainText(QStringLiteral("永結同心"));
    // findText gives -1 for a size that is not in the list, which would clear the choice; the
    // font_size check further down would then fail.
    d.TitleSizeList()->setCurrentIndex(d.TitleSizeList()->findText(QStringLiteral("36")));
    Click(d.TitleButton(kButtonAlignCentre));
    d.TitleColour(3)->Choose(StoredColour(QColor(120, 90, 60)));
    d.SliderShadow()->SetValue(2);
    Click(d.OkButton());
  });
  // x = 450 is the middle of the front side, which runs from 300 to 600. The caption goes to the
  // same x, lower down.
  DropTextAt(QPointF(450, 110));
  const int title = world.state.CurrentLayerIndex;
  ASSERT_GE(title, 1) << messages.said.join(QLatin1Char('\n'));
  // The caption: a plain text in two lines.
  WhileEditing([&](frmTextEdit& d) {
    // The caption goes into the plain box, so its panel is chosen first. The layer then ends as
    // kLayerText, not kLayerTitleText.
    Click(d.PanelButton(0));
    QTest::keyClicks(d.PlainBox(), QStringLiteral("2026.12.29"));
    QTest::keyClick(d.PlainBox(), Qt::Key_Return);
    QTest::keyClicks(d.PlainBox(), QStringLiteral("Taipei"));
    Click(d.OkButton());
  });
  DropTextAt(QPointF(450, 220));
  const int caption = world.state.CurrentLayerIndex;
  ASSERT_GT(caption, title);
  EXPECT_TRUE(messages.said.isEmpty()) << messages.said.join(QLatin1Char('\n'));
  QTest::qWait(50);  // the page's repaint reaches the screen; for the picture only
  SaveScreenShot(*view, QStringLiteral("work-page-texts"));

  // Both records are taken before saving and serve as the reference for the reloaded page and for
  // the print.
  const LayerInfo title_info = ModuleLayer::GetLayerInfo(world.surface, title);
  const LayerInfo caption_info = ModuleLayer::GetLayerInfo(world.surface, caption);
  EXPECT_EQ(title_info.kind, kLayerTitleText);
  EXPECT_EQ(title_info.font_size, 36);
  EXPECT_EQ(caption_info.kind, kLayerText);
  const QRect title_shown = world.surface.Rect(ModuleLayer::GetLayerObjectIndexes(title)->picture);

  // Saved, and the page loaded again as the strip does.
  ASSERT_OK(book->SavePage(0));
  // Emptied first, so that whatever the checks below find can only have come from the saved page.
  world.surface.Reset();
  ASSERT_OK(book->LoadPage(0));
  // The caption was the last layer added, so its number equals the layer count if loading neither
  // lost nor added one.
  ASSERT_EQ(ModuleLayer::GetLayerCount(world.surface), caption);
  EXPECT_EQ(ModuleLayer::GetLayerInfo(world.surface, title), title_info);
  EXPECT_EQ(ModuleLayer::GetLayerInfo(world.surface, caption), caption_info);
  EXPECT_EQ(world.surface.Rect(ModuleLayer::GetLayerObjectIndexes(title)->picture), title_shown);
  EXPECT_FALSE(world.surface.Picture(ModuleLayer::GetLayerObjectIndexes(title)->picture).isNull());

  // Reopened in the editor, the title reads back as it was typed.
  WhileEditing([&](frmTextEdit& d) {
    EXPECT_EQ(d.TitleBox()->toPlainText(), QStringLiteral("永結同心"));
    EXPECT_EQ(d.TitleSizeList()->currentText(), QStringLiteral("36"));
    EXPECT_TRUE(d.TitleButtonDown(kButtonAlignCentre));
    Click(d.OkButton());
  });
  dialogs.EditText(title, kLayerTitleText, view->mapToGlobal(QPoint(20, 20)));
  // The source holds the digest of the PNG, so confirming an unchanged text must lead to the same
  // file name.
  EXPECT_EQ(ModuleLayer::GetLayerInfo(world.surface, title).picture_source, title_info.picture_source);

  // The print rendering takes each text's stored picture at print resolution.
  ASSERT_OK(book->SavePage(0));
  SafeFileWriter package(folder.File("block.bin"));
  QString error;
  // Reads the page file written by SavePage just above.
  ASSERT_TRUE(book->RenderEntry(package, 0, error)) << error;
  ASSERT_OK(package.Commit());
  QFile file(folder.File("block.bin"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_GT(bytes.size(), 4);
  PageSurface printed;
  // The layer stream begins after the first four bytes of the block; the size check above makes
  // sure something follows them.
  ASSERT_OK(ReadLayerStream(bytes.mid(4), printed));
  for (const auto& [n, info] : {std::pair{title, title_info}, std::pair{caption, caption_info}}) {
    SCOPED_TRACE(n);
    const QImage stored(folder.File(QStringLiteral("image/") + info.picture_source.mid(5)));
    ASSERT_FALSE(stored.isNull());
    // Object indexes follow from the layer number alone, so the same index serves the printed
    // surface.
    const int object = ModuleLayer::GetLayerObjectIndexes(n)->picture;
    EXPECT_EQ(printed.Picture(object).size(), stored.size());
    // Within the page's print size, and not cut: the picture's edges are clear of the text.
    EXPECT_LE(stored.width(), 1500);
    // The limits are the page size times PreviewScale: 600 * 2.5 = 1500 and 300 * 2.5 = 750.
    EXPECT_LE(stored.height(), 750);
    // Counts border pixels that are more than half opaque; fainter ones, such as the rim of a soft
    // shadow, are let through. A corner may count twice, which does not matter because the sum
    // must be 0.
    int edge_ink = 0;
    for (int x = 0; x < stored.width(); ++x)
      edge_ink += qAlpha(stored.pixel(x, 0)) > 128 || qAlpha(stored.pixel(x, stored.height() - 1)) > 128;
    for (int y = 0; y < stored.height(); ++y)
      edge_ink += qAlpha(stored.pixel(0, y)) > 128 || qAlpha(stored.pixel(stored.width() - 1, y)) > 128;
    EXPECT_EQ(edge_ink, 0);
  }
  EXPECT_GT(ModuleLayer::GetLayerInfo(world.surface, title).picture_width * world.state.PreviewScale, 0);
}
