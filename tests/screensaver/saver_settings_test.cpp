/*
 * Checks how stored text becomes saver settings and how settings become stored text. Reading is
 * tried with values that are missing, unreadable, out of range and good; writing is checked by
 * reading the raw strings back from the store. Each test that needs a store makes its own in a new
 * scratch folder, so no value carries over between tests.
 */
#include "screensaver/saver_settings.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QSettings>

namespace {

TEST(SaverSettings, BooleansReadWordsAndNumbers) {
  // Any whole number but zero reads as true, so -1 and 12 do. Unreadable text gives nullopt rather
  // than false, which keeps it apart from a stored no.
  const std::pair<const char*, std::optional<bool>> cases[] = {
      {"True", true},     {"true", true},        {"TRUE", true},         {"-1", true},     {"1", true},
      {"12", true},       {" 0 ", false},        {"0", false},           {"False", false}, {"false", false},
      {"", std::nullopt}, {"yes", std::nullopt}, {"1.5x", std::nullopt},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(ReadSaverBool(QString::fromLatin1(text)), expected) << text;
}

TEST(SaverSettings, MissingOrUnreadableValuesReadAsDefaults) {
  ScratchFolder scratch;
  RegistryStore store(scratch.File("registry.ini"));
  // Nothing has been written yet, so these are the defaults of an empty store.
  SaverSettings settings = ReadSaverSettings(store);
  EXPECT_EQ(settings.anim, QString());
  EXPECT_EQ(settings.back_colour, 0);
  EXPECT_EQ(settings.quality, "High");
  EXPECT_FALSE(settings.show_cursor);
  EXPECT_TRUE(settings.embedded_movie);

  const QString option = QLatin1String(kSaverOptionGroup);
  ASSERT_OK(store.WriteString(option, kSaverBackColor, "red"));
  ASSERT_OK(store.WriteString(option, kSaverShowCursor, "maybe"));
  ASSERT_OK(store.WriteString(option, kSaverEmbeddedMovie, ""));
  settings = ReadSaverSettings(store);
  EXPECT_EQ(settings.back_colour, 0);
  EXPECT_FALSE(settings.show_cursor);
  EXPECT_TRUE(settings.embedded_movie);

  // 4294967296 is 2^32 and does not fit in 32 bits, so the default 0 is read; -16777216 fits and
  // keeps its sign.
  ASSERT_OK(store.WriteString(option, kSaverBackColor, "4294967296"));
  EXPECT_EQ(ReadSaverSettings(store).back_colour, 0);
  ASSERT_OK(store.WriteString(option, kSaverBackColor, "-16777216"));
  EXPECT_EQ(ReadSaverSettings(store).back_colour, -16777216);
}

// What the main program's export stores is read back as it means it, and the settings window's
// writes keep the stored spellings: booleans as 1 and 0, the value name with one d.
TEST(SaverSettings, ExportedValuesReadBackAndWritesUseOneAndZero) {
  ScratchFolder scratch;
  RegistryStore store(scratch.File("registry.ini"));
  const QString option = QLatin1String(kSaverOptionGroup);
  ASSERT_OK(store.WriteString(kSaverFileGroup, kSaverAnim, "/home/a b/data/ScreenSaver/Photo/pagedata.xml"));
  ASSERT_OK(store.WriteString(option, kSaverBackColor, "16711680"));
  ASSERT_OK(store.WriteString(option, kSaverQuality, "Best"));
  ASSERT_OK(store.WriteString(option, kSaverShowCursor, "0"));
  ASSERT_OK(store.WriteString(option, kSaverEmbeddedMovie, "0"));
  const SaverSettings settings = ReadSaverSettings(store);
  EXPECT_EQ(settings.anim, "/home/a b/data/ScreenSaver/Photo/pagedata.xml");
  EXPECT_EQ(settings.back_colour, 16711680);
  EXPECT_EQ(settings.quality, "Best");
  EXPECT_FALSE(settings.show_cursor);
  EXPECT_FALSE(settings.embedded_movie);

  // The two booleans differ, so swapped arguments would show in the checks below.
  ASSERT_OK(WriteSaverOptions(store, -1, true, false, "AutoLow"));
  // Names are spelled out here instead of using the constants, so a changed constant fails the
  // test.
  EXPECT_EQ(store.ReadString(option, "BackColor"), "-1");
  EXPECT_EQ(store.ReadString(option, "ShowCursor"), "1");
  EXPECT_EQ(store.ReadString(option, "EmbededSwf"), "0");
  EXPECT_EQ(store.ReadString(option, "Quality"), "AutoLow");
  ASSERT_OK(WriteSaverAnim(store, "/tmp/movie"));
  EXPECT_EQ(store.ReadString("ZarerOvivu\\File", "Anim"), "/tmp/movie");
}

}  // namespace
