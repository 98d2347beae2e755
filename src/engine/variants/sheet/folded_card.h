// The folded card: the product type whose new works keep the page guide nearer the edge, and the
// product of that type whose first two pages are seen as one folded picture.
#pragma once

inline constexpr char kFoldedCardType[] = "1300000";
inline constexpr char kFoldedCardId[] = "37";
