// The language texts (by number) that the product documents and their outputs show or store.
#pragma once

#include "engine/core/app_state.h"
#include "engine/core/language.h"

#include <QDebug>
#include <QString>

inline constexpr int kTextPhotoFileGoneInCheck = 142;  // ",photo file missing", appended by CheckAllPages
inline constexpr int kTextPageFileUnreadable = 143;
inline constexpr int kTextPhotoFileMissing = 144;
inline constexpr int kTextPhotoUnloadable = 145;
inline constexpr int kTextTextPictureUnloadable = 146;
inline constexpr int kTextEmptyPhotoFrame = 147;
inline constexpr int kTextTextPictureMissing = 148;
inline constexpr int kTextEmptyPage = 149;
inline constexpr int kTextMakingPreview = 150;  // followed by the percentage and "%"
inline constexpr int kTextUploadFileFailed = 153;
inline constexpr int kTextCoverLabel = 154;
inline constexpr int kTextPageLabel = 155;
inline constexpr int kTextUsedCount = 156;
inline constexpr int kTextUsedTooltipStart = 157;
inline constexpr int kTextUsedTooltipMiddle = 158;
inline constexpr int kTextUsedTooltipEnd = 159;
inline constexpr int kTextWorkDamaged = 160;
inline constexpr int kTextMessageTitle = 161;
inline constexpr int kTextBackCover = 162;
inline constexpr int kTextFrontCover = 163;
inline constexpr int kTextPageListTitle = 164;
inline constexpr int kTextCoverNotRemovable = 165;
inline constexpr int kTextAtMinimumPages = 167;
inline constexpr int kTextRemovePageQuestion = 168;
inline constexpr int kTextEmptyPageHint = 169;
inline constexpr int kTextOrderNotSent = 483;  // the order summary could not be sent
inline constexpr int kTextSaveFailed = 484;    // a work or page could not be saved

// What the user reads when a save fails: text kTextSaveFailed; the failure's own words go to the log
// (and stand in only where the language file lacks the text).
inline QString SaveFailedMessage(const AppState& state, const QString& detail) {
  qWarning().noquote() << "save failed:" << detail;
  const QString text = LanguageText(state, kTextSaveFailed);
  return text.isEmpty() ? detail : text;
}
