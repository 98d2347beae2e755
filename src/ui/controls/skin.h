// The look of every window: one style sheet keyed by skin-part names (the widget property
// "skinPart"), the type scale, the palette that the controls' system colours resolve to, and the
// icon set compiled into the resources, tinted by the state of what shows it.
#pragma once

#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QString>

class QApplication;
class QWidget;

inline constexpr const char* kSkinPartProperty = "skinPart";
// The type scale, in pixels.
inline constexpr int kBodyTextPx = 13;
inline constexpr int kSmallTextPx = 12;
inline constexpr int kHeadingPx = 16;
inline constexpr int kPageTitlePx = 22;
inline constexpr const char* kInterfaceFamily = "Noto Sans CJK TC";
inline constexpr qreal kIconStroke = 1.75;
inline constexpr int kToolbarButtonPx = 32;

// The palette of design tokens.
struct SkinColours {
  static inline const QColor kWindow{0xF6, 0xF6, 0xF4};
  static inline const QColor kPanel{0xFF, 0xFF, 0xFF};
  static inline const QColor kLine{0xE3, 0xE3, 0xDE};
  static inline const QColor kText{0x22, 0x25, 0x2A};
  static inline const QColor kMutedText{0x6B, 0x70, 0x79};
  static inline const QColor kAccent{0x1F, 0x7A, 0x8C};
  static inline const QColor kAccentPressed{0x17, 0x5F, 0x6D};
  static inline const QColor kWarning{0xB5, 0x47, 0x08};
  static inline const QColor kError{0xB4, 0x23, 0x18};
  static inline const QColor kDesk{0xD9, 0xD9, 0xD4};
};

// The style sheet of the program (":/skin/velloran.qss").
QString SkinStyleSheet();
// Font, palette and style sheet for the whole program.
void ApplySkin(QApplication& application);
// Gives a widget its skin part; the style sheet then styles it.
void SetSkinPart(QWidget* widget, const QString& part);
// An icon of the set (":/icons/NAME.svg"), drawn in the outline stroke and tinted: text colour,
// the accent while active or checked, the muted colour when disabled. Null for an unknown name.
QIcon SkinIcon(const QString& name);
// The icon's picture at a size and colour.
QImage SkinIconImage(const QString& name, int size_px, const QColor& colour, qreal device_pixel_ratio = 1.0);

// The skin's label: a caption that ApplyLanguage fills, its tooltip standing in when the text is
// empty.
class SkinLabel : public QLabel {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ text WRITE setText)

 public:
  explicit SkinLabel(QWidget* parent = nullptr);
};
