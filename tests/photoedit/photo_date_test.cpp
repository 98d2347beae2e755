// The viewer's date of a photo: the Exif date taken when the header has a valid one, else the file's
// own date; on fixtures that hold each case and on the corpus photos, which carry no date taken.
#include "ui/photoedit/photo_date.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString Fixture(const char* name) {
  return QStringLiteral(VELLORAN_PHOTOEDIT_FIXTURES "/") + QString::fromLatin1(name);
}
}  // namespace

TEST(PhotoDate, ExifDateTextTakesTheDatePartOfValidDates) {
  struct Case {
    const char* text;
    std::optional<QString> date;
  } const cases[] = {
      {"2019:05:04 12:30:00", QStringLiteral("2019:05:04")},
      {"2019:05:04", QStringLiteral("2019:05:04")},
      {"  2019-05-04 12:30:00", QStringLiteral("2019:05:04")},  // other separators, blanks round it
      {"2019/05/04T12:30", QStringLiteral("2019:05:04")},
      {"2020:02:29 00:00:00", QStringLiteral("2020:02:29")},  // a leap day
      {"2019:02:29 00:00:00", std::nullopt},                  // no such day
      {"0000:00:00 00:00:00", std::nullopt},                  // a camera whose clock was not set
      {"    :  :     :  :  ", std::nullopt},
      {"2019:13:01 00:00:00", std::nullopt},
      {"2019:05-04 00:00:00", std::nullopt},  // mixed separators
      {"20190504 123000", std::nullopt},
      {"2019:05:045", std::nullopt},  // more digits than a date
      {"2019:05:0", std::nullopt},
      {"", std::nullopt},
      {"２０１９:05:04", std::nullopt},  // digits of another script
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ExifDateText(QString::fromUtf8(c.text)), c.date);
  }
}

TEST(PhotoDate, FixturesGiveTheExifDateElseTheFileDate) {
  struct Case {
    const char* name;
    const char* exif_date;  // nullptr: the file's own date
  } const cases[] = {
      {"exif-date-taken.jpg", "2019:05:04"},
      {"exif-date-taken-turned-6.jpg", "2021:11:30"},
      {"exif-without-date.jpg", nullptr},
      {"exif-unset-camera-clock.jpg", nullptr},
      {"no-exif.jpg", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = Fixture(c.name);
    Result<QString> date = ReadPhotoDate(path);
    ASSERT_OK(date);
    const QString expected =
        c.exif_date ? QString::fromLatin1(c.exif_date) : FileDateText(FileCreationDate(path));
    EXPECT_EQ(*date, expected);
    EXPECT_EQ(date->size(), 10);
  }
}

TEST(PhotoDate, FileDateIsTheBirthTimeElseTheModificationTime) {
  ScratchFolder scratch;
  const QString path = scratch.Put(QStringLiteral("copy.jpg"), FileBytes(Fixture("no-exif.jpg")));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  const QDateTime modified(QDate(2003, 7, 9), QTime(10, 0, 0));
  ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
  file.close();
  const QFileInfo info(path);
  const QDateTime expected = info.birthTime().isValid() ? info.birthTime() : modified;
  EXPECT_EQ(FileCreationDate(path), expected);
  Result<QString> date = ReadPhotoDate(path);
  ASSERT_OK(date);
  EXPECT_EQ(*date, FileDateText(expected));
  EXPECT_FALSE(FileCreationDate(scratch.File(QStringLiteral("missing.jpg"))).isValid());
}

TEST(PhotoDate, DamagedOrMissingFilesFail) {
  EXPECT_FALSE(ReadPhotoDate(Fixture("exif-date-truncated.jpg")).has_value());
  EXPECT_FALSE(ReadPhotoDate(Fixture("missing.jpg")).has_value());
}

TEST(PhotoDate, CorpusPhotosWithoutADateTakenShowTheirFileDate) {
  SKIP_WITHOUT_CORPUS();
  const QDir folder(CorpusFolder() + QStringLiteral("/exif-orientation"));
  const QStringList photos = folder.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(photos.isEmpty());
  for (const QString& name : photos) {
    SCOPED_TRACE(name.toStdString());
    const QString path = folder.filePath(name);
    Result<QString> date = ReadPhotoDate(path);
    ASSERT_OK(date);
    EXPECT_EQ(*date, FileDateText(FileCreationDate(path)));
  }
}
