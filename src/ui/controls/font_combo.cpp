/*
 * Draws a font-choosing combo box by hand: a face rendered into an image, a floating list with
 * recent fonts above the full list, and a preview beside it. DropDownList shows the windows and
 * installs an application-wide event filter, which scrolls the list on wheel turns and closes it
 * on presses elsewhere. The highlighted font, hot_index_, and the chosen one, list_index_, are
 * positions in font_list_, as are the indices of the recent entries, so their meaning depends on
 * its order. DrawList raises painting_ so that its own scroll bar changes do not call it again.
 */
#include "ui/controls/font_combo.h"

#include "engine/core/app_state.h"
#include "platform/registry_store.h"
#include "ui/controls/stored_properties.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kScrollBarWidth = 18;
// Integer division, so the margin is 13 pixels.
constexpr int kPreviewMargin = 200 / 15;  // 200 twips
constexpr int kPreviewDesignWidth = 149;
constexpr int kPreviewDesignHeight = 59;
constexpr int kFontNamePoints = 8;
constexpr OleColour kSelBoxColour = 0xFFC0C0;
constexpr int kComboFontCountDefault = 20;
constexpr int kComboFontSizeDefault = 8;

// The bits add up, so Shift with Alt gives 1 + 4 = 5.
int ShiftBits(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
         (modifiers & Qt::AltModifier ? 4 : 0);
}
// A value that is not exactly one of these three buttons, no button included, gives 0.
int ButtonBit(Qt::MouseButton button) {
  return button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : button == Qt::MiddleButton ? 4 : 0;
}

// A platform edge: an outer and an inner ring, each raised or sunken.
void DrawEdge(QPainter& p, const QRect& rect, int edge, const QPalette& pal) {
  const QColor light = pal.color(QPalette::Midlight), highlight = pal.color(QPalette::Light);
  const QColor shadow = pal.color(QPalette::Mid), dark = pal.color(QPalette::Shadow);
  // The top and left lines stop one pixel short, so the top right and bottom left corners belong
  // to the bottom and right lines, which are drawn last.
  auto ring = [&p](const QRect& r, const QColor& top_left, const QColor& bottom_right) {
    p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), top_left);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), top_left);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottom_right);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottom_right);
  };
  // The edge is a set of bits, so the two rings are chosen independently, and an edge of 0 draws
  // nothing.
  if (edge & FontCombo::kRaisedOuter) ring(rect, light, dark);
  if (edge & FontCombo::kSunkenOuter) ring(rect, shadow, highlight);
  const QRect inner = rect.adjusted(1, 1, -1, -1);
  if (edge & FontCombo::kRaisedInner) ring(inner, highlight, shadow);
  if (edge & FontCombo::kSunkenInner) ring(inner, dark, light);
}
}  // namespace

// The floating list: rows drawn by the control, a scroll bar at the right of the main rows.
class FontListWindow : public QWidget {
 public:
  // The window has no parent, so FontCombo's destructor has to delete it. It refuses focus, which
  // leaves the keyboard with the face while the list is open.
  explicit FontListWindow(FontCombo* combo)
      : QWidget(nullptr,
                Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint),
        combo_(combo) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Without tracking, moves would arrive only while a button is held and the highlight could not
    // follow a hovering pointer.
    setMouseTracking(true);
  }
  // The rows as DrawList last rendered them, without the one-pixel frame that paintEvent draws
  // around them.
  QImage canvas;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(QPoint(1, 1), canvas);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  // The canvas is painted at (1, 1), so taking that off turns window positions into canvas
  // positions, which the row arithmetic expects.
  void mouseMoveEvent(QMouseEvent* e) override { combo_->ListPointerMoved(e->position() - QPointF(1, 1)); }
  void mousePressEvent(QMouseEvent* e) override { combo_->ListPressed(e->position() - QPointF(1, 1)); }
  void mouseReleaseEvent(QMouseEvent*) override { combo_->ListReleased(); }

 private:
  // Not owned; the combo outlives this window because it deletes it in its own destructor.
  FontCombo* combo_;
};

// Shows the sample that ShowFontPreview renders into canvas, inside a one-pixel frame. It starts
// at the design size and gets its real geometry with each new sample. Like the list it has no
// parent and takes no focus.
class FontPreviewWindow : public QWidget {
 public:
  FontPreviewWindow()
      : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                             Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(kPreviewDesignWidth, kPreviewDesignHeight);
  }
  QImage canvas;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Until a first sample is rendered the canvas is null and draws nothing, so this fill is what
    // shows.
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.drawImage(QPoint(1, 1), canvas);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

// The mouse hook.

void ModuleMouseHookforFontcombo::InstallFontComboMouseHook() {
  // The flag makes repeated calls harmless: HideList and the destructor may remove the filter
  // whether or not a list is open.
  if (installed_) return;
  qApp->installEventFilter(this);
  installed_ = true;
}

void ModuleMouseHookforFontcombo::RemoveFontComboMouseHook() {
  if (!installed_) return;
  qApp->removeEventFilter(this);
  installed_ = false;
}

// Installed on the application object, so it sees the events of the program's widgets before they
// do. It acts on the combo in ActiveFontCombo and passes on what it sees.
bool ModuleMouseHookforFontcombo::eventFilter(QObject* watched, QEvent* event) {
  FontCombo* combo = ActiveFontCombo;
  // The change of application state is delivered to an object that is not a widget, so it has to
  // be handled before such objects are turned away.
  if (combo == nullptr || !watched->isWidgetType()) {
    if (combo && event->type() == QEvent::ApplicationStateChange &&
        QGuiApplication::applicationState() != Qt::ApplicationActive)
      combo->HideList();  // a press in another program
    return false;
  }
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      QWidget* under = QApplication::widgetAt(mouse->globalPosition().toPoint());
      // No widget of this program lies under the pointer, so the event's own receiver is judged
      // instead.
      if (under == nullptr) under = static_cast<QWidget*>(watched);
      // Presses on the face, the list, its scroll bar or the preview must leave the list open, or
      // a row could not be picked.
      if (!combo->isMyhwnd(under)) combo->HideList();
      break;
    }
    case QEvent::Wheel: {
      // A turn passes the filter once for its widget and again for each parent it is handed on to;
      // it scrolls the list once.
      const auto* wheel = static_cast<QWheelEvent*>(event);
      // The stored pointer is only compared, not followed. The time stamp tells a new event apart
      // from an earlier one that had the same address.
      if (wheel == last_wheel_ && wheel->timestamp() == last_wheel_time_) break;
      last_wheel_ = wheel;
      last_wheel_time_ = wheel->timestamp();
      // The sign of the turn picks the direction; its size is not used, so one event moves the
      // list by one row.
      combo->SetVScroll(wheel->angleDelta().y() > 0);
      break;
    }
    default:
      break;
  }
  return false;  // the press or turn still reaches its window
}

// The control.

FontCombo::FontCombo(const AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  // These two windows have no Qt parent and are deleted in the destructor; the scroll bar is the
  // list's child and goes with it.
  list_ = new FontListWindow(this);
  preview_ = new FontPreviewWindow();
  scroll_ = new QScrollBar(Qt::Vertical, list_);
  scroll_->setSingleStep(1);
  connect(scroll_, &QScrollBar::valueChanged, this, &FontCombo::ScrollChanged);
  over_timer_.setInterval(kOverTimerMs);
  connect(&over_timer_, &QTimer::timeout, this, [this] {
    // Started by mouseMoveEvent, the timer keeps checking until the pointer is over another
    // widget, then puts the normal face back and stops itself.
    if (QApplication::widgetAt(QCursor::pos()) != this) {
      DrawFace(kNormal, false);
      over_timer_.stop();
    }
  });
  auto_text_timer_.setSingleShot(true);
  // Once the pause runs out, the next letter starts a new search instead of extending the old
  // prefix.
  connect(&auto_text_timer_, &QTimer::timeout, this, [this] { type_ahead_.clear(); });
  // One entry more than the maximum, the same size that AddRecentFont gives the list.
  recent_list_.resize(recent_max_ + 1);
  // The fonts come first, since LayoutFace ends by drawing the face, whose text depends on them.
  LoadFontList();
  LayoutFace();
}

FontCombo::~FontCombo() {
  // The hook goes with the control, also while its list is open.
  hook_.RemoveFontComboMouseHook();
  delete list_;
  delete preview_;
}

QWidget* FontCombo::ListWindow() const { return list_; }
QWidget* FontCombo::PreviewWindow() const { return preview_; }
QColor FontCombo::C(OleColour value) const { return ResolveColour(value, palette()); }

// Matches the whole text against a pattern: "?" is one character, "#" a digit, "*" a run of any
// length including none, and "[a-c]" or "[!a-c]" one character in or outside a set. Case counts
// here, so FontExist lowers both sides first.
bool FontCombo::LikePattern(const QString& text, const QString& pattern) {
  // Backtracking over "*"; every index is checked against its string's length.
  qsizetype t = 0, p = 0, star_p = -1, star_t = 0;
  // Moves pi past the pattern element it tested, match or not, so the caller passes a copy and
  // keeps it only after a match. A "[" without its "]" is reported as a bad pattern, which ends
  // the whole match with false.
  auto matches_one = [&](qsizetype& pi, QChar c) -> int {  // 1 match, 0 no match, -1 bad pattern
    const QChar pc = pattern[pi];
    if (pc == '?') return ++pi, 1;
    if (pc == '#') return ++pi, c.isDigit() ? 1 : 0;
    if (pc != '[') return ++pi, pc == c ? 1 : 0;
    qsizetype close = pattern.indexOf(']', pi + 1);
    if (close < 0) return -1;
    qsizetype i = pi + 1;
    const bool negate = i < close && pattern[i] == '!';
    if (negate) ++i;
    bool found = false;
    for (; i < close; ++i) {
      // A dash makes a range only with a character on both sides of it inside the brackets:
      // "[a-c]" takes a, b and c, while "[a-]" takes the letter a or a dash.
      if (i + 2 < close && pattern[i + 1] == '-') {
        if (c >= pattern[i] && c <= pattern[i + 2]) found = true;
        i += 2;
      } else if (pattern[i] == c) {
        found = true;
      }
    }
    pi = close + 1;
    // An empty set "[]" therefore matches no character and "[!]" matches any one.
    return found != negate ? 1 : 0;
  };
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      // The star first stands for nothing; the two saved positions let a later mismatch come back
      // and widen it.
      star_p = ++p;
      star_t = t;
      continue;
    }
    if (p < pattern.size()) {
      qsizetype next = p;
      const int m = matches_one(next, text[t]);
      if (m < 0) return false;
      if (m == 1) {
        p = next;
        ++t;
        continue;
      }
    }
    if (star_p < 0) return false;
    // After a mismatch the latest star takes one more character and matching resumes behind it.
    // For "*ial" against "arial" it grows over "a" and then "r", after which "ial" fits.
    p = star_p;
    t = ++star_t;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Anything left but stars means that the text ended before the pattern was satisfied.
  return p == pattern.size();
}

// Returns the first position from start_pos on whose name matches, ignoring case, or -1. The name
// is a pattern that must cover the whole font name: "arial" does not find "Arial Black", but
// "arial*" does. A negative start counts as 0, and one past the end finds nothing.
int FontCombo::FontExist(const QString& font_to_find, int start_pos) const {
  const QString pattern = font_to_find.toLower();
  for (int i = std::max(start_pos, 0); i < font_list_.size(); ++i)
    if (LikePattern(font_list_[i].toLower(), pattern)) return i;
  return -1;
}

// An index outside the list yields a null string, so SelectedFont can be called when no font is
// chosen.
QString FontCombo::ListFont(int index) const {
  return index >= 0 && index < font_list_.size() ? font_list_[index] : QString();
}

QString FontCombo::SelectedFont() const { return ListFont(list_index_); }

void FontCombo::SetSelectedFont(const QString& name) {
  const int i = FontExist(name, 0);
  // An unknown name leaves the current choice and the face as they are.
  if (i < 0) {
    emit FontNotFound(name);
    return;
  }
  // The index is set before the signal so that a receiver calling SelectedFont gets the new font.
  // The signal carries the list's spelling, which may differ in case from the name passed in.
  list_index_ = i;
  emit SelectedFontChanged(font_list_[i]);
  DrawFace(kNormal, true);
}

void FontCombo::LoadFontList() {
  // Starting again from the state's names is what brings back their own order when sorting is
  // switched off.
  font_list_ = gdi_font_ ? state_.FilteredFontNames : state_.ScreenFontNames;
  if (sorted_) SortFontList();
}

void FontCombo::SortFontList() {
  // The sort is stable, so names that differ only in case keep their order.
  std::stable_sort(font_list_.begin(), font_list_.end(),
                   [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
}

void FontCombo::SetSorted(bool value) {
  sorted_ = value;
  LoadFontList();
  // Recent entries store positions in font_list_, which reloading may have changed, so each is
  // looked up again by name. A name that is no longer there gets -1, which RowFont hands on as no
  // font.
  for (int i = 0; i < recent_count_; ++i)
    recent_list_[i].Index = QString::number(FontExist(recent_list_[i].Name, 0));
  DrawFace(kNormal, true);
}

void FontCombo::SetComboFontCount(int value) {
  // A count outside 5 to 50 is replaced by the default and not moved to the nearer limit: 51 gives
  // 20, not 50.
  combo_font_count_ = value < 5 || value > 50 ? kComboFontCountDefault : value;
}
void FontCombo::SetComboFontSize(int value) {
  // The same rule for sizes outside 6 to 50, so 60 gives 8.
  combo_font_size_ = value < 6 || value > 50 ? kComboFontSizeDefault : value;
}
void FontCombo::SetPreviewSize(int value) {
  // Here a value outside 11 to 199 is ignored and the old size stays.
  if (value > 10 && value < 200) preview_size_ = value;
}
void FontCombo::SetXPStyle(bool value) {
  xp_style_ = value;
  // The style affects border and height, so the geometry is worked out again before drawing.
  LayoutFace();
}
void FontCombo::SetEnabled(bool value) {
  enabled_ = value;
  DrawFace(kNormal, true);
}
void FontCombo::SetBorderStyle(int value) {
  border_style_ = value;
  LayoutFace();
}
void FontCombo::SetBackColor(OleColour value) {
  back_colour_ = value;
  DrawFace(kNormal, true);
}
void FontCombo::SetForeColor(OleColour value) {
  fore_colour_ = value;
  DrawFace(kNormal, true);
}

// Swaps an edge with its opposite for the pressed button: 2 with 4, 5 with 10 and 6 with 9. Other
// values give 0, for which DrawEdge draws no ring.
int FontCombo::PressedEdge(int edge) {
  switch (edge) {
    case 2:
      return 4;
    case 4:
      return 2;
    case 5:
      return 10;
    case 6:
      return 9;
    case 9:
      return 6;
    case 10:
      return 5;
    default:
      return 0;
  }
}

// Used and recent lists.

int FontCombo::AddToUsedList(const QString& font_name) {
  // A name already listed in any letter case is not added again and gives -1; otherwise the new
  // entry's position is returned. DrawList consults this list for the row colours, so a change
  // shows at the next drawing.
  if (IsUsedFont(font_name)) return -1;
  used_list_.append(font_name);
  return int(used_list_.size()) - 1;
}

void FontCombo::RemoveFromUsedList(const QString& font_name) {
  used_list_.removeIf([&](const QString& n) { return n.compare(font_name, Qt::CaseInsensitive) == 0; });
}

void FontCombo::ClearUsedList() { used_list_.clear(); }

bool FontCombo::IsUsedFont(const QString& name) const {
  return std::any_of(used_list_.begin(), used_list_.end(),
                     [&](const QString& n) { return n.toLower() == name.toLower(); });
}

void FontCombo::ClearRecent() {
  recent_count_ = 0;
  // This may be shorter than the recent maximum asks for; AddRecentFont checks the size before it
  // reads and builds a list of full length again.
  recent_list_ = QList<FontListEntry>(1);
}

// Puts a font at the head of the recent list in three steps: copy the old entries one place down,
// blank later duplicates, then close the gaps. With A, B, C kept and C added, the copy is C, A, B,
// C, the last C is blanked, and C, A, B remain. An empty name adds nothing and just tidies the
// list.
void FontCombo::AddRecentFont(const QString& name, int index) {
  const int max = std::max(recent_max_, 0);
  // A maximum of 0 or less turns the recent rows off, as the drawing and hit testing go by
  // recent_count_.
  if (recent_max_ <= 0) {
    recent_count_ = 0;
    return;
  }
  QList<FontListEntry> a(max + 1);
  if (!name.isEmpty()) {
    for (int j = 1; j <= max; ++j)
      if (j - 1 < recent_list_.size() && !recent_list_[j - 1].Name.trimmed().isEmpty())
        a[j] = recent_list_[j - 1];
    a[0] = {name, QString::number(index), false};
  } else {
    for (int j = 0; j <= max && j < recent_list_.size(); ++j) a[j] = recent_list_[j];
  }
  for (int j = 0; j <= max; ++j) {
    if (a[j].Name.isEmpty()) continue;
    // The comparison is exact. Going from the front, the newer entry blanks the older one and is
    // then not blanked itself.
    for (int k = 0; k <= max; ++k)
      if (k != j && a[k].Name == a[j].Name) a[k].Name.clear();
  }
  recent_list_ = QList<FontListEntry>(max + 1);
  recent_count_ = 0;
  // The copy has one place more than is kept, so a full list loses its oldest entry: with a
  // maximum of 4, adding E to A, B, C, D leaves E, A, B, C.
  for (int j = 0; j < max; ++j) {
    if (a[j].Name.trimmed().isEmpty()) continue;
    recent_list_[recent_count_] = a[j];
    recent_list_[recent_count_].Flag = true;
    ++recent_count_;
  }
}

// Reads RecentFontName1 up to the maximum and keeps the names that the font list still has. The
// root argument is not used. The font list has to be loaded first, since the names are looked up
// in it.
void FontCombo::LoadRecentFonts(RegistryRoot, const QString& group, const QString& section,
                                const QString& key) {
  recent_list_ = QList<FontListEntry>(std::max(recent_max_, 0) + 1);
  const RegistryStore store;
  const QString path = group + "\\" + section + "\\" + key;
  for (int i = 1; i <= recent_max_; ++i) {
    const QString value = store.ReadString(path, QStringLiteral("RecentFontName%1").arg(i));
    if (value.isEmpty()) continue;
    const int k = FontExist(value, 0);
    // A font that is not found leaves an empty entry at its place.
    if (k >= 0) recent_list_[i - 1] = {value, QString::number(k), true};
  }
  // With an empty name this closes the gaps, drops duplicates and sets recent_count_, which the
  // loop above does not touch.
  AddRecentFont(QString(), 0);
}

// Writes the recent names, newest first, under the numbers from 1 that LoadRecentFonts reads. As
// there, the root argument is not used.
void FontCombo::SaveRecentFonts(RegistryRoot, const QString& group, const QString& section,
                                const QString& key) const {
  RegistryStore store;
  const QString path = group + "\\" + section + "\\" + key;
  // Failures are not reported, as nothing depends on the recent fonts being kept.
  for (int i = 0; i < recent_count_; ++i)
    SkipFailedStep(
        store.WriteString(path, QStringLiteral("RecentFontName%1").arg(i + 1), recent_list_[i].Name),
        "the recent fonts are kept for this run when the store cannot be written");
}

// The face.

QString FontCombo::FaceText() const {
  // With fonts loaded but none chosen the face is empty; the display name stands in only when
  // there is no font at all.
  if (ListCount() > 0) return SelectedFont();
  return display_name_;
}

// Works out the face's height, the button and the focus box from border and font, then redraws. In
// the XP style with text 15 pixels high the height is 2 + 15 + 4 + 2 = 23. It has to run again
// when border, style or font changes.
void FontCombo::LayoutFace() {
  int b = 0, x = 0;
  if (xp_style_) {
    b = 1, x = 2;
  } else {
    // Border styles 2 and 4 take one pixel on each side, 0 takes none and the others take two.
    b = border_style_ == 0 ? 0 : border_style_ == 2 || border_style_ == 4 ? 1 : 2;
  }
  const int text_height = QFontMetrics(font()).height();
  // A changed size can bring a resize event and with it a nested LayoutFace; that pass finds the
  // height already right, so the calls come to an end.
  setFixedHeight(2 * b + text_height + 4 + x);
  if (width() < kMinFaceWidth) resize(kMinFaceWidth, height());
  const int w = width(), h = height();
  focus_rect_ = QRect(b + 1, b + 1, w - b - 20 + x, h - 2 * b - 1);
  face_rect_ = QRect(0, 0, w, h);
  // QRect includes both corner points, so the button is exactly kArrowWidth wide and lies inside
  // the border.
  button_rect_ = QRect(QPoint(w - b - kArrowWidth, b), QPoint(w - b - 1, h - b - 1));
  DrawFace(kNormal, true);
}

void FontCombo::DrawArrow(QPainter& p, OleColour colour) {
  // A disabled control overrides the caller's colour with grey.
  const QColor c = !enabled_ ? C(SystemColourValue(kSysGreyText)) : C(colour);
  const int cx = button_rect_.left() + (button_rect_.width()) / 2;
  const int cy = button_rect_.top() + (button_rect_.height()) / 2;
  // Sixteen single pixels.
  p.fillRect(QRect(cx - 3, cy - 1, 7, 1), c);
  p.fillRect(QRect(cx - 2, cy, 5, 1), c);
  p.fillRect(QRect(cx - 1, cy + 1, 3, 1), c);
  p.fillRect(QRect(cx, cy + 2, 1, 1), c);
}

// Renders the whole face into face_, which paintEvent merely copies to the screen. The state
// selects the normal, hot or pressed look. Callers pass force when something other than the state
// has changed, such as a colour, the text or the size.
void FontCombo::DrawFace(int state, bool force) {
  // Hands the control's own flag to the widget at each drawing, before the early return, so that a
  // flag set by SetEnabled or read from the settings takes effect.
  QWidget::setEnabled(enabled_);
  // Drawing is skipped only for an enabled classic face whose state is unchanged; the XP style and
  // a disabled face are redrawn each time.
  if (!xp_style_ && enabled_ && state == last_face_state_ && !force) return;
  const qreal ratio = devicePixelRatioF();
  // The image has device pixels while the painter works in widget units: 100 by 24 at a ratio of
  // 1.5 gives 150 by 36 pixels.
  face_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
  face_.setDevicePixelRatio(ratio);
  face_.fill(C(back_colour_));
  QPainter p(&face_);
  p.setFont(font());
  const int text_y = (height() - QFontMetrics(font()).height()) / 2 - 1;
  // A long name ends in an ellipsis before the button rather than running under or over it.
  const auto face_text = [&](const QColor& colour) {
    p.setPen(colour);
    // Text starts at 4 and ends 2 pixels before the button; a very narrow face gives no room, not
    // a negative width.
    const int room = std::max(0, button_rect_.left() - 4 - 2);
    p.drawText(QRect(4, text_y, room, height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
               QFontMetrics(font()).elidedText(FaceText(), Qt::ElideRight, room));
  };
  const QColor grey = C(SystemColourValue(kSysGreyText));
  if (xp_style_) {
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.rect = face_rect_;
    option.editable = false;
    // The control draws its own focus box further down, so the style must not add one.
    option.state &= ~QStyle::State_HasFocus;
    if (!enabled_) {
      option.state &= ~QStyle::State_Enabled;
    } else if (state == kHot) {
      option.state |= QStyle::State_MouseOver;
    } else if (state == kPressed) {
      option.state |= QStyle::State_Sunken | QStyle::State_On;
    }
    option.activeSubControls = state == kPressed ? QStyle::SC_ComboBoxArrow : QStyle::SC_None;
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &p, this);
    // Covers the field the style has painted with the control's back colour, sparing a two-pixel
    // frame and the button.
    p.fillRect(face_rect_.adjusted(2, 2, -button_rect_.width() - 2, -2), C(back_colour_));
    face_text(enabled_ ? C(fore_colour_) : grey);
    if (enabled_) last_face_state_ = state;
  } else {
    if (!enabled_) {
      p.fillRect(button_rect_, C(button_back_colour_));
      DrawEdge(p, face_rect_, border_style_, palette());
      DrawEdge(p, button_rect_, button_border_style_, palette());
      face_text(grey);
      DrawArrow(p, button_fore_colour_);
    } else {
      face_text(C(fore_colour_));
      if (state == kNormal || state == kHot || state == kPressed) {
        DrawEdge(p, face_rect_, border_style_, palette());
        p.fillRect(button_rect_, C(button_back_colour_));
        DrawEdge(p, button_rect_,
                 state == kPressed ? PressedEdge(button_border_style_) : button_border_style_, palette());
      }
      DrawArrow(p, state == kHot ? button_over_colour_ : button_fore_colour_);
      last_face_state_ = state;
    }
  }
  if (focus_box_visible_) {
    // Dark text under the box shows light on the selection colour.
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    // Black text on white is first inverted to white on black; the OR with the selection colour
    // then leaves the text white and colours the ground.
    p.fillRect(focus_rect_, Qt::white);
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    p.fillRect(focus_rect_, C(combo_select_colour_));
  }
  p.end();
  update();
}

void FontCombo::paintEvent(QPaintEvent*) {
  // Besides the first paint this catches a move to a screen with another pixel ratio, where the
  // old image would be scaled.
  if (face_.isNull() || face_.devicePixelRatio() != devicePixelRatioF()) DrawFace(kNormal, true);
  QPainter p(this);
  p.drawImage(QPoint(0, 0), face_);
}

void FontCombo::resizeEvent(QResizeEvent*) { LayoutFace(); }

void FontCombo::mouseMoveEvent(QMouseEvent* event) {
  // With a button held the pressed look has to stay, so only a free pointer makes the face hot.
  if (event->buttons() == Qt::NoButton) {
    DrawFace(kHot, true);
    over_timer_.start();
  }
  emit MouseMove(ButtonBit(Qt::MouseButton(int(event->buttons()))), ShiftBits(event->modifiers()),
                 float(event->position().x()), float(event->position().y()));
}

void FontCombo::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    face_pressed_ = face_rect_.contains(event->position().toPoint());
    if (face_pressed_) {
      DrawFace(kPressed, true);
      // Lets the pressed face reach the screen before the list is built and shown.
      QCoreApplication::processEvents();
      // While the list is open, a press on the face neither opens it again nor closes it, as the
      // event filter counts the face as the control's own.
      if (list_ && !list_->isVisible()) DropDownList();
    }
  }
  emit MouseDown(ButtonBit(event->button()), ShiftBits(event->modifiers()), float(event->position().x()),
                 float(event->position().y()));
}

void FontCombo::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    if (face_pressed_) DrawFace(kNormal, false);
    face_pressed_ = false;
    // A release outside the control is not a click, although MouseUp is still sent.
    if (rect().contains(event->position().toPoint())) emit Click();
  }
  emit MouseUp(ButtonBit(event->button()), ShiftBits(event->modifiers()), float(event->position().x()),
               float(event->position().y()));
}

void FontCombo::mouseDoubleClickEvent(QMouseEvent* event) {
  emit DblClick();
  // Qt delivers the second press of a double click as this event instead of a press, so it is
  // handled as one here.
  mousePressEvent(event);
}

void FontCombo::focusInEvent(QFocusEvent*) {
  focus_box_visible_ = show_focus_;
  DrawFace(kNormal, true);
}

void FontCombo::focusOutEvent(QFocusEvent*) {
  focus_box_visible_ = false;
  DrawFace(kNormal, true);
}

void FontCombo::keyPressEvent(QKeyEvent* event) {
  // KeyDown is sent from HandleKey and so comes before KeyPress. Keys without an ASCII character,
  // such as the arrows, give no KeyPress.
  HandleKey(event->key(), event->modifiers());
  if (!event->text().isEmpty() && event->text()[0].unicode() < 0x80)
    emit KeyPress(event->text()[0].unicode());
}

void FontCombo::keyReleaseEvent(QKeyEvent* event) { emit KeyUp(event->key(), ShiftBits(event->modifiers())); }

// The list.

bool FontCombo::isMyhwnd(const QWidget* window) const {
  // Climbing the parents makes a child of these windows count as part of the control; a null
  // window gives false.
  for (const QWidget* w = window; w != nullptr; w = w->parentWidget())
    if (w == this || w == list_ || w == preview_ || w == scroll_) return true;
  return false;
}

int FontCombo::Top() const { return scroll_->value(); }

// Sizes the list, renders it, places it and shows it with the preview, then installs the event
// filter. ListReleased and the filter end this by calling HideList.
void FontCombo::DropDownList() {
  if (!list_) return;
  const QRect face(mapToGlobal(QPoint(0, 0)), size());
  const int r = recent_count_, c = combo_font_count_, h = RowHeight();
  // Two pixels are for the frame: 20 fonts and 4 recent rows of 16 pixels make 24 * 16 + 2 = 386.
  const int list_height = (c + r) * h + 2;
  const int list_width = int(combo_width_);
  list_->resize(list_width, list_height);
  const int client_w = list_width - 2, client_h = list_height - 2;
  // The scroll bar starts below the recent rows, which do not scroll.
  scroll_->setGeometry(1 + client_w - kScrollBarWidth, 1 + r * h, kScrollBarWidth, client_h - r * h);
  // Rendered before showing, so the first paint already has an image and the scroll bar its range.
  DrawList();
  QScreen* screen = QGuiApplication::screenAt(face.center());
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
  int top = face.bottom() + 1;
  // The list opens upwards only if it would pass the screen's bottom and fits above. On a screen
  // 1080 high, a face from 700 to 722 and a list of 386 reach 1109, so the list goes to 700 - 386
  // = 314. If neither side has room it stays below.
  if (face.bottom() + 1 + list_height > area.bottom() + 1 && face.top() - list_height >= area.top())
    top = face.top() - list_height;
  list_->move(face.left(), top);
  list_->show();
  list_->raise();
  if (show_preview_ && preview_) {
    preview_->move(face.left() + list_width, top);
    preview_->show();
    preview_->raise();
  }
  hot_index_ = list_index_;
  update();
  list_->update();
  QCoreApplication::processEvents();
  // Set before the filter is installed, which ignores presses and turns while there is no active
  // combo.
  hook_.ActiveFontCombo = this;
  hook_.InstallFontComboMouseHook();
}

void FontCombo::HideList() {
  if (preview_) preview_->hide();
  if (list_) list_->hide();
  hook_.RemoveFontComboMouseHook();
}

// Moves the list by one row and stops at its ends. The new value reaches ScrollChanged, which
// redraws the list.
void FontCombo::SetVScroll(bool is_up) {
  if (!list_ || !list_->isVisible()) return;
  const int top = scroll_->value();
  if (is_up && top > 0) scroll_->setValue(top - 1);
  if (!is_up && top < scroll_->maximum()) scroll_->setValue(top + 1);
}

void FontCombo::FillVisibleFonts(bool from_hot_index) {
  const int n = int(font_list_.size()), c = combo_font_count_;
  // Puts the hot font in the first main row unless that would leave empty rows at the end: with
  // 100 fonts and 20 rows, font 30 gives top 30 but font 95 gives 80. A list shorter than the rows
  // starts at 0.
  const int top = from_hot_index ? std::max(0, std::min(hot_index_, n - c)) : scroll_->value();
  scroll_->setValue(top);
  visible_fonts_.clear();
  for (int i = top; i <= std::min(top + c - 1, ListCount()) && i < n; ++i)
    visible_fonts_.append({font_list_[i], QString::number(i), false});
}

void FontCombo::DrawList(bool from_hot_index) {
  // Setting the scroll bar's range and value below can fire ScrollChanged, which would move
  // hot_index_ and draw again; the flag holds it off until the drawing is done.
  painting_ = true;
  const int h = RowHeight(), r = recent_count_, c = combo_font_count_;
  const int client_w = list_->width() - 2, client_h = list_->height() - 2;
  QImage& canvas = list_->canvas;
  canvas = QImage(QSize(std::max(client_w, 1), std::max(client_h, 1)) * list_->devicePixelRatioF(),
                  QImage::Format_ARGB32_Premultiplied);
  canvas.setDevicePixelRatio(list_->devicePixelRatioF());
  canvas.fill(C(SystemColourValue(kSysWindow)));
  const int n = int(font_list_.size());
  // The last position still fills the rows: 100 fonts in 20 rows give a maximum of 80. The range
  // must be set before FillVisibleFonts sets the value, since the scroll bar limits a value to its
  // range.
  scroll_->setMaximum(std::max(0, n - c));
  // With a ListCount() of 100, 4 recent fonts and 20 rows the page step is 104 / 20 + 1 = 6.
  scroll_->setPageStep((ListCount() + r) / std::max(c, 1) + 1);
  FillVisibleFonts(from_hot_index);
  if (from_hot_index) sel_row_ = hot_index_ + r - scroll_->value();
  QPainter p(&canvas);
  p.fillRect(QRect(0, 0, client_w, r * h), C(recent_back_colour_));
  p.fillRect(QRect(0, r * h, client_w, 1), C(SystemColourValue(kSysWindowText)));
  const auto row_font = [&](const QString& name) {
    QFont f = show_font_in_combo_ ? QFont(name) : QApplication::font();
    f.setPointSize(combo_font_size_);
    f.setBold(combo_font_bold_);
    f.setItalic(combo_font_italic_);
    return f;
  };
  // Names stop short of the scroll bar with 2 pixels free on each side: a list 250 wide has 248
  // inside the frame and 226 for text.
  const int text_width = client_w - kScrollBarWidth - 4;
  const auto draw_name = [&](const QString& name, int y, const QColor& colour) {
    const QFont f = row_font(name);
    p.setFont(f);
    p.setPen(colour);
    const QString shown = QFontMetrics(f).elidedText(name, Qt::ElideRight, text_width);
    p.drawText(QRect(2, y + 2, text_width, h), Qt::AlignLeft | Qt::AlignTop, shown);
  };
  for (int i = 0; i < r; ++i) {
    const QString& name = recent_list_[i].Name;
    QColor colour = C(recent_fore_colour_);
    if (IsUsedFont(name)) {
      p.fillRect(QRect(0, i * h, client_w, h), C(used_back_colour_));
      colour = C(used_fore_colour_);
    }
    draw_name(name, i * h, colour);
  }
  for (int k = 0; k < visible_fonts_.size(); ++k) {
    const QString& name = visible_fonts_[k].Name;
    QColor colour = C(combo_fore_colour_);
    if (IsUsedFont(name)) {
      // Starting two pixels down keeps the line between the recent and the main rows visible when
      // the first main font is a used one.
      p.fillRect(QRect(0, (r + k) * h + 2, client_w, h - 2), C(used_back_colour_));
      colour = C(used_fore_colour_);
    }
    draw_name(name, (r + k) * h, colour);
  }
  // The highlight box over the row of HotIndex.
  const int top = scroll_->value();
  // Main rows follow the recent ones: font 42 with 4 recent rows and font 40 at the top is in row
  // 6. A row outside the window gets no box.
  const int sel_row = hot_index_ + r - top;
  // Multiplied in, so the row's text stays dark on the box's light colour.
  if (sel_row >= 0 && sel_row < r + c) {
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.fillRect(QRect(0, sel_row * h, client_w + 2, h + 2), C(kSelBoxColour));
  }
  p.end();
  list_->update();
  painting_ = false;
}

void FontCombo::ScrollChanged(int value) {
  // Changes made by the drawing or the type-ahead code are ignored here, as that code sets
  // hot_index_ and draws by itself.
  if (painting_) return;
  // After scrolling, the first main row becomes the hot one, and its font is the one previewed.
  hot_index_ = value;
  DrawList();
  if (!visible_fonts_.isEmpty()) ShowFontPreview(visible_fonts_[0].Name);
}

// Turns a window row into a position in font_list_, or -1 where the row has no font. Recent rows
// come first, so with 4 of them row 6 is the third visible font.
int FontCombo::RowFont(int row) const {
  if (row < 0) return -1;
  if (row < recent_count_) return recent_list_[row].Index.toInt();
  const int k = row - recent_count_;
  return k < visible_fonts_.size() ? visible_fonts_[k].Index.toInt() : -1;
}

void FontCombo::ListPointerMoved(QPointF position) {
  const int row = int(std::lround(position.y())) / RowHeight();
  const int font = RowFont(row);
  // The box follows the pointer to any row; a row with a font also marks and previews it.
  sel_row_ = row;
  DrawList(false);
  if (font >= 0) {
    hot_index_ = font;
    // A font of 0 or more means that the row holds a recent or a visible entry, so both lookups
    // stay in range.
    ShowFontPreview(row < recent_count_ ? recent_list_[row].Name : visible_fonts_[row - recent_count_].Name);
  }
}

void FontCombo::ListPressed(QPointF position) {
  const int font = RowFont(int(std::lround(position.y())) / RowHeight());
  // The press only notes the choice, which ListReleased completes; a row without a font keeps the
  // former one.
  if (font >= 0) list_index_ = font;
}

void FontCombo::ListReleased() {
  const QString picked = SelectedFont();
  // The recent list and the face are updated and the list is closed before the signal goes out, so
  // receivers find the control in its final state.
  AddRecentFont(picked, list_index_);
  DrawFace(kNormal, true);
  HideList();
  emit SelectedFontChanged(picked);
}

void FontCombo::ShowFontPreview(const QString& name) {
  if (name.isEmpty() || !show_preview_ || !preview_) return;
  // Without a preview text the font's own name serves as the sample.
  const QString sample = preview_text_.trimmed().isEmpty() ? name : preview_text_;
  // Moves within one row ask for the same font again and must not render it anew.
  if (name == last_preview_font_) return;
  last_preview_font_ = name;
  QFont font(name);
  font.setPointSize(preview_size_);
  const QFontMetrics metrics(font);
  QScreen* screen = QGuiApplication::screenAt(list_->geometry().center());
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
  // A long sample is limited to half the screen's width and shortened with an ellipsis when drawn.
  int w = std::min(metrics.horizontalAdvance(sample) + kPreviewMargin, area.width() / 2);
  int h = metrics.height() + kPreviewMargin;
  QFont name_font = QApplication::font();
  name_font.setPointSize(kFontNamePoints);
  const int name_height = QFontMetrics(name_font).height();
  if (show_font_name_) h += name_height;
  const int list_right = list_->x() + list_->width();
  // The preview goes to the right of the list if it fits there, else to its left. On a screen 1920
  // wide a preview of 202 fits beside a list ending at 1700, with 220 free, but not beside one
  // ending at 1800.
  const int left = area.right() + 1 - list_right >= w + 2 ? list_right : list_->x() - (w + 2);
  // The two extra pixels are the frame around the canvas, which is painted at (1, 1).
  preview_->setGeometry(left, list_->y(), w + 2, h + 2);
  QImage& canvas = preview_->canvas;
  canvas = QImage(QSize(w, h) * preview_->devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
  canvas.setDevicePixelRatio(preview_->devicePixelRatioF());
  canvas.fill(C(SystemColourValue(kSysWindow)));
  QPainter p(&canvas);
  p.setPen(C(SystemColourValue(kSysWindowText)));
  p.setFont(font);
  const int sample_height = show_font_name_ ? h - name_height : h;
  p.drawText(QRect(0, 0, w, sample_height), Qt::AlignCenter, metrics.elidedText(sample, Qt::ElideRight, w));
  if (show_font_name_) {
    p.fillRect(QRect(0, h - name_height - 2, w, 1), C(combo_fore_colour_));
    p.setFont(name_font);
    p.drawText(QRect(0, h - name_height - 1, w, name_height), Qt::AlignCenter, name);
  }
  p.end();
  if (!preview_->isVisible()) preview_->show();
  preview_->update();
}

// Scrolls and searches while the list is open; with the list closed a key just gives the KeyDown
// signal. The scrolling keys work through the scroll bar, so ScrollChanged moves the highlight and
// preview.
void FontCombo::HandleKey(int key, Qt::KeyboardModifiers modifiers) {
  if (list_ && list_->isVisible()) {
    const int top = scroll_->value(), max = scroll_->maximum(), page = scroll_->pageStep();
    switch (key) {
      case Qt::Key_Up:
        if (top > 0) scroll_->setValue(top - 1);
        break;
      case Qt::Key_Down:
        if (top < max) scroll_->setValue(top + 1);
        break;
      case Qt::Key_PageUp:
        scroll_->setValue(top - page < 1 ? 0 : top - page);
        break;
      case Qt::Key_PageDown:
        scroll_->setValue(top + page < max ? top + page : max);
        break;
      case Qt::Key_Home:
        scroll_->setValue(0);
        break;
      case Qt::Key_End:
        scroll_->setValue(max);
        break;
      default:
        break;
    }
    // Type-ahead works on a sorted list, where fonts with the same prefix stand together.
    if (sorted_ && key >= Qt::Key_A && key <= Qt::Key_Z) {
      const QString letter(QChar('a' + (key - Qt::Key_A)));
      // Repeating a single letter steps to the next font with that letter instead of looking for
      // it doubled: "a" and "a" search "a*" twice, while "a" and "r" search "ar*".
      const bool same = type_ahead_ == letter;
      if (!same) type_ahead_ += letter;
      // The search starts at the chosen font, which may still fit a longer prefix; for a repeated
      // letter it starts one further on, or it would find the same font again.
      const int a = FontExist(type_ahead_ + "*", list_index_ + (same ? 1 : 0));
      const int r = recent_count_;
      if (a >= 0) {
        auto_text_timer_.stop();
        list_index_ = a;
        // The scroll value can be smaller than the font's position, as with font 95 and a maximum
        // of 80. Unguarded, ScrollChanged would make font 80 the hot one.
        painting_ = true;
        scroll_->setValue(std::min(a, max));
        painting_ = false;
        hot_index_ = a;
        DrawList();
        Q_UNUSED(r);
        auto_text_timer_.start(same ? kTypeAheadRepeatMs : kTypeAheadMs);
      } else {
        // Nothing fits from here to the end, so the search goes round to the start of the list.
        const int b = FontExist(type_ahead_ + "*", 0);
        if (b < 0) {
          // No font has this prefix, so it is dropped and the next letter begins afresh.
          type_ahead_.clear();
        } else {
          auto_text_timer_.stop();
          list_index_ = b;
          painting_ = true;
          scroll_->setValue(std::min(b, max));
          painting_ = false;
          hot_index_ = b;
          DrawList();
          auto_text_timer_.start(kTypeAheadMs);
        }
      }
    }
  }
  emit KeyDown(key, ShiftBits(modifiers));
}

// Stored settings.

void FontCombo::ReadProperties(const StoredProperties& s) {
  const auto flag = [&s](const char* key, bool fallback, bool& field) {
    // A read that yields no value leaves the field as it was; this holds for the other readers
    // below too.
    if (auto v = s.ReadBool(key, fallback)) field = *v;
  };
  const auto integer = [&s](const char* key, int fallback, int& field) {
    if (auto v = s.ReadInt(key, fallback)) field = *v;
  };
  const auto colour = [&s](const char* key, OleColour fallback, OleColour& field) {
    if (auto v = s.ReadInt(key, std::int32_t(fallback))) field = OleColour(*v);
  };
  flag("Enabled", true, enabled_);
  if (auto v = s.ReadText("PreviewText", display_name_)) preview_text_ = *v;
  integer("BorderStyle", kSunken, border_style_);
  integer("ButtonBorderStyle", kRaised, button_border_style_);
  flag("ShowPreview", true, show_preview_);
  flag("ShowFontName", true, show_font_name_);
  // Read into a local and passed through the setter, so that a stored value obeys the same limits
  // as one set by code; the count and size below are handled alike.
  int preview = preview_size_;
  integer("PreviewSize", 36, preview);
  SetPreviewSize(preview);
  flag("Sorted", true, sorted_);
  flag("ShowFontInCombo", true, show_font_in_combo_);
  int count = combo_font_count_, size = combo_font_size_;
  integer("ComboFontCount", kComboFontCountDefault, count);
  integer("ComboFontSize", kComboFontSizeDefault, size);
  SetComboFontCount(count);
  SetComboFontSize(size);
  flag("ComboFontBold", false, combo_font_bold_);
  flag("ComboFontItalic", false, combo_font_italic_);
  if (auto v = s.ReadDouble("ComboWidth", 250)) combo_width_ = float(*v);
  integer("RecentMax", 4, recent_max_);
  colour("RecentBackColor", SystemColourValue(kSysWindow), recent_back_colour_);
  colour("RecentForeColor", SystemColourValue(kSysWindowText), recent_fore_colour_);
  colour("ForeColor", SystemColourValue(kSysWindowText), fore_colour_);
  colour("BackColor", SystemColourValue(kSysWindow), back_colour_);
  colour("ComboForeColor", SystemColourValue(kSysWindowText), combo_fore_colour_);
  colour("ComboBackColor", SystemColourValue(kSysWindow), combo_back_colour_);
  colour("ComboSelectColor", SystemColourValue(kSysHighlight), combo_select_colour_);
  colour("ButtonBackColor", SystemColourValue(kSysButtonFace), button_back_colour_);
  colour("ButtonForeColor", SystemColourValue(kSysButtonText), button_fore_colour_);
  colour("ButtonOverColor", 0xFF0000, button_over_colour_);
  flag("UseMouseWheel", false, use_mouse_wheel_);
  if (auto v = s.ReadFont("Font", font())) setFont(*v);
  colour("UsedBackColor", SystemColourValue(kSysTooltipBack), used_back_colour_);
  colour("UsedForeColor", SystemColourValue(kSysTooltipText), used_fore_colour_);
  flag("XPStyle", true, xp_style_);
  flag("ShowFocus", true, show_focus_);
  flag("GDIFont", false, gdi_font_);
  // The recent fonts are emptied and resized for the maximum just read, so LoadRecentFonts has to
  // be called after this method.
  recent_list_ = QList<FontListEntry>(std::max(recent_max_, 0) + 1);
  recent_count_ = 0;
  // These come last because the font list depends on the Sorted and GDIFont values and the layout
  // on font, style and border.
  LoadFontList();
  LayoutFace();
}

// The defaults here must equal those in ReadProperties: a removed key is read back as the default
// given there, so changing one side alone would alter settings that were left out.
void FontCombo::WriteProperties(StoredProperties& s) const {
  // A value equal to its default is left out of the store.
  const auto put = [&s](const char* key, const QVariant& value, const QVariant& fallback) {
    if (value == fallback) {
      s.Remove(key);
    } else {
      s.Write(key, value);
    }
  };
  const auto colour = [&put](const char* key, OleColour value, OleColour fallback) {
    // Both sides are widened to the same type, so the two variants compare as plain numbers.
    put(key, qint64(value), qint64(fallback));
  };
  put("Enabled", enabled_, true);
  put("PreviewText", preview_text_, display_name_);
  // The cast makes the constant an int like the field, so that the two variants compare as
  // numbers.
  put("BorderStyle", border_style_, int(kSunken));
  put("ButtonBorderStyle", button_border_style_, int(kRaised));
  put("ShowPreview", show_preview_, true);
  put("ShowFontName", show_font_name_, true);
  put("PreviewSize", preview_size_, 36);
  put("Sorted", sorted_, true);
  put("ShowFontInCombo", show_font_in_combo_, true);
  put("ComboFontCount", combo_font_count_, kComboFontCountDefault);
  put("ComboFontSize", combo_font_size_, kComboFontSizeDefault);
  put("ComboFontBold", combo_font_bold_, false);
  put("ComboFontItalic", combo_font_italic_, false);
  put("ComboWidth", double(combo_width_), 250.0);
  put("RecentMax", recent_max_, 4);
  colour("RecentBackColor", recent_back_colour_, SystemColourValue(kSysWindow));
  colour("RecentForeColor", recent_fore_colour_, SystemColourValue(kSysWindowText));
  colour("ForeColor", fore_colour_, SystemColourValue(kSysWindowText));
  colour("BackColor", back_colour_, SystemColourValue(kSysWindow));
  colour("ComboForeColor", combo_fore_colour_, SystemColourValue(kSysWindowText));
  colour("ComboBackColor", combo_back_colour_, SystemColourValue(kSysWindow));
  colour("ComboSelectColor", combo_select_colour_, SystemColourValue(kSysHighlight));
  colour("ButtonBackColor", button_back_colour_, SystemColourValue(kSysButtonFace));
  colour("ButtonForeColor", button_fore_colour_, SystemColourValue(kSysButtonText));
  colour("ButtonOverColor", button_over_colour_, 0xFF0000);
  put("UseMouseWheel", use_mouse_wheel_, false);
  // The font has no fixed default to compare with, so it is written each time.
  s.Write("Font", font().toString());
  colour("UsedBackColor", used_back_colour_, SystemColourValue(kSysTooltipBack));
  colour("UsedForeColor", used_fore_colour_, SystemColourValue(kSysTooltipText));
  put("XPStyle", xp_style_, true);
  put("ShowFocus", show_focus_, true);
  put("GDIFont", gdi_font_, false);
}
