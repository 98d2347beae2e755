// Where the parts of the print information box stand in a row: the more button and the size caption
// on the left, the warning and crop icons, and at the right the count between minus and plus. Sizes
// are logical pixels (96 dpi); Qt scales them for dense screens.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

struct PictureInfoSizes {
  static constexpr int kButton = 16;     // more, minus and plus
  static constexpr int kIcon = 20;       // warning and crop icons
  static constexpr int kCountArea = 36;  // the field between minus and plus
  static constexpr int kEdge = 2;        // from the control's left and right edges
  // The compact box: plus, count area, minus and four pixels, 72 in all.
  static constexpr int kCompactWidth = kButton + kCountArea + kButton + 4;
};

// The view types: 0 the full row, anything else the count alone (1 also narrows the control).
inline constexpr int kPictureInfoFullRow = 0;
inline constexpr int kPictureInfoCompact = 1;

struct PictureInfoLayout {
  int width = 0;  // the control's width after the layout (narrowed for the compact box)
  QRect more, caption, warning, cut, minus, count_area, count_text, plus;
};

// The layout for a control of `inner` size; caption_height is the size caption's line height and
// count_text_width the width of the count's digits. previous_caption_width is kept when the caption
// would get a negative width (a control narrower than its parts).
PictureInfoLayout LayOutPictureInfo(QSize inner, int view_type, int caption_height, int count_text_width,
                                    int previous_caption_width);

// The count's digits centred in the count area: left = minus right + (area width - text width) / 2.
int CountTextLeft(const QRect& minus, int count_text_width);
