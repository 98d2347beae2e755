// The frame that the works list and the work-settings page share: a card over the page with a title
// strip, above a row of buttons along the bottom.
#pragma once

#include <QLabel>
#include <QWidget>

#include <algorithm>

inline constexpr int kPageFrameMargin = 12;
inline constexpr int kPageFrameTitleHeight = 44;

// Lays the card and its title out on a page of the given size whose buttons are button_height high,
// and answers the top of the button row.
inline int LayOutPageFrame(QSize page, int button_height, QWidget* card, QWidget* title_strip,
                           QLabel* title) {
  constexpr int m = kPageFrameMargin;
  const int bottom = page.height() - m - button_height;
  card->setGeometry(m, m, std::max(0, page.width() - 2 * m), std::max(0, bottom - 2 * m));
  title_strip->setGeometry(0, 0, card->width(), kPageFrameTitleHeight);
  title->setGeometry(2 * m, 0, std::max(0, card->width() - 4 * m), kPageFrameTitleHeight);
  return bottom;
}
