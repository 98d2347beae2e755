// The picture button's picture page, a developer's tool: it browses for a picture file, shows it,
// and writes it into a button's stored picture (Imagen, kept under "PICPNG" as 32-bit BMP bytes).
#pragma once

#include "engine/imageload/alpha_bitmap.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

class AButton;
class QPushButton;

class ppImagen : public QDialog {
  Q_OBJECT

 public:
  // The picture types the file dialog offers.
  static constexpr const char* kFilter =
      "Images (*.bmp *.gif *.jpg *.ico *.png *.wmf *.emf *.cur *.jpeg);;Bitmaps (*.bmp);;GIF (*.gif);;"
      "Icon (*.ico *.cur);;JPG (*.jpg *.jpeg);;Metafile (*.wmf *.emf);;PNG (*.png)";

  explicit ppImagen(AButton* target, QWidget* parent = nullptr);

  // Asks for a file and imports it; the chosen name, empty when cancelled.
  QString Browse();
  // Loads the file, draws it over the preview (which is not cleared) and gives its bytes to the
  // button. A file that does not decode gives empty bytes, which the button ignores.
  void Import(const QString& file_name);
  const QImage& Preview() const { return preview_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointer<AButton> target_;
  AlphaBitmap picture_;
  QImage preview_;  // what the preview box shows; kept between imports
  QPushButton* browse_ = nullptr;
};
