// The row of controls at the top of a tab container, placed by its rules (panel_rules.h) at the
// container's width. Controls take the width their text needs when that is more than their design
// width; where the row's left and right groups would then meet, the left group's buttons show their
// icons alone (their text stays as the tooltip), and a left control that still runs into the right
// group is hidden, so that nothing overlaps at the smallest screens.
#pragma once

#include "ui/panel/panel_rules.h"

#include <QWidget>

#include <vector>

struct RowItem {
  QWidget* widget = nullptr;
  RowControl rule;
  bool hidden = false;  // hidden by its design, whatever the width
  bool sized = true;    // takes the width its text needs (not sliders and swatches)
};

void LayOutRow(const std::vector<RowItem>& row, int width);
