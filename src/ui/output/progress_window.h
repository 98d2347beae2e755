// The progress window (frmprograss): the one modal window in which a long work task runs, with its
// status line, its progress bar and its cancel button. A task runs to its end inside the window's
// showing; cancelling only asks the task to stop (AppState::CancelLoading) and, a second later, hides
// the window. The window is never destroyed while its task is still running: it goes away after the
// task has returned, and only then may a follow-up task start in a window of its own.
#pragma once

#include "engine/core/app_state.h"
#include "engine/output/work_tasks.h"
#include "ui/controls/cls_shadow.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;

class frmprograss : public QDialog, public TaskWindow {
  Q_OBJECT

 public:
  // The cancel timer: the window is hidden this long after a cancel that the task has not ended.
  static constexpr int kCancelTickMs = 1000;

  frmprograss(AppState& state, QWidget* owner);
  ~frmprograss() override;

  // The task the showing runs, with its inputs; the caption is the task's unless one is given.
  void SetTask(WorkTasks* tasks, QString code, TaskInputs* inputs, const QString& caption = {});
  bool TaskRunning() const { return running_; }
  bool TaskEnded() const { return ended_; }
  const std::optional<TaskFollowUp>& FollowUp() const { return follow_up_; }

  // ShowProcess: 0 to 100 sets the bar; any other value is ignored.
  void ShowProcess(std::int16_t percent);

  // TaskWindow
  void SetProgress(double percent) override;
  double Progress() const override { return progress_; }
  void SetStatus(const QString& text) override;
  QString StatusTag() const override { return status_tag_; }
  void SetStatusTag(const QString& text) override { status_tag_ = text; }
  void ProcessEvents() override;
  void ShowMessage(const QString& text, const QString& title, MessageIcon icon) override;
  bool AskYesNo(const QString& text, const QString& title, MessageIcon icon) override;
  void CloseWindow() override;

  // The cancel button (also the Escape key).
  void Cancel();

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;  // Escape cancels instead of closing

 private:
  void StartTask();
  void CancelTick();
  QWidget* MessageOwner();

  AppState& state_;
  QPointer<QWidget> owner_;
  WorkTasks* tasks_ = nullptr;
  TaskInputs* inputs_ = nullptr;
  QString code_;
  QLabel* status_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QTimer cancel_timer_;
  clsShadow shadow_;
  double progress_ = 0;
  QString status_tag_;
  bool started_ = false;
  bool running_ = false;
  bool ended_ = false;
  std::optional<TaskFollowUp> follow_up_;
};

// What a window asks when it starts a long task: the task of the code runs in the progress window over
// the main window and has ended when this returns. False, running nothing, while another task runs.
class TaskStarter {
 public:
  virtual ~TaskStarter() = default;
  virtual bool StartTask(const QString& code, TaskInputs& inputs, const QString& caption = {}) = 0;
};

// Runs tasks in progress windows over the main window, one at a time: the window of a task is made,
// shown until the task has ended, and let go; then a follow-up task starts, if the task asked for one.
class ProgressTaskRunner {
 public:
  ProgressTaskRunner(AppState& state, ForwardingTaskHost& host, WorkTasks& tasks, TaskWindows& windows);

  // Runs the task of AppState::ProgressTask. False, running nothing, while another task runs.
  bool Run(QWidget* owner, TaskInputs& inputs, const QString& caption = {});
  bool Running() const { return running_; }

 private:
  AppState& state_;
  ForwardingTaskHost& host_;
  WorkTasks& tasks_;
  TaskWindows& windows_;
  bool running_ = false;
};

// The task starter of the windows: sets AppState::ProgressTask and runs it over the owner.
class ProgressTaskStarter : public TaskStarter {
 public:
  ProgressTaskStarter(AppState& state, ProgressTaskRunner& runner, QWidget* owner)
      : state_(state), runner_(runner), owner_(owner) {}
  bool StartTask(const QString& code, TaskInputs& inputs, const QString& caption = {}) override;

 private:
  AppState& state_;
  ProgressTaskRunner& runner_;
  QPointer<QWidget> owner_;
};
