// The product type codes whose rules the sheet products test by name, and SheetProTypes: the
// seventeen multi-page codes that add and remove sheets freely and name them by the sheet naming rule.
// The other three multi-page codes (the folded card, the mug and the wedding paper) keep their first
// sheet and the names their template set gives. Codes compare as exact text.
#pragma once

#include <QString>

#include <array>

inline constexpr char kProductCard[] = "1300000";  // folded and flat cards
inline constexpr char kProductWeddingInvitation[] = "1200000";
inline constexpr char kProductCushion[] = "1500000";
inline constexpr char kProductDisc[] = "3900000";
inline constexpr char kProductPlayingCards[] = "900000";
inline constexpr char kProductPostcard[] = "4300000";
inline constexpr char kProductInstantCard[] = "4600000";

inline constexpr std::array<const char*, 17> kSheetProTypes{
    "400000",  "500000",  "900000",  "1000000", "1100000", "1200000", "1400000", "1500000", "3100000",
    "3900000", "4100000", "4200000", "4300000", "4400000", "4600000", "4700000", "5200000"};

// The code is one of kSheetProTypes, compared exactly ("400000 " is none).
bool IsSheetProType(const QString& pro_type);
