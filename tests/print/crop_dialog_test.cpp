// The print crop dialog driven as a customer drives it, over a print list of real JPEG photos (one
// of them stored lying with an orientation tag, as a phone writes a portrait) and one that is no
// JPEG: stepping, dragging and resizing the box, the size list, the count, the white border, the
// low-resolution sign and its tip, and how each way of closing keeps or drops what was shown.
#include "ui/print/frm_crop_print_photo.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/variants/print/print_info.h"
#include "engine/variants/print/print_list.h"
#include "print_fixtures.h"
#include "screen_shots.h"
#include "ui/controls/crop_box_view.h"
#include "ui/print/ctl_picture_info.h"
#include "ui/print/print_crop_host.h"
#include "window_driving.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const QString kScreens = QStringLiteral(VELLORAN_SCREENS_DIR);

// The print list window as the dialog sees it: the list's view and the dialog's host, keeping what
// it was asked.
struct ListWindow : PrintListView, PrintCropHost {
  void ShowCropThumb(int index) override { thumbs.push_back(index); }
  void RefreshListView() override { ++refreshes; }
  int GetBestSize(int) const override { return kPrintSize8Inch; }
  void RepaintThumbnails() override { ++repaints; }
  std::vector<int> thumbs;
  int refreshes = 0;
  int repaints = 0;
};

class PrintCropWindow : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    LoadLanguageFile(state, QStringLiteral(VELLORAN_LANGUAGE_FILE));
    // 0: a landscape 3:2 photo; 1: a portrait stored lying (2400 x 1800, tag 6: 1800 x 2400 upright);
    // 2: a PNG, which the dialog cannot crop; 3: a small photo, too small for a 6-inch print.
    Add("landscape.jpg", JpegBytes(TwoHalves(2400, 1600)));
    Add("portrait.jpg", JpegBytes(TwoHalves(2400, 1800), 6));
    Add("drawing.png", PngBytes(TwoHalves(1200, 800)));
    Add("small.jpg", JpegBytes(TwoHalves(600, 400)));
    list.SetView(&window);
    dialog = std::make_unique<frmCropPrintphoto>(state, list, &window, nullptr);
  }

  static QByteArray PngBytes(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
  }

  void Add(const QString& name, const QByteArray& bytes) {
    const QString path = WriteBytes(folder.filePath(name), bytes);
    list.Append(PrintItem{path, ModulePhotoPrint::NewPrintInfoXml(0, false, false), QString(),
                          QFileInfo(name).completeBaseName()});
  }

  void Open(int n) {
    dialog->SelectIndex = n;
    dialog->Showimage(n);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  }

  PrintPhotoInfo Record(int n) const { return ModulePhotoPrint::ParsePrintInfo(list.Item(n).info); }
  CropBoxView* View() const { return dialog->Preview(); }
  // A point of the view's picture in the view's widget pixels.
  QPoint At(int x, int y) const { return View()->PictureOrigin() + QPoint(x, y); }
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, from);
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) {
      QTest::mouseMove(View(), from + (to - from) * i / steps);
      QTest::qWait(5);  // a hand's pace between the drag's steps
    }
    QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, to);
  }

  QTemporaryDir folder;
  AppState state;
  PrintList list;
  ListWindow window;
  std::unique_ptr<frmCropPrintphoto> dialog;
};

}  // namespace

TEST_F(PrintCropWindow, SteppingStoresEachPhotosDefaultBoxInTurnedFullSizePixels) {
  Open(0);
  EXPECT_EQ(dialog->IndexLabel()->text(), QStringLiteral("1 / 4"));
  EXPECT_EQ(dialog->NameLabel()->text(), QStringLiteral("文件名: landscape"));
  EXPECT_TRUE(dialog->BestSizeLabel()->text().endsWith(
      QString::fromUtf8(ModulePhotoPrint::FindPrintSize(3)->list_caption)));
  EXPECT_TRUE(dialog->LandscapeOption()->isChecked());
  EXPECT_FALSE(View()->WarningVisible());
  SaveWidgetShot(*dialog, kScreens, QStringLiteral("print-crop-dialog"));

  Click(dialog->PreviousButton());  // at the first photo the previous button only saves
  EXPECT_EQ(dialog->SelectIndex, 0);
  // 3:2 is wider than the paper: the full height, centred across, in photo pixels.
  PrintPhotoInfo first = Record(0);
  EXPECT_NEAR(first.Bottom, 1600, 4);
  EXPECT_NEAR(first.Right, 1600 * 1520 / 1020, 6);
  EXPECT_NEAR(first.Left, (2400 - first.Right) / 2, 4);
  EXPECT_EQ(first.Top, 0);
  EXPECT_EQ(window.thumbs, std::vector<int>{0});
  EXPECT_EQ(window.refreshes, 1);

  Click(dialog->NextButton());  // nothing changed: the same text is not written again
  EXPECT_EQ(window.thumbs, std::vector<int>{0});
  ASSERT_EQ(dialog->SelectIndex, 1);
  EXPECT_EQ(dialog->PhotoSize(), QSize(1800, 2400));
  EXPECT_TRUE(dialog->PortraitOption()->isChecked());
  SaveWidgetShot(*dialog, kScreens, QStringLiteral("print-crop-portrait"));
  Click(dialog->NextButton());
  // The portrait's crop lies inside the turned photo (3:4 is wider than the upright paper): the
  // full height of 2400, centred across.
  const PrintPhotoInfo portrait = Record(1);
  EXPECT_NEAR(portrait.Bottom, 2400, 4);
  EXPECT_NEAR(portrait.Right, 2400 * 1020 / 1520, 6);
  EXPECT_NEAR(portrait.Left, (1800 - portrait.Right) / 2, 4);
  EXPECT_EQ(portrait.Top, 0);
  EXPECT_EQ(window.thumbs, (std::vector<int>{0, 1}));
  // Enter presses the step button that has the keyboard; the dialog stays.
  ASSERT_EQ(dialog->SelectIndex, 2);
  Click(dialog->PreviousButton());
  dialog->PreviousButton()->setFocus();
  QTest::keyClick(dialog->PreviousButton(), Qt::Key_Return);
  EXPECT_EQ(dialog->SelectIndex, 0);
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PrintCropWindow, APhotoThatCannotBeShownTakesNothingOfTheOneBefore) {
  Open(1);
  const QString untouched = list.Item(2).info;
  // The portrait's box moved and the border ticked: none of it may reach the PNG's record.
  Drag(At(200, 100), At(200, 160));
  Click(dialog->NextButton());
  ASSERT_EQ(dialog->SelectIndex, 2);
  EXPECT_FALSE(dialog->HasEditablePhoto());
  EXPECT_FALSE(View()->HasPicture());
  EXPECT_FALSE(View()->Box().has_value());
  EXPECT_FALSE(dialog->BorderCheck()->isEnabled());
  EXPECT_EQ(dialog->IndexLabel()->text(), QStringLiteral("3 / 4"));
  EXPECT_FALSE(dialog->SaveCropInfo());
  EXPECT_TRUE(dialog->Notice()->isVisible());
  EXPECT_TRUE(dialog->Notice()->text().startsWith(LanguageText(state, Texts::kPrintPhotoUnreadable)));
  SaveWidgetShot(*dialog, kScreens, QStringLiteral("print-crop-no-photo"));
  // The steps go on from it both ways, and it stays as it was.
  Click(dialog->NextButton());
  EXPECT_EQ(dialog->SelectIndex, 3);
  EXPECT_TRUE(dialog->HasEditablePhoto());
  EXPECT_FALSE(dialog->Notice()->isVisible());
  Click(dialog->PreviousButton());
  Click(dialog->PreviousButton());
  EXPECT_EQ(dialog->SelectIndex, 1);
  EXPECT_EQ(list.Item(2).info, untouched);
  // A drag over the empty preview does nothing.
  dialog->Showimage(2);
  Drag(QPoint(300, 300), QPoint(350, 350));
  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  EXPECT_EQ(list.Item(2).info, untouched);
}

TEST_F(PrintCropWindow, MovingAndResizingTheBoxIsWhatOkStores) {
  Open(0);
  const CropBox before = *View()->Box();
  // The box is as high as the picture: a drag right moves it to the right edge and no further.
  Drag(At(before.left + before.width / 2, 100), At(before.left + before.width / 2 + 200, 130));
  const CropBox moved = *View()->Box();
  EXPECT_EQ(moved.top, 0);
  EXPECT_EQ(moved.left + moved.width, View()->PictureSize().width());
  EXPECT_EQ(moved.width, before.width);
  // The bottom-right handle pulled in: the top-left corner stays, the ratio holds.
  const QPoint corner = View()->HandleRect(kCropHandleBottomRight).center();
  Drag(corner, corner - QPoint(200, 200));
  const CropBox smaller = *View()->Box();
  EXPECT_EQ(smaller.left, moved.left);
  EXPECT_EQ(smaller.top, 0);
  EXPECT_LT(smaller.width, moved.width - 100);
  EXPECT_NEAR(double(smaller.width) / smaller.height, double(before.width) / before.height, 0.02);
  // Plus on the count box, then OK.
  Click(dialog->CountBox());
  QTest::mouseClick(dialog->CountBox(), Qt::LeftButton, Qt::NoModifier,
                    dialog->CountBox()->PartRect(ctlPictureInfo::Part::kPlus).center());
  const QString count = dialog->CountBox()->Value();
  const double s = 2400.0 / View()->PictureSize().width();
  Click(dialog->OkButton());
  EXPECT_FALSE(dialog->isVisible());
  const PrintPhotoInfo r = Record(0);
  EXPECT_NEAR(r.Left, moved.left * s, 3);
  EXPECT_NEAR(r.Right, smaller.width * s, 3);
  EXPECT_NEAR(r.Bottom, smaller.height * s, 3);
  EXPECT_EQ(QString::number(r.Count), count);
  EXPECT_EQ(r.Count, 2);
  EXPECT_EQ(window.repaints, 1);
}

// A stored count of 0 shows as 0 and stays 0 when another size is stored; plus makes it 1.
TEST_F(PrintCropWindow, AStoredCountOfNoPrintsShowsAsItIsAndStaysThroughASizePick) {
  PrintPhotoInfo none = Record(0);
  none.Count = 0;
  list.SetInfo(0, ModulePhotoPrint::BuildPrintInfoXml(none));
  Open(0);
  EXPECT_EQ(dialog->CountBox()->Value(), QStringLiteral("0"));
  dialog->SizeList()->setFocus();
  QTest::keyClick(dialog->SizeList(), Qt::Key_Down);
  ASSERT_EQ(dialog->SizeList()->currentIndex(), 1);
  Click(dialog->OkButton());
  EXPECT_EQ(Record(0).Size, 1);
  EXPECT_EQ(Record(0).Count, 0);

  Open(0);
  EXPECT_EQ(dialog->CountBox()->Value(), QStringLiteral("0"));
  QTest::mouseClick(dialog->CountBox(), Qt::LeftButton, Qt::NoModifier,
                    dialog->CountBox()->PartRect(ctlPictureInfo::Part::kPlus).center());
  Click(dialog->OkButton());
  EXPECT_EQ(Record(0).Count, 1);
}

TEST_F(PrintCropWindow, TheSizeListRefitsTheBoxAndTheCloseBoxKeepsNothing) {
  Open(1);
  const QString stored = list.Item(1).info;
  dialog->SizeList()->setFocus();
  QTest::keyClick(dialog->SizeList(), Qt::Key_Down);  // 全景 6 寸
  ASSERT_EQ(dialog->SizeList()->currentIndex(), 1);
  const CropBox box = *View()->Box();
  const QSize view = View()->PictureSize();
  // The largest centred box of 1140 x 1520 in the upright picture.
  EXPECT_NEAR(double(box.width) / box.height, 1140.0 / 1520, 0.01);
  EXPECT_NEAR(box.left, (view.width() - box.width) / 2, 1);
  EXPECT_NEAR(box.top, (view.height() - box.height) / 2, 1);
  // The landscape option lays the long side across.
  Click(dialog->LandscapeOption());
  EXPECT_GT(View()->Box()->width, View()->Box()->height);
  dialog->close();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(list.Item(1).info, stored);
  EXPECT_TRUE(window.thumbs.empty());
}

TEST_F(PrintCropWindow, TheWhiteBorderShowsTheWholePhotoOnPaperAndMeasuresThePaper) {
  Open(0);
  // A small box is too small for the paper: the sign sits at its centre.
  const QPoint corner = View()->HandleRect(kCropHandleBottomRight).center();
  Drag(corner, corner - QPoint(330, 330));
  ASSERT_TRUE(View()->WarningVisible());
  const CropBox small = *View()->Box();
  EXPECT_EQ(View()->WarningRect().size(), QSize(32, 32));
  EXPECT_NEAR(View()->WarningRect().center().x(), small.left + small.width / 2, 1);
  SaveWidgetShot(*dialog, kScreens, QStringLiteral("print-crop-warning"));
  // The pointer onto the sign brings up the tip.
  QToolTip::hideText();
  QTest::mouseMove(View(), View()->PictureOrigin() + View()->WarningRect().center() + QPoint(30, 0));
  QTest::mouseMove(View(), View()->PictureOrigin() + View()->WarningRect().center());
  ASSERT_TRUE(WaitFor([] { return QToolTip::isVisible(); }, 3000));
  EXPECT_TRUE(QToolTip::text().contains(LanguageText(state, Texts::kLowResolutionLine1).toHtmlEscaped()));
  QTest::qWait(300);  // the tip fades in; for the picture only
  SaveScreenShot(*dialog, kScreens, QStringLiteral("print-crop-warning-tip"));
  QToolTip::hideText();

  // The border on: the box and its handles go, the whole picture stands on the paper, and the
  // check measures the paper, which is large enough.
  Click(dialog->BorderCheck());
  EXPECT_TRUE(View()->BorderMode());
  EXPECT_FALSE(View()->WarningVisible());
  EXPECT_TRUE(View()->HandleRect(kCropHandleTopLeft).isEmpty());
  const QRect paper = View()->BorderPaper();
  EXPECT_TRUE(paper.contains(QRect(QPoint(0, 0), View()->PictureSize())));
  EXPECT_LT(View()->ZoomPercent(), 100);
  SaveWidgetShot(*dialog, kScreens, QStringLiteral("print-crop-border"));
  // A drag does nothing while the box is hidden; the orientation buttons neither.
  Drag(QPoint(320, 320), QPoint(380, 330));
  Click(dialog->PortraitOption());
  EXPECT_EQ(*View()->Box(), small);
  // Off again: the box comes back where it was, with its sign.
  Click(dialog->BorderCheck());
  EXPECT_FALSE(View()->BorderMode());
  EXPECT_EQ(*View()->Box(), small);
  EXPECT_TRUE(View()->WarningVisible());
  // On, and Enter stores the hidden box with the border.
  Click(dialog->BorderCheck());
  const double s = 2400.0 / View()->PictureSize().width();
  QTest::keyClick(dialog.get(), Qt::Key_Return);
  EXPECT_FALSE(dialog->isVisible());
  const PrintPhotoInfo r = Record(0);
  EXPECT_EQ(r.EnableBorder, 1);
  EXPECT_NEAR(r.Right, small.width * s, 3);
  EXPECT_NEAR(r.Left, small.left * s, 3);
}

TEST_F(PrintCropWindow, ASmallPhotoWarnsEvenOnThePaperAndTheCorrectionsKeepTheBox) {
  Open(3);
  EXPECT_TRUE(View()->WarningVisible());
  Click(dialog->BorderCheck());
  EXPECT_TRUE(View()->WarningVisible());  // 600 x 400 as a whole is too small for 6 inches
  Click(dialog->BorderCheck());
  const CropBox box = *View()->Box();
  Click(dialog->AutoColourCheck());
  EXPECT_EQ(*View()->Box(), box);
  EXPECT_TRUE(View()->HasPicture());
  EXPECT_TRUE(window.thumbs.empty());  // nothing is written until the next save
  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  EXPECT_EQ(Record(3).Autocolor, 1);
}

TEST_F(PrintCropWindow, EveryOrientationOfACameraPhotoGetsTheSameCrop) {
  const char* corpus = std::getenv("VELLORAN_CORPUS");
  if (corpus == nullptr) GTEST_SKIP() << "VELLORAN_CORPUS is not set";
  const QDir photos(QString::fromLocal8Bit(corpus) + QStringLiteral("/exif-orientation"));
  for (const QString& kind : {QStringLiteral("Landscape"), QStringLiteral("Portrait")}) {
    PrintList camera;
    for (int tag = 0; tag <= 8; ++tag) {
      const QString path = photos.filePath(QStringLiteral("%1_%2.jpg").arg(kind).arg(tag));
      if (!QFileInfo(path).isFile()) GTEST_SKIP() << path.toStdString() << " is missing";
      camera.Append(PrintItem{path, ModulePhotoPrint::NewPrintInfoXml(0, false, false), QString(), kind});
    }
    frmCropPrintphoto shown(state, camera, &window, nullptr);
    shown.SelectIndex = 0;
    shown.Showimage(0);
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    const QSize upright = shown.PhotoSize();
    EXPECT_EQ(upright.width() > upright.height(), kind == QStringLiteral("Landscape"));
    for (int tag = 0; tag <= 8; ++tag) {
      ASSERT_EQ(shown.SelectIndex, tag);
      EXPECT_EQ(shown.PhotoSize(), upright) << kind.toStdString() << " " << tag;
      if (tag == 0) SaveWidgetShot(shown, kScreens, QStringLiteral("print-crop-camera-") + kind.toLower());
      Click(tag < 8 ? static_cast<QWidget*>(shown.NextButton()) : static_cast<QWidget*>(shown.OkButton()));
    }
    const PrintPhotoInfo first = ModulePhotoPrint::ParsePrintInfo(camera.Item(0).info);
    EXPECT_TRUE(first.HasCrop());
    EXPECT_LE(first.Left + first.Right, upright.width());
    EXPECT_LE(first.Top + first.Bottom, upright.height());
    for (int tag = 1; tag <= 8; ++tag)
      EXPECT_EQ(camera.Item(tag).info, camera.Item(0).info) << kind.toStdString() << " " << tag;
  }
}
