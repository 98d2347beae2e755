/*
 * Lets the user browse the shop's materials of one kind, select some and download them.
 * GetOnlineResource posts PostData to the service and fills the subject box; ListSubject turns the
 * chosen subject into list entries whose previews load on their own, and PicturePresent removes an
 * entry's loading note. Download hands the selected entries to a download dialog, and Return makes
 * the panel read its lists again and disposes of the window. ResType decides the request, the
 * target folder and the panel list. While the service is asked or a subject is listed the commands
 * are disabled.
 */
#include "ui/online/material_browser.h"

#include "engine/core/language_texts.h"
#include "ui/online/busy_indicator.h"
#include "ui/online/download_dialog.h"
#include "ui/online/material_panel.h"

#include "engine/core/app_state.h"
#include "engine/core/colours.h"
#include "engine/core/language.h"
#include "engine/core/path_texts.h"
#include "engine/document/product_document.h"
#include "engine/online/file_downloader.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/skin.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/controls/window_services.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace {

// The label indexes of LabelInfo.
constexpr int kFilterLabel = 0;
constexpr int kChooseLabel = 1;
constexpr int kBarLabel = 2;
constexpr int kSortLabel = 3;
constexpr int kTitleLabel = 4;
constexpr int kSubjectLabel = 5;

// Caption lines of an item: its Id (kept, not seen) and its loading note. Its download address is
// kept as the entry's file name, which the list never draws; the information line would show it.
constexpr int kIdCaption = 0;
constexpr int kNoteCaption = 2;
// Together with a text colour equal to the list's background, this size keeps the Id out of sight.
constexpr int kUnseenCaptionPoints = 1;
constexpr int kNoteCaptionPoints = 14;
const QString kCaptionFont = QStringLiteral("Arial");

// These positions follow the order of the two addItem calls in the constructor; change both
// together.
constexpr int kEveryProductEntry = 0;
constexpr int kWorkProductEntry = 1;

constexpr int kMargin = 12;
constexpr int kGap = 8;
constexpr int kTitleHeight = 44;
constexpr int kInfoRowHeight = 28;
constexpr int kButtonWidth = 104;
constexpr int kSubjectBoxWidth = 200;
constexpr int kFilterBoxWidth = 150;
constexpr int kSortBoxWidth = 120;
constexpr std::int32_t kBlackColour = 0;

// Packs red into the lowest byte, then green, then blue, the reverse of the usual RRGGBB order.
// Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023.
std::int32_t StoredColour(const QColor& colour) {
  return std::int32_t(colour.red()) | (std::int32_t(colour.green()) << 8) |
         (std::int32_t(colour.blue()) << 16);
}

// Empty when no work is open; the filter's second entry is then blank.
QString WorkProductName(const AppState& state) {
  return state.CurrentWork ? state.CurrentWork->ProductName : QString();
}

QString WorkProductType(const AppState& state) {
  return state.CurrentWork ? state.CurrentWork->ProType : QString();
}

}  // namespace

frmMoreResource::frmMoreResource(AppState& state, FileDownloader& downloader, WindowServices& services,
                                 MaterialPanel& panel, QWidget* parent)
    : QWidget(parent),
      state_(state),
      downloader_(downloader),
      services_(services),
      panel_(panel),
      container_(new QWidget(this)),
      title_bar_(new QWidget(container_)),
      select_info_(new QWidget(this)),
      product_filter_(new QComboBox(title_bar_)),
      subjects_box_(new QComboBox(title_bar_)),
      sort_box_(new QComboBox(title_bar_)),
      model_(new ThumbnailListModel(state.DecodeMemory, this)),
      list_(new ThumbnailListView(container_)),
      wait_(new Dunmorelle(container_)),
      select_all_(new QPushButton(select_info_)),
      select_none_(new QPushButton(select_info_)),
      download_(new QPushButton(this)),
      return_(new QPushButton(this)) {
  setObjectName(QStringLiteral("frmMoreResource"));
  container_->setObjectName(QStringLiteral("PictureContainer"));
  title_bar_->setObjectName(QStringLiteral("PictureTitle"));
  select_info_->setObjectName(QStringLiteral("PictureSelectInfo"));
  product_filter_->setObjectName(QStringLiteral("Combo2"));
  subjects_box_->setObjectName(QStringLiteral("Combosubject"));
  sort_box_->setObjectName(QStringLiteral("Combo1"));
  list_->setObjectName(QStringLiteral("PictureList"));
  wait_->setObjectName(QStringLiteral("dunmorelle"));
  select_all_->setObjectName(QStringLiteral("LabelSelectAll"));
  select_none_->setObjectName(QStringLiteral("LabelSelectNothing"));
  download_->setObjectName(QStringLiteral("Command2"));
  return_->setObjectName(QStringLiteral("Command5"));
  for (QWidget* widget : {static_cast<QWidget*>(this), container_, title_bar_, select_info_})
    widget->setAttribute(Qt::WA_StyledBackground);
  SetSkinPart(this, QStringLiteral("clientform"));
  SetSkinPart(container_, QStringLiteral("panel"));
  SetSkinPart(title_bar_, QStringLiteral("toolbar"));
  SetSkinPart(download_, QStringLiteral("buttonhighlight"));
  SetSkinPart(select_all_, QStringLiteral("link"));
  SetSkinPart(select_none_, QStringLiteral("link"));

  struct LabelText {
    // Serves both as the position in labels_ and as the number in the object name, so index 3 is
    // found as LabelInfo3.
    int index;
    QWidget* parent;
    // 0 marks a caption that is the same in every language and gets no language tag, as for the
    // bar.
    int text;
    const char16_t* caption;
  };
  const LabelText label_texts[] = {
      {kFilterLabel, title_bar_, Texts::kMaterialFilter, u"分類"},
      {kChooseLabel, select_info_, Texts::kSelectLabel, u"選擇："},
      {kBarLabel, select_info_, 0, u"|"},
      {kSortLabel, title_bar_, Texts::kSortOrder, u"排序方式"},
      {kTitleLabel, title_bar_, Texts::kMaterialBrowserTitle, u"添加素材"},
      {kSubjectLabel, title_bar_, Texts::kMaterialSubject, u"主題"},
  };
  for (const LabelText& item : label_texts) {
    auto* label = new QLabel(QString::fromUtf16(item.caption), item.parent);
    label->setObjectName(QStringLiteral("LabelInfo%1").arg(item.index));
    if (item.text > 0) label->setProperty(kLanguageTagProperty, item.text);
    labels_[item.index] = label;
  }
  SetSkinPart(labels_[kTitleLabel], QStringLiteral("heading"));
  SetSkinPart(labels_[kBarLabel], QStringLiteral("muted"));
  select_all_->setText(QStringLiteral("全選"));
  select_all_->setProperty(kLanguageTagProperty, Texts::kSelectAll);
  select_none_->setText(QStringLiteral("全不選"));
  select_none_->setProperty(kLanguageTagProperty, Texts::kSelectNone);
  download_->setText(QStringLiteral("下載"));
  download_->setProperty(kLanguageTagProperty, Texts::kMaterialDownload);
  return_->setText(QStringLiteral("返回"));
  return_->setProperty(kLanguageTagProperty, Texts::kBack);
  for (QPushButton* button : {select_all_, select_none_, download_, return_}) {
    button->setAutoDefault(false);
    button->setCursor(button == select_all_ || button == select_none_ ? Qt::PointingHandCursor
                                                                      : Qt::ArrowCursor);
  }
  for (QPushButton* button : {download_, return_}) button->setMinimumSize(kButtonWidth, kToolbarButtonPx);
  // Must follow the tags above and precede LayOut, which sizes labels and buttons by their
  // captions.
  ApplyLanguage(this, state_);

  // The sort box has never had entries or an effect; it keeps its place in the title bar unseen, so
  // that no empty box is shown.
  sort_box_->hide();
  labels_[kSortLabel]->hide();

  // The model and the list each hold a thumbnail size; they are set together here and in
  // ProductFilterChanged, so that pictures and cells agree.
  model_->SetThumbnailSize(QSize(kThumbnailSide, kThumbnailSide));
  // Limits previews to the service's own host; ListSubject carries on when LoadAddress turns down
  // an address elsewhere.
  model_->SetAllowedHost(QUrl(state_.Build.ServiceAddress).host());
  list_->SetListModel(model_);
  list_->SetThumbnailSize(QSize(kThumbnailSide, kThumbnailSide));
  list_->setSelectionMode(QAbstractItemView::MultiSelection);
  // The list has the keyboard focus while the user works in it, so its Ctrl+A has to be caught
  // before the list handles it itself.
  list_->installEventFilter(this);

  wait_->SetEnableCancel(false);
  wait_->hide();

  product_filter_->addItem(LanguageText(state_, Texts::kEveryProduct));
  product_filter_->addItem(WorkProductName(state_));
  product_filter_->setCurrentIndex(kEveryProductEntry);
  // The filter has its entries by now and the connections are made below, so filling it sends no
  // request. The first request is left to the caller.
  loading_ = false;

  connect(product_filter_, &QComboBox::currentIndexChanged, this, &frmMoreResource::ProductFilterChanged);
  connect(subjects_box_, &QComboBox::currentIndexChanged, this, &frmMoreResource::ListSubject);
  connect(list_, &ThumbnailListView::EntryNotice, this, &frmMoreResource::PicturePresent);
  connect(select_all_, &QPushButton::clicked, this, &frmMoreResource::SelectAll);
  connect(select_none_, &QPushButton::clicked, this, &frmMoreResource::SelectNothing);
  connect(download_, &QPushButton::clicked, this, &frmMoreResource::Download);
  connect(return_, &QPushButton::clicked, this, &frmMoreResource::Return);
  LayOut();
}

frmMoreResource::~frmMoreResource() = default;

// An index outside the array gives nullptr, so callers have to check.
QLabel* frmMoreResource::LabelInfo(int index) const {
  return index >= 0 && index < int(std::size(labels_)) ? labels_[index] : nullptr;
}

// More than looks: with the filter hidden, ProductFilterChanged ignores changes and Download does
// not treat the material as being for the work's product. LayOut then gives the freed room to the
// title.
void frmMoreResource::Combo2Visible(bool visible) {
  product_filter_->setVisible(visible);
  labels_[kFilterLabel]->setVisible(visible);
  LayOut();
}

QList<int> frmMoreResource::SelectedItems() const {
  QList<int> rows;
  for (const QModelIndex& index : list_->selectionModel()->selectedIndexes()) rows << index.row();
  // The selection model promises no order. Sorting makes the download follow the list: rows picked
  // as 5, then 2, come out as 2, 5.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void frmMoreResource::ShowBusy(bool busy) {
  if (busy) {
    wait_->SetCaption(LanguageText(state_, Texts::kFetchingSubjects));
    // The indicator takes the list's place exactly; the list keeps its geometry even while hidden.
    wait_->setGeometry(list_->geometry());
    wait_->show();
    wait_->raise();
    wait_->SetAnimate(true);
  } else {
    wait_->SetAnimate(false);
    wait_->hide();
  }
}

// While the service is asked or a subject is listed, nothing may leave the window or start another
// request: the answer would come back to a window that is gone.
void frmMoreResource::SetCommandsEnabled(bool enabled) {
  for (QWidget* widget : std::initializer_list<QWidget*>{download_, return_, product_filter_, subjects_box_,
                                                         select_all_, select_none_})
    widget->setEnabled(enabled);
}

// Asks the service for the subjects matching PostData and lists the first one. Callers set ResType
// and PostData beforehand. It does nothing while a request is running or after Return.
void frmMoreResource::GetOnlineResource() {
  if (requesting_ || left_) return;
  requesting_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  list_->hide();
  ShowBusy(true);
  SetCommandsEnabled(false);
  // The window can be destroyed during PostUrl; this pointer is how the code below finds out.
  QPointer<frmMoreResource> self(this);
  const QString answer = downloader_.PostUrl(SubjectRequestAddress(state_.Build.ServiceAddress, ResType),
                                             PostData.toUtf8(), true);
  // Restored before the check for self: the override cursor belongs to the application, so it must
  // be given back even when the window is gone.
  QApplication::restoreOverrideCursor();
  if (!self) return;  // the window went while the service was asked: the answer is dropped
  requesting_ = false;
  // A failure keeps the subjects that were there.
  if (Result<std::vector<MaterialSubject>> read = ReadMaterialSubjects(answer); read) {
    subjects_ = std::move(*read);
    subjects_held_ = true;
    // Clearing the box and adding its first entry both change the current index; unblocked, they
    // would run ListSubject in the middle of the refill.
    const QSignalBlocker blocker(subjects_box_);
    subjects_box_->clear();
    for (const MaterialSubject& subject : subjects_) subjects_box_->addItem(subject.name);
  }
  ShowBusy(false);
  model_->Clear();
  list_->show();
  SetCommandsEnabled(true);
  // After a failed read the box still holds the earlier subjects, so the first of those is listed
  // again. With no subject at all, the list stays empty.
  if (subjects_box_->count() > 0) {
    {
      // The index may already be 0, in which case no signal would come. Blocking it and calling
      // ListSubject directly lists the subject exactly once either way.
      const QSignalBlocker blocker(subjects_box_);
      subjects_box_->setCurrentIndex(0);
    }
    ListSubject(0);
  }
}

// Replaces the list with the groups of the subject at this position in the box. A negative
// position, as the box reports when it has no entry, only empties the list.
void frmMoreResource::ListSubject(int position) {
  // Matched by the restore at the end. A return added in between would leave the wait cursor on
  // for the whole application.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  model_->Clear();
  if (subjects_held_ && position >= 0) {
    ShowBusy(true);
    list_->hide();
    SetCommandsEnabled(false);
    // Clears a cancel left from earlier work, which would otherwise end the loop before its first
    // entry.
    state_.CancelLoading = false;
    if (const MaterialSubject* subject = FindSubjectByIndex(subjects_, position)) {
      // Holds back repainting while entries are added; it must be switched on again below, or the
      // list would stay frozen.
      list_->setUpdatesEnabled(false);
      const QString unseen = ColorToRgbText(StoredColour(list_->palette().color(QPalette::Base)));
      const QString note = LanguageText(state_, Texts::kLoadingNote);
      for (const MaterialGroup& group : subject->groups) {
        // A cancel keeps the entries already added and skips the rest.
        if (state_.CancelLoading) break;
        const int item = model_->Append();
        const QString preview = ServiceFileAddress(state_.Build.ServiceAddress, group.preview_img);
        model_->SetCaptionText(item, kIdCaption, group.id);
        model_->SetCaptionFont(item, kIdCaption, unseen, kUnseenCaptionPoints, kCaptionFont, QString());
        // The entry's file name is the address of the material itself, not of its preview;
        // Download reads it back from here.
        model_->SetFileName(item, ServiceFileAddress(state_.Build.ServiceAddress, group.tp_url));
        model_->SetCaptionText(item, kNoteCaption, note);
        model_->SetCaptionFont(item, kNoteCaption, ColorToRgbText(kBlackColour), kNoteCaptionPoints,
                               kCaptionFont, QString());
        // A refused preview costs only the picture: the entry stays, and with its Id and address
        // it can still be selected and downloaded.
        SkipFailedStep(model_->LoadAddress(item, QUrl(preview)), "a preview from elsewhere is not fetched");
      }
      list_->setUpdatesEnabled(true);
    }
  }
  list_->ClearSelection();
  list_->show();
  ShowBusy(false);
  list_->Refresh();
  SetCommandsEnabled(true);
  QApplication::restoreOverrideCursor();
}

// Takes the loading note off an entry once its picture is there. An entry whose note is already
// empty is left alone, which spares a redraw on repeated notices.
void frmMoreResource::PicturePresent(int index, bool present) {
  if (!present || model_->CaptionText(index, kNoteCaption).isEmpty()) return;
  model_->SetCaptionText(index, kNoteCaption, QString());
  list_->RedrawEntry(index);
}

// Rebuilds the request for the chosen product and asks the service again. The work's own entry
// sends the product type; any other entry sends an empty type.
void frmMoreResource::ProductFilterChanged(int entry) {
  if (loading_ || product_filter_->isHidden()) return;
  int side = kThumbnailSide;
  if (entry == kWorkProductEntry) {
    // Only accessories for a desk calendar get the larger thumbnails. The product is recognised by
    // its name in the current language, so the work's name and the language text have to match.
    if (ResType == QString::fromUtf16(kGetAccessorize) &&
        WorkProductName(state_) == LanguageText(state_, Texts::kDeskCalendar))
      side = kLargeThumbnailSide;
    PostData = MaterialRequestBody(WorkProductType(state_), QStringLiteral("-1"), state_.Build.EditionID);
  } else {
    PostData = MaterialRequestBody(QString(), QStringLiteral("-1"), state_.Build.EditionID);
  }
  // Set before the request, so the entries ListSubject adds are made at the new size.
  model_->SetThumbnailSize(QSize(side, side));
  list_->SetThumbnailSize(QSize(side, side));
  GetOnlineResource();
}

void frmMoreResource::SelectAll() {
  list_->clearSelection();
  // With no entries the last row would be -1 and the range invalid.
  if (model_->Count() == 0) return;
  // One range from first to last, rows 0 to 4 for five entries, so the selection changes once and
  // not row by row.
  const QItemSelection every(model_->index(0), model_->index(model_->Count() - 1));
  list_->selectionModel()->select(every, QItemSelectionModel::Select);
}

void frmMoreResource::SelectNothing() { list_->clearSelection(); }

void frmMoreResource::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_A && event->modifiers() == Qt::ControlModifier) {
    SelectAll();
    return;
  }
  // Esc is the return button's key: it does what the button does, and nothing while it is disabled.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // The button is disabled while the service is asked or a subject is listed, so Esc cannot
    // leave the window then either.
    if (return_->isEnabled()) Return();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool frmMoreResource::eventFilter(QObject* watched, QEvent* event) {
  // The list's own select-all key is the window's: Ctrl alone with A selects every item, Ctrl with
  // Shift and A nothing.
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_A && (key->modifiers() & Qt::ControlModifier)) {
      if (key->modifiers() == Qt::ControlModifier) SelectAll();
      // Returning true keeps the key from the list, whose own select-all would otherwise run as
      // well.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Works out the target folder, runs the download dialog on the selected entries and then offers to
// go back. If no folder can be named, it says why and stops before any dialog opens.
void frmMoreResource::Download() {
  // The visibility test matters: a hidden filter may still stand on the work's entry.
  const bool on_work = product_filter_->isVisible() && product_filter_->currentIndex() == kWorkProductEntry;
  const Result<QString> target = MaterialTargetFolder(ResType, Savepath, on_work, WorkProductType(state_));
  if (!target) {
    QMessageBox::warning(
        this, LanguageText(state_, Texts::kMessageTitle),
        FailureText(state_, Texts::kOperationNotDone, "naming the work's material folder", target.error()));
    return;
  }
  QList<ResourceItem> items;
  for (const int row : SelectedItems())
    items << ResourceItem{model_->CaptionText(row, kIdCaption), model_->FileName(row)};
  {
    // The inner block destroys the dialog before the question below is asked.
    frmDownload dialog(state_, window());
    dialog.Savepath = *target;
    SkipFailedStep(CreateFolderTree(*target),
                   "the download into a folder that cannot be made fails, and the dialog says so");
    // Folder, job and selection all have to be set before exec, which returns only when the dialog
    // is closed.
    dialog.Fn = MaterialDownloadJob(ResType);
    dialog.SetResourceSelection(subjects_box_->currentText(), items);
    dialog.exec();
  }
  const auto answer = QMessageBox::question(this, LanguageText(state_, Texts::kMessageTitle),
                                            LanguageText(state_, Texts::kDownloadedReturn),
                                            QMessageBox::Yes | QMessageBox::No);
  if (answer == QMessageBox::Yes) Return();
}

// Hands control back to the panel and ends this window's life. It takes effect once: left_ turns
// away a second call and also blocks further requests in GetOnlineResource.
void frmMoreResource::Return() {
  if (left_) return;
  left_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  model_->Clear();
  // Taken before the window goes, so the panel can read its list for the subject last shown here.
  const QString subject = subjects_box_->currentText();
  if (ResType == QString::fromUtf16(kGetBackground)) {
    panel_.FnReadBackgroundList(subject);
  } else if (ResType == QString::fromUtf16(kGetBorder)) {
    panel_.FnReadBorderList(subject);
  } else if (ResType == QString::fromUtf16(kGetMask)) {
    panel_.FnReadMaskList(subject);
  } else if (ResType == QString::fromUtf16(kGetLayout)) {
    panel_.FnReadLayoutList(subject);
  } else if (ResType == QString::fromUtf16(kGetAccessorize)) {
    // Stays set while both lists are read, the one by product first and then the one by subject.
    // The reset below runs for every kind of material.
    panel_.SetNowSetCbo9(true);
    panel_.FnReadResourceList_2(product_filter_->currentText());
    panel_.FnReadResourceList(subject, 0);
  }
  panel_.SetNowSetCbo9(false);
  hide();
  services_.ShowModalForm(false, nullptr, false);
  // Deferred, because the caller, such as Download or a key handler, is still running inside this
  // object.
  deleteLater();
  QApplication::restoreOverrideCursor();
}

void frmMoreResource::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

// Places everything from the window size, working upwards from the buttons at the bottom right;
// the list takes the height that is left. Called again on each resize and whenever the filter is
// shown or hidden.
void frmMoreResource::LayOut() {
  const int w = width();
  const int h = height();
  for (QPushButton* button : {download_, return_})
    button->resize(button->sizeHint().expandedTo(button->minimumSize()));
  return_->move(w - kMargin - return_->width(), h - kMargin - return_->height());
  download_->move(return_->x() - kMargin - download_->width(), return_->y());

  // With the buttons at y = 560 this is 560 - 8 - 28 - 8 = 516, so the container is 504 high from
  // y = 12. The info row then runs from 524 to 552, again 8 above the buttons.
  const int container_bottom = return_->y() - kGap - kInfoRowHeight - kGap;
  container_->setGeometry(kMargin, kMargin, w - 2 * kMargin, container_bottom - kMargin);

  // The row under the list: "選擇：" 全選 | 全不選.
  select_info_->setGeometry(kMargin, container_->geometry().bottom() + 1 + kGap, w / 2, kInfoRowHeight);
  int x = 4;
  for (QWidget* part : std::initializer_list<QWidget*>{labels_[kChooseLabel], select_all_, labels_[kBarLabel],
                                                       select_none_}) {
    const QSize size = part->sizeHint();
    // Centred in the row: a part 20 high in the 28 pixel row starts at y = 4.
    part->setGeometry(x, (kInfoRowHeight - size.height()) / 2, size.width(), size.height());
    x += size.width() + 4;
  }

  title_bar_->setGeometry(1, 1, container_->width() - 2, kTitleHeight);
  const int middle = kTitleHeight / 2;
  // Puts a widget with its right edge at the given x, centred on the title bar's height, and
  // returns its left edge, from which the next one is placed.
  const auto place = [&](QWidget* widget, int right, int width) {
    const int height = widget->sizeHint().height();
    widget->setGeometry(right - width, middle - height / 2, width, height);
    return right - width;
  };
  // From the right edge leftwards: sort box, its label, subject box, its label, filter, its label.
  int right = title_bar_->width() - kMargin;
  // Asks isHidden because LayOut also runs in the constructor, when isVisible is false for every
  // widget, even those meant to be shown.
  if (!sort_box_->isHidden()) {
    right = place(sort_box_, right, kSortBoxWidth) - kGap;
    right = place(labels_[kSortLabel], right, labels_[kSortLabel]->sizeHint().width()) - 2 * kGap;
  }
  // In a title bar 900 wide, without the sort box, right is 888: the box covers 688 to 888 and its
  // label ends at 680.
  right = place(subjects_box_, right, kSubjectBoxWidth) - kGap;
  right = place(labels_[kSubjectLabel], right, labels_[kSubjectLabel]->sizeHint().width()) - 2 * kGap;
  if (!product_filter_->isHidden()) {
    right = place(product_filter_, right, kFilterBoxWidth) - kGap;
    right = place(labels_[kFilterLabel], right, labels_[kFilterLabel]->sizeHint().width()) - 2 * kGap;
  }
  // The title gets what is left over; in a narrow window that could turn negative, so it stops at
  // 0.
  place(labels_[kTitleLabel], right, std::max(0, right - kMargin - 4));

  // Leaves one pixel of the container free at the left, right and bottom, so its edge stays
  // visible around the list.
  const QRect list_rect(1, kTitleHeight + 1, container_->width() - 2,
                        container_->height() - kTitleHeight - 2);
  list_->setGeometry(list_rect);
  wait_->setGeometry(list_rect);
}
