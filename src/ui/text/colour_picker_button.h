// The editor's colour picker: a button showing the chosen colour that opens a palette of swatches
// with a way to any other colour and, where the picker offers one, a picture to fill the text with.
// Its value is a stored colour (red in the low byte), negative while the fill picture is chosen.
#pragma once

#include <QImage>
#include <QToolButton>

#include <cstdint>

class QMenu;

class ColourPickerButton : public QToolButton {
  Q_OBJECT

 public:
  // The value that stands for "the fill picture".
  static constexpr std::int32_t kFillPictureValue = -1;

  ColourPickerButton(const QString& more_colours_text, const QString& fill_picture_text,
                     QWidget* parent = nullptr);

  std::int32_t Value() const { return value_; }
  // Sets the value without a Picked signal (as the editor loads a layer).
  void SetValue(std::int32_t value);
  // The fill picture (null for none); offering it adds the palette's picture entry.
  void SetOffersFillPicture(bool offers) { offers_fill_ = offers; }
  const QImage& FillPicture() const { return fill_picture_; }
  void SetFillPicture(const QImage& picture);
  // A choice as the palette makes it: the value set, then Picked.
  void Choose(std::int32_t value);

 signals:
  void Picked();

 private:
  void OpenPalette();
  void ShowValue();

  QString more_text_, fill_text_;
  std::int32_t value_ = 0;
  bool offers_fill_ = false;
  QImage fill_picture_;
};
