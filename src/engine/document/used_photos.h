// The used-photo lists of the page entries ("*" + file name + "*" for each layer of a side that shows
// a file, in layer order, in upper case as the layer sources hold them) and the one test whether a
// photo is on a list.
#pragma once

#include <QString>

// The list holds the photo (a path or a file name): its whole item "*" + upper-case file name with its
// extension + "*" occurs, compared exactly. A.JPG is not counted as used where only A.B.JPG is.
bool UsedListHolds(const QString& used_list, const QString& photo);

// The item of a file name in a used-photo list.
QString UsedListItem(const QString& file_name);
