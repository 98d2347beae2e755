// The movie player: one widget that plays a page-flip movie (a description or a movie file, see
// imaging/page_flip.h) as pages turning over its background colour, filling its window with the
// movie's aspect kept. Sollenwick's windows and the e-album player use it.
#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

class QPainter;

class MovieView : public QWidget {
  Q_OBJECT

 public:
  explicit MovieView(QWidget* parent = nullptr);
  ~MovieView() override;

  // The movie's path. Setting it loads the movie at once; one that cannot be read leaves only the
  // background showing (LoadFailed tells why), and one refused for its decoding work the text below.
  void SetMovie(const QString& path);
  QString Movie() const;
  // The text shown over the background in place of a movie whose pictures are too much to decode
  // (the player's own words for it); none by default.
  void SetTooLargeText(const QString& text);
  // True while the movie set last was refused for its decoding work.
  bool TooLargeToPlay() const;
  // Starts turning pages from the front cover; Stop halts on the page shown.
  void Play();
  void Stop();
  bool IsPlaying() const;

  // The background as a 32-bit number 0xRRGGBB, kept as it is given.
  void SetBackgroundColour(std::int32_t colour);
  std::int32_t BackgroundColour() const;
  // "Low", "High", "Best", "AutoLow" or "AutoHigh" (any other name is kept and draws as "High"): how
  // smoothly pages and shadows are drawn.
  void SetQuality(const QString& name);
  QString Quality() const;

  // How long a page stays still and how long one turn takes.
  void SetTimings(int hold_ms, int turn_ms);
  // Clicks, the arrow keys and the wheel turn pages (the e-album player); off by default.
  void SetPagesFollowInput(bool on);

  int PageCount() const;
  // The turn shown: the spread before it and the position from 0 to 1 (for the bench and tests).
  // It halts play; the last spread's turn is the one back to the front cover.
  void ShowTurn(int spread, double t);
  // What is shown: the spread (0 is the front cover alone, the last the back cover alone), and
  // while a page turns, the spread it turns from and how far it has turned (0 when none turns).
  int ShownSpread() const;
  double ShownTurn() const;
  int SpreadCount() const;

 signals:
  void LoadFailed(const QString& why);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  struct State;
  void ScheduleHold();
  void BeginTurn(bool forward);
  void FinishTurn();
  void PaintMovie(QPainter& painter, const QRectF& area, qreal dpr);

  std::unique_ptr<State> state_;
};
