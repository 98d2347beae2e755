/*
 * Lists the page problems found by the last check and takes the user to a page when its row is
 * chosen. The constructor builds the controls, puts them under the window, applies the language
 * and ends with LoadRows, which refills the list and has SetColor stripe it. Each row carries its
 * page entry index under kTagRole; RowChosen selects that entry in the page strip and then has the
 * editor show it.
 */
#include "ui/arrange/check_album_window.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/document/document_services.h"
#include "engine/document/editor_lists.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/skin.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 520;
constexpr int kHeight = 380;
constexpr int kPageColumnWidth = 140;

// The stripes: every other row a shade darker than the panel.
const QColor kStripe(0xF3, 0xF4, 0xF1);
const QColor kPlain(0xFF, 0xFF, 0xFF);

// The problems of a page are notes joined by commas (each note brings its own); a note that stands
// first shows without the comma before it, and one that stands last without the comma after it.
QString ShownProblem(const QString& problem) {
  // Trimming again after each cut lets a run such as ", ，blurred, dark，" shrink to "blurred,
  // dark": the commas at both ends go, in ASCII or full width, and those between notes stay. A
  // text of nothing but commas ends up empty, which also ends the loops.
  QString shown = problem.trimmed();
  while (shown.startsWith(QLatin1Char(',')) || shown.startsWith(QChar(u'，'))) shown = shown.mid(1).trimmed();
  while (shown.endsWith(QLatin1Char(',')) || shown.endsWith(QChar(u'，'))) shown = shown.chopped(1).trimmed();
  return shown;
}

}  // namespace

frmCheckAlbum::frmCheckAlbum(const AppState& state, EditorLists& lists, DocumentWindows& windows,
                             QWidget* owner)
    : QWidget(owner, Qt::Window),
      state_(state),
      lists_(lists),
      windows_(windows),
      hint_(new QLabel),
      list_(new QTreeWidget) {
  setObjectName(QStringLiteral("frmCheckAlbum"));
  setAttribute(Qt::WA_StyledBackground);
  SetSkinPart(this, QStringLiteral("form"));
  setWindowTitle(QStringLiteral("作品檢查"));
  setProperty(kLanguageTagProperty, Texts::kCheckTitle);
  resize(kWidth, kHeight);

  hint_->setObjectName(QStringLiteral("Label1"));
  hint_->setText(QStringLiteral("以下頁面需要注意，點一下即可前往該頁修改。"));
  hint_->setProperty(kLanguageTagProperty, Texts::kCheckHint);
  hint_->setWordWrap(true);
  SetSkinPart(hint_, QStringLiteral("muted"));

  list_->setObjectName(QStringLiteral("ListView1"));
  SetSkinPart(list_, QStringLiteral("findings"));
  list_->setColumnCount(2);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setAllColumnsShowFocus(true);
  list_->header()->setStretchLastSection(true);
  list_->header()->setSectionsMovable(false);
  list_->setColumnWidth(kPageColumn, kPageColumnWidth);
  // The headers are items of the tree's header and not widgets with a language tag, so their texts
  // are looked up here, with built-in words where the language has none.
  const QString page_header = LanguageText(state_, Texts::kCheckPageHeader);
  const QString problem_header = LanguageText(state_, Texts::kCheckProblemHeader);
  list_->setHeaderLabels({page_header.isEmpty() ? QStringLiteral("頁面") : page_header,
                          problem_header.isEmpty() ? QStringLiteral("問題") : problem_header});

  auto* close = new QPushButton(QStringLiteral("關閉"));
  close->setObjectName(QStringLiteral("Command1"));
  close->setProperty(kLanguageTagProperty, Texts::kClose);
  close->setAutoDefault(false);
  close->setMinimumHeight(kToolbarButtonPx);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(8);
  layout->addWidget(hint_);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  // The label, list and button were made without a parent; only the layouts above put them under
  // this window, so the language is applied after that.
  ApplyLanguage(this, state_);

  connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* row) { RowChosen(row); });
  // One double click can bring both signals. The second call changes nothing, because RowChosen
  // leaves an entry alone that is already selected.
  connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* row) { RowChosen(row); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  LoadRows();
}

void frmCheckAlbum::LoadRows() {
  // Deletes the old items, so a row pointer kept from before this call is no longer valid.
  list_->clear();
  for (const PageCheckRow& row : lists_.check_list.rows) {
    auto* item = new QTreeWidgetItem(list_, {row.caption, ShownProblem(row.problem)});
    item->setData(kPageColumn, kTagRole, int(row.tag));
    // The tooltip keeps the problem text uncut, with the commas that the column leaves out.
    item->setToolTip(kProblemColumn, row.problem);
  }
  SetColor();
}

void frmCheckAlbum::SetColor() {
  const int n = list_->topLevelItemCount();
  for (int i = 0; i < n; ++i) {
    QTreeWidgetItem* item = list_->topLevelItem(i);
    for (int column = 0; column < list_->columnCount(); ++column)
      item->setBackground(column, i % 2 == 1 ? kStripe : kPlain);
  }
}

void frmCheckAlbum::RowChosen(QTreeWidgetItem* row) {
  if (!row) return;
  const int entry = row->data(kPageColumn, kTagRole).toInt();
  ThumbList& strip = lists_.page_strip;
  // A row of a page that is gone since the check opens nothing.
  if (entry == strip.Selected() || !strip.Has(entry)) return;
  // ShowPage is given no entry, so the strip's selection has to be moved first.
  strip.Select(entry);
  windows_.ShowPage(true);
}
