// Dunmorelle, the busy indicator that a window lays over a page or panel while it waits for the web
// service or a long step: a turning ring of dots, one line of message under it and, when enabled, a
// "取消" link beside the message that raises Cacel. The host shows, hides and places it and switches
// its animation on and off. The same source is built a second time as the library libDunmorelle.so
// (see dunmorelle_library.h).
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;

class Dunmorelle : public QWidget {
  Q_OBJECT
  // The members as properties, so that a host that has the library but not its header (see
  // dunmorelle_library.h) can work the control.
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(bool Animate READ Animate WRITE SetAnimate)
  Q_PROPERTY(bool EnableCancel READ EnableCancel WRITE SetEnableCancel)
  Q_PROPERTY(QFont Font READ Font WRITE SetFont)
  Q_PROPERTY(QColor BackColor READ BackColor WRITE SetBackColor)
  Q_PROPERTY(QColor ForeColor READ ForeColor WRITE SetForeColor)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(int BackStyle READ BackStyle WRITE SetBackStyle)
  Q_PROPERTY(int BorderStyle READ BorderStyle WRITE SetBorderStyle)
  Q_PROPERTY(int FrameNumber READ FrameNumber)

 public:
  static constexpr int kFrameCount = 8;
  static constexpr int kFrameWidth = 76;  // pixels of one ring picture
  static constexpr int kFrameHeight = 91;
  static constexpr int kTickMs = 100;
  static constexpr int kCancelGapTwips = 200;  // between the message's right end and the link

  explicit Dunmorelle(QWidget* parent = nullptr);
  ~Dunmorelle() override;

  // The message under the ring; writing it re-centres it and moves the link after it.
  QString Caption() const;
  void SetCaption(const QString& caption);
  // Turns the ring (a tick every 100 ms) or freezes it on the frame it shows.
  bool Animate() const { return animate_; }
  void SetAnimate(bool animate);
  bool EnableCancel() const { return enable_cancel_; }
  void SetEnableCancel(bool enable);
  // The message's font; the link takes the same font, underlined.
  QFont Font() const;
  void SetFont(const QFont& font);
  // Kept and stored only: they change nothing on screen.
  QColor BackColor() const { return back_color_; }
  void SetBackColor(const QColor& color);
  QColor ForeColor() const { return fore_color_; }
  void SetForeColor(const QColor& color);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  std::int16_t BackStyle() const { return back_style_; }
  void SetBackStyle(std::int16_t style);
  std::int16_t BorderStyle() const { return border_style_; }
  void SetBorderStyle(std::int16_t style);
  // Does nothing: the parts repaint themselves.
  Q_INVOKABLE void Refresh() {}

  // The frame shown last: 0 before the first tick, then 1 to 8. A stop keeps it.
  std::int16_t FrameNumber() const { return frame_number_; }
  // One tick of the animation: the next frame (8 is followed by 1) is shown.
  Q_INVOKABLE void AdvanceFrame();
  // The picture of frame n (1 to 8), as it is shown.
  QImage FrameImage(int n) const;

  // The stored settings (see the key list in the source); loading does not start the animation,
  // whatever "Animate" says.
  void ReadProperties(const QVariantMap& properties);
  QVariantMap WriteProperties() const;

  // Where the parts stand, for the host's layout checks.
  QRect PictureRect() const;
  QRect MessageRect() const;
  QRect CancelRect() const;

 signals:
  void Cacel();
  void PropertyChanged(const QString& key);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void LayOut();
  void PlaceMessageAndLink();
  void ShowFrame(int n);
  void DrawFrames();

  QWidget* frame3_;      // the white panel that holds the parts
  QLabel* picture_;      // the frame shown
  QLabel* message_;      // the message
  QLabel* cancel_link_;  // the cancel link
  QTimer timer_;
  std::array<QPixmap, kFrameCount> frames_;
  qreal frames_ratio_ = 0;  // device pixel ratio the frames were drawn for
  std::int16_t frame_number_ = 0;
  bool animate_ = false;
  bool enable_cancel_ = false;
  QColor back_color_{0, 0, 0};
  QColor fore_color_{0, 0, 0};
  bool enabled_ = false;
  std::int16_t back_style_ = 0;
  std::int16_t border_style_ = 0;
};
