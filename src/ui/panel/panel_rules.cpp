#include "ui/panel/panel_rules.h"

#include "imaging/picture_file.h"
#include "platform/paths.h"
#include "platform/rounding.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

int Whole(double value) { return int(RoundHalfEven(value)); }

const QStringList& SheetProTypes() {
  static const QStringList codes = {
      QStringLiteral("400000"),  QStringLiteral("500000"),  QStringLiteral("900000"),  QStringLiteral("1000000"),
      QStringLiteral("1100000"), QStringLiteral("1200000"), QStringLiteral("1400000"), QStringLiteral("1500000"),
      QStringLiteral("3100000"), QStringLiteral("3900000"), QStringLiteral("4100000"), QStringLiteral("4200000"),
      QStringLiteral("4300000"), QStringLiteral("4400000"), QStringLiteral("4600000"), QStringLiteral("4700000"),
      QStringLiteral("5200000")};
  return codes;
}

constexpr char kPhotoBook[] = "2400000";
constexpr int kTextCoverRefused = 196;
constexpr int kTextLimit = 221;
constexpr int kTextSheetLimit = 385;
constexpr char kNoDateKey[] = "0000:00:00:00:00:00";
constexpr char kDateKeyFormat[] = "yyyy:MM:dd:HH:mm:ss";

}  // namespace

StripFit FitStripColumns(int width, int thumb) {
  StripFit fit;
  if (thumb + 3 <= 0 || width <= 0) return {0, std::max(width, 0), std::max(width, 0)};
  fit.columns = width / (thumb + 3);
  fit.spacing = (width - thumb * fit.columns) / (fit.columns + 1);
  fit.width = fit.columns == 0 ? width : thumb * fit.columns + fit.spacing * (fit.columns + 1);
  return fit;
}

PanelGeometry LayOutPanel(int client_width, int client_height, std::optional<double> last_tab_right,
                          bool page_buttons, int strip_thumb_width) {
  PanelGeometry g;
  g.next = QRect(QPoint(client_width - 10 - kNextButtonSize.width(), 11), kNextButtonSize);
  g.mode = QRect(QPoint(g.next.left() - 10 - kModeButtonSize.width(), g.next.top()), kModeButtonSize);
  g.container = QRect(1, kContainerTop, std::max(0, client_width - 2), std::max(0, client_height - 56));
  const int x = last_tab_right ? Whole(*last_tab_right + 10) : 0;
  g.album = QRect(x, 6, std::max(0, g.mode.left() - x - 10), kAlbumContainerHeight);
  const int left_x = page_buttons ? 62 : 5;
  g.left = QRect(QPoint(left_x, (kAlbumContainerHeight - kScrollButtonSize.height()) / 2), kScrollButtonSize);
  g.right = QRect(QPoint(g.album.width() - kScrollButtonSize.width() - 6,
                         (kAlbumContainerHeight - kScrollButtonSize.height()) / 2),
                  kScrollButtonSize);
  const int strip_left = g.left.right() + 1 + 6;
  const int strip_width = std::max(0, g.right.left() - strip_left);
  const StripFit fit = FitStripColumns(strip_width, strip_thumb_width);
  g.strip = QRect(strip_left, 1, fit.width, kAlbumContainerHeight - 3);
  g.strip_spacing = fit.spacing;
  return g;
}

std::array<std::optional<int>, kTabCount> PlaceTabButtons(const std::array<bool, kTabCount>& offered,
                                                          int button_width) {
  std::array<std::optional<int>, kTabCount> lefts{};
  int next = 5;
  for (int i = 0; i < kTabCount; ++i) {
    if (i != 0 && !offered[std::size_t(i)]) continue;
    lefts[std::size_t(i)] = next;
    next += button_width;
  }
  return lefts;
}

std::vector<QRect> PlaceRow(const std::vector<RowControl>& row, int wc) {
  std::vector<QRect> placed(row.size());
  const auto other = [&](int index, std::size_t self) -> QRect {
    return index >= 0 && std::size_t(index) < self ? placed[std::size_t(index)] : QRect();
  };
  for (std::size_t i = 0; i < row.size(); ++i) {
    const RowControl& c = row[i];
    int left = 0;
    switch (c.left) {
      case RowControl::Left::Fixed:
        left = c.left_value;
        break;
      case RowControl::Left::After: {
        const QRect o = other(c.left_of, i);
        left = o.left() + o.width() + c.left_value;
        break;
      }
      case RowControl::Left::Before:
        left = other(c.left_of, i).left() - c.left_value - c.size.width();
        break;
      case RowControl::Left::FromRight:
        left = wc - c.left_value - c.size.width();
        break;
      case RowControl::Left::SameAs:
        left = other(c.left_of, i).left();
        break;
    }
    const int top = c.top_of < 0 ? c.top_value : other(c.top_of, i).top() + c.top_value;
    placed[i] = QRect(QPoint(left, top), c.size);
  }
  return placed;
}

int RowControlWidth(int design_width, int needed_width) { return std::max(design_width, needed_width); }

QRect StandardListRect(QSize container) {
  return QRect(0, kListTop, container.width(), std::max(0, container.height() - kListTop));
}

int SquareThumbSide(int list_height, int vertical_spacing) {
  return std::max(0, Whole(double(list_height) - 2.0 * vertical_spacing));
}

int TextListVerticalSpacing(int client_height, int thumb_height) {
  return std::max(0, Whole((double(client_height) - thumb_height) / 2.0));
}

ProductAppearance AppearanceOfProduct(const QString& t, const QString& id) {
  const auto any = [](const QString& v, std::initializer_list<const char*> codes) {
    return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return v == QLatin1String(c); });
  };
  ProductAppearance a;
  const auto tabs_but = [&a](std::initializer_list<int> missing) {
    a.tabs.fill(true);
    for (int m : missing) a.tabs[std::size_t(m)] = false;
  };
  const auto shown_unless = [](bool hidden) { return hidden ? PageButtons::Hidden : PageButtons::Shown; };
  if (any(t, {"1500000", "4300000", "3200000", "4600000"})) {
    tabs_but({});
    a.strip = true;
    a.page_buttons = shown_unless(!any(id, {"58", "59", "80", "1107", "1109"}));
  } else if (any(t, {"500000", "1400000", "1100000", "4700000"})) {
    tabs_but({kTabLayouts});
    a.strip = true;
    a.page_buttons = PageButtons::Shown;
  } else if (any(t, {"4400000"})) {
    tabs_but({kTabLayouts, kTabBackgrounds});
    a.strip = true;
    a.page_buttons = PageButtons::Shown;
  } else if (any(t, {"3800000"})) {
    tabs_but({kTabLayouts, kTabBackgrounds});
    a.strip = true;
    a.page_buttons = PageButtons::Hidden;
  } else if (any(t, {"3900000", "900000"})) {
    tabs_but({kTabBackgrounds});
    a.strip = true;
    a.page_buttons = shown_unless(!any(id, {"67", "70", "1102"}));
  } else if (any(t, {"2500000", "1300000", "700000", "800000"})) {
    tabs_but({kTabLayouts});
    a.strip = true;
    a.page_buttons = PageButtons::Hidden;
  } else if (any(t, {"2400000", "4100000", "4200000", "1200000", "400000", "3700000", "200000", "1000000",
                     "3100000", "5200000"})) {
    tabs_but({});
    a.strip = true;
    a.page_buttons = shown_unless(id == QLatin1String("1113"));
  } else if (any(t, {"300000"})) {
    tabs_but({kTabLayouts});
    a.strip = false;
    a.page_buttons = PageButtons::Hidden;
  } else {
    a.tabs[kTabPhotos] = a.tabs[kTabText] = true;
  }
  return a;
}

bool IsSheetProType(const QString& pro_type) { return SheetProTypes().contains(pro_type); }

int FirstMovableEntry(const QString& pro_type) { return pro_type == QLatin1String(kPhotoBook) ? 1 : 2; }

bool PageDropMoves(int source, int target, int first_movable) {
  return target >= first_movable && target != source && target != source + 1;
}

bool StripDragStarts(QPoint press, QPoint now) {
  return std::abs(now.x() - press.x()) > 10 || std::abs(now.y() - press.y()) > 10;
}

bool TrayDragStarts(QPoint press, QPoint now) {
  return std::abs(now.x() - press.x()) >= 3 || std::abs(now.y() - press.y()) >= 3;
}

AddPageAnswer DecideAddPage(const QString& pro_type, int pages, int max_pages, int current_page) {
  if (pages >= max_pages) return AddPageAnswer::RefuseLimit;
  if (!IsSheetProType(pro_type) && current_page == 0) return AddPageAnswer::RefuseCover;
  return AddPageAnswer::Add;
}

QString AddPageRefusalText(const QString& pro_type, AddPageAnswer answer, const QStringList& texts) {
  switch (answer) {
    case AddPageAnswer::Add:
      return {};
    case AddPageAnswer::RefuseCover:
      return texts.value(kTextCoverRefused);
    case AddPageAnswer::RefuseLimit:
      return IsSheetProType(pro_type) ? texts.value(kTextSheetLimit) + texts.value(kTextLimit)
                                      : texts.value(kTextLimit);
  }
  return {};
}

QString PhotoDateKey(const QString& exif, const QDateTime& file_date) {
  const QDateTime taken = QDateTime::fromString(exif.trimmed(), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
  if (taken.isValid()) return taken.toString(QLatin1String(kDateKeyFormat));
  if (file_date.isValid()) return file_date.toString(QLatin1String(kDateKeyFormat));
  return QLatin1String(kNoDateKey);
}

QString PhotoDateKeyOfFile(const QString& path) {
  const QString real = ResolvePath(path);
  QString exif;
  if (const Result<PictureInfo> info = ReadPictureFileInfo(real); info) exif = info->date_time_original;
  const QFileInfo file(real);
  QDateTime date = file.birthTime();
  if (!date.isValid()) date = file.lastModified();
  return PhotoDateKey(exif, file.exists() ? date : QDateTime());
}

namespace {
QColor MeanColour(const QImage& picture) {
  if (picture.isNull()) return QColor(0, 0, 0);
  const QImage small = picture.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGB32);
  qint64 r = 0, g = 0, b = 0;
  for (int y = 0; y < small.height(); ++y)
    for (int x = 0; x < small.width(); ++x) {
      const QRgb p = small.pixel(x, y);
      r += qRed(p), g += qGreen(p), b += qBlue(p);
    }
  const qint64 n = std::max<qint64>(1, qint64(small.width()) * small.height());
  return QColor(int(r / n), int(g / n), int(b / n));
}
}  // namespace

QString HueKey(const QImage& thumbnail) {
  // Twelve hue bands, grey pictures last; within a band by lightness.
  const QColor mean = MeanColour(thumbnail);
  const int hue = mean.hsvHue();
  const int band = hue < 0 || mean.hsvSaturation() < 24 ? 12 : hue / 30;
  return QStringLiteral("%1:%2").arg(band, 2, 10, QLatin1Char('0')).arg(mean.value(), 3, 10, QLatin1Char('0'));
}

std::vector<int> SimilarityOrder(const std::vector<QImage>& thumbnails) {
  std::vector<QColor> means;
  means.reserve(thumbnails.size());
  for (const QImage& t : thumbnails) means.push_back(MeanColour(t));
  std::vector<int> order;
  std::vector<bool> taken(thumbnails.size(), false);
  if (thumbnails.empty()) return order;
  int at = 0;
  for (std::size_t k = 0; k < thumbnails.size(); ++k) {
    order.push_back(at);
    taken[std::size_t(at)] = true;
    int best = -1;
    int best_distance = 0;
    for (std::size_t j = 0; j < thumbnails.size(); ++j) {
      if (taken[j]) continue;
      const QColor& a = means[std::size_t(at)];
      const QColor& b = means[j];
      const int d = (a.red() - b.red()) * (a.red() - b.red()) + (a.green() - b.green()) * (a.green() - b.green()) +
                    (a.blue() - b.blue()) * (a.blue() - b.blue());
      if (best < 0 || d < best_distance) best = int(j), best_distance = d;
    }
    if (best < 0) break;
    at = best;
  }
  return order;
}

void SortThumbList(ThumbList& list, int line, bool ascending) {
  std::vector<ThumbItem> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list.Item(i));
  std::stable_sort(items.begin(), items.end(), [line, ascending](const ThumbItem& a, const ThumbItem& b) {
    const int c = QString::compare(a.captions[std::size_t(line)].text, b.captions[std::size_t(line)].text);
    return ascending ? c < 0 : c > 0;
  });
  for (int i = 0; i < int(items.size()); ++i) list.SetItem(i, items[std::size_t(i)]);
  list.Refresh();
}

std::optional<QRect> ThumbTrimRect(int f, int g, int d, int e) {
  if (f <= 0 || g <= 0 || d <= 0 || e <= 0) return std::nullopt;
  if ((double(f) / g - 1.0) * (double(d) / e - 1.0) < 0) std::swap(d, e);
  if (d < e) {
    const int m = int(std::floor(double(g) * d / e));
    if (f - m < 4) return std::nullopt;  // narrower or nearly right: left alone
    const int x = int(std::floor((f - m) / 2.0));
    return QRect(x, 0, m, g);
  }
  const int m = int(std::floor(double(f) * e / d));
  if (g - m < 4) return std::nullopt;
  const int y = int(std::floor((g - m) / 2.0));
  return QRect(0, y, f, m);
}
