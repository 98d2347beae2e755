// frmlogin, the login to the shop's member account before an upload: the user name, the password,
// the box that remembers both, the login button and the link to the shop's registration page. Its
// outcome is CurrentUserID: the name of a login the service accepted, else as the caller left it.
// The name and the box are remembered only after a successful login; the password only when the box
// is ticked, and then in the secret store. While the request runs the login button is locked.
#pragma once

#include <QDialog>

#include <memory>

struct AppState;
class FileDownloader;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SecretStore;
class clsShadow;

class frmlogin : public QDialog {
  Q_OBJECT

 public:
  frmlogin(AppState& state, FileDownloader& downloader, SecretStore& secrets, QWidget* owner = nullptr);
  ~frmlogin() override;

  QWidget* Picture1() const { return picture_; }
  QLineEdit* Text1() const { return user_; }      // user name
  QLineEdit* Text2() const { return password_; }  // password
  QPushButton* Command1() const { return login_; }
  QPushButton* Command3() const { return register_; }
  QCheckBox* Check1() const { return remember_; }
  // A login request is on its way.
  bool LoggingIn() const { return logging_in_; }

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void Login();
  void Register();
  void TellPasswordNotKept();
  void LayOut();

  AppState& state_;
  FileDownloader& downloader_;
  SecretStore& secrets_;
  QWidget* picture_;
  QLabel* heading_;
  QLabel* user_caption_;
  QLabel* password_caption_;
  QLineEdit* user_;
  QLineEdit* password_;
  QPushButton* register_;
  QPushButton* login_;
  QCheckBox* remember_;
  std::unique_ptr<clsShadow> shadow_;
  bool logging_in_ = false;
  bool closing_ = false;
  bool centred_ = false;
  bool tell_not_kept_ = false;  // the store did not answer when the settings were read
};

// The login as the upload asks for it: shown modally over the owner; on return CurrentUserID names
// the user when the service accepted the login, and is as the caller left it otherwise.
void ShowLogin(AppState& state, FileDownloader& downloader, SecretStore& secrets, QWidget* owner);
