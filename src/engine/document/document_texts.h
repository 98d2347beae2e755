// The language texts (by number) that the product documents and their outputs show or store.
#pragma once

inline constexpr int kTextPhotoFileGoneInCheck = 142;  // ",photo file missing", appended by CheckAllPages
inline constexpr int kTextPageFileUnreadable = 143;
inline constexpr int kTextPhotoFileMissing = 144;
inline constexpr int kTextPhotoUnloadable = 145;
inline constexpr int kTextTextPictureUnloadable = 146;
inline constexpr int kTextEmptyPhotoFrame = 147;
inline constexpr int kTextTextPictureMissing = 148;
inline constexpr int kTextEmptyPage = 149;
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
