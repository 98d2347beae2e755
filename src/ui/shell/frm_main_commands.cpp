// The toolbar's commands and the quit of the main window.
#include "engine/core/language_texts.h"
#include "engine/core/path_texts.h"
#include "engine/layers/layer_selection.h"
#include "ui/controls/busy_pointer.h"
#include "ui/editor/frm_view.h"
#include "ui/shell/frm_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QThread>
#include <QUrl>

namespace {

constexpr QLatin1String kDeleteAllPhotoTask{"DeleteAllPhoto"};

}  // namespace

void frmmain::RunToolCommand(int index) {
  switch (index) {
    case kToolNewWork:
      NewWork();
      break;
    case kToolOpenWork:
      OpenWorkList();
      break;
    case kToolSaveWork:
      SaveWork();
      break;
    case kToolSaveAs:
      SaveWorkAs();
      break;
    case kToolPrice:
      ShowPrice();
      break;
    case kToolRemoteHelp:
      if (!state_.Build.RemoteHelpAddress.isEmpty())
        QDesktopServices::openUrl(QUrl(state_.Build.RemoteHelpAddress));
      break;
    case kToolAutoFill:
      windows_.ShowAutoFill(this);
      break;
    case kToolSwapPages:
      SwapPages();
      break;
    case kToolClearPage:
      ClearPage();
      break;
    case kToolClearPhotos:
      ClearPhotos();
      break;
    case kToolSaveAsTemplate:
      SavePageAsTemplate();
      break;
    default:
      break;  // 7, 10 and 11 never show and have no command
  }
}

void frmmain::ShowPrice() {
  ShellWork& work = windows_.Work();
  if (!work.IsOpen()) return;
  // The page posts the cover page's file, so the page being edited goes to its file first; a page
  // that cannot be saved leaves the price page with what the file holds.
  if (CurrentEntryValid())
    SkipFailedStep(work.SavePage(state_.CurrentPageIndex), "the page before the price page");
  windows_.ShowPrice(this);
}

bool frmmain::CurrentEntryValid() {
  const int count = windows_.LowerPanel().Canvas().PageStripCount();
  return count > 0 && state_.CurrentPageIndex >= 0 && state_.CurrentPageIndex < count;
}

Result<void> frmmain::SaveOpenWork() {
  ShellWork& work = windows_.Work();
  if (!work.IsOpen()) return Ok();
  QStringList failures;
  if (CurrentEntryValid()) {
    const Result<void> page = work.SavePage(state_.CurrentPageIndex);
    if (!page) failures << page.error();
  }
  const QString work_file =
      state_.CurrentWorkFolder + QLatin1Char('/') + work.Name() + QStringLiteral(".wrk");
  const Result<void> album = work.SaveAlbum(work_file);
  if (!album) failures << album.error();
  if (!failures.isEmpty()) return Fail(failures.join(QLatin1Char('\n')));
  return Ok();
}

bool frmmain::ReportSaveFailure(const QString& reason, bool ask_to_go_on) {
  const QString text = Text(Texts::kSaveFailed) + reason;
  if (!ask_to_go_on) {
    prompts_.Tell(text, QString(), QMessageBox::Warning);
    return false;
  }
  return prompts_.Ask(text + QStringLiteral("\r\n\r\n") + Text(Texts::kGoOnWithoutSaving), QString(),
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning) == QMessageBox::Yes;
}

void frmmain::NewWork() {
  if (windows_.Work().IsOpen()) {
    if (prompts_.Ask(Text(Texts::kAskNewWork), QString(), QMessageBox::Ok | QMessageBox::Cancel,
                     QMessageBox::Information) != QMessageBox::Ok)
      return;
    Result<void> saved = Ok();
    {
      BusyPointer busy;
      saved = SaveOpenWork();
    }
    // Closing the work after a failed save would lose its edits: only when the user says so.
    if (!saved && !ReportSaveFailure(saved.error(), true)) return;
    CloseCurrentWork();
    ShowEditorForProduct(QString(), true);
  }
  ShowProductHome();
}

void frmmain::OpenWorkList() {
  if (windows_.Work().IsOpen() && !windows_.Work().Name().isEmpty()) {
    const Result<void> saved = SaveOpenWork();
    if (!saved) ReportSaveFailure(saved.error(), false);
  }
  ShowModalForm(true, windows_.WorksList(), false);
}

void frmmain::SaveWork() {
  Result<void> saved = Ok();
  {
    BusyPointer busy;
    saved = SaveOpenWork();
  }
  if (!saved) ReportSaveFailure(saved.error(), false);
}

void frmmain::SaveWorkAs() {
  SaveWork();
  windows_.ShowSaveAs(this);
}

void frmmain::SwapPages() {
  ShellWork& work = windows_.Work();
  if (!work.IsOpen()) return;
  if (work.HasTitlePage() && state_.CurrentPageIndex == 1) return;  // the title spread keeps its sides
  work.SwapPage();
}

void frmmain::ClearPage() {
  if (prompts_.Ask(Text(Texts::kAskClearPage), QString(), QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::Information) != QMessageBox::Yes)
    return;
  ShellWork& work = windows_.Work();
  if (!work.IsOpen()) return;
  work.ClearPage(state_.CurrentPageIndex, state_.CurrentPageSide);
  if (view_) {
    view_->ShowLayerBox(false, 0, false);
    ModuleLayer::SelectLayer(view_->Context().layers, 0, false);
  }
}

void frmmain::ClearPhotos() {
  const QString text = Text(Texts::kAskClearPhotos) + QStringLiteral("\r\n\r\n") +
                       Text(Texts::kClearPhotosYes) + QStringLiteral("\r\n") + Text(Texts::kClearPhotosNo) +
                       QStringLiteral("\r\n") + Text(Texts::kClearPhotosCancel);
  const auto answer = prompts_.Ask(text, QString(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                   QMessageBox::Information);
  if (answer == QMessageBox::Yes) {
    state_.ProgressTask = kDeleteAllPhotoTask;
    windows_.RunTask(this, QString());
  } else if (answer == QMessageBox::No) {
    windows_.LowerPanel().DeletePagePhoto();
  }
}

void frmmain::SavePageAsTemplate() {
  ShellWork& work = windows_.Work();
  if (!work.IsOpen() || !CurrentEntryValid()) return;
  const QString path = OwnTemplatePath(state_.AppFolder, work.ProType(), work.Name(), state_.CurrentPageIndex,
                                       QDateTime::currentDateTime());
  const QString folder = QFileInfo(path).absolutePath();
  if (!QFileInfo(folder).isDir() && !CreateFolderTree(folder)) {
    ReportSaveFailure(folder, false);
    return;
  }
  const Result<void> saved = work.SavePageToFile(state_.CurrentPageIndex, path, true);
  if (!saved) {
    prompts_.Tell(Text(Texts::kOwnTemplateFailed) + saved.error(), QString(), QMessageBox::Warning);
    return;
  }
  windows_.LowerPanel().ShowOwnTemplates(path);
  prompts_.Tell(Text(Texts::kOwnTemplateSaved), QString(), QMessageBox::Information);
}

// ---- what other programs ask ----

void frmmain::BringToFront() {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

bool frmmain::Busy() const {
  // A task's or a wizard's own loop runs, or a new work is being set up on the wizard's pages:
  // replacing the open work now would pull it from under them.
  return windows_.Busy() || windows_.NewWorkPagesShown() || QThread::currentThread()->loopLevel() > 1 ||
         QApplication::activeModalWidget();
}

void frmmain::OpenWork(const QString& work_file) {
  if (windows_.Work().IsOpen()) {
    const auto answer =
        prompts_.Ask(Text(Texts::kOpenWorkAskSave), QString(),
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question);
    if (answer == QMessageBox::Cancel) return;
    if (answer == QMessageBox::Yes) {
      Result<void> saved = Ok();
      {
        BusyPointer busy;
        saved = SaveOpenWork();
      }
      if (!saved && !ReportSaveFailure(saved.error(), true)) return;
    }
  }
  // A work that does not open has told the user why, and leaves the screen as it was.
  if (!windows_.OpenStoredWork(work_file)) qInfo("the work %s was not opened", qPrintable(work_file));
}

void frmmain::OpenDownload(const QString& address) { windows_.ShowDownload(this, address); }

void frmmain::RefuseWork(const QString& path) {
  prompts_.Tell(Text(Texts::kOpenWorkRefused) + path, QString(), QMessageBox::Warning);
}

// ---- quitting ----

void frmmain::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (ending_) return;
  if (!NoAskQuit &&
      prompts_.Ask(Text(Texts::kAskQuit), Text(Texts::kQuitTitle), QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::Question) != QMessageBox::Yes)
    return;
  // From inside another window's loop the quit waits until that loop has returned.
  if (QThread::currentThread()->loopLevel() > 1 || windows_.Busy()) {
    RequestQuit();
    return;
  }
  EndMe();
}

void frmmain::RequestQuit() {
  if (ending_) return;
  end_timer_.start(1);
}

void frmmain::EndTick() {
  // A task's loop is left to finish: saving now would write a work half built.
  if (windows_.Busy()) {
    end_timer_.start(kQuitRetryMs);
    return;
  }
  // A dialog's loop is closed first, and the quit runs once it has returned.
  if (QWidget* modal = QApplication::activeModalWidget()) {
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
    end_timer_.start(1);
    return;
  }
  if (QThread::currentThread()->loopLevel() > 1) {
    end_timer_.start(kQuitRetryMs);
    return;
  }
  EndMe();
}

bool frmmain::EndMe() {
  if (ending_) return true;
  ending_ = true;
  Result<void> saved = Ok();
  {
    BusyPointer busy;
    saved = SaveOpenWork();
  }
  if (!saved && !ReportSaveFailure(saved.error(), true)) {
    ending_ = false;
    return false;
  }
  hide();
  windows_.UnloadAll();
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != this && window->objectName().trimmed().toUpper() != objectName().trimmed().toUpper())
      window->close();
  }
  if (exit_)
    exit_();
  else
    QCoreApplication::exit(0);
  return true;
}
