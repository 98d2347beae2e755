// The stand-in for the shop's uploader program: it takes the package path and the user's
// identifier from its one argument, sends the package to the shop and shows how that went. Its
// message window "Velloran Parrowind Message" takes the quit request of the updater.
#pragma once

#include <QString>
#include <QWidget>

class FileDownloader;
class QLabel;
class QProgressBar;
class QPushButton;

struct UploaderArgument {
  QString package;
  QString user;
};

// The argument is the package path, "*" and the user's identifier, joined without blanks; it is
// split at the last "*" (an argument without one is the package alone).
UploaderArgument SplitUploaderArgument(const QString& argument);

// The address that takes a package: the service address, the upload path and the user's
// identifier and the package's file name as query values.
QString UploadAddress(const QString& service_address, const QString& user, const QString& file_name);

class UploaderWindow : public QWidget {
  Q_OBJECT

 public:
  UploaderWindow(QString service_address, UploaderArgument argument, QWidget* parent = nullptr);

  // Sends the package; the window closes itself a moment after a success.
  void Upload();

 signals:
  void Finished(bool sent);

 private:
  QString service_address_;
  UploaderArgument argument_;
  FileDownloader* downloader_;
  QLabel* title_;
  QLabel* status_;
  QProgressBar* bar_;
  QPushButton* close_;
};
