/*
 * Tests the design folder that the build wrote, by reading it back from disk and by drawing it
 * anew. The first test hands each file found to the helper for its kind, which reads the header
 * and blocks, decodes the pictures, holds them against each other and ends with the CRC test on
 * copies. The second looks at names, counts and identifiers without opening a design file. The
 * third writes the whole folder into a scratch place and compares the bytes. The build's folder is
 * shared by all three and only read, so they can run in any order.
 */
#include "design_folder.h"
#include "design_style.h"
#include "designs_test_support.h"
#include "materials.h"
#include "themes.h"

#include "engine/core/design_file.h"
#include "engine/core/frame_file.h"
#include "engine/core/mask_file.h"
#include "engine/core/mrs_file.h"
#include "engine/core/path_texts.h"
#include "platform/paths.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <algorithm>

namespace {

// The CRC test on a copy: it passes, and the copy with one byte changed inside the stamped range
// fails and is deleted, so the stamp covers what it should.
template <class Verify>
void ExpectStampHolds(const QString& path, qint64 crc_start, Verify verify) {
  // Works on copies because verify deletes a file whose stamp is wrong, and the built folder has
  // to stay whole for the other tests.
  ScratchFolder scratch;
  const QByteArray bytes = FileBytes(path);
  // At least one byte must follow crc_start, or the middle taken below would lie outside the file.
  ASSERT_GT(bytes.size(), crc_start) << path;
  const QString copy = scratch.Put(QStringLiteral("copy"), bytes);
  EXPECT_TRUE(verify(copy)) << path;
  EXPECT_TRUE(QFile::exists(copy)) << path;
  QByteArray damaged = bytes;
  // The middle of the stamped range: with crc_start 100 and 300 bytes it is 100 + 200 / 2 = 200.
  // Inverting all bits gives a different byte whatever was there.
  const qsizetype at = crc_start + (bytes.size() - crc_start) / 2;
  damaged[at] = char(~damaged[at]);
  const QString damaged_copy = scratch.Put(QStringLiteral("damaged"), damaged);
  EXPECT_FALSE(verify(damaged_copy)) << path;
  EXPECT_FALSE(QFile::exists(damaged_copy)) << path;
}

// The first opaque and the last clear level that count as "opaque" and "clear" after JPEG.
constexpr int kNearlyClear = 8;
constexpr int kNearlyOpaque = 247;

// Starts from 255, so an image without pixels gives 255 and fails the check for a clear ground.
// Reads one byte per pixel, which holds for the 8-bit grey images of DecodedGrey.
int MinLevel(const QImage& grey) {
  int level = 255;
  for (int y = 0; y < grey.height(); ++y)
    for (int x = 0; x < grey.width(); ++x) level = std::min<int>(level, grey.constScanLine(y)[x]);
  return level;
}
// Starts from 0, so an image without pixels fails the checks for an opaque part.
int MaxLevel(const QImage& grey) {
  int level = 0;
  for (int y = 0; y < grey.height(); ++y)
    for (int x = 0; x < grey.width(); ++x) level = std::max<int>(level, grey.constScanLine(y)[x]);
  return level;
}
int LevelAt(const QImage& grey, double fx, double fy) {
  return grey.constScanLine(std::min(
      grey.height() - 1, int(fy * grey.height())))[std::min(grey.width() - 1, int(fx * grey.width()))];
}

// Checks a background or an adornment, which share one container and differ in SizeMode and
// opacity. A failed ASSERT leaves only this helper, so the calling loop goes on to the next file.
void CheckResource(const FoundMaterial& found) {
  using namespace ModuleMrsFIle;
  SCOPED_TRACE(found.path.toStdString());
  MrsHeader header;
  ASSERT_TRUE(ReadMrsHeader(found.path, header));
  // The header's identifier is trimmed of its padding; found.id comes from the file name, so this
  // ties the name on disk to the one inside.
  EXPECT_EQ(TrimBlanks(header.ResourceId), found.id);
  QByteArray preview, image, alpha;
  ASSERT_TRUE(ReadMrsPart(found.path, QStringLiteral("PRE"), preview));
  ASSERT_TRUE(ReadMrsPart(found.path, QStringLiteral("IMAGE"), image));
  EXPECT_EQ(preview, FileBytes(found.preview_path)) << "the preview beside the file is its PRE";
  EXPECT_FALSE(DecodedColour(preview).isNull());
  const QImage picture = DecodedColour(image);
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(header.Width, header.Height));
  // Not asserted here, because a missing ALPHA is right for a background and wrong for an
  // adornment.
  const bool has_alpha = ReadMrsPart(found.path, QStringLiteral("ALPHA"), alpha);
  if (found.kind == QLatin1String("background")) {
    EXPECT_EQ(header.SizeMode, 0) << "a background is fitted to its page";
    EXPECT_EQ(picture.size(), kPhotoBookSpread);
    EXPECT_FALSE(has_alpha) << "a background is opaque";
  } else {
    EXPECT_EQ(header.SizeMode, kMrsSizeFromHeader) << "an adornment is sized from its header";
    ASSERT_TRUE(has_alpha);
    const QImage opacity = DecodedGrey(alpha);
    EXPECT_EQ(opacity.size(), picture.size());
    // Both ends are needed: a wholly clear plane would pass the first check alone, a wholly opaque
    // one the second alone.
    EXPECT_LE(MinLevel(opacity), kNearlyClear) << "an adornment lies on a clear ground";
    EXPECT_GE(MaxLevel(opacity), kNearlyOpaque);
  }
  ExpectStampHolds(found.path, kMrsCrcStart, VerifyMrsFile);
}

// Checks a border, whose picture, opacity and opening mask all have to agree with the margins and
// opening size in its header.
void CheckFrame(const FoundMaterial& found) {
  using namespace ModuleFrameFile;
  SCOPED_TRACE(found.path.toStdString());
  FrameHeader header;
  ASSERT_TRUE(ReadFrameHeader(found.path, header));
  EXPECT_EQ(TrimBlanks(header.FrameId), found.id);
  EXPECT_TRUE(IsPlainFileName(TrimBlanks(header.FrameMaskId)));
  EXPECT_GT(header.ListNumber, 0);
  QByteArray preview, image, alpha, mask;
  ASSERT_TRUE(ReadFrameSection(found.path, QStringLiteral("PRE"), preview));
  ASSERT_TRUE(ReadFrameSection(found.path, QStringLiteral("IMAGE"), image));
  ASSERT_TRUE(ReadFrameSection(found.path, QStringLiteral("ALPHA"), alpha));
  ASSERT_TRUE(ReadFrameSection(found.path, QStringLiteral("MASK"), mask));
  EXPECT_EQ(preview, FileBytes(found.preview_path));
  // The opening's size places the pixels read below, so a size of zero has to stop the helper
  // here.
  ASSERT_GT(header.OpeningWidth, 0);
  ASSERT_GT(header.OpeningHeight, 0);
  const QImage picture = DecodedColour(image);
  // Margins and opening add up to the whole picture: margins of 50 and 50 beside an opening of 600
  // need a width of 700.
  EXPECT_EQ(picture.size(), QSize(header.MarginLeft + header.OpeningWidth + header.MarginRight,
                                  header.MarginTop + header.OpeningHeight + header.MarginBottom));
  EXPECT_TRUE(alpha.startsWith("\x89PNG")) << "the opacity is a PNG, so that the opening's edge stays exact";
  const QImage opacity = DecodedGrey(alpha);
  ASSERT_EQ(opacity.size(), picture.size());
  // The middle of the opening is clear and the frame itself is opaque somewhere.
  EXPECT_EQ(opacity
                .pixelColor(header.MarginLeft + header.OpeningWidth / 2,
                            header.MarginTop + header.OpeningHeight / 2)
                .red(),
            0);
  // Exact, without the tolerance for JPEG, because a PNG keeps its levels.
  EXPECT_EQ(MaxLevel(opacity), 255);
  // The mask runs the other way from the opacity: it is white where the photo shows, while the
  // frame's opacity is 0 there.
  const QImage opening = DecodedGrey(mask);
  ASSERT_EQ(opening.size(), QSize(header.OpeningWidth, header.OpeningHeight)) << "the mask is the opening's";
  EXPECT_GE(LevelAt(opening, 0.5, 0.5), kNearlyOpaque) << "the photo shows in the opening";
  ExpectStampHolds(found.path, kFrameCrcStart, VerifyFrameFile);
}

void CheckMask(const FoundMaterial& found) {
  using namespace ModuleMaskFile;
  SCOPED_TRACE(found.path.toStdString());
  MaskHeader header;
  ASSERT_TRUE(ReadMaskHeader(found.path, header));
  EXPECT_EQ(TrimBlanks(header.MaskId), found.id);
  EXPECT_GT(header.ListNumber, 0);
  QByteArray preview, mask;
  ASSERT_TRUE(ReadMaskSection(found.path, QStringLiteral("PRE"), preview));
  ASSERT_TRUE(ReadMaskSection(found.path, QStringLiteral("MASK"), mask));
  EXPECT_EQ(preview, FileBytes(found.preview_path));
  const QImage shape = DecodedGrey(mask);
  ASSERT_EQ(shape.size(), QSize(header.MaskWidth, header.MaskHeight));
  // The middle and the corner together tell a shaped mask from a plain white rectangle and from an
  // inverted shape.
  EXPECT_GE(LevelAt(shape, 0.5, 0.5), kNearlyOpaque) << "white in the middle, where the photo shows";
  EXPECT_LE(LevelAt(shape, 0, 0), kNearlyClear) << "black at the corner";
  ExpectStampHolds(found.path, kMaskCrcStart, VerifyMaskFile);
}

}  // namespace

TEST(DesignFolder, EveryFileReadsBackThroughTheProgramsReadersAndPassesItsCrcTest) {
  const std::vector<FoundMaterial> found = FindMaterials(BuiltDesignFolder());
  // With an empty list the loop would pass without having checked a single file.
  ASSERT_FALSE(found.empty()) << BuiltDesignFolder();
  for (const FoundMaterial& material : found) {
    const QString extension = QFileInfo(material.path).suffix();
    if (material.kind == QLatin1String("background") || material.kind == QLatin1String("accessorize")) {
      EXPECT_EQ(extension, QStringLiteral("mrs")) << material.path;
      CheckResource(material);
    } else if (material.kind == QLatin1String("border")) {
      EXPECT_EQ(extension, QStringLiteral("frm")) << material.path;
      CheckFrame(material);
    } else if (material.kind == QLatin1String("mask")) {
      EXPECT_EQ(extension, QStringLiteral("msk")) << material.path;
      CheckMask(material);
    } else if (material.kind == QLatin1String("layout")) {
      EXPECT_EQ(extension, QStringLiteral("lyt")) << material.path;  // read back by themes_tests
    } else {
      // A new kind of folder fails here until it is given a check of its own.
      ADD_FAILURE() << "a material of no known kind: " << material.path;
    }
  }
}

TEST(DesignFolder, OffersARealChoiceUnderPlainStableNames) {
  const std::vector<FoundMaterial> found = FindMaterials(BuiltDesignFolder());
  QMap<QString, int> per_kind;
  QMap<QString, int> per_subject;
  QSet<QString> ids;
  for (const FoundMaterial& material : found) {
    ++per_kind[material.kind];
    // The product is empty except for layouts, so a mask's key has two slashes in a row, as in
    // mask//round, and a layout subject is counted separately for each product type.
    ++per_subject[material.kind + QLatin1Char('/') + material.product + QLatin1Char('/') + material.subject];
    if (material.kind == QLatin1String("layout")) {
      EXPECT_TRUE(IsPlainFileName(material.product));
    }
    EXPECT_TRUE(IsPlainFileName(material.subject)) << material.subject;
    EXPECT_TRUE(IsPlainFileName(material.id)) << material.id;
    // The identifier fills a fixed field of the header, and "ID=" + identifier names the
    // material everywhere, so it is short, plain ASCII and unique across the kinds.
    EXPECT_LE(material.id.toUtf8().size(), kDesignIdWidth) << material.id;
    EXPECT_TRUE(std::all_of(material.id.begin(), material.id.end(), [](QChar c) {
      return c.unicode() < 128;
    })) << material.id;
    EXPECT_FALSE(ids.contains(material.id)) << material.id;
    ids.insert(material.id);
  }
  // value() gives 0 for a kind that was not found, so a missing folder fails as well.
  EXPECT_GE(per_kind.value(QStringLiteral("background")), 8);
  EXPECT_GE(per_kind.value(QStringLiteral("accessorize")), 10);
  EXPECT_GE(per_kind.value(QStringLiteral("border")), 8);
  EXPECT_GE(per_kind.value(QStringLiteral("mask")), 8);
  for (auto it = per_subject.begin(); it != per_subject.end(); ++it)
    EXPECT_GE(it.value(), 2) << "a subject with a single item: " << it.key();
  // The folder holds what the library draws, no more and no less.
  EXPECT_EQ(found.size() - per_kind.value(QStringLiteral("layout")), AllMaterials().size());
  // Layouts come from a list of their own, which is why the line above takes them off the total:
  // 50 files with 12 layouts would leave 38 to match AllMaterials.
  EXPECT_EQ(per_kind.value(QStringLiteral("layout")), int(AllLayouts().size()));
}

// Drawing again must give the build's bytes, so nothing written may depend on the time or on
// chance.
TEST(DesignFolder, IsTheSameBytesWhenWrittenAgainAndKeepsNothingStale) {
  ScratchFolder scratch;
  const QString stale = scratch.Put(QStringLiteral("materials/mask/舊的/mk-old.msk"), "old");
  const QString foreign = scratch.Put(QStringLiteral("news/WhatsNew.rtf"), "news");
  ASSERT_OK(WriteDesignFolder(scratch.Path()));
  EXPECT_FALSE(QFile::exists(stale)) << "a material no longer drawn is removed";
  // Checked separately, since FilesBelow lists files and would not show an empty folder left
  // behind.
  EXPECT_FALSE(QFileInfo::exists(scratch.File(QStringLiteral("materials/mask/舊的"))));
  EXPECT_TRUE(QFile::exists(foreign)) << "files outside the drawn subtrees are left alone";
  // Removed before the lists are compared, where it would count as an extra file.
  QFile::remove(foreign);

  const QStringList built = FilesBelow(BuiltDesignFolder());
  ASSERT_EQ(FilesBelow(scratch.Path()), built);
  for (const QString& file : built) {
    // Compared inside EXPECT_TRUE so that a failure prints the file's name and not its bytes.
    EXPECT_TRUE(FileBytes(scratch.File(file)) == FileBytes(BuiltDesignFolder() + QLatin1Char('/') + file))
        << file;
  }
  // Written once more over itself, nothing changes.
  const QDateTime before = QFileInfo(scratch.File(built.first())).lastModified();
  ASSERT_OK(WriteDesignFolder(scratch.Path()));
  EXPECT_EQ(QFileInfo(scratch.File(built.first())).lastModified(), before);
  EXPECT_EQ(FilesBelow(scratch.Path()), built);
}
