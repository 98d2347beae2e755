// Stand-ins for the windows that the shell reaches through shell_windows.h and for the message
// boxes: each keeps what it was told, and the prompts answer from a queue.
#pragma once

#include "canvas_doubles.h"
#include "ui/shell/shell_prompts.h"
#include "ui/shell/shell_windows.h"

#include <QWidget>

#include <deque>

// Lets tests drive the shell without real windows: the doubles write each call with its arguments
// into a list of strings and return values a test sets beforehand. FakeShellWindows is the entry,
// holding the panel and the work by value and handing out references, so a test changes a field
// such as work.open and the shell sees it at its next call. The panel, the work and the windows
// each have their own list, so the order of calls is known within one double but not between two.
// Pages are made on demand and watched through QPointer, because a parent widget may delete them
// first.
class FakePrompts : public ShellPrompts {
 public:
  std::deque<QMessageBox::StandardButton> answers;  // empty: the escape answer
  // Only the texts are kept; the other arguments of Ask and Tell are dropped, so a test can't
  // check a title or an icon here.
  std::vector<QString> asked, told;
  // The text is stored before an answer is chosen, so a prompt nobody prepared for still shows up
  // in asked. A queued answer goes back as it is, without a check that the prompt offered that
  // button.
  QMessageBox::StandardButton Ask(const QString& text, const QString&, QMessageBox::StandardButtons buttons,
                                  QMessageBox::Icon) override {
    asked.push_back(text);
    // Yes, No and Cancel give Cancel here; Yes and No give No. A prompt that offers neither No nor
    // Cancel also gets No.
    if (answers.empty()) return buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No;
    const auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void Tell(const QString& text, const QString&, QMessageBox::Icon) override { told.push_back(text); }
};

class FakeShellPanel : public ShellPanel {
 public:
  FakeShellPanel() {
    // Made without a parent, so until it is placed in a window this double alone is responsible
    // for deleting it.
    widget = new QWidget;
    widget->setObjectName(QStringLiteral("frmPicture"));
    widget->resize(900, 200);
  }
  // If a parent has already destroyed the widget, the QPointer is null and the delete does
  // nothing. Otherwise the widget goes here, and Qt takes it out of its parent.
  ~FakeShellPanel() override { delete widget.data(); }
  // Owned by the main window once placed there.
  QPointer<QWidget> widget;
  FakeCanvasPanel canvas;
  // In call order, so a test may look at the front to see what the shell asked of the panel first.
  std::vector<QString> calls;
  QWidget* Widget() override { return widget; }
  CanvasPanel& Canvas() override { return canvas; }
  void InitAppearanceByProType(const QString& type) override {
    calls.push_back(QStringLiteral("Init ") + type);
  }
  void ReadBorderList() override { calls.push_back(QStringLiteral("ReadBorderList")); }
  void ReadMaskList() override { calls.push_back(QStringLiteral("ReadMaskList")); }
  // Reports 50 once, before it returns, and never 100. An empty function is allowed and is not
  // called.
  void ReadFonts(const std::function<void(int)>& progress) override {
    calls.push_back(QStringLiteral("ReadFonts"));
    if (progress) progress(50);
  }
  void ResetEditorOptions() override { calls.push_back(QStringLiteral("ResetEditorOptions")); }
  void DeletePagePhoto() override { calls.push_back(QStringLiteral("DeletePagePhoto")); }
  void ShowOwnTemplates(const QString& path) override {
    calls.push_back(QStringLiteral("ShowOwnTemplates ") + path);
  }
};

class FakeShellWork : public ShellWork {
 public:
  // Starts closed, so Canvas() gives null until a test sets this.
  bool open = false;
  QString name = QStringLiteral("Trip"), pro_type = QStringLiteral("2400000"), pro_id = QStringLiteral("1");
  QString product_name = QStringLiteral("相片書"), new_caption = QStringLiteral("靜好");
  bool title_page = false;
  int album_width = 900, album_height = 450;
  QString fail_save;  // a reason: SaveAlbum fails with it
  std::vector<QString> calls;
  FakeCanvasWork canvas;

  bool IsOpen() const override { return open; }
  QString Name() const override { return name; }
  QString ProType() const override { return pro_type; }
  QString ProID() const override { return pro_id; }
  QString ProductName() const override { return product_name; }
  QString NewCaption() const override { return new_caption; }
  bool HasTitlePage() const override { return title_page; }
  int AlbumWidth() const override { return album_width; }
  int AlbumHeight() const override { return album_height; }
  Result<void> SavePage(int index) override {
    calls.push_back(QStringLiteral("SavePage %1").arg(index));
    return Ok();
  }
  // The call is noted before the failure is returned, so a save that failed is still found by
  // Called().
  Result<void> SaveAlbum(const QString& file) override {
    calls.push_back(QStringLiteral("SaveAlbum ") + file);
    if (!fail_save.isEmpty()) return Fail(fail_save);
    return Ok();
  }
  // The flag is written as a number: page 2 with clear_photo set gives "SavePageToFile 2 <path>
  // 1".
  Result<void> SavePageToFile(int index, const QString& path, bool clear_photo) override {
    calls.push_back(QStringLiteral("SavePageToFile %1 %2 %3").arg(index).arg(path).arg(clear_photo));
    return Ok();
  }
  void SwapPage() override { calls.push_back(QStringLiteral("SwapPage")); }
  void ClearPage(int index, int side) override {
    calls.push_back(QStringLiteral("ClearPage %1 %2").arg(index).arg(side));
  }
  // Clearing open also makes Canvas() return null from here on, so a pointer fetched earlier must
  // not be taken as a sign of an open work.
  void CloseWork() override {
    calls.push_back(QStringLiteral("CloseWork"));
    open = false;
  }
  CanvasWork* Canvas() override { return open ? &canvas : nullptr; }
  // Compares the whole string, arguments included: "SavePage 3" is found only as that, not as
  // "SavePage".
  bool Called(const QString& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
};

class FakeShellWindows : public ShellWindows {
 public:
  FakeShellPanel panel;
  FakeShellWork work;
  // Null until first asked for, and null again once the page is destroyed, whoever destroys it.
  QPointer<QWidget> home, works;
  std::vector<QString> calls;
  // RunTask and OpenStoredWork set this around on_task and leave it false afterwards. Without
  // on_task they don't touch it, so a test may also set it by hand.
  bool busy = false;
  bool new_work_pages = false;
  // Runs inside RunTask and OpenStoredWork, as a task's own loop would.
  std::function<void()> on_task;

  ShellPanel& LowerPanel() override { return panel; }
  ShellWork& Work() override { return work; }
  // Gives the same page while it lives and a new one after it was deleted. The object name is how
  // a test recognises it among the embedded forms.
  QWidget* ProductHome() override {
    if (!home) {
      home = new QWidget;
      home->setObjectName(QStringLiteral("frmProductMain"));
    }
    return home;
  }
  QWidget* WorksList() override {
    if (!works) {
      works = new QWidget;
      works->setObjectName(QStringLiteral("frmLoadWorks"));
    }
    return works;
  }
  // Deletes only the home page; the works list stays. With no home page the delete does nothing,
  // and the next ProductHome() makes a fresh one.
  void UnloadWizardPages() override {
    calls.push_back(QStringLiteral("UnloadWizardPages"));
    delete home.data();
  }
  void ShowSaveAs(QWidget*) override { calls.push_back(QStringLiteral("ShowSaveAs")); }
  void ShowAutoFill(QWidget*) override { calls.push_back(QStringLiteral("ShowAutoFill")); }
  void ShowPrice(QWidget*) override { calls.push_back(QStringLiteral("ShowPrice")); }
  void ShowDownload(QWidget*, const QString& address) override {
    calls.push_back(QStringLiteral("ShowDownload ") + address);
  }
  void SetFillByOrientation(bool fill) override {
    calls.push_back(QStringLiteral("SetFillByOrientation %1").arg(fill));
  }
  // The call is recorded first, so on_task can already find it in calls. Busy() is true only while
  // on_task runs, which lets a test try out what the shell refuses or allows in the middle of a
  // task. The result is true whatever on_task did.
  bool RunTask(QWidget*, const QString& album_path) override {
    calls.push_back(QStringLiteral("RunTask ") + album_path);
    if (on_task) {
      busy = true;
      on_task();
      busy = false;
    }
    return true;
  }
  // Behaves as RunTask does, with the work file in the recorded string.
  bool OpenStoredWork(const QString& work_file) override {
    calls.push_back(QStringLiteral("OpenStoredWork ") + work_file);
    if (on_task) {
      busy = true;
      on_task();
      busy = false;
    }
    return true;
  }
  bool Busy() const override { return busy; }
  bool NewWorkPagesShown() const override { return new_work_pages; }
  void LoadTextEditor() override { calls.push_back(QStringLiteral("LoadTextEditor")); }
  QSize TextEditorSize() const override { return QSize(400, 300); }
  void EditText(int layer, int kind, QPoint) override {
    calls.push_back(QStringLiteral("EditText %1 %2").arg(layer).arg(kind));
  }
  void EditPhotoColour(int layer) override {
    calls.push_back(QStringLiteral("EditPhotoColour %1").arg(layer));
  }
  void CropPhoto(int layer) override { calls.push_back(QStringLiteral("CropPhoto %1").arg(layer)); }
  void ShowPhotoPrintList() override { calls.push_back(QStringLiteral("ShowPhotoPrintList")); }
  void SetPrintSize(int size) override { calls.push_back(QStringLiteral("SetPrintSize %1").arg(size)); }
  void UnloadAll() override { calls.push_back(QStringLiteral("UnloadAll")); }
  bool Called(const QString& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
};
