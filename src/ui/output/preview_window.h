// frmflash, the preview window: the full-page step between editing and ordering. It shows the open
// work as a row of pictures (the cover mock-up and every page entry, engine/output/preview_pictures.h)
// and leads back to the editor or on to the upload, which checks every page and the connection first
// and then runs the upload task in the progress window.
#pragma once

#include "engine/core/task_host.h"
#include "engine/output/preview_pictures.h"

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>

struct AppState;
struct EditorLists;
class Dunmorelle;
class QLabel;
class QPushButton;
class TaskStarter;
class ThumbnailListModel;
class ThumbnailListView;
class ProductDocument;
class WindowServices;

// What the preview asks of the windows around it. The shell implements it; tests put a double there.
class PreviewShell {
 public:
  virtual ~PreviewShell() = default;
  virtual WindowServices& Windows() = 0;
  virtual TaskStarter& Tasks() = 0;
  // The work check list (frmCheckAlbum) beside the editor, not waited for, owned by the main window;
  // and unloaded again.
  virtual void ShowCheckList() = 0;
  virtual void UnloadCheckList() = 0;
  // The system reports a connection to the network (an unknown state counts as connected).
  virtual bool IsOnline();
  virtual void ShowMessage(const QString& text, const QString& title, MessageIcon icon);
  // The e-album's question whether to add music: Yes, No or Cancel, with the information icon and
  // the program's title.
  enum class MusicAnswer { Yes, No, Cancel };
  virtual MusicAnswer AskForMusic(const QString& text);
  // The music files the user picks in an open dialog (several may be chosen, "*.mp3"); none when
  // the dialog is cancelled.
  virtual QStringList ChooseMusic(const QString& title);
  // The editor's lists, whose preview row a work that makes its own row fills (the sheet products);
  // none where the row is only ever made by the books.
  virtual EditorLists* PreviewLists() { return nullptr; }
};

class frmflash : public QWidget {
  Q_OBJECT

 public:
  frmflash(AppState& state, PreviewShell& shell, QWidget* parent = nullptr);
  ~frmflash() override;

  // Hides the e-album and screen-saver buttons, whatever the code.
  void InitAppearanceByProType(const QString& product_type);
  // Fills the window for the open work.
  void ShowFlash();

  // The buttons' handlers: back to the editor; check and upload.
  void Command1_Click();  // back to the editor
  void Command2_Click();  // upload the order
  void Command3_Click();  // the e-album, with the music asked for
  void Command4_Click();  // the screen saver

  ThumbnailListView* tptViewer() const { return viewer_; }
  ThumbnailListModel* Pictures() const { return model_; }
  QLabel* ImageEnX1() const { return still_; }
  Dunmorelle* Busy() const { return busy_; }
  QPushButton* BackButton() const { return back_; }
  QPushButton* UploadButton() const { return upload_; }
  QPushButton* EAlbumButton() const { return ealbum_; }
  QPushButton* ScreenSaverButton() const { return screen_saver_; }
  const PreviewRow& Made() const { return made_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Unload();
  void LayOut();
  void FitThumbnails();
  // The note book's still picture, fitted into the view.
  void FitStillPicture();
  // The row a work makes itself (the sheets), read from the editor's preview list; empty without it.
  PreviewRow MakeOwnRow(ProductDocument& work, const std::function<void(const QString&)>& busy);

  AppState& state_;
  PreviewShell& shell_;
  ThumbnailListModel* model_;
  ThumbnailListView* viewer_;
  QLabel* still_;
  Dunmorelle* busy_;
  QPushButton* back_;
  QPushButton* upload_;
  QPushButton* ealbum_;
  QPushButton* screen_saver_;
  PreviewRow made_;
  QImage still_picture_;  // the note book's spread as made
  bool filling_ = false;
};

// The lower panel's next button: saves the current page and the work file, then loads the preview,
// embeds it in the main window and fills it. Null, with the failure told, when the work could not be
// saved.
frmflash* OpenPreviewWindow(AppState& state, PreviewShell& shell);
