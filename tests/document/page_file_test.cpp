/*
 * Checks that a page written to its file comes back with the same values, thumbnail and layer
 * stream. One file holds all three as separate blocks behind the product's page sign, and a read
 * names the block it wants. The tests go through the work's own save and read as well as through
 * the free functions that build a file, read a block and parse the values, so a change of the
 * format has to keep both in step.
 */
#include "engine/document/page_file.h"

#include "document_world.h"
#include "imaging/layer_stream.h"

#include <gtest/gtest.h>

#include <QFile>

TEST(PageFile, APageReadsBackWithItsValuesPictureAndLayerStream) {
  ScratchFolder folder;
  DocumentWorld world;
  ProductDocument& work = world.MakePhotobook();
  world.state.CurrentWorkFolder = folder.Path();
  work.SetalbumWidth(120);
  work.SetalbumHeight(60);
  EXPECT_OK(work.SetPagesCount(2));
  PageEntry values;
  values.PagesFilename = QStringLiteral("page\\1.pag");
  values.PageUsedFile0 = QStringLiteral("*ABC_X.JPG**ABC_Y.JPG*");
  values.PageTemplateID0 = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
  // Characters outside ASCII and the XML signs & and < must survive the way through the values
  // block.
  values.PagesName = QStringLiteral("名字 & <b>");
  work.SetPagesFilename(1, values.PagesFilename);
  work.SetPageUsedFile0(1, values.PageUsedFile0);
  work.SetPageTemplateID0(1, values.PageTemplateID0);
  work.SetPagesName(1, values.PagesName);
  PutPageOnSurface(world.surface, 120, 60, 1);
  // Taken before the save, so the comparison below is with what the surface held at that moment.
  const QByteArray stream = *WriteLayerStream(world.surface);
  ASSERT_OK(work.SavePage(1));

  const QString path = folder.File("page/1.pag");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("PBP"));
  // The stored page holds this 13-byte mark and not the 13 bytes of IMAGEENLAYERS, yet the layers
  // read back equal the original stream, so reading has to undo the change.
  EXPECT_TRUE(bytes.contains("VELLORANPAGES"));
  EXPECT_FALSE(bytes.contains("IMAGEENLAYERS"));

  QByteArray xml, thumb, layers;
  ASSERT_TRUE(work.ReadBLOBPage(path, QStringLiteral("xml"), xml));
  ASSERT_TRUE(work.ReadBLOBPage(path, QStringLiteral("Thumb"), thumb));
  ASSERT_TRUE(work.ReadBLOBPage(path, QStringLiteral("LYR"), layers));
  EXPECT_EQ(layers, stream);
  EXPECT_EQ(QImage::fromData(thumb, "JPG").size(), QSize(120, 60));
  const Result<PageEntry> parsed = ParsePageXml(QString::fromUtf8(xml));
  ASSERT_OK(parsed);
  PageEntry expected = values;
  // The entry's file name is not among the stored values; a parsed page comes back without it.
  expected.PagesFilename.clear();
  expected.PagesResult = QStringLiteral("t147");  // the check at the save: the layer's frame is empty
  EXPECT_EQ(*parsed, expected);
  EXPECT_TRUE(QString::fromUtf8(xml).startsWith(QStringLiteral("<Values><V01")));
  // A failed read must leave the caller's buffer as it was, which a buffer that starts out empty
  // could not show.
  QByteArray untouched = "untouched";
  EXPECT_FALSE(work.ReadBLOBPage(path, QStringLiteral("PRE"), untouched));
  EXPECT_EQ(untouched, "untouched");

  // The page sign decides: a page of another product is not read at all.
  EXPECT_FALSE(ReadPageBlock(path, QStringLiteral("ABP"), PageBlock::Values).has_value());
}

TEST(PageFile, ShortLayerStreamsKeepTheirSignatureRules) {
  ScratchFolder folder;
  // A stream of exactly 13 bytes is stored unmarked and reads back with the stream's signature.
  const QByteArray thirteen = "ABCDEFGHIJKLM";
  const QString exact =
      folder.Put("13.pag", *BuildPageFile(QStringLiteral("PBP"), QStringLiteral("<Values/>"), "j", thirteen));
  EXPECT_TRUE(QFile(exact).open(QIODevice::ReadOnly));
  const Result<QByteArray> read = ReadPageBlock(exact, QStringLiteral("PBP"), PageBlock::Layers);
  ASSERT_OK(read);
  // Reading puts the signature over the first 13 bytes, so here nothing of ABCDEFGHIJKLM is left.
  EXPECT_EQ(*read, QByteArray(kLayerStreamSignature));
  // One byte less than the signature makes the layer block unreadable, while the thumbnail of the
  // same file can still be read.
  const QString twelve = folder.Put("12.pag", *BuildPageFile(QStringLiteral("PBP"), {}, "j", "ABCDEFGHIJKL"));
  EXPECT_FALSE(ReadPageBlock(twelve, QStringLiteral("PBP"), PageBlock::Layers).has_value());
  EXPECT_TRUE(ReadPageBlock(twelve, QStringLiteral("PBP"), PageBlock::Thumb).has_value());
}

// Success does not prove that values were found: text that is not XML succeeds with a default
// entry, and only XML with another root is an error.
TEST(PageFile, PageValuesOfAnotherRootFailWhileNoXmlGivesEmptyValues) {
  EXPECT_FALSE(ParsePageXml(QStringLiteral("<Other><V01>x</V01></Other>")).has_value());
  const Result<PageEntry> none = ParsePageXml(QStringLiteral("not xml"));
  ASSERT_OK(none);
  EXPECT_EQ(*none, PageEntry{});
  const Result<PageEntry> blanks =
      ParsePageXml(QStringLiteral("<Values><V01>,t144</V01><V02>  a </V02></Values>"));
  ASSERT_OK(blanks);
  // The leading comma belongs to the result text and the blanks to the name, so parsing must trim
  // neither.
  EXPECT_EQ(blanks->PagesResult, QStringLiteral(",t144"));
  EXPECT_EQ(blanks->PagesName, QStringLiteral("  a "));
}
