// The numbers of the interface texts: text n is line n of Language.txt (see language.h), and
// docs/language-texts.md gives each number its wording and its place. Every window, message and
// status line names its text here, so one number has one name in the whole program.
#pragma once

namespace Texts {

// Pages and works that cannot be read or written (520 to 523).
inline constexpr int kDamagedPageKeptOnSave = 520;  // a blank page in place of a damaged one, saved
inline constexpr int kDamagedPageNotKept = 521;     // the damaged page file could not be moved aside

// The updater, the what's-new news and the message window (525 to 528).
inline constexpr int kUpdateNotInstalled = 525;

// The theme browser and setting up a work from a theme (530 to 535).
inline constexpr int kThemeSetupRefused = 530;  // a theme whose settings cannot make a work

// The text editor and the title renderer (537 to 540).

// The works list, the work settings and the download dialog (542 to 549).

}  // namespace Texts
