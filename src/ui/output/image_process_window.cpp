/*
 * Runs one lengthy operation on the GUI thread while a modal window shows progress. Showing the
 * window starts the indicator and queues RunOnce, which calls the operation and then accepts. The
 * ways to cancel only set stop_process_, which the operation has to poll.
 */
#include "ui/output/image_process_window.h"

#include "ui/online/busy_indicator.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

namespace {

constexpr QSize kDesignSize{472, 377};  // 7080 x 5655 twips
constexpr int kInset = 1;               // 15 twips
constexpr char kBusyCaption[] = " 正在處理照片,請稍候... ";

}  // namespace

frmImageProcess::frmImageProcess(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), indicator_(new Dunmorelle(this)) {
  setObjectName(QStringLiteral("frmImageProcess"));
  setModal(true);
  resize(kDesignSize);
  setWindowOpacity(kAlpha / 255.0);
  indicator_->setObjectName(QStringLiteral("UserControl11"));
  indicator_->SetCaption(QString::fromUtf8(kBusyCaption));
  connect(indicator_, &Dunmorelle::Cacel, this, [this] { stop_process_ = true; });
}

void frmImageProcess::PlaceOver(const QRect& screen_rect) {
  setGeometry(screen_rect.adjusted(kInset, kInset, -kInset, -kInset));
}

QString frmImageProcess::Caption() const { return indicator_->Caption(); }

bool frmImageProcess::Animating() const { return indicator_->Animate(); }

void frmImageProcess::ShowCaption(const QString& caption) {
  indicator_->SetCaption(caption);
  // repaint draws at once; a queued update would wait until the operation lets events run.
  indicator_->repaint();
}

// User input is included, so that Escape can arrive during the operation.
void frmImageProcess::LetEventsRun() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void frmImageProcess::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs once per showing: a second activation while the indicator runs does nothing.
  if (indicator_->Animate()) return;
  indicator_->SetAnimate(true);
  // The zero timer lets showEvent return before the operation starts.
  QTimer::singleShot(0, this, &frmImageProcess::RunOnce);
}

void frmImageProcess::RunOnce() {
  LetEventsRun();
  if (operation_) operation_(*this);
  // A stopped operation ends in accept too; StopProcess tells the difference.
  accept();
}

void frmImageProcess::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    stop_process_ = true;
    return;
  }
  QDialog::keyPressEvent(event);
}

// Closing must not end the dialog while the operation still uses it, so this only asks for a stop.
void frmImageProcess::reject() { stop_process_ = true; }

void frmImageProcess::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  indicator_->setGeometry(rect());
}
