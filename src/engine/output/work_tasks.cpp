/*
 * Carries out the progress window's tasks: Run takes a code, picks one branch by comparing texts,
 * and works on the shared AppState, whose CurrentWork is the open work. Short tasks fall through
 * to one common CloseWindow at the end of Run, while the longer ones have their own method, which
 * returns early and handles the window itself. Failures are told through message boxes, and a task
 * that cannot keep a usable work drops it by resetting CurrentWork. Saving under a new name also
 * drops the open work on success, and hands back a follow-up that says which file to open next.
 */
#include "engine/output/work_tasks.h"

#include "engine/core/ini_file.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/core/path_texts.h"
#include "engine/core/product_tables.h"
#include "engine/core/settings_keys.h"
#include "engine/document/document_texts.h"
#include "engine/document/editor_lists.h"
#include "engine/document/product_document.h"
#include "engine/output/task_codes.h"
#include "engine/output/work_copy.h"
#include "imaging/page_surface.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr char kSaveTemplateStatus[] = "Saving template,please wait...";
constexpr char kUploader[] = "UpLoader";  // "UpLoader.exe": the program file is the name without ".exe"
constexpr char kScreenSaverProgram[] = "\\data\\ScreenSaver\\Velloran.scr";
// Save-as's bar: the page being edited saved, the files copied, the copy's work file written.
constexpr double kSaveAsPageSaved = 33;
// The span from kSaveAsPageSaved to this value belongs to the copying, whose number of files is
// not known beforehand; the callback in SaveAsNewWork approaches this value without reaching it.
constexpr double kSaveAsFilesCopied = 66;
constexpr double kSaveAsWorkFileWritten = 90;
constexpr double kFullProgress = 100;
constexpr qsizetype kNamedLeftOutFiles = 20;  // a longer list would reach past the screen

// The photos a task imports: the chooser's list where it is given, else the "|"-joined text.
QStringList ChosenPhotosOf(const TaskInputs& inputs) {
  return inputs.ChosenPhotos.isEmpty() ? PhotoImport::SplitPhotoList(inputs.PhotoPath) : inputs.ChosenPhotos;
}

// The comparison is exact, letter case included. An empty code or product type matches none of the
// lists used here, so a missing work simply leads to the branch without extras.
bool IsOneOf(const QString& code, std::initializer_list<const char*> codes) {
  for (const char* candidate : codes) {
    if (code == QLatin1String(candidate)) return true;
  }
  return false;
}

}  // namespace

// Only references are kept, and import_ is built on the same two objects, so both must outlive
// this object.
WorkTasks::WorkTasks(DocumentServices& services, TaskWindows& windows)
    : services_(services), windows_(windows), import_(services, windows) {}

// Built anew from the state at each call, so it follows any change of name or folder at once:
// folder "C:\W\Trip" and name "Trip" give "C:\W\Trip\Trip.wrk". Without an open work the name part
// is empty, which is why SaveWork checks for a work first.
QString WorkTasks::WorkFilePath() const {
  const ProductDocument* work = services_.state.CurrentWork.get();
  return services_.state.CurrentWorkFolder + QLatin1Char('\\') + (work ? work->name : QString()) +
         QStringLiteral(".wrk");
}

// The name carries no extension. UploadAlbum uses this one path three times, for making the
// package, for the uploader's argument and for the order page, so the three agree.
QString WorkTasks::UploadPackagePath() const {
  const ProductDocument* work = services_.state.CurrentWork.get();
  return services_.state.CurrentWorkFolder + QStringLiteral("\\Upload\\") + (work ? work->name : QString());
}

void WorkTasks::Status(TaskWindow& window, int text) {
  window.SetStatus(LanguageText(services_.state, text));
}

// The tray is kept as two lists, all photos and the visible ones, and both must be emptied
// together or the tray would go on showing photos of the work before. The adornment and background
// lists are not touched here.
void WorkTasks::ClearPhotoViews() {
  EditorLists& lists = services_.lists;
  lists.tray.all.Clear();
  lists.tray.visible.Clear();
  lists.page_strip.Clear();
  lists.resource_lists[kOwnTemplateList].Clear();
  lists.resource_lists[kTemplateSetList].Clear();
}

void WorkTasks::ResetGuideMargins() {
  services_.state.PageGuideMargin = kStartPageGuideMargin;
  services_.state.CoverGuideMargin = kStartCoverGuideMargin;
}

// ReportLoadProgress is up only while the lists are read. There is no return between the two
// assignments, and one added there would leave the flag up after the task. Layouts are read for
// four product types only; without a work the type is empty and they are passed over.
void WorkTasks::LoadResourceLists(TaskWindow& window) {
  AppState& state = services_.state;
  state.ReportLoadProgress = true;
  Status(window, Texts::kLoadingAdornments);
  windows_.ReadResourceList(ResourceListKind::Adornments);
  Status(window, Texts::kLoadingBackgrounds);
  windows_.ReadResourceList(ResourceListKind::Backgrounds);
  const QString type = state.CurrentWork ? state.CurrentWork->ProType : QString();
  if (IsOneOf(type, {kProductAlbum, kProductMagazine, kProductPhotobook, kProductMinialbum})) {
    Status(window, Texts::kLoadingLayouts);
    windows_.ReadResourceList(ResourceListKind::Layouts);
  }
  state.ReportLoadProgress = false;
}

// Needs an open work, since both the template list and the box come from its fields. The list is
// opened first, then the box is filled with FillingTemplateCombo raised, and the flag must come
// down again on every path out.
void WorkTasks::FillTemplateCategoryBox() {
  AppState& state = services_.state;
  if (!state.CurrentWork) return;
  ProductDocument& work = *state.CurrentWork;
  work.OpenTemplateList(QString::number(work.AlbumSourceID));
  state.FillingTemplateCombo = true;
  const bool with_item = IsOneOf(work.ProType, {kProductPhotobook, kProductAlbum, kProductDeskCalendar});
  windows_.FillTemplateSetBox(with_item, work.NewCaption, work.AlbumSourceID);
  state.FillingTemplateCombo = false;
}

// Called last by the opening and creating tasks, after CloseWindow: the window is hidden by then
// but still alive, so it can still show messages. Product types other than the three named here
// pass without one.
void WorkTasks::ProductWarnings(TaskWindow& window) {
  const AppState& state = services_.state;
  if (!state.CurrentWork) return;
  const QString& type = state.CurrentWork->ProType;
  if (IsOneOf(type, {kProductMultiPage1400, kProductMultiPage1500})) {
    window.ShowMessage(LanguageText(state, Texts::kBleedWarning), LanguageText(state, Texts::kWarningTitle),
                       MessageIcon::Warning);
  }
  if (type == QLatin1String(kProductMultiPage2500)) {
    window.ShowMessage(LanguageText(state, Texts::kMugWarning), LanguageText(state, Texts::kWarningTitle),
                       MessageIcon::Warning);
  }
}

// Nothing is returned: a failed save is told here and the calling task goes on to its end, with
// the work still open. Callers that need to know the outcome must call SaveAlbum themselves, as
// SaveAsNewWork does.
void WorkTasks::SaveWork(TaskWindow& window) {
  if (!services_.state.CurrentWork) return;
  const Result<void> saved = services_.state.CurrentWork->SaveAlbum(WorkFilePath());
  if (!saved) {
    window.ShowMessage(SaveFailedMessage(services_.state, saved.error()),
                       LanguageText(services_.state, Texts::kMessageTitle), MessageIcon::Error);
  }
}

// Loads into the work object that already stands in CurrentWork; it creates none. After a failed
// load CurrentWork is null, the window is closed and the user has been told, so a caller only has
// to return, without touching any pointer to the work it took before.
bool WorkTasks::OpenWork(const QString& path, TaskWindow& window) {
  AppState& state = services_.state;
  if (!state.CurrentWork) return false;
  const Result<void> opened = state.CurrentWork->LoadAlbum(path);
  if (opened) {
    // What a write ended midway by a kill left beside its file is nobody's: it would only grow.
    RemoveLeftTempFiles(state.CurrentWorkFolder, WrittenWorkFolders());
    return true;
  }
  // ClearAlbum runs while the object still exists, then the pointer is dropped. The half-loaded
  // work must be gone before the message and the works list come up, since SaveWork writes
  // whatever CurrentWork holds.
  state.CurrentWork->ClearAlbum();
  state.CurrentWork.reset();
  window.CloseWindow();
  window.ShowMessage(LanguageText(state, Texts::kWorkDamaged), LanguageText(state, Texts::kMessageTitle),
                     MessageIcon::Information);
  windows_.ReturnToWorksList();
  return false;
}

std::optional<TaskFollowUp> WorkTasks::Run(const QString& code, TaskInputs& inputs, TaskWindow& window) {
  AppState& state = services_.state;
  // A cancel left over from an earlier task is wiped before anything else, even for a code without
  // steps. Every later look at CancelLoading in this run therefore sees a cancel raised since this
  // point.
  state.CancelLoading = false;
  if (!TaskHasSteps(code)) return std::nullopt;
  // A plain pointer that goes stale when a step resets CurrentWork. The branches that can do so,
  // through OpenWork, CreateByTemplate or SaveAsNewWork, return without using it again; a new
  // branch must do the same or read CurrentWork afresh.
  ProductDocument* work = state.CurrentWork.get();
  if (IsOneOf(code, {kTaskOpenPhoto, kTaskAddPhoto})) {
    Status(window, Texts::kReadingPhotos);
    import_.AddChosenPhotos(inputs.PhotoPath);
  } else if (code == QLatin1String(kTaskOpenFolder)) {
    Status(window, Texts::kReadingPhotos);
    import_.AddFolderPhotos(inputs.PhotoPath, true);
  } else if (code == QLatin1String(kTaskOpenFolder2)) {
    Status(window, Texts::kReadingPhotos);
  } else if (code == QLatin1String(kTaskSaveTemplate)) {
    window.SetStatus(QString::fromLatin1(kSaveTemplateStatus));
  } else if (code == QLatin1String(kTaskConvertAlbum)) {
    Status(window, Texts::kConvertingWork);
    // A failed conversion is told but does not end the branch: control still reaches the common
    // CloseWindow below.
    if (const Result<void> converted = windows_.ConvertOldWork(inputs.AlbumPath); !converted) {
      window.ShowMessage(converted.error(), LanguageText(state, Texts::kMessageTitle), MessageIcon::Error);
    }
  } else if (code == QLatin1String(kTaskOpenAlbum)) {
    OpenAlbum(inputs, window);
    return std::nullopt;
  } else if (code == QLatin1String(kTaskOpenPhotoPrint)) {
    Status(window, Texts::kOpeningWork);
    if (!OpenWork(inputs.AlbumPath, window)) return std::nullopt;
    window.ProcessEvents();
  } else if (code == QLatin1String(kTaskCreateByTemplate)) {
    CreateByTemplate(inputs, window);
    return std::nullopt;
  } else if (code == QLatin1String(kTaskCreateByStoryboard)) {
    ClearPhotoViews();
    Status(window, Texts::kCreatingWork);
    if (work) work->CreateNewAlbumByStoryBoard(state.CurrentWorkFolder, inputs.Photolist, inputs.WHRatio);
    SaveWork(window);
  } else if (code == QLatin1String(kTaskCopyPicture)) {
    // The choice itself says whether there is anything to import, not what the chooser's list shows
    // by then (another folder listed after the choice would drop it silently).
    const QStringList photos = ChosenPhotosOf(inputs);
    if (!photos.isEmpty()) {
      Status(window, Texts::kImportingPhotos);
      // Three outcomes are told apart: a failure shows its own text, a success with a count of 0
      // shows a warning, and any other count passes quietly. The use counts are refreshed after
      // all three.
      const Result<int> imported = import_.CopyChosenPhotos(photos);
      if (!imported) {
        window.ShowMessage(imported.error(), LanguageText(state, Texts::kMessageTitle), MessageIcon::Error);
      } else if (*imported == 0) {
        window.ShowMessage(LanguageText(state, Texts::kNoPhotoImported),
                           LanguageText(state, Texts::kMessageTitle), MessageIcon::Warning);
      }
      if (work) work->ImageUsedCount();
    }
  } else if (code == QLatin1String(kTaskCopyPrintPicture)) {
    Status(window, Texts::kImportingPhotos);
    window.SetStatusTag(LanguageText(state, Texts::kImportingPhotos));
    // The check for emptiness comes before the split because splitting an empty text gives a list
    // of one empty path, not an empty list. Unlike the branch above, nothing is said when there is
    // nothing to import.
    if ((!inputs.PhotoPath.isEmpty() || !inputs.ChosenPhotos.isEmpty()) && !state.CancelLoading) {
      const QStringList photos = inputs.ChosenPhotos.isEmpty()
                                     ? inputs.PhotoPath.split(QLatin1Char(kPhotoListSeparator))
                                     : inputs.ChosenPhotos;
      if (const Result<void> imported = import_.CopySelectPrintPhoto(photos); !imported) {
        window.ShowMessage(imported.error(), LanguageText(state, Texts::kMessageTitle), MessageIcon::Error);
      }
      windows_.SortTray(true);
    }
  } else if (code == QLatin1String(kTaskMakeScreenSaver)) {
    Status(window, Texts::kMakingScreenSaver);
    windows_.MakeScreenSaver(state.AppFolder + QLatin1String(kScreenSaverProgram));
  } else if (code == QLatin1String(kTaskMakeEAlbum)) {
    Status(window, Texts::kMakingEAlbum);
    windows_.MakeEAlbum(inputs.MusicPath);
  } else if (code == QLatin1String(kTaskUploadAlbum)) {
    UploadAlbum(window);
    return std::nullopt;
  } else if (code == QLatin1String(kTaskAutoFill)) {
    Status(window, Texts::kAutoFilling);
    if (work) work->FillAlbum();
    SaveWork(window);
  } else if (code == QLatin1String(kTaskFillByStoryboard)) {
    Status(window, Texts::kFillingByStoryboard);
    if (work) work->FillAlbumByStoryBoard();
    SaveWork(window);
  } else if (code == QLatin1String(kTaskSaveAsNewWork)) {
    return SaveAsNewWork(inputs, window);
  } else if (code == QLatin1String(kTaskDeleteAllPhoto)) {
    Status(window, Texts::kClearingPhotos);
    if (work) work->DeleteAllPhoto();
    SaveWork(window);
  } else if (code == QLatin1String(kTaskColourPages)) {
    Status(window, Texts::kColouringPage);
    windows_.CopyPagesColor();
  }
  window.CloseWindow();
  return std::nullopt;
}

// The order matters: the old views and the page surface are emptied before the file is opened, so
// nothing of the previous work shows while the new one loads or if it fails. Photos are read after
// the resource lists, and the use counts come after the photos they count.
void WorkTasks::OpenAlbum(TaskInputs& inputs, TaskWindow& window) {
  AppState& state = services_.state;
  PhotoTray& tray = services_.lists.tray;
  tray.auto_colour = true;
  const QString settings = ShowMessageIniPath(state.AppFolder);
  // Automatic colour is on unless the section exists and the value is exactly "1"; a missing
  // section, a missing value or "0" leaves it on. The skin tone setting then takes the same value,
  // so the two never differ after an opening.
  if (IniSectionExists(SettingsKeys::kSettingSection, settings) &&
      ReadIniValue(SettingsKeys::kSettingSection, SettingsKeys::kForceDisabledAutoColor, settings) ==
          QLatin1String("1")) {
    tray.auto_colour = false;
  }
  tray.auto_skin_tone = tray.auto_colour;
  ClearPhotoViews();
  services_.surface.Reset();
  services_.surface.Repaint();
  Status(window, Texts::kOpeningWork);
  ResetGuideMargins();
  if (!OpenWork(inputs.AlbumPath, window)) return;
  LoadResourceLists(window);
  window.ProcessEvents();
  Status(window, Texts::kReadingPhotos);
  // The caller's PhotoPath is overwritten with the work's own image folder, so whatever it held
  // before the task is lost to the caller afterwards.
  inputs.PhotoPath = ResolveBelow(state.CurrentWorkFolder, QStringLiteral("image"));
  import_.AddFolderPhotos(inputs.PhotoPath, true);
  // CurrentWork is looked at again because ProcessEvents has let other handlers run since the work
  // was opened.
  if (state.CurrentWork) state.CurrentWork->ImageUsedCount();
  FillTemplateCategoryBox();
  windows_.RefreshMainCaption();
  window.CloseWindow();
  ProductWarnings(window);
}

void WorkTasks::CreateByTemplate(TaskInputs& inputs, TaskWindow& window) {
  AppState& state = services_.state;
  // Only a folder that this creation makes is taken away again when it does not come about.
  const QString folder = state.CurrentWorkFolder;
  // Asked before the import and the creation, since either could bring the folder into being;
  // asked later, the answer would be true and AbandonCreation would leave the new folder behind.
  // An empty path counts as not there, and AbandonCreation tests for it separately.
  const bool folder_was_there = !folder.isEmpty() && QFileInfo::exists(folder);
  ClearPhotoViews();
  ResetGuideMargins();
  // A failed import is told but does not stop the creation, which goes on with the photos that are
  // there. A cancel raised during the import is picked up by the checks further down.
  if (const QStringList photos = ChosenPhotosOf(inputs); !photos.isEmpty() && !state.CancelLoading) {
    Status(window, Texts::kImportingPhotos);
    if (const Result<int> imported = import_.CopyChosenPhotos(photos); !imported) {
      window.ShowMessage(imported.error(), LanguageText(state, Texts::kMessageTitle), MessageIcon::Error);
    }
    if (inputs.Check2Backup) windows_.SortTray(false);
  }
  // Starts as a failure so that each path to the check below has a reason: no work and no cancel
  // keeps this text, a cancel replaces it, and a real attempt replaces it with its own result.
  Result<void> created = Fail(QStringLiteral("no work is open"));
  if (state.CurrentWork && !state.CancelLoading) {
    LoadResourceLists(window);
    Status(window, Texts::kCreatingWork);
    created = state.CurrentWork->CreateNewWorkByTemplate(state.CurrentWorkFolder, true, inputs.AutoFill);
  } else if (state.CancelLoading) {
    created = Fail(QStringLiteral("the creation was cancelled"));
  }
  if (!created) {
    AbandonCreation(folder, folder_was_there, created.error(), window);
    return;
  }
  FillTemplateCategoryBox();
  windows_.RefreshMainCaption();
  SaveWork(window);
  window.CloseWindow();
  ProductWarnings(window);
}

// The folder comes in as the caller's own copy of the path, taken before any step ran, together
// with what was known about it then. Removal rests on that pair alone and not on what
// CurrentWorkFolder says by now.
void WorkTasks::AbandonCreation(const QString& folder, bool folder_was_there, const QString& reason,
                                TaskWindow& window) {
  AppState& state = services_.state;
  // Read once before the clean-up, so that the choice of message rests on the state at the moment
  // of failure, whatever the calls in between do to the flag.
  const bool cancelled = state.CancelLoading;
  if (state.CurrentWork) state.CurrentWork->ClearAlbum();
  state.CurrentWork.reset();
  state.CurrentPageIndex = -1;
  ClearPhotoViews();
  services_.surface.Reset();
  // An existing folder is left alone even when the creation wrote into it. A folder that was never
  // made is passed over by the isDir check, and one that cannot be removed is only logged, so the
  // user still gets a single message.
  if (!folder_was_there && !folder.isEmpty()) {
    if (QFileInfo(folder).isDir() && !QDir(folder).removeRecursively())
      LogSkippedStep("removing the folder of a work that was not made", folder);
  }
  window.CloseWindow();
  // A cancel is the user's own doing, so its reason goes to the log only and the message is a
  // plain notice. A true failure puts the reason into the message.
  if (cancelled) {
    qInfo("the new work was not made: %s", qUtf8Printable(reason));
    window.ShowMessage(LanguageText(state, Texts::kWorkCreationCancelled),
                       LanguageText(state, Texts::kMessageTitle), MessageIcon::Information);
  } else {
    window.ShowMessage(FailureText(state, Texts::kWorkNotCreated, "creating a work", reason),
                       LanguageText(state, Texts::kMessageTitle), MessageIcon::Error);
  }
}

void WorkTasks::UploadAlbum(TaskWindow& window) {
  AppState& state = services_.state;
  const QString tag = LanguageText(state, Texts::kPreparingUpload);
  window.SetStatus(tag);
  window.SetStatusTag(tag);
  if (!state.CurrentWork) {
    window.CloseWindow();
    return;
  }
  ProductDocument& work = *state.CurrentWork;
  const QString package = UploadPackagePath();
  // An empty answer means the package was made; any other text is the reason it was not, and is
  // shown to the user further down.
  const QString result = work.CreateUploadFile(package);
  if (result.isEmpty()) {
    const QString uploader = ResolveIn(state.AppFolder, QString::fromLatin1(kUploader));
    if (!QFileInfo(uploader).isFile()) {
      window.ShowMessage(LanguageText(state, Texts::kProgramIncomplete),
                         LanguageText(state, Texts::kMessageTitle), MessageIcon::Information);
      window.CloseWindow();
      return;
    }
    window.CloseWindow();
    // One argument, as the uploader reads it: the package path, "*" and the user's identifier.
    windows_.StartProgram(uploader, {ResolvePath(package) + QLatin1Char('*') + state.CurrentUserID});
    windows_.BringOrderPageToFront();
    work.ShowOrderInfo(package);
    return;
  }
  // CancelLoading is looked at only after the package failed: a cancel that came too late to stop
  // the package does not hold back the uploader.
  if (state.CancelLoading) return;  // cancelled: no message, the window closes on its own
  window.CloseWindow();
  // Pages that do not pass the check get the check list in place of a message, since there the
  // user can act on them. The reason text is shown only when all pages pass and the failure lies
  // elsewhere.
  if (!work.CheckAllPages()) {
    windows_.ShowCheckListOverEditor();
  } else {
    window.ShowMessage(LanguageText(state, Texts::kUploadFailed) + QStringLiteral("\r\n") + result +
                           QStringLiteral("\r\n") + LanguageText(state, Texts::kUploadRetry),
                       LanguageText(state, Texts::kMessageTitle), MessageIcon::Information);
  }
}

// Both paths are compared in canonical form, with links and ".." resolved, so a link in the works
// folder that leads elsewhere is judged by where it ends. The file's name need not match its
// folder's name.
bool IsWorkOfWorksFolder(const AppState& state, const QString& work_path) {
  const QString works = QFileInfo(WorksFolder(state.AppFolder)).canonicalFilePath();
  const QFileInfo work(ResolvePath(work_path));
  const QString real = work.canonicalFilePath();
  // canonicalFilePath is empty for a path that does not exist, so a missing works folder or work
  // file ends here. The ending is then tested on the resolved path: a link named "a.wrk" that
  // points to "a.txt" is refused.
  if (works.isEmpty() || real.isEmpty() || !work.isFile()) return false;
  if (!real.endsWith(QLatin1String(".wrk"), Qt::CaseInsensitive)) return false;
  // works/<work>/<name>.wrk: the work's folder is a direct child of the works folder.
  return QFileInfo(QFileInfo(real).absolutePath()).absolutePath() == works;
}

// Returns a follow-up only when the copy is in place; by then the open work has been dropped. On
// every other path the answer is empty, the window is closed and the work stays open under its own
// name.
std::optional<TaskFollowUp> WorkTasks::SaveAsNewWork(TaskInputs& inputs, TaskWindow& window) {
  AppState& state = services_.state;
  Status(window, Texts::kSavingAs);
  // The name becomes a folder and a file name of the program's works folder.
  if (!state.CurrentWork || !IsValidFileName(inputs.NewWorkName)) {
    window.CloseWindow();
    return std::nullopt;
  }
  const QString works = WorksFolder(state.AppFolder);
  const QString copy_folder = works + QLatin1Char('/') + inputs.NewWorkName;
  // A work of the name in another letter case takes the name too.
  if (QFileInfo::exists(ResolveBelow(works, inputs.NewWorkName))) {
    window.CloseWindow();
    return std::nullopt;
  }
  ProductDocument& work = *state.CurrentWork;
  // Closes the window, tells the reason and yields the empty answer, so a failing step can end
  // with one return. It is for failures before the staging folder exists; later ones go through
  // abandoned, which removes that folder first.
  const auto failed = [&](const QString& detail) {
    window.CloseWindow();
    window.ShowMessage(SaveFailedMessage(state, detail), LanguageText(state, Texts::kMessageTitle),
                       MessageIcon::Error);
    return std::nullopt;
  };
  // The page being edited goes into its page file first, so that the copy holds it.
  if (Result<void> page = work.SavePage(state.CurrentPageIndex); !page) return failed(page.error());
  window.SetProgress(kSaveAsPageSaved);
  // The copy is made whole in a staging folder and renamed into place only then: a save-as ended at
  // any moment leaves no work that opens without what it holds, nor a name taken by half a copy.
  // The staging folder is held until the copy is in place: another start's clean-up passes it over.
  RemoveLeftStagingFolders(works);
  // Made only after the page was saved, so a failure up to here has nothing to clean away.
  Result<HeldFolder> staging = MakeStagingFolder(works);
  if (!staging) return failed(staging.error());
  // The path is fetched before Remove, because the log line needs it after the folder may be gone.
  // A failed removal is only logged, and the user hears of the first failure alone. Once work.name
  // has been changed, callers must put it back before they call this.
  const auto abandoned = [&](const QString& detail) {
    const QString path = staging->Path();
    if (const Result<void> removed = staging->Remove(); !removed)
      LogSkippedStep("removing the staging folder of a save-as that failed",
                     path + QStringLiteral(": ") + removed.error());
    return failed(detail);
  };
  const QString& source = state.CurrentWorkFolder;
  // The file name is taken as ResolveBelow finds it, not as work.name spells it. It is left out of
  // the copy because the copy gets a work file of its own under the new name.
  const QString own_work_file =
      QFileInfo(ResolveBelow(source, work.name + QStringLiteral(".wrk"))).fileName();
  int copied_files = 0;
  const Result<WorkCopy> copied = CopyWorkFolder(source, staging->Path(), own_work_file, [&] {
    // Each file moves the bar a little further towards the work file's step, never past it.
    ++copied_files;
    // With a span of 33, the first file gives 33 + 33 * 1/2 = 49.5, the second 33 + 33 * 2/3 = 55
    // and the ninth 33 + 33 * 9/10 = 62.7. The steps shrink, and 66 is set only after the copying.
    window.SetProgress(kSaveAsPageSaved +
                       (kSaveAsFilesCopied - kSaveAsPageSaved) * (1.0 - 1.0 / (1.0 + copied_files)));
  });
  if (!copied) return abandoned(copied.error());
  window.SetProgress(kSaveAsFilesCopied);
  // The open work bears the new name while the copy's file is written. Each failure below restores
  // own_name before returning; otherwise a work "Trip" saved as "Trip 2" would later be saved by
  // WorkFilePath as "Trip 2.wrk" in the folder of "Trip".
  const QString own_name = work.name;
  work.name = inputs.NewWorkName;
  // The copy's pages are where the work's own are: the copy's work file names them relative to it.
  // A copy that cannot be saved is removed, and the work stays open as it was.
  const QString copy_work_file = inputs.NewWorkName + QStringLiteral(".wrk");
  if (const Result<void> saved = work.SaveAlbum(staging->Path() + QLatin1Char('/') + copy_work_file);
      !saved) {
    work.name = own_name;
    return abandoned(saved.error());
  }
  window.SetProgress(kSaveAsWorkFileWritten);
  // A remover that ignores the hold (a file manager, a build from before it) may have taken files
  // away meanwhile: only a copy read back whole is put in place and listed.
  if (const Result<void> whole = CheckWorkCopy(staging->Path(), *copied, copy_work_file, work.ClassSign());
      !whole) {
    work.name = own_name;
    return abandoned(whole.error());
  }
  if (const Result<void> placed = PutStagingFolderInPlace(*staging, copy_folder); !placed) {
    work.name = own_name;
    return abandoned(placed.error());
  }
  // Built from the final folder, since the staging path no longer exists after the rename.
  const QString copy_work = copy_folder + QLatin1Char('/') + copy_work_file;
  window.SetProgress(kFullProgress);
  // From the reset on, the reference work points at nothing, so the lines below use only copied,
  // inputs, state and the local paths. The old name is not restored, as the object that bore it is
  // gone.
  work.ClearAlbum();
  state.CurrentWork.reset();
  window.CloseWindow();
  // What the copy lacks because links put it outside the work is named, never left out in silence.
  if (!copied->left_out.isEmpty()) {
    window.ShowMessage(LanguageText(state, Texts::kSaveAsLeftOut) + QLatin1Char('\n') +
                           LinesAtMost(state, copied->left_out, kNamedLeftOutFiles, Texts::kMoreFilesBefore,
                                       Texts::kMoreFilesAfter),
                       LanguageText(state, Texts::kMessageTitle), MessageIcon::Warning);
  }
  // The copy is not opened here: the caller starts that as the next task, once this window has
  // been let go.
  return TaskFollowUp{copy_work, LanguageText(state, Texts::kSaveWorkAs)};
}
