#include "ui/print/picture_info_layout.h"

#include <array>

namespace {

int Centred(int outer, int own) { return (outer - own) / 2; }

}  // namespace

int CountTextLeft(const QRect& minus, int count_text_width) {
  return minus.left() + PictureInfoSizes::kButton + (PictureInfoSizes::kCountArea - count_text_width) / 2;
}

PictureInfoLayout LayOutPictureInfo(QSize inner, int view_type, int caption_height, int count_text_width,
                                    int previous_caption_width) {
  using S = PictureInfoSizes;
  PictureInfoLayout l;
  l.width = view_type == kPictureInfoCompact ? S::kCompactWidth : inner.width();
  const int w = l.width;
  const int h = inner.height();
  const int text_h = caption_height;
  const int button_top = Centred(h, S::kButton);
  const int icon_top = Centred(h, S::kIcon);
  const int text_top = Centred(h, text_h);

  l.more = QRect(S::kEdge, button_top, S::kButton, S::kButton);
  const int caption_left = l.more.left() + S::kButton;
  l.plus = QRect(w - S::kButton - S::kEdge, button_top, S::kButton, S::kButton);
  l.minus = QRect(l.plus.left() - S::kCountArea - S::kButton, button_top, S::kButton, S::kButton);
  l.cut = QRect(l.minus.left() - S::kIcon, icon_top, S::kIcon, S::kIcon);
  l.warning = QRect(l.cut.left() - S::kIcon, icon_top, S::kIcon, S::kIcon);
  l.count_text = QRect(CountTextLeft(l.minus, count_text_width), text_top, count_text_width, text_h);
  l.count_area = QRect(l.minus.left() + S::kButton, text_top, S::kCountArea, text_h);
  // A control narrower than its parts keeps the caption's last width rather than a negative one.
  const int caption_width = l.warning.left() - caption_left;
  l.caption =
      QRect(caption_left, text_top, caption_width >= 0 ? caption_width : previous_caption_width, text_h);
  return l;
}
