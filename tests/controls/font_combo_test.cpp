/*
 * Drives a font picker through its setters, made-up key and mouse events and its signals, and
 * checks the selection, the lists and the geometry that result. Picker holds the program state and
 * the control built from it; the names go into the state first, and the signals are collected in
 * changed and missing. Keys go to the face and row clicks to the list window, so a test opens the
 * list with DropDownList before it picks a row. Indexes refer to the sorted font list, while a row
 * on screen also depends on scrolling and on recent fonts shown above.
 */
#include "ui/controls/font_combo.h"
#include "engine/core/app_state.h"
#include "test_support.h"
#include "ui/controls/stored_properties.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {
// Three digits with leading zeros keep sorted order and number in step: index 3 is "Font 003".
// Unpadded, "Font 10" would sort before "Font 2".
QStringList Names(int count) {
  QStringList names;
  for (int i = 0; i < count; ++i) names << QString("Font %1").arg(i, 3, 10, QChar('0'));
  return names;
}

struct Picker {
  // The names must be in the state before the control is built. The signals are connected last, so
  // anything raised while the properties load is not counted, and the lambdas hold this, so a
  // Picker must stay at one address.
  explicit Picker(QStringList fonts) {
    state.ScreenFontNames = std::move(fonts);
    combo = std::make_unique<FontCombo>(state);
    combo->ReadProperties(StoredProperties());
    combo->setFixedWidth(200);
    combo->move(100, 100);
    combo->show();
    QObject::connect(combo.get(), &FontCombo::SelectedFontChanged,
                     [this](const QString& f) { changed << f; });
    QObject::connect(combo.get(), &FontCombo::FontNotFound, [this](const QString& f) { missing << f; });
  }
  void Key(int key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(combo.get(), &e);
  }
  // row is counted on screen, from the top of the list: with rows 16 high, row 3 gives y = 48 + 4
  // = 52. It equals the font index while the list is not scrolled and has no recent fonts on top.
  void OnList(QEvent::Type type, int row) {
    const QPointF at(20, row * combo->RowHeight() + 3 + 1);
    QMouseEvent e(type, at, combo->ListWindow()->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(combo->ListWindow(), &e);
  }
  AppState state;
  std::unique_ptr<FontCombo> combo;
  QStringList changed, missing;
};
}  // namespace

TEST(FontCombo, Patterns) {
  struct Case {
    const char* text;
    const char* pattern;
    bool match;
  };
  // ? stands for one character, # for a digit, * for a run that may be empty, [..] for one of a
  // set and [!..] for one outside it. An unclosed bracket does not match even its own text.
  const Case cases[] = {
      {"arial", "arial", true},
      {"arial black", "ar*", true},
      {"arial", "a?ial", true},
      {"font 12", "font ##", true},
      {"font 1a", "font ##", false},
      {"tahoma", "[st]ahoma", true},
      {"tahoma", "[!t]ahoma", false},
      {"mono", "[a-n]ono", true},
      {"times", "t*s", true},
      {"times", "*x*", false},
      {"[x", "[x", false},
      {"a", "", false},
      {"", "*", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FontCombo::LikePattern(c.text, c.pattern), c.match) << c.text << " / " << c.pattern;
}

TEST(FontCombo, SelectingByNameOrPattern) {
  Picker t({"Verdana", "Arial", "Times", "Arial Black"});
  EXPECT_EQ(t.combo->ListFont(0), "Arial");  // sorted ignoring case
  // Case is ignored in the search, and the list's spelling is what comes back.
  t.combo->SetSelectedFont("arial");
  EXPECT_EQ(t.combo->SelectedFont(), "Arial");
  t.combo->SetSelectedFont("Arial");  // the font already selected raises again
  EXPECT_EQ(t.changed, QStringList({"Arial", "Arial"}));
  t.combo->SetSelectedFont("t*");
  EXPECT_EQ(t.combo->SelectedFont(), "Times");
  t.combo->SetSelectedFont("Wingdings");
  EXPECT_EQ(t.missing, QStringList({"Wingdings"}));
  EXPECT_EQ(t.combo->SelectedFont(), "Times");
  t.combo->SetListIndex(99);  // out of range reads as empty text
  EXPECT_EQ(t.combo->SelectedFont(), "");
  Picker empty({});
  EXPECT_EQ(empty.combo->SelectedFont(), "");
  EXPECT_EQ(empty.combo->ListCount(), 0);
}

TEST(FontCombo, StoredValuesOutOfRange) {
  Picker t({"A"});
  // A count below or above the range is replaced by 20, the default, not moved to the nearest
  // limit.
  t.combo->SetComboFontCount(4);
  EXPECT_EQ(t.combo->ComboFontCount(), 20);
  t.combo->SetComboFontCount(51);
  EXPECT_EQ(t.combo->ComboFontCount(), 20);
  t.combo->SetComboFontSize(5);
  EXPECT_EQ(t.combo->ComboFontSize(), 8);
  t.combo->SetPreviewSize(10);
  t.combo->SetPreviewSize(200);
  EXPECT_EQ(t.combo->PreviewSize(), 36);
  EXPECT_EQ(t.combo->ListCount(), 0);  // one font: the face shows the display name
  StoredProperties store;
  t.combo->WriteProperties(store);
  EXPECT_FALSE(store.Contains("ComboFontCount"));  // defaults are left out
  EXPECT_TRUE(store.Contains("Font"));
}

TEST(FontCombo, RecentFonts) {
  Picker t({"A", "B", "C", "D", "E"});
  // Added in the order D, C, B, A, and the newest goes to the front, so the list reads A to D.
  for (const char* f : {"D", "C", "B", "A"}) t.combo->AddRecentFont(f, t.combo->FontExist(f, 0));
  auto names = [&t] {
    QStringList out;
    for (const FontListEntry& e : t.combo->RecentList()) out << e.Name;
    return out;
  };
  EXPECT_EQ(names(), QStringList({"A", "B", "C", "D"}));
  t.combo->AddRecentFont("C", 2);
  EXPECT_EQ(names(), QStringList({"C", "A", "B"}));  // D falls out, as the rule has it
  t.combo->AddRecentFont("E", 4);
  EXPECT_EQ(names(), QStringList({"E", "C", "A", "B"}));
  t.combo->SetRecentMax(0);
  t.combo->AddRecentFont("A", 0);
  EXPECT_TRUE(t.combo->RecentList().isEmpty());
}

TEST(FontCombo, RecentFontsInTheRegistryStore) {
  ScratchFolder folder;
  // Set before the store is used, so the test writes into its scratch folder and not into the
  // user's own settings.
  qputenv("XDG_CONFIG_HOME", folder.Path().toUtf8());
  Picker t({"A", "B", "C"});
  t.combo->AddRecentFont("B", 1);
  t.combo->AddRecentFont("C", 2);
  t.combo->SaveRecentFonts(RegistryRoot::CurrentUser, "Software", "Velloran", "Fonts");
  Picker again({"A", "B", "C"});
  again.combo->LoadRecentFonts(RegistryRoot::CurrentUser, "Software", "Velloran", "Fonts");
  ASSERT_EQ(again.combo->RecentCount(), 2);
  EXPECT_EQ(again.combo->RecentList()[0].Name, "C");
  qunsetenv("XDG_CONFIG_HOME");
}

TEST(FontCombo, UsedListAndEdges) {
  Picker t({"Arial"});
  EXPECT_EQ(t.combo->AddToUsedList("arial"), 0);
  EXPECT_EQ(t.combo->AddToUsedList("Arial"), -1);
  t.combo->RemoveFromUsedList("Times");
  EXPECT_EQ(t.combo->UsedCount(), 1);
  t.combo->RemoveFromUsedList("ARIAL");
  EXPECT_EQ(t.combo->UsedCount(), 0);
  // The pairs swap in both directions: 2 and 4, 5 and 10, 6 and 9. A value without a partner, such
  // as 3, gives 0.
  const std::pair<int, int> edges[] = {{0, 0}, {2, 4}, {4, 2}, {5, 10}, {6, 9}, {9, 6}, {10, 5}, {3, 0}};
  for (auto [edge, pressed] : edges) EXPECT_EQ(FontCombo::PressedEdge(edge), pressed);
}

TEST(FontCombo, ListGeometryAndKeys) {
  Picker t(Names(300));
  t.combo->DropDownList();
  QWidget* list = t.combo->ListWindow();
  ASSERT_TRUE(list->isVisible());
  EXPECT_TRUE(t.combo->HookInstalled());
  const int h = t.combo->RowHeight();
  EXPECT_EQ(list->height(), 20 * h + 2);
  EXPECT_EQ(list->geometry().top(), t.combo->mapToGlobal(QPoint(0, 0)).y() + t.combo->height());
  EXPECT_EQ(t.combo->ScrollBar()->maximum(), 280);
  t.Key(Qt::Key_End);
  EXPECT_EQ(t.combo->Top(), 280);
  EXPECT_EQ(t.combo->ListIndex(), 0);  // keys move the view only
  t.Key(Qt::Key_Home);
  EXPECT_EQ(t.combo->Top(), 0);
  t.Key(Qt::Key_Down);
  EXPECT_EQ(t.combo->Top(), 1);
  // Type-ahead: "f" finds the first font from the selection on; a repeated letter steps on.
  t.Key(Qt::Key_F);
  // The selection itself counts as a first match, so index 0 stays; the second F is what moves on.
  EXPECT_EQ(t.combo->ListIndex(), 0);
  t.Key(Qt::Key_F);
  EXPECT_EQ(t.combo->ListIndex(), 1);
  t.Key(Qt::Key_Q);  // "fq" matches nothing: the letters are forgotten
  EXPECT_EQ(t.combo->TypeAheadText(), "");
  t.combo->HideList();
  EXPECT_FALSE(t.combo->HookInstalled());
}

TEST(FontCombo, PickOnRelease) {
  Picker t(Names(30));
  t.combo->DropDownList();
  t.OnList(QEvent::MouseMove, 3);
  EXPECT_EQ(t.combo->HotIndex(), 3);
  t.OnList(QEvent::MouseButtonPress, 3);
  // The press selects quietly; the signal, the closing and the recent entry come with the release.
  EXPECT_EQ(t.combo->ListIndex(), 3);
  EXPECT_TRUE(t.changed.isEmpty());
  t.OnList(QEvent::MouseButtonRelease, 3);
  EXPECT_EQ(t.changed, QStringList({"Font 003"}));
  EXPECT_FALSE(t.combo->ListWindow()->isVisible());
  EXPECT_EQ(t.combo->RecentCount(), 1);
  // The next opening shows the recent row first; a pick there works through its stored index.
  t.combo->DropDownList();
  // Row 0 now shows the recent Font 003. Taken as a plain list index, it would pick Font 000.
  t.OnList(QEvent::MouseButtonPress, 0);
  t.OnList(QEvent::MouseButtonRelease, 0);
  EXPECT_EQ(t.changed.last(), "Font 003");
}

TEST(FontCombo, OutsidePressClosesTheListAndWheelScrolls) {
  Picker t(Names(100));
  QPushButton other("other");
  other.move(500, 500);
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  t.combo->DropDownList();
  // -120 is one notch of a standard wheel, and one notch moves the view one row.
  QWheelEvent wheel(QPointF(5, 5), t.combo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(t.combo.get(), &wheel);
  EXPECT_EQ(t.combo->Top(), 1);
  // A press on the list keeps it open; one elsewhere closes it and still reaches its widget.
  t.OnList(QEvent::MouseButtonPress, 2);
  EXPECT_TRUE(t.combo->ListWindow()->isVisible());
  int clicks = 0;
  QObject::connect(&other, &QPushButton::pressed, [&clicks] { ++clicks; });
  QTest::mousePress(&other, Qt::LeftButton);
  EXPECT_FALSE(t.combo->ListWindow()->isVisible());
  EXPECT_EQ(clicks, 1);
  QTest::mouseRelease(&other, Qt::LeftButton);
}

TEST(FontCombo, DestroyedWithItsListOpen) {
  auto picker = std::make_unique<Picker>(Names(10));
  picker->combo->DropDownList();
  picker->combo.reset();  // the hook goes with it
  QPushButton other("other");
  other.show();
  QTest::mousePress(&other, Qt::LeftButton);  // would reach a dangling control if the hook stayed
  QTest::mouseRelease(&other, Qt::LeftButton);
}

TEST(FontCombo, FaceHeightFollowsItsFont) {
  Picker t({"A", "B"});
  t.combo->SetXPStyle(false);
  t.combo->SetBorderStyle(FontCombo::kSunken);
  // With a font 15 high: 4 + 15 + 4 = 23. The other look below splits the extra differently, 2 +
  // 15 + 4 + 2, with the same sum.
  EXPECT_EQ(t.combo->height(), 2 * 2 + QFontMetrics(t.combo->font()).height() + 4);
  t.combo->SetXPStyle(true);
  EXPECT_EQ(t.combo->height(), 2 * 1 + QFontMetrics(t.combo->font()).height() + 4 + 2);
  t.combo->resize(10, t.combo->height());
  EXPECT_GE(t.combo->width(), FontCombo::kMinFaceWidth);
}
