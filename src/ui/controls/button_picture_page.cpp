/*
 * A click runs Browse and then Import, which loads the file into picture_ and takes both the
 * retained preview image and the target button's bytes from it.
 */
#include "ui/controls/button_picture_page.h"

#include "ui/controls/abutton.h"

#include <QFileDialog>
#include <QPainter>
#include <QPushButton>

namespace {
// The page's layout in pixels: 3105 x 3135 twips, the preview box at (120, 120) of 2775 x 2295,
// the button at (120, 2640) of 1095 x 375.
constexpr QSize kPageSize(207, 209);
constexpr QRect kPreviewBox(8, 8, 185, 153);
// Fifteen twips make one pixel: 2640 / 15 = 176 down, 1095 / 15 = 73 wide.
constexpr QRect kBrowseButton(8, 176, 73, 25);
}  // namespace

ppImagen::ppImagen(AButton* target, QWidget* parent) : QDialog(parent), target_(target) {
  setWindowTitle(QStringLiteral("Picture"));
  setFixedSize(kPageSize);
  preview_ = QImage(kPreviewBox.size(), QImage::Format_ARGB32_Premultiplied);
  preview_.fill(palette().color(QPalette::Window));
  browse_ = new QPushButton(QStringLiteral("浏览"), this);
  browse_->setObjectName(QStringLiteral("cmdImportar"));
  browse_->setGeometry(kBrowseButton);
  connect(browse_, &QPushButton::clicked, this, [this] { Browse(); });
}

QString ppImagen::Browse() {
  const QString name = QFileDialog::getOpenFileName(this, windowTitle(), QString(), kFilter);
  // Cancelling skips Import, so preview and button keep their picture.
  if (name.isEmpty()) return QString();
  Import(name);
  return name;
}

void ppImagen::Import(const QString& file_name) {
  picture_.LoadPicture_File(file_name);
  {
    // The braces end this painter before preview_ is shown again.
    QPainter painter(&preview_);
    picture_.Render(&painter, 0, 0, 100);
  }
  update();
  QByteArray bytes;
  picture_.SaveToStream(bytes);
  // The QPointer is null once the button is destroyed; the preview still works then.
  if (target_) target_->SetImagen(bytes);
}

void ppImagen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(kPreviewBox.topLeft(), preview_);
}
