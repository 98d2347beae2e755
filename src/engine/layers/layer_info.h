// The attribute record of one layer, LayerInfo: what kind of layer it is, where its picture, mask and
// frame come from, their rectangles, its turn, transparency, photo corrections and text styling. The
// record lives as XML text on the layer's picture object ("Values" with one child per field, named by
// its key V01..V94); this unit is the one table between the named fields and those keys, the XML form
// in both directions, and the small resets and copies of groups of fields.
#pragma once

#include "platform/result.h"

#include <QString>

#include <array>
#include <cstdint>

// Layer kinds (V02).
enum LayerKind : std::int32_t {
  kLayerNone = 0,  // a record that could not be read
  kLayerPhoto = 1,
  kLayerText = 2,
  kLayerBackground = 3,
  kLayerAdornment = 4,
  kLayerTitleText = 5,
  kLayerDroppedAdornment = 10,  // an adornment the user dropped from the adornment list
};

// Frame types (V63).
enum FrameType : std::int32_t {
  kFramePlainBorder = 0,
  kFrameFromFile = 1,
};

// Flags in the record are 1 for yes and 0 for no; the text editor's style toggles store -1 for on.
inline constexpr std::int32_t kYes = 1;
inline constexpr std::int32_t kNo = 0;

// The fields, named for what they hold; LayerInfoFields() gives each its key. The "carried" fields are
// set by no operation and kept as read. The initial values are the defaults of a field that a readable
// record lacks.
struct LayerInfo {
  std::int32_t carried_01 = 0;
  std::int32_t kind = 0;  // LayerKind
  std::int32_t carried_03 = 0;
  std::int32_t has_picture = 0;  // the picture object holds a real picture (not an empty photo frame)
  std::int32_t has_mask = 0;     // the mask rectangle is in force
  std::int32_t carried_06 = 0;
  std::int32_t picture_mode = 0;  // handed to the picture object with the transparency; always 0
  std::int32_t transparency = 0;  // of the picture object, 255 opaque
  std::int32_t angle = 0;         // whole degrees
  std::int32_t shift_red = 0, shift_green = 0, shift_blue = 0;  // colour shift of the picture
  std::int32_t flip_top_bottom = 0;
  std::int32_t mirror_left_right = 0;
  std::int16_t colour_fill = 0;                    // the picture is a plain colour fill (SetBackgroundColor)
  std::int32_t fill_colour = 0;                    // of a background layer, red in the low byte
  std::int32_t photo_width = 0, photo_height = 0;  // pixel size of the picture (a photo: its turned box)
  QString picture_source;                          // layer source texts ("FILE=", "ID=", "CLR=")
  QString mask_source;
  QString text;                         // rich text of a text layer
  std::int32_t side = 0;                // 0 left, 1 right
  std::int32_t auto_colour_on_put = 0;  // the photo tray's automatic colour box when the photo went in
  std::int32_t auto_colour_dialog = 0;  // the colour dialog's automatic colour box
  std::int32_t auto_skin_tone = 0;
  std::int32_t carried_27 = 0, carried_28 = 0, carried_29 = 0;
  QString font_name = QStringLiteral("Arial");
  std::int32_t font_size = 16;
  std::int32_t text_style_1 = 0, text_style_2 = 0, text_style_3 = 0;  // -1 on
  std::int32_t text_alignment = 0;  // 0 left, 1 right, 2 centre, 3 the fourth button
  std::int32_t layout_toggle = 0;
  std::int32_t character_spacing = 0;
  std::int32_t line_spacing = 0;
  std::int32_t text_colour = 0;
  std::int32_t picture_style = 1;  // of a title text
  std::int32_t second_text_colour = 0;
  std::int32_t outline_width = 0;
  std::int32_t text_made_marker = 255;  // set when a text layer is made; nothing reads it
  std::int32_t shadow = 0;
  std::int32_t third_text_colour = 0;
  std::int32_t text_opacity = 80;
  std::int32_t shadow_dx = 0, shadow_dy = 0;
  std::int32_t auto_line_wrap = 1;
  QString carried_49;
  std::int32_t picture_left = 0, picture_top = 0, picture_width = 0, picture_height = 0;
  std::int32_t has_frame = 0;
  QString frame_source;
  std::int32_t mask_left = 0, mask_top = 0, mask_width = 0, mask_height = 0;
  std::int32_t backup_mask_width = 0, backup_mask_height = 0;
  std::int32_t frame_left = 0, frame_top = 0, frame_width = 0, frame_height = 0;
  std::int32_t carried_72 = 0, carried_73 = 0;
  std::int32_t frame_offset_x = 0, frame_offset_y = 0;  // mask left (top) minus frame left (top)
  std::int32_t frame_layout_width = 0, frame_layout_height = 0;
  std::int32_t frame_type = 0;  // FrameType
  std::int32_t border_width = 0;
  std::int32_t border_colour = 0;
  std::int32_t gamma = 0;                                                                 // -100..100
  std::int32_t brightness = 0;                                                            // -50..50
  std::int32_t contrast = 0;                                                              // -50..50
  std::int32_t saturation = 0;                                                            // -50..50
  std::int32_t whitening = 0;                                                             // 0..70
  std::int32_t beauty = 0;                                                                // 0..255
  std::int32_t balance_cyan_red = 0, balance_magenta_green = 0, balance_yellow_blue = 0;  // -100..100
  std::int32_t frame_transparency = 0;
  std::int32_t cleared_with_angle = 0;  // cleared with the angle; never set otherwise
  std::int32_t editable = 0;            // may be edited in a work of product type "3800000"

  // The record of a layer whose text could not be read: every number 0 and every text empty (the
  // defaults above are those of a readable record that lacks a field).
  static LayerInfo Zero();

  bool operator==(const LayerInfo&) const = default;
};

// One field of the record: its key, and the member that holds it (exactly one of the three).
struct LayerInfoField {
  const char* key;
  std::int32_t LayerInfo::*number = nullptr;
  std::int16_t LayerInfo::*short_number = nullptr;
  QString LayerInfo::*text = nullptr;
};

inline constexpr int kLayerInfoFieldCount = 86;
// The one table: every field in increasing key order (V13, V42..V47 and V54 do not exist).
const std::array<LayerInfoField, kLayerInfoFieldCount>& LayerInfoFields();

// "<Values><V01>..</V01>...<V94>..</V94></Values>": no declaration, no attribute, every field.
QString LayerInfoToXml(const LayerInfo& info);

// Reads a record: fields missing from the text take their defaults, an empty element gives 0 or "",
// numbers are read as leading numbers and rounded half to even. A number outside its field's range is
// brought to the nearest end of that range (the other fields are read as usual). A failure for text
// that is no XML, has no root element, or whose root is not "Values".
Result<LayerInfo> ParseLayerInfo(const QString& xml);
// ParseLayerInfo, or the all-zero record when it fails.
LayerInfo XmlToLayerInfo(const QString& xml);

// V76..V84, V25, V14 and V15 to 0.
void ClearPhotoAdjustments(LayerInfo& info);
// V24, V26, V76..V84, V25, V14 and V15 from source to target; nothing else.
void CopyPhotoAdjustments(LayerInfo& target, const LayerInfo& source);
// V04 to 0 unless keep_picture; V16 0 and V20 ""; V09 and V86 to 0 unless keep_angle; then
// ClearPhotoAdjustments. For a layer that loses its photo or gets another.
void ResetPhotoFields(LayerInfo& info, bool keep_picture, bool keep_angle);
