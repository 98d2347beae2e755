#include "ealbum/ealbum_music.h"

#include "engine/output/play_list.h"
#include "platform/paths.h"
#include "platform/read_gate.h"

#include <QAudioOutput>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

namespace {

constexpr char kPlayList[] = "/mp3/mp3player.xml";

}  // namespace

EAlbumMusic::EAlbumMusic(const QString& ealbum_folder, QObject* parent) : QObject(parent) {
  const Result<QByteArray> list =
      ReadRegularFile(ealbum_folder + QLatin1String(kPlayList), kMaxPlayListBytes);
  if (!list) {
    qInfo("the e-album plays without music: %s", qPrintable(list.error()));
    return;
  }
  const Result<QStringList> songs = ReadPlayList(*list);
  if (!songs) {
    qInfo("the e-album plays without music: %s", qPrintable(songs.error()));
    return;
  }
  for (const QString& song : *songs) {
    const QString path = ResolveIn(ealbum_folder, song);
    if (QFileInfo(path).isFile()) songs_.append(path);
  }
}

EAlbumMusic::~EAlbumMusic() = default;

void EAlbumMusic::Start() {
  if (songs_.isEmpty() || player_) return;
  player_ = new QMediaPlayer(this);
  output_ = new QAudioOutput(this);
  player_->setAudioOutput(output_);
  connect(player_, &QMediaPlayer::errorOccurred, this, [this] { SongFailed(); });
  connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::InvalidMedia)
      SongFailed();
    else if (status == QMediaPlayer::EndOfMedia)
      SongEnded();
    else if ((status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::LoadedMedia) &&
             player_->error() == QMediaPlayer::NoError)
      failures_in_a_row_ = 0;  // a song that loads (a failed one reports itself loaded too)
  });
  PlaySong(0);
}

void EAlbumMusic::PlaySong(int index) {
  current_ = index;
  current_failed_ = false;
  emit SongChanged(index);
  // The song is opened through the gate and handed over as a stream: a song that became a named pipe
  // fails as a song that cannot be read does, and the player never opens a path itself.
  auto* song = new QFile(this);
  if (const Result<void> opened = OpenRegularFile(*song, songs_[index]); !opened) {
    LogSkippedStep("play a song of the e-album", opened.error());
    delete song;
    SongFailed();
    return;
  }
  player_->setSourceDevice(song, QUrl::fromLocalFile(songs_[index]));
  delete song_;
  song_ = song;
  player_->play();
}

void EAlbumMusic::SongFailed() {
  // A song that fails may say so twice (an error and an invalid status): it counts once.
  if (current_ < 0 || current_failed_) return;
  current_failed_ = true;
  // Every song failed once in a row: the album goes on without music.
  if (++failures_in_a_row_ >= songs_.size()) {
    current_ = -1;
    player_->stop();
    emit SongChanged(current_);
    return;
  }
  const int next = (current_ + 1) % int(songs_.size());
  // The next song starts once the failing one has finished telling of its failure.
  QTimer::singleShot(0, this, [this, next] {
    if (current_ >= 0) PlaySong(next);
  });
}

void EAlbumMusic::SongEnded() {
  if (current_ < 0) return;
  PlaySong((current_ + 1) % int(songs_.size()));
}
