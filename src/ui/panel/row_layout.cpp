#include "ui/panel/row_layout.h"

#include <QToolButton>

#include <algorithm>
#include <limits>

namespace {

constexpr int kIconButtonWidth = 28;

bool FromLeft(const std::vector<RowItem>& row, std::size_t i) {
  // A control belongs to the left group when its chain of "after"/"same as" ends at a fixed left.
  for (int guard = 0; guard < int(row.size()); ++guard) {
    const RowControl& r = row[i].rule;
    if (r.left == RowControl::Left::Fixed) return true;
    if (r.left == RowControl::Left::FromRight || r.left == RowControl::Left::Before) return false;
    if (r.left_of < 0 || std::size_t(r.left_of) >= row.size()) return false;
    i = std::size_t(r.left_of);
  }
  return false;
}

std::vector<QRect> Place(const std::vector<RowItem>& row, int width) {
  std::vector<RowControl> rules;
  for (const RowItem& item : row) {
    RowControl rule = item.rule;
    const auto* b = qobject_cast<const QToolButton*>(item.widget);
    if (b && b->toolButtonStyle() == Qt::ToolButtonIconOnly && !b->text().isEmpty())
      rule.size.setWidth(std::max(kIconButtonWidth, b->sizeHint().width()));  // a button reduced to its icon
    else if (item.sized)
      rule.size.setWidth(RowControlWidth(rule.size.width(), item.widget->sizeHint().width()));
    rules.push_back(rule);
  }
  return PlaceRow(rules, width);
}

// Where the right group begins, and the left controls that run into it.
std::vector<std::size_t> Crowded(const std::vector<RowItem>& row, const std::vector<QRect>& placed) {
  int right_edge = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < row.size(); ++i)
    if (!row[i].hidden && !FromLeft(row, i)) right_edge = std::min(right_edge, placed[i].left());
  std::vector<std::size_t> crowded;
  for (std::size_t i = 0; i < row.size(); ++i)
    if (!row[i].hidden && FromLeft(row, i) && placed[i].right() + 4 > right_edge) crowded.push_back(i);
  return crowded;
}

}  // namespace

void LayOutRow(const std::vector<RowItem>& row, int width) {
  for (const RowItem& item : row) {
    if (auto* b = qobject_cast<QToolButton*>(item.widget); b && !b->text().isEmpty() && !b->icon().isNull()) {
      b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
      b->setToolTip(b->text());
    }
  }
  std::vector<QRect> placed = Place(row, width);
  if (!Crowded(row, placed).empty()) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      auto* b = qobject_cast<QToolButton*>(row[i].widget);
      if (b && FromLeft(row, i) && !b->icon().isNull()) b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    placed = Place(row, width);
  }
  const std::vector<std::size_t> crowded = Crowded(row, placed);
  for (std::size_t i = 0; i < row.size(); ++i) {
    row[i].widget->setGeometry(placed[i]);
    const bool hide = row[i].hidden || std::find(crowded.begin(), crowded.end(), i) != crowded.end();
    row[i].widget->setVisible(!hide);
  }
}
