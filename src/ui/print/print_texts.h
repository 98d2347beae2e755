// The names of the print sizes as the print windows show them, from the language file: the size
// lists' entries with the paper in centimetres, the short names of the price list and the
// information boxes, and the names of the preview's groups and of the size menu.
#pragma once

#include <QString>

struct AppState;

enum class PrintSizeCaption { List, Short, Group };

// The number of the language text that names print size `size` (0 to 4) in that kind of caption;
// 0 for any other size.
int PrintSizeText(PrintSizeCaption kind, int size);

// That text of the loaded language file; empty for a size outside 0 to 4.
QString PrintSizeName(const AppState& state, PrintSizeCaption kind, int size);
