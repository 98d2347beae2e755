// The sheet naming rule of the multi-page products in SheetProTypes: the name of each sheet by its
// place, and whether all the sheets of a product share one template. The first row that matches the
// product type and identifier decides; the rows stand in one table (sheet_page_names.cpp).
#pragma once

#include <QString>

struct AppState;

// The name of sheet k (from 0) of a product of SheetProTypes: the default text 381 + " " + (k + 1) +
// " " + text 382, or the name its row gives that place (texts 460, 461, 472; the wedding invitation
// "1113"'s first sheet text 162 + "|" + text 163, its other sheets text 493 + " 1 | " + text 493 + " 2").
QString SheetName(const AppState& state, const QString& pro_type, const QString& pro_id, int k);

// Every sheet of the product takes the one template of its set (the last item used).
bool SheetsShareTemplate(const QString& pro_type, const QString& pro_id);
