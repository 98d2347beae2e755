// The automatic-fill dialog, driven with the mouse: what its start asks, and that cancel asks nothing.
#include "ui/panel/frm_auto.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct RecordingSteps : AutoFillSteps {
  QStringList asked;
  void SortTray(int order) override { asked << QStringLiteral("sort %1").arg(order); }
  void SaveCurrentPage() override { asked << QStringLiteral("save"); }
  void FillCurrentPage() override { asked << QStringLiteral("fill page"); }
  void FillAllPages() override { asked << QStringLiteral("fill all"); }
};

void Click(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}
// A check box or an option takes a click on its mark, at its left end.
void ClickMark(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(8, widget->height() / 2));
}

// Runs the dialog modally and lets steps act on it once it shows.
int RunModally(frmAuto& dialog, const std::function<void()>& steps) {
  QTimer::singleShot(0, &dialog, [&] {
    if (!QTest::qWaitForWindowExposed(&dialog)) ADD_FAILURE() << "the dialog did not show";
    steps();
    if (dialog.isVisible()) {
      ADD_FAILURE() << "the dialog is still open";
      dialog.reject();
    }
  });
  return dialog.exec();
}

}  // namespace

TEST(AutoFillDialog, StartSortsSavesThenFillsThePageOrEveryPage) {
  struct Case {
    bool all_pages;
    int order;
    bool by_orientation;
    QStringList asked;
  };
  const Case cases[] = {
      {false, 0, false, {QStringLiteral("sort 0"), QStringLiteral("save"), QStringLiteral("fill page")}},
      {true, 2, true, {QStringLiteral("sort 2"), QStringLiteral("save"), QStringLiteral("fill all")}},
  };
  for (const Case& c : cases) {
    AppState state;
    LoadLanguageFile(state, QStringLiteral(VELLORAN_LANGUAGE_FILE));
    RecordingSteps steps;
    frmAuto dialog(state, steps, nullptr);
    EXPECT_TRUE(dialog.Option2()->isChecked());  // the page being edited, as the dialog opens
    EXPECT_EQ(dialog.Combo1()->count(), 4);
    const int result = RunModally(dialog, [&] {
      if (c.all_pages) ClickMark(dialog.Option1());
      dialog.Combo1()->setCurrentIndex(c.order);
      if (c.by_orientation) ClickMark(dialog.Check1());
      dialog.grab().save(QStringLiteral(VELLORAN_SCREENS_DIR "/auto-fill-dialog.png"));
      Click(dialog.Command4());
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(steps.asked, c.asked);
    EXPECT_EQ(state.FillFramesByOrientation, c.by_orientation);
  }
}

TEST(AutoFillDialog, CancelChangesNothing) {
  AppState state;
  state.FillFramesByOrientation = true;
  RecordingSteps steps;
  frmAuto dialog(state, steps, nullptr);
  EXPECT_TRUE(dialog.Check1()->isChecked());  // the program's setting shows
  const int result = RunModally(dialog, [&] {
    ClickMark(dialog.Check1());
    EXPECT_FALSE(dialog.Check1()->isChecked());
    Click(dialog.CommandExit());
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_TRUE(steps.asked.isEmpty());
  EXPECT_TRUE(state.FillFramesByOrientation);
}
