/*
 * Lays or clears a page grid made of vector objects that are known by two fixed names alone. The
 * old lines are removed by name before new ones are laid, all between suspending and resuming the
 * repaint.
 */
#include "ui/editor/page_grid.h"

#include "imaging/page_surface.h"
#include "imaging/surface_codes.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace {

const QString kVerticalName = QStringLiteral("VLine");
const QString kHorizontalName = QStringLiteral("HLine");

// Removes the objects of one name while each removal makes the count drop.
void RemoveNamed(PageSurface& surface, const QString& name) {
  // The name is looked up afresh after each removal. A removal that fails or leaves the count
  // unchanged ends the loop, which could otherwise find the same object forever.
  for (int id = surface.FindVector(name); id != PageSurface::kNone; id = surface.FindVector(name)) {
    const int before = surface.VectorCount();
    if (!surface.RemoveVector(id) || surface.VectorCount() >= before) return;
  }
}

void AddLine(PageSurface& surface, int left, int top, int width, int height, const QString& name) {
  const int id = surface.AddVector();
  const std::initializer_list<std::pair<const char*, QString>> properties = {
      {"KIND", QString::number(kVectorLine)},
      {"PENCOLOR", QStringLiteral("0,128,0")},
      {"PENSTYLE", QStringLiteral("1")},
      {"TRANSPARENCY", QStringLiteral("128")},
      {"LEFT", QString::number(left)},
      {"TOP", QString::number(top)},
      {"WIDTH", QString::number(width)},
      {"HEIGHT", QString::number(height)},
      {"NAME", name},
      {"VISIBLE", QStringLiteral("1")}};
  for (const auto& [key, value] : properties) surface.SetVectorProperty(id, QString::fromLatin1(key), value);
}

}  // namespace

void ShowGrid(PageSurface& surface, bool show) {
  surface.SuspendRepaint();
  RemoveNamed(surface, kVerticalName);
  RemoveNamed(surface, kHorizontalName);
  if (show) {
    const int w = surface.Width(0), h = surface.Height(0);
    // Both edges count: a page 100 wide gets lines at 0, 20, 40, 60, 80 and 100.
    for (int x = 0; x <= w; x += kGridSpacing) AddLine(surface, x, 0, 1, h, kVerticalName);
    for (int y = 0; y <= h; y += kGridSpacing) AddLine(surface, 0, y, w, 1, kHorizontalName);
  }
  surface.ResumeRepaint();
}
