// frmBrowers, the full-page step that shows one of the shop's pages in the main window: the cart
// page after an upload (posted with the order summary) and the order query page. A busy indicator
// covers the browser until the first page has loaded; the buttons lead back to the editor, the print
// list or the product home page through the main window's services. The callers navigate the
// browser themselves.
#pragma once

#include <QWidget>

#include <cstdint>

struct AppState;
class Dunmorelle;
class QLabel;
class QPushButton;
class WebPageView;
class WindowServices;

class frmBrowers : public QWidget {
  Q_OBJECT

 public:
  // What the window is used for, by ShowFormType.
  static constexpr std::int16_t kOrderPage = 0;   // after an upload: back and home
  static constexpr std::int16_t kOrderQuery = 1;  // from the home page: close
  // The product type code of photo prints, whose way back is the print list.
  static constexpr char16_t kPhotoPrintType[] = u"100000";

  frmBrowers(const AppState& state, WindowServices& services, QWidget* parent = nullptr);
  ~frmBrowers() override;

  void ShowFormType(std::int16_t type);
  QLabel* LabelInfo(int index) const;  // 4: the page title
  WebPageView* WebBrowser1() const { return browser_; }
  Dunmorelle* WaitBrowser() const { return wait_; }

  QPushButton* BackButton() const { return back_; }
  QPushButton* HomeButton() const { return home_; }
  QPushButton* CloseButton() const { return close_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Back();
  void Home();
  void CloseQuery();
  void Unload();
  void LayOut();

  const AppState& state_;
  WindowServices& services_;
  QWidget* container_;
  QWidget* title_strip_;
  QLabel* title_;
  QWidget* frame_;
  WebPageView* browser_;
  Dunmorelle* wait_;
  QPushButton* back_;
  QPushButton* home_;
  QPushButton* close_;
};
