// The program's slider: a thumb picture dragged along a rail (a picture, or a thin 3-D groove) to
// pick a whole number between Min and Max. It has no keyboard or wheel handling of its own; the
// windows that step it write Value. Positions follow the value in whole steps while dragging.
#pragma once

#include "ui/controls/ole_colour.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QWidget>

#include <cstdint>

class StoredProperties;

class RailSlider : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Value READ Value WRITE SetValue)

 public:
  enum Orientation { kHorizontal = 0, kVertical = 1 };
  static constexpr int kPictureRail = 99;

  explicit RailSlider(QWidget* parent = nullptr);

  void ReadProperties(const StoredProperties& store);
  void WriteProperties(StoredProperties& store) const;

  void Refresh();
  OleColour BackColor() const { return back_colour_; }
  void SetBackColor(OleColour value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }
  std::int32_t Max() const { return max_; }
  // False when the new range does not fit a 32-bit signed number (nothing is stored then).
  bool SetMax(std::int32_t value);
  std::int32_t Min() const { return min_; }
  bool SetMin(std::int32_t value);
  bool SetMax_Min(std::int32_t new_max, std::int32_t new_min);
  int Orientation() const { return orientation_; }
  void SetOrientation(int value);
  QImage RailPicture() const { return rail_picture_; }
  void SetRailPicture(const QImage& picture);
  int RailStyle() const { return rail_style_; }
  void SetRailStyle(int value);
  bool ShowValueTip() const { return show_value_tip_; }
  void SetShowValueTip(bool value) { show_value_tip_ = value; }
  QImage SliderIcon() const { return thumb_; }
  void SetSliderIcon(const QImage& picture);
  std::int32_t Value() const { return value_; }
  void SetValue(std::int32_t value);

  // For tests and the gallery: the thumb's top-left corner and the groove.
  QPointF ThumbPosition() const { return {left_, top_}; }
  QRect GrooveRect() const { return groove_; }
  bool Dragging() const { return dragging_; }

 signals:
  void Clicked();
  void ArrivedFirst();
  void ArrivedLast();
  void ValueChanged();
  void SlideStarted(int shift);
  void SlideEnded(int shift);
  void ValueChangedByMouse();

 protected:
  // The size the control gave itself, for the layouts that hold it.
  QSize sizeHint() const override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  double Travel() const;
  void PlaceByValue(std::int32_t value);
  std::int32_t SnapThumb();
  void ResetThumb();
  void Layout();
  void DragStep(QPointF position);
  void DrawValueTip() {}
  bool PictureRail() const { return rail_style_ == kPictureRail && !rail_picture_.isNull(); }

  OleColour back_colour_ = SystemColourValue(kSysButtonFace);
  bool enabled_ = true;
  int orientation_ = kVertical;
  int rail_style_ = 0;
  bool show_value_tip_ = true;
  std::int32_t min_ = 0;
  std::int32_t max_ = 10;
  std::int32_t value_ = 0;
  std::int32_t range_ = 10;
  std::int32_t last_value_ = 0;
  QImage rail_picture_;
  QImage thumb_;
  float left_ = 0;
  float top_ = 0;
  bool dragging_ = false;
  QPointF grab_offset_;
  QRect groove_;
  bool laying_out_ = false;
};

// The program's own look of a slider: a thin grey rail and a round thumb ringed in the accent, on the
// given back colour, the rail as wide as the slider is now.
void UsePlainSliderLook(RailSlider& slider, const QColor& back);
