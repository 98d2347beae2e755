// The task host: what a long task of the engine (opening, creating, filling or packing a work) and the
// operations it calls ask of the window that runs it: its progress bar and status line, letting
// pending window events run (repaints, the cancel button), and the messages and questions of the
// task. The progress window implements it; where no window runs a task, NullTaskHost answers. A
// cancel is asked through AppState::CancelLoading, which the operations read after ProcessEvents.
#pragma once

#include <QString>

enum class MessageIcon { Information, Warning, Error, Question };

class TaskHost {
 public:
  virtual ~TaskHost() = default;

  // The bar holds a real value from 0 to 100; callers write no other.
  virtual void SetProgress(double percent) = 0;
  virtual double Progress() const = 0;
  // The status line, and the base text that percentage and counter captions start from.
  virtual void SetStatus(const QString& text) = 0;
  virtual QString StatusTag() const = 0;
  virtual void SetStatusTag(const QString& text) = 0;
  // Lets pending window events run. A window may go away meanwhile; callers hold no pointer to one
  // across this call.
  virtual void ProcessEvents() = 0;

  // A message box with an OK button; an empty title shows the program's name.
  virtual void ShowMessage(const QString& text, const QString& title, MessageIcon icon) = 0;
  // A Yes/No question; true for Yes.
  virtual bool AskYesNo(const QString& text, const QString& title, MessageIcon icon) = 0;
};

// A host without a window: progress is kept but shown nowhere, messages are dropped and questions
// are answered No.
class NullTaskHost : public TaskHost {
 public:
  void SetProgress(double percent) override { progress_ = percent; }
  double Progress() const override { return progress_; }
  void SetStatus(const QString& text) override { status_ = text; }
  QString StatusTag() const override { return tag_; }
  void SetStatusTag(const QString& text) override { tag_ = text; }
  void ProcessEvents() override {}
  void ShowMessage(const QString&, const QString&, MessageIcon) override {}
  bool AskYesNo(const QString&, const QString&, MessageIcon) override { return false; }

  const QString& Status() const { return status_; }

 private:
  double progress_ = 0;
  QString status_, tag_;
};

// The host that the engine's services hold for the whole run of the program: it forwards to the
// window that runs the current task, and to a NullTaskHost while none does.
class ForwardingTaskHost : public TaskHost {
 public:
  // The running task's window, or null when the task has ended.
  void Attach(TaskHost* host) { target_ = host; }
  TaskHost* Attached() const { return target_; }

  void SetProgress(double percent) override { Target().SetProgress(percent); }
  double Progress() const override { return target_ ? target_->Progress() : idle_.Progress(); }
  void SetStatus(const QString& text) override { Target().SetStatus(text); }
  QString StatusTag() const override { return target_ ? target_->StatusTag() : idle_.StatusTag(); }
  void SetStatusTag(const QString& text) override { Target().SetStatusTag(text); }
  void ProcessEvents() override { Target().ProcessEvents(); }
  void ShowMessage(const QString& text, const QString& title, MessageIcon icon) override {
    Questions().ShowMessage(text, title, icon);
  }
  bool AskYesNo(const QString& text, const QString& title, MessageIcon icon) override {
    return Questions().AskYesNo(text, title, icon);
  }
  // Where messages and questions go while no task runs (the main window's message boxes).
  void SetIdleQuestions(TaskHost* host) { idle_questions_ = host; }

 private:
  TaskHost& Target() { return target_ ? *target_ : idle_; }
  TaskHost& Questions() {
    if (target_) return *target_;
    return idle_questions_ ? *idle_questions_ : idle_;
  }

  TaskHost* target_ = nullptr;
  TaskHost* idle_questions_ = nullptr;
  NullTaskHost idle_;
};
