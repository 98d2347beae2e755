// The e-album player's window: the album's pages turning in a movie view that fills it, and the
// background music. The album lies beside the program (Photo/pagedata.xml, mp3/); the window is
// named after the work, whose name the export gives the program's own file ("WORK-player").
#pragma once

#include <QWidget>

class EAlbumMusic;
class MovieView;

// A page holds this long, and one turn takes this long.
inline constexpr int kEAlbumPageHoldMs = 4000;
inline constexpr int kEAlbumTurnMs = 1200;

class EAlbumWindow : public QWidget {
  Q_OBJECT

 public:
  EAlbumWindow(const QString& ealbum_folder, const QString& title, QWidget* parent = nullptr);

  MovieView* View() const { return view_; }
  EAlbumMusic* Music() const { return music_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  MovieView* view_;
  EAlbumMusic* music_;
};
