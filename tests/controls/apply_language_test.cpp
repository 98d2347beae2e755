/*
 * Checks how ApplyLanguage puts numbered texts on a window and the controls inside it. Each test
 * builds a widget tree, attaches numbers as the kLanguageTagProperty property, as tab data or
 * under a header role, calls ApplyLanguage once and compares captions and visibility afterwards.
 * The texts come either from the Text function below or from an AppState. Widgets start with
 * captions of their own wherever a test must show that a text was left alone.
 */
#include "ui/controls/apply_language.h"
#include "engine/core/app_state.h"
#include "test_support.h"
#include "ui/controls/abutton.h"
#include "ui/controls/skin.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace {
// Texts 1 to 30 are "text N", except 20, which is empty.
QString Text(int n) {
  // The null string serves both for numbers out of range and for 20, which lets a test give a
  // control a valid number that has no text.
  if (n <= 0 || n > 30 || n == 20) return QString();
  return QString("text %1").arg(n);
}
// The tag is a QVariant because numbers are stored both as integers and as strings, such as 2 and
// "2", and both must work. The parent owns the new widget.
template <class W>
W* Tagged(QWidget* parent, const QVariant& tag) {
  auto* w = new W(parent);
  w->setProperty(kLanguageTagProperty, tag);
  return w;
}
}  // namespace

// The whole set shares one window and one call, so a rule for one kind of control that leaked into
// another would show up in the checks at the end.
TEST(ApplyLanguage, EveryKindOfControl) {
  QWidget window;
  window.setWindowTitle("built in");
  window.setProperty(kLanguageTagProperty, 1);
  auto* label = Tagged<QLabel>(&window, "2");
  auto* kept = Tagged<QLabel>(&window, 20);
  kept->setText("kept");
  auto* skip = Tagged<QLabel>(&window, "skipresize");
  skip->setText("as it was");
  auto* wide = Tagged<QLabel>(&window, 40000);  // outside the 16-bit range
  wide->setText("wide");
  auto* check = Tagged<QCheckBox>(&window, 3);
  auto* radio = Tagged<QRadioButton>(&window, 4);
  auto* group = Tagged<QGroupBox>(&window, 5);
  // The combo box has a number with a text, yet its items must stay as they are.
  auto* combo = Tagged<QComboBox>(&window, 6);
  combo->addItem("item");
  auto* hidden = Tagged<QPushButton>(&window, 7);
  hidden->hide();
  auto* untagged = Tagged<QPushButton>(&window, "");
  untagged->setText("ok");
  untagged->hide();
  auto* plain = new QPushButton("plain", &window);  // no number property at all
  plain->hide();
  // The parts of Qt's own composite widgets and the buttons of another window are not the window's.
  auto* box = new QDialogButtonBox(&window);
  QPushButton* help = box->addButton(QDialogButtonBox::Help);
  help->hide();
  auto* dialog = new QDialog(&window);
  auto* dialog_button = new QPushButton("dialog", dialog);
  dialog_button->hide();
  auto* tabs = new QTabBar(&window);
  tabs->addTab("one");
  tabs->addTab("two");
  // A tab is not a widget and has no properties of its own, so its number travels as tab data.
  tabs->setTabData(0, 8);
  tabs->setTabData(1, 20);
  auto* tree = new QTreeView(&window);
  // A view does not take ownership of its model, so the tree is made the model's parent and
  // deletes it.
  auto* model = new QStandardItemModel(0, 2, tree);
  model->setHeaderData(0, Qt::Horizontal, "c0");
  // Column 0 carries its number under a separate role, next to the displayed text; column 1 has
  // none and must keep "c1".
  model->setHeaderData(0, Qt::Horizontal, 9, kLanguageTagRole);
  model->setHeaderData(1, Qt::Horizontal, "c1");
  tree->setModel(model);
  auto* toolbar = new QToolBar(&window);
  QAction* tool_action = toolbar->addAction("Zoom");
  tool_action->setProperty(kLanguageTagProperty, 10);
  QAction* empty_tool = toolbar->addAction("Crop");
  empty_tool->setProperty(kLanguageTagProperty, 20);
  auto* menu = new QMenu(&window);
  QAction* command = menu->addAction("Open");
  command->setProperty(kLanguageTagProperty, 11);
  QAction* zero = menu->addAction("Zero");
  zero->setProperty(kLanguageTagProperty, 0);
  auto* button = Tagged<AButton>(&window, 12);
  auto* picture_only = Tagged<AButton>(&window, 20);
  // This button's number leads to the empty text, so the tooltip is the only wording left for its
  // caption.
  picture_only->setToolTip("Bold");
  auto* skin_label = Tagged<SkinLabel>(&window, 13);

  ApplyLanguage(&window, Text);

  EXPECT_EQ(window.windowTitle(), "text 1");
  EXPECT_EQ(label->text(), "text 2");
  EXPECT_EQ(kept->text(), "kept");
  EXPECT_EQ(skip->text(), "as it was");
  EXPECT_EQ(wide->text(), "wide");
  EXPECT_EQ(check->text(), "text 3");
  EXPECT_EQ(radio->text(), "text 4");
  EXPECT_EQ(group->title(), "text 5");
  EXPECT_EQ(combo->itemText(0), "item");
  EXPECT_EQ(hidden->text(), "text 7");
  // isHidden() reads the widget's own flag, so it can turn false although the window is never
  // shown.
  EXPECT_FALSE(hidden->isHidden());    // every push button ends visible
  EXPECT_FALSE(untagged->isHidden());  // also one without a number
  EXPECT_EQ(untagged->text(), "ok");
  EXPECT_FALSE(plain->isHidden());  // and one without the property
  EXPECT_TRUE(help->isHidden());
  EXPECT_TRUE(dialog_button->isHidden());
  EXPECT_EQ(tabs->tabText(0), "text 8");
  EXPECT_EQ(tabs->tabText(1), "two");
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "text 9");
  EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "c1");
  EXPECT_EQ(tool_action->toolTip(), "text 10");
  EXPECT_EQ(tool_action->text(), "text 10");
  EXPECT_EQ(empty_tool->toolTip(), "Crop");  // the caption becomes the tooltip
  EXPECT_EQ(empty_tool->text(), "Crop");
  EXPECT_EQ(command->text(), "text 11");
  EXPECT_EQ(zero->text(), "Zero");  // a menu number must be above 0
  EXPECT_EQ(button->Caption(), "text 12");
  EXPECT_EQ(picture_only->Caption(), "Bold");  // empty text: the tooltip stands in
  EXPECT_EQ(skin_label->text(), "text 13");
}

// With no texts read every number leads to an empty text. The window title takes it, while a label
// keeps its caption, so the two must not share one rule.
TEST(ApplyLanguage, WithoutALanguageFile) {
  AppState state;  // no texts read
  QWidget window;
  window.setWindowTitle("built in");
  window.setProperty(kLanguageTagProperty, "16");
  auto* label = Tagged<QLabel>(&window, "17");
  label->setText("built-in caption");
  ApplyLanguage(&window, state);
  EXPECT_EQ(window.windowTitle(), "");  // a numbered window gets the empty text
  EXPECT_EQ(label->text(), "built-in caption");
  // A window without a number keeps its caption.
  QWidget plain;
  plain.setWindowTitle("mine");
  ApplyLanguage(&plain, state);
  EXPECT_EQ(plain.windowTitle(), "mine");
}

// The page is a child widget and not a window, so the call has to work from the widget it is
// given. The button has no number and was hidden explicitly; it must still end up shown, unlike
// the button inside the nested QDialog above, which belongs to a window of its own.
TEST(ApplyLanguage, APageMadeInsideAnotherWindowShowsItsButtonsToo) {
  QWidget host;
  auto* page = new QWidget(&host);  // a full-page step made in the main window's page area
  auto* next = new QPushButton("next", page);
  next->hide();
  ApplyLanguage(page, Text);
  EXPECT_FALSE(next->isHidden());
}
