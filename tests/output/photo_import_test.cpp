/*
 * Runs photo import through `world.import` on pictures made on the spot and checks what arrives:
 * copies in the work folder's `image` folder, entries in the tray, print and chooser lists,
 * progress and messages. Tests that copy photos set `CurrentWorkFolder` to a scratch folder first,
 * because the copies go beneath it. An import can bring in part of its photos and still return an
 * error, so tests of refused photos check both the error text and the entries that came in.
 * Expected messages are built from the same numbered texts the program shows.
 */
#include "task_world.h"

#include "drawn_photos.h"
#include "engine/core/language_texts.h"
#include "made_photos.h"
#include "platform/safe_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QDir>
#include <QImage>

namespace {

// A picture file of a size; the format follows the extension unless given.
QString PutPicture(const ScratchFolder& folder, const QString& name, QSize size,
                   const char* format = nullptr) {
  QImage picture(size, QImage::Format_RGB32);
  // The hash of the name picks the red value, 0 to 255, so pictures of one size under different
  // names mostly differ in bytes and therefore in digest. A test that needs equal bytes under two
  // names copies the file instead.
  picture.fill(QColor(qHash(name) % 256, 120, 200));
  const QString path = folder.File(name);
  // A name may carry a subfolder, such as `image/`, and saving a picture does not create missing
  // folders.
  QDir().mkpath(QFileInfo(path).absolutePath());
  EXPECT_TRUE(picture.save(path, format));
  return path;
}

// A JPEG of noise, so that it stays large: about 200 KB.
QString PutNoisyJpeg(const ScratchFolder& folder, const QString& name) {
  QImage picture(300, 300, QImage::Format_RGB32);
  // The odd multipliers make red jump by 239 and green by 25 (modulo 256) between neighbouring
  // pixels, which JPEG hardly compresses. The file has to stay well above the 64 KB limit that the
  // copy-failure test sets.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      picture.setPixel(x, y, qRgb(x * 7919 % 256, y * 104729 % 256, (x * y) % 256));
  const QString path = folder.File(name);
  QDir().mkpath(QFileInfo(path).absolutePath());
  EXPECT_TRUE(picture.save(path, "JPG", 100));
  return path;
}

// A real photo's bytes cut in half, as a broken-off copy leaves them.
QString PutCutPhoto(const ScratchFolder& folder, const QString& name) {
  const QString path = DrawPhoto(folder.File(name), QSize(900, 600), 80);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray whole = file.readAll();
  file.close();
  // The first half keeps the JPEG's opening bytes, so the file still starts as a photo and only
  // its end is lacking.
  EXPECT_OK(WriteFileSafely(path, CutInHalf(whole)));
  return path;
}

// One line of the left-out message: file name with its extension, separator, reason. The tests put
// it after the heading text and a line break.
QString Line(const QString& name, int reason) {
  return name + NumberedText(Texts::kPhotoReasonSeparator) + NumberedText(reason);
}

// Captions in list order, so comparing the result checks sorting as well as content. In the tray
// the caption drops the extension: `Beach Day.JPG` reads `Beach Day`.
QStringList Names(const ThumbList& list) {
  QStringList names;
  for (int i = 0; i < list.Count(); ++i) names.append(list.CaptionText(i, kNameCaption));
  return names;
}

}  // namespace

TEST(PhotoImport, PhotosAreCopiedUnderTheirDigestNamesOnce) {
  TaskWorld world;
  ScratchFolder photos, work;
  world.state.CurrentWorkFolder = work.Path();
  const QString beach = PutPicture(photos, "Beach Day.JPG", QSize(64, 48));
  const QString tower = PutPicture(photos, "tower.png", QSize(30, 60));
  // Same bytes as `beach` under another name: both copies share the digest prefix and differ only
  // in the part after it, so both are kept.
  const QString twin = photos.Put("copy/Beach Again.JPG", [&] {
    QFile f(beach);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }());
  const QString disguised = PutPicture(photos, "disguised.jpg", QSize(10, 10), "PNG");
  // Six entries leave three in the tray: `beach` counts once although listed twice, `gone.jpg`
  // does not exist, and `disguised.jpg` holds PNG data.
  const QString list =
      QStringList{beach, tower, beach, photos.File("gone.jpg"), twin, disguised}.join(QLatin1Char('|'));

  // A photo whose content is not of its name's type is left out, and said.
  const Result<void> imported = world.import.CopySelectPhoto(list);
  ASSERT_FALSE(imported);
  // Only the disguised photo is named; the missing `gone.jpg` is passed over without a word when
  // other photos were found.
  EXPECT_EQ(imported.error(), NumberedText(Texts::kPhotosLeftOutOfImport) + QLatin1Char('\n') +
                                  Line(QStringLiteral("disguised.jpg"), Texts::kPhotoProblemNotAPhoto));
  const QString image = work.File("image/");
  EXPECT_TRUE(QFileInfo::exists(image + TestDigest(beach) + QStringLiteral("_Beach Day.JPG")));
  EXPECT_TRUE(QFileInfo::exists(image + TestDigest(beach) + QStringLiteral("_Beach Again.JPG")));
  EXPECT_FALSE(QFileInfo::exists(image + TestDigest(disguised) + QStringLiteral("_disguised.jpg")));
  const PhotoTray& tray = world.lists.tray;
  EXPECT_EQ(Names(tray.visible), (QStringList{QStringLiteral("Beach Day"), QStringLiteral("tower"),
                                              QStringLiteral("Beach Again")}));
  EXPECT_EQ(tray.all.Count(), 3);
  EXPECT_EQ(tray.visible.Item(1).picture_size, QSize(30, 60));
  // The list stores the path with backslashes, while the checks on disk above use forward slashes
  // for the same file.
  EXPECT_TRUE(tray.visible.FileName(0).endsWith(QStringLiteral("\\image\\") + TestDigest(beach) +
                                                QStringLiteral("_Beach Day.JPG")));
  EXPECT_DOUBLE_EQ(world.host.Progress(), 100);

  // The same photos again: nothing new.
  ASSERT_OK(world.import.CopySelectPhoto(beach + QStringLiteral("|") + tower));
  EXPECT_EQ(tray.visible.Count(), 3);
  EXPECT_EQ(QDir(work.File("image")).entryList(QDir::Files).size(), 3);
  ASSERT_OK(world.import.CopySelectPhoto(QString()));
  EXPECT_EQ(tray.visible.Count(), 3);
}

TEST(PhotoImport, APhotoThatCannotBeCopiedIsNamedAndTheOthersComeIn) {
  TaskWorld world;
  ScratchFolder photos, work;
  world.state.CurrentWorkFolder = work.Path();
  const QString big = PutNoisyJpeg(photos, "big.jpg");  // over the file-size limit
  const QString small = PutPicture(photos, "small.png", QSize(8, 8));
  // Print import reuses a copy with the same digest, so passing `small.png` again could yield an
  // entry ending in `_small.png`. A picture of its own makes the expected `_print.png` certain.
  const QString print_small = PutPicture(photos, "print.png", QSize(8, 8));

  // Writing past the file-size limit raises a signal that ends the process by default. With it
  // ignored, the write fails with an error that the import can report.
  IgnoreFileSizeSignal();
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // Starting from the old values keeps the hard limit, so only the soft limit drops to 65536 bytes
  // and can be raised again without privileges.
  rlimit limit = old_limit;
  limit.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const Result<void> imported = world.import.CopySelectPhoto(big + QStringLiteral("|") + small);
  const Result<void> printed = world.import.CopySelectPrintPhoto(big + QStringLiteral("|") + print_small);
  // The limit holds for the whole process, so it is restored before the results are checked: a
  // failing `ASSERT` returns from the test and would leave later tests unable to write larger
  // files.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old_limit), 0);

  ASSERT_FALSE(imported);
  EXPECT_EQ(imported.error(), NumberedText(478) + QStringLiteral("big.jpg"));
  EXPECT_EQ(Names(world.lists.tray.visible), QStringList{QStringLiteral("small")});
  EXPECT_DOUBLE_EQ(world.host.Progress(), 100);
  ASSERT_FALSE(printed);
  EXPECT_EQ(printed.error(), NumberedText(478) + QStringLiteral("big.jpg"));
  ASSERT_EQ(world.task_windows.prints.entries.size(), 1);
  EXPECT_TRUE(world.task_windows.prints.entries[0].contains(QStringLiteral("_print.png|")));
}

TEST(PhotoImport, AWorkFolderFillsTheTrayInNameOrderWithoutTextPictures) {
  TaskWorld world;
  ScratchFolder work;
  // The digests run against the names: sorted by whole file name, `pear` and `Banana` would come
  // before `apple`. The expected order therefore shows sorting by the part after the digest,
  // ignoring case, since `Banana` stands between `apple` and `broken`.
  const QString digest_a = QStringLiteral("ffffffffffffffffffffffffffffffff");
  const QString digest_b = QStringLiteral("00000000000000000000000000000000");
  PutPicture(work, "image/" + digest_a + "_apple.jpg", QSize(20, 10));
  PutPicture(work, "image/" + digest_b + "_pear.JPG", QSize(20, 10));
  PutPicture(work, "image/" + digest_a + ".png", QSize(20, 10));  // a rendered text
  PutPicture(work, "image/" + digest_b + "_Banana.png", QSize(20, 10));
  work.Put("image/" + digest_b + "_broken.jpg", "no photo in here");  // shows, marked
  work.Put("image/notes.txt", "x");
  EXPECT_TRUE(world.import.AddFolderPhotos(work.File("image"), true));
  EXPECT_EQ(Names(world.lists.tray.visible), (QStringList{QStringLiteral("apple"), QStringLiteral("Banana"),
                                                          QStringLiteral("broken"), QStringLiteral("pear")}));
  EXPECT_EQ(world.lists.tray.all.Count(), 4);
  EXPECT_EQ(world.lists.tray.visible.Problem(2), PictureProblem::kNotAPicture);
  EXPECT_EQ(world.lists.tray.all.Problem(2), PictureProblem::kNotAPicture);
  EXPECT_EQ(world.lists.tray.visible.Problem(3), PictureProblem::kNone);

  // With the cancel flag already set, the call still returns true, and the four entries from
  // before are gone: the list is emptied before any photo is added.
  world.state.CancelLoading = true;
  EXPECT_TRUE(world.import.AddFolderPhotos(work.File("image"), true));
  EXPECT_EQ(world.lists.tray.visible.Count(), 0);
}

// A roll with one photo cut short: the import leaves it out before it is copied, into the tray and into
// the print list alike, and names it once by the customer's own file name with the real reason.
TEST(PhotoImport, APhotoCutShortIsLeftOutAndNamedWithItsReason) {
  TaskWorld world;
  ScratchFolder photos, work;
  world.state.CurrentWorkFolder = work.Path();
  const QStringList roll = DrawPhotos(photos.Path(), PhotoRoll{});
  const QString cut = PutCutPhoto(photos, "IMG_0007.JPG");
  const QString message = NumberedText(Texts::kPhotosLeftOutOfImport) + QLatin1Char('\n') +
                          Line(QStringLiteral("IMG_0007.JPG"), Texts::kPhotoProblemCutShort);
  const Result<int> imported = world.import.CopyChosenPhotos(QStringList(roll) << cut);
  ASSERT_FALSE(imported);
  EXPECT_EQ(imported.error(), message);
  EXPECT_EQ(world.lists.tray.visible.Count(), roll.size());
  EXPECT_EQ(QDir(work.File("image")).entryList(QDir::Files).size(), roll.size());

  // The cut photo comes first here and last in the call above, so its place in the list does not
  // matter. The whole photos get print entries, but the file count in `image` stays the same
  // because the tray's copies are reused.
  const Result<void> printed = world.import.CopySelectPrintPhoto(QStringList{cut} + roll);
  ASSERT_FALSE(printed);
  EXPECT_EQ(printed.error(), message);
  EXPECT_EQ(world.task_windows.prints.entries.size(), std::size_t(roll.size()));
  EXPECT_EQ(QDir(work.File("image")).entryList(QDir::Files).size(), roll.size());
}

TEST(PhotoImport, PrintPhotosReuseACopyOfTheSameDigest) {
  TaskWorld world;
  ScratchFolder photos, work;
  world.state.CurrentWorkFolder = work.Path();
  const QString one = PutPicture(photos, "one.jpg", QSize(8, 8));
  const QString digest = TestDigest(one);
  // The content does not match the digest in the name. Since the import still picks this file, a
  // copy is recognised by its name alone, without reading it again.
  work.Put("image/" + digest + "_other name.jpg", "same digest, any name");
  const QString two = PutPicture(photos, "two.jpg", QSize(9, 9));
  world.window.SetStatusTag(QStringLiteral("t181"));
  world.host.SetStatusTag(QStringLiteral("t181"));
  ASSERT_OK(world.import.CopySelectPrintPhoto(one + QStringLiteral("|") + two + QStringLiteral("|") + one));
  const QStringList& entries = world.task_windows.prints.entries;
  // Unlike the tray, the print list keeps repeats: `one` was passed twice and gets two equal
  // entries.
  ASSERT_EQ(entries.size(), 3);
  // The entry points to the reused copy, but its caption `one` comes from the file that was
  // chosen.
  EXPECT_TRUE(entries[0].contains(QStringLiteral("_other name.jpg|<Info size=\"2\"/>|one")));
  EXPECT_TRUE(entries[1].contains(TestDigest(two) + QStringLiteral("_two.jpg")));
  EXPECT_EQ(entries[2], entries[0]);
  // The counter ends at 2 of 2 although three photos were passed, as the repeated one adds nothing
  // to it.
  EXPECT_EQ(world.host.Status(), QStringLiteral("[ 2/2 ]t181"));
  EXPECT_EQ(world.task_windows.prints.refreshed, 1);
}

TEST(PhotoImport, ChosenFilesGoToTheChooserInCapitals) {
  TaskWorld world;
  ScratchFolder photos;
  const QString a = PutPicture(photos, "a.jpg", QSize(8, 8));
  PutPicture(photos, "b.jpg", QSize(8, 8));
  EXPECT_TRUE(world.import.AddChosenPhotos(a));
  EXPECT_TRUE(world.import.AddChosenPhotos(a));  // present: not added twice
  ASSERT_EQ(world.lists.chooser.Count(), 1);
  EXPECT_EQ(world.lists.chooser.FileName(0), a.toUpper());
  EXPECT_EQ(world.lists.chooser.CaptionText(0, kNameCaption), QStringLiteral("A.JPG"));
  EXPECT_TRUE(world.lists.chooser.CaptionText(0, 1).startsWith(QStringLiteral("  ")));  // no date taken
  // The form of a multiple selection: the folder, then bare file names, parted by null characters.
  const QString selection =
      photos.Path() + QChar(0) + QStringLiteral("a.jpg") + QChar(0) + QStringLiteral("b.jpg");
  EXPECT_TRUE(world.import.AddChosenPhotos(selection));
  // One entry plus two makes three: `a.jpg` is listed again, because names from a selection are
  // joined to the folder with a backslash and give a different path text.
  EXPECT_EQ(world.lists.chooser.Count(), 3);
  EXPECT_EQ(world.lists.chooser.FileName(2), (photos.Path() + QStringLiteral("\\b.jpg")).toUpper());
}

TEST(PhotoImport, TheImportTaskTakesTheChoiceItselfAndSaysWhenNoneOfItWasFound) {
  TaskWorld world;
  ScratchFolder photos, work;
  world.MakePhotobook();
  world.state.CurrentWorkFolder = work.Path();
  // Names with the characters that the joined form used as separators, in the order chosen.
  const QString second = PutPicture(photos, "Trip|2.jpg", QSize(20, 10));
  // Created after `second` but chosen before it, so the tray order checked below follows the
  // choice.
  const QString first = PutPicture(photos, "Trip*1.JPG", QSize(10, 20));
  ASSERT_EQ(world.lists.chooser.Count(), 0);  // the chooser's list shows another folder by now
  world.inputs.ChosenPhotos = {first, second};
  world.Run(kTaskCopyPicture);
  EXPECT_EQ(Names(world.lists.tray.visible),
            (QStringList{QStringLiteral("Trip*1"), QStringLiteral("Trip|2")}));
  EXPECT_TRUE(world.window.messages.isEmpty());

  // When nothing chosen can be found, the user gets a message, and the two photos already in the
  // tray stay.
  world.inputs.ChosenPhotos = {photos.File("gone.jpg")};
  world.Run(kTaskCopyPicture);
  EXPECT_EQ(world.window.messages, QStringList{NumberedText(497)});
  EXPECT_EQ(world.lists.tray.visible.Count(), 2);

  world.window.messages.clear();
  world.inputs.ChosenPhotos.clear();  // nothing chosen: nothing to say
  world.Run(kTaskCopyPicture);
  EXPECT_TRUE(world.window.messages.isEmpty());
}

// A photo larger than any the program reads (20 GB, sparse on the disk) is named as too large, not as
// one that is not there.
TEST(PhotoImport, APhotoTooLargeToReadIsNamedAsTooLarge) {
  TaskWorld world;
  ScratchFolder photos, work;
  world.state.CurrentWorkFolder = work.Path();
  const QString whole = PutPicture(photos, "whole.jpg", QSize(20, 10));
  // Starting from the bytes of a whole photo leaves size as the only reason to refuse it.
  const QString huge = photos.Put(QStringLiteral("huge.jpg"), FileBytes(whole));
  {
    QFile file(huge);
    // `ReadWrite` keeps the photo's bytes; `WriteOnly` would empty the file on opening.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // 20 × 2^30 is 21474836480 bytes, beyond a 32-bit `int`, hence the `LL`.
    ASSERT_TRUE(file.resize(20LL << 30));
  }
  const Result<int> imported = world.import.CopyChosenPhotos({whole, huge});
  ASSERT_FALSE(imported);
  EXPECT_EQ(imported.error(), NumberedText(Texts::kPhotosLeftOutOfImport) + QLatin1Char('\n') +
                                  Line(QStringLiteral("huge.jpg"), Texts::kPhotoProblemTooLarge));
  EXPECT_EQ(world.lists.tray.visible.Count(), 1);
}
