#include "ui/shell/main_window_rules.h"

#include <QStringList>

#include <algorithm>

namespace {

// The spread products (album and magazine) show the swap button as well.
const QStringList kSpreadProducts{QStringLiteral("200000"), QStringLiteral("3700000")};
const QStringList kPageProducts{
    QStringLiteral("2400000"), QStringLiteral("3200000"), QStringLiteral("700000"),
    QStringLiteral("800000"),  QStringLiteral("3800000"), QStringLiteral("1500000"),
    QStringLiteral("1300000"), QStringLiteral("3900000"), QStringLiteral("4300000"),
    QStringLiteral("4600000"), QStringLiteral("900000"),  QStringLiteral("3100000"),
    QStringLiteral("1200000"), QStringLiteral("4400000"), QStringLiteral("1400000"),
    QStringLiteral("300000"),  QStringLiteral("2500000"), QStringLiteral("400000"),
    QStringLiteral("500000"),  QStringLiteral("1000000"), QStringLiteral("1100000"),
    QStringLiteral("4100000"), QStringLiteral("4200000"), QStringLiteral("4700000"),
    QStringLiteral("5200000")};

void Set(ToolVisibility& visible, std::initializer_list<int> indexes, bool value) {
  for (int index : indexes) visible[std::size_t(index)] = value;
}

}  // namespace

ToolVisibility ToolbarVisibility(const QString& pro_type, const ToolVisibility& before) {
  ToolVisibility visible = before;
  if (kSpreadProducts.contains(pro_type)) {
    Set(visible, {kToolAutoFill, kToolSwapPages, kToolClearPage, kToolClearPhotos, kToolSaveAsTemplate},
        true);
    Set(visible, {kToolStoryboard, kToolUndo, kToolRedo}, false);
  } else if (kPageProducts.contains(pro_type)) {
    Set(visible, {kToolAutoFill, kToolClearPage, kToolClearPhotos, kToolSaveAsTemplate}, true);
    Set(visible, {kToolStoryboard, kToolSwapPages, kToolUndo, kToolRedo}, false);
  } else if (pro_type.isEmpty()) {
    for (int index = kToolAutoFill; index < kToolButtonCount; ++index) visible[std::size_t(index)] = false;
  }
  visible[kToolPrice] = false;
  return visible;
}

std::array<std::optional<int>, kToolButtonCount> ToolButtonLefts(const ToolVisibility& visible,
                                                                 int button_width_px) {
  std::array<std::optional<int>, kToolButtonCount> lefts;
  lefts[0] = kToolButtonFirstLeftPx;
  int previous_left = kToolButtonFirstLeftPx;
  for (int index = 1; index < kToolButtonCount; ++index) {
    if (!visible[std::size_t(index)]) continue;
    previous_left += button_width_px + kToolButtonGapPx;
    lefts[std::size_t(index)] = previous_left;
  }
  // Button 0 is the first, whether or not it shows; a hidden button 0 still holds the first place.
  return lefts;
}

QString BuildMainCaption(const MainCaptionParts& parts) {
  const QString category = parts.category.isEmpty() ? QString() : parts.category_text + parts.category;
  return parts.title + QStringLiteral("     ") + parts.product_text + parts.product_name + category +
         parts.theme_text + parts.new_caption + parts.work_text + parts.work_name;
}

EditorAreaLayout LayoutEditorArea(QSize container, int panel_height) {
  const int width = std::max(0, container.width() - 2 * kEditorSideMarginPx);
  EditorAreaLayout layout;
  layout.panel = QRect(kEditorSideMarginPx, container.height() - panel_height - kEditorSideMarginPx, width,
                       panel_height);
  const int canvas_height =
      std::max(0, container.height() - panel_height - kEditorSideMarginPx - kEditorTopMarginPx);
  layout.canvas = QRect(kEditorSideMarginPx, kEditorTopMarginPx, width, canvas_height);
  return layout;
}

QString OwnTemplatePath(const QString& app_folder, const QString& pro_type, const QString& work_name,
                        int page_index, const QDateTime& when) {
  return app_folder + QStringLiteral("/Data/MyTemplate/") + pro_type + QLatin1Char('/') + work_name +
         QLatin1Char('/') + QString::number(page_index + 1) + QLatin1Char('_') +
         when.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".pag");
}

QSize ClampToMinimum(QSize size) { return size.expandedTo(kMainMinimumSize); }
