// The two windows of Kalvenstor: the download window, which hosts the download control and is
// never shown, and the update window, which tells the user that an update is ready and hands over
// to the installer when its one button is pressed.
#pragma once

#include "updater/handover.h"

#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class ResumingFileDownloader;

// The style of both windows, by object name ("Button1" is the skin part of the update button).
QString UpdaterStyleSheet();

class UpdateDownloadWindow : public QWidget {
  Q_OBJECT

 public:
  explicit UpdateDownloadWindow(const std::function<QString(int)>& text, QWidget* parent = nullptr);

  ResumingFileDownloader& Downloader() { return *downloader_; }

 signals:
  // The cancel button: stop the download and end the program.
  void CancelAndEnd();

 private:
  ResumingFileDownloader* downloader_;
  QLabel* received_;
  QProgressBar* bar_;
};

class UpdateWindow : public QWidget {
  Q_OBJECT

 public:
  // digest: what the installer's digest has to be when the hand-over starts it.
  UpdateWindow(QString app_folder, QString installer_path, QString digest,
               const std::function<QString(int)>& text, QWidget* parent = nullptr);

  void SetHandOverTimes(const HandOverTimes& times) { times_ = times; }
  QPushButton* OkButton() const { return ok_; }
  // Why the hand-over did not start the installer; empty when it did, or had nothing to start.
  const QString& Failure() const { return failure_; }

 signals:
  // The window is done: the hand-over ran (or had nothing to hand over), or it was closed.
  void Unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void HandOver();

  QString app_folder_;
  QString installer_path_;
  QString digest_;
  std::function<QString(int)> text_;
  HandOverTimes times_;
  QString failure_;
  QPushButton* ok_;
  QPushButton* cancel_;
  bool unloaded_ = false;
};
