// Known captions drawn and compared with stored reference pictures, within a tolerance that lets
// antialiasing move a little but catches a moved, resized, recoloured or missing glyph. To store new
// references (after looking at the pictures in build/screens/text), run the tests with
// VELLORAN_WRITE_TEXT_REFERENCES=1.
#include "engine/core/app_state.h"
#include "engine/text/rtf_image.h"
#include "engine/text/word_art_title.h"

#include "test_support.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

// Per channel, on premultiplied pixels: the mean difference, and how many pixels differ clearly.
constexpr double kMaxMeanDifference = 1.5;
constexpr int kClearDifference = 48;
constexpr double kMaxClearlyDifferentShare = 0.01;

// One caption with the settings that vary between the pictures. The name is used both for the
// stored reference and for the picture saved on each run, so it has to be unique.
struct Reference {
  const char* name;
  const char16_t* caption;
  const char* font;
  int size;
  int style;
  int color;
  int stroke_width;
  int shadow_width;
};

// The entries mix Latin and Chinese text, one and two lines, and five title styles. A new entry
// fails until a reference of the same name has been stored.
constexpr Reference kReferences[] = {
    {"title-wedding-straight", u"Wedding", "Liberation Serif", 32, 0, 0x2A1EB4, 2, 0},
    {"title-cjk-arch", u"我們的婚禮", "Noto Sans CJK TC", 32, 1, 0x8C7A1F, 0, 0},
    {"title-two-lines-wave", u"Happy\r\nBirthday", "LXGW WenKai", 28, 2, 0x1F6BC8, 0, 3},
    {"title-ring", u"Ring of Love ~", "Liberation Sans", 22, 7, 0x3C3CB4, 1, 0},
    {"title-vertical", u"婚禮", "Noto Serif CJK TC", 30, 9, 0x202020, 0, 2},
};

void Compare(const QImage& actual, const QString& name) {
  const QString fixture = QStringLiteral(VELLORAN_TEXT_FIXTURES "/") + name + QStringLiteral(".png");
  // The drawn picture is saved before anything is checked, so it can be looked at when a
  // comparison fails.
  QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR));
  actual.save(QStringLiteral(VELLORAN_SCREENS_DIR "/") + name + QStringLiteral(".png"));
  // Being set is enough, even to 0 or to nothing. In this mode the picture replaces the reference
  // and no comparison takes place.
  if (qEnvironmentVariableIsSet("VELLORAN_WRITE_TEXT_REFERENCES")) {
    ASSERT_TRUE(actual.save(fixture)) << fixture;
    return;
  }
  // Premultiplying makes the colour of a fully transparent pixel zero, so invisible differences do
  // not count. Converting a null image gives a null image, so a missing file is still noticed
  // below.
  const QImage expected = QImage(fixture).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  ASSERT_FALSE(expected.isNull()) << "no reference " << fixture;
  // Equal sizes are required before the loops, which use one x and y for both pictures.
  ASSERT_EQ(actual.size(), expected.size()) << name;
  const QImage got = actual.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  double total = 0;
  qint64 clearly_different = 0;
  for (int y = 0; y < got.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(got.constScanLine(y));
    const auto* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
    for (int x = 0; x < got.width(); ++x) {
      const int differences[] = {std::abs(qAlpha(a[x]) - qAlpha(e[x])), std::abs(qRed(a[x]) - qRed(e[x])),
                                 std::abs(qGreen(a[x]) - qGreen(e[x])), std::abs(qBlue(a[x]) - qBlue(e[x]))};
      int largest = 0;
      for (const int d : differences) {
        total += d;
        largest = std::max(largest, d);
      }
      // The largest channel difference decides, so a pixel counts once however many channels
      // differ, and a difference of exactly 48 does not count.
      if (largest > kClearDifference) ++clearly_different;
    }
  }
  const double pixels = static_cast<double>(got.width()) * got.height();
  // For 200 × 100 pixels there are 80 000 channel values, so the sum must stay below 120 000 and
  // fewer than 200 pixels may differ clearly. The mean catches a slight change everywhere; the
  // share catches a small spot that the mean would hide.
  EXPECT_LT(total / (4 * pixels), kMaxMeanDifference) << name;
  EXPECT_LT(clearly_different / pixels, kMaxClearlyDifferentShare) << name;
}

TEST(WordArtReference, KnownTitlesLookAsStored) {
  for (const Reference& reference : kReferences) {
    WordArtImageArguments arguments;
    arguments.font_name = QString::fromLatin1(reference.font);
    arguments.font_size = reference.size;
    arguments.font_style = reference.style;
    arguments.font_alignment = 2;
    arguments.font_color = reference.color;
    arguments.font_stroke_color = 0xF0F0F0;
    arguments.font_stroke_width = reference.stroke_width;
    arguments.font_shadow_color = 0x404040;
    arguments.font_shadow_width = reference.shadow_width;
    // The offsets are the same for each entry; a shadow width of 0 still means no shadow.
    arguments.font_shadow_dx = 2;
    arguments.font_shadow_dy = 2;
    arguments.font_shadow_opacity = 70;
    Result<QImage> picture = RenderWordArtTitle(AppState(), QString::fromUtf16(reference.caption), arguments);
    ASSERT_TRUE(picture.has_value()) << reference.name << " " << picture.error();
    Compare(*picture, QString::fromLatin1(reference.name));
  }
}

TEST(WordArtReference, AKnownRichTextLooksAsStored) {
  QFile file(QStringLiteral(VELLORAN_TEXT_FIXTURES "/big5-title-from-older-work.rtf"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  AppState state;
  RTFImage renderer(state);
  renderer.SetTextRTF(file.readAll());
  // The scale works out at 96 / 72 × 0.75 = 1.
  ASSERT_OK(renderer.Rtf2Image(96.0F / 72.0F * 0.75F, 240, 90));
  Compare(renderer.GetImage(), QStringLiteral("rich-text-big5"));
}

}  // namespace
