#include "engine/core/paths.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <functional>

namespace {

const QString kDigest = QStringLiteral("0123456789abcdef0123456789abcdef");

struct PathCase {
  const char* routine;
  std::function<QString(const QString&)> call;
  QString in;
  QString out;
};

}  // namespace

TEST(Paths, PathTexts) {
  const PathCase cases[] = {
      {"Trim", TrimTrailingBackslash, "C:\\a\\", "C:\\a"},
      {"Trim", TrimTrailingBackslash, "  C:\\a\\  ", "C:\\a"},
      {"Trim", TrimTrailingBackslash, "  C:\\a  ", "  C:\\a  "},  // no trailing "\": blanks stay
      {"Trim", TrimTrailingBackslash, "C:\\a\\\\", "C:\\a\\"},
      {"Trim", TrimTrailingBackslash, "\\", ""},
      {"Trim", TrimTrailingBackslash, "/home/u/", "/home/u"},
      {"Parent", GetParentFolder, "C:\\a\\b.jpg", "C:\\a"},
      {"Parent", GetParentFolder, "C:\\a\\b\\", "C:\\a"},
      {"Parent", GetParentFolder, "C:\\", ""},
      {"Parent", GetParentFolder, "b.jpg", ""},
      {"Parent", GetParentFolder, "/home/u/a.pag", "/home/u"},
      {"Parent", GetParentFolder, "/x", ""},  // the root folder is the empty text
      {"Name", GetFileNameOfPath, "C:\\a\\b.jpg", "b.jpg"},
      {"Name", GetFileNameOfPath, "C:\\a\\", "a"},
      {"Name", GetFileNameOfPath, "", ""},
      {"Name", GetFileNameOfPath, "a/b\\c.txt", "c.txt"},
      {"Base", GetFileBaseName, "C:\\a\\b.c.jpg", "b.c"},
      {"Base", GetFileBaseName, "C:\\a\\b", "b"},
      {"Base", GetFileBaseName, "C:\\a\\.hidden", ""},
      {"Extension", GetFileExtension, "a.tar.gz", "gz"},
      {"Extension", GetFileExtension, "P.JpG", "JpG"},
      {"Extension", GetFileExtension, "a.", ""},
      {"Extension", GetFileExtension, "C:\\x.y\\b", ""},
      {"Strip", StripHashPrefix, "C:\\w\\image\\" + kDigest + "_beach.jpg", "beach"},
      {"Strip", StripHashPrefix, kDigest + "_a_b.jpg", "a_b"},
      {"Strip", StripHashPrefix, kDigest + "_.jpg", ""},
      {"Strip", StripHashPrefix, "a_b.jpg", "a_b"},
      {"Strip", StripHashPrefix, kDigest.left(31) + "_beach.jpg", kDigest.left(31) + "_beach"},
      {"Strip", StripHashPrefix, kDigest + "x_beach.jpg", kDigest + "x_beach"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(c.call(c.in), c.out) << c.routine << " of \"" << c.in << '"';
}

TEST(Paths, ValidFileNames) {
  for (const char* name : {"我的相簿", "Album 1", "a.b", "a_b-c"})
    EXPECT_TRUE(IsValidFileName(QString::fromUtf8(name))) << name;
  const QString invalid[] = {"",
                             ".",
                             "..",
                             " a",
                             "a ",
                             "a.",
                             ".a",
                             "a\\b",
                             "a/b",
                             "a:b",
                             "a*b",
                             "a?b",
                             "a\"b",
                             "a<b",
                             "a>b",
                             "a|b",
                             QString::fromLatin1("a\0b", 3),
                             "a\tb"};
  for (const QString& name : invalid) EXPECT_FALSE(IsValidFileName(name)) << '"' << name << '"';
}

TEST(Paths, ImageFileTypes) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {"x.jpeg", kFileTypeJpeg},    {"x.JPG", kFileTypeJpeg},    {"photo.JpEg", kFileTypeJpeg},
      {"a.tif", kFileTypeTiff},     {"a.TIFF", kFileTypeTiff},   {"a.gif", kFileTypeGif},
      {"a.bmp", kFileTypeBmp},      {"a.png", kFileTypePng},     {"a.png.bak", kFileTypeUnknown},
      {"x.jfif", kFileTypeUnknown}, {"noext", kFileTypeUnknown}, {"C:\\x.jpg\\b", kFileTypeUnknown}};
  for (auto [path, type] : cases) EXPECT_EQ(GetImageFileType(QLatin1String(path)), type) << path;
}

TEST(Paths, FileLengthIs64Bit) {
  ScratchFolder folder;
  folder.Put(QStringLiteral("Data/small.bin"), "12345");
  EXPECT_EQ(GetFileLength(folder.File(QStringLiteral("data\\SMALL.bin"))), 5);
  EXPECT_EQ(GetFileLength(folder.File(QStringLiteral("missing.bin"))), 0);
  EXPECT_EQ(GetFileLength(folder.File(QStringLiteral("Data"))), 0);

  QFile big(folder.File(QStringLiteral("big.bin")));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  const qint64 five_gib = qint64{5} << 30;
  if (!big.resize(five_gib)) GTEST_SKIP() << "no sparse file of 5 GiB here";
  big.close();
  EXPECT_EQ(GetFileLength(big.fileName()), five_gib);
}

TEST(Paths, CreateFolderTreeUsesFoldersInAnyCase) {
  ScratchFolder folder;
  ASSERT_TRUE(QDir().mkpath(folder.File(QStringLiteral("data/thumb"))));
  EXPECT_TRUE(CreateFolderTree(folder.Path() + QStringLiteral("\\Data\\Thumb\\Big\\")));
  EXPECT_TRUE(QFileInfo(folder.File(QStringLiteral("data/thumb/Big"))).isDir());
  EXPECT_FALSE(QFileInfo::exists(folder.File(QStringLiteral("Data"))));

  EXPECT_TRUE(CreateFolderTree(folder.Path() + QStringLiteral("\\Data\\Thumb\\Big")));  // exists: nothing
  EXPECT_EQ(QDir(folder.File(QStringLiteral("data/thumb"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
            QStringList{"Big"});

  folder.Put(QStringLiteral("file"), "x");
  EXPECT_FALSE(CreateFolderTree(folder.File(QStringLiteral("file/below"))));
}

TEST(Paths, ByteSizes) {
  const QLocale before;
  QLocale::setDefault(QLocale::c());
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "0 B"},           {1023, "1023 B"},         {1024, "1.0 KB"},
      {1280, "1.2 KB"},  // 1.25: half to even
      {1331, "1.3 KB"},     {1048575, "1024.0 KB"},   {1048576, "1.00 MB"},
      {1572864, "1.50 MB"}, {INT32_MAX, "2048.00 MB"}};
  for (auto [count, text] : cases) EXPECT_EQ(FormatByteSize(count), QLatin1String(text)) << count;
  QLocale::setDefault(QLocale(QLocale::German));
  EXPECT_EQ(FormatByteSize(1536), QStringLiteral("1,5 KB"));
  QLocale::setDefault(before);
}

TEST(Paths, SpecialFolderNumbers) {
  const std::pair<std::int16_t, std::int32_t> positions[] = {{-1, 0},  {0, 0},   {1, 0},  {2, 2},
                                                             {11, 11}, {12, 16}, {20, 24}};
  for (auto [position, number] : positions) EXPECT_EQ(MapListIndex(position), number) << position;
}
