// The storyboard's rules over the engine's plan of photos per page side (EditorLists::storyboard):
// one spread per page entry, the title side that takes no photos, placing, moving and removing a
// photo, the used-photo texts of the sides and which photos the plan uses, and when a page may be
// removed. The storyboard window calls them; they need no window.
#pragma once

#include "engine/document/editor_lists.h"

#include <QSet>
#include <QString>

#include <vector>

inline constexpr int kLeftSide = 0;
inline constexpr int kRightSide = 1;
inline constexpr int kTitleSpreadEntry = 1;

// Spreads added empty at the end, or dropped from the end, until there is one per page entry.
void FitStoryboard(Storyboard& board, int entries);
// An empty spread put in at the entry (a page added there), or the entry's spread taken out.
void InsertSpread(Storyboard& board, int entry);
void EraseSpread(Storyboard& board, int entry);

// The left half of entry 1 of a product with a title page is no page: it takes no photos.
bool SideTakesPhotos(bool has_title_page, int entry, int side);

// The photos of a side; null for an entry or side the plan does not have.
std::vector<StoryboardPhoto>* SidePhotos(Storyboard& board, int entry, int side);
const std::vector<StoryboardPhoto>* SidePhotos(const Storyboard& board, int entry, int side);

// Puts the photo at the place (clamped to the side's list); false when the side does not exist.
bool PlacePhoto(Storyboard& board, int entry, int side, int at, const StoryboardPhoto& photo);
// Takes a photo off a side; false when there is none at the place.
bool TakePhoto(Storyboard& board, int entry, int side, int at);

// The side for a photo put on a spread without a place: the side with fewer photos that takes them,
// the left one on a tie; -1 when neither takes photos.
int SideForNewPhoto(const Storyboard& board, bool has_title_page, int entry);

// The key by which a photo is known on the storyboard: its path in upper case. Only keys fold case;
// the plan keeps every path as it is written, so that the file opens on a case-sensitive disk.
QString PhotoKey(const QString& path);
// A side list's Tag: "*" + key + "*" per photo, in order.
QString SideTag(const std::vector<StoryboardPhoto>& photos);
// The keys of every photo on the storyboard.
QSet<QString> PlacedPhotoKeys(const Storyboard& board);

// The language text that refuses removing the entry (the cover 165, the title spread 166, a work at
// its fewest pages 216), or 0 when the entry may go.
int RemovePageRefusal(int entry, int pages_count, int minpage);
