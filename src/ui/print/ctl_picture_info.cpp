/*
 * Paints one row of print settings and turns mouse, key and input method events into edits of a
 * count kept in field_. Keys and committed digits meet in SendKey, while mouse presses are sorted
 * out in Press; both change the field first and then tell the host through ValueChange. Painting,
 * hit tests and tips take their rectangles from Parts(), a cached layout that renews itself when
 * the size or the count text changes; LayOut() must be called when the view type or the caption
 * font changes. The *_shown_ flags decide what is drawn and what can be pressed, whereas the
 * *_visible_ flags are the values that are stored and reported. A host may delete the box inside a
 * signal handler, so nothing may touch a member after an emit without checking a QPointer first.
 */
#include "ui/print/ctl_picture_info.h"

#include "engine/core/language_texts.h"
#include "ui/controls/skin.h"
#include "ui/controls/stored_properties.h"
#include "ui/print/print_texts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolTip>

namespace {

// The crop icon's tip as built in; the language file repeats it.
// The count's own font: Arial (or its metric twin) at 8.25 points.
constexpr const char* kCountFamily = "Arial";
constexpr qreal kCountPoints = 8.25;
// The drawn sizes of the icons inside their parts (20 px icons, 16 px buttons), in logical pixels.
constexpr int kWarningIconPx = 18;
constexpr int kCutIconPx = 16;
constexpr int kStepIconPx = 14;

// A key pressed with one of these goes to the window, so Shift+5 does not type a 5. The keypad
// modifier is left out on purpose of the test: with it here, keypad digits would be turned away.
constexpr Qt::KeyboardModifiers kHostKeysOnly =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

}  // namespace

// The caption font is copied from the widget once; a later change of the widget's own font does
// not reach it, SetFont does.
ctlPictureInfo::ctlPictureInfo(QWidget* parent) : QWidget(parent), caption_font_(font()) {
  // This sets the period without starting the timer, so a new box has no caret until it is pressed
  // or the host asks for one.
  blink_.setInterval(kDefaultCurInterval);
  connect(&blink_, &QTimer::timeout, this, &ctlPictureInfo::BlinkCaret);
  // An input method stays on for the box, told that it takes digits only: what it commits is typed
  // digit by digit, so that digits reach the count whatever the keyboard's input method.
  setAttribute(Qt::WA_InputMethodEnabled, true);
  setFocusPolicy(Qt::ClickFocus);
  // Without tracking, Qt reports moves only while a button is held, and the cursor shape and hover
  // look set in event() would not follow the pointer.
  setMouseTracking(true);
  // The size comes before the layout, which is worked out from it. LayOut is called directly
  // because a hidden widget gets its resize event only when it is shown.
  resize(sizeHint());
  LayOut();
}

QSize ctlPictureInfo::sizeHint() const {
  using S = PictureInfoSizes;
  const int h = std::max(S::kIcon, CaptionHeight()) + 8;
  if (view_type_ == kPictureInfoCompact) return {S::kCompactWidth, h};
  // Room for the longest size name (the panoramic one), or for as many digits without the texts.
  const QString longest = GetSizeCaption(1);
  const QFontMetrics metrics(caption_font_);
  const int caption_w = (longest.isEmpty() ? metrics.horizontalAdvance(QStringLiteral("0000000000"))
                                           : metrics.horizontalAdvance(longest)) +
                        8;
  return {S::kEdge + S::kButton + caption_w + 2 * S::kIcon + S::kCompactWidth - 4 + S::kEdge, h};
}

QFont ctlPictureInfo::CountFont() const {
  QFont count(QString::fromUtf8(kCountFamily));
  // The fractional size needs setPointSizeF; the integer setter could not hold 8.25.
  count.setPointSizeF(kCountPoints);
  return count;
}

// The layout, the caret position and the press position all measure with this, in the font that
// paintEvent draws the digits with. Measuring in another font would put the caret beside the gap
// between two digits.
int ctlPictureInfo::CountWidth(const QString& digits) const {
  return QFontMetrics(CountFont()).horizontalAdvance(digits);
}

int ctlPictureInfo::CaptionHeight() const { return QFontMetrics(caption_font_).height(); }

QColor ctlPictureInfo::Fore() const {
  QColor c = ResolveColour(fore_colour_, palette());
  // Being disabled wins over whatever colour the host has set.
  if (!isEnabled()) c = SkinColours::kMutedText;
  return c;
}

void ctlPictureInfo::LayOut() {
  // An empty QSize is -1 by -1, which no widget has, so the next Parts() call must work the layout
  // out again. Its own check compares the size and the count text alone and would miss a new font
  // or view type.
  laid_out_for_ = QSize();
  const PictureInfoLayout& l = Parts();
  // The layout may ask for another width than the box has. On a shown box the resize comes back
  // here through resizeEvent, and the exchange ends once both widths agree.
  if (l.width != width()) resize(l.width, height());
  update();
}

// The result refers to the one cached layout, which a later call may rewrite in place. Copy a
// rectangle if it has to outlast a change of the count.
const PictureInfoLayout& ctlPictureInfo::Parts() const {
  // Worked out again whenever the size or the count changed, so that a box not yet shown (which gets
  // its resize event only when it shows) answers where its parts stand.
  if (laid_out_for_ != size() || laid_out_text_ != field_.Text()) {
    // The caption width of the previous layout is an input too, so layout_ must not be cleared
    // before this call.
    layout_ = LayOutPictureInfo(size(), view_type_, CaptionHeight(), CountWidth(field_.Text()),
                                layout_.caption.width());
    laid_out_for_ = size();
    laid_out_text_ = field_.Text();
  }
  return layout_;
}

// A repaint is enough here: Parts() sees the new count text by itself and moves the digits and
// buttons.
void ctlPictureInfo::CountChanged() { update(); }

void ctlPictureInfo::BlinkCaret() {
  caret_shown_ = !caret_shown_;
  update();
}

void ctlPictureInfo::Activate() {
  // Hidden now, shown at the first tick.
  caret_shown_ = false;
  // Starting a running timer begins its period anew, so after each press the caret appears one
  // full interval later, 500 ms by default.
  blink_.start();
  update();
}

void ctlPictureInfo::Deactivate() {
  blink_.stop();
  caret_shown_ = false;
  update();
}

QRect ctlPictureInfo::CaretRect() const {
  const QRect& t = Parts().count_text;
  // With the count "12" and the caret at 1, the caret stands the width of "1" to the right of the
  // digits' left edge; at 0 it stands on that edge.
  const int before = field_.Caret() > 0 ? CountWidth(field_.Text().left(field_.Caret())) : 0;
  return QRect(t.left() + before, t.top(), 1, t.height());
}

QRect ctlPictureInfo::PartRect(Part part) const {
  switch (part) {
    case Part::kMore:
      return Parts().more;
    case Part::kCaption:
      return Parts().caption;
    case Part::kWarning:
      return Parts().warning;
    case Part::kCut:
      return Parts().cut;
    case Part::kMinus:
      return Parts().minus;
    case Part::kCountArea:
      return Parts().count_area;
    case Part::kCountText:
      return Parts().count_text;
    case Part::kPlus:
      return Parts().plus;
  }
  return {};
}

bool ctlPictureInfo::PartShown(Part part) const {
  switch (part) {
    case Part::kMore:
    case Part::kCaption:
      // The more button and the caption show and hide together. The flag follows the view type;
      // the stored CaptionVisible value has no part in it.
      return caption_shown_;
    case Part::kWarning:
      return warning_shown_;
    case Part::kCut:
      return cut_shown_;
    case Part::kCountArea:
      // The count area answers presses even while the buttons and digits are hidden, so it always
      // counts as shown.
      return true;
    case Part::kMinus:
    case Part::kCountText:
    case Part::kPlus:
      return buttons_shown_;
  }
  return false;
}

// ---- properties

void ctlPictureInfo::SetValue(const QString& text) {
  // Setting the count from the host raises no ValueChange; that signal is kept for keys and for
  // the plus and minus buttons.
  field_.SetValue(text);
  CountChanged();
}

void ctlPictureInfo::SetRecordCount(std::int32_t count) {
  field_.SetRecordCount(count);
  CountChanged();
}

void ctlPictureInfo::SetMaxLength(int value) {
  // Clamping comes before narrowing to 16 bits: 40000 becomes 32767, where a bare cast would turn
  // it into -25536.
  field_.SetMaxLength(std::int16_t(std::clamp(value, -32768, 32767)));
}

void ctlPictureInfo::SetCurInterval(int milliseconds) {
  // A running caret restarts its period, as the keys do.
  if (blink_.isActive()) {
    // The floor of 1 keeps out an interval of 0, with which a QTimer fires on every pass of the
    // event loop, and negative ones.
    blink_.start(std::max(1, milliseconds));
  } else {
    blink_.setInterval(std::max(1, milliseconds));
  }
}

void ctlPictureInfo::SetCurVisible(bool value) {
  if (value) {
    blink_.start();
  } else {
    blink_.stop();
  }
  // Unlike Activate, this shows the caret at once and not at the first tick.
  caret_shown_ = value;
  update();
}

void ctlPictureInfo::SetLanguageTexts(LanguageTextLookup text) {
  // The comparison must come before text_ is replaced, because DefaultCaption reads text_. A new
  // box has an empty caption and, without texts, an empty default, so it takes the default caption
  // of its first language; a caption that differs from the default is kept.
  const bool was_default = caption_ == DefaultCaption();
  text_ = std::move(text);
  if (was_default) SetCaption(DefaultCaption());
  LayOut();
}

QString ctlPictureInfo::GetSizeCaption(int size_type) const {
  // A number of 0 stands for a size without a name and gives an empty caption.
  const int number = PrintSizeText(PrintSizeCaption::Short, size_type);
  return text_ && number != 0 ? text_(number) : QString();
}

QString ctlPictureInfo::DefaultCaption() const { return text_ ? text_(Texts::kPrintInfoCaption) : QString(); }

void ctlPictureInfo::SetCaption(const QString& text) {
  caption_ = text;
  update();
}

void ctlPictureInfo::SetsizeType(int value) {
  size_type_ = value;
  // The size name replaces the current caption, so a caption of the host's own has to be set after
  // the size.
  SetCaption(GetSizeCaption(value));
}

void ctlPictureInfo::SetTextVisible(bool value) {
  text_visible_ = value;
  // This one flag covers the minus button, the digits, the plus button and the field's frame.
  buttons_shown_ = value;
  update();
}

void ctlPictureInfo::SetWarningIconVisible(bool value) {
  warning_visible_ = value;
  // The icon shows whatever the view type is. SetViewType hides it again for any view but the full
  // row, so the order of the two calls matters.
  warning_shown_ = value;
  update(Parts().warning);
}

void ctlPictureInfo::SetProblemTip(const QString& reason) { problem_tip_ = reason; }

void ctlPictureInfo::SetCutIconVisible(bool value) {
  cut_visible_ = value;
  cut_shown_ = value;
  update(Parts().cut);
}

void ctlPictureInfo::SetViewType(int value) {
  view_type_ = value;
  if (value == kPictureInfoFullRow) {
    // Returning to the full row brings back the caption alone; the icons stay hidden until their
    // own setters are called, though their stored values are unchanged.
    caption_shown_ = true;
  } else {
    caption_shown_ = false;
    warning_shown_ = false;
    cut_shown_ = false;
  }
  LayOut();
}

void ctlPictureInfo::SetBackColor(OleColour value) {
  back_colour_ = value;
  update();
}

void ctlPictureInfo::SetForeColor(OleColour value) {
  fore_colour_ = value;
  update();
}

void ctlPictureInfo::SetFont(const QFont& font) {
  caption_font_ = font;
  // The caption's height is an input of the layout, so a new font needs more than a repaint.
  LayOut();
}

void ctlPictureInfo::SetBackStyle(int value) {
  back_style_ = value;
  update();
}

void ctlPictureInfo::SetBorderStyle(int value) {
  border_style_ = value;
  update();
}

// ---- stored settings

void ctlPictureInfo::ReadProperties(const StoredProperties& s) {
  // WriteProperties drops a font equal to this same fallback, so both methods must choose it in
  // the same way.
  const QFont container = parentWidget() ? parentWidget()->font() : QApplication::font();
  if (auto v = s.ReadInt("BackColor", std::int32_t(SystemColourValue(kSysButtonFace))))
    back_colour_ = OleColour(*v);
  if (auto v = s.ReadInt("ForeColor", std::int32_t(SystemColourValue(kSysButtonText))))
    fore_colour_ = OleColour(*v);
  if (auto v = s.ReadBool("Enabled", true)) setEnabled(*v);
  if (auto v = s.ReadFont("Font", container)) caption_font_ = *v;
  if (auto v = s.ReadInt("BackStyle", kOpaque)) back_style_ = *v;
  if (auto v = s.ReadInt("BorderStyle", kSingleLine)) border_style_ = *v;
  // The limit first, so that the loaded count is held within it.
  if (auto v = s.ReadInt("MaxLength", 0)) SetMaxLength(*v);
  if (auto v = s.ReadText("Value", QStringLiteral("1"))) field_.SetText(*v);
  if (auto v = s.ReadInt("CurInterval", kDefaultCurInterval)) blink_.setInterval(std::max(1, *v));
  // The fallback depends on the language texts set so far. If they arrive later, SetLanguageTexts
  // still replaces a caption that equals the old default.
  if (auto v = s.ReadText("Caption", DefaultCaption())) caption_ = *v;
  if (auto v = s.ReadBool("CurVisible", false)) {
    // An active caret shows at its first tick.
    caret_shown_ = false;
    if (*v) {
      blink_.start();
    } else {
      blink_.stop();
    }
  }
  if (auto v = s.ReadInt("CorrespondIndex", kDefaultCorrespondIndex)) correspond_index_ = *v;
  // Restored as values only: the caption is not worked out again, and the count, its buttons and the
  // icons keep what they show (the crop dialog stores TextVisible False and keeps its buttons).
  if (auto v = s.ReadInt("SizeType", 0)) size_type_ = *v;
  if (auto v = s.ReadBool("TextVisible", true)) text_visible_ = *v;
  if (auto v = s.ReadBool("WarningIconVisible", false)) warning_visible_ = *v;
  if (auto v = s.ReadBool("CutIconVisible", false)) cut_visible_ = *v;
  if (auto v = s.ReadBool("CaptionVisible", true)) caption_visible_ = *v;
  if (auto v = s.ReadInt("ViewType", kPictureInfoFullRow)) {
    // The view type goes last because this call ends in LayOut, which then takes in the caption
    // font read above; the other branch has to lay out for itself.
    SetViewType(*v);
  } else {
    LayOut();
  }
}

void ctlPictureInfo::WriteProperties(StoredProperties& s) const {
  const QFont container = parentWidget() ? parentWidget()->font() : QApplication::font();
  // Only values that differ from their default are kept. Removing the key matters when the store
  // already holds an older value, which would otherwise come back at the next load.
  const auto put = [&s](const char* key, const QVariant& value, const QVariant& fallback) {
    if (value == fallback) {
      s.Remove(QString::fromUtf8(key));
    } else {
      s.Write(QString::fromUtf8(key), value);
    }
  };
  // Both sides pass through the same signed types so that equal colours compare equal. A colour
  // with its high bit set is stored as a negative number: 0x80000005 becomes -2147483643.
  put("BackColor", qint64(std::int32_t(back_colour_)),
      qint64(std::int32_t(SystemColourValue(kSysButtonFace))));
  put("ForeColor", qint64(std::int32_t(fore_colour_)),
      qint64(std::int32_t(SystemColourValue(kSysButtonText))));
  put("Enabled", isEnabled(), true);
  if (caption_font_ == container) {
    s.Remove(QStringLiteral("Font"));
  } else {
    s.Write(QStringLiteral("Font"), caption_font_);
  }
  put("BackStyle", back_style_, int(kOpaque));
  put("BorderStyle", border_style_, int(kSingleLine));
  put("Value", field_.Text(), QStringLiteral("1"));
  put("CurInterval", blink_.interval(), kDefaultCurInterval);
  put("MaxLength", int(field_.MaxLength()), 0);
  put("Caption", caption_, DefaultCaption());
  // The timer's state is stored, not caret_shown_, which would depend on the moment of the blink.
  put("CurVisible", blink_.isActive(), false);
  put("CorrespondIndex", correspond_index_, kDefaultCorrespondIndex);
  put("SizeType", size_type_, 0);
  put("TextVisible", text_visible_, true);
  put("WarningIconVisible", warning_visible_, false);
  put("CutIconVisible", cut_visible_, false);
  put("CaptionVisible", caption_visible_, true);
  put("ViewType", view_type_, int(kPictureInfoFullRow));
}

// ---- keys

int ctlPictureInfo::KeyCodeOf(const QKeyEvent& event) {
  const int key = event.key();
  // A digit is a digit, from the row above the letters or from the keypad.
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return InfoBoxKey::kDigit0 + (key - Qt::Key_0);
  switch (key) {
    case Qt::Key_Backspace:
      return InfoBoxKey::kBackspace;
    case Qt::Key_Delete:
      return InfoBoxKey::kDelete;
    case Qt::Key_Home:
      return InfoBoxKey::kHome;
    case Qt::Key_End:
      return InfoBoxKey::kEnd;
    case Qt::Key_Left:
      return InfoBoxKey::kLeft;
    case Qt::Key_Right:
      return InfoBoxKey::kRight;
    case Qt::Key_Up:
      return InfoBoxKey::kUp;
    case Qt::Key_Down:
      return InfoBoxKey::kDown;
    default:
      return InfoBoxKey::kNone;
  }
}

bool ctlPictureInfo::SendKey(int key_code) {
  // Any outcome but kIgnored counts as handled and raises ValueChange, even if the number itself
  // stays the same.
  if (field_.ApplyKey(key_code) == PrintCountField::KeyOutcome::kIgnored) return false;
  CountChanged();
  // The blink period starts again, then the caret flips (so an inactive box shows where the key
  // went after one key and hides it after the next).
  if (blink_.isActive()) blink_.start();
  BlinkCaret();
  // The signal goes last, after the caret has been dealt with, because the box may be gone when it
  // returns.
  emit ValueChange(field_.Count());
  return true;
}

bool ctlPictureInfo::SendCommitText(const QString& text) {
  bool handled = false;
  const QPointer<ctlPictureInfo> alive(this);
  for (const QChar c : text) {
    // digitValue reads digits of other scripts and widths too, so a full-width 5 gives 5, and it
    // gives -1 for a character that is no digit: "1a2" feeds 1 and then 2.
    const int digit = c.digitValue();
    if (digit < 0 || digit > 9) continue;
    // SendKey stands on the left of the || so that it runs for every digit; the other way round,
    // the digits after the first handled one would be skipped.
    handled = SendKey(InfoBoxKey::kDigit0 + digit) || handled;
    if (!alive) break;  // the host let the box go in its handler
  }
  return handled;
}

void ctlPictureInfo::inputMethodEvent(QInputMethodEvent* event) {
  // The text being composed is not shown: only what is committed counts.
  (void)SendCommitText(event->commitString());  // a refused text is the count's all the same
  event->accept();
}

QVariant ctlPictureInfo::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImHints:
      return int(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText | Qt::ImhPreferLatin);
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle:
      return CaretRect();
    case Qt::ImFont:
      return CountFont();
    case Qt::ImSurroundingText:
    case Qt::ImTextBeforeCursor:
    case Qt::ImTextAfterCursor:
      // The caret splits the text: with "123" and the caret at 1, the text before is "1" and the
      // text after is "23".
      return query == Qt::ImSurroundingText    ? field_.Text()
             : query == Qt::ImTextBeforeCursor ? field_.Text().left(field_.Caret())
                                               : field_.Text().mid(field_.Caret());
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
      return field_.Caret();
    case Qt::ImMaximumTextLength:
      return field_.DigitLimit();
    default:
      return QWidget::inputMethodQuery(query);
  }
}

void ctlPictureInfo::keyPressEvent(QKeyEvent* event) {
  const int code = KeyCodeOf(*event);
  if ((event->modifiers() & kHostKeysOnly) || code == InfoBoxKey::kNone) {
    // Not the count's: Enter, Esc, shortcuts and the rest go on to the window.
    event->ignore();
    return;
  }
  (void)SendKey(code);  // a refused key is still the count's: it goes no further
  event->accept();
}

// ---- mouse

void ctlPictureInfo::mousePressEvent(QMouseEvent* event) { Press(event); }

// Qt hands a widget the second press of a double click as the double click alone: it steps or
// places the caret like any press, so that two quick clicks on plus are two steps.
void ctlPictureInfo::mouseDoubleClickEvent(QMouseEvent* event) { Press(event); }

// The first part that contains the point takes the press: count, plus, minus, caption, icons, then
// the empty rest. Any mouse button places the caret or opens the caption's menu, but only the left
// one steps the count.
void ctlPictureInfo::Press(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const bool left = event->button() == Qt::LeftButton;
  const QRect& text = Parts().count_text;
  if ((buttons_shown_ && text.contains(at)) || Parts().count_area.contains(at)) {
    if (buttons_shown_ && text.contains(at)) {
      // The position is handed over relative to the digits' left edge, along with the measuring
      // function, so that the caret lands between the digits as drawn.
      field_.SetCaret(CaretForPress(field_.Text(), at.x() - text.left(),
                                    [this](const QString& digits) { return CountWidth(digits); }));
    } else {
      // A press left of the digits puts the caret before the first one; anywhere else in the area
      // outside the digits, it goes after the last.
      field_.SetCaret(at.x() < text.left() ? 0 : int(field_.Text().size()));
    }
    Activate();
    emit TextClick();
    return;
  }
  if (buttons_shown_ && Parts().plus.contains(at)) {
    Deactivate();
    if (!left) return;
    // The pressed look is set even if the count then refuses to go up; ValueChange is raised only
    // if Plus() answers true.
    plus_pressed_ = true;
    update(Parts().plus);
    if (field_.Plus()) {
      CountChanged();
      emit ValueChange(field_.Count());
    }
    return;
  }
  if (buttons_shown_ && Parts().minus.contains(at)) {
    if (left) {
      minus_pressed_ = true;
      field_.Minus();
      CountChanged();
      const QPointer<ctlPictureInfo> alive(this);
      // Minus raises the signal on every left press, without asking whether the count moved.
      // Deactivate still follows, hence the check that the box is alive.
      emit ValueChange(field_.Count());
      if (!alive) return;  // the host let the box go in its handler
    }
    Deactivate();
    return;
  }
  if (caption_shown_ && (Parts().more.contains(at) || Parts().caption.contains(at))) {
    Deactivate();
    // The host gets screen coordinates, with x at the left edge of the more button for either
    // part, so its menu opens at the same x.
    const int x = mapToGlobal(Parts().more.topLeft()).x();
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get below it: a
    // caption with top 4 and height 20 has bottom 23 and gives 24.
    const int y = Parts().more.contains(at)
                      ? mapToGlobal(Parts().more.topLeft()).y() + Parts().caption.height()
                      : mapToGlobal(QPoint(0, Parts().caption.bottom() + 1)).y();
    emit LabelClick(x, y);
    return;
  }
  // A press on a visible icon leaves the caret as it is, while one on the empty rest of the row
  // stops it.
  if ((warning_shown_ && Parts().warning.contains(at)) || (cut_shown_ && Parts().cut.contains(at))) return;
  Deactivate();
}

void ctlPictureInfo::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Qt sends the release to the widget that took the press even if the pointer has left it, so a
  // button does not stay drawn as pressed.
  if (plus_pressed_ || minus_pressed_) {
    plus_pressed_ = false;
    minus_pressed_ = false;
    update();
  }
}

// ---- tips, cursor, look

QString ctlPictureInfo::TipTitle(Part part) const {
  if (part == Part::kCut) return text_ ? text_(Texts::kPrintCropTipTitle) : QString();
  if (!problem_tip_.isEmpty()) return text_ ? text_(Texts::kPhotoUnusableTitle) : QString();
  return text_ ? text_(Texts::kLowResolutionTitle) : QString();
}

QString ctlPictureInfo::TipText(Part part) const {
  if (part == Part::kCut) return text_ ? text_(Texts::kPrintCropTip) : QString();
  // The host's reason needs no language texts, so it is shown even without them, then without a
  // title.
  if (!problem_tip_.isEmpty()) return problem_tip_;
  if (!text_) return {};
  const QString first = text_(Texts::kLowResolutionLine1);
  const QString second = text_(Texts::kLowResolutionLine2);
  // Two missing lines must give an empty string and not a lone line break, because event() shows
  // no tip for an empty text.
  return first.isEmpty() && second.isEmpty() ? QString() : first + QLatin1Char('\n') + second;
}

bool ctlPictureInfo::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    for (Part part : {Part::kWarning, Part::kCut}) {
      if (!PartShown(part) || !PartRect(part).contains(help->pos())) continue;
      const QString text = TipText(part);
      if (text.isEmpty()) break;
      const QString title = TipTitle(part);
      // Keeping white space as it is stops Qt from wrapping the rich text, so lines break only at
      // the marks put in below.
      QString html = QStringLiteral("<p style='white-space:pre'>");
      if (!title.isEmpty()) html += QStringLiteral("<b>%1</b><br>").arg(title.toHtmlEscaped());
      // Escaping comes before the line breaks are put in; the other way round, the <br> marks
      // would themselves be escaped and show as text.
      html +=
          text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) + QStringLiteral("</p>");
      // With the icon's rectangle given, Qt hides the tip as soon as the pointer leaves the icon.
      QToolTip::showText(help->globalPos(), html, this, PartRect(part));
      return true;
    }
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  if (event->type() == QEvent::MouseMove) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    const bool ibeam = Parts().count_area.contains(at) || (buttons_shown_ && Parts().count_text.contains(at));
    const bool button = (buttons_shown_ && (Parts().plus.contains(at) || Parts().minus.contains(at))) ||
                        (caption_shown_ && (Parts().more.contains(at) || Parts().caption.contains(at)));
    setCursor(ibeam ? Qt::IBeamCursor : button ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();  // the hover look of the buttons
  }
  return QWidget::event(event);
}

void ctlPictureInfo::changeEvent(QEvent* event) {
  // Disabling changes the text and icon colours, and system colours are resolved against the
  // palette, so both call for a repaint.
  if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

void ctlPictureInfo::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void ctlPictureInfo::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal dpr = devicePixelRatioF();
  if (back_style_ == kOpaque) p.fillRect(rect(), ResolveColour(back_colour_, palette()));
  // The point (-1, -1) lies outside every part, so nothing is drawn as hovered while the pointer
  // is elsewhere.
  const QPoint mouse = underMouse() ? mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
  const QColor muted = isEnabled() ? SkinColours::kMutedText : SkinColours::kLine;

  if (caption_shown_) {
    // The more button: a small triangle pointing down, the accent while the pointer is on the caption.
    const bool hot = isEnabled() && (Parts().more.contains(mouse) || Parts().caption.contains(mouse));
    // A 16 px button leaves a triangle 8 px wide and 5 px high.
    const QRectF m = QRectF(Parts().more).adjusted(4, 5.5, -4, -5.5);
    QPainterPath triangle;
    triangle.moveTo(m.left(), m.top());
    triangle.lineTo(m.right(), m.top());
    triangle.lineTo(m.center().x(), m.bottom());
    triangle.closeSubpath();
    p.fillPath(triangle, hot ? SkinColours::kAccent : muted);
    p.setFont(caption_font_);
    p.setPen(hot ? SkinColours::kAccent : Fore());
    const QRect c = Parts().caption.adjusted(2, 0, 0, 0);
    // A caption too long for its part ends in an ellipsis; the floor of 0 covers a part narrower
    // than the 2 px indent.
    p.drawText(c, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(caption_font_).elidedText(caption_, Qt::ElideRight, std::max(0, c.width())));
  }
  const auto icon = [&](const QRect& r, const QString& name, int px, const QColor& colour) {
    const QImage picture = SkinIconImage(name, px, colour, dpr);
    // The icon is centred in its part: 18 px in a 20 px part leaves 1 px on each side.
    p.drawImage(QRectF(r.left() + (r.width() - px) / 2.0, r.top() + (r.height() - px) / 2.0, px, px),
                picture);
  };
  if (warning_shown_)
    icon(Parts().warning, QStringLiteral("alert-triangle"), kWarningIconPx, SkinColours::kWarning);
  if (cut_shown_)
    icon(Parts().cut, QStringLiteral("cut"), kCutIconPx, isEnabled() ? SkinColours::kAccent : muted);

  if (buttons_shown_) {
    if (border_style_ == kSingleLine) {
      // The half pixels put the middle of the 1 px pen on pixel centres, which keeps the straight
      // edges sharp under antialiasing.
      const QRectF field = QRectF(Parts().count_area).adjusted(0.5, -1.5, -0.5, 1.5);
      // A running caret counts as well as the focus, because the host may feed keys to a box that
      // does not have the focus.
      p.setPen(QPen(hasFocus() || blink_.isActive() ? SkinColours::kAccent : SkinColours::kLine, 1));
      p.setBrush(isEnabled() ? SkinColours::kPanel : ResolveColour(back_colour_, palette()));
      p.drawRoundedRect(field, 3, 3);
    }
    const auto step = [&](const QRect& r, const QString& name, bool pressed) {
      const bool hot = isEnabled() && r.contains(mouse);
      if (pressed || hot) {
        p.setPen(Qt::NoPen);
        p.setBrush(pressed ? SkinColours::kLine : SkinColours::kWindow);
        p.drawEllipse(QRectF(r).adjusted(-1, -1, 1, 1));
      }
      // The pressed look wins over the hover look, as the pointer is normally still on the button
      // during a press.
      icon(r, name, kStepIconPx, pressed ? SkinColours::kText : hot ? SkinColours::kAccent : muted);
    };
    step(Parts().minus, QStringLiteral("minus"), minus_pressed_);
    step(Parts().plus, QStringLiteral("plus"), plus_pressed_);
    p.setFont(CountFont());
    p.setPen(Fore());
    p.drawText(Parts().count_text, Qt::AlignCenter, field_.Text());
  }
  // The caret is painted last so that it lies over the field's background and the digits.
  if (caret_shown_) p.fillRect(CaretRect(), Fore());
}
