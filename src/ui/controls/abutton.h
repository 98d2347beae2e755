// The program's owner-drawn push button: fourteen looks (ButtonType), four colour schemes, one
// 32-bit picture with per-pixel alpha (Imagen, stored under "PICPNG" as 32-bit BMP bytes), an
// optional caption, a hover look, and check-box behaviour. Every button of the program is look 8,
// the flat picture button, in scheme 2 (colours from the properties).
#pragma once

#include "engine/imageload/alpha_bitmap.h"
#include "ui/controls/ole_colour.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class QShortcut;
class StoredProperties;

class AButton : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

 public:
  enum Look {
    kLookWin95 = 1,
    kLookWindows = 2,
    kLookXp = 3,
    kLookMac = 4,
    kLookJava = 5,
    kLookNetscape = 6,
    kLookSimpleFlat = 7,
    kLookFlatPicture = 8,
    kLookOfficeXp = 9,
    kLookTransparentPicture = 10,
    kLookTransparent = 11,
    kLookFlatHighlight = 12,
    kLookOval = 13,
    kLookKde = 14,
  };
  enum Scheme { kSchemeSystem = 1, kSchemeCustom = 2, kSchemeForced = 3, kSchemeContainer = 4 };
  enum State { kStateUp = 0, kStateDown = 2 };
  static constexpr const char* kVersion = "2.1.0";
  static constexpr OleColour kDefaultMaskColour = 0xC0C0C0;

  explicit AButton(QWidget* parent = nullptr);
  ~AButton() override;

  // Stored properties: every key in the order of the table, missing keys taking their defaults.
  void ReadProperties(const StoredProperties& store);
  void WriteProperties(StoredProperties& store) const;

  void Refresh();
  void DisableRefresh();

  // The holder shows this control as its default button (looks 2, 3 and 14).
  void SetDisplayAsDefault(bool is_default);

  bool AutoRedraw() const { return auto_redraw_; }
  void SetAutoRedraw(bool value);
  OleColour BackColor() const { return back_colour_; }
  void SetBackColor(OleColour value);
  OleColour BackOver() const { return back_over_; }
  void SetBackOver(OleColour value);
  int ButtonType() const { return button_type_; }
  void SetButtonType(int value);
  QString Caption() const { return caption_; }
  void SetCaption(const QString& value);
  bool CheckBoxBehaviour() const { return check_box_; }
  void SetCheckBoxBehaviour(bool value);
  int ColorScheme() const { return colour_scheme_; }
  void SetColorScheme(int value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  void SetButtonFont(const QFont& font);
  void SetFontBold(bool value);
  void SetFontItalic(bool value);
  void SetFontUnderline(bool value);
  void SetFontName(const QString& name);
  // The font's size in points, rounded half to even.
  int FontSize() const;
  void SetFontSize(int points);
  OleColour ForeColor() const { return fore_colour_; }
  void SetForeColor(OleColour value);
  OleColour ForeOver() const { return fore_over_; }
  void SetForeOver(OleColour value);
  OleColour GradColor1() const { return grad_colour1_; }
  void SetGradColor1(OleColour value);
  OleColour GradColor2() const { return grad_colour2_; }
  void SetGradColor2(OleColour value);
  int GradientDir() const { return gradient_dir_; }
  void SetGradientDir(int value);
  bool HandPointer() const { return hand_pointer_; }
  void SetHandPointer(bool value);
  // The picture as the BMP bytes SaveToStream writes; empty without a picture.
  QByteArray Imagen() const;
  void SetImagen(const QByteArray& bytes);
  OleColour MaskColor() const { return mask_colour_; }
  void SetMaskColor(OleColour value);
  int MousePointer() const { return mouse_pointer_; }
  void SetMousePointer(int value);
  QImage MouseIcon() const { return mouse_icon_; }
  void SetMouseIcon(const QImage& icon);
  QImage PictureNormal() const { return picture_normal_; }
  void SetPictureNormal(const QImage& picture);
  QImage PictureOver() const { return picture_over_; }
  void SetPictureOver(const QImage& picture);
  int PicturePosition() const { return picture_position_; }
  void SetPicturePosition(int value);
  bool ShowFocusRect() const { return show_focus_rect_; }
  void SetShowFocusRect(bool value);
  bool SoftBevel() const { return soft_bevel_; }
  void SetSoftBevel(bool value);
  int SpecialEffect() const { return special_effect_; }
  void SetSpecialEffect(int value);
  bool UseGreyscale() const { return use_greyscale_; }
  void SetUseGreyscale(bool value);
  bool UseMaskColor() const { return use_mask_colour_; }
  void SetUseMaskColor(bool value);
  bool Value() const { return value_; }
  void SetValue(bool value);
  QString Version() const { return kVersion; }

  // The colour helpers of the looks, public for their tests.
  static OleColour OffsetColor(OleColour colour, int amount, bool soft_bevel, bool blue_proportional = false);
  static OleColour MixTowardWhite(OleColour colour, int level);
  // The access key of a caption ('\0' for none), lower case.
  static QChar AccessKey(const QString& caption);
  // FillRamp's colours (n + 1 of them) and PaintGradientFill's halves, for the tests.
  static QList<OleColour> RampColours(OleColour first, OleColour second, int n);

  // What the last drawing was, for the tests and the gallery.
  int LastDrawnState() const { return last_state_; }
  bool Hovering() const { return hovering_; }
  QRect CaptionRect() const { return caption_rect_; }
  QPoint PicturePlace() const { return {picture_x_, picture_y_}; }

 signals:
  void Click();
  void MouseDown(int button, int shift, float x, float y);
  void MouseMove(int button, int shift, float x, float y);
  void MouseUp(int button, int shift, float x, float y);
  void MouseOver();
  void MouseOut();
  // The stored properties changed; the holder saves them.
  void PropertiesChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Colours {
    OleColour face = 0, light = 0, highlight = 0, shadow = 0, dark_shadow = 0, text = 0, hover_text = 0,
              accent = 0, accent_wash = 0, mask = 0, raised = 0;
  };
  class Painter;

  void DeriveSchemeColors();
  void LayoutCaption();
  void PlacePicture();
  void MeasurePicture();
  void PaintFace(int state, bool forced);
  // What a look paints for: up, down or disabled, and the caption style of up (1 while hovering).
  struct LookState {
    bool up = false, down = false, disabled = false;
    int hot_style = 0;
  };
  // The face of the look of ButtonType through the table of looks, then the picture.
  void PaintLook(Painter& p, int state);
  // One painting function per look, each the face and caption of its look.
  void PaintWin95Look(Painter& p, const LookState& s);
  void PaintWindowsLook(Painter& p, const LookState& s);
  void PaintXpLook(Painter& p, const LookState& s);
  void PaintMacLook(Painter& p, const LookState& s);
  void PaintJavaLook(Painter& p, const LookState& s);
  void PaintNetscapeLook(Painter& p, const LookState& s);
  void PaintSimpleFlatLook(Painter& p, const LookState& s);
  void PaintFlatPictureLook(Painter& p, const LookState& s);
  void PaintOfficeXpLook(Painter& p, const LookState& s);
  void PaintTransparentPictureLook(Painter& p, const LookState& s);
  void PaintTransparentLook(Painter& p, const LookState& s);
  void PaintFlatHighlightLook(Painter& p, const LookState& s);
  void PaintOvalLook(Painter& p, const LookState& s);
  void PaintKdeLook(Painter& p, const LookState& s);
  // OffsetColor with the button's soft bevel, and its blue-proportional form.
  OleColour Shade(OleColour colour, int amount) const;
  OleColour ShadeBlue(OleColour colour, int amount) const;
  void PaintCaption(Painter& p, int style);
  void PaintPicture(Painter& p, int kind);
  void PaintCaptionRelief(Painter& p);
  void PaintGradientFill(Painter& p, int x, int y, int w, int h, OleColour first, OleColour second,
                         int direction);
  void FillRamp(Painter& p, int x, int y, int w, int h, OleColour first, OleColour second, int direction);
  // Copies a picture over the surface where it differs from the mask value: as it is, in grey, blended
  // with the surface (2:1), or (solid >= 0) as a silhouette in that colour, darkOnly keeping only its
  // dark pixels.
  void BlitMaskedPicture(Painter& p, int x, int y, int w, int h, const QImage& picture, OleColour mask_value,
                         int solid, bool dark_only, bool grey, bool blend);
  // The silhouette relief of a picture for SpecialEffect, one pixel out each way.
  void PaintPictureRelief(Painter& p, const QImage& picture, int offset);
  void CaptureUnderlay();
  void ApplyRegion();
  void ApplyAccessKey();
  void ApplyPointer();
  void Pressed(int button, int shift, QPointF position);
  bool PointerInside(QPointF position) const;
  void Notify() { emit PropertiesChanged(); }
  QColor Resolve(OleColour value) const;

  AlphaBitmap picture_;
  int button_type_ = 2;
  int colour_scheme_ = 1;
  int picture_position_ = 0;
  int special_effect_ = 0;
  OleColour back_colour_ = SystemColourValue(kSysButtonFace);
  OleColour back_over_ = SystemColourValue(kSysButtonFace);
  OleColour fore_colour_ = SystemColourValue(kSysButtonText);
  OleColour fore_over_ = SystemColourValue(kSysButtonText);
  OleColour mask_colour_ = kDefaultMaskColour;
  OleColour grad_colour1_ = SystemColourValue(kSysButtonFace);
  OleColour grad_colour2_ = SystemColourValue(kSysButtonFace);
  int gradient_dir_ = 0;
  bool use_mask_colour_ = true;
  bool use_greyscale_ = false;
  bool hand_pointer_ = false;
  bool enabled_ = true;
  bool soft_bevel_ = false;
  bool show_focus_rect_ = true;
  bool check_box_ = false;
  bool value_ = false;
  bool auto_redraw_ = false;
  bool display_as_default_ = false;
  QString caption_;
  QString path_icon_;  // stored under "PATHICON" and written back unchanged
  QImage picture_normal_;
  QImage picture_over_;
  QImage mouse_icon_;
  int mouse_pointer_ = 0;

  Colours colours_;
  int width_ = 0;
  int height_ = 0;
  QRect caption_rect_;
  QRect pressed_caption_rect_;
  int picture_x_ = 0;
  int picture_y_ = 0;
  int picture_w_ = 0;
  int picture_h_ = 0;

  int last_state_ = kStateUp;
  QString last_caption_;
  int last_caption_style_ = 0;
  QColor last_text_colour_;
  bool drawing_enabled_ = true;
  bool hovering_ = false;
  bool capturing_ = false;
  bool after_double_click_ = false;
  int last_button_ = 0;
  QImage surface_;   // the retained drawing, at the screen's pixel ratio
  QImage underlay_;  // look 11: what the parent shows behind the control
  QPointer<QShortcut> access_key_;
};
