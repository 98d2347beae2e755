/*
 * Asks how photos are to be filled into the pages and then drives the fill through the
 * AutoFillSteps it was given. The constructor builds the choices, taking the orientation option
 * from AppState, and the start button's handler writes that option back, sorts the tray, saves the
 * current page and fills one page or all. Cancel goes straight to reject(), so it changes neither
 * the state nor the tray.
 */
#include "ui/panel/frm_auto.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/skin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The sort box's entries, in the order of the tray's own sort box.
constexpr int kOrderTexts[] = {Texts::kSortByName, Texts::kSortByDate, Texts::kSortByHue,
                               Texts::kSortBySimilarity};
constexpr int kMargin = 16;
constexpr int kButtonWidth = 96;
constexpr int kShadowTransparency = 80;
constexpr int kShadowDepth = 6;

}  // namespace

frmAuto::frmAuto(AppState& state, AutoFillSteps& steps, QWidget* owner)
    : QDialog(owner),
      state_(state),
      steps_(steps),
      this_page_(new QRadioButton(this)),
      all_pages_(new QRadioButton(this)),
      order_(new QComboBox(this)),
      by_orientation_(new QCheckBox(this)),
      start_(new QPushButton(this)),
      cancel_(new QPushButton(this)) {
  setObjectName(QStringLiteral("frmAuto"));
  this_page_->setObjectName(QStringLiteral("Option2"));
  all_pages_->setObjectName(QStringLiteral("Option1"));
  order_->setObjectName(QStringLiteral("Combo1"));
  by_orientation_->setObjectName(QStringLiteral("Check1"));
  start_->setObjectName(QStringLiteral("Command4"));
  cancel_->setObjectName(QStringLiteral("CommandExit"));
  SetSkinPart(this, QStringLiteral("form"));
  SetSkinPart(start_, QStringLiteral("buttonhighlight"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(true);

  setWindowTitle(LanguageText(state_, Texts::kAutoFillTitle));
  this_page_->setProperty(kLanguageTagProperty, Texts::kAutoFillThisPage);
  all_pages_->setProperty(kLanguageTagProperty, Texts::kAutoFillAllPages);
  by_orientation_->setProperty(kLanguageTagProperty, Texts::kFillByOrientation);
  start_->setProperty(kLanguageTagProperty, Texts::kAutoFillStart);
  cancel_->setProperty(kLanguageTagProperty, Texts::kCancel);
  // Runs after the tags are set, since it reads them; the title, the sort entries and the row
  // label are looked up directly instead.
  ApplyLanguage(this, state_);
  for (const int text : kOrderTexts) order_->addItem(LanguageText(state_, text));
  order_->setCurrentIndex(0);
  // Radio buttons with the same parent exclude each other, so one is checked from here on and the
  // handler needs to test only all_pages_.
  this_page_->setChecked(true);
  by_orientation_->setChecked(state_.FillFramesByOrientation);
  for (QPushButton* button : {start_, cancel_}) {
    button->setMinimumSize(kButtonWidth, kToolbarButtonPx);
    // With this off, Cancel does not take over the Return key when it gets the focus, and Start
    // stays the default.
    button->setAutoDefault(false);
  }
  start_->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->setSpacing(kMargin / 2);
  layout->addWidget(this_page_);
  layout->addWidget(all_pages_);
  auto* order_row = new QFormLayout;
  order_row->addRow(LanguageText(state_, Texts::kAutoFillOrder), order_);
  layout->addLayout(order_row);
  layout->addWidget(by_orientation_);
  layout->addSpacing(kMargin / 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  buttons->addWidget(start_);
  layout->addLayout(buttons);

  shadow_.SetTransparency(kShadowTransparency);
  shadow_.SetDepth(kShadowDepth);
  shadow_.Shadow(this);

  connect(start_, &QPushButton::clicked, this, &frmAuto::Command4_Click);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

frmAuto::~frmAuto() = default;

void frmAuto::Command4_Click() {
  state_.FillFramesByOrientation = by_orientation_->isChecked();
  // The box index itself is the sort order, so kOrderTexts must not be rearranged alone: index 2
  // means kSortByHue.
  steps_.SortTray(order_->currentIndex());
  steps_.SaveCurrentPage();
  // Takes the dialog off the screen before the fill, which runs inside this handler.
  hide();
  if (all_pages_->isChecked()) {
    steps_.FillAllPages();
  } else {
    steps_.FillCurrentPage();
  }
  // Called last, so accepted() is sent only after the fill has returned.
  accept();
}
