/*
 * Runs one long task inside a modal dialog and gives that task its status line, bar, message boxes
 * and event pumping. ProgressTaskStarter stores the code, ProgressTaskRunner builds the window and
 * enters exec(), and the first show event queues StartTask, which calls the task synchronously.
 * The task therefore sits on the stack within exec()'s own loop: hiding the dialog ends that loop,
 * but exec() can return only after the task has. Cancelling is a shared flag in AppState, and
 * clicks reach it during a run when the task pumps events.
 */
#include "ui/output/progress_window.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/output/task_codes.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/message_icon.h"
#include "ui/controls/skin.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>

namespace {

constexpr int kShadowTransparency = 80;
constexpr int kShadowDepth = 6;
// The window's layout in pixels (5460 x 1800 twips).
constexpr QSize kWindowSize{364, 120};
constexpr QRect kStatusStrip{10, 18, 344, 27};
constexpr QPoint kStatusText{4, 6};
constexpr QRect kBar{8, 50, 348, 16};
constexpr QRect kCancelButton{124, 76, 116, 30};

QString BoxTitle(const QString& title) { return title.isEmpty() ? QStringLiteral("Velloran") : title; }

}  // namespace

// The frame asks for a title but no close button, so the user leaves through Cancel or Escape.
frmprograss::frmprograss(AppState& state, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      state_(state),
      owner_(owner) {
  setObjectName(QStringLiteral("frmprograss"));
  setModal(true);
  setFixedSize(kWindowSize);
  setProperty(kLanguageTagProperty, Texts::kProgressTitle);
  setWindowTitle(QStringLiteral("進度"));

  auto* strip = new QFrame(this);
  strip->setObjectName(QStringLiteral("Picture1"));
  strip->setGeometry(kStatusStrip);
  SetSkinPart(strip, QStringLiteral("panel"));
  status_ = new QLabel(strip);
  status_->setObjectName(QStringLiteral("Label1"));
  status_->move(kStatusText);
  // The text keeps its left offset on the right side too: 344 - 2 * 4 = 336 wide, and 27 - 6 = 21
  // high.
  status_->resize(kStatusStrip.width() - 2 * kStatusText.x(), kStatusStrip.height() - kStatusText.y());
  status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  bar_ = new QProgressBar(this);
  bar_->setObjectName(QStringLiteral("ProgressBar1"));
  bar_->setGeometry(kBar);
  bar_->setRange(0, 100);
  bar_->setTextVisible(false);

  cancel_ = new QPushButton(QStringLiteral("取消"), this);
  cancel_->setObjectName(QStringLiteral("Command1"));
  cancel_->setGeometry(kCancelButton);
  cancel_->setProperty(kLanguageTagProperty, Texts::kCancel);
  QFont bold = cancel_->font();
  bold.setBold(true);
  cancel_->setFont(bold);
  // Keeps the dialog from making Cancel its default button for Return.
  cancel_->setAutoDefault(false);
  connect(cancel_, &QPushButton::clicked, this, &frmprograss::Cancel);

  cancel_timer_.setInterval(kCancelTickMs);
  connect(&cancel_timer_, &QTimer::timeout, this, &frmprograss::CancelTick);

  // Has to follow the tagging above, since it works from the language tags the widgets carry by
  // now.
  ApplyLanguage(this, state_);
  state_.CancelLoading = false;
  shadow_.SetTransparency(kShadowTransparency);
  shadow_.SetDepth(kShadowDepth);
  shadow_.Shadow(this);
}

frmprograss::~frmprograss() = default;

// Tasks and inputs are borrowed, so both must outlive the showing. The code is stored first
// because the caption lookup reads code_.
void frmprograss::SetTask(WorkTasks* tasks, QString code, TaskInputs* inputs, const QString& caption) {
  tasks_ = tasks;
  code_ = std::move(code);
  inputs_ = inputs;
  const QString task_caption = caption.isEmpty() ? TaskCaption(state_, code_) : caption;
  setWindowTitle(task_caption);
}

void frmprograss::ShowProcess(std::int16_t percent) {
  if (percent >= 0 && percent <= 100) SetProgress(percent);
}

void frmprograss::SetProgress(double percent) {
  progress_ = percent;
  bar_->setValue(int(std::clamp(percent, 0.0, 100.0)));
}

void frmprograss::SetStatus(const QString& text) {
  status_->setText(text);
  // Paints now, because the running task holds the event loop and a queued paint would wait.
  repaint();
}

void frmprograss::ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

// After a cancel has hidden the dialog, the task's boxes belong to the owner window, or to none if
// that is gone.
QWidget* frmprograss::MessageOwner() { return isVisible() ? static_cast<QWidget*>(this) : owner_.data(); }

void frmprograss::ShowMessage(const QString& text, const QString& title, MessageIcon icon) {
  QMessageBox box(MessageBoxIcon(icon), BoxTitle(title), text, QMessageBox::Ok, MessageOwner());
  box.exec();
}

bool frmprograss::AskYesNo(const QString& text, const QString& title, MessageIcon icon) {
  QMessageBox box(MessageBoxIcon(icon), BoxTitle(title), text, QMessageBox::Yes | QMessageBox::No,
                  MessageOwner());
  return box.exec() == QMessageBox::Yes;
}

void frmprograss::CloseWindow() {
  // Only hidden: the window is let go once its task has returned.
  hide();
}

void frmprograss::Cancel() {
  state_.CancelLoading = true;
  // A second cancel does not restart the countdown already under way.
  if (!cancel_timer_.isActive()) cancel_timer_.start();
}

// The base reject() is not called, as it would close the dialog under a running task.
void frmprograss::reject() { Cancel(); }

void frmprograss::CancelTick() {
  if (state_.CancelLoading) hide();
}

void frmprograss::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window can be shown more than once, but its task must start only once.
  if (started_) return;
  started_ = true;
  // The task starts once the window has painted.
  QTimer::singleShot(0, this, &frmprograss::StartTask);
}

void frmprograss::StartTask() {
  repaint();
  if (owner_) owner_->repaint();
  // Drops a cancel request left from before, which the new task would otherwise take as its own.
  state_.CancelLoading = false;
  if (!tasks_ || !inputs_) return;
  running_ = true;
  follow_up_ = tasks_->Run(code_, *inputs_, *this);
  running_ = false;
  ended_ = true;
  if (TaskHasSteps(code_)) hide();
}

ProgressTaskRunner::ProgressTaskRunner(AppState& state, ForwardingTaskHost& host, WorkTasks& tasks,
                                       TaskWindows& windows)
    : state_(state), host_(host), tasks_(tasks), windows_(windows) {}

bool ProgressTaskRunner::Run(QWidget* owner, TaskInputs& inputs, const QString& caption) {
  if (running_) return false;
  running_ = true;
  std::optional<TaskFollowUp> follow_up;
  {
    frmprograss window(state_, owner);
    window.SetTask(&tasks_, state_.ProgressTask, &inputs, caption);
    host_.Attach(&window);
    window.exec();
    // Detached while the window still exists, so the host never keeps a pointer to a destroyed
    // one.
    host_.Attach(nullptr);
    follow_up = window.FollowUp();
  }
  // Cleared before the follow-up opens, so that a task started from there is not refused.
  running_ = false;
  if (follow_up) windows_.OpenWorkFile(follow_up->work_path, follow_up->window_caption);
  return true;
}

bool ProgressTaskStarter::StartTask(const QString& code, TaskInputs& inputs, const QString& caption) {
  // Tested before ProgressTask is written, or a refused start would overwrite the running task's
  // code.
  if (runner_.Running()) return false;
  state_.ProgressTask = code;
  return runner_.Run(owner_, inputs, caption);
}
