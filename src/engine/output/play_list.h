// The e-album's play list, mp3/mp3player.xml: a head line, the player element, one song per music
// copy (its path relative to the e-album folder, its number as title), lines ended by CR LF. The
// export writes it; the e-album player reads it as untrusted input.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

inline constexpr qsizetype kMaxPlayListBytes = 1024 * 1024;
inline constexpr int kMaxPlayListSongs = 10000;

// The list's text naming the music copies of the given numbers (k.mp3), in order.
QByteArray PlayListText(const QList<int>& song_numbers);

// The song paths of a play list, as written ("mp3/1.mp3"), in order. A song whose path is empty,
// absolute or leaves the e-album folder (a ".." part, a "\" or a part that is no plain name) is
// left out. Fails for a text that is no play list (too large, not XML, no player element) or that
// names more than kMaxPlayListSongs songs.
[[nodiscard]] Result<QStringList> ReadPlayList(const QByteArray& text);
