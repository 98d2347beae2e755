// frmOnlineService, the remote-help page in a dialog of its own: the busy indicator turns until the
// first navigation has completed, and only then is the browser shown. No command opens it today
// (the toolbar and the home page open the shop's remote-help address in the user's browser).
#pragma once

#include <QDialog>
#include <QUrl>

#include <memory>

struct AppState;
class Dunmorelle;
class WebPageView;
class clsShadow;

class frmOnlineService : public QDialog {
  Q_OBJECT

 public:
  // Goes to the remote-help address of the build settings at once.
  explicit frmOnlineService(const AppState& state, QWidget* owner = nullptr);
  ~frmOnlineService() override;

  QWidget* Picture2() const { return picture_; }
  WebPageView* WebBrowser1() const { return browser_; }
  Dunmorelle* WaitBrowser() const { return wait_; }
  QUrl PageAddress() const { return address_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void PageArrived();

  QWidget* picture_;
  WebPageView* browser_;
  Dunmorelle* wait_;
  std::unique_ptr<clsShadow> shadow_;
  QUrl address_;
  bool centred_ = false;
};
