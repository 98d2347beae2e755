// The product type codes whose rules the sheet products test by name (SheetProTypes itself, the set
// they test as a whole, stands in the product tables). Codes compare as exact text.
#pragma once

#include "engine/core/product_tables.h"

inline constexpr char kProductCard[] = "1300000";  // folded and flat cards
// The card of that type whose first two sheets are seen as one folded picture.
inline constexpr char kFoldedCardId[] = "37";
// The cards' page guide, nearer the edge than the other products', in centimetres.
inline constexpr float kCardPageGuideMargin = 0.1f;
inline constexpr char kProductWeddingInvitation[] = "1200000";
inline constexpr char kProductCushion[] = "1500000";
inline constexpr char kProductDisc[] = "3900000";
inline constexpr char kProductPlayingCards[] = "900000";
inline constexpr char kProductPostcard[] = "4300000";
inline constexpr char kProductInstantCard[] = "4600000";
