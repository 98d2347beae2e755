#include "ui/works/frm_save_as_work.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/document/product_document.h"
#include "engine/output/task_codes.h"
#include "engine/output/work_tasks.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/skin.h"
#include "ui/output/progress_window.h"
#include "ui/works/work_rules.h"
#include "ui/works/work_shell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 16;
constexpr int kFieldWidth = 320;
constexpr int kButtonWidth = 96;
// The dialogs' drop shadow.
constexpr int kShadowTransparency = 80;
constexpr int kShadowDepth = 6;

}  // namespace

frmSaveAsWork::frmSaveAsWork(AppState& state, WorkShell& shell, QWidget* owner)
    : QDialog(owner),
      state_(state),
      shell_(shell),
      label_(new QLabel(this)),
      name_(new QLineEdit(this)),
      ok_(new QPushButton(this)),
      cancel_(new QPushButton(this)) {
  setObjectName(QStringLiteral("frmSaveAsWork"));
  name_->setObjectName(QStringLiteral("Text1"));
  ok_->setObjectName(QStringLiteral("Command1"));
  cancel_->setObjectName(QStringLiteral("Command2"));
  SetSkinPart(this, QStringLiteral("form"));
  SetSkinPart(ok_, QStringLiteral("buttonhighlight"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(true);

  const QString title = LanguageText(state_, Texts::kSaveWorkAs);
  setWindowTitle(title.isEmpty() ? QStringLiteral("另存作品") : title);
  label_->setText(QStringLiteral("新的作品名稱："));
  label_->setProperty(kLanguageTagProperty, Texts::kNewWorkNameLabel);
  ok_->setText(QStringLiteral("確定"));
  ok_->setProperty(kLanguageTagProperty, Texts::kOk);
  cancel_->setText(QStringLiteral("取消"));
  cancel_->setProperty(kLanguageTagProperty, Texts::kCancel);
  ApplyLanguage(this, state_);
  name_->setMinimumWidth(kFieldWidth);
  name_->setMaxLength(100);
  if (state_.CurrentWork) name_->setText(state_.CurrentWork->name);
  name_->selectAll();
  for (QPushButton* button : {ok_, cancel_}) {
    button->setMinimumSize(kButtonWidth, kToolbarButtonPx);
    button->setAutoDefault(false);
  }
  ok_->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->setSpacing(kMargin / 2);
  layout->addWidget(label_);
  layout->addWidget(name_);
  layout->addSpacing(kMargin / 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  buttons->addWidget(ok_);
  layout->addLayout(buttons);

  shadow_.SetTransparency(kShadowTransparency);
  shadow_.SetDepth(kShadowDepth);
  shadow_.Shadow(this);

  connect(ok_, &QPushButton::clicked, this, &frmSaveAsWork::Command1_Click);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

frmSaveAsWork::~frmSaveAsWork() = default;

void frmSaveAsWork::Command1_Click() {
  const QString name = name_->text();
  if (const int problem = WorkNameCheckText(CheckNewWorkName(state_.AppFolder, name)); problem != 0) {
    shell_.ShowMessage(LanguageText(state_, problem), MessageIcon::Information);
    name_->setFocus();
    name_->selectAll();
    return;
  }
  if (!state_.CurrentWork) {
    reject();
    return;
  }
  hide();
  TaskInputs inputs;
  inputs.NewWorkName = name;
  SkipFailedStep(shell_.Tasks().StartTask(QString::fromLatin1(kTaskSaveAsNewWork), inputs),
                 "the progress window is modal, so no other task runs while this window takes a click");
  accept();
}
