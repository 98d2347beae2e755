/*
 * Edits and queries the plan, a list of spreads that each hold a left and a right list of photos.
 * The lookup of a side goes through SidePhotos, which checks entry and side, so that placing,
 * taking and choosing a side answer a bad index with false or -1. PlacePhoto does not apply the
 * rule of the title side; a caller asks SideTakesPhotos first.
 */
#include "ui/arrange/storyboard_plan.h"

#include "engine/core/language_texts.h"

#include <algorithm>

namespace {

bool HasSpread(const Storyboard& board, int entry) { return entry >= 0 && entry < int(board.spreads.size()); }

}  // namespace

void FitStoryboard(Storyboard& board, int entries) {
  board.spreads.resize(std::size_t(std::max(0, entries)));
}

void InsertSpread(Storyboard& board, int entry) {
  // An entry equal to the number of spreads appends; -1 is put at the front.
  const int at = std::clamp(entry, 0, int(board.spreads.size()));
  board.spreads.insert(board.spreads.begin() + at, StoryboardSpread{});
}

void EraseSpread(Storyboard& board, int entry) {
  if (HasSpread(board, entry)) board.spreads.erase(board.spreads.begin() + entry);
}

bool SideTakesPhotos(bool has_title_page, int entry, int side) {
  return !(has_title_page && entry == kTitleSpreadEntry && side == kLeftSide);
}

std::vector<StoryboardPhoto>* SidePhotos(Storyboard& board, int entry, int side) {
  if (!HasSpread(board, entry) || (side != kLeftSide && side != kRightSide)) return nullptr;
  StoryboardSpread& spread = board.spreads[std::size_t(entry)];
  return side == kLeftSide ? &spread.left : &spread.right;
}

const std::vector<StoryboardPhoto>* SidePhotos(const Storyboard& board, int entry, int side) {
  // The cast lets both overloads share one lookup; the other one changes nothing in the board, and
  // the result is const again.
  return SidePhotos(const_cast<Storyboard&>(board), entry, side);
}

bool PlacePhoto(Storyboard& board, int entry, int side, int at, const StoryboardPhoto& photo) {
  std::vector<StoryboardPhoto>* photos = SidePhotos(board, entry, side);
  if (!photos) return false;
  // With 3 photos, 7 becomes 3 (the end) but -1 becomes 0 (the front), so a caller that means the
  // end passes the size.
  const int place = std::clamp(at, 0, int(photos->size()));
  photos->insert(photos->begin() + place, photo);
  return true;
}

bool TakePhoto(Storyboard& board, int entry, int side, int at) {
  std::vector<StoryboardPhoto>* photos = SidePhotos(board, entry, side);
  // Not clamped as in PlacePhoto: a place out of range would otherwise take off a different photo.
  if (!photos || at < 0 || at >= int(photos->size())) return false;
  photos->erase(photos->begin() + at);
  return true;
}

int SideForNewPhoto(const Storyboard& board, bool has_title_page, int entry) {
  const std::vector<StoryboardPhoto>* left = SidePhotos(board, entry, kLeftSide);
  const std::vector<StoryboardPhoto>* right = SidePhotos(board, entry, kRightSide);
  if (!left || !right) return -1;
  const bool left_takes = SideTakesPhotos(has_title_page, entry, kLeftSide);
  const bool right_takes = SideTakesPhotos(has_title_page, entry, kRightSide);
  // With 2 photos on each side the left one is chosen, with 3 and 2 the right one. On a title
  // spread the counts do not matter.
  if (left_takes && (!right_takes || left->size() <= right->size())) return kLeftSide;
  return right_takes ? kRightSide : -1;
}

QString PhotoKey(const QString& path) { return path.toUpper(); }

QString SideTag(const std::vector<StoryboardPhoto>& photos) {
  // Photos a.jpg and b.jpg give "*A.JPG**B.JPG*"; a side without photos gives an empty text.
  QString tag;
  for (const StoryboardPhoto& photo : photos)
    tag += QLatin1Char('*') + PhotoKey(photo.path) + QLatin1Char('*');
  return tag;
}

QSet<QString> PlacedPhotoKeys(const Storyboard& board) {
  QSet<QString> keys;
  for (const StoryboardSpread& spread : board.spreads) {
    for (const auto* side : {&spread.left, &spread.right}) {
      for (const StoryboardPhoto& photo : *side) keys.insert(PhotoKey(photo.path));
    }
  }
  return keys;
}

int RemovePageRefusal(int entry, int pages_count, int minpage) {
  if (entry == 0) return Texts::kCoverNotRemovable;
  if (entry == kTitleSpreadEntry) return Texts::kPageNotRemovable;
  // With a minimum of 20, a work of 20 pages is refused and one of 21 may lose a page.
  if (pages_count <= minpage) return Texts::kStoryboardAtFewestPages;
  return 0;
}
