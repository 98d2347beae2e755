/*
 * Saves the open work, renders its pages to pictures and shows them as rows of thumbnails, or as
 * one still picture for a note book. OpenPreviewWindow is the entry: it saves, creates the window,
 * has the services show it and calls ShowFlash, which fills it. Rendering happens on the GUI
 * thread and lets events run through a busy callback, so ShowFlash guards against being entered
 * twice and against the window's destruction. The buttons lead back to the editor or start a task
 * through PreviewShell, which also supplies the message boxes and the online test. made_ and the
 * list model hold the same pictures in the same order.
 */
#include "ui/output/preview_window.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/core/product_tables.h"
#include "engine/document/editor_lists.h"
#include "engine/document/product_document.h"
#include "engine/output/movie_exports.h"
#include "engine/output/task_codes.h"
#include "engine/output/work_tasks.h"
#include "imaging/jpeg_codec.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/message_icon.h"
#include "ui/controls/skin.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/controls/window_services.h"
#include "ui/online/busy_indicator.h"
#include "ui/output/progress_window.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkInformation>
#include <QPushButton>
#include <QResizeEvent>

namespace {

// Twips of the window's design, at 15 to a pixel: the margin around the viewer and the buttons.
constexpr int kMarginPx = 75 / 15;
// The divisions give 93 by 30 pixels for the back button and 170 by 34 for the upload button; both
// serve as minimums that a longer caption may exceed.
constexpr int kBackWidthPx = 1395 / 15;
constexpr int kBackHeightPx = 450 / 15;
constexpr int kUploadWidthPx = 2550 / 15;
constexpr int kUploadHeightPx = 510 / 15;
// Pictures per row of the viewer, and the caption's font.
constexpr int kColumns = 3;
constexpr int kCaptionPointSize = 14;
constexpr int kCaptionLine = 2;
constexpr int kViewerSpacing = 16;

}  // namespace

// Only a reported disconnection counts as offline. With no backend to load, or an unknown
// reachability, the answer is true, so that a system without network information does not block
// the upload.
bool PreviewShell::IsOnline() {
  if (!QNetworkInformation::instance()) QNetworkInformation::loadDefaultBackend();
  const QNetworkInformation* information = QNetworkInformation::instance();
  return !information || information->reachability() != QNetworkInformation::Reachability::Disconnected;
}

void PreviewShell::ShowMessage(const QString& text, const QString& title, MessageIcon icon) {
  QMessageBox box(MessageBoxIcon(icon), title, text, QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

// Closing the box or pressing Escape gives Cancel, which the default branch returns.
PreviewShell::MusicAnswer PreviewShell::AskForMusic(const QString& text) {
  QMessageBox box(QMessageBox::Information, QCoreApplication::applicationName(), text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QApplication::activeWindow());
  switch (box.exec()) {
    case QMessageBox::Yes:
      return MusicAnswer::Yes;
    case QMessageBox::No:
      return MusicAnswer::No;
    default:
      return MusicAnswer::Cancel;
  }
}

// Cancelling the file dialog gives an empty list.
QStringList PreviewShell::ChooseMusic(const QString& title) {
  return QFileDialog::getOpenFileNames(QApplication::activeWindow(), title, QString(),
                                       QStringLiteral("*.mp3 (*.mp3)"));
}

frmflash::frmflash(AppState& state, PreviewShell& shell, QWidget* parent)
    : QWidget(parent),
      state_(state),
      shell_(shell),
      model_(new ThumbnailListModel(state.DecodeMemory, this)),
      viewer_(new ThumbnailListView(this)),
      still_(new QLabel(this)),
      busy_(new Dunmorelle(this)),
      back_(new QPushButton(this)),
      upload_(new QPushButton(this)),
      ealbum_(new QPushButton(this)),
      screen_saver_(new QPushButton(this)) {
  setObjectName(QStringLiteral("frmflash"));
  viewer_->setObjectName(QStringLiteral("tptViewer"));
  still_->setObjectName(QStringLiteral("ImageEnX1"));
  busy_->setObjectName(QStringLiteral("Dunmorelle"));
  back_->setObjectName(QStringLiteral("Command1"));
  upload_->setObjectName(QStringLiteral("Command2"));
  ealbum_->setObjectName(QStringLiteral("Command3"));
  screen_saver_->setObjectName(QStringLiteral("Command4"));
  setAttribute(Qt::WA_StyledBackground);
  SetSkinPart(this, QStringLiteral("clientform"));
  SetSkinPart(upload_, QStringLiteral("upload"));
  SetSkinPart(still_, QStringLiteral("panel"));

  back_->setText(QStringLiteral("返回編輯"));
  back_->setProperty(kLanguageTagProperty, Texts::kPreviewBackToEditor);
  upload_->setText(QStringLiteral("上傳作品"));
  upload_->setProperty(kLanguageTagProperty, Texts::kTaskUpload);
  upload_->setIcon(SkinIcon(QStringLiteral("upload")));
  ealbum_->setText(QStringLiteral("電子相冊"));
  screen_saver_->setText(QStringLiteral("設為屏保"));
  ApplyLanguage(this, state_);
  const QString busy_caption = LanguageText(state_, Texts::kPreviewBusy);
  busy_->SetCaption(busy_caption.isEmpty() ? QStringLiteral("正在生成相冊") : busy_caption);
  // The back button is at least 30 pixels high, or kToolbarButtonPx when that is more.
  back_->setMinimumSize(kBackWidthPx, std::max(kBackHeightPx, kToolbarButtonPx));
  upload_->setMinimumSize(kUploadWidthPx, kUploadHeightPx);
  for (QPushButton* button : {back_, upload_, ealbum_, screen_saver_}) button->setAutoDefault(false);

  // A starting size only: LayOut at the end of the constructor has FitThumbnails work it out from
  // the viewer's width.
  model_->SetThumbnailSize(QSize(320, 160));
  viewer_->SetListModel(model_);
  viewer_->SetHorizontal(false);
  viewer_->SetSpacingPixels(kViewerSpacing);
  viewer_->hide();
  still_->setAlignment(Qt::AlignCenter);
  still_->hide();
  busy_->hide();

  connect(back_, &QPushButton::clicked, this, &frmflash::Command1_Click);
  connect(upload_, &QPushButton::clicked, this, &frmflash::Command2_Click);
  connect(ealbum_, &QPushButton::clicked, this, &frmflash::Command3_Click);
  connect(screen_saver_, &QPushButton::clicked, this, &frmflash::Command4_Click);
  LayOut();
}

frmflash::~frmflash() = default;

// The product type is not looked at: the album and screen saver buttons are hidden for every
// product.
void frmflash::InitAppearanceByProType(const QString&) {
  ealbum_->hide();
  screen_saver_->hide();
}

// Shows the busy indicator, empties the old contents and then takes one of two ways: a still
// picture for the note book class, thumbnails for the others. filling_ stays true meanwhile,
// because events run during rendering and could lead back here; each return after it is set either
// clears it or follows the window's destruction.
void frmflash::ShowFlash() {
  if (filling_) return;
  filling_ = true;
  // self becomes null if the window is destroyed while events run. It is tested after each
  // rendering call, before any member is touched.
  QPointer<frmflash> self(this);
  busy_->show();
  busy_->raise();
  busy_->SetAnimate(true);
  viewer_->hide();
  still_->hide();
  // The model and made_ are emptied together, since FitThumbnails takes entry i of one to be
  // picture i of the other.
  model_->Clear();
  made_ = {};
  ProductDocument* work = state_.CurrentWork.get();
  const ProductRow* row = work ? FindProductRow(work->ProType) : nullptr;
  if (!work || !row) {
    filling_ = false;
    return;  // no such code reaches the window; the indicator stays
  }
  const auto busy = [this, self](const QString& caption) {
    if (!self) return;
    busy_->SetCaption(caption);
    // User input is held back, so no button of this window can be clicked halfway through the
    // filling; painting and other events go on.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  if (row->product_class == ProductClass::NoteBook) {
    // The note book shows one still picture: its first spread with the binding.
    const Result<QImage> picture = CreatePreview(*work, state_, busy);
    if (!self) return;
    // A failed result and an empty picture are treated alike: the label shows a text in place of
    // the picture.
    if (!picture || picture->isNull()) {
      LogSkippedStep("the note book's preview picture", picture ? QStringLiteral("empty") : picture.error());
      still_->setText(LanguageText(state_, Texts::kPreviewPictureMissing));
    } else {
      // The picture is kept at full size, so that each resize scales from the original and not
      // from an already reduced copy.
      still_picture_ = *picture;
      FitStillPicture();
    }
    busy_->SetAnimate(false);
    busy_->hide();
    still_->show();
    still_->setFocus();
    filling_ = false;
    return;
  }
  {
    // Some works make their own row, by way of the shell's preview list; the rest go through the
    // general CreateThumbImageArray. Both end up as a PreviewRow, so the loop below serves either.
    if (work->MakesOwnPreviewRow()) {
      PreviewRow own = MakeOwnRow(*work, busy);
      if (!self) return;
      made_ = std::move(own);
    } else {
      Result<PreviewRow> pictures = CreateThumbImageArray(*work, state_, busy);
      if (!self) return;
      // On an error made_ stays empty and the viewer appears without pictures.
      if (pictures) made_ = std::move(*pictures);
    }
    for (const PreviewRowPicture& picture : made_.pictures) {
      const int index = model_->Append();
      model_->LoadFile(index, picture.path);
      model_->SetCaptionFont(index, kCaptionLine, QStringLiteral("0,0,0"), kCaptionPointSize, QString(),
                             QString());
      model_->SetCaptionText(index, kCaptionLine, picture.caption);
    }
    // The entries exist by now, so a change of size here reloads them all.
    FitThumbnails();
    busy_->SetAnimate(false);
    busy_->hide();
    viewer_->show();
  }
  filling_ = false;
}

// Lets the work fill the shell's shared preview list and copies the outcome into a row. After the
// work's call the method uses only locals and the list, no member, which is what allows the window
// to be gone by then.
PreviewRow frmflash::MakeOwnRow(ProductDocument& work, const std::function<void(const QString&)>& busy) {
  PreviewRow row;
  EditorLists* lists = shell_.PreviewLists();
  if (!lists) {
    LogSkippedStep("the work's own preview row", QStringLiteral("the window has no preview list"));
    return row;
  }
  PreviewPictures& preview = lists->preview;
  // The list is shared, so pictures of an earlier preview have to go first.
  preview.viewer.Clear();
  preview.busy_listener = busy;
  // The window may go while events run; the list stays, and forgets the window either way.
  row.complete = work.CreateThumbImageArray();
  // The listener refers to the caller's busy callback and must not outlive this call.
  preview.busy_listener = nullptr;
  for (int i = 0; i < preview.viewer.Count(); ++i) {
    PreviewRowPicture picture;
    picture.path = preview.viewer.FileName(i);
    picture.caption = preview.viewer.CaptionText(i, kNameCaption);
    // An entry whose file does not exist stays in the row, marked as missing, and makes the row
    // incomplete: 12 entries with one file absent give 12 pictures and complete false.
    picture.missing = !QFileInfo::exists(picture.path);
    if (picture.missing) row.complete = false;
    row.pictures.push_back(std::move(picture));
  }
  return row;
}

void frmflash::Command1_Click() {
  hide();
  shell_.Windows().ShowModalForm(false, nullptr, false);
  Unload();
}

// Uploads only a work that passes CheckAllPages, and only when online. A failed check goes back to
// the editor and opens the check list; being offline shows a warning and leaves the preview open.
// state and shell are local references, so the steps after Unload do not depend on the window.
void frmflash::Command2_Click() {
  AppState& state = state_;
  PreviewShell& shell = shell_;
  if (!state.CurrentWork) return;
  if (!state.CurrentWork->CheckAllPages()) {
    shell.Windows().ShowModalForm(false, nullptr, false);
    hide();
    Unload();
    shell.ShowCheckList();
    return;
  }
  if (!shell.IsOnline()) {
    shell.ShowMessage(LanguageText(state, Texts::kNoConnection), LanguageText(state, Texts::kMessageTitle),
                      MessageIcon::Warning);
    return;
  }
  shell.UnloadCheckList();
  TaskInputs inputs;
  SkipFailedStep(shell.Tasks().StartTask(QString::fromLatin1(kTaskUploadAlbum), inputs),
                 "the progress window is modal, so no other task runs while this window takes a click");
}

// Cancel ends here. No starts the task with untouched inputs; Yes adds the path that MusicPathOf
// makes of the chosen files, and the task starts even when the file dialog was cancelled.
void frmflash::Command3_Click() {
  const PreviewShell::MusicAnswer answer = shell_.AskForMusic(LanguageText(state_, Texts::kAskMusic));
  if (answer == PreviewShell::MusicAnswer::Cancel) return;
  TaskInputs inputs;
  if (answer == PreviewShell::MusicAnswer::Yes)
    inputs.MusicPath =
        MovieExports::MusicPathOf(shell_.ChooseMusic(LanguageText(state_, Texts::kChooseMusicTitle)));
  SkipFailedStep(shell_.Tasks().StartTask(QString::fromLatin1(kTaskMakeEAlbum), inputs),
                 "the progress window is modal, so no other task runs while this window takes a click");
}

void frmflash::Command4_Click() {
  TaskInputs inputs;
  SkipFailedStep(shell_.Tasks().StartTask(QString::fromLatin1(kTaskMakeScreenSaver), inputs),
                 "the progress window is modal, so no other task runs while this window takes a click");
}

// Deferred, since the callers are still inside a click of one of this window's buttons.
void frmflash::Unload() { deleteLater(); }

void frmflash::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

// The viewer, the still picture and the busy indicator share one rectangle, and ShowFlash decides
// which of them is seen. For 1000 by 700 with an upload button 34 high, the view covers rows 5 to
// 655 and the button starts at 661, leaving a gap of 5 pixels.
void frmflash::LayOut() {
  const int w = width(), h = height();
  const int upload_w = std::max(upload_->minimumWidth(), upload_->sizeHint().width());
  const int upload_h = std::max(upload_->minimumHeight(), upload_->sizeHint().height());
  const int back_w = std::max(back_->minimumWidth(), back_->sizeHint().width());
  const int back_h = std::max(back_->minimumHeight(), back_->sizeHint().height());
  const QRect view(kMarginPx, kMarginPx, std::max(0, w - 2 * kMarginPx),
                   std::max(0, h - upload_h - 2 * kMarginPx - kMarginPx));
  for (QWidget* widget :
       {static_cast<QWidget*>(viewer_), static_cast<QWidget*>(still_), static_cast<QWidget*>(busy_)})
    widget->setGeometry(view);
  upload_->setGeometry(w - upload_w - kMarginPx, h - upload_h - kMarginPx, upload_w, upload_h);
  back_->setGeometry(kMarginPx, h - back_h - kMarginPx, back_w, back_h);
  // right() is the last column inside, hence the + 1: a back button 93 wide at 5 ends at 97 and
  // the next one starts at 103.
  ealbum_->setGeometry(back_->geometry().right() + 1 + kMarginPx, back_->y(), back_w, back_h);
  screen_saver_->setGeometry(ealbum_->geometry().right() + 1 + kMarginPx, back_->y(), back_w, back_h);
  FitThumbnails();
  FitStillPicture();
}

void frmflash::FitStillPicture() {
  // Nothing to do until a note book picture has been made, or while the label has no area.
  if (still_picture_.isNull() || still_->width() <= 0 || still_->height() <= 0) return;
  // The whole spread as large as the view allows, never larger than it was made.
  const qreal ratio = still_->devicePixelRatioF();
  // Computed in device pixels. At ratio 2 a label of 800 by 600 has 1600 by 1200; a picture of
  // 3000 by 1000 bounds that to 1600 by 1000 and is scaled to 1600 by 533.
  const QSize room = (QSizeF(still_->size()) * ratio).toSize().boundedTo(still_picture_.size());
  QPixmap shown =
      QPixmap::fromImage(still_picture_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  // Without the ratio the label would take device pixels for logical ones and show the picture too
  // large on a scaled screen.
  shown.setDevicePixelRatio(ratio);
  still_->setPixmap(shown);
}

void frmflash::FitThumbnails() {
  // Spreads are about twice as wide as high: three to a row, as large as the viewer allows.
  const int inner = viewer_->viewport()->width() > 0 ? viewer_->width() - 24 : 0;
  // A viewer 990 wide has an inner width of 966; less four gaps of 16 that is 902, a third is 300,
  // and less 12 the cell is 288 by 144. A narrow viewer stops at 120 by 60.
  const int cell_w = std::max(120, (inner - (kColumns + 1) * kViewerSpacing) / kColumns - 12);
  const QSize size(cell_w, cell_w / 2);
  // A resize that leaves the cell size alone, such as a change of height only, returns here and
  // spares reading every file again.
  if (size == model_->ThumbnailSize()) return;
  model_->SetThumbnailSize(size);
  viewer_->SetThumbnailSize(size);
  for (int i = 0; i < int(made_.pictures.size()) && i < model_->Count(); ++i)
    model_->LoadFile(i, made_.pictures[std::size_t(i)].path);
}

// Returns null when no work is open or saving fails, so the preview does not open on a work that
// could not be saved.
frmflash* OpenPreviewWindow(AppState& state, PreviewShell& shell) {
  ProductDocument* work = state.CurrentWork.get();
  if (!work) return nullptr;
  // The current page goes into the work before the album is written; an index without a page skips
  // that step and counts as success.
  Result<void> saved = work->HasPage(state.CurrentPageIndex) ? work->SavePage(state.CurrentPageIndex) : Ok();
  // Runs only if the page was saved. The separator is added here: folder C:\Works\A1 and name Trip
  // give C:\Works\A1\Trip.wrk.
  if (saved)
    saved =
        work->SaveAlbum(state.CurrentWorkFolder + QLatin1Char('\\') + work->name + QStringLiteral(".wrk"));
  if (!saved) {
    shell.ShowMessage(
        FailureText(state, Texts::kCouldNotSave, "saving the work for its preview", saved.error()),
        LanguageText(state, Texts::kMessageTitle), MessageIcon::Error);
    return nullptr;
  }
  auto* window = new frmflash(state, shell);
  window->InitAppearanceByProType(work->ProType);
  // The window is shown before it is filled, so that the busy indicator can be seen during
  // rendering.
  shell.Windows().ShowModalForm(true, window, false);
  window->ShowFlash();
  return window;
}
