// The two pictures that the book variants draw themselves, as PNG bytes with alpha: the highlight that
// frames the half of a spread being edited, and the note book's wire binding that stands on its fold
// (on the page being edited and on its cover mock-up).
#pragma once

#include <QByteArray>

// 427 x 420, drawn for the right half: a green frame 8 pixels wide, opaque along the outer edge,
// fading in along the top and bottom edges from the fold's side, open on the fold's side. The left
// half takes it mirrored.
inline constexpr int kSpreadHighlightWidth = 427;
inline constexpr int kSpreadHighlightHeight = 420;
QByteArray SpreadHighlightPicture();

// 28 x 450: a double-loop wire binding, 17 pairs of punched holes from the top edge to the bottom
// edge, each pair joined across the fold by two wire loops over the spine; transparent around them.
inline constexpr int kNoteBookBindingWidth = 28;
inline constexpr int kNoteBookBindingHeight = 450;
QByteArray NoteBookBindingPicture();
