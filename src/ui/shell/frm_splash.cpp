#include "ui/shell/frm_splash.h"

#include "ui/controls/apply_language.h"
#include "ui/controls/skin.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int kMarginPx = 24;
constexpr int kBarTopPx = 270;
constexpr int kBarHeightPx = 3;
constexpr int kPercentWidthPx = 40;
constexpr int kTwipsPerPixel = 15;
constexpr int kFillExtraTwips = 16;  // the fill starts a little wider than its share

}  // namespace

frmSplash::frmSplash(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool), state_(state) {
  setObjectName(QStringLiteral("frmSplash"));
  SetSkinPart(this, QStringLiteral("FreeForm"));
  setFixedSize(kSize);
  setModal(true);

  const int bar_width = kSize.width() - 2 * kMarginPx - kPercentWidthPx - 8;
  bar_ = new QWidget(this);
  bar_->setObjectName(QStringLiteral("ProgressBar1"));
  bar_->setGeometry(kMarginPx, kBarTopPx, bar_width, kBarHeightPx);
  bar_->setAutoFillBackground(true);
  bar_->setPalette(QPalette(QColor(255, 255, 255, 90)));
  fill_ = new QWidget(bar_);
  fill_->setObjectName(QStringLiteral("Shape1"));
  fill_->setAutoFillBackground(true);
  fill_->setPalette(QPalette(Qt::white));
  fill_->setGeometry(0, 0, 0, kBarHeightPx);

  percent_ = new QLabel(QStringLiteral("0%"), this);
  percent_->setObjectName(QStringLiteral("Label1"));
  percent_->setGeometry(kSize.width() - kMarginPx - kPercentWidthPx, kBarTopPx - 8, kPercentWidthPx, 18);
  percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("SkinLabel1"));
  status_->setGeometry(kMarginPx, kBarTopPx - 26, kSize.width() - 2 * kMarginPx, 18);
  for (QLabel* label : {percent_, status_}) {
    label->setStyleSheet(QString());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    QFont font = label->font();
    font.setPixelSize(kSmallTextPx);
    label->setFont(font);
  }

  timer_.setObjectName(QStringLiteral("Timer1"));
  timer_.setSingleShot(true);
  timer_.setInterval(kStartDelayMs);
  connect(&timer_, &QTimer::timeout, this, [this] {
    // One tick only: a later activation does not start the routine again.
    timer_.setInterval(0);
    state_.ShowSplashProgress = false;
    if (startup_) startup_();
  });
  ApplyLanguage(this, state_);
}

void frmSplash::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (timer_.interval() != 0 && !timer_.isActive()) timer_.start();
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    state_.CancelLoading = true;
    return;  // the splash does not close on Escape
  }
  QDialog::keyPressEvent(event);
}

void frmSplash::paintEvent(QPaintEvent*) {
  // The splash picture: the accent in a soft diagonal, the program's name and a line beneath it.
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient gradient(0, 0, width(), height());
  gradient.setColorAt(0, SkinColours::kAccent.lighter(115));
  gradient.setColorAt(1, SkinColours::kAccentPressed.darker(120));
  painter.fillRect(rect(), gradient);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 18));
  painter.drawEllipse(QPointF(width() * 0.85, height() * 0.2), 180, 180);
  painter.drawEllipse(QPointF(width() * 0.1, height() * 1.05), 140, 140);

  QFont title = font();
  title.setPixelSize(44);
  title.setWeight(QFont::DemiBold);
  painter.setFont(title);
  painter.setPen(Qt::white);
  painter.drawText(QRect(kMarginPx, 80, width() - 2 * kMarginPx, 60), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Velloran"));
  QFont tagline = font();
  tagline.setPixelSize(kHeadingPx);
  painter.setFont(tagline);
  painter.setPen(QColor(255, 255, 255, 220));
  painter.drawText(QRect(kMarginPx, 140, width() - 2 * kMarginPx, 28), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("相片書與相片產品設計"));
}

void frmSplash::ShowPrograss(int percent) {
  const int width_twips = bar_->width() * kTwipsPerPixel * percent / 100 + kFillExtraTwips;
  fill_->setGeometry(0, 0, std::clamp(width_twips / kTwipsPerPixel, 0, bar_->width()), kBarHeightPx);
  percent_->setText(QString::number(percent) + QLatin1Char('%'));
  percent_->repaint();
  fill_->repaint();
  bar_->repaint();
}

void frmSplash::SetStatus(const QString& text) {
  status_->setText(text);
  status_->repaint();
}

QString frmSplash::Status() const { return status_->text(); }
QString frmSplash::Percentage() const { return percent_->text(); }
int frmSplash::BarFillWidth() const { return fill_->width(); }
