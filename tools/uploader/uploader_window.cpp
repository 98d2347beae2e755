#include "uploader_window.h"

#include "engine/online/file_downloader.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kCloseAfterSuccessMs = 2500;
constexpr int kUploadTimeoutSeconds = 120;

}  // namespace

UploaderArgument SplitUploaderArgument(const QString& argument) {
  const qsizetype star = argument.lastIndexOf(QLatin1Char('*'));
  if (star < 0) return {argument, QString()};
  return {argument.left(star), argument.mid(star + 1)};
}

QString UploadAddress(const QString& service_address, const QString& user, const QString& file_name) {
  return service_address + QStringLiteral("/Upload_ASHX/UploadPackage.ashx?user=") +
         QString::fromLatin1(QUrl::toPercentEncoding(user)) + QStringLiteral("&name=") +
         QString::fromLatin1(QUrl::toPercentEncoding(file_name));
}

UploaderWindow::UploaderWindow(QString service_address, UploaderArgument argument, QWidget* parent)
    : QWidget(parent),
      service_address_(std::move(service_address)),
      argument_(std::move(argument)),
      downloader_(new FileDownloader(this)),
      title_(new QLabel(this)),
      status_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      close_(new QPushButton(QStringLiteral("關閉"), this)) {
  setWindowTitle(QStringLiteral("Velloran 作品上傳"));
  setObjectName(QStringLiteral("UploaderWindow"));
  setStyleSheet(QStringLiteral(
      "#UploaderWindow { background:#F6F6F4; }"
      "QLabel { color:#22252A; font-size:13px; }"
      "QLabel#Title { font-size:16px; font-weight:600; }"
      "QLabel#Status { color:#6B7079; }"
      "QProgressBar { border:1px solid #E3E3DE; border-radius:4px; background:#FFFFFF; height:10px; }"
      "QProgressBar::chunk { background:#1F7A8C; border-radius:3px; }"
      "QPushButton { background:#1F7A8C; color:white; border:none; border-radius:6px; padding:6px 18px; }"
      "QPushButton:hover { background:#2A8A9C; } QPushButton:pressed { background:#175F6D; }"));
  title_->setObjectName(QStringLiteral("Title"));
  status_->setObjectName(QStringLiteral("Status"));
  title_->setText(QStringLiteral("正在上傳：%1").arg(QFileInfo(argument_.package).fileName()));
  status_->setText(argument_.user.isEmpty() ? QStringLiteral("未登入會員")
                                            : QStringLiteral("會員：%1").arg(argument_.user));
  bar_->setTextVisible(false);
  bar_->setRange(0, 0);
  close_->hide();
  downloader_->SetRequestTimeout(kUploadTimeoutSeconds);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 20);
  layout->setSpacing(12);
  layout->addWidget(title_);
  layout->addWidget(status_);
  layout->addWidget(bar_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close_);
  layout->addLayout(buttons);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  setMinimumWidth(420);
}

void UploaderWindow::Upload() {
  QFile package(argument_.package);
  QString failure;
  if (!package.open(QIODevice::ReadOnly)) {
    failure = QStringLiteral("找不到作品檔案 %1").arg(argument_.package);
  } else {
    const QByteArray bytes = package.readAll();
    QString error;
    const auto connection = connect(downloader_, &FileDownloader::DownloadErrors, this,
                                    [&error](const QString& text) { error = text; });
    const QString answer = downloader_->PostUrl(
        UploadAddress(service_address_, argument_.user, QFileInfo(argument_.package).fileName()), bytes);
    disconnect(connection);
    if (answer != QLatin1String("OK")) {
      failure = QStringLiteral("無法把作品送到商店，請確認網路連線後再試一次。");
      status_->setToolTip(error);
    }
  }
  bar_->setRange(0, 1);
  if (failure.isEmpty()) {
    bar_->setValue(1);
    title_->setText(QStringLiteral("上傳完成：%1").arg(QFileInfo(argument_.package).fileName()));
    status_->setText(QStringLiteral("作品已送達商店，請在訂購頁面完成結帳。"));
    QTimer::singleShot(kCloseAfterSuccessMs, this, &QWidget::close);
  } else {
    bar_->setValue(0);
    title_->setText(QStringLiteral("上傳失敗"));
    status_->setText(failure);
    close_->show();
  }
  emit Finished(failure.isEmpty());
}
