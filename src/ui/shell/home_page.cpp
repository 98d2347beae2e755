#include "ui/shell/home_page.h"

#include "engine/core/language_texts.h"
#include "ui/shell/category_page.h"
#include "ui/shell/product_page_steps.h"

#include "engine/core/app_state.h"
#include "platform/paths.h"
#include "platform/read_gate.h"
#include "platform/rounding.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/skin.h"
#include "ui/controls/window_services.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

#include <pugixml.hpp>

#include <algorithm>

namespace {

// Layout, in pixels.
constexpr int kButtonSide = 137;
constexpr int kButtonPitch = 142;  // the side and the 5 px gap
constexpr int kColumns = 7;
constexpr int kRows = (kProductButtonCount + kColumns - 1) / kColumns;
constexpr int kFirstRowTop = 132;  // -10 px, one button and one gap
constexpr int kBottomMargin = 12;
constexpr int kToolTop = 7;     // 100 twips
constexpr int kToolRight = 13;  // 200 twips
constexpr int kToolGap = 7;     // 100 twips
constexpr int kToolButtonWidth = 112;
constexpr int kProductIconPx = 40;

constexpr char16_t kProductTooltip[] = u"點擊即可選擇產品";
constexpr char16_t kAnalyticsPage[] = u"Velloran_Analytics.htm";

const std::array<ProductButtonRow, kProductButtonCount> kRows26 = {{
    {u"相片書", "book-2", "photoBook\\Photobook.xml"},
    {u"婚紗相本", "heart", "photoBook\\PhotobookWD.xml"},
    {u"幸福日記", "book", "photoBook\\PhotobookLD.xml"},
    {u"桌曆", "calendar-event", "deskCalendar\\deskCalendar.xml"},
    {u"年曆", "calendar-month", "Calendar\\Calendar.xml"},
    {u"貼紙", "sticker", "sticker\\sticker.xml"},
    {u"臻愛拼圖", "layout-grid", "CombineFrame\\CombineFrame.xml"},
    {u"撲克牌", "cards", "Poker\\Poker.xml"},
    {u"無框畫", "frame", "Canvas\\Canvas.xml"},
    {u"馬克杯", "cup", "Mug\\Mug.xml"},
    {u"抱枕", "pillow", "Cushion\\Cushion.xml"},
    {u"拼圖", "puzzle", "JP\\JP.xml"},
    {u"光碟", "disc", "CD\\CD.xml"},
    {u"簽名綢", "signature", "Signcloth\\Signcloth.xml"},
    {u"拍立得卡", "polaroid", "Nowlook\\Nowlook.xml"},
    {u"彌月卡", "baby-carriage", "Birthscard\\Birthscard.xml"},
    {u"滑鼠墊", "mouse", "Mousepad\\Mousepad.xml"},
    {u"海報", "photo", "Poster\\Poster.xml"},
    {u"杯墊", "coffee", "Coasters\\Coasters.xml"},
    {u"喜帖", "confetti", "WeddingInv\\WeddingInv.xml"},
    {u"名片", "id-badge-2", "BusinessCard\\BusinessCard.xml"},
    {u"鐘愛一生", "clock-heart", "ClockLoveYou\\ClockLoveYou.xml"},
    {u"婚禮日報", "news", "Poster\\WeddingNews.xml"},
    {u"明信片", "mail", "Postcard\\Postcard.xml"},
    {u"卡片", "gift-card", "Invitation\\Invitation.xml"},
    {u"Ormak區", "camera", "photoBook\\Ormak.xml"},
}};

bool LoadXml(pugi::xml_document& document, const QString& path) {
  const Result<QByteArray> bytes = ReadRegularFile(path, ReadLimits::kTextFile);
  return bytes && bool(document.load_buffer(bytes->constData(), size_t(bytes->size())));
}

}  // namespace

const std::array<ProductButtonRow, kProductButtonCount>& ProductButtonRows() { return kRows26; }

QRect ProductButtonRect(int index, QSize page) {
  // Shrink only when four rows do not fit below the first row's top.
  const int room = page.height() - kFirstRowTop - kBottomMargin;
  const int full = (kRows - 1) * kButtonPitch + kButtonSide;
  const double scale = room >= full ? 1.0 : std::max(0.5, double(room) / full);
  const int pitch = int(RoundHalfEven(kButtonPitch * scale));
  const int side = int(RoundHalfEven(kButtonSide * scale));
  const int left = int(RoundHalfEven((page.width() - kColumns * pitch) / 2.0));
  const int top = scale < 1.0 ? int(RoundHalfEven(kFirstRowTop * std::max(0.75, scale))) : kFirstRowTop;
  return QRect(left + (index % kColumns) * pitch, top + (index / kColumns) * pitch, side, side);
}

QString GetProductCategoryName(const AppState& state, const QString& product_type,
                               const QString& product_id) {
  pugi::xml_document catalogue;
  if (!LoadXml(catalogue, ResolveIn(state.AppFolder, QStringLiteral("data\\flash\\Products.xml")))) return {};
  QString url;
  for (pugi::xml_node product : catalogue.child("products").children("product"))
    if (QString::fromUtf8(product.attribute("ptid").value()) == product_type)
      url = QString::fromUtf8(product.attribute("url").value());
  if (url.isEmpty()) return {};
  // The catalogue is installed data, but its url still stays below data\flash.
  const QStringList parts = QString(url).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
  if (!std::all_of(parts.begin(), parts.end(), [](const QString& part) { return IsPlainFileName(part); }))
    return {};
  pugi::xml_document category;
  if (!LoadXml(category, ResolveIn(state.AppFolder, QStringLiteral("data\\flash\\") + url))) return {};
  QString name;
  for (pugi::xml_node entry : category.child("products").children("productCategory"))
    if (QString::fromUtf8(entry.attribute("proid").value()) == product_id)
      name = QString::fromUtf8(entry.attribute("name").value());
  return name;
}

frmProductMain::frmProductMain(AppState& state, WindowServices& services, ProductPageSteps& steps,
                               QWidget* parent)
    : QWidget(parent),
      state_(state),
      services_(services),
      steps_(steps),
      open_work_(new QPushButton(this)),
      order_query_(new QPushButton(this)),
      remote_help_(new QPushButton(this)),
      title_(new QLabel(this)),
      network_(new QNetworkAccessManager(this)) {
  setObjectName(QStringLiteral("frmProductMain"));
  setAttribute(Qt::WA_StyledBackground);
  SetSkinPart(this, QStringLiteral("form"));
  title_->setObjectName(QStringLiteral("SkinLabelTitle"));
  SetSkinPart(title_, QStringLiteral("Label01"));
  open_work_->setObjectName(QStringLiteral("Command4"));
  order_query_->setObjectName(QStringLiteral("Command1"));
  remote_help_->setObjectName(QStringLiteral("Command2"));

  const struct {
    QPushButton* button;
    int number;
    const char16_t* caption;
    const char* part;
    const char* icon;
  } tools[] = {
      {open_work_, Texts::kOpenWork, u"開啟作品", "ToolsButtonOP", "folder-open"},
      {order_query_, Texts::kOrderQuery, u"查詢訂單", "ToolsButtonIn", "file-search"},
      {remote_help_, Texts::kRemoteHelp, u"遠端協助", "ToolsButtonRemote", "headset"},
  };
  for (const auto& tool : tools) {
    tool.button->setText(QString::fromUtf16(tool.caption));
    tool.button->setProperty(kLanguageTagProperty, tool.number);
    SetSkinPart(tool.button, QLatin1String(tool.part));
    tool.button->setIcon(SkinIcon(QLatin1String(tool.icon)));
    tool.button->setMinimumSize(kToolButtonWidth, kToolbarButtonPx);
    tool.button->setAutoDefault(false);
  }
  for (int i = 0; i < kProductButtonCount; ++i) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("ProductButton%1").arg(i));
    button->setText(QString::fromUtf16(kRows26[size_t(i)].caption));
    button->setToolTip(QString::fromUtf16(kProductTooltip));
    button->setIcon(SkinIcon(QLatin1String(kRows26[size_t(i)].icon)));
    button->setIconSize({kProductIconPx, kProductIconPx});
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setCursor(Qt::PointingHandCursor);
    SetSkinPart(button, QStringLiteral("PTBT"));
    connect(button, &QToolButton::clicked, this, [this, i] { OpenProduct(i); });
    product_buttons_[size_t(i)] = button;
  }
  ApplyLanguage(this, state_);
  title_->setText(QString());

  connect(open_work_, &QPushButton::clicked, this, &frmProductMain::OpenWork);
  connect(order_query_, &QPushButton::clicked, this, &frmProductMain::QueryOrders);
  connect(remote_help_, &QPushButton::clicked, this, &frmProductMain::RemoteHelp);
  CountVisit();
}

frmProductMain::~frmProductMain() = default;

// The edition site counts the visits of the home page: one plain request, whose answer is dropped.
void frmProductMain::CountVisit() {
  const QUrl address(state_.EditionSiteUrl + QString::fromUtf16(kAnalyticsPage));
  if (state_.EditionSiteUrl.isEmpty() || !address.isValid() ||
      (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https")))
    return;
  QNetworkRequest request(address);
  request.setRawHeader("Accept-Encoding", "identity");
  QNetworkReply* reply = network_->get(request);
  connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

QString frmProductMain::CategoryFile(int index) const {
  if (index < 0 || index >= kProductButtonCount) return {};
  return ResolveIn(state_.AppFolder, QStringLiteral("data\\flash\\data\\xml\\") +
                                         QString::fromLatin1(kRows26[size_t(index)].category_file));
}

QString frmProductMain::OrderQueryAddress() const {
  return state_.Build.OrderPageAddress + QStringLiteral("/order/OrderInfo.aspx?id=") +
         QString::fromLatin1(QUrl::toPercentEncoding(state_.MachineHddID));
}

void frmProductMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  setFocus();
}

void frmProductMain::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void frmProductMain::LayOut() {
  for (QPushButton* button : {remote_help_, order_query_, open_work_})
    button->resize(std::max(kToolButtonWidth, button->sizeHint().width()),
                   std::max(kToolbarButtonPx, button->sizeHint().height()));
  remote_help_->move(width() - kToolRight - remote_help_->width(), kToolTop);
  order_query_->move(remote_help_->x() - kToolGap - order_query_->width(), kToolTop);
  open_work_->move(order_query_->x() - kToolGap - open_work_->width(), kToolTop);
  for (int i = 0; i < kProductButtonCount; ++i)
    product_buttons_[size_t(i)]->setGeometry(ProductButtonRect(i, size()));
  title_->adjustSize();
  title_->move((width() - title_->width()) / 2, remote_help_->geometry().bottom() + 1);
}

void frmProductMain::OpenProduct(int index) {
  frmProductType& page = steps_.ProductCategoryPage();
  page.InitForm(CategoryFile(index));
  hide();
  services_.ShowModalForm(true, &page, false);
}

void frmProductMain::OpenWork() {
  hide();
  steps_.ShowWorksList();
}

void frmProductMain::QueryOrders() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  hide();
  steps_.ShowOrderQuery(OrderQueryAddress());
  QApplication::restoreOverrideCursor();
}

void frmProductMain::RemoteHelp() {
  const QUrl address(state_.Build.RemoteHelpAddress);
  if (address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https"))
    steps_.OpenExternalAddress(state_.Build.RemoteHelpAddress);
}
