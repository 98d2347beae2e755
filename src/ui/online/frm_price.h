// frmPrice, the shop's price page for the open work in a dialog: with Fn 0 the page for the work's
// product keys with its cover picture posted, else the page by shape and page count. The page is
// asked for once, after the dialog is first shown (not again when it is activated again). A busy
// indicator covers the page from each navigation's start until it has loaded.
#pragma once

#include <QByteArray>
#include <QDialog>

#include <cstdint>
#include <memory>

struct AppState;
class Dunmorelle;
class WebPageView;
class clsShadow;

class frmPrice : public QDialog {
  Q_OBJECT

 public:
  explicit frmPrice(const AppState& state, QWidget* owner = nullptr);
  ~frmPrice() override;

  // 0: the page with the cover picture; any other value: the page by shape and page count.
  std::int32_t Fn = 0;
  // With Fn not 0, the work-settings step's page-count text (its leading number counts).
  QString PageCountText;

  // Point the browser at the page of either kind.
  void GetPriceWithThumb();
  void GetPriceNoThumb();

  QWidget* Picture1() const { return picture_; }
  WebPageView* WebBrowser1() const { return browser_; }
  Dunmorelle* WaitBrowser() const { return wait_; }
  // How many times the page was asked for.
  int Requests() const { return requests_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void RequestPage();
  void ShowBusy();
  void HideBusy();

  const AppState& state_;
  QWidget* picture_;
  WebPageView* browser_;
  Dunmorelle* wait_;
  std::unique_ptr<clsShadow> shadow_;
  bool requested_ = false;
  bool centred_ = false;
  int requests_ = 0;
};
