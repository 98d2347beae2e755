/*
 * Builds the work-settings page and, on the create button, turns its choices into a new work. The
 * constructor makes the controls once; InitAppearanceByProType then fits them to a product type,
 * and it may run before or after SetDefaultPage because both refill the page counts from
 * default_page_. Command1_Click checks the name, reads the controls and shows the editor, and from
 * there on works on the shared CurrentWork: it sets folder, name and pages, then starts the task
 * that fills the work. Rows that are hidden take no room, so a change of visibility has to be
 * followed by LayOut.
 */
#include "ui/works/frm_album_name.h"

#include "engine/core/app_state.h"
#include "engine/core/ini_file.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/core/product_tables.h"
#include "engine/core/settings_keys.h"
#include "engine/document/product_document.h"
#include "engine/output/task_codes.h"
#include "engine/output/work_tasks.h"
#include "platform/paths.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/skin.h"
#include "ui/controls/window_services.h"
#include "ui/output/progress_window.h"
#include "ui/works/page_frame.h"
#include "ui/works/work_rules.h"
#include "ui/works/work_shell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr int kMargin = kPageFrameMargin;
constexpr int kTitleHeight = kPageFrameTitleHeight;
constexpr int kCardWidth = 520;
constexpr int kRowHeight = 32;
constexpr int kLabelWidth = 120;
constexpr int kButtonWidth = 112;

}  // namespace

// Members are built in the order the class declares them, so container_ and card_ exist before the
// controls that take them as parent. The two buttons belong to the page itself, outside the
// container. Qt's parent ownership deletes them all with the page.
frmAlbumName::frmAlbumName(AppState& state, WorkShell& shell, QWidget* parent)
    : QWidget(parent),
      state_(state),
      shell_(shell),
      container_(new QWidget(this)),
      title_strip_(new QWidget(container_)),
      title_(new QLabel(title_strip_)),
      card_(new QWidget(container_)),
      summary_(new QLabel(card_)),
      name_label_(new QLabel(card_)),
      name_(new QLineEdit(card_)),
      pages_label_(new QLabel(card_)),
      pages_(new QComboBox(card_)),
      sort_label_(new QLabel(card_)),
      sort_(new QComboBox(card_)),
      orientation_(new QCheckBox(card_)),
      auto_fill_(new QCheckBox(card_)),
      sort_after_import_(new QCheckBox(card_)),
      colour_off_(new QCheckBox(card_)),
      create_(new QPushButton(this)),
      previous_(new QPushButton(this)) {
  setObjectName(QStringLiteral("frmAlbumName"));
  container_->setObjectName(QStringLiteral("PictureContainer"));
  title_strip_->setObjectName(QStringLiteral("PictureTitle"));
  card_->setObjectName(QStringLiteral("FrameSettings"));
  summary_->setObjectName(QStringLiteral("LabelInfo"));
  name_->setObjectName(QStringLiteral("Text6"));
  pages_->setObjectName(QStringLiteral("Combo1"));
  sort_->setObjectName(QStringLiteral("Combo4"));
  orientation_->setObjectName(QStringLiteral("Check1"));
  sort_after_import_->setObjectName(QStringLiteral("Check2"));
  colour_off_->setObjectName(QStringLiteral("Check3"));
  auto_fill_->setObjectName(QStringLiteral("CheckAutoFill"));
  create_->setObjectName(QStringLiteral("Command1"));
  previous_->setObjectName(QStringLiteral("Command2"));
  // Without this attribute a QWidget subclass such as this page does not paint a background given
  // by a style sheet.
  for (QWidget* widget : {static_cast<QWidget*>(this), container_, title_strip_, card_})
    widget->setAttribute(Qt::WA_StyledBackground);
  SetSkinPart(this, QStringLiteral("clientform"));
  SetSkinPart(container_, QStringLiteral("clientarea"));
  SetSkinPart(title_strip_, QStringLiteral("toolbar"));
  SetSkinPart(title_, QStringLiteral("heading"));
  SetSkinPart(card_, QStringLiteral("panel"));
  SetSkinPart(summary_, QStringLiteral("muted"));
  SetSkinPart(create_, QStringLiteral("buttonhighlight"));

  // Stores the text number as a property and sets the built-in wording. The two casts let one
  // helper serve labels, push buttons and check boxes, as the last two are both QAbstractButton.
  // ApplyLanguage is called once all the numbers are in place.
  const auto caption = [](QWidget* widget, const char* text, int number) {
    widget->setProperty(kLanguageTagProperty, number);
    if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(QString::fromUtf8(text));
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(QString::fromUtf8(text));
  };
  caption(title_, "作品設置", Texts::kWorkSettingsTitle);
  caption(name_label_, "作品名稱：", Texts::kWorkNameLabel);
  caption(pages_label_, "頁數：", Texts::kPageCount);
  caption(sort_label_, "排序方式", Texts::kSortOrder);
  caption(orientation_, "依圖框方向填入照片", Texts::kFillByOrientation);
  caption(auto_fill_, "自動填充", Texts::kToolAutoFill);
  caption(sort_after_import_, "匯入後依排序方式排列照片", Texts::kSortAfterImport);
  caption(colour_off_, "永久停用色彩優化", Texts::kColourOffForGood);
  caption(create_, "建立新作品", Texts::kTaskCreateWork);
  caption(previous_, "上一步", Texts::kPrevious);
  ApplyLanguage(this, state_);

  // The order of the rows matters: SortOrder returns the combo box index, so moving a row changes
  // which order a number stands for. The date row is second and so gives 1.
  const struct {
    const char* built_in;
    int number;
  } sorts[] = {{"依名稱", Texts::kSortByName},
               {"依拍攝日期", Texts::kSortByDate},
               {"依色調", Texts::kSortByHue},
               {"依相似度", Texts::kSortBySimilarity}};
  // Combo box items carry no language number of their own, so each text is looked up here, and the
  // built-in wording stands in when the lookup comes back empty.
  for (const auto& item : sorts) {
    const QString text = LanguageText(state_, item.number);
    sort_->addItem(text.isEmpty() ? QString::fromUtf8(item.built_in) : text);
  }
  sort_->setCurrentIndex(0);
  name_->setMaxLength(100);
  // Showing the editor for a product leaves this option ticked, so a new step starts ticked.
  orientation_->setChecked(true);
  auto_fill_->setChecked(true);
  sort_after_import_->setChecked(false);
  // Unlike the boxes above, this one starts from the stored setting, and Command1_Click writes it
  // back as 1 or 0. A value other than exactly 1 shows the box unticked.
  colour_off_->setChecked(ReadIniValue(SettingsKeys::kSettingSection, SettingsKeys::kForceDisabledAutoColor,
                                       ShowMessageIniPath(state_.AppFolder)) == QLatin1String("1"));
  for (QPushButton* button : {create_, previous_}) {
    button->setMinimumSize(kButtonWidth, kToolbarButtonPx);
    button->setAutoDefault(false);
  }
  connect(create_, &QPushButton::clicked, this, &frmAlbumName::Command1_Click);
  connect(previous_, &QPushButton::clicked, this, &frmAlbumName::Command2_Click);
  connect(name_, &QLineEdit::returnPressed, this, &frmAlbumName::Command1_Click);
  LayOut();
}

frmAlbumName::~frmAlbumName() = default;

// The page count is offered only for a type that neither sizes its own page list nor is a print
// order. The final LayOut is needed because each hidden row lets the rows below it move up.
void frmAlbumName::InitAppearanceByProType(const QString& product_type) {
  product_type_ = product_type;
  const bool counts = !SizesItsOwnPageList(product_type) && product_type != QLatin1String(kProductPhotoPrint);
  pages_label_->setVisible(counts);
  pages_->setVisible(counts);
  // A print order has no pages to fill.
  const bool book = product_type != QLatin1String(kProductPhotoPrint);
  for (QWidget* option : {static_cast<QWidget*>(orientation_), static_cast<QWidget*>(auto_fill_),
                          static_cast<QWidget*>(sort_after_import_)})
    option->setVisible(book);
  FillPageCounts();
  // The line is put together from the parts that exist. With a product, a theme caption and 12
  // photos it reads product name, theme wording, caption, dot, photo wording, 12, unit; with
  // photos alone the dot is left out. With no part at all the label is hidden and takes no room.
  const ProductDocument* work = state_.CurrentWork.get();
  QString summary = work ? work->ProductName : QString();
  if (work && !work->NewCaption.isEmpty())
    summary += LanguageText(state_, Texts::kCaptionTheme) + work->NewCaption;
  const QStringList& photos = state_.NewWorkPhotoList;
  if (!photos.isEmpty()) {
    if (!summary.isEmpty()) summary += QStringLiteral(" · ");
    summary += LanguageText(state_, Texts::kPhotosChosen) + QString::number(photos.size()) +
               LanguageText(state_, Texts::kPhotosChosenUnit);
  }
  summary_->setText(summary);
  summary_->setVisible(!summary.isEmpty());
  LayOut();
}

// The refill selects the new default, so a count the user had already picked is replaced.
void frmAlbumName::SetDefaultPage(std::int16_t pages) {
  default_page_ = pages;
  FillPageCounts();
}

// Each count is stored as item data as well as text, and Command1_Click reads the data. With
// choices 20, 30 and 40 and a default of 30, chosen ends at 1; a default that is not in the list
// leaves the first entry selected. Without an open work both limits are passed as 0.
void frmAlbumName::FillPageCounts() {
  const ProductDocument* work = state_.CurrentWork.get();
  const std::vector<int> counts =
      PageCountChoices(work ? work->Minpage : 0, work ? work->Maxpage : 0, default_page_);
  pages_->clear();
  int chosen = 0;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    pages_->addItem(QString::number(counts[i]), counts[i]);
    if (counts[i] == default_page_) chosen = int(i);
  }
  pages_->setCurrentIndex(chosen);
}

int frmAlbumName::SortOrder() const { return sort_->currentIndex(); }

// state, shell and the name are held in locals because the members are gone once the page is
// unloaded. Everything after ShowEditorForProduct uses locals only, and a step added there must do
// the same.
void frmAlbumName::Command1_Click() {
  AppState& state = state_;
  WorkShell& shell = shell_;
  const QString name = name_->text();
  // A result of 0 means the name can be used. Otherwise the text is selected so that typing
  // replaces it, and the return comes before any setting or work has been changed.
  if (const int problem = WorkNameCheckText(CheckNewWorkName(state.AppFolder, name)); problem != 0) {
    shell.ShowMessage(LanguageText(state, problem), MessageIcon::Information);
    name_->setFocus();
    name_->selectAll();
    return;
  }
  if (!state.CurrentWork) return;
  // Everything this step decides is taken now: showing the editor unloads this page.
  const int pages = pages_->currentData().toInt();
  const bool auto_fill = auto_fill_->isChecked();
  const bool sort_after_import = sort_after_import_->isChecked();
  // This option goes into the shared state, before the editor is shown, while the filling and
  // sorting options travel later in the task's inputs.
  state.FillFramesByOrientation = orientation_->isChecked();
  const QString colour_off = colour_off_->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  // A failed write does not stop the creation: the reason goes to the log, the user gets a warning
  // and the code carries on.
  if (const Result<void> written =
          WriteIniValue(SettingsKeys::kSettingSection, SettingsKeys::kForceDisabledAutoColor, colour_off,
                        ShowMessageIniPath(state.AppFolder));
      !written) {
    qWarning().noquote() << "work settings not written:" << written.error();
    shell.ShowMessage(LanguageText(state, Texts::kWorkSettingsNotWritten), MessageIcon::Warning);
  }
  // A print order passes its own type here. Other products pass an empty one and give their real
  // type in the second call below, once the work has pages.
  const bool photo_prints = state.CurrentWork->ProType == QLatin1String(kProductPhotoPrint);
  shell.Windows().ShowEditorForProduct(photo_prints ? QString::fromLatin1(kProductPhotoPrint) : QString(),
                                       true);
  // CurrentWork is tested again after the editor call, because the reference taken next needs a
  // work that still exists.
  if (!state.CurrentWork) return;

  ProductDocument& work = *state.CurrentWork;
  if (photo_prints) {
    // A print order: its photos go into the print list, which the print window shows.
    state.CurrentWorkFolder = WorksFolder(state.AppFolder) + QLatin1Char('/') + name;
    work.name = name;
    TaskInputs inputs;
    inputs.ChosenPhotos = state.NewWorkPhotoList;
    SkipFailedStep(shell.Tasks().StartTask(QString::fromLatin1(kTaskCopyPrintPicture), inputs),
                   "the progress window is modal, so no other task runs while this window takes a click");
    // The print list comes to the screen with whatever the copy brought (a failed copy is told by
    // the task; the customer can still add photos there).
    if (state.CurrentWork) shell.Windows().ShowPhotoPrintList();
    return;
  }
  // Folder and name come from the same checked text, so a work called Trip gets the folder Trip
  // below the works folder.
  state.CurrentWorkFolder = WorksFolder(state.AppFolder) + QLatin1Char('/') + name;
  work.name = name;
  // pages is 0 when the combo box had no entries, since the missing item data converts to 0; the
  // work then keeps the pages it has.
  if (!SizesItsOwnPageList(work.ProType) && pages > 0) {
    // The count comes from the step's own list; one the product refuses leaves the theme's pages.
    SkipFailedStep(work.SetPagesCount(pages), "the page count chosen in the work settings");
  }
  // The file is named by AlbumSourceID alone, without an extension: id 15 leads to a file called
  // 15 in the folder of the product type.
  const QString index =
      ResolveBelow(state.AppFolder, QStringLiteral("data\\index\\") + work.ProType + QLatin1Char('\\') +
                                        QString::number(work.AlbumSourceID));
  // The template is applied after SetPagesCount, so it meets the count already chosen. An id of 0,
  // a type that is not a plain file name, or a missing file skips this step and leaves the pages
  // as they are.
  if (work.AlbumSourceID != 0 && IsPlainFileName(work.ProType) && QFileInfo(index).isFile())
    work.SetPageByTemplate(index);

  TaskInputs inputs;
  inputs.ChosenPhotos = state.NewWorkPhotoList;
  inputs.AutoFill = auto_fill;
  inputs.Check2Backup = sort_after_import;
  SkipFailedStep(shell.Tasks().StartTask(QString::fromLatin1(kTaskCreateByTemplate), inputs),
                 "a work that no task filled has no pages, which the check below reports");
  // CurrentWork is read again instead of using the reference work, which would dangle if the task
  // has let the work go.
  if (state.CurrentWork && state.CurrentWork->PagesCount() > 0) {
    shell.Windows().ShowEditorForProduct(state.CurrentWork->ProType, false);
    return;
  }
  // Nothing to edit: the user hears so once and starts again from the home page. A creation that
  // did not come about has said why and let the work go; a work still here was never made.
  if (state.CurrentWork) shell.ShowMessage(LanguageText(state, Texts::kWorkDamaged), MessageIcon::Warning);
  shell.Windows().CloseCurrentWork();
  shell.Windows().ShowProductHome();
}

// Hiding the page does not clear its controls. The theme's photo count decides the way back: any
// photos lead to the photo chooser, none to the theme browser.
void frmAlbumName::Command2_Click() {
  hide();
  if (shell_.ThemePhotoCount() != 0) {
    shell_.ShowPhotoChooserAgain();
  } else {
    shell_.ShowThemeBrowserAgain();
  }
}

void frmAlbumName::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

// LayOutPageFrame has to come first: the card is sized from the container it places, and its
// result is the top of the button row.
void frmAlbumName::LayOut() {
  const int w = width();
  const int button_h = std::max(kToolbarButtonPx, create_->sizeHint().height());
  const int bottom = LayOutPageFrame(size(), button_h, container_, title_strip_, title_);

  // The settings as one card in the middle of the page, one row each.
  struct Row {
    QLabel* label;
    QWidget* field;
  };
  const Row rows[] = {{name_label_, name_},    {pages_label_, pages_}, {sort_label_, sort_},
                      {nullptr, orientation_}, {nullptr, auto_fill_},  {nullptr, sort_after_import_},
                      {nullptr, colour_off_}};
  // The card shrinks with a narrow container. Were the margin 10, a 520 wide card would give
  // field_w 370, and a field would run from 140 to 500, leaving two margins at the right as at the
  // left.
  const int card_w = std::min(kCardWidth, std::max(0, container_->width() - 2 * kMargin));
  const int field_w = card_w - 3 * kMargin - kLabelWidth;
  int y = 2 * kMargin;
  if (!summary_->isHidden()) {
    const int summary_h = summary_->sizeHint().height();
    summary_->setGeometry(2 * kMargin, y, card_w - 4 * kMargin, summary_h);
    y += summary_h + kMargin;
  }
  for (const Row& row : rows) {
    // isHidden is asked rather than isVisible, which is false for every child until the page
    // itself is on screen and would make an early layout skip all rows.
    if (row.field->isHidden()) continue;
    const int row_h = std::max(kRowHeight, row.field->sizeHint().height());
    if (row.label) {
      row.label->setGeometry(2 * kMargin, y, kLabelWidth - kMargin, row_h);
      row.field->setGeometry(2 * kMargin + kLabelWidth, y, field_w - kMargin, row_h);
    } else {
      // A check box is as wide as its caption, so that only the caption answers a click.
      const int box_w = std::min(field_w - kMargin, row.field->sizeHint().width());
      row.field->setGeometry(2 * kMargin + kLabelWidth, y, box_w, row_h);
    }
    y += row_h + kMargin;
  }
  // y already includes one margin below the last row, so one more makes the lower border match the
  // two margins at the top.
  const int card_h = y + kMargin;
  const int area_h = container_->height() - kTitleHeight;
  // The card is centred across and sits a third of the way down the free height: an area of 700
  // and a card of 400 put it 100 below the title strip. When the card is taller than the area the
  // difference is negative and one margin is used.
  card_->setGeometry((container_->width() - card_w) / 2,
                     kTitleHeight + std::max(kMargin, (area_h - card_h) / 3), card_w, card_h);
  // The size hint wins over the usual width when a translated caption needs more room.
  const auto width_of = [](QPushButton* button) {
    return std::max(kButtonWidth, button->sizeHint().width());
  };
  previous_->setGeometry(kMargin, bottom, width_of(previous_), button_h);
  create_->setGeometry(w - kMargin - width_of(create_), bottom, width_of(create_), button_h);
}
