// The two windows of Kalvenstor: the download window, which hosts the download control and is
// never shown, and the update window, which tells the user that an update is ready and hands over
// to the installer when its one button is pressed.
#pragma once

#include "handover.h"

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
  UpdateWindow(QString app_folder, QString installer_path, const std::function<QString(int)>& text,
               QWidget* parent = nullptr);

  void SetHandOverTimes(const HandOverTimes& times) { times_ = times; }
  QPushButton* OkButton() const { return ok_; }

 signals:
  // The window is done: the hand-over ran (or had nothing to hand over), or it was closed.
  void Unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void HandOver();

  QString app_folder_;
  QString installer_path_;
  HandOverTimes times_;
  QPushButton* ok_;
  QPushButton* cancel_;
  bool unloaded_ = false;
};
