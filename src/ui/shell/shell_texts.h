// The numbers of the shell's own language texts, beyond those its windows take from their controls.
#pragma once

inline constexpr int kTextSaveFailed = 313;         // followed by the reason
inline constexpr int kTextGoOnWithoutSaving = 314;  // the question after a failed save
inline constexpr int kTextOwnTemplateFailed = 315;  // followed by the reason
inline constexpr int kTextOpenWorkAskSave = 316;    // another program asks to open a work
inline constexpr int kTextOpenWorkRefused = 317;    // followed by the path
