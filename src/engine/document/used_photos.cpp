/*
 * Wraps file names in asterisks, so that a search finds whole items: B.JPG does not match in
 * "*AB.JPG*".
 */
#include "engine/document/used_photos.h"

#include "engine/core/paths.h"

bool UsedListHolds(const QString& used_list, const QString& photo) {
  const QString name = GetFileNameOfPath(photo);
  // An empty name would search for "**", which occurs wherever two items adjoin, as in
  // "*A.JPG**B.JPG*".
  if (name.isEmpty()) return false;
  return used_list.contains(QLatin1Char('*') + name.toUpper() + QLatin1Char('*'), Qt::CaseSensitive);
}

// The name is taken as given; UsedListHolds searches in upper case, so the caller must pass it in
// upper case.
QString UsedListItem(const QString& file_name) { return QLatin1Char('*') + file_name + QLatin1Char('*'); }
