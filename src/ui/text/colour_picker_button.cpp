/*
 * Shows the current colour or fill picture as the button's icon and offers a menu to change it.
 * Each way of choosing in the menu ends in Choose, which goes through SetValue to store and
 * repaint and then emits Picked. Loading code calls SetValue directly and so raises no signal.
 */
#include "ui/text/colour_picker_button.h"

#include "platform/read_gate.h"
#include "ui/text/text_edit_rules.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

// The palette (0xRRGGBB): greys and the accent, strong tones, soft tones.
constexpr std::uint32_t kSwatches[] = {
    0x000000, 0x3C3C3C, 0x707070, 0xA0A0A0, 0xD0D0D0, 0xFAFAFA, 0x1F7A8C, 0x175F6D,
    0xB42318, 0xD9602B, 0xE0A21F, 0x3F8F4F, 0x1F6FB0, 0x3A4FA0, 0x7A3C8C, 0xB0406E,
    0xF0A8A0, 0xF5C8A0, 0xF2DFA0, 0xB8D8B0, 0xA8CCE8, 0xB8C0E8, 0xD0B8E0, 0xF0C0D8,
};

constexpr int kSwatchPx = 22;

}  // namespace

ColourPickerButton::ColourPickerButton(const QString& more_colours_text, const QString& fill_picture_text,
                                       QWidget* parent)
    : QToolButton(parent), more_text_(more_colours_text), fill_text_(fill_picture_text) {
  setProperty("skinPart", QStringLiteral("colour_picker"));
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  setIconSize(QSize(36, 16));
  connect(this, &QToolButton::clicked, this, &ColourPickerButton::OpenPalette);
  ShowValue();
}

void ColourPickerButton::SetValue(std::int32_t value) {
  value_ = value;
  ShowValue();
}

void ColourPickerButton::SetFillPicture(const QImage& picture) {
  fill_picture_ = picture;
  ShowValue();
}

// The value is stored before the signal, so a slot that reads Value() gets the new choice.
void ColourPickerButton::Choose(std::int32_t value) {
  SetValue(value);
  emit Picked();
}

void ColourPickerButton::ShowValue() {
  const QSize size = iconSize();
  // The pixmap is made in device pixels and told its ratio, so the drawing below can use logical
  // units and stays sharp on a scaled screen.
  QPixmap swatch(size * devicePixelRatioF());
  swatch.setDevicePixelRatio(devicePixelRatioF());
  swatch.fill(Qt::transparent);
  QPainter p(&swatch);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts the one-pixel outline on whole pixels instead of blurring it over
  // two.
  const QRectF box = QRectF(QPointF(0.5, 0.5), QSizeF(size) - QSizeF(1, 1));
  if (value_ < 0 && !fill_picture_.isNull()) {
    p.setBrush(QBrush(fill_picture_.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
  } else {
    p.setBrush(ColourOfStored(value_));
  }
  p.setPen(QColor(0xC8, 0xC8, 0xC2));
  p.drawRoundedRect(box, 3, 3);
  // The painter has to let go of the pixmap before the icon takes it.
  p.end();
  setIcon(QIcon(swatch));
}

void ColourPickerButton::OpenPalette() {
  // The menu lives on the stack and exec blocks until it closes, so the swatch handlers may hold a
  // reference to it.
  QMenu menu(this);
  auto* grid_widget = new QWidget(&menu);
  auto* grid = new QGridLayout(grid_widget);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->setSpacing(4);
  int i = 0;
  for (std::uint32_t rgb : kSwatches) {
    auto* cell = new QToolButton(grid_widget);
    cell->setObjectName(QStringLiteral("Swatch%1").arg(i));
    cell->setFixedSize(kSwatchPx, kSwatchPx);
    const QColor colour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    cell->setStyleSheet(QStringLiteral("QToolButton{background:%1;border:1px solid #C8C8C2;border-radius:3px}"
                                       "QToolButton:hover{border:2px solid #1F7A8C}")
                            .arg(colour.name()));
    connect(cell, &QToolButton::clicked, &menu, [this, &menu, colour] {
      // A click on a widget inside a menu does not close the menu by itself.
      menu.close();
      Choose(StoredColour(colour));
    });
    // Eight swatches to a row: number 10 lands in row 1, column 2.
    grid->addWidget(cell, i / 8, i % 8);
    ++i;
  }
  auto* action = new QWidgetAction(&menu);
  action->setDefaultWidget(grid_widget);
  menu.addAction(action);
  menu.addSeparator();
  menu.addAction(more_text_, this, [this] {
    const QColor picked = QColorDialog::getColor(ColourOfStored(value_), window());
    // A cancelled dialog gives an invalid colour, and the old value stays.
    if (picked.isValid()) Choose(StoredColour(picked));
  });
  if (offers_fill_) {
    menu.addAction(fill_text_, this, [this] {
      const QString path = QFileDialog::getOpenFileName(window(), fill_text_, QString(),
                                                        QStringLiteral("*.png *.jpg *.jpeg *.bmp *.gif"));
      // A cancelled, unreadable or undecodable choice leaves both value and picture as they were.
      if (path.isEmpty()) return;
      const Result<QByteArray> bytes = ReadRegularFile(path, ReadLimits::kPhotoFile);
      if (!bytes) return;
      const QImage picture = QImage::fromData(*bytes);
      if (picture.isNull()) return;
      // Stored before Choose, so that the repaint and the listeners of Picked find the new
      // picture.
      fill_picture_ = picture.convertToFormat(QImage::Format_ARGB32);
      Choose(kFillPictureValue);
    });
  }
  menu.exec(mapToGlobal(QPoint(0, height())));
}
