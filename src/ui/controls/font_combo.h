// The font picker. Closed it is a face like a drop-down combo box: the selected font's name and a
// drop-down button. A press opens a floating list in which every font name is drawn in its own
// face, the fonts picked most recently stand above the main rows, and a floating preview beside it
// shows a sample in the font under the pointer. While the list is open, a press outside the
// control's windows closes it and the wheel scrolls it (an in-process mouse hook).
#pragma once

#include "platform/registry_store.h"
#include "ui/controls/ole_colour.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstdint>

class FontCombo;
class FontListWindow;
class FontPreviewWindow;
class QScrollBar;
class StoredProperties;
struct AppState;

// The in-process stand-in for the desktop-wide mouse hook: an application event filter that lives
// while one control's list is open. It never swallows an event.
class ModuleMouseHookforFontcombo : public QObject {
 public:
  explicit ModuleMouseHookforFontcombo(FontCombo* combo) : ActiveFontCombo(combo) {}
  ~ModuleMouseHookforFontcombo() override { RemoveFontComboMouseHook(); }
  void InstallFontComboMouseHook();
  void RemoveFontComboMouseHook();
  bool Installed() const { return installed_; }
  QPointer<FontCombo> ActiveFontCombo;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;  // FontComboMouseHookProc

 private:
  bool installed_ = false;
  const QEvent* last_wheel_ = nullptr;
  quint64 last_wheel_time_ = 0;
};

struct FontListEntry {
  QString Name;
  QString Index;  // the font's index in FontList as decimal text
  bool Flag = false;
};

class FontCombo : public QWidget {
  Q_OBJECT

 public:
  // Edge styles of the face and its button.
  enum Edge {
    kEdgeNone = 0,
    kRaisedOuter = 1,
    kSunkenOuter = 2,
    kRaisedInner = 4,
    kSunkenInner = 8,
    kRaised = 5,
    kEtched = 6,
    kBump = 9,
    kSunken = 10
  };
  enum FaceState { kNormal = 0, kHot = 1, kPressed = 2 };
  static constexpr int kArrowWidth = 17;
  static constexpr int kMinFaceWidth = 40;  // 600 twips
  static constexpr int kOverTimerMs = 250;
  static constexpr int kTypeAheadMs = 1500;
  static constexpr int kTypeAheadRepeatMs = 800;

  FontCombo(const AppState& state, QWidget* parent = nullptr);
  ~FontCombo() override;

  void ReadProperties(const StoredProperties& store);
  void WriteProperties(StoredProperties& store) const;

  // Methods.
  int AddToUsedList(const QString& font_name);
  void ClearRecent();
  void ClearUsedList();
  int FontExist(const QString& font_to_find, int start_pos) const;
  // The recent fonts as values "RecentFontName1"... under group\section\key of the registry store.
  void LoadRecentFonts(RegistryRoot root, const QString& group, const QString& section, const QString& key);
  void RemoveFromUsedList(const QString& font_name);
  void SaveRecentFonts(RegistryRoot root, const QString& group, const QString& section,
                       const QString& key) const;
  void HideList();
  void SetVScroll(bool is_up);
  bool isMyhwnd(const QWidget* window) const;

  // Properties.
  int ListCount() const { return int(font_list_.size()) - 1 < 0 ? 0 : int(font_list_.size()) - 1; }
  int ListIndex() const { return list_index_; }
  void SetListIndex(int value) { list_index_ = value; }
  QString ListFont(int index) const;
  QString SelectedFont() const;
  void SetSelectedFont(const QString& name);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool value);
  bool GDIFont() const { return gdi_font_; }
  void SetGDIFont(bool value) { gdi_font_ = value; }
  int ComboFontCount() const { return combo_font_count_; }
  void SetComboFontCount(int value);
  int ComboFontSize() const { return combo_font_size_; }
  void SetComboFontSize(int value);
  int PreviewSize() const { return preview_size_; }
  void SetPreviewSize(int value);
  QString PreviewText() const { return preview_text_; }
  void SetPreviewText(const QString& value) { preview_text_ = value; }
  int RecentMax() const { return recent_max_; }
  void SetRecentMax(int value) { recent_max_ = value; }
  int RecentCount() const { return recent_count_; }
  QList<FontListEntry> RecentList() const { return recent_list_.mid(0, recent_count_); }
  int UsedCount() const { return int(used_list_.size()); }
  bool XPStyle() const { return xp_style_; }
  void SetXPStyle(bool value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  int BorderStyle() const { return border_style_; }
  void SetBorderStyle(int value);
  void SetShowPreview(bool value) { show_preview_ = value; }
  void SetShowFontName(bool value) { show_font_name_ = value; }
  void SetShowFontInCombo(bool value) { show_font_in_combo_ = value; }
  void SetComboWidth(float value) { combo_width_ = value; }
  // The face's display name, shown while the list is empty.
  void SetDisplayName(const QString& name) { display_name_ = name; }
  void SetBackColor(OleColour value);
  void SetForeColor(OleColour value);

  static int PressedEdge(int edge);
  // The recent-list rule of a pick, for tests: the entries after picking name at index.
  void AddRecentFont(const QString& name, int index);
  // The wildcard rule of FontExist: * ? # [list] [!list], compared as given.
  static bool LikePattern(const QString& text, const QString& pattern);

  // For tests and the gallery.
  QWidget* ListWindow() const;
  QWidget* PreviewWindow() const;
  QScrollBar* ScrollBar() const { return scroll_; }
  int HotIndex() const { return hot_index_; }
  int Top() const;
  bool HookInstalled() const { return hook_.Installed(); }
  int RowHeight() const { return 2 * combo_font_size_; }
  QString TypeAheadText() const { return type_ahead_; }
  void DropDownList();

 signals:
  void SelectedFontChanged(const QString& new_font_name);
  void Click();
  void DblClick();
  void KeyDown(int key_code, int shift);
  void KeyPress(int key_ascii);
  void KeyUp(int key_code, int shift);
  void MouseDown(int button, int shift, float x, float y);
  void MouseUp(int button, int shift, float x, float y);
  void MouseMove(int button, int shift, float x, float y);
  void FontNotFound(const QString& name);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  friend class FontListWindow;
  friend class FontPreviewWindow;
  friend class ModuleMouseHookforFontcombo;

  void LoadFontList();
  void SortFontList();
  void LayoutFace();
  void DrawFace(int state, bool force);
  void DrawArrow(QPainter& p, OleColour colour);
  bool IsUsedFont(const QString& name) const;
  QString FaceText() const;
  QColor C(OleColour value) const;
  // The list.
  // from_hot_index: the main rows start at HotIndex and the box marks it; otherwise the view and
  // the box stay where they are.
  void DrawList(bool from_hot_index = true);
  void FillVisibleFonts(bool from_hot_index);
  void ScrollChanged(int value);
  void ListPointerMoved(QPointF position);
  void ListPressed(QPointF position);
  void ListReleased();
  int RowFont(int row) const;
  void ShowFontPreview(const QString& name);
  void HandleKey(int key, Qt::KeyboardModifiers modifiers);

  const AppState& state_;
  QStringList font_list_;
  int list_index_ = 0;
  QStringList used_list_;
  QList<FontListEntry> recent_list_;
  int recent_count_ = 0;
  QList<FontListEntry> visible_fonts_;
  int hot_index_ = 0;
  int sel_row_ = 0;
  QString type_ahead_;
  bool painting_ = false;
  QString last_preview_font_;
  int last_face_state_ = -1;
  bool face_pressed_ = false;
  bool focus_box_visible_ = false;
  QString display_name_ = QStringLiteral("FontCombo");
  QImage face_;

  bool enabled_ = true;
  int border_style_ = kSunken;
  bool sorted_ = true;
  OleColour button_back_colour_ = SystemColourValue(kSysButtonFace);
  OleColour button_fore_colour_ = SystemColourValue(kSysButtonText);
  OleColour button_over_colour_ = 0xFF0000;
  int button_border_style_ = kRaised;
  bool show_focus_ = true;
  OleColour used_back_colour_ = SystemColourValue(kSysTooltipBack);
  OleColour used_fore_colour_ = SystemColourValue(kSysTooltipText);
  int recent_max_ = 4;
  OleColour recent_back_colour_ = SystemColourValue(kSysWindow);
  OleColour recent_fore_colour_ = SystemColourValue(kSysWindowText);
  QString preview_text_;
  bool show_preview_ = true;
  bool show_font_name_ = true;
  int preview_size_ = 36;
  bool show_font_in_combo_ = true;
  int combo_font_count_ = 20;
  int combo_font_size_ = 8;
  bool combo_font_bold_ = false;
  bool combo_font_italic_ = false;
  float combo_width_ = 250;
  OleColour fore_colour_ = SystemColourValue(kSysWindowText);
  OleColour back_colour_ = SystemColourValue(kSysWindow);
  OleColour combo_fore_colour_ = SystemColourValue(kSysWindowText);
  OleColour combo_back_colour_ = SystemColourValue(kSysWindow);
  OleColour combo_select_colour_ = SystemColourValue(kSysHighlight);
  bool use_mouse_wheel_ = false;
  bool xp_style_ = true;
  bool gdi_font_ = false;
  QRect button_rect_;
  QRect face_rect_;
  QRect focus_rect_;

  QPointer<FontListWindow> list_;
  QPointer<FontPreviewWindow> preview_;
  QScrollBar* scroll_ = nullptr;
  QTimer over_timer_;
  QTimer auto_text_timer_;
  ModuleMouseHookforFontcombo hook_{this};
};
