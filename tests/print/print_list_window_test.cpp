// The print list window over a real print order, driven with the mouse and keys: thumbnails cut as
// they print (an EXIF-turned portrait among them), the batch panel mirroring and setting the
// selection, the counts under the thumbnails, the prices, copy, remove, the sorts, the preview step
// and the way home that drops the order.
#include "ui/print/frm_photo_print.h"

#include "document_world.h"
#include "drawn_photos.h"
#include "engine/core/language_texts.h"
#include "engine/document/work_file.h"
#include "engine/variants/print/class_photo_print.h"
#include "engine/variants/print/print_products.h"
#include "platform/paths.h"
#include "print_fixtures.h"
#include "screen_shots.h"
#include "ui/controls/rail_slider.h"
#include "ui/print/ctl_picture_info.h"
#include "ui/print/frm_crop_print_photo.h"
#include "ui/print/print_windows.h"
#include "window_driving.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

using namespace ModulePhotoPrint;

namespace {

struct ShellDouble : PrintListShell {
  void ShowPrintPreview() override { ++previews; }
  void EditPrintItem(int index) override { edited.push_back(index); }
  void AddPrintPhotos() override { ++chooser; }
  void ShowProductHome() override { ++home; }
  bool AskYesNo(const QString& text) override {
    questions.push_back(text);
    return answer;
  }
  void ShowInformation(const QString& text) override { messages.push_back(text); }
  int previews = 0, chooser = 0, home = 0;
  bool answer = true;
  std::vector<int> edited;
  QStringList questions, messages;
};

// A new print order in a program folder, shown in the window at 1280 x 800.
struct PrintListWorld : DocumentWorld {
  PrintListWorld() {
    for (int n = state.LanguageTexts.size(); n <= 700; ++n) state.LanguageTexts.append(NumberedText(n));
    RegisterPrintProducts(factory);
    state.AppFolder = program.Path();
    state.CurrentWorkFolder = program.File("My Albums/prints");
    NewOrder();
    window = std::make_unique<frmPhotoPrint>(state, shell);
    window->resize(1280, 800);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTest::qWait(20);  // the layouts and the first paint that showing posts
  }
  void NewOrder() {
    EXPECT_TRUE(CreateProductByType(services, factory, QStringLiteral("100000")));
    auto* work = dynamic_cast<ClassPhotoPrint*>(state.CurrentWork.get());
    ASSERT_NE(work, nullptr);
    work->name = QStringLiteral("prints");
    work->resolution = 300;
  }
  // A photo copied into the order as the copy task does it: the copy, a new record, its thumbnail.
  int AddPhoto(const QString& name, QSize stored, int orientation = 0, int size = 0) {
    return AddPicture(name, TwoHalves(stored.width(), stored.height()), orientation, size);
  }
  int AddPicture(const QString& name, const QImage& stored, int orientation = 0, int size = 0) {
    const QString copy = CopyPath(name);
    WriteBytes(ResolvePath(copy), JpegBytes(stored, orientation));
    const int at = window->Append(copy, window->NewPrintInfoXml(size), QFileInfo(name).completeBaseName());
    window->ShowCropThumb(at);
    window->RefreshListView();
    EXPECT_TRUE(ThumbnailsShown());
    return at;
  }
  // The thumbnails are made on worker threads: what a test asserts of them waits for the last.
  bool ThumbnailsShown() {
    return QTest::qWaitFor([&] { return !window->ThumbnailsPending(); }, 20000);
  }
  QString CopyPath(const QString& name) const {
    return state.CurrentWorkFolder + QStringLiteral("\\image\\0123456789abcdef0123456789abcdef_") + name;
  }
  PrintList& List() { return *window->List(); }
  PrintPhotoInfo InfoAt(int i) { return ParsePrintInfo(List().Item(i).info); }
  QPoint CentreOf(int i) {
    return window->PictureList()->visualItemRect(window->PictureList()->item(i)).center() - QPoint(0, 20);
  }
  void Click(int i, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::mouseClick(window->PictureList()->viewport(), Qt::LeftButton, mods, CentreOf(i));
    QApplication::processEvents();
  }
  void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(window->PictureList(), Qt::Key(key), mods);
    QApplication::processEvents();
  }

  ProgramScratchFolder program;
  ShellDouble shell;
  std::unique_ptr<frmPhotoPrint> window;
};

double Ratio(const QImage& picture) {
  return double(std::max(picture.width(), picture.height())) / std::min(picture.width(), picture.height());
}

}  // namespace

TEST(PrintListWindow, ThumbnailsCutAsTheyPrintWithTheirBoxesAndPrices) {
  PrintListWorld world;
  world.AddPhoto(QStringLiteral("wide.jpg"), {1600, 900});
  world.AddPhoto(QStringLiteral("phone.jpg"), {1200, 900}, 6);  // stored lying, shown upright 900 x 1200
  world.AddPhoto(QStringLiteral("small.jpg"), {300, 200});
  ASSERT_EQ(world.List().Count(), 3);
  const QImage wide = world.window->ThumbnailOf(0);
  const QImage phone = world.window->ThumbnailOf(1);
  ASSERT_FALSE(wide.isNull());
  ASSERT_FALSE(phone.isNull());
  EXPECT_GT(wide.width(), wide.height());
  EXPECT_LT(phone.width(), phone.height());  // the turned portrait stays a portrait
  EXPECT_NEAR(Ratio(wide), 1520.0 / 1020.0, 0.02);
  EXPECT_NEAR(Ratio(phone), 1520.0 / 1020.0, 0.02);
  // The portrait lies upright: the stored left half (red) is its top after a clockwise quarter turn.
  EXPECT_LT(Distance(phone.pixel(phone.width() / 2, 5), kLeftColour), 60);
  EXPECT_EQ(world.InfoAt(0).Cutting, 1);
  EXPECT_EQ(world.InfoAt(0).Warning, 0);
  EXPECT_EQ(world.InfoAt(2).Warning, 1);  // 300 x 200 is too small for 6 inch
  // Each visible thumbnail has its box, with its count and its warning.
  for (int i = 0; i < 3; ++i) {
    ctlPictureInfo* box = world.window->InfoBoxOf(i);
    ASSERT_NE(box, nullptr) << i;
    EXPECT_EQ(box->Value(), QStringLiteral("1"));
    EXPECT_EQ(box->WarningIconVisible(), i == 2);
  }
  EXPECT_EQ(world.window->PriceText(1, 2), QStringLiteral("3"));
  EXPECT_EQ(world.window->PriceText(1, 3), QStringLiteral("1.65"));
  EXPECT_EQ(world.window->PriceText(6, 3), QStringLiteral("1.65"));
  SaveWindowShots(*world.window, QStringLiteral(VELLORAN_SCREENS_DIR), QStringLiteral("print-list"));
}

// A portrait's thumbnail stays in its square above its name, as a landscape's does: no row of the photo
// shows behind the caption strip or under it, at 1920 and at 1024 wide (and at twice the pixels in the
// -2x run).
TEST(PrintListWindow, AThumbnailStaysAboveItsName) {
  PrintListWorld world;
  QImage tall(600, 900, QImage::Format_RGB32);
  tall.fill(kRightColour);
  world.AddPicture(QStringLiteral("tall.jpg"), tall);
  world.AddPicture(QStringLiteral("wide.jpg"), tall.transformed(QTransform().rotate(90)));
  world.AddPhoto(QStringLiteral("phone.jpg"), {1200, 900}, 6);
  const auto photo_blue = [](QRgb p) { return qBlue(p) > qRed(p) + 25 && qBlue(p) > qGreen(p) + 25; };
  const auto text_dark = [](QRgb p) { return qRed(p) < 110 && qGreen(p) < 110 && qBlue(p) < 110; };
  for (const QSize size : {QSize(1920, 1080), QSize(1024, 768)}) {
    SCOPED_TRACE(size.width());
    world.window->resize(size);
    QTest::qWait(50);  // the list lays its items out again on a timer after the resize
    QListWidget* list = world.window->PictureList();
    list->clearSelection();
    const QImage shot = list->viewport()->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const QRect cell = list->visualItemRect(list->item(i));
      const ctlPictureInfo* box = world.window->InfoBoxOf(i);
      ASSERT_NE(box, nullptr);
      // The item's square: from the cell's top to its information box.
      int last_photo_row = -1;
      int first_text_row = std::numeric_limits<int>::max();
      for (int y = int(cell.top() * ratio); y < int(box->y() * ratio); ++y) {
        for (int x = int(cell.left() * ratio); x < int((cell.right() + 1) * ratio) && x < shot.width(); ++x) {
          const QRgb pixel = shot.pixel(x, y);
          if (photo_blue(pixel)) last_photo_row = std::max(last_photo_row, y);
          if (text_dark(pixel)) first_text_row = std::min(first_text_row, y);
        }
      }
      ASSERT_GE(last_photo_row, 0) << "the thumbnail is drawn";
      ASSERT_LT(first_text_row, std::numeric_limits<int>::max()) << "the name is drawn";
      EXPECT_LT(last_photo_row, first_text_row) << "the photo runs down to the name";
    }
  }
  SaveWindowShots(*world.window, QStringLiteral(VELLORAN_SCREENS_DIR), QStringLiteral("print-list-portrait"));
}

TEST(PrintListWindow, TheBatchPanelMirrorsAndSetsTheSelection) {
  PrintListWorld world;
  world.AddPhoto(QStringLiteral("a.jpg"), {900, 600}, 0, 0);
  world.AddPhoto(QStringLiteral("b.jpg"), {900, 600}, 0, 2);
  world.AddPhoto(QStringLiteral("c.jpg"), {900, 600}, 0, 0);
  world.Click(0);
  EXPECT_EQ(world.window->ComboSize()->currentIndex(), 0);
  world.Click(1, Qt::ControlModifier);
  EXPECT_EQ(world.window->ComboSize()->currentIndex(), -1);  // the two disagree
  // A blank size gives photos added now size 0, not -1.
  EXPECT_EQ(ParsePrintInfo(world.window->NewPrintInfoXml(world.window->SelectedSize())).Size, 0);
  world.Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(world.window->PictureList()->selectedItems().size(), 3);
  // The size box by keys: every selected photo takes the size, the prices follow.
  QComboBox* size = world.window->ComboSize();
  size->setFocus();
  QTest::keyClick(size, Qt::Key_Down);
  QApplication::processEvents();
  const int chosen = size->currentIndex();
  ASSERT_GE(chosen, 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(world.InfoAt(i).Size, chosen) << i;
  EXPECT_EQ(world.window->PriceText(1 + chosen, 2), QStringLiteral("3"));
  // The border box by the mouse: the whole photo on white, nothing cut.
  QTest::mouseClick(world.window->CheckBorder(), Qt::LeftButton, {}, QPoint(8, 12));
  ASSERT_TRUE(world.ThumbnailsShown());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(world.InfoAt(i).EnableBorder, 1) << i;
    EXPECT_EQ(world.InfoAt(i).Cutting, 0) << i;
  }
  const QImage bordered = world.window->ThumbnailOf(0);
  EXPECT_LT(Distance(bordered.pixel(bordered.width() / 2, 1), QColor(Qt::white)), 20);
  // One photo with the border off greys the box for a mixed selection.
  world.Click(2);
  QTest::mouseClick(world.window->CheckBorder(), Qt::LeftButton, {}, QPoint(8, 12));
  world.Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(world.window->CheckBorder()->checkState(), Qt::PartiallyChecked);
}

TEST(PrintListWindow, DigitsGoToTheClickedCountUntilTheListIsClicked) {
  PrintListWorld world;
  world.AddPhoto(QStringLiteral("a.jpg"), {900, 600});
  world.AddPhoto(QStringLiteral("b.jpg"), {900, 600});
  ctlPictureInfo* box = world.window->InfoBoxOf(1);
  ASSERT_NE(box, nullptr);
  QTest::mouseClick(box, Qt::LeftButton, {}, box->PartRect(ctlPictureInfo::Part::kCountText).center());
  EXPECT_EQ(world.window->CurrentInfoBox(), box);
  world.Key(Qt::Key_End);
  world.Key(Qt::Key_2);
  EXPECT_EQ(world.InfoAt(1).Count, 12);
  EXPECT_EQ(world.window->PriceText(1, 2), QStringLiteral("13"));
  EXPECT_EQ(world.window->PriceText(6, 3), QStringLiteral("7.15"));
  world.Click(0);
  EXPECT_EQ(world.window->CurrentInfoBox(), nullptr);
  world.Key(Qt::Key_3);
  EXPECT_EQ(world.InfoAt(1).Count, 12);
  EXPECT_EQ(world.InfoAt(0).Count, 1);
  // The size menu of a box changes that item only.
  ctlPictureInfo* first = world.window->InfoBoxOf(0);
  QTest::mouseClick(first, Qt::LeftButton, {}, first->PartRect(ctlPictureInfo::Part::kCountText).center());
  world.window->SetCurrentInfoBoxSizeType(4);
  EXPECT_EQ(world.InfoAt(0).Size, 4);
  EXPECT_EQ(world.InfoAt(1).Size, 0);
  EXPECT_EQ(world.window->PriceText(5, 2), QStringLiteral("1"));
}

// A count box under a thumbnail belongs to its photo: whatever moves the photos (a sort, a copy, a
// removal, another thumbnail size, a scroll) ends its editing, and the next digit changes no count
// until a box is clicked again. The batch box stands for the selection and stays current.
TEST(PrintListWindow, ACountBoxIsLeftWhenThePhotosMove) {
  enum class Move { kSort, kCopy, kRemove, kThumbnailSize, kScroll };
  const struct Case {
    const char* name;
    Move move;
  } cases[] = {{"a sort", Move::kSort},
               {"a copy before it", Move::kCopy},
               {"a removal before it", Move::kRemove},
               {"another thumbnail size", Move::kThumbnailSize},
               {"a scroll", Move::kScroll}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintListWorld world;
    // Named so that a sort by name turns the order round; enough of them to scroll.
    constexpr int kPhotos = 24;
    for (int i = 0; i < kPhotos; ++i)
      world.AddPhoto(QStringLiteral("p%1.jpg").arg(kPhotos - 1 - i, 2, 10, QLatin1Char('0')), {300, 200});
    ASSERT_GT(world.window->PictureList()->verticalScrollBar()->maximum(), 0);
    const auto counts = [&] {
      std::vector<int> all;
      for (int i = 0; i < world.List().Count(); ++i) all.push_back(world.InfoAt(i).Count);
      return all;
    };
    world.Click(0);  // selected, for the copy and the removal
    ctlPictureInfo* box = world.window->InfoBoxOf(1);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->PartRect(ctlPictureInfo::Part::kCountText).center());
    ASSERT_EQ(world.window->CurrentInfoBox(), box);
    world.Key(Qt::Key_End);
    world.Key(Qt::Key_2);
    ASSERT_EQ(world.InfoAt(1).Count, 12);
    switch (c.move) {
      case Move::kSort:
        world.window->SortBy(0);
        break;
      case Move::kCopy:
        QTest::mouseClick(world.window->findChild<QWidget*>(QStringLiteral("Command6")), Qt::LeftButton);
        break;
      case Move::kRemove:
        QTest::mouseClick(world.window->findChild<QWidget*>(QStringLiteral("Command4")), Qt::LeftButton);
        break;
      case Move::kThumbnailSize:
        world.window->ThumbSlider()->SetValue(400);
        break;
      case Move::kScroll:
        world.window->PictureList()->verticalScrollBar()->setValue(
            world.window->PictureList()->verticalScrollBar()->maximum());
        break;
    }
    QApplication::processEvents();
    EXPECT_EQ(world.window->CurrentInfoBox(), nullptr);
    const std::vector<int> before = counts();
    EXPECT_EQ(std::count(before.begin(), before.end(), 12), 1);  // the 12 stayed with its photo
    world.Key(Qt::Key_7);
    EXPECT_EQ(counts(), before);
  }

  // The batch box keeps its own rule: a sort leaves it current.
  PrintListWorld world;
  world.AddPhoto(QStringLiteral("b.jpg"), {300, 200});
  world.AddPhoto(QStringLiteral("a.jpg"), {300, 200});
  ctlPictureInfo* batch = world.window->InfoCount();
  QTest::mouseClick(batch, Qt::LeftButton, {}, batch->PartRect(ctlPictureInfo::Part::kCountText).center());
  world.window->SortBy(0);
  EXPECT_EQ(world.window->CurrentInfoBox(), batch);
}

// Digits that an input method commits reach the current count as digits (a full-width one too), in a
// photo's box, the batch box and the crop dialog's box; the input method is told that digits are
// wanted there.
TEST(PrintListWindow, DigitsThroughAnInputMethodReachEachCountBox) {
  PrintListWorld world;
  world.AddPhoto(QStringLiteral("a.jpg"), {900, 600});
  world.AddPhoto(QStringLiteral("b.jpg"), {900, 600});
  enum class Where { kPhotoBox, kBatchBox, kCropDialog };
  for (const Where where : {Where::kPhotoBox, Where::kBatchBox, Where::kCropDialog}) {
    static const char* const kBoxNames[] = {"the photo's box", "InfoCount", "the crop dialog's box"};
    SCOPED_TRACE(kBoxNames[int(where)]);
    for (int i = 0; i < 2; ++i) {
      PrintPhotoInfo info = world.InfoAt(i);
      info.Count = 1;
      world.List().SetInfo(i, BuildPrintInfoXml(info));
    }
    world.window->RefreshListView();
    world.Click(1);  // the photo alone is selected, for the batch box
    std::unique_ptr<frmCropPrintphoto> dialog;
    ctlPictureInfo* box = nullptr;
    QWidget* focus = world.window->PictureList();  // where the window takes its keys
    switch (where) {
      case Where::kPhotoBox:
        box = world.window->InfoBoxOf(1);
        break;
      case Where::kBatchBox:
        box = world.window->InfoCount();
        box->SetValue(QStringLiteral("1"));
        break;
      case Where::kCropDialog:
        dialog = std::make_unique<frmCropPrintphoto>(world.state, world.List(), world.window.get(),
                                                     world.window.get());
        dialog->SelectIndex = 1;
        dialog->Showimage(1);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        box = dialog->CountBox();
        focus = box;
        break;
    }
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->PartRect(ctlPictureInfo::Part::kCountText).center());
    QTest::keyClick(focus, Qt::Key_End);
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
    QApplication::sendEvent(focus, &query);
    EXPECT_TRUE(query.value(Qt::ImEnabled).toBool());
    EXPECT_TRUE(query.value(Qt::ImHints).toInt() & Qt::ImhDigitsOnly);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("2\xEF\xBC\x93"));  // 2 and a full-width 3
    QApplication::sendEvent(focus, &commit);
    QApplication::processEvents();
    EXPECT_EQ(box->Value(), QStringLiteral("123"));
    if (dialog) {
      Click(dialog->OkButton());
      ASSERT_TRUE(WaitFor([&] { return !dialog->isVisible(); }));
    }
    EXPECT_EQ(world.InfoAt(1).Count, 123);
    EXPECT_EQ(world.InfoAt(0).Count, 1);
  }
}

TEST(PrintListWindow, CopyRemoveAndSortByCountAsNumbers) {
  PrintListWorld world;
  world.AddPhoto(QStringLiteral("c.jpg"), {900, 600});
  world.AddPhoto(QStringLiteral("a.jpg"), {900, 600});
  world.AddPhoto(QStringLiteral("b.jpg"), {900, 600});
  PrintPhotoInfo ten = world.InfoAt(0);
  ten.Count = 10;
  world.List().SetInfo(0, BuildPrintInfoXml(ten));
  PrintPhotoInfo two = world.InfoAt(1);
  two.Count = 2;
  world.List().SetInfo(1, BuildPrintInfoXml(two));
  // Copy the first and the last: each copy right after its photo.
  world.Click(0);
  world.Click(2, Qt::ControlModifier);
  QTest::mouseClick(world.window->findChild<QWidget*>(QStringLiteral("Command6")), Qt::LeftButton);
  ASSERT_EQ(world.List().Count(), 5);
  QStringList captions;
  for (const PrintItem& item : world.List().Items()) captions << item.caption;
  EXPECT_EQ(captions, QStringList({"c", "c", "a", "b", "b"}));
  EXPECT_EQ(world.window->PriceText(6, 2), QStringLiteral("24"));  // 10 + 10 + 2 + 1 + 1
  // Sort by count: 1, 1, 2, 10, 10 (not 1, 1, 10, 10, 2).
  world.window->findChild<QComboBox*>(QStringLiteral("Combo1"))->setFocus();
  world.window->SortBy(3);
  std::vector<int> counts;
  for (int i = 0; i < world.List().Count(); ++i) counts.push_back(world.InfoAt(i).Count);
  EXPECT_EQ(counts, (std::vector<int>{1, 1, 2, 10, 10}));
  EXPECT_EQ(world.window->ThumbnailOf(4).size(), world.window->ThumbnailOf(0).size());
  world.window->SortBy(0);
  EXPECT_EQ(world.List().Item(0).caption, QStringLiteral("a"));
  // Remove with nothing selected asks nothing; No keeps all; Yes removes the selected.
  QWidget* remove = world.window->findChild<QWidget*>(QStringLiteral("Command4"));
  QTest::mouseClick(remove, Qt::LeftButton);
  EXPECT_TRUE(world.shell.questions.isEmpty());
  world.Click(0);
  world.shell.answer = false;
  QTest::mouseClick(remove, Qt::LeftButton);
  EXPECT_EQ(world.List().Count(), 5);
  world.shell.answer = true;
  QTest::mouseClick(remove, Qt::LeftButton);
  EXPECT_EQ(world.List().Count(), 4);
  EXPECT_EQ(world.window->PictureList()->count(), 4);
  EXPECT_EQ(world.window->PriceText(6, 2), QStringLiteral("22"));  // "a" with its 2 went
}

TEST(PrintListWindow, PreviewEditAndHomeThatDropsTheOrder) {
  PrintListWorld world;
  QWidget* next = world.window->findChild<QWidget*>(QStringLiteral("Command1"));
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(world.shell.previews, 0);
  EXPECT_EQ(world.shell.messages.size(), 1);
  EXPECT_FALSE(QFileInfo::exists(ResolvePath(world.state.CurrentWorkFolder + "\\prints.wrk")));
  world.AddPhoto(QStringLiteral("a.jpg"), {900, 600});
  world.AddPhoto(QStringLiteral("b.jpg"), {900, 600});
  QTest::mouseDClick(world.window->PictureList()->viewport(), Qt::LeftButton, {}, world.CentreOf(1));
  QApplication::processEvents();
  EXPECT_EQ(world.shell.edited, std::vector<int>{1});
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(world.shell.previews, 1);
  EXPECT_TRUE(QFileInfo::exists(ResolvePath(world.state.CurrentWorkFolder + "\\prints.wrk")));
  // Home, No: nothing changes; Yes: saved, dropped, and the next order starts empty.
  QWidget* home = world.window->findChild<QWidget*>(QStringLiteral("Command10"));
  world.shell.answer = false;
  QTest::mouseClick(home, Qt::LeftButton);
  EXPECT_EQ(world.shell.home, 0);
  ASSERT_NE(world.state.CurrentWork, nullptr);
  world.shell.answer = true;
  QTest::mouseClick(home, Qt::LeftButton);
  EXPECT_EQ(world.shell.home, 1);
  EXPECT_EQ(world.state.CurrentWork, nullptr);
  EXPECT_EQ(world.window->PictureList()->count(), 0);
  EXPECT_EQ(world.window->PriceText(6, 2), QStringLiteral("0"));
  world.NewOrder();
  world.window->AttachToOpenWork();
  EXPECT_EQ(world.List().Count(), 0);
  world.AddPhoto(QStringLiteral("c.jpg"), {900, 600});
  EXPECT_EQ(world.window->PictureList()->count(), 1);
  EXPECT_EQ(world.window->PriceText(6, 2), QStringLiteral("1"));
}

// An order whose every photo has a count of 0 (a stored one: typing never goes below 1) goes neither
// to the preview nor into a file: the customer reads why and stays with the order.
TEST(PrintListWindow, AnOrderOfNoPrintsGoesNoFurther) {
  PrintListWorld world;
  for (const char* name : {"a.jpg", "b.jpg"}) {
    const int at = world.AddPhoto(QString::fromLatin1(name), {900, 600});
    PrintPhotoInfo none = world.InfoAt(at);
    none.Count = 0;
    world.List().SetInfo(at, BuildPrintInfoXml(none));
  }
  world.window->RefreshListView();
  EXPECT_EQ(world.window->PriceText(6, 2), QStringLiteral("0"));
  QTest::mouseClick(world.window->findChild<QWidget*>(QStringLiteral("Command1")), Qt::LeftButton);
  EXPECT_EQ(world.shell.previews, 0);
  EXPECT_EQ(world.shell.messages, QStringList{NumberedText(Texts::kPrintOrderOfNothing)});
  EXPECT_FALSE(QFileInfo::exists(ResolvePath(world.state.CurrentWorkFolder + "\\prints.wrk")));
  EXPECT_EQ(world.List().Count(), 2);
}

// A stored count of 0 beside one of 2, opened from the work file: each box shows its record's count,
// 0 included, and what the boxes show is what the prices count and what the order sends, before and
// after a size picked from a box's menu (which leaves its count as it is) and a plus (0 gives 1).
TEST(PrintListWindow, ACountOfNoPrintsShowsAsItIsPricedAndOrdered) {
  PrintListWorld world;
  // Saved with counts of 7 and 2, the first then made 0 in the stored file.
  for (const auto& [name, count] : {std::pair{"none.jpg", 7}, std::pair{"two.jpg", 2}}) {
    const int at = world.AddPhoto(QString::fromLatin1(name), {900, 600});
    PrintPhotoInfo info = world.InfoAt(at);
    info.Count = count;
    world.List().SetInfo(at, BuildPrintInfoXml(info));
  }
  QTest::mouseClick(world.window->findChild<QWidget*>(QStringLiteral("Command10")), Qt::LeftButton);
  ASSERT_EQ(world.state.CurrentWork, nullptr);
  const QString work_file = ResolvePath(world.state.CurrentWorkFolder + QStringLiteral("\\prints.wrk"));
  Result<WorkFileParts> parts = ReadWorkFile(work_file, QStringLiteral("PRNT"));
  ASSERT_OK(parts);
  QByteArray description = parts->description;
  ASSERT_EQ(description.count("Count=\"7\""), 1);
  description.replace("Count=\"7\"", "Count=\"0\"");
  const Result<QByteArray> stored = BuildWorkFile(QStringLiteral("PRNT"), parts->cover, description);
  ASSERT_OK(stored);
  WriteBytes(work_file, *stored);
  world.NewOrder();
  ASSERT_OK(
      world.state.CurrentWork->LoadAlbum(world.state.CurrentWorkFolder + QStringLiteral("\\prints.wrk")));
  world.window->RefreshListView();
  ASSERT_TRUE(world.ThumbnailsShown());
  ASSERT_EQ(world.List().Count(), 2);

  // What each box shows against its record, the price table's counts and the order's photos.
  const auto expect_shown = [&](const char* step, std::vector<int> shown) {
    SCOPED_TRACE(step);
    std::array<int, kPrintSizeCount> by_size{};
    for (int i = 0; i < 2; ++i) {
      const ctlPictureInfo* box = world.window->InfoBoxOf(i);
      ASSERT_NE(box, nullptr) << i;
      EXPECT_EQ(box->Value(), QString::number(shown[std::size_t(i)])) << i;
      EXPECT_EQ(world.InfoAt(i).Count, shown[std::size_t(i)]) << i;
      by_size[std::size_t(world.InfoAt(i).Size)] += shown[std::size_t(i)];
    }
    for (int size = 0; size < kPrintSizeCount; ++size)
      EXPECT_EQ(world.window->PriceText(1 + size, 2), QString::number(by_size[std::size_t(size)])) << size;
    EXPECT_EQ(world.window->PriceText(6, 2), QString::number(shown[0] + shown[1]));
    const Result<QString> order =
        dynamic_cast<ClassPhotoPrint&>(*world.state.CurrentWork).OrderXml(QString());
    ASSERT_OK(order);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(order->toUtf8().constData()));
    std::vector<int> sent(2, 0);
    for (pugi::xml_node p = document.document_element().child("Photo"); p; p = p.next_sibling("Photo"))
      sent.at(std::size_t(p.attribute("Photoindex").as_int())) = p.attribute("Count").as_int();
    EXPECT_EQ(sent, shown);
  };
  expect_shown("opened", {0, 2});
  SaveWindowShots(*world.window, QStringLiteral(VELLORAN_SCREENS_DIR), QStringLiteral("print-list-count-0"));

  // The first box's size menu, by the mouse: its caption, then the size's entry.
  constexpr int kPicked = 2;
  ctlPictureInfo* none = world.window->InfoBoxOf(0);
  ASSERT_NE(none, nullptr);
  bool picked = false;
  std::function<void()> pick = [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
      QTimer::singleShot(10, world.window.get(), pick);
      return;
    }
    QAction* size = menu->actions().value(kPicked);
    if (!size) {
      menu->close();
      return;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(size).center());
    picked = true;
  };
  QTimer::singleShot(0, world.window.get(), pick);
  QTest::mouseClick(none, Qt::LeftButton, {}, none->PartRect(ctlPictureInfo::Part::kCaption).center());
  ASSERT_TRUE(WaitFor([&] { return picked && world.InfoAt(0).Size == kPicked; }));
  expect_shown("after a size pick", {0, 2});

  none = world.window->InfoBoxOf(0);
  ASSERT_NE(none, nullptr);
  QTest::mouseClick(none, Qt::LeftButton, {}, none->PartRect(ctlPictureInfo::Part::kPlus).center());
  QApplication::processEvents();
  expect_shown("after a plus", {1, 2});
}

// A photo of no prints, cropped and set, beside one of 2: saved by the step to the preview and by the
// way home, the reopened work holds both as they were, and the order still sends only the second.
TEST(PrintListWindow, APhotoOfNoPrintsStaysInTheSavedWorkAndOutOfTheOrder) {
  PrintListWorld world;
  world.AddPhoto(QStringLiteral("none.jpg"), {900, 600});
  world.AddPhoto(QStringLiteral("two.jpg"), {900, 600}, 0, 2);
  PrintPhotoInfo none = world.InfoAt(0);
  none.Count = 0;
  none.Left = 30;
  none.Top = 10;
  none.Right = 600;
  none.Bottom = 400;
  none.Autocolor = 1;
  none.EnableBorder = 1;
  world.List().SetInfo(0, BuildPrintInfoXml(none));
  PrintPhotoInfo two = world.InfoAt(1);
  two.Count = 2;
  world.List().SetInfo(1, BuildPrintInfoXml(two));
  for (int i = 0; i < 2; ++i) world.window->ShowCropThumb(i);
  world.window->RefreshListView();
  ASSERT_TRUE(world.ThumbnailsShown());
  const std::vector<PrintItem> before = world.List().Items();
  const QString work_file = world.state.CurrentWorkFolder + QStringLiteral("\\prints.wrk");

  const auto expect_reopened = [&](const char* saved_by) {
    SCOPED_TRACE(saved_by);
    world.NewOrder();
    ASSERT_OK(world.state.CurrentWork->LoadAlbum(work_file));
    world.window->RefreshListView();
    ASSERT_TRUE(world.ThumbnailsShown());
    ASSERT_EQ(world.List().Count(), 2);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(world.List().Item(i).photo, before[std::size_t(i)].photo) << i;
      EXPECT_EQ(world.InfoAt(i), ParsePrintInfo(before[std::size_t(i)].info)) << i;
    }
    ASSERT_NE(world.window->InfoBoxOf(0), nullptr);
    EXPECT_EQ(world.window->InfoBoxOf(0)->Value(), QStringLiteral("0"));
    EXPECT_EQ(world.window->PriceText(6, 2), QStringLiteral("2"));
    const Result<QString> order =
        dynamic_cast<ClassPhotoPrint&>(*world.state.CurrentWork).OrderXml(QString());
    ASSERT_OK(order);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(order->toUtf8().constData()));
    const pugi::xml_node sent = document.document_element().child("Photo");
    EXPECT_STREQ(sent.attribute("fileName").value(), "0123456789abcdef0123456789abcdef_two.jpg");
    EXPECT_STREQ(sent.attribute("Count").value(), "2");
    EXPECT_FALSE(sent.next_sibling("Photo"));
  };

  QTest::mouseClick(world.window->findChild<QWidget*>(QStringLiteral("Command1")), Qt::LeftButton);
  ASSERT_EQ(world.shell.previews, 1);
  expect_reopened("the step to the preview");

  QTest::mouseClick(world.window->findChild<QWidget*>(QStringLiteral("Command10")), Qt::LeftButton);
  ASSERT_EQ(world.shell.home, 1);
  ASSERT_EQ(world.state.CurrentWork, nullptr);
  expect_reopened("the way home");
}

// A digit typed into a box that shows a record's 0 takes the 0's place, the caret before the 0 or after
// it (3 is 3, not 30 or 03), in a photo's box, in the batch box and in the crop dialog's; emptying the
// box gives 1. The box, the record, the price and the order each say the same count.
TEST(PrintListWindow, ADigitTypedOverAShownZeroTakesItsPlace) {
  PrintListWorld world;
  world.AddPhoto(QStringLiteral("none.jpg"), {900, 600});
  world.AddPhoto(QStringLiteral("two.jpg"), {900, 600}, 0, 2);
  PrintPhotoInfo two = world.InfoAt(1);
  two.Count = 2;
  world.List().SetInfo(1, BuildPrintInfoXml(two));

  enum class Where { kPhotoBox, kBatchBox, kCropDialog };
  const struct Case {
    Where where;
    bool caret_after;
    Qt::Key key;
    int count;
  } cases[] = {
      {Where::kPhotoBox, false, Qt::Key_3, 3},          {Where::kPhotoBox, true, Qt::Key_3, 3},
      {Where::kPhotoBox, true, Qt::Key_Backspace, 1},   {Where::kPhotoBox, false, Qt::Key_Delete, 1},
      {Where::kBatchBox, false, Qt::Key_3, 3},          {Where::kBatchBox, true, Qt::Key_3, 3},
      {Where::kBatchBox, true, Qt::Key_Backspace, 1},   {Where::kBatchBox, false, Qt::Key_Delete, 1},
      {Where::kCropDialog, false, Qt::Key_3, 3},        {Where::kCropDialog, true, Qt::Key_3, 3},
      {Where::kCropDialog, true, Qt::Key_Backspace, 1}, {Where::kCropDialog, false, Qt::Key_Delete, 1},
  };
  for (const Case& c : cases) {
    static const char* const kBoxNames[] = {"the photo's box", "InfoCount", "the crop dialog's box"};
    SCOPED_TRACE(testing::Message() << kBoxNames[int(c.where)] << (c.caret_after ? ", after" : ", before")
                                    << " the 0, " << QKeySequence(c.key).toString().toStdString());
    PrintPhotoInfo none = world.InfoAt(0);
    none.Count = 0;
    world.List().SetInfo(0, BuildPrintInfoXml(none));
    world.window->RefreshListView();
    world.Click(0);  // the photo alone is selected, for the batch box

    std::unique_ptr<frmCropPrintphoto> dialog;
    ctlPictureInfo* box = nullptr;
    switch (c.where) {
      case Where::kPhotoBox:
        box = world.window->InfoBoxOf(0);
        break;
      case Where::kBatchBox:
        box = world.window->InfoCount();
        // The batch box shows what the window last wrote into it; a record's 0 written there is the
        // same 0 as under a thumbnail.
        box->SetRecordCount(0);
        break;
      case Where::kCropDialog:
        dialog = std::make_unique<frmCropPrintphoto>(world.state, world.List(), world.window.get(),
                                                     world.window.get());
        dialog->SelectIndex = 0;
        dialog->Showimage(0);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        box = dialog->CountBox();
        break;
    }
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->Value(), QStringLiteral("0"));
    // A click on the left or the right half of the 0.
    const QRect digits = box->PartRect(ctlPictureInfo::Part::kCountText);
    const QPoint on(c.caret_after ? digits.right() - 1 : digits.left() + 1, digits.center().y());
    QTest::mouseClick(box, Qt::LeftButton, {}, on);
    ASSERT_EQ(box->CaretPosition(), c.caret_after ? 1 : 0);
    if (dialog) {
      QTest::keyClick(box, c.key);
    } else {
      world.Key(c.key);
    }
    EXPECT_EQ(box->Value(), QString::number(c.count));
    if (dialog) {
      Click(dialog->OkButton());
      ASSERT_TRUE(WaitFor([&] { return !dialog->isVisible(); }));
    }

    EXPECT_EQ(world.InfoAt(0).Count, c.count);
    EXPECT_EQ(world.window->PriceText(1, 2), QString::number(c.count));
    EXPECT_EQ(world.window->PriceText(1, 3), QString::number(c.count * 0.55, 'f', 2));
    const Result<QString> order =
        dynamic_cast<ClassPhotoPrint&>(*world.state.CurrentWork).OrderXml(QString());
    ASSERT_OK(order);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(order->toUtf8().constData()));
    const pugi::xml_node sent = document.document_element().child("Photo");
    EXPECT_STREQ(sent.attribute("fileName").value(), "0123456789abcdef0123456789abcdef_none.jpg");
    EXPECT_EQ(sent.attribute("Count").as_int(), c.count);
  }
}

// A photo cut short (a real JPEG's bytes cut in half) in the order: it shows marked, the warning's tip
// giving the reason, and stays out of the price; the next step names it once before the preview, and
// the order goes on without it.
TEST(PrintListWindow, APhotoThatCannotBeReadIsMarkedAndLeftOutOfThePriceAndTheOrder) {
  PrintListWorld world;
  world.AddPhoto(QStringLiteral("a.jpg"), {900, 600});
  const QString cut = world.CopyPath(QStringLiteral("IMG_0042.JPG"));
  const QString drawn = DrawPhoto(world.program.File(QStringLiteral("drawn.jpg")), QSize(1200, 800), 30);
  QFile photo(drawn);
  ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
  const QByteArray whole = photo.readAll();
  WriteBytes(ResolvePath(cut), whole.left(whole.size() / 2));
  const int at = world.window->Append(cut, world.window->NewPrintInfoXml(0), QStringLiteral("IMG_0042"));
  world.window->ShowCropThumb(at);
  world.window->RefreshListView();
  world.AddPhoto(QStringLiteral("c.jpg"), {900, 600});

  EXPECT_EQ(world.List().Item(1).problem, PictureProblem::kCutShort);
  ctlPictureInfo* box = world.window->InfoBoxOf(1);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->WarningIconVisible());
  EXPECT_EQ(box->ProblemTip(), NumberedText(Texts::kPhotoProblemCutShort));
  EXPECT_FALSE(world.window->InfoBoxOf(0)->WarningIconVisible());
  EXPECT_FALSE(world.window->ThumbnailOf(1).isNull());  // the mark in the photo's place
  EXPECT_TRUE(
      world.window->PictureList()->item(1)->toolTip().contains(NumberedText(Texts::kPhotoProblemCutShort)));
  EXPECT_EQ(world.window->PriceText(1, 2), QStringLiteral("2"));
  EXPECT_EQ(world.window->PriceText(6, 2), QStringLiteral("2"));
  SaveWindowShots(*world.window, QStringLiteral(VELLORAN_SCREENS_DIR),
                  QStringLiteral("print-list-unreadable"));

  QTest::mouseClick(world.window->findChild<QWidget*>(QStringLiteral("Command1")), Qt::LeftButton);
  EXPECT_EQ(
      world.shell.messages,
      QStringList{NumberedText(Texts::kPhotosLeftOutOfOrder) + QStringLiteral("\nIMG_0042.JPG") +
                  NumberedText(Texts::kPhotoReasonSeparator) + NumberedText(Texts::kPhotoProblemCutShort)});
  EXPECT_EQ(world.shell.previews, 1);
  const Result<QString> order = dynamic_cast<ClassPhotoPrint&>(*world.state.CurrentWork).OrderXml(QString());
  ASSERT_OK(order);
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(order->toUtf8().constData()));
  int photos = 0;
  for (pugi::xml_node p = document.document_element().child("Photo"); p; p = p.next_sibling("Photo")) {
    EXPECT_STRNE(p.attribute("fileName").value(), "0123456789abcdef0123456789abcdef_IMG_0042.JPG");
    ++photos;
  }
  EXPECT_EQ(photos, 2);
}

// A save that fails is a failure: the customer reads it, and neither the preview nor the home page
// comes; the order stays open with its items.
TEST(PrintListWindow, AFailedSaveIsToldAndTheOrderStays) {
  PrintListWorld world;
  world.AddPhoto(QStringLiteral("a.jpg"), {900, 600});
  // A folder where the work file would go: the file cannot be written there.
  ASSERT_TRUE(QDir().mkpath(ResolvePath(world.state.CurrentWorkFolder + "\\prints.wrk")));
  QTest::mouseClick(world.window->findChild<QWidget*>(QStringLiteral("Command1")), Qt::LeftButton);
  EXPECT_EQ(world.shell.previews, 0);
  ASSERT_EQ(world.shell.messages.size(), 1);
  EXPECT_TRUE(world.shell.messages[0].startsWith(NumberedText(Texts::kCouldNotSave)))
      << world.shell.messages[0].toStdString();
  QTest::mouseClick(world.window->findChild<QWidget*>(QStringLiteral("Command10")), Qt::LeftButton);
  EXPECT_EQ(world.shell.home, 0);
  EXPECT_EQ(world.shell.messages.size(), 2);
  ASSERT_NE(world.state.CurrentWork, nullptr);
  EXPECT_EQ(world.List().Count(), 1);
}

// Home and back through a stored order: the reopened order's list (refilled by the document, as the
// works list's open task does it while the window looks elsewhere) shows every item as it was.
TEST(PrintListWindow, AReopenedOrderShowsEveryItemAsItWas) {
  PrintListWorld world;
  world.AddPhoto(QStringLiteral("a.jpg"), {900, 600});
  world.AddPhoto(QStringLiteral("phone.jpg"), {1200, 900}, 6, 2);
  PrintPhotoInfo bordered = world.InfoAt(0);
  bordered.Count = 7;
  bordered.EnableBorder = 1;
  world.List().SetInfo(0, BuildPrintInfoXml(bordered));
  world.window->ShowCropThumb(0);
  world.window->RefreshListView();
  ASSERT_TRUE(world.ThumbnailsShown());
  const std::vector<PrintItem> before = world.List().Items();
  const QSize phone_thumb = world.window->ThumbnailOf(1).size();
  QTest::mouseClick(world.window->findChild<QWidget*>(QStringLiteral("Command10")), Qt::LeftButton);
  ASSERT_EQ(world.state.CurrentWork, nullptr);
  world.NewOrder();
  ASSERT_TRUE(
      world.state.CurrentWork->LoadAlbum(world.state.CurrentWorkFolder + QStringLiteral("\\prints.wrk")));
  world.window->RefreshListView();  // what the shell does when it shows the list again
  ASSERT_TRUE(world.ThumbnailsShown());
  ASSERT_EQ(world.List().Count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(world.List().Item(i).photo, before[std::size_t(i)].photo);
    EXPECT_EQ(ParsePrintInfo(world.List().Item(i).info), ParsePrintInfo(before[std::size_t(i)].info)) << i;
    EXPECT_FALSE(world.window->ThumbnailOf(i).isNull()) << i;
  }
  EXPECT_EQ(world.window->ThumbnailOf(1).size(), phone_thumb);
  EXPECT_EQ(world.window->InfoBoxOf(0)->Value(), QStringLiteral("7"));
  EXPECT_EQ(world.window->PriceText(1, 2), QStringLiteral("7"));
  EXPECT_EQ(world.window->PriceText(3, 2), QStringLiteral("1"));
  EXPECT_EQ(world.window->PriceText(6, 3), QStringLiteral("5.05"));  // 7 x 0.55 + 1.20
}

// A reopened order draws its thumbnails all at once: each is the one its item drew when it was added,
// in its own place with its own flags, and a photo that no longer reads is marked in its own place.
TEST(PrintListWindow, AReopenedOrderDrawsEveryThumbnailInItsPlace) {
  PrintListWorld world;
  struct Photo {
    QSize stored;
    int orientation;
    int size;
  } photos[] = {{{1600, 900}, 0, 0}, {{1200, 900}, 6, 2}, {{900, 1400}, 8, 4}, {{1000, 1000}, 3, 1},
                {{300, 200}, 0, 0},  {{1400, 900}, 1, 3}, {{800, 1200}, 0, 0}};
  const int count = int(std::size(photos));
  for (int i = 0; i < count; ++i) {
    // Each photo its own colours, so that a thumbnail in another's place shows.
    QImage picture(photos[i].stored, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv(i * 50, 200, 220));
    QPainter(&picture).fillRect(0, 0, picture.width() / 3, picture.height() / 4,
                                QColor::fromHsv(i * 50 + 25, 255, 90));
    world.AddPicture(QStringLiteral("p%1.jpg").arg(i), picture, photos[i].orientation, photos[i].size);
  }
  PrintPhotoInfo bordered = world.InfoAt(5);
  bordered.EnableBorder = 1;
  world.List().SetInfo(5, BuildPrintInfoXml(bordered));
  world.window->ShowCropThumb(5);
  ASSERT_TRUE(world.ThumbnailsShown());
  std::vector<QImage> thumbs;
  std::vector<PrintPhotoInfo> infos;
  for (int i = 0; i < count; ++i) {
    thumbs.push_back(world.window->ThumbnailOf(i));
    infos.push_back(world.InfoAt(i));
    ASSERT_FALSE(thumbs.back().isNull()) << i;
  }
  ASSERT_EQ(infos[4].Warning, 1);
  ASSERT_EQ(infos[5].Cutting, 0);
  QTest::mouseClick(world.window->findChild<QWidget*>(QStringLiteral("Command10")), Qt::LeftButton);
  ASSERT_EQ(world.state.CurrentWork, nullptr);
  WriteBytes(ResolvePath(world.CopyPath(QStringLiteral("p3.jpg"))),
             QByteArray("\xFF\xD8\xFF\xE0 no more", 12));
  world.NewOrder();
  ASSERT_TRUE(
      world.state.CurrentWork->LoadAlbum(world.state.CurrentWorkFolder + QStringLiteral("\\prints.wrk")));
  world.window->RefreshListView();
  ASSERT_TRUE(world.ThumbnailsShown());
  ASSERT_EQ(world.List().Count(), count);
  for (int i = 0; i < count; ++i) {
    if (i == 3) {
      EXPECT_EQ(world.List().Item(i).problem, PictureProblem::kCutShort);
      EXPECT_FALSE(world.window->ThumbnailOf(i).isNull());  // the mark in its place
      continue;
    }
    EXPECT_EQ(world.window->ThumbnailOf(i), thumbs[std::size_t(i)]) << i;
    EXPECT_EQ(world.InfoAt(i).Warning, infos[std::size_t(i)].Warning) << i;
    EXPECT_EQ(world.InfoAt(i).Cutting, infos[std::size_t(i)].Cutting) << i;
  }
  EXPECT_EQ(world.window->PriceText(6, 2), QString::number(count - 1));  // the unreadable photo is left out
}

// An order opens at once: no thumbnail is made while the window waits for it; each comes as a worker
// thread makes it, the next step asked for meanwhile waits for the last, and the window can be closed
// meanwhile, its makings still waiting for room in the budget giving up.
TEST(PrintListWindow, AnOrderOpensAtOnceAndItsThumbnailsComeAsTheyAreMade) {
  PrintListWorld world;
  constexpr int kCount = 6;
  for (int i = 0; i < kCount; ++i) world.AddPhoto(QStringLiteral("p%1.jpg").arg(i), {2400, 1600});
  const QString work_file = world.state.CurrentWorkFolder + QStringLiteral("\\prints.wrk");
  const auto reopen = [&] {
    QTest::mouseClick(world.window->findChild<QWidget*>(QStringLiteral("Command10")), Qt::LeftButton);
    ASSERT_EQ(world.state.CurrentWork, nullptr);
    world.NewOrder();
    ASSERT_OK(world.state.CurrentWork->LoadAlbum(work_file));
    world.window->RefreshListView();
    ASSERT_EQ(world.List().Count(), kCount);
  };
  ASSERT_NO_FATAL_FAILURE(reopen());
  for (int i = 0; i < kCount; ++i) EXPECT_TRUE(world.window->ThumbnailOf(i).isNull()) << i;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (int i = 0; i < kCount; ++i)
          if (world.window->ThumbnailOf(i).isNull()) return false;
        return true;
      },
      20000));
  EXPECT_EQ(world.window->PriceText(6, 2), QString::number(kCount));

  // The next step asked for meanwhile goes on once the last thumbnail has come, its photos judged.
  ASSERT_NO_FATAL_FAILURE(reopen());
  QTest::mouseClick(world.window->findChild<QWidget*>(QStringLiteral("Command1")), Qt::LeftButton);
  EXPECT_EQ(world.shell.previews, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return world.shell.previews == 1; }, 20000));
  EXPECT_FALSE(world.window->ThumbnailsPending());

  // One decode at a time: the window closed at once leaves the others waiting, and they give up.
  ASSERT_NO_FATAL_FAILURE(reopen());
  world.state.DecodeMemory.SetLimit(1);
  const std::int64_t begun = world.state.DecodeMemory.Begun();
  world.window.reset();
  EXPECT_LT(world.state.DecodeMemory.Begun() - begun, kCount);
  EXPECT_EQ(world.state.DecodeMemory.Waiting(), 0);
  EXPECT_EQ(world.state.DecodeMemory.Held(), 0);
}
