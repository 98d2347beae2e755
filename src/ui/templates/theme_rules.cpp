/*
 * Turns a theme's list entry into labels, a filter key and a request, and its settings into the
 * page limits, size and view scale of a new work. ThemeRequest writes one lower-cased JSON object,
 * and ReadThemeSettings reads such an object back by lower-case keys. ApplyThemeToWork takes the
 * resulting settings, has ApplyProductPageLimits and ConvertSizeToProductDpi adjust them, and then
 * assigns them to the work and to the shared AppState. Apart from constant lists built on first
 * use, no state is kept between calls.
 */
#include "ui/templates/theme_rules.h"

#include "engine/core/app_state.h"
#include "engine/core/language_texts.h"
#include "engine/core/numbers.h"
#include "engine/core/product_tables.h"
#include "engine/document/product_document.h"
#include "platform/paths.h"
#include "platform/rounding.h"

#include <cmath>
#include <limits>

namespace {

constexpr std::int32_t kFixedMinPage = 1;
constexpr std::int32_t kFixedMaxPage = 30;
constexpr double kSizeUnitsPerInch = 254;

QString Quoted(const QString& text) {
  QString out = QStringLiteral("\"");
  for (const QChar c : text) {
    if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
      out += QLatin1Char('\\');
      out += c;
    } else if (c.unicode() < 0x20) {
      out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    } else {
      out += c;
    }
  }
  return out + QLatin1Char('"');
}

// Rebuilds JSON text by recursion: arrays and objects call this method again for each element, and
// the member keys are escaped like text. An empty value is written as null, so the result can
// stand after a colon or between commas.
QString Written(const JsonValue& value) {
  switch (value.Kind()) {
    case JsonKind::Text:
      return Quoted(value.AsText());
    case JsonKind::Integer:
    case JsonKind::Real:
    case JsonKind::Boolean:
      return value.ToText();
    case JsonKind::Array: {
      QStringList items;
      for (const JsonValue& item : value.Items()) items << Written(item);
      return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    case JsonKind::Object: {
      QStringList members;
      for (const JsonMember& member : value.Members())
        members << Quoted(member.Key) + QLatin1Char(':') + Written(member.Value);
      return QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    case JsonKind::Null:
    case JsonKind::Empty:
      break;
  }
  return QStringLiteral("null");
}

// Accepts a number that was sent as text too: "30" in quotes counts like a bare 30.
double NumberOf(const JsonValue& value) {
  if (value.IsNumber()) return value.AsReal();
  return ValLeadingNumber(value.ToText());
}

bool FitsInt16(double value) { return std::isfinite(value) && value >= -32768.5 && value <= 32767.5; }
// Both limits are exact as doubles, so whatever passes is still in range after rounding. A value
// just past the end, such as 2147483647.4, is refused, and so are infinities and NaN.
bool FitsInt32(double value) {
  return std::isfinite(value) && value >= double(std::numeric_limits<std::int32_t>::min()) &&
         value <= double(std::numeric_limits<std::int32_t>::max());
}

// The range is tested before the cast, because casting a double that does not fit an integer is
// undefined behaviour. Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. `what` is the
// setting's name as it appears in the error text.
Result<std::int32_t> WholeNumber(double value, const char* what) {
  if (!FitsInt32(value))
    return Fail(QStringLiteral("the theme's %1 is out of range").arg(QLatin1String(what)));
  return std::int32_t(RoundHalfEven(value));
}

}  // namespace

// The list is split once, on the first call, and the returned reference stays valid for the rest
// of the program.
const QStringList& FilterProTypes() {
  static const QStringList codes =
      QStringLiteral(
          "1300000,2500000,3900000,2400000,1000000,4300000,1200000,900000,4200000,"
          "3800000,500000,4400000,700000,1500000,3100000,1100000,1400000,4600000,5200000")
          .split(QLatin1Char(','));
  return codes;
}

bool IsFilterProduct(const QString& product_type) { return FilterProTypes().contains(product_type); }

// "A12-Summer" gives "A12". A caption that starts with the dash gives an empty key.
QString FilterKey(const QString& caption) {
  const qsizetype dash = caption.indexOf(QLatin1Char('-'));
  return dash < 0 ? caption : caption.left(dash);
}

// For the photo book a count of "24" becomes "23P + 1P" followed by the cover text. For other
// products the text is passed on untouched, even when it is not a number.
QString ThemePageText(const QString& page_count, const QString& product_type, const QString& cover_text) {
  if (product_type != QString::fromUtf16(kPhotoBookType)) return page_count;
  const std::int64_t inside = RoundHalfEven(ValLeadingNumber(page_count)) - 1;
  return QString::number(inside) + QStringLiteral("P + 1P") + cover_text;
}

// Clamps before it rounds, so the cast to 16 bits gets a value that fits: "40000" gives 32767 and
// "-40000" gives -32768. Inside the range halves go to the even number, so "2.5" gives 2. A value
// that is not finite gives 0.
std::int16_t ThemePhotoCount(const QString& text) {
  const double value = ValLeadingNumber(text);
  if (!std::isfinite(value)) return 0;
  if (value > 32767) return 32767;
  if (value < -32768) return -32768;
  return std::int16_t(RoundHalfEven(value));
}

// The first letter replaces the label, the second adds to it. "SB" gives the shape label with the
// portrait text, an ideographic space, then the style label with the white border text. The
// letters are tested separately, so with an unknown first letter the style part is added to the
// old caption. Case does not matter.
QString ShapeStyleLabel(const QString& caption, const QString& old_caption,
                        const std::function<QString(int)>& texts) {
  QString label = old_caption;
  const QString upper = caption.toUpper();
  if (!upper.isEmpty()) {
    const QChar first = upper.at(0);
    if (first == QLatin1Char('S')) label = texts(Texts::kShapeLabel) + texts(Texts::kPortrait);
    if (first == QLatin1Char('L')) label = texts(Texts::kShapeLabel) + texts(Texts::kLandscape);
    if (first == QLatin1Char('R')) label = texts(Texts::kShapeLabel) + texts(Texts::kSquare);
  }
  if (upper.size() > 1) {
    const QChar second = upper.at(1);
    if (second == QLatin1Char('B'))
      label += QChar(0x3000) + texts(Texts::kStyleLabel) + texts(Texts::kStyleWhiteBorder);
    if (second == QLatin1Char('F'))
      label += QChar(0x3000) + texts(Texts::kStyleLabel) + texts(Texts::kStyleFullBleed);
  }
  return label;
}

QString ThemeRequest(const QString& data, const QString& product_type, const QString& product_id,
                     const QString& edition_id, bool with_edition) {
  QStringList members;
  const ParsedJson parsed = JsonParse(data);
  // The key is compared in lower case, so "ProID" or "SN" in the data is dropped as well and
  // cannot appear twice beside the values added below. An "sn" from the data is dropped even when
  // with_edition is false.
  for (const JsonMember& member : parsed.Root().Members()) {
    const QString key = member.Key.toLower();
    if (key == QLatin1String("protype") || key == QLatin1String("proid") || key == QLatin1String("sn"))
      continue;
    members << Quoted(member.Key) + QLatin1Char(':') + Written(member.Value);
  }
  members << QStringLiteral("\"protype\":") + Quoted(product_type);
  members << QStringLiteral("\"ProId\":") + Quoted(product_id);
  if (with_edition) members << QStringLiteral("\"SN\":") + Quoted(edition_id);
  // Lower-casing covers values as well as keys, so identifiers in the request lose their capitals
  // too. ReadThemeSettings relies on the keys being in this form.
  return (QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}')).toLower();
}

ThemeSettings ReadThemeSettings(const QString& request) {
  const ParsedJson parsed = JsonParse(request);
  const JsonValue& root = parsed.Root();
  const auto text = [&](const char* key) { return root.Member(QLatin1String(key)).ToText(); };
  const auto number = [&](const char* key) { return NumberOf(root.Member(QLatin1String(key))); };
  ThemeSettings settings;
  settings.protype = text("protype");
  settings.proid = text("proid");
  settings.pcid = text("pcid");
  settings.uwid = text("uwid");
  settings.maxpage = number("maxpage");
  settings.minpage = number("minpage");
  settings.defaultpage = number("defaultpage");
  settings.sort = number("sort");
  settings.prowidth = number("prowidth");
  settings.proheight = number("proheight");
  return settings;
}

// Changes both limits in place. A fixed product loses whatever limits the theme gave; for the
// types in the second list the product id must match as well, so type 900000 gets 1 to 30 with id
// 70 but keeps its own limits with id 71. The caller must rule out the largest 32-bit maximum for
// the photo book, since adding one to it would overflow.
void ApplyProductPageLimits(const QString& product_type, const QString& product_id, std::int32_t& minpage,
                            std::int32_t& maxpage) {
  static const QStringList always = {
      QStringLiteral("400000"),  QStringLiteral("500000"),  QStringLiteral("1000000"),
      QStringLiteral("1100000"), QStringLiteral("1200000"), QStringLiteral("1400000"),
      QStringLiteral("3100000"), QStringLiteral("4100000"), QStringLiteral("4200000"),
      QStringLiteral("4400000"), QStringLiteral("4700000"), QStringLiteral("5200000")};
  struct Conditional {
    const char* type;
    QStringList ids;
  };
  static const std::vector<Conditional> conditional = {
      {"900000", {QStringLiteral("70"), QStringLiteral("1102")}},
      {"1500000", {QStringLiteral("58"), QStringLiteral("59")}},
      {"3900000", {QStringLiteral("67")}},
      {"4300000", {QStringLiteral("80")}},
      {"4600000", {QStringLiteral("1107"), QStringLiteral("1109")}},
  };
  bool fixed = always.contains(product_type);
  for (const Conditional& row : conditional)
    fixed = fixed || (product_type == QLatin1String(row.type) && row.ids.contains(product_id));
  if (fixed) {
    minpage = kFixedMinPage;
    maxpage = kFixedMaxPage;
  } else if (product_type == QString::fromUtf16(kPhotoBookType)) {
    maxpage += 1;
  }
}

bool ConvertsSizeToDpi(const QString& product_type) {
  static const QStringList codes = QStringLiteral(
                                       "400000,500000,700000,900000,1000000,1300000,1400000,1500000,2500000,"
                                       "3800000,3900000,4100000,4200000,4300000,4400000,4600000,5200000")
                                       .split(QLatin1Char(','));
  return codes.contains(product_type);
}

// Each size is rounded before and after scaling. At 300 dots per inch a width of 1000 becomes 1000
// * 300 / 254 = 1181.1, stored as 1181. The caller checks beforehand that both sizes fit 32 bits.
void ConvertSizeToProductDpi(double& width, double& height, const QString& product_type) {
  const double f = double(GetProductDpi(product_type)) / kSizeUnitsPerInch;
  width = double(RoundHalfEven(f * double(RoundHalfEven(width))));
  height = double(RoundHalfEven(f * double(RoundHalfEven(height))));
}

Result<std::int32_t> ApplyThemeToWork(AppState& state, ProductDocument& work, const ThemeSettings& settings,
                                      const QString& caption) {
  // Every value is worked out and checked before the work is touched, so that a theme that cannot be
  // used leaves the work as it was.
  Result<std::int32_t> maxpage = WholeNumber(settings.maxpage, "maxpage");
  if (!maxpage) return Fail(maxpage.error());
  Result<std::int32_t> minpage = WholeNumber(settings.minpage, "minpage");
  if (!minpage) return Fail(minpage.error());
  if (!FitsInt16(settings.defaultpage))
    return Fail(QStringLiteral("the theme's defaultpage is out of range"));
  const std::int32_t default_page = std::int32_t(RoundHalfEven(settings.defaultpage));
  // The photo book's maximum grows by one, which the largest number cannot.
  if (settings.protype == QString::fromUtf16(kPhotoBookType) &&
      *maxpage == std::numeric_limits<std::int32_t>::max())
    return Fail(QStringLiteral("the theme's maxpage is out of range"));
  // A page count that the product refuses (a note book of fewer than two pages) makes no work.
  if (default_page > 0) {
    if (const Result<int> entries = work.EntriesForPageCount(default_page); !entries)
      return Fail(QStringLiteral("the theme's defaultpage: %1").arg(entries.error()));
  }
  // The limits are adjusted in local copies, so a later check can still fail without the work
  // having new limits.
  std::int32_t min_pages = *minpage;
  std::int32_t max_pages = *maxpage;
  ApplyProductPageLimits(settings.protype, settings.proid, min_pages, max_pages);

  Result<std::int32_t> uwid = WholeNumber(ValLeadingNumber(settings.uwid), "uwid");
  if (!uwid) return Fail(uwid.error());
  Result<std::int32_t> shape = WholeNumber(settings.sort, "sort");
  if (!shape) return Fail(shape.error());
  double width = settings.prowidth;
  double height = settings.proheight;
  // A canvas caption starting with S, which ShapeStyleLabel names portrait, has its sides
  // exchanged. This comes before the conversion and the view scale, so both use the turned size.
  if (settings.protype == QString::fromUtf16(kCanvasType) && caption.toUpper().startsWith(QLatin1Char('S')))
    std::swap(width, height);
  if (ConvertsSizeToDpi(settings.protype)) {
    if (!FitsInt32(width) || !FitsInt32(height))
      return Fail(QStringLiteral("the theme's size is out of range"));
    ConvertSizeToProductDpi(width, height, settings.protype);
  }
  // Tested again after the conversion, because scaling can push a size out of range or round a
  // small one to 0. Writing the test as !(width > 0) refuses NaN as well.
  if (!(width > 0) || !(height > 0) || !FitsInt32(width) || !FitsInt32(height))
    return Fail(QStringLiteral("the theme's size is not usable"));
  const float real_width = float(width);
  const float real_height = float(height);
  // The view holds two pages side by side, hence twice the base width. The larger ratio wins so
  // that both directions fit: a 2400 x 1200 page in a base of 400 x 600 gives max(3, 2) = 3, and
  // so a page view of 800 x 400. A base of zero gives infinity, which the next test refuses.
  const double preview_scale = std::max(double(real_width) / (2.0 * state.ViewBaseWidth),
                                        double(real_height) / double(state.ViewBaseHeight));
  if (!std::isfinite(preview_scale) || !(preview_scale > 0))
    return Fail(QStringLiteral("the page view has no size"));

  work.ProType = settings.protype;
  work.ProID = settings.proid;
  work.pcid = settings.pcid;
  work.Maxpage = max_pages;
  work.Minpage = min_pages;
  work.AlbumSourceID = *uwid;
  work.Shape = *shape;
  work.resolution = std::int32_t(kSizeUnitsPerInch);
  work.RealWidth = real_width;
  work.RealHeight = real_height;
  // Reads the ProType assigned above, so it has to follow that assignment.
  work.resolutionTpt = GetProductDpi(work.ProType);
  state.PreviewScale = preview_scale;
  // Uses the real size and PreviewScale just stored, so the page view and the shared scale agree.
  work.SetalbumWidth(std::int32_t(RoundHalfEven(double(work.RealWidth) / state.PreviewScale)));
  work.SetalbumHeight(std::int32_t(RoundHalfEven(double(work.RealHeight) / state.PreviewScale)));
  work.Unit = 0;
  // A default of zero or less leaves the work's page count alone but is still returned.
  if (default_page > 0) {
    if (Result<void> sized = work.SetPagesCount(default_page); !sized) return Fail(sized.error());
  }
  return default_page;
}

QString ThemeIndexPath(const AppState& state, const QString& product_type, const QString& uwid) {
  // Both texts become parts of a path, so they are tested before the path is put together.
  if (!IsPlainFileName(product_type) || !IsPlainFileName(uwid)) return {};
  return ResolveBelow(state.AppFolder,
                      QStringLiteral("data/index/") + product_type + QLatin1Char('/') + uwid);
}

// Six pictures give (1,2) and (3,4), with 0 and 5 as the outer pages. Five give (1,2) and (3,-1).
// With fewer than three there are no inside pages and the list is empty.
std::vector<std::pair<int, int>> InsideSpreads(int picture_count) {
  std::vector<std::pair<int, int>> spreads;
  const int last = picture_count - 1;
  for (int left = 1; left < last; left += 2) spreads.emplace_back(left, left + 1 < last ? left + 1 : -1);
  return spreads;
}
