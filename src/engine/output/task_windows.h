// What the work tasks ask of the windows around them: the progress window that runs a task (its
// host, and hiding it before the last steps), and the windows of other parts that a task calls (the
// resource browser, the lower panel's tray and template-set box, the main window, the works list,
// the photo-print list, the colour dialog, the exports, the uploader). Each window implements its
// share; tests put doubles in their place.
#pragma once

#include "engine/core/task_host.h"
#include "platform/result.h"

#include <QString>
#include <QStringList>

// The progress window as a running task sees it.
class TaskWindow : public TaskHost {
 public:
  // Hides the window now; it goes away once the task has returned.
  virtual void CloseWindow() = 0;
};

// The resource lists that a task has loaded for the open work (the lists the resource browser shows).
enum class ResourceListKind { Adornments, Backgrounds, Layouts };

// The photo-print list of an order (frmPhotoPrint), as the import fills it.
class PrintListWindow {
 public:
  virtual ~PrintListWindow() = default;
  virtual int SelectedSize() const = 0;  // the default print size for new photos (ComboSize)
  virtual QString NewPrintInfoXml(int size_index) = 0;
  // Appends an entry for a photo copy with its print settings and caption; answers its index.
  virtual int Append(const QString& copy_path, const QString& info_xml, const QString& caption) = 0;
  virtual void ShowCropThumb(int index) = 0;
  virtual void RefreshListView() = 0;
};

class TaskWindows {
 public:
  virtual ~TaskWindows() = default;
  // Fills a category list of the resource browser for the open work, reporting through the
  // progress window while AppState::ReportLoadProgress is set.
  virtual void ReadResourceList(ResourceListKind kind) = 0;
  // The lower panel's template-set box: emptied, then given one item (caption and set number) when
  // with_item is true, selected without acting as the user's choice.
  virtual void FillTemplateSetBox(bool with_item, const QString& caption, int set_number) = 0;
  // The tray re-sorted by the order in its sort box, or first set to the work-settings step's order.
  virtual void SortTray(bool take_work_settings_order) = 0;
  // The main window's caption for the open work.
  virtual void RefreshMainCaption() = 0;
  // Back to the works list after a work could not be opened.
  virtual void ReturnToWorksList() = 0;
  // The works list's open command for a work file; called once the running task has ended.
  virtual void OpenWorkFile(const QString& work_path, const QString& window_caption) = 0;
  // Converts a work of the older format (the works list's converter).
  virtual Result<void> ConvertOldWork(const QString& path) = 0;
  // The colour dialog's apply-to-the-page step.
  virtual void CopyPagesColor() = 0;
  // The two exports; the e-album with the music chosen (TaskInputs::MusicPath).
  virtual void MakeScreenSaver(const QString& program_path) = 0;
  virtual void MakeEAlbum(const QString& music_path) = 0;
  // Starts a program with one argument list, not waiting for it; false when it cannot start.
  virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
  // Puts the order-page window in front before the order summary goes there.
  virtual void BringOrderPageToFront() = 0;
  // The editor with the embedded pages unloaded, the preview window unloaded, and the check list
  // shown beside it.
  virtual void ShowCheckListOverEditor() = 0;
  // The photo-print list of the order being made; null when none is open.
  virtual PrintListWindow* PrintList() = 0;
};
