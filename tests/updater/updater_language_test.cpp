/*
 * Checks how tagged widgets get their texts from a lookup function that maps a number to a string.
 * The first two tests build a bare window, put numbers in the language tag property or the
 * tooltip, call ApplyUpdaterLanguage once and then read the widgets back. The last one constructs
 * a real UpdateWindow with a lookup that knows no texts, to see which built-in texts survive.
 */
#include "updater/updater_language.h"
#include "updater/update_windows.h"

#include "ui/controls/skin.h"

#include "test_support.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

// Only 1 and 2 have a text. The tests use 3 for a number that is valid but yields an empty string,
// which each kind of widget treats differently.
QString Texts(int number) {
  switch (number) {
    case 1:
      return QStringLiteral("一");
    case 2:
      return QStringLiteral("二");
    default:
      return QString();
  }
}

QString NoTexts(int) { return QString(); }

}  // namespace

TEST(UpdaterLanguage, EachKindHasItsRule) {
  QWidget window;
  window.setWindowTitle(QStringLiteral("built in"));
  window.setProperty(kUpdaterLanguageTag, 3);  // a number without text: the title becomes empty
  auto* label = new QLabel(QStringLiteral("label"), &window);
  label->setProperty(kUpdaterLanguageTag, 1);
  auto* kept = new QCheckBox(QStringLiteral("kept"), &window);
  kept->setProperty(kUpdaterLanguageTag, 3);
  auto* frame = new QGroupBox(QStringLiteral("frame"), &window);
  frame->setProperty(kUpdaterLanguageTag, 2);
  auto* hidden = new QPushButton(QStringLiteral("button"), &window);
  hidden->setProperty(kUpdaterLanguageTag, QStringLiteral("not a number"));
  // Hidden explicitly, because isHidden() reports a child's own hidden flag even though the window
  // is never shown; isVisible() would be false either way.
  hidden->hide();
  auto* shown = new QPushButton(QStringLiteral("button"), &window);
  shown->setProperty(kUpdaterLanguageTag, 1);
  shown->hide();
  auto* skin = new SkinLabel(&window);
  skin->setText(QStringLiteral("skin"));
  skin->setToolTip(QStringLiteral("tip"));
  skin->setProperty(kUpdaterLanguageTag, 3);
  auto* other = new QPushButton(&window);
  other->setObjectName(QStringLiteral("other"));

  ApplyUpdaterLanguage(&window, Texts);
  // QString compares null and empty as equal, so either one passes here.
  EXPECT_EQ(window.windowTitle(), QString());
  EXPECT_EQ(label->text(), QStringLiteral("一"));
  EXPECT_EQ(kept->text(), QStringLiteral("kept"));
  EXPECT_EQ(frame->title(), QStringLiteral("二"));
  EXPECT_EQ(hidden->text(), QStringLiteral("button")) << "a tag that is no number leaves it";
  EXPECT_FALSE(hidden->isHidden()) << "but the button is shown all the same";
  EXPECT_EQ(shown->text(), QStringLiteral("一"));
  EXPECT_FALSE(shown->isHidden()) << "a button that the design hid is shown";
  EXPECT_EQ(skin->text(), QStringLiteral("tip")) << "an empty text gives the tooltip";
}

TEST(UpdaterLanguage, OtherKindsReadTheLeadingNumberOfTagAndTooltip) {
  QWidget window;
  auto* by_tag = new QToolButton(&window);
  by_tag->setText(QStringLiteral("built in"));
  // The whole string is no integer to QString::toInt(), yet the leading 2 must select the second
  // text.
  by_tag->setProperty(kUpdaterLanguageTag, QStringLiteral("2 and more"));
  auto* by_tooltip = new QToolButton(&window);
  by_tooltip->setText(QStringLiteral("built in"));
  by_tooltip->setToolTip(QStringLiteral("1"));
  auto* marker = new QToolButton(&window);
  marker->setText(QStringLiteral("built in"));
  // Neither the tag nor the empty tooltip starts with a number, so the text must stay.
  marker->setProperty(kUpdaterLanguageTag, QStringLiteral("skipresize"));
  ApplyUpdaterLanguage(&window, Texts);
  EXPECT_EQ(by_tag->text(), QStringLiteral("二"));
  EXPECT_EQ(by_tooltip->text(), QStringLiteral("一"));
  EXPECT_EQ(marker->text(), QStringLiteral("built in"));
}

TEST(UpdaterLanguage, WithoutALanguageFileTheUpdateWindowKeepsItsBuiltInTexts) {
  UpdateWindow window(QStringLiteral("/nowhere"), QStringLiteral("/nowhere/x.run"), QString(), NoTexts);
  EXPECT_EQ(window.windowTitle(), QString()) << "the title takes even the empty text";
  EXPECT_EQ(window.OkButton()->text(), QStringLiteral("確定(&O)"));
  // The widgets are looked up by type and object name, so renaming one in the window means
  // changing it here too.
  EXPECT_EQ(window.findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(), QStringLiteral("線上更新"));
  // The skin labels take their tooltips, which are empty: the language rule leaves them blank.
  EXPECT_EQ(window.findChild<SkinLabel*>(QStringLiteral("SkinLabel1"))->text(), QString());
  EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("Command2"))->isHidden())
      << "hidden again after the rule";
}
