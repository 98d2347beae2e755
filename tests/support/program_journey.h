// A journey: the program's own windows, made as the program makes them (ShellProgram), driven with
// mouse and key events against the demo shop on loopback, in a program folder copied from the build
// with a roll of drawn photos beside it. Each journey is one test that leaves build/journeys/NAME/:
// work/ (the work's folder with its package), order.bin (the body the cart received), requests.log
// and a numbered picture of each screen (see JourneyShots); the pictures at a scale factor of 2 come
// from a second pass of the same program (JourneyMain). A journey derives from ProgramJourney and
// answers the windows of its own in AnswerWindow.
#pragma once

#include "book_world.h"
#include "drawn_photos.h"
#include "screen_shots.h"
#include "test_support.h"
#include "window_driving.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

class PageSurface;
class ShellProgram;
class frmmain;
class frmPicture;
struct AppState;
struct ProgramMessage;

// The layers of the page on the surface as a page file keeps them: a line per layer with its kind,
// side, picture, mask and angle.
QStringList PageLayers(const PageSurface& surface);

// Sends a message from another program of the user's (the updater), from a thread of its own so that
// the receiver on this thread can answer it.
void SendFromAnotherProgram(const QString& window, const ProgramMessage& message);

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

  // A numbered picture of the screen; of a main screen also at 1024 x 768 and in the double pass.
  void Shot(const QString& step, bool main_screen = false);

  // Each page of the open work shown in turn through the page strip, and its layers read; the first
  // page shown again after.
  void ReadEveryPage(QList<QStringList>& pages);
  // The preview from the editor, then the upload: the uploader stand-in sends the package, the order
  // summary goes to the cart and the order page shows it.
  void UploadFromTheEditor(bool take_shots);
  // What the journey leaves to look at (the first pass only): the work's folder, the body the cart
  // received and the shop's request log.
  void LeaveResults(const QString& work_folder, const QString& cart_file);

  // A window of the journey's own that is up: answered when it returns true. The what's-new window
  // and the message boxes are answered by the fixture.
  virtual bool AnswerWindow(QWidget* top);

  ShopOnLoopback shop;
  ProgramFolder program;
  ScratchFolder photo_folder;
  QStringList photos;  // the drawn photos, in order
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
// when every test passed, the double pass.
int JourneyMain(int argc, char** argv);
