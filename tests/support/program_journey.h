// A journey: the program's own windows, made as the program makes them (ShellProgram), driven with
// mouse and key events against the demo shop on loopback, in a program folder copied from the build
// with a roll of drawn photos beside it. Each journey is one test that leaves build/journeys/NAME/:
// work/ (the work's folder with its package), order.bin (the body the cart received), requests.log
// and a numbered picture of each screen (see JourneyShots); the pictures at a scale factor of 2 come
// from a second pass of the same program (JourneyMain). A journey derives from ProgramJourney, takes
// the steps that every product's journey shares (a work made from a theme of the shop, a photo dragged
// into a frame, saved, opened again, ordered) and answers the windows of its own in AnswerWindow.
#pragma once

#include "book_world.h"
#include "drawn_photos.h"
#include "screen_shots.h"
#include "test_support.h"
#include "window_driving.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

class PageSurface;
class ShellProgram;
class frmAlbumName;
class frmProductType;
class frmflash;
class frmSelectPhoto;
class frmTemplateView;
class frmmain;
class frmPicture;
struct AppState;
struct ProgramMessage;

// The layers of the page on the surface as a page file keeps them: a line per layer with its kind,
// side, picture, mask and angle.
QStringList PageLayers(const PageSurface& surface);

// The layers of the surface of a kind (texts include titles); of photos only the filled ones, or only
// the empty frames.
std::vector<int> LayersOf(const PageSurface& surface, int kind, bool empty_photo = false);

// Sends a message from another program of the user's (the updater), from a thread of its own so that
// the receiver on this thread can answer it.
void SendFromAnotherProgram(const QString& window, const ProgramMessage& message);

// What an order of the work must have reached the shop with: the product's sign, its cart's address
// and the pages of the work as the journey read them when it was saved.
struct OrderExpected {
  QByteArray sign;    // "PTBK", "ALBM", ...
  QString cart_path;  // the start of the cart request's path, e.g. "/cartd.aspx?id="
  QList<QStringList> pages;
};

// A photo dragged from the tray into a frame: the frame's layer, the photo's tray name, the frame's
// mask on the surface and the point of the view it was dropped on.
struct DroppedPhoto {
  int layer = 0;
  QString photo;
  QRect mask;
  QPoint at;
};

class ProgramJourney : public testing::Test {
 protected:
  ProgramJourney(const QString& folder, const PhotoRoll& roll);
  ~ProgramJourney() override;

  // The shop started, the program folder copied from the build and pointed at it, the photos drawn,
  // and the boxes that come up answered from then on.
  void SetUp() override;
  void TearDown() override;

  // One start of the program, as main() makes it, on the whole screen; the quit ends it without
  // ending this process (`ended`).
  void StartProgram();
  // The program quit by closing its main window, and its run gone.
  void QuitProgram();

  frmmain& Main();
  AppState& State();
  PageSurface& Surface();
  // The full-page form embedded in the main window now; null when none is shown.
  QWidget* Shown();
  template <class T>
  T* ShownPage() {
    return qobject_cast<T*>(Shown());
  }
  frmPicture* Panel();
  // Whether the editor's photo tray and page strip have every thumbnail they asked for.
  bool EditorThumbnailsLoaded();
  // Whether the order page is shown with the shop's page loaded in it.
  bool OrderPageLoaded();

  // A numbered picture of the screen; of a main screen also at 1024 x 768 and in the double pass.
  void Shot(const QString& step, bool main_screen = false);

  // Each page of the open work shown in turn through the page strip, and its layers read; the first
  // page shown again after.
  void ReadEveryPage(QList<QStringList>& pages);
  // The preview from the editor's next button, its pictures made.
  void OpenPreview(frmflash*& preview);
  // The preview from the editor, then the upload: the uploader stand-in sends the package, the order
  // summary goes to the cart and the order page shows it.
  void UploadFromTheEditor(bool take_shots);
  // What the journey leaves to look at (the first pass only): the work's folder, the body the cart
  // received and the shop's request log.
  void LeaveResults(const QString& work_folder, const QString& cart_file);

  // ---- the steps that every product's journey takes; each asserts what it reaches ----
  // Home tile `tile` clicked: its category page with a picture of the category shown.
  void OpenCategory(int tile);
  // The category page's next button: the theme browser with the shop's themes and their thumbnails;
  // a work of the category's product is begun.
  void OpenThemeBrowser();
  // The theme browser's next button: the photo chooser on the journey's photo folder, every
  // thumbnail decoded.
  void OpenPhotoChooser();
  // Every photo of the chooser's list chosen with Ctrl+A.
  void ChooseEveryPhoto();
  // The chooser's next button: the work settings with the work's name typed, then the work made from
  // the theme with the chosen photos and the editor shown.
  void MakeWork(const QString& name);
  // Page entry `entry` shown by a click on its cell in the page strip (scrolled to it first); the page
  // that was on the surface is saved. Nothing when the entry is the one shown.
  void OpenEntry(int entry);
  // A photo of the tray that the entry's first filled frame does not show yet, dragged into that
  // frame.
  void DragPhotoIntoFrame(int entry, DroppedPhoto& dropped);
  // The toolbar's save button: the work file there and every page read as it is now.
  void SaveWork(QList<QStringList>& pages);
  // From the home page, the works list's entry of work_name chosen and its open button clicked.
  void OpenFromWorksList();
  // The program started again, the work named work_name opened from the works list, every page as
  // `pages`.
  void ReopenFromWorksList(const QList<QStringList>& pages);
  // What the shop received of the order: the cart request at the product's address, its summary of
  // the work's package, and the package the uploader stand-in sent, the same file, with a print block
  // per page entry whose layers are the saved page's. Sets cart_file.
  void CheckOrder(const OrderExpected& expected);
  // The updater's request to quit: the program saves and ends, and the uploader is asked to end too.
  void EndOnQuitRequest();

  // The open work's folder (after MakeWork).
  QString WorkFolder() const;

  frmProductType* category = nullptr;
  frmTemplateView* themes = nullptr;
  frmSelectPhoto* chooser = nullptr;
  frmAlbumName* settings = nullptr;
  QString work_name;
  QString cart_file;  // the body the cart received (after CheckOrder)

  // The preview of the upload, its row made: what a product's journey looks at in it.
  virtual void LookAtThePreview(frmflash& /*preview*/) {}

  // A window of the journey's own that is up: answered when it returns true. The what's-new window
  // and the message boxes are answered by the fixture.
  virtual bool AnswerWindow(QWidget* top);
  // The photos of the folder: the drawn roll and those added beside it.
  int PhotoCount() const;

  ShopOnLoopback shop;
  ProgramFolder program;
  ScratchFolder photo_folder;
  QStringList photos;        // the drawn photos, in order
  QStringList added_photos;  // photos a journey put beside the drawn ones, listed and chosen with them
  JourneyShots shots;
  std::unique_ptr<ShellProgram> run;
  bool ended = false;
  int whats_new_shown = 0;
  QStringList messages;  // the texts of the message boxes answered

 private:
  void Answer();

  PhotoRoll roll_;
  QTimer answerer_;
  bool answering_ = false;
};

// The main of a journey's program: the message windows and the registry of this run in folders of
// their own, the web pages prepared, one skinned application that stays when its windows close; then,
// when every test passed and double_pass asks for it, the double pass.
int JourneyMain(int argc, char** argv, bool double_pass = true);
