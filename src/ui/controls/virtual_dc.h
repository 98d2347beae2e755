// An off-screen drawing surface with its own picture, colours and font: clear it, fill rectangles,
// draw text, and copy it onto another surface. It belongs to the control toolkit; nothing in the
// program makes one yet.
#pragma once

#include "ui/controls/ole_colour.h"

#include <QFont>
#include <QImage>
#include <QPalette>
#include <QPointer>
#include <QString>

#include <optional>

class QPainter;
class QWidget;

class VirtualDC {
 public:
  enum BackMode { kTransparent = 1, kOpaque = 2 };
  // Text format flags of PrintText, as the stored values give them.
  enum TextFlags {
    kDtCenter = 0x1,
    kDtRight = 0x2,
    kDtVCenter = 0x4,
    kDtBottom = 0x8,
    kDtWordBreak = 0x10,
    kDtSingleLine = 0x20,
    kDtNoClip = 0x100,
    kDtNoPrefix = 0x800,
    kDtEndEllipsis = 0x8000,
  };

  VirtualDC() = default;
  ~VirtualDC() { Destroy(); }

  // Makes the surface after the parent (its colours and font; none: the default palette and font).
  bool Create(const QWidget* parent, int pixel_width, int pixel_height);
  void Destroy();
  bool IsCreated() const { return !surface_.isNull(); }
  void Cls();
  void FillArea(int left, int top, int right, int bottom, OleColour colour);
  int FontHeight() const;
  QColor GetColor(OleColour colour) const;
  // Copies a block of the surface onto the target; a width or height below 0 means the whole.
  void Paint(QPainter* target, int x, int y, int target_width, int target_height, int offset_x,
             int offset_y) const;
  void PrintText(const QString& text, int left, int top, int right, int bottom, int flags);
  void SetFontAttributes(bool bold, bool italic, bool strikethrough, bool underline);

  OleColour BackColor() const { return IsCreated() ? back_colour_ : 0; }
  void SetBackColor(OleColour value);
  int BackStyle() const { return IsCreated() ? back_mode_ : 0; }
  // Written 0 (transparent) or 1 (opaque), read back 1 or 2.
  void SetBackStyle(int value);
  OleColour ForeColor() const { return IsCreated() ? fore_colour_ : 0; }
  void SetForeColor(OleColour value);
  // The font as a description; none without a surface. Its size in points is the cell height at
  // 96 dots per inch.
  std::optional<QFont> Font() const;
  void SetFont(const QFont& font);
  std::optional<bool> FontBold() const;
  void SetFontBold(bool value);
  std::optional<bool> FontItalic() const;
  void SetFontItalic(bool value);
  std::optional<bool> FontStrikethru() const;
  void SetFontStrikethru(bool value);
  std::optional<bool> FontUnderline() const;
  void SetFontUnderline(bool value);
  int Width() const { return width_; }
  int Height() const { return height_; }
  const QImage& Surface() const { return surface_; }

  // The cell height in pixels that a font of this many points gets at dpi: the points rounded half
  // to even, times dpi / 72 rounded.
  static int CellHeightForPoints(double points, int dpi);

 private:
  QImage surface_;
  QPalette palette_;
  int width_ = 0;
  int height_ = 0;
  OleColour back_colour_ = 0xFFFFFF;
  OleColour fore_colour_ = 0;
  int back_mode_ = kOpaque;
  QFont font_;
};
