// frmConfig, the screen saver's settings window: a preview of the current movie, the player's
// quality, whether the pointer stays visible in full-screen play, and another movie to play. Save
// writes the settings "ZarerOvivu" and ends; cancel, Esc and the close box end without writing.
#pragma once

#include "platform/registry_store.h"
#include "screensaver/movie_loading.h"

#include <QWidget>

class MovieView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The five qualities of the list, in its order; a stored quality picks its item only when it matches
// exactly (letter case counts), else "High".
inline constexpr const char* kQualityItems[] = {"Low", "High", "Best", "AutoLow", "AutoHigh"};
int QualityItemFor(const QString& stored_quality);

class FrmConfig : public QWidget {
  Q_OBJECT

 public:
  FrmConfig(RegistryStore& store, const EmbeddedMovieSource& source, QWidget* parent = nullptr);
  ~FrmConfig() override;

  MovieView& Flash() { return *flash_; }
  QComboBox& QualityList() { return *combo_quality_; }
  QCheckBox& CursorBox() { return *chk_cursor_; }
  QCheckBox& EmbeddedMovieBox() { return *check_embed_swf_; }
  QPushButton& ChangeButton() { return *cmd_change_; }
  QPushButton& SaveButton() { return *cmd_save_; }
  QPushButton& CancelButton() { return *cmd_cancel_; }
  QString QualityTag() const { return quality_tag_; }

 signals:
  void Ended();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Load();
  void QualityChosen(int index);
  void EmbeddedMovieToggled(bool checked);
  void ChooseMovie();
  void Save();

  RegistryStore& store_;
  EmbeddedMovieSource source_;
  QString quality_tag_ = QStringLiteral("High");
  QLabel* picture_ = nullptr;
  QGroupBox* frame_preview_ = nullptr;
  MovieView* flash_ = nullptr;
  QGroupBox* fra_quality_ = nullptr;
  QComboBox* combo_quality_ = nullptr;
  QCheckBox* chk_cursor_ = nullptr;
  QPushButton* cmd_change_ = nullptr;
  QPushButton* cmd_save_ = nullptr;
  QPushButton* cmd_cancel_ = nullptr;
  QPushButton* cmd_back_ = nullptr;
  QCheckBox* check_embed_swf_ = nullptr;
  bool ended_ = false;
};
