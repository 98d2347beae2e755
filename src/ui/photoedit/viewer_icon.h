// The photo viewer's painted icons over the photo: the exit mark in the top right corner, and the
// mark of whether the photo shown is chosen (a filled check) or not (an empty ring) in the bottom left.
#pragma once

#include <QWidget>

class ViewerIcon : public QWidget {
  Q_OBJECT

 public:
  enum Kind { kExit, kSelected, kNotSelected };
  static constexpr int kSidePx = 44;

  ViewerIcon(Kind kind, QWidget* parent = nullptr);
  Kind IconKind() const { return kind_; }

 signals:
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Kind kind_;
  bool hover_ = false;
  bool pressed_ = false;
};
