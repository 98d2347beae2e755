// The photo-print document: made by the factory for "100000", its order XML, its work file written
// whole and read with every length checked, and its upload file with the order summary posted from it.
#include "engine/variants/print/class_photo_print.h"
#include "engine/variants/print/print_products.h"

#include "demoshop/package_check.h"
#include "document_world.h"
#include "engine/core/language_texts.h"
#include "engine/core/product_tables.h"
#include "engine/document/work_file.h"
#include "imaging/imaging_ops.h"
#include "imaging/layer_stream.h"
#include "platform/block_container.h"
#include "platform/paths.h"
#include "print_fixtures.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <string>
#include <utility>
#include <vector>

using namespace ModulePhotoPrint;

namespace {

constexpr char kDigest[] = "0123456789abcdef0123456789abcdef";

// A print order in a program folder with the digest library and the print mock-up (a 300 x 200 desk
// with one "PICTURE" place of 180 x 120).
struct PrintWorld : DocumentWorld {
  PrintWorld() {
    for (int n = state.LanguageTexts.size(); n <= 640; ++n) state.LanguageTexts.append(NumberedText(n));
    RegisterPrintProducts(factory);
    state.AppFolder = program.Path();
    QFile::link(QStringLiteral(VELLORAN_APP_DIR "/libVeskor.so"), program.File("libVeskor.so"));
    state.CurrentWorkFolder = program.File("My Albums/prints");
    state.Build.OrderPageAddress = QStringLiteral("http://127.0.0.1:8082");
    state.Build.EditionID = QStringLiteral("ED-7");
    state.MachineHddID = QStringLiteral("WD 12/34");
    state.CurrentUserID = QStringLiteral("amy");
    PageSurface mockup;
    mockup.NewPicture(0, 300, 200);
    mockup.Fill(0, QColor(150, 130, 110));
    const int place = mockup.AddObject();
    mockup.SetPicture(place, BlankPicture(180, 120));
    mockup.SetRect(place, QRect(60, 40, 180, 120));
    mockup.SetText(place, QStringLiteral("PICTURE"));
    program.Put(QStringLiteral("Data/Thumb/P0.abt"), WriteLayerStream(mockup).value_or(QByteArray()));
    EXPECT_TRUE(CreateProductByType(services, factory, QString::fromLatin1(kProductPhotoPrint)));
    work = dynamic_cast<ClassPhotoPrint*>(state.CurrentWork.get());
    work->name = QStringLiteral("prints");
    work->ProID = QStringLiteral("P1");
    work->pcid = QStringLiteral("C9");
    work->resolution = 300;
  }

  // A photo copy in the work's image folder (named by a digest and "_"), with its settings, appended.
  QString AddPhoto(const QString& own_name, const PrintPhotoInfo& info, QSize size = QSize(600, 400)) {
    const QString copy = state.CurrentWorkFolder + QStringLiteral("\\image\\") + QLatin1String(kDigest) +
                         QLatin1Char('_') + own_name;
    WriteBytes(ResolvePath(copy), JpegBytes(TwoHalves(size.width(), size.height())));
    work->PictureList().Append(PrintItem{copy, BuildPrintInfoXml(info), {}, PrintPhotoDisplayName(copy)});
    return copy;
  }

  QString WorkFile() const { return state.CurrentWorkFolder + QStringLiteral("/prints.wrk"); }

  ProgramScratchFolder program;
  ClassPhotoPrint* work = nullptr;
};

PrintPhotoInfo Prints(int count, int size = 0) {
  PrintPhotoInfo info;
  info.Count = count;
  info.Size = size;
  return info;
}

pugi::xml_node Root(pugi::xml_document& document, const QString& xml) {
  EXPECT_TRUE(document.load_string(xml.toUtf8().constData()));
  return document.document_element();
}

// A work file of the given blocks as they lie (lengths as given, not as the blocks are).
QByteArray WorkBytes(std::int32_t n, const QByteArray& thumb, std::int32_t m, const QByteArray& xml) {
  return QByteArray("PRNT") + Int32Bytes(n) + thumb + Int32Bytes(m) + xml;
}

}  // namespace

TEST(PhotoPrintDocument, TheFactoryMakesItForItsCode) {
  PrintWorld world;
  ASSERT_NE(world.work, nullptr);
  EXPECT_EQ(world.work->ClassSign(), QStringLiteral("PRNT"));
  EXPECT_EQ(world.work->ProType, QStringLiteral("100000"));
  EXPECT_TRUE(world.work->CheckAllPages());  // also for an empty list
}

TEST(PhotoPrintDocument, OrderXmlLeavesOutCountsBelowOneAndKeepsTheListPositions) {
  PrintWorld world;
  PrintPhotoInfo cropped = Prints(2, 3);
  cropped.Left = 5;
  cropped.Top = 6;
  cropped.Right = 70;
  cropped.Bottom = 80;
  cropped.EnableBorder = 1;
  cropped.Rotate = 90;
  cropped.Warning = 1;
  world.AddPhoto(QStringLiteral("IMG_0001.JPG"), cropped);
  world.AddPhoto(QStringLiteral("skipped.jpg"), Prints(0));
  world.AddPhoto(QStringLiteral("a.b.jpg"), Prints(1, 7));
  const Result<QString> xml = world.work->OrderXml(QString());
  ASSERT_OK(xml);
  EXPECT_TRUE(xml->startsWith(QStringLiteral(
      "<ProInfo><UserID>amy</UserID><AlbumName>prints</AlbumName><ProType>100000</ProType>"
      "<ProID>P1</ProID><PCID>C9</PCID><Name>prints</Name><productName>相片沖印</productName>"
      "<SoftwareID>2</SoftwareID><LicenseID>ED-7</LicenseID><HddID>WD 12/34</HddID>"
      "<WorkVer>2</WorkVer><Resolution>300</Resolution><ResolutionTpt>254</ResolutionTpt>"
      "<Photo Index=\"1\" Photoindex=\"0\" Code=\"100014\" Count=\"2\" Left=\"5\" Top=\"6\" "
      "Right=\"70\" Bottom=\"80\" Border=\"1\" AutoColor=\"0\" AutoLight=\"0\" sizeType=\"3\" "
      "Rotate=\"90\" Name=\"IMG_0001\" fileName=\"0123456789abcdef0123456789abcdef_IMG_0001.JPG\"/>")))
      << *xml;
  pugi::xml_document document;
  const pugi::xml_node root = Root(document, *xml);
  const pugi::xml_node second = root.child("Photo").next_sibling("Photo");
  EXPECT_STREQ(second.attribute("Index").value(), "2");
  EXPECT_STREQ(second.attribute("Photoindex").value(), "2");
  EXPECT_FALSE(second.attribute("Code"));  // size 7 has no product code
  EXPECT_STREQ(second.attribute("sizeType").value(), "7");
  EXPECT_STREQ(second.attribute("Name").value(), "a");
  EXPECT_FALSE(second.next_sibling("Photo"));
  EXPECT_FALSE(root.child("Md5"));
  // A digest goes between AlbumName and ProType.
  const Result<QString> with_digest = world.work->OrderXml(QStringLiteral("d1"));
  ASSERT_OK(with_digest);
  EXPECT_TRUE(with_digest->contains(QStringLiteral("<AlbumName>prints</AlbumName><Md5>d1</Md5><ProType>")));
}

TEST(PhotoPrintDocument, AWorkFileSavedWholeOpensWithEveryItemAsItWas) {
  PrintWorld world;
  PrintPhotoInfo first = Prints(3, 2);
  first.Right = 300;
  first.Bottom = 200;
  first.Autocolor = 1;
  first.Warning = 1;  // display only: not stored
  world.AddPhoto(QStringLiteral("IMG_0001.JPG"), first, QSize(400, 600));
  // No prints for now, but cropped and set: the work keeps it as it is, the order leaves it out.
  PrintPhotoInfo none = Prints(0, 3);
  none.Left = 40;
  none.Top = 20;
  none.Right = 500;
  none.Bottom = 350;
  none.AutoLight = 1;
  none.Rotate = 270;
  world.AddPhoto(QStringLiteral("none.jpg"), none);
  world.AddPhoto(QStringLiteral("third.jpg"), Prints(1, 4));
  ASSERT_OK(world.work->SaveAlbum(world.WorkFile()));
  Result<StoredPrintOrder> stored = ReadPrintWork(world.WorkFile());
  ASSERT_OK(stored);
  const QImage thumb = QImage::fromData(stored->thumbnail, "JPG");
  EXPECT_EQ(thumb.size(), QSize(140, 140));
  const Result<QString> saved = world.work->WorkDescription();
  ASSERT_OK(saved);
  pugi::xml_document document;
  std::vector<std::pair<std::string, std::string>> numbers;
  for (pugi::xml_node p = Root(document, *saved).child("Photo"); p; p = p.next_sibling("Photo"))
    numbers.emplace_back(p.attribute("Index").value(), p.attribute("Photoindex").value());
  EXPECT_EQ(numbers, (std::vector<std::pair<std::string, std::string>>{{"1", "0"}, {"2", "1"}, {"3", "2"}}));

  const QString work_file = world.WorkFile();
  world.state.CurrentWorkFolder.clear();
  world.work->PictureList().Clear();
  world.work->name.clear();
  world.work->resolution = 0;
  ASSERT_OK(world.work->LoadAlbum(work_file));
  EXPECT_EQ(world.state.CurrentWorkFolder, world.program.File("My Albums/prints"));
  EXPECT_EQ(world.work->name, QStringLiteral("prints"));
  EXPECT_EQ(world.work->resolution, 300);
  const PrintList& list = world.work->PictureList();
  ASSERT_EQ(list.Count(), 3);
  first.Warning = 0;
  EXPECT_EQ(list.Item(0).info, BuildPrintInfoXml(first));
  EXPECT_EQ(list.Item(0).caption, QStringLiteral("IMG_0001"));
  EXPECT_EQ(list.Item(1).info, BuildPrintInfoXml(none));
  EXPECT_EQ(list.Item(1).caption, QStringLiteral("none"));
  EXPECT_EQ(ParsePrintInfo(list.Item(2).info), Prints(1, 4));
  EXPECT_EQ(world.host.Progress(), 100);
  EXPECT_TRUE(world.host.messages.isEmpty());
}

TEST(PhotoPrintDocument, AnEmptyListReplacesAnOlderLongerFileWithAValidOrder) {
  PrintWorld world;
  world.AddPhoto(QStringLiteral("one.jpg"), Prints(1));
  world.AddPhoto(QStringLiteral("two.jpg"), Prints(1));
  ASSERT_OK(world.work->SaveAlbum(world.WorkFile()));
  const qint64 full = QFileInfo(world.WorkFile()).size();
  world.work->PictureList().Clear();
  ASSERT_OK(world.work->SaveAlbum(world.WorkFile()));
  const QByteArray bytes = FileBytes(world.WorkFile());
  EXPECT_LT(bytes.size(), full);
  EXPECT_EQ(Int32At(bytes, 4), 0);  // a thumbnail of length 0
  const Result<QString> order = world.work->OrderXml(QString());
  ASSERT_OK(order);
  EXPECT_EQ(bytes, WorkBytes(0, {}, std::int32_t(order->toUtf8().size()), order->toUtf8()));
  // Reopened, the removed photos do not come back.
  world.AddPhoto(QStringLiteral("stale.jpg"), Prints(1));
  ASSERT_OK(world.work->LoadAlbum(world.WorkFile()));
  EXPECT_EQ(world.work->PictureList().Count(), 0);
}

TEST(PhotoPrintDocument, OpeningChecksEveryLengthAndEveryStoredName) {
  PrintWorld world;
  const QByteArray good =
      "<ProInfo><AlbumName>prints</AlbumName><ProType>100000</ProType><Resolution>300</Resolution>"
      "<ResolutionTpt>0</ResolutionTpt></ProInfo>";
  const QString path = world.WorkFile();
  struct Case {
    const char* what;
    QByteArray bytes;
  } const broken[] = {
      {"a negative thumbnail length", WorkBytes(-8, {}, good.size(), good)},
      {"a thumbnail length past the end", WorkBytes(1 << 30, {}, good.size(), good)},
      {"an XML length past the end", WorkBytes(0, {}, std::numeric_limits<std::int32_t>::max(), good)},
      {"a negative XML length", WorkBytes(0, {}, -1, good)},
      {"an empty XML block", WorkBytes(0, {}, 0, {})},
      {"an XML that does not parse", WorkBytes(0, {}, 7, "<ProInf")},
      {"another root", WorkBytes(0, {}, 7, "<Other/>")},
  };
  for (const Case& c : broken) {
    SCOPED_TRACE(c.what);
    WriteBytes(ResolvePath(path), c.bytes);
    world.work->PictureList().Append(PrintItem{QStringLiteral("x"), {}, {}, {}});
    EXPECT_FALSE(world.work->LoadAlbum(path));
    EXPECT_EQ(world.work->PictureList().Count(), 0);  // cleared once the sign was right
  }
  // Another sign (or no file) leaves the list as it was.
  WriteBytes(ResolvePath(path), QByteArray("PTBK") + Int32Bytes(0) + Int32Bytes(good.size()) + good);
  world.work->PictureList().Append(PrintItem{QStringLiteral("x"), {}, {}, {}});
  EXPECT_FALSE(world.work->LoadAlbum(path));
  EXPECT_FALSE(world.work->LoadAlbum(world.program.File("none.wrk")));
  EXPECT_EQ(world.work->PictureList().Count(), 1);

  // A resolution of templates 0 takes the product's default; names that are no plain file names and
  // photos that are gone are passed over; a Photo that cannot be read stops the reading with text 246.
  world.AddPhoto(QStringLiteral("kept.jpg"), Prints(1));
  WriteBytes(world.program.File("secret.jpg"), JpegBytes(TwoHalves(60, 40)));
  const QByteArray photos =
      "<ProInfo><AlbumName>prints</AlbumName><ProType>100000</ProType><ResolutionTpt>0</ResolutionTpt>"
      "<Photo Count='1' Left='0' Top='0' Right='0' Bottom='0' Border='0' AutoColor='0' AutoLight='0' "
      "sizeType='0' Rotate='0' fileName='..\\..\\..\\secret.jpg'/>"
      "<Photo Count='1' Left='0' Top='0' Right='0' Bottom='0' Border='0' AutoColor='0' AutoLight='0' "
      "sizeType='0' Rotate='0' fileName='gone.jpg'/>"
      "<Photo Count='2.5' Left='0' Top='0' Right='0' Bottom='0' Border='1' AutoColor='0' AutoLight='0' "
      "sizeType='1' Rotate='0' fileName='0123456789abcdef0123456789abcdef_kept.jpg'/>"
      "<Photo Count='1' Left='0' Top='0' Right='0' Bottom='0' Border='0' AutoColor='0' AutoLight='0' "
      "sizeType='x' Rotate='0' fileName='0123456789abcdef0123456789abcdef_kept.jpg'/>"
      "<Photo Count='1' Left='0' Top='0' Right='0' Bottom='0' Border='0' AutoColor='0' AutoLight='0' "
      "sizeType='0' Rotate='0' fileName='0123456789abcdef0123456789abcdef_kept.jpg'/></ProInfo>";
  WriteBytes(ResolvePath(path), WorkBytes(0, {}, photos.size(), photos));
  ASSERT_OK(world.work->LoadAlbum(path));
  EXPECT_EQ(world.work->resolutionTpt, GetProductDpi(QStringLiteral("100000")));
  const PrintList& list = world.work->PictureList();
  ASSERT_EQ(list.Count(), 1);
  PrintPhotoInfo kept = Prints(2, 1);
  kept.EnableBorder = 1;
  EXPECT_EQ(ParsePrintInfo(list.Item(0).info), kept);
  ASSERT_EQ(world.host.messages.size(), 1);
  EXPECT_EQ(world.host.messages[0], NumberedText(Texts::kPrintOrderDamaged));
  EXPECT_EQ(world.host.titles[0], NumberedText(Texts::kMessageTitle));
}

// A stored count is held where the information box holds a typed one (at most 9999), and never below
// 0: a count of 2 billion would be priced and ordered as it stands.
TEST(PhotoPrintDocument, StoredCountsOpenHeldToWhatTheCountBoxHolds) {
  PrintWorld world;
  world.AddPhoto(QStringLiteral("kept.jpg"), Prints(1));
  const struct {
    const char* stored;
    std::int32_t opened;
  } counts[] = {{"2000000000", 9999}, {"10000", 9999}, {"9999", 9999}, {"12", 12}, {"0", 0}, {"-3", 0}};
  QByteArray photos = "<ProInfo><AlbumName>prints</AlbumName><ProType>100000</ProType>";
  for (const auto& c : counts) {
    photos += QByteArray("<Photo Count='") + c.stored +
              "' Left='0' Top='0' Right='0' Bottom='0' Border='0' AutoColor='0' AutoLight='0' sizeType='0' "
              "Rotate='0' fileName='0123456789abcdef0123456789abcdef_kept.jpg'/>";
  }
  photos += "</ProInfo>";
  WriteBytes(ResolvePath(world.WorkFile()), WorkBytes(0, {}, std::int32_t(photos.size()), photos));
  ASSERT_OK(world.work->LoadAlbum(world.WorkFile()));
  const PrintList& list = world.work->PictureList();
  ASSERT_EQ(list.Count(), int(std::size(counts)));
  for (int i = 0; i < list.Count(); ++i)
    EXPECT_EQ(ParsePrintInfo(list.Item(i).info).Count, counts[i].opened) << counts[i].stored;
  EXPECT_EQ(SumPrintCountsBySize(list)[0], 9999 * 3 + 12);
  EXPECT_TRUE(world.host.messages.isEmpty());
}

TEST(PhotoPrintDocument, TheUploadFileHoldsEveryItemAndTheOrderSummaryItsFirstBlocks) {
  PrintWorld world;
  world.AddPhoto(QStringLiteral("one.jpg"), Prints(1), QSize(900, 600));
  world.AddPhoto(QStringLiteral("two.jpg"), Prints(0, 3), QSize(600, 900));
  const QString package = world.state.CurrentWorkFolder + QStringLiteral("\\Upload\\prints");
  WriteBytes(ResolvePath(package), QByteArray(300000, 'x'));  // an older package of the same name
  world.host.SetStatusTag(QStringLiteral("tag "));
  ASSERT_EQ(world.work->CreateUploadFile(package), QString());
  EXPECT_EQ(world.host.Progress(), 100);
  EXPECT_EQ(world.host.Status(), QStringLiteral("tag 100%"));

  const QByteArray bytes = FileBytes(ResolvePath(package));
  ASSERT_TRUE(bytes.startsWith("PRNT"));
  qsizetype at = 4;
  const auto block = [&]() {
    const std::int32_t length = Int32At(bytes, at);
    const QByteArray taken = bytes.mid(at + 4, length);
    at += 4 + length;
    return taken;
  };
  const QByteArray xml = block();
  const Result<QString> order = world.work->OrderXml(QString());
  ASSERT_OK(order);
  EXPECT_EQ(xml, order->toUtf8());
  const QByteArray thumb = block();
  EXPECT_EQ(QImage::fromData(thumb, "JPG").size(), QSize(140, 140));
  EXPECT_EQ(Int32At(bytes, at), 2);  // every item, the one of count 0 too
  at += 4;
  const QSize papers[] = {QSize(1520, 1020), QSize(1520, 2030)};  // as each photo lies
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(block(), world.work->PictureList().Item(i).info.toUtf8());
    EXPECT_EQ(QImage::fromData(block(), "JPG").size(), papers[i]);
    EXPECT_EQ(QImage::fromData(block(), "JPG").height(), 450);
  }
  EXPECT_EQ(at, bytes.size());  // the older, longer package is gone
  // The shop takes it: every print at its paper's sides with the order's resolution.
  const Result<ReceivedPackage> received = CheckUploadPackage(bytes);
  ASSERT_OK(received);
  EXPECT_TRUE(received->walked);
  ASSERT_EQ(received->photo_prints.size(), 2u);
  EXPECT_EQ(received->photo_prints[1].dpi, 300);

  world.work->ShowOrderInfo(package);
  const QByteArray& body = world.windows.order_body;
  EXPECT_EQ(world.windows.order_address, QStringLiteral("http://127.0.0.1:8082/cartd.aspx?id=WD%2012%2F34"));
  ASSERT_TRUE(body.startsWith("PRNT"));
  EXPECT_EQ(Int32At(body, 4), 32);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$"))
                  .match(QString::fromLatin1(body.mid(8, 32)))
                  .hasMatch());
  EXPECT_EQ(body.mid(40),
            Int32Bytes(std::int32_t(xml.size())) + xml + Int32Bytes(std::int32_t(thumb.size())) + thumb);
}

// A photo that the list found unreadable stays in the list and in the saved work, and out of the price,
// the order and the upload file, whose records are those of the photos sent.
TEST(PhotoPrintDocument, APhotoTheListCannotReadStaysOutOfThePriceAndTheOrder) {
  PrintWorld world;
  world.AddPhoto(QStringLiteral("one.jpg"), Prints(2));
  const QString cut = world.AddPhoto(QStringLiteral("cut.jpg"), Prints(3));
  world.AddPhoto(QStringLiteral("three.jpg"), Prints(1, 1));
  WriteBytes(ResolvePath(cut), FileBytes(ResolvePath(cut)).left(300));
  world.work->PictureList().SetProblem(1, PictureProblem::kCutShort);
  EXPECT_EQ(world.work->PictureList().OrderedItems(), (std::vector<int>{0, 2}));
  const PrintSizeTotals totals = ModulePhotoPrint::SumPrintCountsBySize(world.work->PictureList());
  EXPECT_EQ(totals[0], 2);
  EXPECT_EQ(totals[1], 1);

  const Result<QString> order = world.work->OrderXml(QString());
  ASSERT_OK(order);
  pugi::xml_document document;
  const pugi::xml_node first = Root(document, *order).child("Photo");
  const pugi::xml_node second = first.next_sibling("Photo");
  EXPECT_STREQ(first.attribute("Photoindex").value(), "0");
  EXPECT_STREQ(second.attribute("Photoindex").value(), "1");
  EXPECT_STREQ(second.attribute("Name").value(), "three");
  EXPECT_FALSE(second.next_sibling("Photo"));
  const Result<QString> saved = world.work->WorkDescription();
  ASSERT_OK(saved);
  EXPECT_TRUE(saved->contains(QStringLiteral("_cut.jpg")));

  const QString package = world.state.CurrentWorkFolder + QStringLiteral("\\Upload\\prints");
  ASSERT_EQ(world.work->CreateUploadFile(package), QString());
  const Result<ReceivedPackage> received = CheckUploadPackage(FileBytes(ResolvePath(package)));
  ASSERT_OK(received);
  ASSERT_EQ(received->photo_prints.size(), 2u);
}

TEST(PhotoPrintDocument, AnUploadThatCannotBeCompletedLeavesNoFile) {
  PrintWorld world;
  const QString package = world.state.CurrentWorkFolder + QStringLiteral("\\Upload\\prints");
  world.AddPhoto(QStringLiteral("one.jpg"), Prints(1));
  const QString gone = world.AddPhoto(QStringLiteral("gone.jpg"), Prints(1));
  const QString broken = world.AddPhoto(QStringLiteral("broken.jpg"), Prints(1));
  const QString sizeless = world.AddPhoto(QStringLiteral("sizeless.jpg"), Prints(1, 9));
  // A bitmap cut short, whose decoder would print its missing rows black.
  const QString cut = world.AddPhoto(QStringLiteral("cut.bmp"), Prints(1));
  ASSERT_TRUE(QFile::remove(ResolvePath(gone)));
  WriteBytes(ResolvePath(broken), "no picture in here");
  QByteArray bitmap;
  QBuffer buffer(&bitmap);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
  ASSERT_TRUE(TwoHalves(600, 400).save(&buffer, "BMP"));
  WriteBytes(ResolvePath(cut), bitmap.left(bitmap.size() / 2));
  // Each photo that cannot be printed is named by the customer's own file name with the real reason,
  // and no package is left.
  EXPECT_EQ(world.work->CreateUploadFile(package),
            NumberedText(Texts::kPrintPhotoMissing) + QStringLiteral("gone.jpg\r\n") +
                NumberedText(Texts::kPrintPhotoCannotBeRead) + QStringLiteral("broken.jpg") +
                NumberedText(Texts::kPhotoReasonSeparator) + NumberedText(Texts::kPhotoProblemNotAPhoto) +
                QStringLiteral("\r\n") + NumberedText(Texts::kPrintSizeInvalid) +
                QStringLiteral("sizeless.jpg\r\n") + NumberedText(Texts::kPrintPhotoCannotBeRead) +
                QStringLiteral("cut.bmp") + NumberedText(Texts::kPhotoReasonSeparator) +
                NumberedText(Texts::kPhotoProblemCutShort) + QStringLiteral("\r\n"));
  EXPECT_FALSE(QFileInfo::exists(ResolvePath(package)));

  // A cancel after the first photo is a failure, and the part written is not left behind.
  world.work->PictureList().Clear();
  world.AddPhoto(QStringLiteral("one.jpg"), Prints(1));
  world.AddPhoto(QStringLiteral("two.jpg"), Prints(1));
  world.host.on_events = [&world]() { world.state.CancelLoading = world.host.events >= 1; };
  EXPECT_FALSE(world.work->CreateUploadFile(package).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(ResolvePath(package)));
  EXPECT_TRUE(QDir(ResolvePath(world.state.CurrentWorkFolder + QStringLiteral("\\Upload")))
                  .entryList(QDir::Files | QDir::Hidden)
                  .isEmpty());
  world.state.CancelLoading = false;
  world.host.on_events = nullptr;

  // A work name that is no plain file name never names a package.
  world.work->name = QStringLiteral("../prints");
  EXPECT_FALSE(world.work->CreateUploadFile(package).isEmpty());
  world.work->name = QStringLiteral("prints");
  world.work->PictureList().Clear();
  EXPECT_FALSE(world.work->CreateUploadFile(package).isEmpty());  // nothing to order
}

TEST(PhotoPrintDocument, TheOrderSummaryIsNotPostedWithoutADigest) {
  PrintWorld world;
  // No digest library: the digest cannot be made, and nothing is posted.
  QFile::remove(world.program.File("libVeskor.so"));
  world.AddPhoto(QStringLiteral("one.jpg"), Prints(1));
  const QString package = world.state.CurrentWorkFolder + QStringLiteral("\\Upload\\prints");
  ASSERT_EQ(world.work->CreateUploadFile(package), QString());
  world.work->ShowOrderInfo(package);
  EXPECT_TRUE(world.windows.order_body.isEmpty());
  EXPECT_FALSE(world.host.messages.isEmpty());
  // A missing package neither.
  world.work->ShowOrderInfo(world.state.CurrentWorkFolder + QStringLiteral("\\Upload\\none"));
  EXPECT_TRUE(world.windows.order_body.isEmpty());
}

// A package that is whole, whose blocks read, but whose digest comes back as no digest ("ERROR" for a
// file the library cannot read, blanks for one it does not find) is not posted: the cart would take an
// order it cannot match to any package. The customer reads why.
TEST(PhotoPrintDocument, TheOrderSummaryIsNotPostedWithAnAnswerThatIsNoDigest) {
  for (const char* answer : {"error", "blanks"}) {
    SCOPED_TRACE(answer);
    PrintWorld world;
    world.AddPhoto(QStringLiteral("one.jpg"), Prints(1));
    const QString package = world.state.CurrentWorkFolder + QStringLiteral("\\Upload\\prints");
    ASSERT_EQ(world.work->CreateUploadFile(package), QString());
    QByteArray block;
    ASSERT_TRUE(world.work->ReadBLOBUploadFile(package, QStringLiteral("XML"), block));
    ASSERT_TRUE(world.work->ReadBLOBUploadFile(package, QStringLiteral("THUMB"), block));
    // The real library first: the summary goes.
    world.work->ShowOrderInfo(package);
    ASSERT_FALSE(world.windows.order_body.isEmpty());
    world.windows.order_body.clear();
    world.windows.order_address.clear();

    ProgramScratchFolder stand_in;
    world.state.AppFolder = stand_in.Path();
    ASSERT_TRUE(QFile::link(QStringLiteral(VELLORAN_STAND_IN_DIGESTS "/") + QLatin1String(answer) +
                                QStringLiteral("/libVeskor.so"),
                            stand_in.File("libVeskor.so")));
    world.work->ShowOrderInfo(package);
    EXPECT_TRUE(world.windows.order_body.isEmpty());
    EXPECT_TRUE(world.windows.order_address.isEmpty());
    EXPECT_EQ(world.host.messages, QStringList{NumberedText(Texts::kOrderNotSent)});
  }
}

TEST(PhotoPrintDocument, TheThumbnailLaysTheFirstPhotoIntoTheInstalledPrintMockup) {
  PrintWorld world;
  // The mock-up as the build installs it.
  QFile::remove(world.program.File("Data/Thumb/P0.abt"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(VELLORAN_APP_DIR "/Data/Thumb/P0.abt"),
                          world.program.File("Data/Thumb/P0.abt")));
  const QString portrait = world.AddPhoto(QStringLiteral("portrait.jpg"), Prints(1), QSize(400, 600));
  const Result<QByteArray> whole = world.work->CoverMockup(portrait, 0, false, 2);
  ASSERT_OK(whole);
  const QImage scene = QImage::fromData(*whole, "JPG");
  EXPECT_EQ(scene.size(), QSize(960, 720));
  QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR));
  scene.save(QStringLiteral(VELLORAN_SCREENS_DIR "/print-mockup.png"));
  // The portrait photo is turned a quarter to lie in the landscape place: its red left half on top.
  EXPECT_LT(Distance(scene.pixel(480, 300), kLeftColour), 60);
  EXPECT_LT(Distance(scene.pixel(480, 460), kRightColour), 60);
  const QImage thumb = QImage::fromData(world.work->CreateThumb(portrait, QString(), 1, false, 2), "JPG");
  EXPECT_EQ(thumb.size(), QSize(140, 140));
  thumb.save(QStringLiteral(VELLORAN_SCREENS_DIR "/print-thumbnail.png"));
  EXPECT_LT(Distance(thumb.pixel(70, 2), Qt::white), 20);  // boxed on white above and below

  // Without the installed mock-up the photo itself is the thumbnail.
  QFile::remove(world.program.File("Data/Thumb/P0.abt"));
  const QImage plain = QImage::fromData(world.work->CreateThumb(portrait, QString(), 1, false, 2), "JPG");
  EXPECT_EQ(plain.size(), QSize(140, 140));
  EXPECT_LT(Distance(plain.pixel(50, 70), kLeftColour), 40);
  EXPECT_TRUE(world.work->CreateThumb(world.program.File("none.jpg"), QString(), 1, false, 2).isEmpty());
}

// A stored name that is no plain file name gives way to the work file's own name, so that the saves
// that follow, of the work and of its upload file, stay in the work's folder.
TEST(PhotoPrintDocument, AStoredNameThatIsNoPlainFileNameGivesWayToTheWorkFilesOwnName) {
  PrintWorld world;
  world.AddPhoto(QStringLiteral("one.jpg"), Prints(1));
  ASSERT_OK(world.work->SaveAlbum(world.WorkFile()));
  Result<WorkFileParts> parts = ReadWorkFile(world.WorkFile(), QStringLiteral("PRNT"));
  ASSERT_OK(parts);
  parts->description.replace("<AlbumName>prints</AlbumName>", "<AlbumName>../../x</AlbumName>");
  WriteBytes(world.WorkFile(), *BuildWorkFile(QStringLiteral("PRNT"), parts->cover, parts->description));

  world.work->name.clear();
  ASSERT_OK(world.work->LoadAlbum(world.WorkFile()));
  EXPECT_EQ(world.work->name, QStringLiteral("prints"));
  // Saved as the print list and the work tasks save it.
  const QString folder = world.state.CurrentWorkFolder;
  ASSERT_OK(world.work->SaveAlbum(folder + QLatin1Char('\\') + world.work->name + QStringLiteral(".wrk")));
  ASSERT_EQ(world.work->CreateUploadFile(folder + QStringLiteral("\\Upload\\") + world.work->name),
            QString());
  QStringList made;
  for (QDirIterator walk(world.program.Path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
       walk.hasNext();) {
    const QString path = walk.next();
    if (QFileInfo(path).fileName().startsWith(QLatin1Char('x'))) made.append(path);
  }
  EXPECT_TRUE(made.isEmpty()) << made.join(QLatin1Char(' '));
  EXPECT_TRUE(QFileInfo(ResolvePath(folder + QStringLiteral("\\Upload\\prints"))).isFile());
}

// The upload file is written in the work's folder only: an upload folder that a link puts outside it
// is refused, and what the link leads to stays as it was.
TEST(PhotoPrintDocument, AnUploadFolderLinkedOutsideTheWorkIsRefused) {
  PrintWorld world;
  world.AddPhoto(QStringLiteral("one.jpg"), Prints(1));
  ScratchFolder outside;
  const QString older = outside.Put(QStringLiteral("prints"), "an older upload file");
  ASSERT_TRUE(QFile::setPermissions(older, QFile::ReadOwner));
  const QFileDevice::Permissions mode = QFile::permissions(older);
  ASSERT_TRUE(
      QFile::link(outside.Path(), ResolvePath(world.state.CurrentWorkFolder) + QStringLiteral("/Upload")));
  EXPECT_TRUE(world.work->CreateUploadFile(world.state.CurrentWorkFolder + QStringLiteral("\\Upload\\prints"))
                  .startsWith(NumberedText(Texts::kUploadFileFailed)));
  EXPECT_EQ(FileBytes(older), QByteArray("an older upload file"));
  EXPECT_EQ(QFile::permissions(older), mode);
  EXPECT_EQ(QDir(outside.Path()).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("prints")});
}

TEST(PhotoPrintDocument, APhotoCopyLinkedOutsideTheWorkIsMissingAndNothingOfItIsSent) {
  PrintWorld world;
  const QString package = world.state.CurrentWorkFolder + QStringLiteral("\\Upload\\prints");
  world.AddPhoto(QStringLiteral("one.jpg"), Prints(1));
  ScratchFolder outside;
  const QString picture = outside.Put(QStringLiteral("holiday.jpg"), JpegBytes(TwoHalves(600, 400)));
  ASSERT_TRUE(QFile::setPermissions(picture, QFile::ReadOwner));
  const QByteArray bytes = FileBytes(picture);
  const QFileDevice::Permissions mode = QFile::permissions(picture);
  // One copy is a link to the picture outside, another a link to a file the work holds elsewhere.
  const QString linked = world.AddPhoto(QStringLiteral("linked.jpg"), Prints(1));
  ASSERT_TRUE(QFile::remove(ResolvePath(linked)));
  ASSERT_TRUE(QFile::link(picture, ResolvePath(linked)));
  const QString inside = world.AddPhoto(QStringLiteral("inside.jpg"), Prints(2));
  const QString kept = ResolvePath(world.state.CurrentWorkFolder) + QStringLiteral("/kept.jpg");
  ASSERT_TRUE(QFile::rename(ResolvePath(inside), kept));
  ASSERT_TRUE(QFile::link(kept, ResolvePath(inside)));

  EXPECT_EQ(world.work->CreateUploadFile(package),
            NumberedText(Texts::kPrintPhotoMissing) + QStringLiteral("linked.jpg\r\n"));
  EXPECT_FALSE(QFileInfo::exists(ResolvePath(package)));

  // Without it, the one inside is followed and sent whole.
  world.work->PictureList().Remove(1);
  ASSERT_EQ(world.work->CreateUploadFile(package), QString());
  const Result<ReceivedPackage> received = CheckUploadPackage(FileBytes(ResolvePath(package)));
  ASSERT_OK(received);
  EXPECT_EQ(received->photo_prints.size(), 2u);
  EXPECT_EQ(FileBytes(picture), bytes);
  EXPECT_EQ(QFile::permissions(picture), mode);
}
