// The photo prints journey: the program's own windows, made as the program makes them, driven with
// mouse and keys against the demo shop on loopback. The print tile, its category page, the photo
// chooser (a roll of drawn photos and a camera's portrait stored lying with its orientation tag), the
// work settings and the print list; sizes and counts set for a multiple selection, the automatic
// corrections turned off for every photo; the crop dialog on a photo whose box is moved and resized,
// stepped to the next photo, kept whole with the white border, and on to a third cropped too small
// for its paper, which warns; the prices against the price table, the preview grouped by size; home
// and back through the works list with every item as it was; the upload with a wrong password
// refused and the right one accepted, through the uploader stand-in, with the cart posted to the
// demo shop; and each print the shop received against its photo. It leaves build/journeys/prints/
// with work/, order.bin, requests.log and a picture of each screen.
#include "demoshop/order_summary.h"
#include "demoshop/package_check.h"
#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/variants/print/class_photo_print.h"
#include "engine/variants/print/print_info.h"
#include "engine/variants/print/print_picture.h"
#include "imaging/imaging_ops.h"
#include "imaging/picture_file.h"
#include "platform/paths.h"
#include "program_journey.h"
#include "ui/controls/crop_box.h"
#include "ui/controls/crop_box_view.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/online/frm_login.h"
#include "ui/online/order_page_window.h"
#include "ui/panel/photo_chooser.h"
#include "ui/print/ctl_picture_info.h"
#include "ui/print/frm_crop_print_photo.h"
#include "ui/print/frm_photo_print.h"
#include "ui/print/frm_photo_print_preview.h"
#include "ui/print/print_texts.h"
#include "ui/shell/category_page.h"
#include "ui/shell/home_page.h"
#include "ui/shell/shell_program.h"
#include "ui/works/frm_album_name.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <functional>

namespace {

constexpr int kPrintTile = 25;
constexpr char kWorkName[] = "夏天的照片";
constexpr char kCameraPortrait[] = "Portrait_6.jpg";  // stored lying, tag 6: upright 1200 x 1800
constexpr int kBatchSize = kPrintSize7Inch;
constexpr int kBatchCount = 3;

PhotoRoll Roll() {
  PhotoRoll roll;
  roll.count = 6;
  roll.name = QStringLiteral("IMG_%1.JPG");
  roll.digits = 4;
  roll.portrait_every = 3;
  roll.hue_step = 61;
  return roll;
}

void Drag(QWidget* widget, QPoint from, QPoint to) {
  QTest::mouseMove(widget, from);
  QTest::mousePress(widget, Qt::LeftButton, {}, from);
  const int steps = 8;
  for (int i = 1; i <= steps; ++i) {
    QTest::mouseMove(widget, from + (to - from) * i / steps);
    QTest::qWait(10);  // a hand's pace between the drag's steps
  }
  QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

// The mean of |a - b| over every channel of two pictures of one size.
double MeanDifference(const QImage& a_in, const QImage& b_in) {
  const QImage a = a_in.convertToFormat(QImage::Format_RGB32);
  const QImage b = b_in.convertToFormat(QImage::Format_RGB32);
  if (a.size() != b.size() || a.isNull()) return 255;
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    const uchar* p = a.constScanLine(y);
    const uchar* q = b.constScanLine(y);
    for (int x = 0; x < a.width() * 4; ++x)
      if (x % 4 != 3) sum += std::abs(int(p[x]) - int(q[x]));
  }
  return sum / (double(a.width()) * a.height() * 3);
}

// What the shop should have received of a photo: turned upright, cut by the record's crop (or its
// default crop, or kept whole on white paper) and scaled to the paper.
QImage ExpectedPrint(const QString& photo, const PrintPhotoInfo& info) {
  const Result<DecodedPicture> decoded = LoadPictureFile(photo);
  if (!decoded) return {};
  QImage picture = decoded->colour.convertToFormat(QImage::Format_RGB32);
  const Result<PrintPlan> plan = ModulePhotoPrint::PlanPrint(picture.width(), picture.height(), info);
  if (!plan) return {};
  if (plan->border) {
    QImage canvas(plan->canvas, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.drawImage((canvas.width() - picture.width()) / 2, (canvas.height() - picture.height()) / 2,
                      picture);
    painter.end();
    picture = canvas;
  } else {
    picture = picture.copy(plan->crop);
  }
  return ResizePicture(picture, plan->paper.width(), plan->paper.height());
}

struct ItemAsItWas {
  QString photo, info, caption;
};

class PrintsJourney : public ProgramJourney {
 protected:
  PrintsJourney() : ProgramJourney(QStringLiteral(VELLORAN_JOURNEY_DIR), Roll()) {}

  void SetUp() override {
    ProgramJourney::SetUp();
    if (HasFatalFailure()) return;
    // A camera's portrait beside the drawn roll, when the corpus is there.
    const QByteArray corpus = qgetenv("VELLORAN_CORPUS");
    if (corpus.isEmpty()) return;
    const QString portrait = QString::fromLocal8Bit(corpus) + QStringLiteral("/exif-orientation/") +
                             QLatin1String(kCameraPortrait);
    if (!QFileInfo::exists(portrait)) return;
    const QString copy = photo_folder.Path() + QLatin1Char('/') + QLatin1String(kCameraPortrait);
    ASSERT_TRUE(QFile::copy(portrait, copy));
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    camera_portrait = true;
  }

  // The crop dialog and the login are driven once each time a step waits for them.
  bool AnswerWindow(QWidget* top) override {
    if (auto* crop = qobject_cast<frmCropPrintphoto*>(top)) {
      RunOnce(crop_step, [crop](const std::function<void(frmCropPrintphoto&)>& step) { step(*crop); });
      return true;
    }
    if (auto* login = qobject_cast<frmlogin*>(top)) {
      RunOnce(login_step, [login](const std::function<void(frmlogin&)>& step) { step(*login); });
      return true;
    }
    return false;
  }

  template <class Step, class Call>
  void RunOnce(Step& step, Call call) {
    if (!step) return;
    Step taken = std::move(step);
    step = nullptr;
    QTimer::singleShot(0, [taken, call] { call(taken); });
  }

  QString Text(int number) { return LanguageText(State(), number); }
  frmPhotoPrint* PrintList() { return ShownPage<frmPhotoPrint>(); }
  PrintPhotoInfo InfoAt(int i) { return ModulePhotoPrint::ParsePrintInfo(List().Item(i).info); }
  ::PrintList& List() { return *PrintList()->List(); }
  int IndexOf(const QString& caption) {
    for (int i = 0; i < List().Count(); ++i)
      if (List().Item(i).caption == caption) return i;
    return -1;
  }
  QPoint CentreOf(int i) {
    QListWidget* list = PrintList()->PictureList();
    return list->visualItemRect(list->item(i)).center() - QPoint(0, 20);
  }
  void ClickItem(int i, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QListWidget* list = PrintList()->PictureList();
    list->scrollToItem(list->item(i));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, CentreOf(i));
    ASSERT_TRUE(WaitFor([&] { return list->item(i)->isSelected(); })) << "item " << i;
  }
  std::vector<ItemAsItWas> Items() {
    std::vector<ItemAsItWas> items;
    for (const PrintItem& item : List().Items()) items.push_back({item.photo, item.info, item.caption});
    return items;
  }

  // The print list's next button: the preview, its groups as the records say.
  frmPhotoPrintPreview* OpenPrintPreview() {
    const QString total = PrintList()->PriceText(6, 3);
    std::array<int, kPrintSizeCount> items{}, prints{};
    for (int i = 0; i < List().Count(); ++i) {
      const PrintPhotoInfo info = InfoAt(i);
      ++items[std::size_t(info.Size)];
      if (info.Count > 0) prints[std::size_t(info.Size)] += info.Count;
    }
    Click(Child<QPushButton>(PrintList(), QStringLiteral("Command1")));
    frmPhotoPrintPreview* preview = nullptr;
    EXPECT_TRUE(WaitFor([&] { return (preview = ShownPage<frmPhotoPrintPreview>()) != nullptr; }))
        << messages.join('\n').toStdString();
    if (!preview) return nullptr;
    EXPECT_TRUE(WaitFor([&] {
      for (int k = 0; k < kPrintSizeCount; ++k)
        if (preview->PictureList(k)->ListModel()->Count() != items[std::size_t(k)]) return false;
      return true;
    }));
    for (int k = 0; k < kPrintSizeCount; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(preview->PictureList(k)->ListModel()->Count(), items[std::size_t(k)]);
      EXPECT_EQ(preview->Label1(k)->isVisible(), items[std::size_t(k)] > 0);
      EXPECT_EQ(preview->Label1(k)->text(), PrintSizeName(State(), PrintSizeCaption::Group, k) +
                                                QStringLiteral(" (%1").arg(prints[std::size_t(k)]) +
                                                Text(Texts::kPrintCountUnit) + QLatin1Char(')'));
    }
    EXPECT_EQ(preview->TotalLabel()->text(), total);
    return preview;
  }

  std::function<void(frmCropPrintphoto&)> crop_step;
  std::function<void(frmlogin&)> login_step;
  bool camera_portrait = false;
};

}  // namespace

TEST_F(PrintsJourney, PhotoPrintsAreSizedCroppedPreviewedAndOrdered) {
  const int photo_count = Roll().count + (camera_portrait ? 1 : 0);
  if (!camera_portrait)
    std::fprintf(stderr, "VELLORAN_CORPUS is not set: no camera portrait in this order\n");

  // ---- the print tile: its category page, then the photo chooser ----
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_TRUE(ShownPage<frmProductMain>());
  ASSERT_NO_FATAL_FAILURE(OpenCategory(kPrintTile));
  Click(Child<QPushButton>(category, QStringLiteral("Command2")));
  chooser = ShownPage<frmSelectPhoto>();
  ASSERT_TRUE(chooser);
  ASSERT_TRUE(State().CurrentWork);
  EXPECT_EQ(State().CurrentWork->ProType, QStringLiteral("100000"));
  chooser->SelectFolder(photo_folder.Path());
  ASSERT_TRUE(
      WaitFor([&] { return chooser->PictureModel()->Count() == photo_count && chooser->ListReady(); }));
  Shot(QStringLiteral("chooser"), true);
  ASSERT_NO_FATAL_FAILURE(ChooseEveryPhoto());

  // ---- the work settings, then the photos copied into the print list ----
  Click(chooser->Command(1));
  settings = ShownPage<frmAlbumName>();
  ASSERT_TRUE(settings);
  QLineEdit* field = Child<QLineEdit>(settings, QStringLiteral("Text6"));
  ASSERT_TRUE(field);
  QTest::mouseClick(field, Qt::LeftButton);
  TypeText(field, QString::fromUtf8(kWorkName));
  work_name = QString::fromUtf8(kWorkName);
  Shot(QStringLiteral("work-settings"), true);
  Click(Child<QPushButton>(settings, QStringLiteral("Command1")));
  ASSERT_TRUE(WaitFor(
      [&] {
        // The thumbnails come from worker threads, after the list has its photos.
        return PrintList() && PrintList()->List() && List().Count() == photo_count &&
               !PrintList()->ThumbnailsPending();
      },
      60000))
      << messages.join('\n').toStdString();
  frmPhotoPrint& window = *PrintList();
  Shot(QStringLiteral("print-list"), true);

  // The drawn photos in their order, the camera's portrait among them.
  const int first = IndexOf(QStringLiteral("IMG_0001"));
  ASSERT_GE(first, 0);
  ASSERT_EQ(IndexOf(QStringLiteral("IMG_0002")), first + 1);
  ASSERT_EQ(IndexOf(QStringLiteral("IMG_0003")), first + 2);
  const int camera = camera_portrait ? IndexOf(QStringLiteral("Portrait_6")) : -1;
  if (camera_portrait) {
    ASSERT_GE(camera, 0);
    // Its thumbnail stands upright, as it prints.
    const QImage thumb = window.ThumbnailOf(camera);
    ASSERT_FALSE(thumb.isNull());
    EXPECT_LT(thumb.width(), thumb.height());
  }

  // ---- every photo selected by Ctrl+A, the automatic corrections turned off for all ----
  ClickItem(first);
  QTest::keyClick(window.PictureList(), Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(window.PictureList()->selectedItems().size(), photo_count);
  for (QCheckBox* box : {window.CheckAutoColor(), window.CheckAutoLight()}) {
    for (int guard = 0; guard < 3 && box->checkState() != Qt::Unchecked; ++guard) Click(box);
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
  }
  for (int i = 0; i < photo_count; ++i) {
    EXPECT_EQ(InfoAt(i).Autocolor, 0) << i;
    EXPECT_EQ(InfoAt(i).AutoLight, 0) << i;
  }

  // ---- a multiple selection: size and count set for IMG_0004 to IMG_0006 at once ----
  const std::vector<int> batch = {IndexOf(QStringLiteral("IMG_0004")), IndexOf(QStringLiteral("IMG_0005")),
                                  IndexOf(QStringLiteral("IMG_0006"))};
  for (int i : batch) ASSERT_GE(i, 0);
  ClickItem(batch[0]);
  ClickItem(batch[1], Qt::ControlModifier);
  ClickItem(batch[2], Qt::ControlModifier);
  ASSERT_EQ(window.PictureList()->selectedItems().size(), 3);
  window.ComboSize()->setFocus();
  while (window.ComboSize()->currentIndex() < kBatchSize) QTest::keyClick(window.ComboSize(), Qt::Key_Down);
  ctlPictureInfo* count = window.InfoCount();
  for (int n = 1; n < kBatchCount; ++n)
    QTest::mouseClick(count, Qt::LeftButton, {}, count->PartRect(ctlPictureInfo::Part::kPlus).center());
  for (int i = 0; i < photo_count; ++i) {
    const bool in_batch = std::find(batch.begin(), batch.end(), i) != batch.end();
    EXPECT_EQ(InfoAt(i).Size, in_batch ? kBatchSize : kPrintSize6Inch) << i;
    EXPECT_EQ(InfoAt(i).Count, in_batch ? kBatchCount : 1) << i;
  }
  Shot(QStringLiteral("batch-set"), true);

  // ---- the crop dialog: IMG_0001's box resized and moved, the next photo kept whole with the white
  // border, the third cropped too small for its paper, which warns ----
  CropBox shown_box{};
  QSize shown_view, shown_photo;
  bool warned = false, crop_done = false;
  crop_step = [&](frmCropPrintphoto& d) {
    crop_done = true;
    ASSERT_TRUE(WaitFor([&] { return d.isVisible() && d.HasEditablePhoto() && d.SelectIndex == first; }));
    CropBoxView* view = d.Preview();
    ASSERT_TRUE(view->Box());
    Shot(QStringLiteral("crop-opened"));
    const auto corner = [view](int handle) { return view->HandleRect(handle).center(); };
    const CropBox before = *view->Box();
    Drag(view, corner(kCropHandleBottomRight), corner(kCropHandleBottomRight) - QPoint(120, 80));
    const CropBox resized = *view->Box();
    EXPECT_LT(resized.width, before.width);
    const QPoint middle = (corner(kCropHandleTopLeft) + corner(kCropHandleBottomRight)) / 2;
    Drag(view, middle, middle + QPoint(50, 40));
    ASSERT_TRUE(view->Box());
    EXPECT_GT(view->Box()->left, resized.left);
    EXPECT_GT(view->Box()->top, resized.top);
    EXPECT_FALSE(view->WarningVisible());
    shown_box = *view->Box();
    shown_view = d.ViewSize();
    shown_photo = d.PhotoSize();
    Shot(QStringLiteral("crop-moved"));

    Click(d.NextButton());
    ASSERT_TRUE(WaitFor([&] { return d.SelectIndex == first + 1 && d.HasEditablePhoto(); }));
    Click(d.BorderCheck());
    EXPECT_TRUE(d.BorderCheck()->isChecked());
    Shot(QStringLiteral("crop-white-border"));

    Click(d.NextButton());
    ASSERT_TRUE(WaitFor([&] { return d.SelectIndex == first + 2 && d.HasEditablePhoto(); }));
    for (int round = 0; round < 10 && !view->WarningVisible(); ++round) {
      const QRect box = view->HandleRect(kCropHandleTopLeft).united(view->HandleRect(kCropHandleBottomRight));
      Drag(view, corner(kCropHandleBottomRight),
           corner(kCropHandleBottomRight) - QPoint(box.width() / 4, box.height() / 4));
    }
    warned = view->WarningVisible();
    Shot(QStringLiteral("crop-warning"));
    Click(d.OkButton());
  };
  QTest::mouseDClick(window.PictureList()->viewport(), Qt::LeftButton, {}, CentreOf(first));
  ASSERT_TRUE(WaitFor(
      [&] { return crop_done && !QApplication::activeModalWidget() && !window.ThumbnailsPending(); }, 60000));
  EXPECT_TRUE(warned);
  {
    SCOPED_TRACE("the moved and resized box");
    const PrintPhotoInfo info = InfoAt(first);
    const double s = double(shown_photo.width()) / shown_view.width();
    EXPECT_NEAR(info.Left, shown_box.left * s, 2);
    EXPECT_NEAR(info.Top, shown_box.top * s, 2);
    EXPECT_NEAR(info.Right, shown_box.width * s, 2);
    EXPECT_NEAR(info.Bottom, shown_box.height * s, 2);
    EXPECT_EQ(info.EnableBorder, 0);
    EXPECT_EQ(info.Cutting, 1);
    EXPECT_EQ(info.Warning, 0);
  }
  EXPECT_EQ(InfoAt(first + 1).EnableBorder, 1);
  EXPECT_EQ(InfoAt(first + 1).Cutting, 0);
  EXPECT_EQ(InfoAt(first + 2).Warning, 1);
  EXPECT_TRUE(WaitFor(
      [&] { return window.InfoBoxOf(first + 2) && window.InfoBoxOf(first + 2)->WarningIconVisible(); }));
  Shot(QStringLiteral("print-list-cropped"), true);

  // ---- the totals against the prices ----
  {
    std::array<int, kPrintSizeCount> prints{};
    for (int i = 0; i < photo_count; ++i) prints[std::size_t(InfoAt(i).Size)] += InfoAt(i).Count;
    std::int64_t total_cents = 0;
    int total_prints = 0;
    for (int k = 0; k < kPrintSizeCount; ++k) {
      const std::int64_t cents =
          prints[std::size_t(k)] * ModulePhotoPrint::FindPrintSize(k)->unit_price_cents;
      EXPECT_EQ(window.PriceText(k + 1, 2), QString::number(prints[std::size_t(k)])) << k;
      EXPECT_EQ(window.PriceText(k + 1, 3), ModulePhotoPrint::FormatCents(cents)) << k;
      total_cents += cents;
      total_prints += prints[std::size_t(k)];
    }
    EXPECT_EQ(window.PriceText(6, 2), QString::number(total_prints));
    EXPECT_EQ(window.PriceText(6, 3), ModulePhotoPrint::FormatCents(total_cents));
  }

  // ---- the preview grouped by size, and back ----
  frmPhotoPrintPreview* preview = OpenPrintPreview();
  ASSERT_TRUE(preview);
  Shot(QStringLiteral("preview"), true);
  Click(preview->BackButton());
  ASSERT_TRUE(WaitFor([&] { return PrintList() != nullptr; }));

  // ---- home (asked, and saved), and back through the works list with every item as it was ----
  const std::vector<ItemAsItWas> items = Items();
  const int asked = messages.size();
  Click(Child<QPushButton>(PrintList(), QStringLiteral("Command10")));
  ASSERT_TRUE(WaitFor([&] { return ShownPage<frmProductMain>() != nullptr; }))
      << messages.join('\n').toStdString();
  EXPECT_EQ(messages.mid(asked), QStringList{Text(Texts::kAskPrintListHome)});
  EXPECT_FALSE(State().CurrentWork);
  ASSERT_NO_FATAL_FAILURE(OpenFromWorksList());
  ASSERT_TRUE(WaitFor(
      [&] {
        // The thumbnails come from worker threads, after the list has its photos.
        return PrintList() && PrintList()->List() && List().Count() == photo_count &&
               !PrintList()->ThumbnailsPending();
      },
      60000))
      << messages.join('\n').toStdString();
  {
    const std::vector<ItemAsItWas> reopened = Items();
    ASSERT_EQ(reopened.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(ResolvePath(reopened[i].photo), ResolvePath(items[i].photo)) << i;
      EXPECT_EQ(reopened[i].info, items[i].info) << i;
      EXPECT_EQ(reopened[i].caption, items[i].caption) << i;
    }
  }
  Shot(QStringLiteral("print-list-reopened"), true);

  // ---- the upload: a wrong password refused, the right one accepted ----
  preview = OpenPrintPreview();
  ASSERT_TRUE(preview);
  bool refused = false, login_done = false;
  login_step = [&](frmlogin& login) {
    login_done = true;
    ASSERT_TRUE(WaitFor([&] { return login.isVisible(); }));
    const auto attempt = [&](const QString& password) {
      login.Text1()->clear();
      login.Text2()->clear();
      QTest::mouseClick(login.Text1(), Qt::LeftButton);
      TypeText(login.Text1(), QStringLiteral("demo"));
      QTest::mouseClick(login.Text2(), Qt::LeftButton);
      TypeText(login.Text2(), password);
    };
    attempt(QStringLiteral("not-the-password"));
    Shot(QStringLiteral("login"));
    const int before = messages.size();
    Click(login.Command1());
    ASSERT_TRUE(WaitFor([&] { return messages.size() > before; }));
    refused =
        messages.mid(before) == QStringList{Text(Texts::kLoginFailed)} && State().CurrentUserID.isEmpty();
    ASSERT_TRUE(login.isVisible());
    attempt(QStringLiteral("velloran"));
    Click(login.Command1());
  };
  const int carts = shop.CartCount();
  Click(preview->UploadButton());
  const bool ordered = WaitFor([&] { return ShownPage<frmBrowers>() != nullptr; }, 120000);
  if (!ordered) shots.ScreenAsItIs(QStringLiteral("upload-failed"));
  ASSERT_TRUE(ordered) << messages.join('\n').toStdString();
  EXPECT_TRUE(login_done);
  EXPECT_TRUE(refused);
  EXPECT_EQ(State().CurrentUserID, QStringLiteral("demo"));
  ASSERT_TRUE(WaitFor([&] { return shop.CartCount() > carts; }, 60000));
  EXPECT_FALSE(ShownPage<frmPhotoPrintPreview>());
  ASSERT_TRUE(WaitFor([&] { return OrderPageLoaded(); }, 60000));
  Shot(QStringLiteral("order-page"), true);

  // ---- what the shop received: the cart's summary of the order's package, and the package ----
  const QStringList cart_names = QDir(shop.Received(QStringLiteral("carts")))
                                     .entryList({QStringLiteral("*.bin")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(cart_names.isEmpty());
  cart_file = shop.Received(QStringLiteral("carts/") + cart_names.last());
  const Result<OrderSummary> summary = ReadOrderSummary(FileBytes(cart_file));
  ASSERT_OK(summary);
  EXPECT_EQ(summary->sign, QByteArray("PRNT"));
  QString package;
  for (QDirIterator it(WorkFolder() + QStringLiteral("/Upload"), QDir::Files); it.hasNext();)
    package = it.next();
  for (QDirIterator it(WorkFolder() + QStringLiteral("/upload"), QDir::Files);
       package.isEmpty() && it.hasNext();)
    package = it.next();
  ASSERT_FALSE(package.isEmpty());
  const QByteArray packed = FileBytes(package);
  EXPECT_EQ(summary->digest, QCryptographicHash::hash(packed, QCryptographicHash::Md5).toHex());
  const Result<ReceivedPackage> received = CheckUploadPackage(packed);
  ASSERT_OK(received);
  EXPECT_EQ(received->description, summary->description);
  ASSERT_EQ(int(received->photo_prints.size()), photo_count);
  // The uploader stand-in sent that package.
  EXPECT_TRUE(WaitFor(
      [&] {
        const QStringList names = QDir(shop.Received(QStringLiteral("uploads"))).entryList(QDir::Files);
        return !names.isEmpty() &&
               FileBytes(shop.Received(QStringLiteral("uploads/") + names.last())) == packed;
      },
      30000));

  // Each print against its photo: turned, cut as the dialog showed (or whole on white paper, or by
  // the default crop) and scaled to its paper.
  for (int i = 0; i < photo_count; ++i) {
    SCOPED_TRACE(items[std::size_t(i)].caption.toStdString());
    const ReceivedPrint& print = received->photo_prints[std::size_t(i)];
    EXPECT_EQ(QString::fromUtf8(print.info), items[std::size_t(i)].info);
    const PrintPhotoInfo info = ModulePhotoPrint::ParsePrintInfo(items[std::size_t(i)].info);
    const QImage got = QImage::fromData(print.print, "JPEG");
    const QImage expected = ExpectedPrint(ResolvePath(items[std::size_t(i)].photo), info);
    ASSERT_FALSE(expected.isNull());
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_LE(MeanDifference(got, expected), 3.0);
    if (i == camera) {
      EXPECT_LT(got.width(), got.height());  // the lying portrait prints upright
    }
  }

  // ---- the order page's way back: the print list with the order as it was ----
  frmBrowers* order = ShownPage<frmBrowers>();
  ASSERT_TRUE(order);
  Click(order->BackButton());
  ASSERT_TRUE(WaitFor([&] { return PrintList() && PrintList()->List() && List().Count() == photo_count; }));
  for (int i = 0; i < photo_count; ++i) EXPECT_EQ(List().Item(i).info, items[std::size_t(i)].info) << i;
  Shot(QStringLiteral("print-list-after-order"), true);

  ASSERT_NO_FATAL_FAILURE(EndOnQuitRequest());
  LeaveResults(WorkFolder(), cart_file);
}

int main(int argc, char** argv) { return JourneyMain(argc, argv); }
