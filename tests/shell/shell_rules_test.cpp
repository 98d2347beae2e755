// The start-up, message, drag-thumbnail, wheel and scaling rules, without windows.
#include "engine/core/ini_file.h"
#include "test_support.h"
#include "ui/controls/mouse_wheel.h"
#include "ui/shell/drag_thumb.h"
#include "ui/shell/frm_message.h"
#include "ui/shell/startup_rules.h"
#include "ui/shell/window_utilities.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Checks the shell's rules by calling them with plain values or with small scratch folders and
// comparing the results with figures worked out by hand. MakeInstallation serves the installation
// tests: it makes the required items in list order, the first two as files and the rest as
// folders, and skips the one whose index it is given, where -1 skips none. Each test makes its own
// folders and objects, so the tests can run in any order. Dates and scales are passed in, so the
// results don't hang on the clock or the screen.
void MakeInstallation(const ScratchFolder& app, int leave_out = -1) {
  for (int i = 0; i < kRequiredInstallationItems.size(); ++i) {
    // Without Data, nothing below it is there either.
    if (i == leave_out || (leave_out == 2 && i > 2)) continue;
    if (i < 2)
      app.Put(kRequiredInstallationItems[i], "program");
    else
      QDir().mkpath(app.File(kRequiredInstallationItems[i]));
  }
}

}  // namespace

TEST(CheckInstallation, EachMissingItemFailsAndNoWorkingFolderIsMade) {
  for (int missing = 0; missing < kRequiredInstallationItems.size(); ++missing) {
    // A new folder in each round, so that an item made for an earlier round can't hide the one now
    // missing.
    ScratchFolder app;
    MakeInstallation(app, missing);
    const Result<void> checked = CheckInstallation(app.Path());
    ASSERT_FALSE(checked) << missing;
    EXPECT_TRUE(checked.error().contains(kRequiredInstallationItems[missing]));
    // The working folders may be made only after every required item was found; otherwise a failed
    // check would leave traces in a folder that is no installation.
    EXPECT_FALSE(QFileInfo(app.File(QStringLiteral("Data/template"))).exists()) << missing;
  }
}

TEST(CheckInstallation, MakesTheTwelveFoldersOnceAndFindsDataInAnyCase) {
  ScratchFolder app;
  app.Put(QStringLiteral("Uploader"), "program");
  app.Put(QStringLiteral("Kalvenstor"), "program");
  // Lower-case "data" and "thumb" and a capital in "Flash" differ from the spelling the other
  // tests use, so on a case-sensitive file system only a search that ignores case finds them.
  QDir().mkpath(app.File(QStringLiteral("data/Flash")));
  QDir().mkpath(app.File(QStringLiteral("data/thumb")));
  QDir().mkpath(app.File(QStringLiteral("data/mask")));  // already there in another case
  ASSERT_OK(CheckInstallation(app.Path()));
  const QStringList made =
      QDir(app.File(QStringLiteral("data"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  // Flash and thumb are the 2, and mask counts among the working folders. With twelve of those the
  // sum is 14; a second "Mask" beside "mask" would make it 15.
  EXPECT_EQ(made.size(), 2 + kWorkingFolders.size()) << made.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(made.contains(QStringLiteral("mask")));
  EXPECT_FALSE(made.contains(QStringLiteral("Mask")));
  // A second check has to leave the listing as it was, since it runs at every start.
  ASSERT_OK(CheckInstallation(app.Path()));
  EXPECT_EQ(QDir(app.File(QStringLiteral("data"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot), made);
}

TEST(WhatsNewSetting, OfferedUnlessHiddenTheSameDay) {
  // A fixed day, handed to OfferWhatsNew, keeps the table valid whenever the test runs.
  const QDate today(2026, 12, 29);
  struct Case {
    const char* hide;
    const char* date;
    bool offered;
  } cases[] = {
      {"1", "2026/12/29", false}, {"1", "2026/12/28", true},
      {"0", "2026/12/29", true},  {"1", "no date", true},  // the default date, long past
      {"x", "2026/12/29", true},                           // HideMsg that is no number keeps "not hidden"
  };
  for (const Case& c : cases) {
    ScratchFolder app;
    const QString ini = app.File(QStringLiteral("ShowMessage.ini"));
    ASSERT_OK(WriteIniValue(QStringLiteral("SETTING"), QStringLiteral("HideMsg"), QString::fromLatin1(c.hide),
                            ini));
    ASSERT_OK(WriteIniValue(QStringLiteral("SETTING"), QStringLiteral("HideDate"),
                            QString::fromLatin1(c.date), ini));
    EXPECT_EQ(OfferWhatsNew(ReadWhatsNewSetting(app.Path()), today), c.offered) << c.hide << " " << c.date;
  }
  // With no ini file at all the date falls back to the default.
  ScratchFolder none;
  EXPECT_EQ(ReadWhatsNewSetting(none.Path()).hide_date, kDefaultHideDate);
}

TEST(ReadCopyDataText, SkipsTheSixCharacterPrefixAndEndsAtTheFirstZero) {
  EXPECT_EQ(ReadCopyDataText(QByteArray("OPENWK/tmp/A/A.wrk")), QStringLiteral("/tmp/A/A.wrk"));
  EXPECT_EQ(ReadCopyDataText(QByteArray("OPENWK")), QString());
  // The length is given because a plain C string would end at the zero byte: 6 for the prefix, 2
  // for "ab", 1 for the zero and 2 for "cd" make 11.
  EXPECT_EQ(ReadCopyDataText(QByteArray("OPENWKab\0cd", 11)), QStringLiteral("ab"));
  // Data of 1024 bytes or more keeps its first 1023.
  EXPECT_EQ(ReadCopyDataText(QByteArray(2000, 'x')).size(), 1023 - kCopyDataPrefixLength);
}

// Against the accepted address, the three refused ones differ in host, in scheme and in port, so
// each of these has to match.
TEST(AcceptedDownloadAddress, OnlyTheShopsService) {
  const QString service = QStringLiteral("http://127.0.0.1:8081");
  EXPECT_TRUE(
      AcceptedDownloadAddress(QStringLiteral("http://127.0.0.1:8081/template?id=3"), service).has_value());
  EXPECT_FALSE(AcceptedDownloadAddress(QStringLiteral("http://evil.example:8081/x"), service).has_value());
  EXPECT_FALSE(AcceptedDownloadAddress(QStringLiteral("file:///etc/passwd"), service).has_value());
  EXPECT_FALSE(AcceptedDownloadAddress(QStringLiteral("http://127.0.0.1:9999/x"), service).has_value());
}

TEST(DragThumb, PictureSizeAndPlaceAtThePointer) {
  EXPECT_EQ(DragThumbPictureSize(QSize(240, 120), true), QSize(120, 60));
  // The longer side becomes 120 and the other follows: 100 * 120 / 300 = 40. A size with a zero
  // side has no ratio and becomes the full square, and 7 * 120 / 301 = 2.79 is cut to 2.
  EXPECT_EQ(DragThumbPictureSize(QSize(100, 300), true), QSize(40, 120));
  EXPECT_EQ(DragThumbPictureSize(QSize(0, 50), true), QSize(120, 120));
  EXPECT_EQ(DragThumbPictureSize(QSize(301, 7), true), QSize(120, 2));  // truncated, not rounded
  EXPECT_EQ(DragThumbPictureSize(QSize(240, 120), false), QSize(240, 120));
  // The thumbnail is centred over the pointer and its lower edge lies on it: 500 - 124 / 2 = 438
  // and 400 - 64 = 336.
  EXPECT_EQ(DragThumbTopLeft(QPoint(500, 400), QSize(124, 64)), QPoint(438, 336));
  EXPECT_EQ(DragThumbTopLeft(QPoint(500, 400), QSize(125, 64)), QPoint(438, 336));  // 62.5 to even
}

TEST(WheelSteps, OneStepPerNotchWhateverItsSize) {
  WheelSteps steps;
  EXPECT_EQ(steps.Add(120), WheelStep::Back);
  // Twice the usual delta of 120 still gives a single step, so a coarse wheel doesn't skip.
  EXPECT_EQ(steps.Add(-240), WheelStep::Forward);
  EXPECT_EQ(steps.Add(0), WheelStep::Forward);
  // A touchpad's small deltas gather into one step; a turn back starts over.
  EXPECT_EQ(steps.Add(60), std::nullopt);
  // The turn drops the 60 gathered so far. Then -30 and -90 make -120, a full step; had the 60
  // been kept, the sum would be only -60 and the next line would get no step.
  EXPECT_EQ(steps.Add(-30), std::nullopt);
  EXPECT_EQ(steps.Add(-90), WheelStep::Forward);
}

TEST(DpiScaleFactor, RoundsTwipsPerPixelHalfToEven) {
  EXPECT_DOUBLE_EQ(DpiScaleFactor(15.0), 1.0);
  EXPECT_DOUBLE_EQ(DpiScaleFactor(12.0), 0.8);
  EXPECT_DOUBLE_EQ(DpiScaleFactor(10.0), 10.0 / 15.0);
  // 15 twips per pixel is the unscaled 96 dpi. Here 12 / 15 gives 0.8, while rounding the half up
  // would give 13 / 15.
  EXPECT_DOUBLE_EQ(DpiScaleFactor(12.5), 0.8);  // 12.5 rounds to 12
}
