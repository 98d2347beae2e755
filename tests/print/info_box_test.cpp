// The print information box driven as a person drives it: keys and mouse presses on the shown
// widget, with what the count shows, where the caret stands and what the box reported.
#include "ui/print/ctl_picture_info.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "screen_shots.h"
#include "ui/controls/stored_properties.h"
#include "window_driving.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A shown window holding one box, its reports kept.
// The language file, read once.
const AppState& LoadedTexts() {
  // Both statics are built on the first call and last until the program ends, so the reference
  // handed out stays good for text callbacks that run at any later time.
  static AppState state;
  // The comma operator drops the load's own result and stores true. Being a static's initializer,
  // the load runs once, after state above it has been built.
  static const bool loaded = (LoadLanguageFile(state, QStringLiteral(VELLORAN_LANGUAGE_FILE)), true);
  (void)loaded;  // read on the first call only
  return state;
}

// The host is held by value and owns the box as its child, so the raw pointer is never deleted
// here. The report callback captures this, which ties the connection to this one object's address.
struct Box {
  explicit Box(int width = 260, int height = 28) {
    host.setStyleSheet(QStringLiteral("background: #FFFFFF;"));
    // The 40 extra pixels with the box placed at 20,20 leave a 20-pixel strip of host on each
    // side: the default 260 x 28 box stands in a 300 x 68 window.
    host.resize(width + 40, height + 40);
    box = new ctlPictureInfo(&host);
    box->SetLanguageTexts([](int n) { return LanguageText(LoadedTexts(), n); });
    box->setGeometry(20, 20, width, height);
    // Reports are kept in the order they arrive, repeats included, so a test that compares the
    // vector checks both how often the box reported and what it said.
    QObject::connect(box, &ctlPictureInfo::ValueChange, [this](std::int32_t n) { reports.push_back(n); });
    host.show();
    host.activateWindow();
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros contain a return with a value
    // expression that a constructor cannot hold. A failure here is recorded and the test goes on.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    box->setFocus();
  }
  // The place is asked of the box on each call, so it follows a resize, a new view type or a
  // longer count. Do not keep the point across such a change.
  QPoint Centre(ctlPictureInfo::Part part) const { return box->PartRect(part).center(); }
  // A press and its release at the part's centre. It does not check that the part is shown, which
  // lets a test press where a hidden button would be.
  void Press(ctlPictureInfo::Part part, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(box, button, Qt::NoModifier, Centre(part));
  }
  // Keys as letters: digits, H Home, E End, L Left, R Right, U Up, D Down, B Backspace, X Delete,
  // k keypad 5, a the letter A, c Ctrl+5.
  void Type(const char* keys) {
    // Walks the string to its terminating zero, one full key click per character, so "UUD" is
    // three clicks handled one after the other.
    for (const char* k = keys; *k; ++k) {
      const char c = *k;
      if (c >= '0' && c <= '9') {
        // Qt numbers its digit keys in a row, so '7' becomes Key_0 + 7, which is Key_7.
        QTest::keyClick(box, Qt::Key(Qt::Key_0 + (c - '0')));
        continue;
      }
      switch (c) {
        case 'H':
          QTest::keyClick(box, Qt::Key_Home);
          break;
        case 'E':
          QTest::keyClick(box, Qt::Key_End);
          break;
        case 'L':
          QTest::keyClick(box, Qt::Key_Left);
          break;
        case 'R':
          QTest::keyClick(box, Qt::Key_Right);
          break;
        case 'U':
          QTest::keyClick(box, Qt::Key_Up);
          break;
        case 'D':
          QTest::keyClick(box, Qt::Key_Down);
          break;
        case 'B':
          QTest::keyClick(box, Qt::Key_Backspace);
          break;
        case 'X':
          QTest::keyClick(box, Qt::Key_Delete);
          break;
        case 'k':
          // The same key code as the 5 of the main row; the modifier alone marks it as coming from
          // the keypad.
          QTest::keyClick(box, Qt::Key_5, Qt::KeypadModifier);
          break;
        case 'a':
          QTest::keyClick(box, Qt::Key_A);
          break;
        case 'c':
          QTest::keyClick(box, Qt::Key_5, Qt::ControlModifier);
          break;
        default:
          // A letter missing from the switch fails the test instead of being passed over, so a
          // mistyped sequence cannot pass unnoticed. The loop still goes on to the next letter.
          ADD_FAILURE() << "no key for " << c;
      }
    }
  }
  QWidget host;
  ctlPictureInfo* box = nullptr;
  std::vector<std::int32_t> reports;
};

// One row of a key table: the first fields set the box up, the last three are what must hold after
// the final key. Rows are filled by position, so the order of the fields must not change.
struct KeyCase {
  const char* name;
  const char* start;  // the count as the host wrote it; the caret then stands at 0
  // 0 means no limit was set; typing then still ends at four digits and stepping at 9999.
  int max_length;
  const char* keys;
  const char* text;
  int caret;
  // The whole list of reports in order. A refused key adds nothing to it, while a key that merely
  // moves the caret adds the unchanged count.
  std::vector<std::int32_t> reports;
};

}  // namespace

// Each row gives the caret and the reports as well as the text, because many keys differ only
// there. For "105" with "RB", Right moves the caret to 1 and reports 105, then Backspace removes
// the 1, leaving "05" with the caret at 0 and a report of 5.
TEST(InfoBox, KeySequencesEditTheCount) {
  // Refused and idle keys differ. From "1", E reports 1, the digits 2 to 4 report 12, 123 and
  // 1234, and 5 to 9 are refused without a report. Down at 1 changes nothing either but does
  // report. With a limit of 4, Up stops at 999, yet typing a 9 after it still gives 9999; the next
  // 9 is refused.
  const std::vector<KeyCase> cases{
      {"down at 1 stays and still reports", "1", 0, "D", "1", 0, {1}},
      {"backspace keeps a leading zero", "105", 0, "RB", "05", 0, {105, 5}},
      {"a zero at the start is refused", "05", 0, "0", "05", 0, {}},
      {"a zero after a digit is taken", "5", 0, "E0", "50", 2, {5, 50}},
      {"a digit goes in at the caret", "13", 0, "R2", "123", 2, {13, 123}},
      {"moving the caret reports the count unchanged",
       "123",
       0,
       "HRRLE",
       "123",
       3,
       {123, 123, 123, 123, 123}},
      {"left at 0 and right at the end still report", "12", 0, "LER", "12", 2, {12, 12, 12}},
      {"backspace at 0 and delete at the end still report", "12", 0, "BEX", "12", 2, {12, 12, 12}},
      {"deleting the last digit gives 1", "7", 0, "EB", "1", 0, {7, 1}},
      {"delete leaving 0 gives 1", "10", 0, "X", "1", 0, {1}},
      {"up and down step the count", "9", 0, "UUD", "10", 0, {10, 11, 10}},
      {"without a limit typing stops at four digits", "1", 0, "E23456789", "1234", 4, {1, 12, 123, 1234}},
      {"without a limit up stops at 9999", "9998", 0, "UU", "9999", 0, {9999}},
      {"limit 4: up stops at three digits", "998", 4, "UU", "999", 0, {999}},
      {"limit 4: typing reaches four digits", "999", 4, "E99", "9999", 4, {999, 9999}},
      {"limit 2: down from 10 reports 9", "10", 2, "D", "9", 0, {9}},
      {"letters and ctrl+digit are not the count's", "12", 0, "Eac", "12", 2, {12}},
      {"keypad digits type like the others", "12", 0, "Ek", "125", 3, {12, 125}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new box for each row starts with the caret at 0 and no reports, so no row depends on the
    // one before.
    Box t;
    // The limit goes in before the value, because writing a value is itself held to the limit in
    // force.
    t.box->SetMaxLength(c.max_length);
    t.box->SetValue(QString::fromUtf8(c.start));
    t.Type(c.keys);
    EXPECT_EQ(t.box->Value(), QString::fromUtf8(c.text));
    EXPECT_EQ(t.box->CaretPosition(), c.caret);
    EXPECT_EQ(t.reports, c.reports);
  }
}

// A record's 0, as the hosts write it: a digit takes the 0's place wherever the caret stands, 0 typed
// leaves no count (1); the other keys edit it as any count.
TEST(InfoBox, ADigitTypedOverARecordsZeroTakesItsPlace) {
  // In "E3" End reports the 0 first, then the 3 replaces it, so the text is "3" and not "03", with
  // the caret after it. In "34" the 0 is already gone when the 4 arrives, so the 4 is added beside
  // the 3. In "DU" Down reports 0 again and Up makes it 1.
  const std::vector<KeyCase> cases{
      {"a digit before the 0", "0", 0, "3", "3", 1, {3}},
      {"a digit after the 0", "0", 0, "E3", "3", 1, {0, 3}},
      {"then the next digit goes beside it", "0", 0, "34", "34", 2, {3, 34}},
      {"limit 4 as well", "0", 4, "E7", "7", 1, {0, 7}},
      {"0 before the 0 gives 1", "0", 0, "0", "1", 0, {1}},
      {"0 after the 0 gives 1", "0", 0, "E0", "1", 0, {0, 1}},
      {"backspace after the 0 gives 1", "0", 0, "EB", "1", 0, {0, 1}},
      {"delete before the 0 gives 1", "0", 0, "X", "1", 0, {1}},
      {"backspace before the 0 deletes nothing", "0", 0, "B", "0", 0, {0}},
      {"down keeps the 0, up makes it 1", "0", 0, "DU", "1", 0, {0, 1}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Box t;
    t.box->SetMaxLength(c.max_length);
    // The row's start text is not used here: SetValue would turn a written "0" into "1", so the
    // zero has to come in by this call.
    t.box->SetRecordCount(0);  // what "0" stands for here: a record's count, not a written value
    t.Type(c.keys);
    EXPECT_EQ(t.box->Value(), QString::fromUtf8(c.text));
    EXPECT_EQ(t.box->CaretPosition(), c.caret);
    EXPECT_EQ(t.reports, c.reports);
  }
}

// A value written by the host is repaired without a report, so a host that writes from its own
// handler for the report does not set off another one.
TEST(InfoBox, WritingTheValueGuardsItAndReportsNothing) {
  struct Case {
    const char* written;
    int max_length;
    const char* shown;
  };
  // Text with no leading digits, and "0" itself, become "1"; "12ab" keeps its leading digits. With
  // a limit of 4, "123456" is cut to its first four digits, 1234, but without a limit it is held
  // at 9999. "99999999999" does not fit in 32 bits and still ends at 9999. "0042" keeps its zeros.
  const std::vector<Case> cases{
      {"0", 0, "1"},      {"", 0, "1"},          {"abc", 0, "1"},       {"-3", 0, "1"},
      {"12ab", 0, "12"},  {"123456", 4, "1234"}, {"123456", 0, "9999"}, {"99999999999", 0, "9999"},
      {"0042", 0, "0042"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    Box t;
    t.box->SetMaxLength(c.max_length);
    t.Type("E");  // caret after "1"
    // The End key above has reported the starting count. Clearing that leaves the list empty
    // unless SetValue reports.
    t.reports.clear();
    t.box->SetValue(QString::fromUtf8(c.written));
    EXPECT_EQ(t.box->Value(), QString::fromUtf8(c.shown));
    EXPECT_TRUE(t.reports.empty());
    EXPECT_LE(t.box->CaretPosition(), t.box->Value().size());
  }
}

// The caret stands at 4 when the text shrinks to two digits. It has to be pulled back to 2, or the
// Backspace that follows would work on a position beyond the text.
TEST(InfoBox, ShorterValueWrittenUnderThePlacedCaretKeepsBackspaceSound) {
  Box t;
  t.box->SetValue(QStringLiteral("1234"));
  t.Type("E");
  ASSERT_EQ(t.box->CaretPosition(), 4);
  t.box->SetValue(QStringLiteral("56"));  // the host shows another photo's count
  EXPECT_EQ(t.box->CaretPosition(), 2);
  t.Type("B");
  EXPECT_EQ(t.box->Value(), QStringLiteral("5"));
  EXPECT_EQ(t.reports.back(), 5);
  // QRect's right() is the last column inside the rectangle, so the caret after the last digit
  // stands one pixel further on.
  EXPECT_EQ(t.box->CaretRect().left(), t.box->PartRect(ctlPictureInfo::Part::kCountText).right() + 1);
}

// With an input method on, the digits it commits are typed into the count as the US layout types them
// (full-width ones too); what it is still composing, and anything that is not a digit, is not.
TEST(InfoBox, AnInputMethodsDigitsAreTypedIntoTheCount) {
  // The box starts at "1" with the caret at 0, and the whole test works on this one count, so
  // every step relies on what the earlier ones left.
  Box t;
  EXPECT_TRUE(t.box->testAttribute(Qt::WA_InputMethodEnabled));
  // The hints are a set of flags; the test looks at this one bit and lets others be set beside it.
  EXPECT_TRUE(t.box->inputMethodQuery(Qt::ImHints).toInt() & Qt::ImhDigitsOnly);
  // This event carries preedit text and no commit string, which is how an input method shows what
  // is still being composed.
  QInputMethodEvent composing(QStringLiteral("88"), {});
  QApplication::sendEvent(t.box, &composing);
  EXPECT_EQ(t.box->Value(), QStringLiteral("1"));
  EXPECT_TRUE(t.reports.empty());
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8("8\xEF\xBC\x98x"));  // 8, a full-width 8, a letter
  QApplication::sendEvent(t.box, &commit);
  EXPECT_EQ(t.box->Value(), QStringLiteral("881"));
  // The first 8 goes in before the 1 and gives 81, the full-width 8 goes in behind it and gives
  // 881, and the letter is dropped without a report. The caret is left at 2.
  EXPECT_EQ(t.reports, (std::vector<std::int32_t>{81, 881}));
  // Keys that are not the count's reach the window that holds it.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // The event is sent directly rather than by keyClick so that its accepted flag can be read
  // afterwards. An ignored key passes on to the parent, here a plain widget that does not take
  // Escape either.
  QApplication::sendEvent(t.box, &escape);
  EXPECT_FALSE(escape.isAccepted());
  QKeyEvent digit(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"));
  QApplication::sendEvent(t.box, &digit);
  EXPECT_TRUE(digit.isAccepted());
  EXPECT_FALSE(t.box->SendKey(229));  // what an input method's key would be
  EXPECT_FALSE(t.box->SendKey(InfoBoxKey::kKeypad0));
  // The 4 went in at caret 2, between "88" and "1". The two refused SendKey calls added nothing.
  EXPECT_EQ(t.box->Value(), QStringLiteral("8841"));
}

TEST(InfoBox, PlusAndMinusStepOncePerPress) {
  using P = ctlPictureInfo::Part;
  struct Case {
    const char* name;
    const char* start;
    int max_length;
    P button;
    Qt::MouseButton mouse;
    const char* text;
    std::vector<std::int32_t> reports;
  };
  // The two ends are not alike: minus at 1 leaves the count and reports it again, while plus at
  // its top reports nothing. With a limit of 4 that top is 999, without one it is 9999.
  const std::vector<Case> cases{
      {"plus steps", "5", 0, P::kPlus, Qt::LeftButton, "6", {6}},
      {"minus steps", "5", 0, P::kMinus, Qt::LeftButton, "4", {4}},
      {"minus at 1 reports 1", "1", 0, P::kMinus, Qt::LeftButton, "1", {1}},
      {"plus at the limit raises nothing", "999", 4, P::kPlus, Qt::LeftButton, "999", {}},
      {"plus at 9999 without a limit raises nothing", "9999", 0, P::kPlus, Qt::LeftButton, "9999", {}},
      {"the right button does not step plus", "5", 0, P::kPlus, Qt::RightButton, "5", {}},
      {"the right button does not step minus", "5", 0, P::kMinus, Qt::RightButton, "5", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Box t;
    t.box->SetMaxLength(c.max_length);
    t.box->SetValue(QString::fromUtf8(c.start));
    // The caret is switched on first; otherwise the checks that the press ended it would hold
    // without the press doing anything. The right-button rows show that it ends even when the
    // count does not step.
    t.box->SetCurVisible(true);
    t.Press(c.button, c.mouse);
    EXPECT_EQ(t.box->Value(), QString::fromUtf8(c.text));
    EXPECT_EQ(t.reports, c.reports);
    EXPECT_FALSE(t.box->CurVisible()) << "a press on a button ends the caret";
    EXPECT_FALSE(t.box->CaretShown());
  }
}

TEST(InfoBox, ButtonsLookPressedUntilReleased) {
  Box t;
  const QPoint plus = t.Centre(ctlPictureInfo::Part::kPlus);
  // Press and release are sent apart so that the pressed look can be read between them. Together
  // they make one step, from 1 to 2.
  QTest::mousePress(t.box, Qt::LeftButton, Qt::NoModifier, plus);
  EXPECT_TRUE(t.box->PlusPressed());
  QTest::mouseRelease(t.box, Qt::LeftButton, Qt::NoModifier, plus);
  EXPECT_FALSE(t.box->PlusPressed());
  EXPECT_EQ(t.box->Value(), QStringLiteral("2"));
  // A double click, as the window system reports it, is two presses and two steps.
  QTest::mouseDClick(t.host.windowHandle(), Qt::LeftButton, Qt::NoModifier, t.box->mapTo(&t.host, plus));
  EXPECT_EQ(t.box->Value(), QStringLiteral("4"));
  // 2 comes from the single press, 3 and 4 from the two presses of the double click.
  EXPECT_EQ(t.reports, (std::vector<std::int32_t>{2, 3, 4}));
}

TEST(InfoBox, PressOnTheDigitsPlacesTheCaretAndItShowsAtTheFirstTick) {
  Box t;
  // A short blink interval keeps the waits brief; it also has to be long enough for the check
  // right after a click, made before the first tick.
  t.box->SetCurInterval(60);
  t.box->SetValue(QStringLiteral("123"));
  QSignalSpy clicks(t.box, &ctlPictureInfo::TextClick);
  const QRect text = t.box->PartRect(ctlPictureInfo::Part::kCountText);
  // The second digit spans from the width of "1" to the width of "12" in the count's font; the
  // caret's own offsets tell where they are.
  t.Type("HR");
  // Offsets are measured from the box's own caret, so the test does not depend on which font the
  // machine has.
  const int one = t.box->CaretRect().left() - text.left();
  t.Type("R");
  const int two = t.box->CaretRect().left() - text.left();
  // The second digit must be more than two pixels wide, so that one + 1 and two - 1 are different
  // points inside it. With offsets of 7 and 14, for instance, these would be 8 and 13.
  ASSERT_LT(one + 2, two);
  // The keys above may have changed how the caret looks, so it is ended before the first click.
  t.box->SetCurVisible(false);
  struct Case {
    int x;  // from the digits' left edge
    int caret;
  };
  // A press near a digit's left edge puts the caret before it, one near its right edge puts it
  // after. Presses 3 pixels outside the text go to the nearer end, 0 or 3.
  const std::vector<Case> cases{{one + 1, 1}, {two - 1, 2}, {-3, 0}, {text.width() + 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    QTest::mouseClick(t.box, Qt::LeftButton, Qt::NoModifier, QPoint(text.left() + c.x, text.center().y()));
    EXPECT_EQ(t.box->CaretPosition(), c.caret);
    EXPECT_TRUE(t.box->CurVisible());
    EXPECT_FALSE(t.box->CaretShown()) << "hidden until the first tick";
    EXPECT_TRUE(WaitFor([&] { return t.box->CaretShown(); }, 2000));
    EXPECT_EQ(t.box->CaretRect().left(), text.left() + (c.caret == 0   ? 0
                                                        : c.caret == 1 ? one
                                                        : c.caret == 2 ? two
                                                                       : text.width()));
    EXPECT_TRUE(WaitFor([&] { return !t.box->CaretShown(); }, 2000)) << "and it blinks";
  }
  // One signal for each press in the loop, those just beside the digits included. The background
  // press comes later and is not in this count.
  EXPECT_EQ(clicks.count(), int(cases.size()));
  // A press on the background ends the caret.
  QTest::mouseClick(t.box, Qt::LeftButton, Qt::NoModifier, QPoint(t.box->width() - 1, 1));
  EXPECT_FALSE(t.box->CurVisible());
}

// The caret was never switched on here, yet each key the count takes flips its shown state: End
// shows it, Home hides it, and the letter leaves it hidden.
TEST(InfoBox, KeysFlipTheCaretOfAnInactiveBox) {
  Box t;
  ASSERT_FALSE(t.box->CurVisible());
  t.Type("E");
  EXPECT_TRUE(t.box->CaretShown());
  t.Type("H");
  EXPECT_FALSE(t.box->CaretShown());
  t.Type("a");  // not the count's: no flip
  EXPECT_FALSE(t.box->CaretShown());
}

TEST(InfoBox, CaptionAndMoreButtonAskForTheSizeMenuBelowTheCaption) {
  Box t;
  QSignalSpy labels(t.box, &ctlPictureInfo::LabelClick);
  // Switched on so that the check at the end shows that asking for the menu ends the caret.
  t.box->SetCurVisible(true);
  const QRect more = t.box->PartRect(ctlPictureInfo::Part::kMore);
  const QRect caption = t.box->PartRect(ctlPictureInfo::Part::kCaption);
  t.Press(ctlPictureInfo::Part::kCaption);
  t.Press(ctlPictureInfo::Part::kMore, Qt::RightButton);
  ASSERT_EQ(labels.count(), 2);
  const QPoint more_on_screen = t.box->mapToGlobal(more.topLeft());
  // A spy's first index picks the emission and its second the argument: 0 is the screen x, 1 the
  // screen y. Both presses give the left edge of the more button as x.
  EXPECT_EQ(labels[0][0].toInt(), more_on_screen.x());
  EXPECT_EQ(labels[0][1].toInt(), t.box->mapToGlobal(QPoint(0, caption.bottom() + 1)).y());
  EXPECT_EQ(labels[1][0].toInt(), more_on_screen.x());
  // The more button's y is its own top plus the caption's height, not the caption's bottom as for
  // the caption press.
  EXPECT_EQ(labels[1][1].toInt(), more_on_screen.y() + caption.height());
  EXPECT_FALSE(t.box->CurVisible());
  EXPECT_TRUE(t.reports.empty());
}

TEST(InfoBox, ViewTypesAndSizeCaptions) {
  using P = ctlPictureInfo::Part;
  {
    Box t(300);
    // The icons are switched on before the view changes, so their absence afterwards is the
    // compact view's doing.
    t.box->SetWarningIconVisible(true);
    t.box->SetCutIconVisible(true);
    t.box->SetViewType(kPictureInfoCompact);
    // The compact view sets the width itself, so a host that goes back to the full row has to give
    // the box its width again.
    EXPECT_EQ(t.box->width(), 72);
    for (P part : {P::kMore, P::kCaption, P::kWarning, P::kCut}) EXPECT_FALSE(t.box->PartShown(part));
    for (P part : {P::kMinus, P::kCountText, P::kPlus}) {
      EXPECT_TRUE(t.box->PartShown(part));
      EXPECT_TRUE(t.box->rect().contains(t.box->PartRect(part))) << int(part);
    }
    t.Press(P::kPlus);
    EXPECT_EQ(t.reports, std::vector<std::int32_t>{2});
    // Back to the full row: the caption returns, the icons wait to be written again.
    t.box->resize(300, t.box->height());
    t.box->SetViewType(kPictureInfoFullRow);
    EXPECT_TRUE(t.box->PartShown(P::kCaption));
    EXPECT_FALSE(t.box->PartShown(P::kWarning));
    // The setting and the display are separate: the property still says true while the icon is not
    // drawn in the returned row.
    EXPECT_TRUE(t.box->WarningIconVisible());
  }
  {
    Box t(300);
    t.box->SetViewType(2);
    EXPECT_EQ(t.box->width(), 300);
    EXPECT_FALSE(t.box->PartShown(P::kCaption));
    // The last column of a 300-pixel box is 299; a margin of 2 puts the button's right edge at
    // 297.
    EXPECT_EQ(t.box->PartRect(P::kPlus).right(), 300 - 1 - 2);
  }
  Box t;
  // Sizes without a caption, 7 and -1 here, show an empty one but are still returned as they were
  // written.
  const std::vector<std::pair<int, QString>> captions{{0, QStringLiteral("6 寸")},
                                                      {1, QStringLiteral("全景 6 寸")},
                                                      {4, QStringLiteral("10 寸")},
                                                      {7, QString()},
                                                      {-1, QString()}};
  for (const auto& [size, caption] : captions) {
    t.box->SetsizeType(size);
    EXPECT_EQ(t.box->Caption(), caption) << size;
    EXPECT_EQ(t.box->sizeType(), size);
  }
  // A box not yet shown answers for its size all the same (the host places boxes before showing them).
  ctlPictureInfo hidden;
  hidden.resize(300, 28);
  // 300 less 16 for the button and 2 for the margin gives 282. The same sum gives 54 for the
  // compact width of 72 and 22 for a width of 40.
  EXPECT_EQ(hidden.PartRect(P::kPlus).left(), 300 - 16 - 2);
  hidden.SetValue(QStringLiteral("1234"));
  const QRect digits = hidden.PartRect(P::kCountText);
  // Centres are whole pixels, so text and area of odd and even widths can differ by one.
  EXPECT_LE(std::abs(digits.center().x() - hidden.PartRect(P::kCountArea).center().x()), 1) << "centred";
  hidden.SetViewType(kPictureInfoCompact);
  EXPECT_EQ(hidden.width(), 72);
  EXPECT_EQ(hidden.PartRect(P::kPlus).left(), 72 - 16 - 2);
  // A box narrower than its parts still lays out the count at the right.
  t.box->resize(40, 28);
  EXPECT_EQ(t.box->PartRect(P::kPlus).left(), 40 - 16 - 2);
  // At 40 pixels the parts on the right use up the room, and the caption's width must stop at 0
  // instead of going negative.
  EXPECT_GE(t.box->PartRect(P::kCaption).width(), 0);
}

TEST(InfoBox, StoredSettingsRoundTripAndLoadingKeepsWhatShows) {
  ctlPictureInfo fresh;
  StoredProperties nothing;
  fresh.WriteProperties(nothing);
  // A new box differs from the saved defaults only in its background colour.
  EXPECT_EQ(nothing.Values().keys(), QStringList{QStringLiteral("BackColor")});

  ctlPictureInfo saved;
  saved.SetCurInterval(1000);
  saved.SetValue(QStringLiteral("12"));
  saved.SetCaption(QStringLiteral("7 寸"));
  saved.SetCorrespondIndex(3);
  StoredProperties store;
  saved.WriteProperties(store);
  ctlPictureInfo loaded;
  loaded.ReadProperties(store);
  EXPECT_EQ(loaded.CurInterval(), 1000);
  EXPECT_EQ(loaded.Value(), QStringLiteral("12"));
  EXPECT_EQ(loaded.Caption(), QStringLiteral("7 寸"));
  EXPECT_EQ(loaded.CorrespondIndex(), 3);

  // The crop dialog's quantity box: compact, four digits, TextVisible False stored.
  using P = ctlPictureInfo::Part;
  // The loaded values disagree with each other on purpose of the checks below: a view without
  // icons with an icon switched on, and a count longer than the limit.
  StoredProperties crop(QVariantMap{{QStringLiteral("ViewType"), 1},
                                    {QStringLiteral("MaxLength"), 4},
                                    {QStringLiteral("TextVisible"), false},
                                    {QStringLiteral("SizeType"), 3},
                                    {QStringLiteral("WarningIconVisible"), true},
                                    {QStringLiteral("Value"), QStringLiteral("123456")}});
  Box t(200);
  t.box->ReadProperties(crop);
  EXPECT_EQ(t.box->width(), 72);
  EXPECT_FALSE(t.box->TextVisible());
  // Loading TextVisible as false records the flag but leaves the count parts showing; calling
  // SetTextVisible(false) further down is what hides them.
  for (P part : {P::kMinus, P::kCountText, P::kPlus}) EXPECT_TRUE(t.box->PartShown(part));
  EXPECT_FALSE(t.box->PartShown(P::kWarning));
  EXPECT_EQ(t.box->Caption(), QStringLiteral("照片尺寸")) << "the caption is not worked out from the size";
  // Loading and writing treat the same text differently: SetValue with this limit would cut
  // "123456" to 1234.
  EXPECT_EQ(t.box->Value(), QStringLiteral("9999")) << "loaded uncut, held within four digits";
  t.box->SetValue(QStringLiteral("998"));
  t.Press(P::kPlus);
  t.Press(P::kPlus);
  // The first plus goes from 998 to 999 and the second is refused, as the limit of 4 holds
  // stepping to three digits.
  EXPECT_EQ(t.box->Value(), QStringLiteral("999"));
  t.box->SetTextVisible(false);
  for (P part : {P::kMinus, P::kCountText, P::kPlus}) EXPECT_FALSE(t.box->PartShown(part));
  t.Press(P::kPlus);  // nothing there to press
  EXPECT_EQ(t.box->Value(), QStringLiteral("999"));

  // A loaded active caret shows at its first tick.
  StoredProperties active(
      QVariantMap{{QStringLiteral("CurVisible"), true}, {QStringLiteral("CurInterval"), 40}});
  // This box is never shown, so the wait below also proves that the blinking does not need a
  // visible widget.
  ctlPictureInfo blinking;
  blinking.ReadProperties(active);
  EXPECT_TRUE(blinking.CurVisible());
  EXPECT_FALSE(blinking.CaretShown());
  EXPECT_TRUE(WaitFor([&] { return blinking.CaretShown(); }, 2000));
}

TEST(InfoBox, IconsExplainThemselvesWhenHovered) {
  AppState state;
  LoadLanguageFile(state, QStringLiteral(VELLORAN_LANGUAGE_FILE));
  ASSERT_FALSE(LanguageText(state, Texts::kPrintCropTip).isEmpty());
  // Sends the help event itself rather than waiting for Qt's hover delay, and hides any earlier
  // tip first so that the text returned belongs to this part.
  const auto hover = [](Box& t, ctlPictureInfo::Part part) {
    QToolTip::hideText();
    QTest::mouseMove(t.box, t.Centre(part));
    QHelpEvent help(QEvent::ToolTip, t.Centre(part), t.box->mapToGlobal(t.Centre(part)));
    QApplication::sendEvent(t.box, &help);
    return QToolTip::text();
  };
  Box t;
  // The callback holds state by reference, which works because state is declared before the box
  // and so outlives it.
  t.box->SetLanguageTexts([&state](int n) { return LanguageText(state, n); });
  t.box->SetWarningIconVisible(true);
  t.box->SetCutIconVisible(true);
  const QString warning = hover(t, ctlPictureInfo::Part::kWarning);
  // The warning's texts are searched in HTML-escaped form, since the tip is rich text and joins
  // its lines with a br tag.
  EXPECT_TRUE(warning.contains(LanguageText(state, Texts::kLowResolutionTitle).toHtmlEscaped()));
  EXPECT_TRUE(warning.contains(LanguageText(state, Texts::kLowResolutionLine1).toHtmlEscaped() +
                               QStringLiteral("<br>") +
                               LanguageText(state, Texts::kLowResolutionLine2).toHtmlEscaped()));
  const QString cut = hover(t, ctlPictureInfo::Part::kCut);
  EXPECT_TRUE(cut.contains(LanguageText(state, Texts::kPrintCropTip)));
  EXPECT_TRUE(cut.contains(LanguageText(state, Texts::kPrintCropTipTitle)));
  // The returned text is not used: a tip may take a moment to go away, so its visibility is waited
  // on instead.
  hover(t, ctlPictureInfo::Part::kPlus);
  EXPECT_TRUE(WaitFor([] { return !QToolTip::isVisible(); }, 3000)) << "no tip away from the icons";

  // Without the language texts neither icon has a tip.
  Box bare;
  // An empty callback replaces the one the constructor set.
  bare.box->SetLanguageTexts({});
  bare.box->SetWarningIconVisible(true);
  bare.box->SetCutIconVisible(true);
  for (const auto part : {ctlPictureInfo::Part::kCut, ctlPictureInfo::Part::kWarning}) {
    hover(bare, part);
    EXPECT_TRUE(WaitFor([] { return !QToolTip::isVisible(); }, 3000));
  }
}

TEST(InfoBox, Screens) {
  // The boxes as the print list and the crop dialog show them.
  QWidget sheet;
  // The selector names the sheet's object name, so the background does not spread to the boxes
  // inside it.
  sheet.setStyleSheet(QStringLiteral("QWidget#sheet { background: #F6F6F4; }"));
  sheet.setObjectName(QStringLiteral("sheet"));
  auto* column = new QVBoxLayout(&sheet);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(8);
  std::vector<ctlPictureInfo*> boxes;
  for (int i = 0; i < 5; ++i) {
    auto* box = new ctlPictureInfo(&sheet);
    box->SetLanguageTexts([](int n) { return LanguageText(LoadedTexts(), n); });
    box->SetBackColor(ToOleColour(QColor(0xFF, 0xFF, 0xFF)));
    box->setFixedSize(236, 28);
    column->addWidget(box);
    boxes.push_back(box);
  }
  boxes[0]->SetsizeType(0);
  boxes[1]->SetsizeType(1);
  boxes[1]->SetValue(QStringLiteral("12"));
  boxes[1]->SetCutIconVisible(true);
  boxes[2]->SetsizeType(4);
  boxes[2]->SetValue(QStringLiteral("9999"));
  boxes[2]->SetWarningIconVisible(true);
  boxes[2]->SetCutIconVisible(true);
  boxes[3]->SetsizeType(3);
  boxes[3]->SetValue(QStringLiteral("105"));
  boxes[3]->SetEnabled(false);
  auto* compact = new ctlPictureInfo(&sheet);
  compact->SetViewType(kPictureInfoCompact);
  compact->SetBackColor(ToOleColour(QColor(0xFF, 0xFF, 0xFF)));
  compact->SetValue(QStringLiteral("3"));
  // The fifth box gives its place to the compact one. Its pointer stays in the vector after the
  // delete, so boxes[4] must not be used from here on.
  column->removeWidget(boxes[4]);
  delete boxes[4];
  compact->setFixedHeight(28);
  column->addWidget(compact);
  column->addStretch(1);
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  // A caret in the second box, after its first digit.
  QTest::mouseClick(boxes[1], Qt::LeftButton, Qt::NoModifier,
                    boxes[1]->PartRect(ctlPictureInfo::Part::kCountText).topLeft() + QPoint(3, 4));
  ASSERT_TRUE(WaitFor([&] { return boxes[1]->CaretShown(); }, 3000));
  // The long interval is set after the caret has appeared; set earlier, it would put off the first
  // tick as well.
  boxes[1]->SetCurInterval(100000);                                         // hold it shown for the picture
  QTest::mouseMove(&sheet, QPoint(sheet.width() - 2, sheet.height() - 2));  // no hover look
  EXPECT_EQ(compact->width(), 72);
  EXPECT_FALSE(SaveScreen(sheet, QStringLiteral("info-boxes")).isEmpty());

  // The warning's tip over the third box, with room below the boxes for it.
  sheet.setMinimumSize(sheet.width() + 80, sheet.height() + 90);
  // The window system may apply the new size later, so the picture waits until the room below the
  // boxes is there.
  ASSERT_TRUE(WaitFor([&] { return sheet.height() >= sheet.minimumHeight(); }, 3000));
  QTest::qWait(100);  // the sheet's repaint at its new size; for the picture only
  AppState state;
  LoadLanguageFile(state, QStringLiteral(VELLORAN_LANGUAGE_FILE));
  boxes[2]->SetLanguageTexts([&state](int n) { return LanguageText(state, n); });
  const QPoint warning = boxes[2]->PartRect(ctlPictureInfo::Part::kWarning).center();
  QHelpEvent help(QEvent::ToolTip, warning, boxes[2]->mapToGlobal(warning));
  QApplication::sendEvent(boxes[2], &help);
  ASSERT_TRUE(WaitFor([] { return QToolTip::isVisible(); }, 3000));
  QTest::qWait(300);  // the tip fades in
  EXPECT_FALSE(SaveScreenShot(sheet, QStringLiteral("info-box-warning-tip")).isEmpty());
  QToolTip::hideText();
}
