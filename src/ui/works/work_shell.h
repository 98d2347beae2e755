// What the work windows (the works list, the work settings and the save-as dialog) ask of the main
// window: its services, the progress window's tasks, the document services and the product factory
// with which a work's document is made, and the wizard steps around the work settings. The shell
// implements it; tests put a double in its place. The message boxes have a plain form here that the
// double replaces.
#pragma once

#include "engine/core/task_host.h"

#include <QString>

class ProductFactory;
class QWidget;
class TaskStarter;
class WindowServices;
struct DocumentServices;

class WorkShell {
 public:
  virtual ~WorkShell() = default;

  // The main window's services. A window that these unload (ShowEditorForProduct with its wizard
  // flag) goes by deleteLater, so that its own handler may still finish.
  virtual WindowServices& Windows() = 0;
  virtual TaskStarter& Tasks() = 0;
  virtual DocumentServices& Documents() = 0;
  virtual const ProductFactory& Products() const = 0;
  // The owner of the dialogs: the main window.
  virtual QWidget* MainWindow() = 0;

  // The theme browser's photo count of the theme chosen last (frmTemplateView.PhotoCount).
  virtual int ThemePhotoCount() const = 0;
  // The wizard step before the work settings, shown again as it was left, with the main window's
  // caption back to its Tag: the photo chooser, or the theme browser.
  virtual void ShowPhotoChooserAgain() = 0;
  virtual void ShowThemeBrowserAgain() = 0;

  // Message boxes over the main window, titled with text 161.
  virtual void ShowMessage(const QString& text, MessageIcon icon);
  virtual bool AskYesNo(const QString& text, MessageIcon icon);

 protected:
  // The title of the boxes; the shell gives the program's texts.
  virtual QString MessageTitle() const = 0;
};
