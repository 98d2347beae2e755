/*
 * Builds a titled container with an embedded browser above a row of buttons, and removes the whole
 * page again once a button is pressed. The constructor names, skins and labels the widgets and
 * raises the busy cover over the browser; ShowFormType then picks the buttons and title for the
 * use at hand. The three button handlers hide the window, have the services show the next page and
 * end in Unload. LayOut places everything by hand from the window's size, so it runs on a resize
 * and after a change of visible buttons.
 */
#include "ui/online/order_page_window.h"

#include "engine/core/language_texts.h"
#include "ui/online/busy_indicator.h"
#include "ui/online/web_page_view.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/skin.h"
#include "ui/controls/window_services.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kMargin = 12;  // around the page and between the buttons
constexpr int kTitleHeight = 44;
constexpr int kFrameInset = 1;      // the browser's frame inside the container
constexpr int kBrowserOverlap = 2;  // the browser's own border lies outside the visible frame

constexpr int kButtonWidth = 104;

}  // namespace

frmBrowers::frmBrowers(const AppState& state, WindowServices& services, QWidget* parent)
    : QWidget(parent),
      state_(state),
      services_(services),
      container_(new QWidget(this)),
      title_strip_(new QWidget(container_)),
      title_(new QLabel(title_strip_)),
      frame_(new QWidget(container_)),
      browser_(new WebPageView(frame_)),
      wait_(new Dunmorelle(frame_)),
      back_(new QPushButton(this)),
      home_(new QPushButton(this)),
      close_(new QPushButton(this)) {
  setObjectName(QStringLiteral("frmBrowers"));
  container_->setObjectName(QStringLiteral("PictureContainer"));
  container_->setProperty("skinPart", QStringLiteral("clientarea"));
  title_strip_->setObjectName(QStringLiteral("PictureTitle"));
  title_->setObjectName(QStringLiteral("LabelInfo4"));
  frame_->setObjectName(QStringLiteral("Picture2"));
  browser_->setObjectName(QStringLiteral("WebBrowser1"));
  wait_->setObjectName(QStringLiteral("WaitBrowser"));
  back_->setObjectName(QStringLiteral("Command1"));
  home_->setObjectName(QStringLiteral("Command4"));
  close_->setObjectName(QStringLiteral("Command2"));
  // A QWidget subclass such as this window draws no styled background of its own; the attribute
  // makes Qt paint it.
  for (QWidget* widget : {static_cast<QWidget*>(this), container_, title_strip_, frame_})
    widget->setAttribute(Qt::WA_StyledBackground);
  SetSkinPart(this, QStringLiteral("clientform"));
  SetSkinPart(container_, QStringLiteral("clientarea"));
  SetSkinPart(title_strip_, QStringLiteral("toolbar"));
  SetSkinPart(title_, QStringLiteral("heading"));
  SetSkinPart(frame_, QStringLiteral("panel"));
  SetSkinPart(home_, QStringLiteral("buttonhighlight"));

  // The tags are set before ApplyLanguage runs over the window below; a tag added after that call
  // would come too late for it.
  title_->setText(QStringLiteral("訂購產品"));
  title_->setProperty(kLanguageTagProperty, Texts::kOrderPageTitle);
  back_->setText(QStringLiteral("返回編輯"));
  back_->setProperty(kLanguageTagProperty, Texts::kOrderBackToEditor);
  home_->setText(QStringLiteral("返回首頁"));
  home_->setProperty(kLanguageTagProperty, Texts::kBackToHome);
  close_->setText(QStringLiteral("關閉"));
  close_->setProperty(kLanguageTagProperty, Texts::kClose);
  for (QPushButton* button : {back_, home_, close_}) {
    button->setMinimumSize(kButtonWidth, kToolbarButtonPx);
    button->setAutoDefault(false);
  }
  ApplyLanguage(this, state_);
  // Until ShowFormType is called the window has the order page's buttons, back and home.
  close_->hide();

  // The indicator covers the browser until the first page is there, and only the first.
  wait_->SetCaption(LanguageText(state_, Texts::kFetching));
  wait_->show();
  wait_->SetAnimate(true);
  wait_->raise();
  // The signal's ok flag is ignored, so a first page that fails to load uncovers the browser too.
  // isHidden tells whether the cover itself was hidden; isVisible would also be false while the
  // window is not yet shown.
  connect(browser_, &WebPageView::LoadFinished, this, [this] {
    if (wait_->isHidden()) return;
    wait_->hide();
    wait_->SetAnimate(false);
  });

  connect(back_, &QPushButton::clicked, this, &frmBrowers::Back);
  connect(home_, &QPushButton::clicked, this, &frmBrowers::Home);
  connect(close_, &QPushButton::clicked, this, &frmBrowers::CloseQuery);
}

// Covers a window destroyed without Unload. The child browser still exists here, since QWidget
// deletes its children after this body, and a second Stop does no harm.
frmBrowers::~frmBrowers() { browser_->Stop(); }

// Any index but 4 gives null.
QLabel* frmBrowers::LabelInfo(int index) const { return index == 4 ? title_ : nullptr; }

// Every value other than kOrderPage counts as the order query.
void frmBrowers::ShowFormType(std::int16_t type) {
  const bool order_page = type == kOrderPage;
  back_->setVisible(order_page);
  home_->setVisible(order_page);
  close_->setVisible(!order_page);
  title_->setText(LanguageText(state_, order_page ? Texts::kOrderWorkTitle : Texts::kOrderQuery));
  // An empty language text falls back to the built-in title.
  if (title_->text().isEmpty())
    title_->setText(order_page ? QStringLiteral("訂購作品") : QStringLiteral("查詢訂單"));
  LayOut();
}

// Deletion waits for the event loop because the callers run inside a clicked signal of one of this
// window's own buttons.
void frmBrowers::Unload() {
  browser_->Stop();
  deleteLater();
}

void frmBrowers::Back() {
  browser_->Stop();
  hide();
  if (services_.CurrentProductType() == QString::fromUtf16(kPhotoPrintType)) {
    services_.ShowPhotoPrintList();
  } else {
    services_.ShowModalForm(false, nullptr, false);  // the editor, with the work still open
  }
  Unload();
}

// The work is closed before the editor is reset with an empty product type. Override cursors
// stack, so the one set here needs its restore on every path out.
void frmBrowers::Home() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  services_.CloseCurrentWork();
  services_.ShowEditorForProduct(QString(), true);
  hide();
  services_.ShowProductHome();
  Unload();
  QApplication::restoreOverrideCursor();
}

// Unlike Home, this leaves the current work as it is.
void frmBrowers::CloseQuery() {
  hide();
  services_.ShowProductHome();
  Unload();
}

void frmBrowers::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void frmBrowers::LayOut() {
  const int w = width();
  const int h = height();
  // resize respects the minimum size from the constructor, so a short caption still gets a button
  // 104 pixels wide.
  for (QPushButton* button : {back_, home_, close_}) button->resize(button->sizeHint());
  close_->move(w - kMargin - close_->width(), h - kMargin - close_->height());
  back_->move(kMargin, h - kMargin - back_->height());
  home_->move(back_->isHidden() ? kMargin : back_->x() + back_->width() + kMargin, back_->y());
  const int buttons_top = qMin(back_->y(), close_->y());
  // With a height of 700 and buttons 32 high, the buttons start at 656 and the container is 632
  // high, ending at 644: 12 pixels above them.
  container_->setGeometry(kMargin, kMargin, w - 2 * kMargin, buttons_top - 2 * kMargin);
  title_strip_->setGeometry(kFrameInset, kFrameInset, container_->width() - 2 * kFrameInset, kTitleHeight);
  title_->setGeometry(kMargin + 4, 0, title_strip_->width() - 2 * (kMargin + 4), kTitleHeight);
  // QRect::bottom is the last row inside, hence the + 1: the strip covers rows 1 to 44 and the
  // frame starts at 45.
  frame_->setGeometry(kFrameInset, title_strip_->geometry().bottom() + 1,
                      container_->width() - 2 * kFrameInset,
                      container_->height() - kTitleHeight - 2 * kFrameInset);
  // A frame 974 wide gets a browser 978 wide at -2; the frame clips the overhang on each side.
  const QRect browser(-kBrowserOverlap, -kBrowserOverlap, frame_->width() + 2 * kBrowserOverlap,
                      frame_->height() + 2 * kBrowserOverlap);
  browser_->setGeometry(browser);
  wait_->setGeometry(browser);
}
