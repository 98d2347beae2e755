// The codes of the progress window's tasks (AppState::ProgressTask) and the caption each gives the
// window. Codes compare exactly, letter case counting, in the order of the table.
#pragma once

#include "engine/core/app_state.h"

#include <QString>

inline constexpr char kTaskOpenPhoto[] = "OPENPHOTO";
inline constexpr char kTaskOpenFolder[] = "OPENFOLDER";
inline constexpr char kTaskOpenFolder2[] = "OPENFOLDER2";
inline constexpr char kTaskAddPhoto[] = "ADDPHOTO";
inline constexpr char kTaskSaveTemplate[] = "SAVETEMPLATE";
inline constexpr char kTaskConvertAlbum[] = "CONVERTALBUM";
inline constexpr char kTaskOpenAlbum[] = "OPENALBUM";
inline constexpr char kTaskOpenPhotoPrint[] = "OPENPHOTOPRINT";
inline constexpr char kTaskCreateByTemplate[] = "CREATEALBUMBYTEMPLATE";
inline constexpr char kTaskCreateByStoryboard[] = "CREATEALBUMBYSTORYBOARD";
inline constexpr char kTaskCopyPicture[] = "COPYPICTURE";
inline constexpr char kTaskCopyPrintPicture[] = "COPYPRINTPICTURE";
inline constexpr char kTaskMakeScreenSaver[] = "MAKESCR";
inline constexpr char kTaskMakeEAlbum[] = "MAKEEALBUM";
inline constexpr char kTaskUploadAlbum[] = "UPLOADALBUM";
inline constexpr char kTaskAutoFill[] = "AUTOFILL";
inline constexpr char kTaskFillByStoryboard[] = "FILLBYSTORYBOARD";
inline constexpr char kTaskSaveAsNewWork[] = "SaveAsNewWork";
inline constexpr char kTaskDeleteAllPhoto[] = "DeleteAllPhoto";
inline constexpr char kTaskColourPages[] = "COLOR_PAGESCOLOR";
// Codes with a caption and no steps: the window stays open and idle until it is cancelled.
inline constexpr char kTaskCreateAuto[] = "CREATEALBUMAUTO";
inline constexpr char kTaskRotatePhoto[] = "ROTATEPHOTO";

// The window's caption while it runs the code: the task's text, else text 113 (an empty text gives
// an empty caption).
QString TaskCaption(const AppState& state, const QString& code);

// The code has steps (codes without, and unknown ones, leave the window idle).
bool TaskHasSteps(const QString& code);
