#include "updater/update_windows.h"

#include "updater/resuming_downloader.h"
#include "updater/update_check.h"
#include "updater/updater_language.h"

#include "engine/core/language_texts.h"
#include "ui/controls/skin.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void Tag(QWidget* widget, int number) { widget->setProperty(kUpdaterLanguageTag, number); }

// The update window's picture: the accent disc with a downward arrow onto a line.
QPixmap UpdatePicture(qreal ratio) {
  QPixmap pixmap(QSize(48, 48) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x1F, 0x7A, 0x8C));
  painter.drawEllipse(QRectF(2, 2, 44, 44));
  QPen pen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.drawLine(QPointF(24, 12), QPointF(24, 29));
  QPainterPath head;
  head.moveTo(16.5, 22.5);
  head.lineTo(24, 30);
  head.lineTo(31.5, 22.5);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(head);
  painter.drawLine(QPointF(15, 35.5), QPointF(33, 35.5));
  return pixmap;
}

}  // namespace

QString UpdaterStyleSheet() {
  return QStringLiteral(
      "QWidget#Picture1 { background:#E0E0E0; border-radius:4px; }"
      "QPushButton#Button1 { font-size:15px; font-weight:600; min-width:160px; min-height:34px; }");
}

UpdateDownloadWindow::UpdateDownloadWindow(const std::function<QString(int)>& text, QWidget* parent)
    : QWidget(parent),
      downloader_(new ResumingFileDownloader(this)),
      received_(new QLabel),
      bar_(new QProgressBar) {
  setObjectName(QStringLiteral("frmDownload"));
  setWindowTitle(QStringLiteral("Velloran線上更新"));
  Tag(this, Texts::kUpdateDownloadTitle);
  setStyleSheet(UpdaterStyleSheet());

  auto* frame = new QGroupBox(QStringLiteral("下載更新"));
  frame->setObjectName(QStringLiteral("Frame1"));
  Tag(frame, Texts::kUpdateDownloadFrame);
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("Picture1"));
  auto* caption = new QLabel(QStringLiteral("下載進度"));
  caption->setObjectName(QStringLiteral("Label2"));
  Tag(caption, Texts::kUpdateDownloadProgress);
  received_->setObjectName(QStringLiteral("Label1"));
  received_->setText(QStringLiteral("0k"));
  received_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* line = new QHBoxLayout(panel);
  line->setContentsMargins(8, 4, 8, 4);
  line->addWidget(caption);
  line->addStretch();
  line->addWidget(received_);
  bar_->setObjectName(QStringLiteral("ProgressBar1"));
  bar_->setRange(0, 100);
  bar_->setTextVisible(false);
  auto* inner = new QVBoxLayout(frame);
  inner->addWidget(panel);
  inner->addWidget(bar_);

  auto* cancel = new QPushButton(QStringLiteral("取消更新"));
  cancel->setObjectName(QStringLiteral("Command2"));
  Tag(cancel, Texts::kCancelUpdate);
  auto* next = new QPushButton(QStringLiteral("下一步"));
  next->setObjectName(QStringLiteral("Command1"));
  next->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(next);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 12, 16, 16);
  layout->addWidget(frame);
  layout->addLayout(buttons);

  ApplyUpdaterLanguage(this, text);
  next->hide();
  connect(cancel, &QPushButton::clicked, this, [this] {
    downloader_->Cancel();
    emit CancelAndEnd();
  });
  connect(downloader_, &ResumingFileDownloader::DownloadProgress, this,
          [this](qint16 percent, const QString& received, const QString& length) {
            bar_->setValue(qBound(0, static_cast<int>(percent), 100));
            received_->setText(received + QStringLiteral(" / ") + length);
            received_->repaint();
          });
}

UpdateWindow::UpdateWindow(QString app_folder, QString installer_path, QString digest,
                           const std::function<QString(int)>& text, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      app_folder_(std::move(app_folder)),
      installer_path_(std::move(installer_path)),
      digest_(std::move(digest)),
      text_(text),
      ok_(new QPushButton(QStringLiteral("確定(&O)"))),
      cancel_(new QPushButton(QStringLiteral("取消(&C)"))) {
  setObjectName(QStringLiteral("frmUpdate"));
  setWindowTitle(QStringLiteral("Velloran線上更新"));
  Tag(this, Texts::kUpdateTitle);
  setStyleSheet(UpdaterStyleSheet());

  auto* frame = new QGroupBox(QStringLiteral("線上更新"));
  frame->setObjectName(QStringLiteral("Frame1"));
  Tag(frame, Texts::kUpdateTitle);
  auto* picture = new QLabel;
  picture->setObjectName(QStringLiteral("Picture1Icon"));
  picture->setPixmap(UpdatePicture(devicePixelRatioF()));
  picture->setFixedSize(48, 48);
  auto* ready = new SkinLabel;
  ready->setText(QStringLiteral("已經為您的Velloran軟體準備好更新，是否現在執行更新？"));
  ready->setObjectName(QStringLiteral("SkinLabel1"));
  Tag(ready, Texts::kUpdateReady);
  auto* close_first = new SkinLabel;
  close_first->setText(QStringLiteral("如果您現在正在使用Velloran軟體，請先關閉軟體後再點擊「確定」鍵"));
  close_first->setObjectName(QStringLiteral("SkinLabel2"));
  Tag(close_first, Texts::kUpdateCloseFirst);
  auto* not_now = new SkinLabel;
  not_now->setText(QStringLiteral("如果您不想現在更新，請點擊「取消」鍵"));
  not_now->setObjectName(QStringLiteral("SkinLabel3"));
  Tag(not_now, Texts::kUpdateNotNow);
  not_now->hide();
  for (QLabel* label :
       {static_cast<QLabel*>(ready), static_cast<QLabel*>(close_first), static_cast<QLabel*>(not_now)})
    label->setWordWrap(true);
  SetSkinPart(ready, QStringLiteral("heading"));
  SetSkinPart(close_first, QStringLiteral("muted"));
  SetSkinPart(frame, QStringLiteral("panel"));

  auto* texts = new QVBoxLayout;
  texts->setSpacing(8);
  texts->addWidget(ready);
  texts->addWidget(close_first);
  texts->addWidget(not_now);
  texts->addStretch();
  auto* row = new QHBoxLayout(frame);
  row->setSpacing(16);
  row->addWidget(picture, 0, Qt::AlignTop);
  row->addLayout(texts, 1);

  ok_->setObjectName(QStringLiteral("Button1"));
  SetSkinPart(ok_, QStringLiteral("Button1"));
  Tag(ok_, Texts::kOk);
  ok_->setDefault(true);
  cancel_->setObjectName(QStringLiteral("Command2"));
  Tag(cancel_, Texts::kCancel);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 16);
  layout->setSpacing(14);
  layout->addWidget(frame);
  layout->addLayout(buttons);
  setMinimumWidth(580);

  ApplyUpdaterLanguage(this, text);
  cancel_->hide();
  connect(ok_, &QPushButton::clicked, this, &UpdateWindow::HandOver);
  connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
}

void UpdateWindow::HandOver() {
  ok_->setEnabled(false);  // the hand-over waits for the programs; one press is enough
  // Without the installer there is nothing to hand over: the program just ends.
  if (InstallerIsPresent(installer_path_)) {
    // A file that no longer passes ends no program; StartInstaller looks once more after the wait.
    Result<void> handed = CheckInstallerDigest(app_folder_, installer_path_, digest_);
    if (handed) {
      EndRunningPrograms(app_folder_, times_);
      hide();
      handed = StartInstaller(app_folder_, installer_path_, digest_);
    }
    if (!handed) {
      failure_ = handed.error();
      QMessageBox box(QMessageBox::Warning, text_(Texts::kUpdateTitle), text_(Texts::kUpdateNotInstalled),
                      QMessageBox::Ok, this);
      box.button(QMessageBox::Ok)->setText(text_(Texts::kOk));
      box.exec();
    }
  }
  close();
}

void UpdateWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (!unloaded_) {
    unloaded_ = true;
    emit Unloaded();
  }
}
