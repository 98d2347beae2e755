// frmDownload, the small modal dialog that fetches design files from the shop with two progress
// bars and a Cancel button. The opener sets the job (Fn and its variables) and shows the dialog
// modally; the job runs once the dialog is up, and the dialog closes itself when the job is over,
// after telling the user about files that could not be had.
#pragma once

#include "engine/online/download_jobs.h"

#include <QDialog>

#include <cstdint>
#include <memory>

struct AppState;
class FileDownloader;
class clsShadow;
class QLabel;
class QProgressBar;
class QPushButton;

class frmDownload : public QDialog, public DownloadJobView {
  Q_OBJECT

 public:
  // The jobs by Fn.
  static constexpr std::int32_t kTemplateJob = 3;
  static constexpr std::int32_t kResourceJob = 4;
  static constexpr std::int32_t kFrameJob = 5;
  static constexpr std::int32_t kLayoutJob = 6;
  static constexpr std::int32_t kMaskJob = 7;
  static constexpr std::int32_t kNoJob = -1;
  static constexpr int kRequestTimeoutSeconds = 120;

  explicit frmDownload(const AppState& state, QWidget* owner = nullptr);
  ~frmDownload() override;

  std::int32_t Fn = 0;
  QString AlbumUrl;  // the template job's request address
  QString PostData;  // the template job's request
  QString Savepath;  // the resource jobs' folder
  bool CancelDownload = false;
  // The open work's product type code, which names the template index folder.
  QString WorkProductType;
  // The resource jobs' items and the subject folder they go into, as the material browser chose.
  void SetResourceSelection(const QString& subject, const QList<ResourceItem>& items);

  void Init() {}
  FileDownloader& FileDownloader1() { return *downloader_; }
  // The outcome of the job that ran, for the opener.
  const DownloadJobOutcome& Outcome() const { return outcome_; }

  // DownloadJobView
  void SetStatus(const QString& text) override;
  void SetItemCounter(const QString& text) override;
  void SetFileProgress(int percent) override;
  void SetOverallProgress(int percent) override;
  bool CancelRequested() const override { return CancelDownload; }
  void ShowInformation(const QString& text) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void RunJob();

  const AppState& state_;
  FileDownloader* downloader_;
  QLabel* status_;             // Label3
  QLabel* received_;           // Label1
  QLabel* counter_;            // Label2
  QProgressBar* file_bar_;     // ProgressBar1
  QProgressBar* overall_bar_;  // ccrpProgressBar2
  QPushButton* cancel_;        // Command1
  std::unique_ptr<clsShadow> shadow_;
  QString subject_;
  QList<ResourceItem> items_;
  DownloadJobOutcome outcome_;
  bool started_ = false;
};
