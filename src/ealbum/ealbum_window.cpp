#include "ealbum/ealbum_window.h"

#include "ealbum/ealbum_music.h"
#include "engine/core/language_texts.h"
#include "ui/controls/movie_view.h"
#include "ui/controls/player_texts.h"

namespace {

constexpr char kDescription[] = "/Photo/pagedata.xml";
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr char kQuality[] = "Best";
constexpr QSize kStartSize(1100, 720);

}  // namespace

EAlbumWindow::EAlbumWindow(const QString& ealbum_folder, const QString& title, QWidget* parent)
    : QWidget(parent), view_(new MovieView(this)), music_(new EAlbumMusic(ealbum_folder, this)) {
  setWindowTitle(title);
  resize(kStartSize);
  view_->SetBackgroundColour(kWhite);
  view_->SetQuality(QString::fromLatin1(kQuality));
  view_->SetTimings(kEAlbumPageHoldMs, kEAlbumTurnMs);
  view_->SetPagesFollowInput(true);
  view_->SetTooLargeText(PlayerLanguageText(ealbum_folder, Texts::kMovieTooLargeToPlay));
  view_->SetMovie(ealbum_folder + QLatin1String(kDescription));
  view_->setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(view_);
  view_->Play();
  music_->Start();
}

void EAlbumWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  view_->setGeometry(rect());
}
