/*
 * Checks the XML form of a layer record: what is written, how it is read back, and which fields
 * the reset and copy helpers touch. Two readers are compared: ParseLayerInfo reports a failure,
 * while XmlToLayerInfo answers the all-zero record instead. A missing field, an empty field and an
 * unreadable document give three different outcomes, and the tests keep them apart. Distinct fills
 * a record through the field table, so the round trip and the reset tests start from values that
 * are not zero.
 */
#include "engine/layers/layer_info.h"

#include "test_support.h"

#include <pugixml.hpp>

#include <limits>
#include <set>
#include <string>

namespace {

// A record whose every field holds a value of its own, so that a field read into the wrong member or
// left out shows.
LayerInfo Distinct() {
  // Starting from zero rather than from the defaults means that no default value can pass for one
  // set here.
  LayerInfo info = LayerInfo::Zero();
  // Counts on for each field whatever its type, so no two fields share a number: the first would
  // get 1001, the second -2002 or, if short, -2. The alternating sign also tests negative values.
  int n = 1;
  for (const LayerInfoField& f : LayerInfoFields()) {
    if (f.number) info.*f.number = (n % 2 ? 1 : -1) * n * 1001;
    if (f.short_number) info.*f.short_number = std::int16_t(-n);
    // Markup characters, quotes and letters outside ASCII must survive escaping and the UTF-8
    // conversion.
    if (f.text) info.*f.text = QStringLiteral("t%1 <&> \"é\" 相簿").arg(n);
    ++n;
  }
  return info;
}

QString Values(const char* children) {
  return QStringLiteral("<Values>") + QString::fromUtf8(children) + QStringLiteral("</Values>");
}

TEST(LayerInfo, WritesEveryFieldOnceInKeyOrderWithoutDeclarationOrAttributes) {
  LayerInfo info;
  info.kind = kLayerPhoto;
  info.angle = -90;
  info.picture_source = QStringLiteral("FILE=A&B.JPG");
  const QString xml = LayerInfoToXml(info);
  EXPECT_TRUE(xml.startsWith(QStringLiteral("<Values><V01>0</V01><V02>1</V02><V03>0</V03>"))) << xml;
  EXPECT_TRUE(xml.contains(QStringLiteral("<V09>-90</V09>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<V20>FILE=A&amp;B.JPG</V20>")));
  EXPECT_TRUE(xml.endsWith(QStringLiteral("<V94>1</V94></Values>"))) << xml;
  EXPECT_FALSE(xml.contains(QLatin1String("<?xml")));

  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(xml.toUtf8().constData()));
  const pugi::xml_node root = document.document_element();
  EXPECT_STREQ(root.name(), "Values");
  std::vector<std::string> keys;
  for (pugi::xml_node child : root.children()) {
    EXPECT_FALSE(child.first_attribute());
    keys.push_back(child.name());
  }
  ASSERT_EQ(keys.size(), 86u);
  // Comparing as text gives numeric order because the keys have two digits, as in V09. Equal
  // neighbours would pass as sorted, so the set below rules out duplicates.
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 86u);
  for (const char* absent : {"V13", "V42", "V47", "V54"})
    EXPECT_EQ(std::count(keys.begin(), keys.end(), absent), 0) << absent;
}

TEST(LayerInfo, ARecordReadsBackFieldForField) {
  const LayerInfo info = Distinct();
  Result<LayerInfo> back = ParseLayerInfo(LayerInfoToXml(info));
  ASSERT_OK(back);
  EXPECT_TRUE(*back == info);
  EXPECT_EQ(back->auto_line_wrap, info.auto_line_wrap);
  // Blanks are part of a text, even a text of blanks alone.
  LayerInfo blanks;
  // The default parse flags of pugixml drop text that consists of white space alone, so a reader
  // using them would lose this value.
  blanks.text = QStringLiteral("   ");
  blanks.carried_49 = QStringLiteral(" a ");
  EXPECT_TRUE(XmlToLayerInfo(LayerInfoToXml(blanks)) == blanks);
}

TEST(LayerInfo, MissingFieldsTakeTheirDefaultsAndEmptyOnesZero) {
  // An absent element leaves the member at its initial value, so an empty root reads as a
  // default-constructed record. That is not the zero record: the font size is 16 here and 0 there.
  const LayerInfo defaults = XmlToLayerInfo(QStringLiteral("<Values/>"));
  EXPECT_EQ(defaults.font_name, QStringLiteral("Arial"));
  EXPECT_EQ(defaults.font_size, 16);
  EXPECT_EQ(defaults.picture_style, 1);
  EXPECT_EQ(defaults.text_made_marker, 255);
  EXPECT_EQ(defaults.text_opacity, 80);
  EXPECT_EQ(defaults.auto_line_wrap, 1);
  EXPECT_EQ(defaults.kind, 0);
  EXPECT_EQ(defaults.transparency, 0);
  EXPECT_TRUE(defaults == LayerInfo{});

  // An element that is present but empty counts as a value, and overrides the default with zero or
  // an empty text.
  const LayerInfo empty = XmlToLayerInfo(Values("<V30/><V31></V31><V94/>"));
  EXPECT_EQ(empty.font_name, QString());
  EXPECT_EQ(empty.font_size, 0);
  EXPECT_EQ(empty.auto_line_wrap, 0);
  EXPECT_EQ(empty.text_opacity, 80);  // still missing
}

TEST(LayerInfo, NumbersReadAsLeadingNumbersRoundedHalfToEven) {
  // Ties go to the even neighbour: 12.5 falls to 12 but 13.5 rises to 14, and -2.5 gives -2.
  // Reading stops at the first character that is no part of a number, and text without a leading
  // number gives 0.
  const std::pair<const char*, std::int32_t> cases[] = {
      {"12.5", 12}, {"13.5", 14}, {"7abc", 7}, {"abc", 0}, {" 42 ", 42}, {"-2.5", -2}, {"-3.5", -4}, {"", 0},
  };
  for (auto [text, value] : cases) {
    const QString xml = QStringLiteral("<Values><V08>%1</V08></Values>").arg(QString::fromUtf8(text));
    EXPECT_EQ(XmlToLayerInfo(xml).transparency, value) << text;
  }
}

TEST(LayerInfo, ANumberOutOfRangeIsBroughtToItsEndAndTheRestStays) {
  // Clamping follows the width of the member: 40000 stops at 32767 in a 16-bit field. The exponent
  // in -1e12 has to be read too, since stopping at the e would give -1.
  const LayerInfo info = XmlToLayerInfo(
      Values("<V02>1</V02><V08>99999999999</V08><V16>40000</V16><V09>-1e12</V09><V20>FILE=A.JPG</V20>"));
  EXPECT_EQ(info.kind, kLayerPhoto);
  EXPECT_EQ(info.transparency, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(info.colour_fill, std::numeric_limits<std::int16_t>::max());
  EXPECT_EQ(info.angle, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(info.picture_source, QStringLiteral("FILE=A.JPG"));
  EXPECT_EQ(info.font_size, 16);  // defaults still apply to what is missing
}

TEST(LayerInfo, UnreadableTextGivesTheAllZeroRecord) {
  // Empty text, text that is no XML, an unclosed root and a root of another name are refused
  // alike. In the last two the V02 inside must not leak into the result.
  for (const char* text : {"", "not xml", "<Values><V02>1</V02>", "<Other><V02>1</V02></Other>"}) {
    EXPECT_FALSE(ParseLayerInfo(QString::fromUtf8(text)).has_value()) << text;
    const LayerInfo info = XmlToLayerInfo(QString::fromUtf8(text));
    EXPECT_TRUE(info == LayerInfo::Zero()) << text;
    EXPECT_EQ(info.font_name, QString());
    EXPECT_EQ(info.font_size, 0);
  }
}

TEST(LayerInfo, ReadingToleratesNestingAttributesAndStrangers) {
  const LayerInfo info = XmlToLayerInfo(
      QStringLiteral("<?xml version=\"1.0\"?><Values a=\"1\"><Extra><V02>3</V02></Extra><V02>1</V02>"
                     "<V99>5</V99><V23 side=\"x\">1</V23><V22>a<b>c</b>d</V22></Values>"));
  EXPECT_EQ(info.kind, kLayerBackground);  // the first V02 in document order, wherever it lies
  EXPECT_EQ(info.side, 1);
  // The text is gathered from the element and its descendants in order: a, then c from inside the
  // nested element, then d.
  EXPECT_EQ(info.text, QStringLiteral("acd"));
}

TEST(LayerInfo, ResetsAndCopiesTouchOnlyTheirFields) {
  const LayerInfo full = Distinct();
  struct Case {
    bool keep_picture, keep_angle;
  } cases[] = {{true, false}, {false, true}, {false, false}};
  for (Case c : cases) {
    LayerInfo info = full;
    // The source record holds no zeros, so a zero afterwards proves a reset. The first flag saves
    // has_picture but not picture_source, and the second saves the angle together with
    // cleared_with_angle.
    ResetPhotoFields(info, c.keep_picture, c.keep_angle);
    EXPECT_EQ(info.has_picture, c.keep_picture ? full.has_picture : 0);
    EXPECT_EQ(info.angle, c.keep_angle ? full.angle : 0);
    EXPECT_EQ(info.cleared_with_angle, c.keep_angle ? full.cleared_with_angle : 0);
    EXPECT_EQ(info.colour_fill, 0);
    EXPECT_EQ(info.picture_source, QString());
    EXPECT_EQ(info.gamma, 0);
    EXPECT_EQ(info.balance_yellow_blue, 0);
    EXPECT_EQ(info.auto_colour_dialog, 0);
    EXPECT_EQ(info.flip_top_bottom, 0);
    EXPECT_EQ(info.mirror_left_right, 0);
    EXPECT_EQ(info.auto_colour_on_put, full.auto_colour_on_put);  // not an adjustment of the dialog
    EXPECT_EQ(info.photo_width, full.photo_width);
  }

  LayerInfo target;
  CopyPhotoAdjustments(target, full);
  // Built from the defaults plus the copied fields, so comparing whole records also catches a
  // field copied by mistake. Unlike the reset above, the copy does take auto_colour_on_put.
  LayerInfo expected;
  expected.auto_colour_on_put = full.auto_colour_on_put;
  expected.auto_skin_tone = full.auto_skin_tone;
  expected.auto_colour_dialog = full.auto_colour_dialog;
  expected.flip_top_bottom = full.flip_top_bottom;
  expected.mirror_left_right = full.mirror_left_right;
  expected.gamma = full.gamma;
  expected.brightness = full.brightness;
  expected.contrast = full.contrast;
  expected.saturation = full.saturation;
  expected.whitening = full.whitening;
  expected.beauty = full.beauty;
  expected.balance_cyan_red = full.balance_cyan_red;
  expected.balance_magenta_green = full.balance_magenta_green;
  expected.balance_yellow_blue = full.balance_yellow_blue;
  EXPECT_TRUE(target == expected);
}

}  // namespace
