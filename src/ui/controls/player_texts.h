// The texts of the programs that play a movie apart from the main program (Sollenwick and the
// e-album player). They carry no language file of their own: they read the program folder's, which
// lies beside them or a few folders above (the screen saver two folders down in the program folder,
// an e-album's player three folders down in its work's album). A player that lies elsewhere shows
// no text.
#pragma once

#include <QString>

// The folders above a player's own that may be the program folder.
inline constexpr int kPlayerFoldersUp = 3;

// Text `number` of the language file of the program folder that holds the player's folder (the
// nearest folder, from the player's own up, that holds both the main program and Language.txt);
// empty when there is none or the file lacks the text.
QString PlayerLanguageText(const QString& player_folder, int number);
