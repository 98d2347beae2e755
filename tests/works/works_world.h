// The work windows with everything around them: the task world (a program folder, the document and
// the real work tasks) and a double of the main window that records what it is asked and runs the
// tasks it is given at once.
#pragma once

#include "task_world.h"
#include "ui/controls/window_services.h"
#include "ui/output/progress_window.h"
#include "ui/works/work_rules.h"
#include "ui/works/work_shell.h"

#include <QDir>
#include <QFile>
#include <QWidget>

class ShellDouble : public WorkShell, public WindowServices, public TaskStarter {
 public:
  explicit ShellDouble(TaskWorld& world) : world_(world) {}

  WindowServices& Windows() override { return *this; }
  TaskStarter& Tasks() override { return *this; }
  DocumentServices& Documents() override { return world_.services; }
  const ProductFactory& Products() const override { return world_.factory; }
  QWidget* MainWindow() override { return nullptr; }
  int ThemePhotoCount() const override { return photo_count; }
  void ShowPhotoChooserAgain() override { calls.append(QStringLiteral("chooser")); }
  void ShowThemeBrowserAgain() override { calls.append(QStringLiteral("themes")); }
  void ShowMessage(const QString& text, MessageIcon) override { messages.append(text); }
  bool AskYesNo(const QString& text, MessageIcon) override {
    questions.append(text);
    return answer_yes;
  }

  void ShowModalForm(bool show, QWidget*, bool unload) override {
    calls.append(QStringLiteral("modal %1 %2").arg(show).arg(unload));
  }
  void ShowPhotoPrintList() override { calls.append(QStringLiteral("prints")); }
  void ShowProductHome() override { calls.append(QStringLiteral("home")); }
  void CloseCurrentWork() override {
    calls.append(QStringLiteral("close"));
    world_.state.CurrentWork.reset();
  }
  void ShowEditorForProduct(const QString& type, bool unload_wizard_pages) override {
    calls.append(QStringLiteral("editor '%1' %2").arg(type).arg(unload_wizard_pages));
  }
  QString CurrentProductType() const override {
    return world_.state.CurrentWork ? world_.state.CurrentWork->ProType : QString();
  }

  bool StartTask(const QString& code, TaskInputs& inputs, const QString&) override {
    tasks.append(code);
    task_inputs = inputs;
    if (run_tasks) world_.tasks.Run(code, inputs, world_.window);
    return true;
  }

  QStringList calls, messages, questions, tasks;
  TaskInputs task_inputs;
  int photo_count = 0;
  bool answer_yes = true;
  bool run_tasks = true;

 protected:
  QString MessageTitle() const override { return NumberedText(161); }

 private:
  TaskWorld& world_;
};

struct WorksWorld : TaskWorld {
  // The cover mock-ups of the build's program folder give the works their covers.
  WorksWorld() { QFile::link(QStringLiteral(VELLORAN_APP_DIR "/Data"), program.File("Data")); }
  // A saved photo book of the pages under the works folder, as the program saves one.
  QString SaveWork(const QString& name, int pages) {
    const QString folder = program.File("My Albums/" + name);
    QDir().mkpath(folder);
    const QString path = MakeSavedWork(*this, folder, pages);
    const QString own = folder + QLatin1Char('/') + name + QStringLiteral(".wrk");
    if (path != own) QFile::rename(path, own);
    state.CurrentWork->name = name;
    EXPECT_OK(state.CurrentWork->SaveAlbum(own));
    state.CurrentWork.reset();
    return own;
  }
  // A work of the older format: its sign and nothing this build reads.
  QString SaveOlderWork(const QString& name, const QString& file_name) {
    const QString folder = program.File("My Albums/" + name);
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + file_name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ABUM\x10\x00\x00\x00older work bytes");
    return file.fileName();
  }

  ShellDouble shell{*this};
};
