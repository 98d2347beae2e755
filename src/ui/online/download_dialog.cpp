/*
 * Builds the dialog and runs one download job in it. The opener fills in the job's variables
 * before showing it; showEvent then queues RunJob, which hands the downloader and the dialog
 * itself, as the job's view, to the job function. Progress reaches the bars by two ways: the
 * downloader's signals, and the view's setters. Cancelling sets a flag that the view reports and
 * tells the downloader, but the dialog closes only when the job function has returned and RunJob
 * has recorded its outcome.
 */
#include "ui/online/download_dialog.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/online/file_downloader.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/cls_shadow.h"
#include "ui/controls/skin.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kDialogWidth = 439;  // 6585 by 3000 twips
constexpr int kDialogHeight = 200;
constexpr int kShadowTransparency = 80;
constexpr int kShadowDepth = 6;

}  // namespace

// The state is kept by reference and read again when the job runs, so it must outlive the dialog.
frmDownload::frmDownload(const AppState& state, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      state_(state),
      downloader_(new FileDownloader(this)),
      status_(new QLabel),
      received_(new QLabel),
      counter_(new QLabel),
      file_bar_(new QProgressBar),
      overall_bar_(new QProgressBar),
      cancel_(new QPushButton),
      shadow_(std::make_unique<clsShadow>()) {
  setObjectName(QStringLiteral("frmDownload"));
  setModal(true);
  setWindowTitle(QStringLiteral("下載"));
  setProperty(kLanguageTagProperty, Texts::kDownloadTitle);
  setFixedSize(kDialogWidth, kDialogHeight);
  downloader_->SetRequestTimeout(kRequestTimeoutSeconds);

  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("Picture1"));
  panel->setAttribute(Qt::WA_StyledBackground);
  SetSkinPart(panel, QStringLiteral("panel"));
  status_->setObjectName(QStringLiteral("Label3"));
  status_->setText(QStringLiteral("正在下載"));
  status_->setProperty(kLanguageTagProperty, Texts::kDownloadStatus);
  received_->setObjectName(QStringLiteral("Label1"));
  received_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SetSkinPart(received_, QStringLiteral("muted"));
  counter_->setObjectName(QStringLiteral("Label2"));
  counter_->setText(QStringLiteral("下載相冊"));
  counter_->setProperty(kLanguageTagProperty, Texts::kDownloadCounter);
  file_bar_->setObjectName(QStringLiteral("ProgressBar1"));
  overall_bar_->setObjectName(QStringLiteral("ccrpProgressBar2"));
  for (QProgressBar* bar : {file_bar_, overall_bar_}) {
    bar->setRange(0, 100);
    bar->setTextVisible(false);
  }
  auto* status_line = new QHBoxLayout;
  status_line->addWidget(status_, 1);
  status_line->addWidget(received_);
  auto* inner = new QVBoxLayout(panel);
  inner->setContentsMargins(14, 12, 14, 14);
  inner->setSpacing(6);
  inner->addLayout(status_line);
  inner->addWidget(file_bar_);
  inner->addSpacing(4);
  inner->addWidget(counter_);
  inner->addWidget(overall_bar_);

  cancel_->setObjectName(QStringLiteral("Command1"));
  cancel_->setText(QStringLiteral("取消"));
  cancel_->setProperty(kLanguageTagProperty, Texts::kCancel);
  // Keeps Enter from pressing Cancel, which QDialog would otherwise allow as an auto-default
  // button.
  cancel_->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  // The widgets were created without a parent; entering this layout makes them the dialog's
  // descendants, which it deletes with itself.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 14);
  layout->setSpacing(12);
  layout->addWidget(panel);
  layout->addLayout(buttons);

  ApplyLanguage(this, state_);
  shadow_->SetTransparency(kShadowTransparency);
  shadow_->SetDepth(kShadowDepth);
  shadow_->Shadow(this);

  // Does not close the dialog: RunJob does that after the job function returns. Until then the
  // disabled button takes no second click.
  connect(cancel_, &QPushButton::clicked, this, [this] {
    CancelDownload = true;
    downloader_->Cancel();
    cancel_->setEnabled(false);
  });
  connect(downloader_, &FileDownloader::DownloadProgress, this,
          [this](qint16 percent, const QString& received, const QString& length) {
            // Clamped because a value outside the bar's range would be ignored by QProgressBar;
            // 137 shows as 100.
            file_bar_->setValue(qBound(0, static_cast<int>(percent), 100));
            received_->setText(received + QLatin1Char('/') + length);
            // Paints at once instead of waiting for the event loop to deliver an update.
            received_->repaint();
          });
  connect(downloader_, &FileDownloader::DowloadComplete, this, [this] { file_bar_->setValue(100); });
}

frmDownload::~frmDownload() = default;

// Call it before the dialog is shown, since RunJob passes on the values it finds then. The
// template job uses neither.
void frmDownload::SetResourceSelection(const QString& subject, const QList<ResourceItem>& items) {
  subject_ = subject;
  items_ = items;
}

void frmDownload::SetStatus(const QString& text) { status_->setText(text); }
void frmDownload::SetItemCounter(const QString& text) {
  counter_->setText(text);
  counter_->repaint();
}
void frmDownload::SetFileProgress(int percent) { file_bar_->setValue(percent); }
void frmDownload::SetOverallProgress(int percent) { overall_bar_->setValue(percent); }

void frmDownload::ShowInformation(const QString& text) {
  QMessageBox::information(this, LanguageText(state_, Texts::kMessageTitle), text);
}

// The job runs once, after the dialog is first up; a later activation starts nothing.
void frmDownload::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (started_) return;
  started_ = true;
  // Zero delay queues the job, so it starts from the event loop after this handler has returned,
  // not inside it.
  QTimer::singleShot(0, this, &frmDownload::RunJob);
}

void frmDownload::RunJob() {
  const std::int32_t job = Fn;
  // Taken and cleared before the job starts, so the opener finds kNoJob in Fn afterwards and must
  // set it anew for another dialog's job.
  Fn = kNoJob;
  switch (job) {
    case kTemplateJob:
      outcome_ = DownLoadTemplate(state_, *downloader_, *this, {AlbumUrl, PostData, WorkProductType});
      break;
    case kResourceJob:
    case kFrameJob:
    case kLayoutJob:
    case kMaskJob: {
      // The four jobs differ just in this kind: 5 gives Frame, 6 Layout, 7 Mask, and the remaining
      // 4 Resource.
      const ResourceKind kind = job == kFrameJob    ? ResourceKind::Frame
                                : job == kLayoutJob ? ResourceKind::Layout
                                : job == kMaskJob   ? ResourceKind::Mask
                                                    : ResourceKind::Resource;
      outcome_ = DownLoadResources(state_, *downloader_, *this, {kind, Savepath, subject_, items_});
      break;
    }
    default:
      // Nothing to fetch: the dialog, which has no close box, closes at once.
      outcome_ = {DownloadJobState::Completed, {}, {}};
      break;
  }
  // The count stands between the two texts. A failure without missing files, or any other state,
  // gets no message here, and the box is shown while the dialog is still up as its parent.
  if (outcome_.state == DownloadJobState::Failed && !outcome_.missing.isEmpty())
    ShowInformation(LanguageText(state_, Texts::kFilesNotDownloadedBefore) +
                    QString::number(outcome_.missing.size()) +
                    LanguageText(state_, Texts::kFilesNotDownloadedAfter));
  hide();
  // Only a completed job gives Accepted; the opener reads the details from Outcome. Fn starts at
  // 0, which has no case above, so a dialog shown without a job also ends as Accepted.
  done(outcome_.state == DownloadJobState::Completed ? QDialog::Accepted : QDialog::Rejected);
}
