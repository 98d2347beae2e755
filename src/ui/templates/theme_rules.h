// The rules of the theme browser, apart from its window: which products get the caption filter, the
// filter keys, the texts of the selected theme, the theme request that the shop's service is sent,
// and the settings that a chosen theme gives a new work. Nothing here touches a widget.
#pragma once

#include "engine/core/json.h"
#include "platform/result.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

struct AppState;
class ProductDocument;

// The product type codes whose theme lists get the caption filter.
const QStringList& FilterProTypes();
bool IsFilterProduct(const QString& product_type);
// A caption's filter key: its text before the first "-" (all of it without one).
QString FilterKey(const QString& caption);

inline constexpr char16_t kPhotoBookType[] = u"2400000";
inline constexpr char16_t kCanvasType[] = u"400000";

// The page text of the theme label: for the photo book "(n-1)P + 1P" and the cover text, otherwise
// the page count as the list gives it.
QString ThemePageText(const QString& page_count, const QString& product_type, const QString& cover_text);
// The list's photo count as a 16-bit number: whole part of a leading number, clamped to the range
// (the service's value may be anything).
std::int16_t ThemePhotoCount(const QString& text);

// The shape and style label of a canvas theme, from the first two letters of its caption. `texts`
// gives the language text of a number. Answers the label's new caption (the old one where the
// letters name nothing).
QString ShapeStyleLabel(const QString& caption, const QString& old_caption,
                        const std::function<QString(int)>& texts);

// The theme request: every member of the theme's Data, then "protype", "proid" and (with an edition)
// "sn" set by the program, written as one JSON object and lower-cased whole. Members of the Data that
// carry the program's own keys are left out, so the program's values always hold.
QString ThemeRequest(const QString& data, const QString& product_type, const QString& product_id,
                     const QString& edition_id, bool with_edition);

// What a theme's request gives a new work (the request read back through JsonParse).
struct ThemeSettings {
  QString protype, proid, pcid, uwid;
  double maxpage = 0, minpage = 0, defaultpage = 0, sort = 0, prowidth = 0, proheight = 0;
};
ThemeSettings ReadThemeSettings(const QString& request);

// The page limits of the product: answers true with the limits 1..30 where the product fixes them;
// for the photo book the Data's maximum grows by one.
void ApplyProductPageLimits(const QString& product_type, const QString& product_id, std::int32_t& minpage,
                            std::int32_t& maxpage);
// Whether a product's sizes come in tenths of a millimetre and are converted to its resolution.
bool ConvertsSizeToDpi(const QString& product_type);
// f = dpi / 254 times each size, rounded half to even; the sizes stay 32-bit.
void ConvertSizeToProductDpi(double& width, double& height, const QString& product_type);

// Fills the open work from the theme's settings (the wizard's Next, before the download): identity,
// page limits, default page count, shape, real size in pixels and the page view size. The work
// settings' default page count is answered. Fails, naming the value, for a size or count that does
// not fit, and then changes nothing.
Result<std::int32_t> ApplyThemeToWork(AppState& state, ProductDocument& work, const ThemeSettings& settings,
                                      const QString& caption);

// The theme's index file: AppFolder\data\index\<type>\<uwid>, resolved regardless of case; the empty
// text when the uwid or type is not a plain name.
QString ThemeIndexPath(const AppState& state, const QString& product_type, const QString& uwid);

// The inside spreads of a spread preview of n pictures (front page 0, back page n-1): pairs of
// picture positions, left then right; -1 stands for a blank half, which pairs the last inside page
// when the number of inside pages is odd.
std::vector<std::pair<int, int>> InsideSpreads(int picture_count);
