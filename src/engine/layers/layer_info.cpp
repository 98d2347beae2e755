/*
 * Converts a layer record to and from its XML text and resets or copies its photo settings. One
 * table, kFields, ties each XML key to a member and drives zeroing, writing and reading alike, so
 * a field is stored only if it has a row there. ParseLayerInfo reports unreadable text as a
 * failure, which XmlToLayerInfo turns into an all-zero record. The photo functions at the end name
 * their members by hand and do not follow the table.
 */
#include "engine/layers/layer_info.h"

#include "engine/core/numbers.h"
#include "engine/core/xml_helpers.h"

#include <pugixml.hpp>

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_map>

namespace {

using L = LayerInfo;

// Each of these three makers fills exactly one member pointer and leaves the others null; the
// loops below choose the type of a field by testing which one is set.
LayerInfoField Number(const char* key, std::int32_t L::*member) { return {key, member, nullptr, nullptr}; }
LayerInfoField Short(const char* key, std::int16_t L::*member) { return {key, nullptr, member, nullptr}; }
LayerInfoField Text(const char* key, QString L::*member) { return {key, nullptr, nullptr, member}; }

// Rows are written to the XML in this order. Keys without a row, such as V13, V42 to V47 and V54,
// are ignored when read and so do not survive a read and a write. The carried_ members have rows
// for that reason: their values pass through. The declared count must equal the number of rows,
// since a larger one would leave entries without a key.
const std::array<LayerInfoField, kLayerInfoFieldCount> kFields = {
    Number("V01", &L::carried_01),
    Number("V02", &L::kind),
    Number("V03", &L::carried_03),
    Number("V04", &L::has_picture),
    Number("V05", &L::has_mask),
    Number("V06", &L::carried_06),
    Number("V07", &L::picture_mode),
    Number("V08", &L::transparency),
    Number("V09", &L::angle),
    Number("V10", &L::shift_red),
    Number("V11", &L::shift_green),
    Number("V12", &L::shift_blue),
    Number("V14", &L::flip_top_bottom),
    Number("V15", &L::mirror_left_right),
    Short("V16", &L::colour_fill),
    Number("V17", &L::fill_colour),
    Number("V18", &L::photo_width),
    Number("V19", &L::photo_height),
    Text("V20", &L::picture_source),
    Text("V21", &L::mask_source),
    Text("V22", &L::text),
    Number("V23", &L::side),
    Number("V24", &L::auto_colour_on_put),
    Number("V25", &L::auto_colour_dialog),
    Number("V26", &L::auto_skin_tone),
    Number("V27", &L::carried_27),
    Number("V28", &L::carried_28),
    Number("V29", &L::carried_29),
    Text("V30", &L::font_name),
    Number("V31", &L::font_size),
    Number("V32", &L::text_style_1),
    Number("V33", &L::text_style_2),
    Number("V34", &L::text_style_3),
    Number("V35", &L::text_alignment),
    Number("V36", &L::text_colour),
    Number("V37", &L::picture_style),
    Number("V38", &L::second_text_colour),
    Number("V39", &L::outline_width),
    Number("V40", &L::text_made_marker),
    Number("V41", &L::shadow),
    Number("V48", &L::third_text_colour),
    Text("V49", &L::carried_49),
    Number("V50", &L::picture_left),
    Number("V51", &L::picture_top),
    Number("V52", &L::picture_width),
    Number("V53", &L::picture_height),
    Number("V55", &L::mask_left),
    Number("V56", &L::mask_top),
    Number("V57", &L::mask_width),
    Number("V58", &L::mask_height),
    Number("V59", &L::frame_left),
    Number("V60", &L::frame_top),
    Number("V61", &L::frame_width),
    Number("V62", &L::frame_height),
    Number("V63", &L::frame_type),
    Number("V64", &L::border_width),
    Number("V65", &L::frame_offset_x),
    Number("V66", &L::frame_offset_y),
    Number("V67", &L::frame_layout_width),
    Number("V68", &L::frame_layout_height),
    Number("V69", &L::border_colour),
    Number("V70", &L::has_frame),
    Text("V71", &L::frame_source),
    Number("V72", &L::carried_72),
    Number("V73", &L::carried_73),
    Number("V74", &L::backup_mask_width),
    Number("V75", &L::backup_mask_height),
    Number("V76", &L::gamma),
    Number("V77", &L::brightness),
    Number("V78", &L::contrast),
    Number("V79", &L::saturation),
    Number("V80", &L::whitening),
    Number("V81", &L::beauty),
    Number("V82", &L::balance_cyan_red),
    Number("V83", &L::balance_magenta_green),
    Number("V84", &L::balance_yellow_blue),
    Number("V85", &L::frame_transparency),
    Number("V86", &L::cleared_with_angle),
    Number("V87", &L::text_opacity),
    Number("V88", &L::shadow_dx),
    Number("V89", &L::shadow_dy),
    Number("V90", &L::layout_toggle),
    Number("V91", &L::character_spacing),
    Number("V92", &L::line_spacing),
    Number("V93", &L::editable),
    Number("V94", &L::auto_line_wrap),
};

// Written and demanded on reading, with the same case, so changing it would make records stored
// earlier unreadable.
const char kRootName[] = "Values";

// A stored number: its leading number, rounded half to even, brought into [low, high].
std::int64_t ReadNumber(const QString& text, std::int64_t low, std::int64_t high) {
  // The clamp has to happen before the caller's narrowing cast: 40000 in V16, a 16-bit field, is
  // read as 32767 and does not wrap to a negative number.
  return std::clamp(RoundHalfEven(ValLeadingNumber(text)), low, high);
}

}  // namespace

const std::array<LayerInfoField, kLayerInfoFieldCount>& LayerInfoFields() { return kFields; }

// Not the same as a default-constructed record, whose members start from their own defaults; here
// every field in the table is 0 or empty.
LayerInfo LayerInfo::Zero() {
  LayerInfo info;
  for (const LayerInfoField& f : kFields) {
    if (f.number) info.*f.number = 0;
    if (f.short_number) info.*f.short_number = 0;
    if (f.text) (info.*f.text).clear();
  }
  return info;
}

QString LayerInfoToXml(const LayerInfo& info) {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child(kRootName);
  for (const LayerInfoField& f : kFields) {
    // The element is appended even when a text is empty, so the reader finds the field and does
    // not fall back to its default. Numbers are written even when they are 0.
    pugi::xml_node child = root.append_child(f.key);
    std::string value;
    if (f.number) value = std::to_string(info.*f.number);
    if (f.short_number) value = std::to_string(info.*f.short_number);
    if (f.text) value = (info.*f.text).toStdString();
    if (!value.empty()) child.append_child(pugi::node_pcdata).set_value(value.c_str());
  }
  struct Writer : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
  } writer;
  // Raw format adds no indentation or line breaks, so the record stays one compact string. The
  // library escapes characters such as the ampersand in texts.
  document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return QString::fromStdString(writer.out);
}

Result<LayerInfo> ParseLayerInfo(const QString& xml) {
  pugi::xml_document document;
  const std::string bytes = xml.toStdString();
  // By default pugixml drops text made only of white space; the extra flag keeps it, so a layer
  // text of three spaces is still three spaces after loading.
  if (!document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata,
                            pugi::encoding_utf8))
    return Fail(QStringLiteral("the layer record is no XML"));
  const pugi::xml_node root = document.document_element();
  if (!root) return Fail(QStringLiteral("the layer record has no root element"));
  if (std::string_view(root.name()) != kRootName)
    return Fail(QStringLiteral("the layer record's root is not \"Values\""));

  // The first element of each name anywhere below the root, found in one walk.
  std::unordered_map<std::string_view, pugi::xml_node> first;
  // Seeding the map with every key makes it the list of wanted names as well, so the walk can pass
  // over unknown elements. The string views stay valid because they point at the table's own keys.
  for (const LayerInfoField& f : kFields) first.emplace(f.key, pugi::xml_node());
  // A depth-first walk in document order without recursion, so deep nesting costs no call stack.
  // It goes down to a first child when there is one; otherwise it climbs until a node has a next
  // sibling, and reaching the root again ends it.
  for (pugi::xml_node n = root.first_child(); n;) {
    if (n.type() == pugi::node_element) {
      auto it = first.find(n.name());
      // Only an empty slot is filled, so of two elements with the same name the earlier one in the
      // document counts.
      if (it != first.end() && !it->second) it->second = n;
    }
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && n != root && !n.next_sibling()) n = n.parent();
    if (!n || n == root) break;
    n = n.next_sibling();
  }

  LayerInfo info;  // missing fields keep their defaults
  for (const LayerInfoField& f : kFields) {
    const pugi::xml_node element = first[f.key];
    // A field the record lacks keeps the value from LayerInfo's defaults, which need not be 0.
    if (!element) continue;
    const QString text = XmlNodeText(element);
    if (f.number)
      info.*f.number = std::int32_t(ReadNumber(text, std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::max()));
    if (f.short_number)
      info.*f.short_number = std::int16_t(ReadNumber(text, std::numeric_limits<std::int16_t>::min(),
                                                     std::numeric_limits<std::int16_t>::max()));
    if (f.text) info.*f.text = text;
  }
  return info;
}

// The caller cannot tell an unreadable record from one that really is all zero; ParseLayerInfo
// keeps the two apart. A readable record with missing fields gets defaults for them, not zeros.
LayerInfo XmlToLayerInfo(const QString& xml) {
  Result<LayerInfo> info = ParseLayerInfo(xml);
  return info ? *info : LayerInfo::Zero();
}

// Leaves auto_colour_on_put and auto_skin_tone alone, although CopyPhotoAdjustments copies them.
void ClearPhotoAdjustments(LayerInfo& info) {
  info.gamma = info.brightness = info.contrast = info.saturation = info.whitening = info.beauty = 0;
  info.balance_cyan_red = info.balance_magenta_green = info.balance_yellow_blue = 0;
  info.auto_colour_dialog = 0;
  info.flip_top_bottom = info.mirror_left_right = 0;
}

// Takes every field that ClearPhotoAdjustments resets, plus the two automatic settings. The target
// keeps its picture source, angle and rectangles. A new adjustment has to be added to both
// functions by hand.
void CopyPhotoAdjustments(LayerInfo& target, const LayerInfo& source) {
  target.auto_colour_on_put = source.auto_colour_on_put;
  target.auto_skin_tone = source.auto_skin_tone;
  target.gamma = source.gamma;
  target.brightness = source.brightness;
  target.contrast = source.contrast;
  target.saturation = source.saturation;
  target.whitening = source.whitening;
  target.beauty = source.beauty;
  target.balance_cyan_red = source.balance_cyan_red;
  target.balance_magenta_green = source.balance_magenta_green;
  target.balance_yellow_blue = source.balance_yellow_blue;
  target.auto_colour_dialog = source.auto_colour_dialog;
  target.flip_top_bottom = source.flip_top_bottom;
  target.mirror_left_right = source.mirror_left_right;
}

// keep_picture preserves only the has_picture flag: the source, the colour fill and the
// adjustments are cleared either way. The photo's size and the layer's rectangles are not touched.
void ResetPhotoFields(LayerInfo& info, bool keep_picture, bool keep_angle) {
  if (!keep_picture) info.has_picture = 0;
  info.colour_fill = 0;
  info.picture_source.clear();
  // The two fields are cleared or kept as a pair, so a kept angle also keeps the value stored with
  // it.
  if (!keep_angle) {
    info.angle = 0;
    info.cleared_with_angle = 0;
  }
  ClearPhotoAdjustments(info);
}
