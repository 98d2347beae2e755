// The work tasks with everything around them and no window: the document world, a program folder
// with the digest library, a progress window double and doubles of the other windows.
#pragma once

#include "document_world.h"
#include "engine/output/task_codes.h"
#include "engine/output/work_tasks.h"

#include <QCryptographicHash>
#include <QFile>

class WindowDouble : public TaskWindow {
 public:
  // progress keeps the last value for Progress(), while progress_seen keeps the whole sequence for
  // checks on order.
  void SetProgress(double percent) override {
    progress = percent;
    progress_seen.push_back(percent);
  }
  double Progress() const override { return progress; }
  void SetStatus(const QString& text) override { statuses.append(text); }
  QString StatusTag() const override { return tag; }
  void SetStatusTag(const QString& text) override { tag = text; }
  void ProcessEvents() override {}
  // Title and icon are dropped, so a test can check the wording and the number of messages but not
  // how they were presented.
  void ShowMessage(const QString& text, const QString&, MessageIcon) override { messages.append(text); }
  // Every question is answered with no, so a task under test takes the path of a user who
  // declines.
  bool AskYesNo(const QString&, const QString&, MessageIcon) override { return false; }
  // Closing is merely counted and the double stays usable, so one window can serve several runs.
  // Tests that run more than one task compare the count before and after.
  void CloseWindow() override { ++closed; }

  double progress = 0;
  std::vector<double> progress_seen;
  QStringList statuses, messages;
  QString tag;
  int closed = 0;
};

class PrintListDouble : public PrintListWindow {
 public:
  int SelectedSize() const override { return 2; }
  // The size index is written into the text, so the selected size 2 gives <Info size="2"/> and can
  // be recognised in an entry.
  QString NewPrintInfoXml(int size_index) override {
    return QStringLiteral("<Info size=\"%1\"/>").arg(size_index);
  }
  // Returns the position of the new entry, counted from zero: the first append gives 0, the second
  // 1.
  int Append(const QString& copy_path, const QString& info_xml, const QString& caption) override {
    entries.append(copy_path + QLatin1Char('|') + info_xml + QLatin1Char('|') + caption);
    return int(entries.size()) - 1;
  }
  void ShowCropThumb(int index) override { thumbs.append(index); }
  void RefreshListView() override { ++refreshed; }

  QStringList entries;
  QList<int> thumbs;
  int refreshed = 0;
};

class TaskWindowsDouble : public TaskWindows {
 public:
  void ReadResourceList(ResourceListKind kind) override { resource_lists.append(int(kind)); }
  // The caption and set number are joined by a space, as in "Garden 0"; without an item the box
  // reads "empty", which differs from a box that was never filled.
  void FillTemplateSetBox(bool with_item, const QString& caption, int set_number) override {
    template_box = with_item ? QStringLiteral("%1 %2").arg(caption).arg(set_number) : QStringLiteral("empty");
  }
  void SortTray(bool take_work_settings_order) override { sorts.append(take_work_settings_order); }
  void RefreshMainCaption() override { ++captions; }
  void ReturnToWorksList() override { ++works_list; }
  void OpenWorkFile(const QString& work_path, const QString&) override { opened.append(work_path); }
  Result<void> ConvertOldWork(const QString& path) override {
    converted.append(path);
    return Ok();
  }
  void CopyPagesColor() override { ++coloured; }
  void MakeScreenSaver(const QString& program_path) override { screen_saver = program_path; }
  void MakeEAlbum(const QString& music_path) override {
    ++ealbums;
    ealbum_music = music_path;
  }
  // Nothing is started and success is reported. Program and arguments are joined by spaces, so an
  // argument that itself contains a space cannot be told from two.
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    started.append(program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
    return true;
  }
  void BringOrderPageToFront() override { ++order_page; }
  void ShowCheckListOverEditor() override { ++check_list; }
  // Points to a member of this double, so it is never null and the caller must not delete it.
  PrintListWindow* PrintList() override { return &prints; }

  QList<int> resource_lists;
  QString template_box, screen_saver;
  QList<bool> sorts;
  int captions = 0, works_list = 0, coloured = 0, ealbums = 0, order_page = 0, check_list = 0;
  QString ealbum_music;
  QStringList opened, converted, started;
  PrintListDouble prints;
};

// The MD5 of a file's bytes, taken apart from the program's digest library.
inline QString TestDigest(const QString& path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex());
}

struct TaskWorld : DocumentWorld {
  TaskWorld() {
    // The scratch folder becomes the program folder, so tasks that build paths from AppFolder work
    // on files the test owns. This body runs after all members are built, so AppFolder is not yet
    // set while tasks and import are constructed.
    state.AppFolder = program.Path();
    QFile::link(QStringLiteral(VELLORAN_APP_DIR "/libVeskor.so"), program.File("libVeskor.so"));
  }
  // Puts the code into the state as well as handing it over, then runs the steps directly on the
  // window double. Inputs have to be filled in before the call.
  std::optional<TaskFollowUp> Run(const char* code) {
    state.ProgressTask = QString::fromLatin1(code);
    return tasks.Run(state.ProgressTask, inputs, window);
  }

  ProgramScratchFolder program;
  TaskWindowsDouble task_windows;
  WindowDouble window;
  TaskInputs inputs;
  // Takes task_windows by name from above, so it must stay declared after it.
  WorkTasks tasks{services, task_windows};
  PhotoImport import{services, task_windows};
};
