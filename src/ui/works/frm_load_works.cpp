/*
 * Lists the stored works with their covers and opens or deletes the chosen one. The list starts
 * empty; LoadWorkList reads the works into works_ and fills the model in the same order, so a row
 * number is also an index into works_. SelectionChanged keeps text1_, the chosen work file, and
 * the enabled state of the buttons in step with the selection, and Command3_Click and the key
 * filter rely on both. Opening a work, going back and cancelling each end by scheduling the page's
 * deletion.
 */
#include "ui/works/frm_load_works.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "platform/paths.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/skin.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/controls/window_services.h"
#include "ui/works/page_frame.h"
#include "ui/works/work_opening.h"
#include "ui/works/work_shell.h"

#include <QApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>

namespace {

constexpr int kMargin = kPageFrameMargin;
constexpr int kTitleHeight = kPageFrameTitleHeight;
constexpr int kButtonWidth = 112;
constexpr QSize kCoverSize{270, 170};
constexpr int kOlderWorkIconPx = 64;
constexpr int kNameLine = 2;
constexpr int kInformationLine = 1;

}  // namespace

frmLoadWorks::frmLoadWorks(AppState& state, WorkShell& shell, QWidget* parent)
    : QWidget(parent),
      state_(state),
      shell_(shell),
      container_(new QWidget(this)),
      title_strip_(new QWidget(container_)),
      title_(new QLabel(title_strip_)),
      model_(new ThumbnailListModel(state.DecodeMemory, this)),
      list_(new ThumbnailListView(container_)),
      empty_(new QLabel(container_)),
      open_(new QPushButton(this)),
      delete_(new QPushButton(this)),
      back_(new QPushButton(this)),
      cancel_(new QPushButton(this)) {
  setObjectName(QStringLiteral("frmLoadWorks"));
  container_->setObjectName(QStringLiteral("PictureContainer"));
  title_strip_->setObjectName(QStringLiteral("PictureTitle"));
  title_->setObjectName(QStringLiteral("LabelTitle"));
  list_->setObjectName(QStringLiteral("ListWorks"));
  empty_->setObjectName(QStringLiteral("LabelEmpty"));
  open_->setObjectName(QStringLiteral("Command3"));
  delete_->setObjectName(QStringLiteral("Command4"));
  back_->setObjectName(QStringLiteral("Command1"));
  cancel_->setObjectName(QStringLiteral("Command2"));
  for (QWidget* widget : {static_cast<QWidget*>(this), container_, title_strip_})
    widget->setAttribute(Qt::WA_StyledBackground);
  SetSkinPart(this, QStringLiteral("clientform"));
  SetSkinPart(container_, QStringLiteral("clientarea"));
  SetSkinPart(title_strip_, QStringLiteral("toolbar"));
  SetSkinPart(title_, QStringLiteral("heading"));
  SetSkinPart(empty_, QStringLiteral("muted"));
  SetSkinPart(open_, QStringLiteral("buttonhighlight"));

  title_->setText(QStringLiteral("我的作品"));
  title_->setProperty(kLanguageTagProperty, Texts::kMyWorks);
  open_->setText(QStringLiteral("開啟作品"));
  open_->setProperty(kLanguageTagProperty, Texts::kOpenWork);
  delete_->setText(QStringLiteral("刪除作品"));
  delete_->setProperty(kLanguageTagProperty, Texts::kDeleteWork);
  back_->setText(QStringLiteral("返回首頁"));
  back_->setProperty(kLanguageTagProperty, Texts::kBackToHome);
  cancel_->setText(QStringLiteral("取消"));
  cancel_->setProperty(kLanguageTagProperty, Texts::kCancel);
  empty_->setText(QStringLiteral("還沒有作品。"));
  empty_->setProperty(kLanguageTagProperty, Texts::kNoWorksYet);
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setWordWrap(true);
  open_->setIcon(SkinIcon(QStringLiteral("folder-open")));
  delete_->setIcon(SkinIcon(QStringLiteral("trash")));
  for (QPushButton* button : {open_, delete_, back_, cancel_}) {
    button->setMinimumSize(kButtonWidth, kToolbarButtonPx);
    button->setAutoDefault(false);
  }
  ApplyLanguage(this, state_);

  model_->SetThumbnailSize(kCoverSize);
  list_->SetListModel(model_);
  list_->SetThumbnailSize(kCoverSize);
  list_->SetHorizontal(false);
  list_->SetSpacingPixels(kMargin);
  // Both buttons wait for a selection, and the notice for an empty list stays hidden until
  // LoadWorkList knows that there are no works. Hiding back_ matches ShowFormType(0).
  open_->setEnabled(false);
  delete_->setEnabled(false);
  empty_->hide();
  back_->hide();

  // An item view gets a new selection model when its model is set, so this connection has to come
  // after SetListModel.
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &frmLoadWorks::SelectionChanged);
  connect(list_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) Command3_Click();
  });
  list_->installEventFilter(this);
  connect(open_, &QPushButton::clicked, this, &frmLoadWorks::Command3_Click);
  connect(delete_, &QPushButton::clicked, this, &frmLoadWorks::DeleteWork);
  connect(back_, &QPushButton::clicked, this, &frmLoadWorks::Back);
  connect(cancel_, &QPushButton::clicked, this, &frmLoadWorks::Cancel);
  LayOut();
}

frmLoadWorks::~frmLoadWorks() = default;

// Type 0 offers Cancel and any other type offers Back, never both. LayOut follows because the
// visible one takes the place at the left edge.
void frmLoadWorks::ShowFormType(std::int16_t type) {
  back_->setVisible(type != 0);
  cancel_->setVisible(type == 0);
  LayOut();
}

// Override cursors are stacked, so a return added between the two cursor calls would leave the
// wait cursor on.
void frmLoadWorks::LoadWorkList() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  model_->Clear();
  text1_.clear();
  works_ = ListStoredWorks(state_.AppFolder);
  const QLocale locale(QLocale::Chinese, QLocale::Taiwan);
  for (const StoredWork& work : works_) {
    const int index = model_->Append();
    model_->SetFileName(index, work.work_file);
    model_->SetCaptionText(index, kNameLine, work.name);
    QString information;
    // An older work shows a fixed note and a book icon in place of product name and time of
    // change. For other works the dot is added only when there is a product name before it.
    if (work.older_format) {
      information = LanguageText(state_, Texts::kOlderWork);
      model_->SetCaptionFont(index, kInformationLine, QStringLiteral("181,71,8"), 0, QString(), QString());
      model_->SetPicture(index, SkinIconImage(QStringLiteral("book"), kOlderWorkIconPx,
                                              SkinColours::kMutedText, devicePixelRatioF()));
    } else {
      information = work.product_name;
      if (!information.isEmpty()) information += QStringLiteral(" · ");
      information += LanguageText(state_, Texts::kLastModified) +
                     locale.toString(work.modified, QStringLiteral("yyyy/MM/dd HH:mm"));
    }
    model_->SetCaptionText(index, kInformationLine, information);
    // A cover that decodes replaces the book icon set above; empty or unreadable data leaves the
    // picture as it was.
    if (!work.cover.isEmpty()) {
      const QImage cover = QImage::fromData(work.cover);
      if (!cover.isNull()) model_->SetPicture(index, cover);
    }
  }
  empty_->setVisible(works_.empty());
  list_->setVisible(!works_.empty());
  if (!works_.empty()) list_->SetSelectedIndex(0);
  // Called directly because an empty list may send no selection signal, and the buttons must still
  // be switched off.
  SelectionChanged();
  QApplication::restoreOverrideCursor();
}

// chosen is tested before works_ is indexed, so an index of -1 is never used. A work in the older
// format can be deleted, but the open button stays off for it.
void frmLoadWorks::SelectionChanged() {
  const int selected = list_->SelectedIndex();
  const bool chosen = selected >= 0 && selected < int(works_.size());
  text1_ = chosen ? works_[std::size_t(selected)].work_file : QString();
  open_->setEnabled(chosen && !works_[std::size_t(selected)].older_format);
  delete_->setEnabled(chosen);
}

void frmLoadWorks::Command3_Click() {
  if (text1_.isEmpty()) return;
  AppState& state = state_;
  WorkShell& shell = shell_;
  // The copy keeps its value even if a selection change rewrites text1_ during the call. When
  // opening fails the page stays with its list.
  const QString work_file = text1_;
  // Opening shows the editor in place of this list; the list stays for the way back.
  if (OpenStoredWork(state, shell, work_file)) Unload();
}

void frmLoadWorks::DeleteWork() {
  const int selected = list_->SelectedIndex();
  if (selected < 0 || selected >= int(works_.size())) return;
  // A copy rather than a reference into works_, so name and folder stay valid even if the list is
  // reloaded while a message is up.
  const StoredWork work = works_[std::size_t(selected)];
  // The path is empty when no work is open, which skips the comparison. Otherwise full paths are
  // compared, so that the folder of the open work is not removed while it is being edited.
  const QString open_folder = state_.CurrentWork ? ResolvePath(state_.CurrentWorkFolder) : QString();
  if (!open_folder.isEmpty() &&
      WorksFolder(state_.AppFolder) + QLatin1Char('/') + work.folder_name == open_folder) {
    shell_.ShowMessage(LanguageText(state_, Texts::kOpenWorkNotDeleted), MessageIcon::Information);
    return;
  }
  if (!shell_.AskYesNo(LanguageText(state_, Texts::kAskDeleteWork) + work.name, MessageIcon::Question))
    return;
  if (const Result<void> deleted = DeleteStoredWork(state_.AppFolder, work.folder_name); !deleted) {
    qWarning().noquote() << "work not deleted:" << deleted.error();
    shell_.ShowMessage(
        LanguageText(state_, Texts::kWorkNotDeleted) + LanguageText(state_, Texts::kWorkFilesInUse),
        MessageIcon::Error);
  }
  // The list is read again after a failed deletion too, so that it shows what is stored now.
  LoadWorkList();
  // LoadWorkList selects the first row, so the old position is restored here. Deleting row 4 of
  // five works gives min(4, 3) = 3, the new last row; deleting row 1 keeps 1, where the next work
  // now stands.
  if (!works_.empty()) list_->SetSelectedIndex(std::min(selected, int(works_.size()) - 1));
}

void frmLoadWorks::Back() {
  hide();
  shell_.Windows().ShowProductHome();
  Unload();
}

// Without an open work there is nothing to return to, so the product home is shown instead.
void frmLoadWorks::Cancel() {
  hide();
  if (state_.CurrentWork) {
    shell_.Windows().ShowModalForm(false, nullptr, false);
  } else {
    shell_.Windows().ShowProductHome();
  }
  Unload();
}

// deleteLater waits for the event loop, so the slot of a button on this page can finish before the
// page is destroyed.
void frmLoadWorks::Unload() { deleteLater(); }

// The filter sees the keys before the list does. Returning true keeps the list from handling them
// as well; with the matching button off, the key goes on to the list.
bool frmLoadWorks::eventFilter(QObject* watched, QEvent* event) {
  // Enter opens the chosen work and Delete deletes it, as the buttons do.
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && open_->isEnabled()) {
      Command3_Click();
      return true;
    }
    if (key == Qt::Key_Delete && delete_->isEnabled()) {
      DeleteWork();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void frmLoadWorks::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void frmLoadWorks::LayOut() {
  const int w = width();
  const int button_h = std::max(kToolbarButtonPx, open_->sizeHint().height());
  const int bottom = LayOutPageFrame(size(), button_h, container_, title_strip_, title_);
  const QRect content(kMargin, kTitleHeight + kMargin, std::max(0, container_->width() - 2 * kMargin),
                      std::max(0, container_->height() - kTitleHeight - 2 * kMargin));
  // The list and the notice share one rectangle, as LoadWorkList shows only one of them at a time.
  list_->setGeometry(content);
  empty_->setGeometry(content);
  const auto width_of = [](QPushButton* button) {
    return std::max(kButtonWidth, button->sizeHint().width());
  };
  int left = kMargin;
  for (QPushButton* button : {back_, cancel_}) {
    if (button->isHidden()) continue;
    button->setGeometry(left, bottom, width_of(button), button_h);
    left += width_of(button) + kMargin;
  }
  // The row is filled from the right edge inwards, so open_ is outermost. Were the margin 10, a
  // page 1000 wide with two buttons of 112 would put open_ at 878 and delete_ at 756.
  int right = w - kMargin;
  for (QPushButton* button : {open_, delete_}) {
    right -= width_of(button);
    button->setGeometry(right, bottom, width_of(button), button_h);
    right -= kMargin;
  }
}
