// The print information box: one row with the print settings of one photo of a print order, a more
// button and the size caption (which open the host's size menu), the low-resolution and crop icons,
// and the print count between minus and plus. The count is a field of the box's own making with a
// drawn, blinking caret; the host decides which box gets the keyboard and feeds it keys through
// SendKey (or SendKeyEvent), and a box that has the focus takes its keys itself. Digits that an input
// method commits are digits too, as the US layout would type them.
#pragma once

#include "ui/controls/apply_language.h"
#include "ui/controls/ole_colour.h"
#include "ui/print/picture_info_layout.h"
#include "ui/print/print_count_field.h"

#include <QFont>
#include <QTimer>
#include <QWidget>

#include <cstdint>

class QInputMethodEvent;
class QKeyEvent;
class StoredProperties;

class ctlPictureInfo : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Value READ Value WRITE SetValue)
  Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
  Q_PROPERTY(int CurInterval READ CurInterval WRITE SetCurInterval)
  Q_PROPERTY(bool CurVisible READ CurVisible WRITE SetCurVisible)
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(int sizeType READ sizeType WRITE SetsizeType)
  Q_PROPERTY(int CorrespondIndex READ CorrespondIndex WRITE SetCorrespondIndex)
  Q_PROPERTY(bool TextVisible READ TextVisible WRITE SetTextVisible)
  Q_PROPERTY(bool WarningIconVisible READ WarningIconVisible WRITE SetWarningIconVisible)
  Q_PROPERTY(bool CutIconVisible READ CutIconVisible WRITE SetCutIconVisible)
  Q_PROPERTY(bool CaptionVisible READ CaptionVisible WRITE SetCaptionVisible)
  Q_PROPERTY(int ViewType READ ViewType WRITE SetViewType)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(QFont Font READ Font WRITE SetFont)
  Q_PROPERTY(int BackStyle READ BackStyle WRITE SetBackStyle)
  Q_PROPERTY(int BorderStyle READ BorderStyle WRITE SetBorderStyle)

 public:
  // The design values of a new box.
  static constexpr int kDefaultCurInterval = 500;
  static constexpr int kDefaultCorrespondIndex = -1;
  enum BackStyleValue { kTransparent = 0, kOpaque = 1 };
  enum BorderStyleValue { kNoBorder = 0, kSingleLine = 1 };
  // The parts of the row, for hosts that place things beside them and for tests.
  enum class Part { kMore, kCaption, kWarning, kCut, kMinus, kCountArea, kCountText, kPlus };

  explicit ctlPictureInfo(QWidget* parent = nullptr);

  // The language texts of the size captions, of the caption of a box that names no size (its
  // stored default as well) and of the icons' tips; without them the box shows no captions or tips.
  void SetLanguageTexts(LanguageTextLookup text);

  void ReadProperties(const StoredProperties& store);
  void WriteProperties(StoredProperties& store) const;

  QString Value() const { return field_.Text(); }
  void SetValue(const QString& text);
  // The count of the print record the box stands for, 0 included (PrintCountField::SetRecordCount).
  void SetRecordCount(std::int32_t count);
  int MaxLength() const { return field_.MaxLength(); }
  void SetMaxLength(int value);
  int CurInterval() const { return blink_.interval(); }
  void SetCurInterval(int milliseconds);
  bool CurVisible() const { return blink_.isActive(); }
  void SetCurVisible(bool value);
  QString Caption() const { return caption_; }
  void SetCaption(const QString& text);
  int sizeType() const { return size_type_; }
  void SetsizeType(int value);
  // The short name of print size 0 to 4; empty for any other size.
  QString GetSizeCaption(int size_type) const;
  int CorrespondIndex() const { return correspond_index_; }
  void SetCorrespondIndex(int value) { correspond_index_ = value; }
  bool TextVisible() const { return text_visible_; }
  void SetTextVisible(bool value);
  bool WarningIconVisible() const { return warning_visible_; }
  void SetWarningIconVisible(bool value);
  // Why the photo cannot be printed: while it is set, the warning icon's tip gives it in place of the
  // low-resolution warning.
  QString ProblemTip() const { return problem_tip_; }
  void SetProblemTip(const QString& reason);
  bool CutIconVisible() const { return cut_visible_; }
  void SetCutIconVisible(bool value);
  bool CaptionVisible() const { return caption_visible_; }
  void SetCaptionVisible(bool value) { caption_visible_ = value; }
  int ViewType() const { return view_type_; }
  void SetViewType(int value);
  OleColour BackColor() const { return back_colour_; }
  void SetBackColor(OleColour value);
  OleColour ForeColor() const { return fore_colour_; }
  void SetForeColor(OleColour value);
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool value) { setEnabled(value); }
  QFont Font() const { return caption_font_; }
  void SetFont(const QFont& font);
  int BackStyle() const { return back_style_; }
  void SetBackStyle(int value);
  int BorderStyle() const { return border_style_; }
  void SetBorderStyle(int value);
  void Refresh() { update(); }

  // Feeds one key (InfoBoxKey codes) to the count; answers whether the box handled it (a refused
  // key raises nothing).
  bool SendKey(int key_code);
  // The key code of a key event: the digits (of the keypad too), Backspace, Delete, Home, End and the
  // arrows; InfoBoxKey::kNone for anything else.
  static int KeyCodeOf(const QKeyEvent& event);
  // Feeds the text that an input method committed: each of its digits (full-width ones too) as the
  // digit's key; anything else is passed over. Answers whether a digit was handled.
  bool SendCommitText(const QString& text);
  // What the box tells an input method: it takes digits only, at its caret.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  // For hosts and tests: where a part stands, whether it shows, and the caret.
  QRect PartRect(Part part) const;
  bool PartShown(Part part) const;
  int CaretPosition() const { return field_.Caret(); }
  bool CaretShown() const { return caret_shown_; }
  QRect CaretRect() const;
  bool PlusPressed() const { return plus_pressed_; }
  bool MinusPressed() const { return minus_pressed_; }

  QSize sizeHint() const override;

 signals:
  void ValueChange(std::int32_t count);
  void LabelClick(int x, int y);
  void TextClick();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void LayOut();
  const PictureInfoLayout& Parts() const;
  void CountChanged();
  void BlinkCaret();
  void Activate();
  void Deactivate();
  void Press(QMouseEvent* event);
  QFont CountFont() const;
  int CountWidth(const QString& digits) const;
  int CaptionHeight() const;
  QString TipTitle(Part part) const;
  QString TipText(Part part) const;
  QColor Fore() const;

  PrintCountField field_;
  mutable PictureInfoLayout layout_;
  mutable QSize laid_out_for_;
  mutable QString laid_out_text_;
  QTimer blink_;
  LanguageTextLookup text_;
  QString DefaultCaption() const;
  QString caption_;
  QString problem_tip_;
  QFont caption_font_;
  int size_type_ = 0;
  int correspond_index_ = kDefaultCorrespondIndex;
  int view_type_ = kPictureInfoFullRow;
  int back_style_ = kOpaque;
  int border_style_ = kSingleLine;
  OleColour back_colour_ = SystemColourValue(kSysWindow);
  OleColour fore_colour_ = SystemColourValue(kSysButtonText);
  // Stored values.
  bool text_visible_ = true;
  bool warning_visible_ = false;
  bool cut_visible_ = false;
  bool caption_visible_ = true;
  // What shows: the stored values apply only when written, not when loaded.
  bool buttons_shown_ = true;
  bool caption_shown_ = true;
  bool warning_shown_ = false;
  bool cut_shown_ = false;
  bool caret_shown_ = false;
  bool plus_pressed_ = false;
  bool minus_pressed_ = false;
};
