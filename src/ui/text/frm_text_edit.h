// frmTextEdit, the text editor dialog: a plain panel (a rich text edited like a small word processor)
// and a title panel (word art in one font, style, fill, outline and soft shadow), a live preview of
// every change in the text layer on the page, OK that renders the layer at print resolution and
// stores it, and the close box that throws the edit away. It is loaded once and reused for every
// edit; the rules it follows are in text_edit_rules.h, the stored pictures and the
// ending of every rendering in engine/text/text_layer_pictures.h.
#pragma once

#include "engine/layers/layer_context.h"
#include "engine/layers/layer_info.h"
#include "engine/text/rtf_image.h"
#include "ui/text/text_edit_rules.h"

#include <QDialog>

#include <array>
#include <map>
#include <memory>

class AButton;
struct ObjectSnapshot;
class clsShadow;
class ColourPickerButton;
class FontCombo;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class RailSlider;
class RichTextBox;
class TextEditorMessages;
class TextEditorWork;

class frmTextEdit : public QDialog {
  Q_OBJECT

 public:
  // The panels, by the index of their tab buttons.
  static constexpr int kPlainPanel = 0;
  static constexpr int kTitlePanel = 1;
  // Right margins of the edit boxes, in pixels.
  static constexpr int kWrapMargin = 450;
  static constexpr int kTitleStartMargin = 610;
  static constexpr int kNoWrapMargin = 1000;

  frmTextEdit(LayerContext& layers, TextEditorMessages& messages, QWidget* owner = nullptr);
  ~frmTextEdit() override;

  // The open work (null while none).
  void SetWork(TextEditorWork* work) { work_ = work; }

  // Loads a layer's record into the controls and shows the panel of its kind (2 plain, else title).
  // It neither shows the dialog nor sets CurrentLayerIndex.
  void InitInfo(int layer, int form_type);
  // Keeps the layer's picture as the page shows it now (as the dialog opens), which the close box and
  // a failed rendering put back.
  void KeepStoredPicture(int layer);

  int CurrentLayerIndex = 0;
  bool Locked = false;

  void ShowFormStyle(int form_type);
  // SetComboFontSize: chooses the entry whose number is `size` (text_edit_rules.h).
  void SetComboFontSize(QComboBox* list, int size);
  // Ticks the grey-background box when all three channels exceed 210, clears it otherwise, and
  // applies it.
  void checkcolor(int red, int green, int blue);

  bool Accepted() const { return accepted_; }
  // The close box (and Escape): the edit is thrown away.
  void reject() override;
  int VisiblePanel() const;
  // The status line under the panels: empty, or why the last preview could not be drawn.
  QString PreviewStatus() const;

  // ---- controls, for the callers' wiring and for tests ----
  RichTextBox* PlainBox() const { return text1_plain_; }
  RichTextBox* TitleBox() const { return text1_; }
  QWidget* TitleButton(int index) const;
  QWidget* PlainButton(int index) const;
  bool TitleButtonDown(int index) const;
  bool PlainButtonDown(int index) const;
  QPushButton* OkButton() const { return command1_; }
  QPushButton* PanelButton(int index) const { return panel_buttons_[index]; }
  QComboBox* TitleSizeList() const { return cbo_font_size_; }
  QComboBox* PlainSizeList() const { return cbo_font_size_plain_; }
  QComboBox* StyleList() const { return picture_style_combo_; }
  QComboBox* CharacterSpacingList() const { return cbo_font_char_size_; }
  QComboBox* LineSpacingList() const { return cbo_font_line_size_; }
  FontCombo* TitleFont() const { return cbo_font_name_; }
  FontCombo* PlainFont() const { return cbo_font_name_plain_; }
  ColourPickerButton* TitleColour(int n) const;  // 1 text, 2 outline, 3 shadow
  ColourPickerButton* PlainColour() const { return color_picker1_plain_; }
  RailSlider* SliderWidth() const { return slider_width_; }
  RailSlider* SliderShadow() const { return slider_shadow_; }
  RailSlider* SliderDx() const { return slider_dx_; }
  RailSlider* SliderDy() const { return slider_dy_; }
  RailSlider* SliderOpacity() const { return slider_opacity_; }
  QCheckBox* PreviewCheck() const { return check1_; }
  QCheckBox* GreyCheck() const { return check3_; }
  QCheckBox* PlainWrapCheck() const { return auto_swap_line_ch1_; }
  QCheckBox* TitleWrapCheck() const { return auto_swap_line_ch2_; }
  QCheckBox* SizeFixCheck() const { return font_size_fix_ch_; }
  int StyleId() const { return style_id_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildPlainPanel(QWidget* panel);
  void BuildTitlePanel(QWidget* panel);
  AButton* MakeButton(QWidget* parent, const QString& icon, const QString& tip, bool check);
  // A check box with its language text (tag) and object name.
  QCheckBox* MakeCheck(QWidget* parent, const char* name, int tag, const char* caption, bool checked);
  RailSlider* MakeSlider(QWidget* parent, const char* name, int minimum, int maximum, int value);
  void FillStyleList();
  QString Text(int number, const char* fallback) const;

  // Handlers.
  void PanelButtonClicked(int index);
  void TitleButtonClicked(int index);  // CommandLB_Click
  void PlainButtonClicked(int index);  // CommandLB__Click
  void PlainFontChanged(const QString& font);
  void PlainSizeChanged();
  void PlainColourPicked();
  void PlainSelectionChanged();
  void TitleFontChanged(const QString& font);
  void StyleChosen();
  void TitleColourPicked();
  void OutlineColourPicked();
  void WrapClicked(int panel);
  void GreyClicked();
  void OkClicked();
  void CloseBox();

  // The previews (run only while the preview box is ticked) and the final renderings.
  void PlainPreview();
  void TitlePreview();
  void PreviewPlainText();
  void PreviewTitleText();
  void RenderPlainText();
  void RenderTitleText();
  // The failure path of OK: the layer as it was stored (or gone when it never was), and the notice.
  void RenderFailed(const QString& reason);
  // The panel's text with its hard line breaks, as RTF.
  QByteArray WrappedRtf(const RichTextBox& box, bool vertical, bool wrap) const;
  void ShowPreviewPicture(int layer, LayerInfo& info, const QImage& picture);
  void ClearPreviewPicture(int layer, LayerInfo& info);
  // The status line: empty, or why the last preview failed (text 245 when the renderer gives no
  // reason of its own).
  void SetPreviewFailed(bool failed, const QString& reason = {});
  // Both layer indexes to none, after the layer was removed.
  void ForgetLayer();
  void RestoreStoredPicture(int layer, const LayerInfo& info);
  TitleSettings CurrentTitleSettings() const;
  int TitleAlignmentButton() const;
  int PlainAlignmentButton() const;
  int NumberOf(const QComboBox* list) const;
  QSize AlbumSize() const;

  LayerContext& layers_;
  TextEditorMessages& messages_;
  TextEditorWork* work_ = nullptr;
  RTFImage rtf_image_;
  std::shared_ptr<const ObjectSnapshot> stored_picture_;
  std::unique_ptr<clsShadow> shadow_;

  bool accepted_ = false;
  bool committing_ = false;
  int style_id_ = 0;
  int text_dpi_ = 300;
  float plain_view_scale_ = 1.0f;
  float title_view_scale_ = 1.0f;
  bool fix_applied_ = false;
  bool fix_asked_ = false;

  std::array<QPushButton*, 2> panel_buttons_{};
  QStackedWidget* panels_ = nullptr;
  QCheckBox* check1_ = nullptr;      // Check1, preview
  QCheckBox* check2_ = nullptr;      // Check2, translucent
  QCheckBox* check3_ = nullptr;      // Check3, grey edit box
  QPushButton* command1_ = nullptr;  // Command1, OK
  QLabel* status_ = nullptr;

  // Plain panel.
  FontCombo* cbo_font_name_plain_ = nullptr;
  QComboBox* cbo_font_size_plain_ = nullptr;
  ColourPickerButton* color_picker1_plain_ = nullptr;  // the text's colour
  QCheckBox* auto_swap_line_ch1_ = nullptr;
  std::map<int, AButton*> plain_buttons_;
  RichTextBox* text1_plain_ = nullptr;  // the edit box

  // Title panel.
  FontCombo* cbo_font_name_ = nullptr;
  QComboBox* picture_style_combo_ = nullptr;
  QComboBox* cbo_font_size_ = nullptr;
  ColourPickerButton* color_picker1_ = nullptr;  // the title's fill
  ColourPickerButton* color_picker2_ = nullptr;  // its outline
  ColourPickerButton* color_picker3_ = nullptr;  // its shadow
  QCheckBox* auto_swap_line_ch2_ = nullptr;
  QCheckBox* font_size_fix_ch_ = nullptr;
  QComboBox* cbo_font_char_size_ = nullptr;
  QComboBox* cbo_font_line_size_ = nullptr;
  RailSlider* slider_width_ = nullptr;
  RailSlider* slider_shadow_ = nullptr;
  RailSlider* slider_dx_ = nullptr;
  RailSlider* slider_dy_ = nullptr;
  RailSlider* slider_opacity_ = nullptr;
  QLabel* label_width_ = nullptr;
  QLabel* label_shadow_ = nullptr;
  QLabel* label_dx_ = nullptr;
  QLabel* label_dy_ = nullptr;
  QLabel* label_opacity_ = nullptr;
  std::map<int, AButton*> title_buttons_;
  RichTextBox* text1_ = nullptr;  // Text1, the title's edit box
};
