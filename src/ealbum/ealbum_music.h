// The e-album's background music: the songs of mp3/mp3player.xml beside the player, played one
// after another and round again through Qt Multimedia. A song that cannot play is passed over; when
// none can, the music stays silent and nothing is shown.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QAudioOutput;
class QFile;
class QMediaPlayer;

class EAlbumMusic : public QObject {
  Q_OBJECT

 public:
  // The songs of the play list in the e-album folder; none when the list is missing or unreadable.
  explicit EAlbumMusic(const QString& ealbum_folder, QObject* parent = nullptr);
  ~EAlbumMusic() override;

  // The existing song files in play-list order, as full paths.
  const QStringList& Songs() const { return songs_; }
  void Start();
  // The song playing or being loaded (an index into Songs), or -1 once every song has failed.
  int Current() const { return current_; }
  bool Silent() const { return current_ < 0; }

 signals:
  void SongChanged(int index);

 private:
  void PlaySong(int index);
  void SongFailed();
  void SongEnded();

  QStringList songs_;
  QMediaPlayer* player_ = nullptr;
  QFile* song_ = nullptr;  // the song playing, opened through the gate
  QAudioOutput* output_ = nullptr;
  int current_ = -1;
  int failures_in_a_row_ = 0;
  bool current_failed_ = false;
};
