/*
 * Answers both questions about a task code, its window caption and whether it has steps, from one
 * constant table searched from the top. A code that the table lacks takes the general progress
 * title and counts as having no steps.
 */
#include "engine/output/task_codes.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"

#include <array>

namespace {

// Shown in English whatever the language in use, since it does not go through LanguageText.
constexpr char kSaveTemplateCaption[] = "Save Template to My Favourite";

struct CodeCaption {
  const char* code;
  int text;  // 0: the literal caption of "SAVETEMPLATE"; -1: the caption stays
  bool has_steps;
};

// The count is part of the type: a new row needs it raised, and a count too high leaves a last
// entry with a null code and text 0.
constexpr std::array<CodeCaption, 22> kTasks{{
    {kTaskOpenPhoto, Texts::kTaskReadPhotos, true},
    {kTaskOpenFolder, Texts::kTaskReadPhotos, true},
    {kTaskOpenFolder2, Texts::kTaskReadPhotos, true},
    {kTaskAddPhoto, Texts::kTaskReadPhotos, true},
    {kTaskSaveTemplate, 0, true},
    {kTaskConvertAlbum, -1, true},
    {kTaskOpenAlbum, Texts::kTaskOpenWork, true},
    {kTaskOpenPhotoPrint, -1, true},
    {kTaskCreateByTemplate, Texts::kTaskCreateWork, true},
    {kTaskCreateByStoryboard, -1, true},
    {kTaskCopyPicture, Texts::kTaskImportPhotos, true},
    {kTaskCopyPrintPicture, -1, true},
    {kTaskMakeScreenSaver, Texts::kTaskScreenSaver, true},
    {kTaskMakeEAlbum, Texts::kTaskEAlbum, true},
    {kTaskUploadAlbum, Texts::kTaskUpload, true},
    {kTaskAutoFill, Texts::kTaskAutoFill, true},
    {kTaskFillByStoryboard, -1, true},
    {kTaskSaveAsNewWork, Texts::kSaveWorkAs, true},
    {kTaskDeleteAllPhoto, Texts::kTaskClearPhotos, true},
    {kTaskColourPages, Texts::kTaskColourPage, true},
    {kTaskCreateAuto, Texts::kTaskCreateWork, false},
    {kTaskRotatePhoto, Texts::kTaskTurnPhotos, false},
}};

const CodeCaption* Find(const QString& code) {
  for (const CodeCaption& task : kTasks) {
    if (code == QLatin1String(task.code)) return &task;
  }
  return nullptr;
}

}  // namespace

QString TaskCaption(const AppState& state, const QString& code) {
  const CodeCaption* task = Find(code);
  // The null test must come first, as the others read through the pointer. CONVERTALBUM (-1) ends
  // here with the general title; OPENALBUM goes on to its own text.
  if (!task || task->text < 0) return LanguageText(state, Texts::kProgressTitle);
  if (task->text == 0) return QString::fromLatin1(kSaveTemplateCaption);
  return LanguageText(state, task->text);
}

bool TaskHasSteps(const QString& code) {
  const CodeCaption* task = Find(code);
  return task && task->has_steps;
}
