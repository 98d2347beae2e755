#include "engine/output/task_codes.h"

#include "engine/core/language.h"

#include <array>

namespace {

constexpr int kTextProgressTitle = 113;
constexpr char kSaveTemplateCaption[] = "Save Template to My Favourite";

struct CodeCaption {
  const char* code;
  int text;  // 0: the literal caption of "SAVETEMPLATE"; -1: the caption stays
  bool has_steps;
};

constexpr std::array<CodeCaption, 22> kTasks{{
    {kTaskOpenPhoto, 187, true},        {kTaskOpenFolder, 187, true},
    {kTaskOpenFolder2, 187, true},      {kTaskAddPhoto, 187, true},
    {kTaskSaveTemplate, 0, true},       {kTaskConvertAlbum, -1, true},
    {kTaskOpenAlbum, 189, true},        {kTaskOpenPhotoPrint, -1, true},
    {kTaskCreateByTemplate, 186, true}, {kTaskCreateByStoryboard, -1, true},
    {kTaskCopyPicture, 188, true},      {kTaskCopyPrintPicture, -1, true},
    {kTaskMakeScreenSaver, 194, true},  {kTaskMakeEAlbum, 192, true},
    {kTaskUploadAlbum, 193, true},      {kTaskAutoFill, 191, true},
    {kTaskFillByStoryboard, -1, true},  {kTaskSaveAsNewWork, 355, true},
    {kTaskDeleteAllPhoto, 428, true},   {kTaskColourPages, 429, true},
    {kTaskCreateAuto, 186, false},      {kTaskRotatePhoto, 190, false},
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
  if (!task || task->text < 0) return LanguageText(state, kTextProgressTitle);
  if (task->text == 0) return QString::fromLatin1(kSaveTemplateCaption);
  return LanguageText(state, task->text);
}

bool TaskHasSteps(const QString& code) {
  const CodeCaption* task = Find(code);
  return task && task->has_steps;
}
