/*
 * Draws a rich text by cloning it, rewriting the clone's formats, laying the clone out at the
 * requested width and painting it onto a transparent picture, so the caller's document stays as it
 * was. RenderRichText sets the order of the steps, and PrepareForDrawing rewrites run by run with
 * DrawingFormat. The picture itself is the layout's paint device, so points are measured at its
 * resolution and not at the screen's.
 */
#include "engine/text/rich_text_renderer.h"

#include "engine/text/font_substitution.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <memory>
#include <vector>

namespace {

// 96 dots per inch, in the dots per metre that QImage keeps.
constexpr int kLayoutDotsPerMeter = 3780;
// Both the limit that a channel must exceed and the value written back, so a colour that was moved
// once no longer passes the test.
constexpr int kNearWhiteLimit = 250;
constexpr double kDefaultPointSize = 12;

// The format a run is drawn with: its size scaled, a near-white colour moved off white, glyphs
// smoothed in grey (coloured fringes would not survive as alpha).
QTextCharFormat DrawingFormat(QTextCharFormat format, float ratio, const QFont& default_font) {
  // fontPointSize() is 0 for a run without a size, and pointSizeF() is -1 for a font sized in
  // pixels; hence two fallbacks. A 12-point run at ratio 1.5 becomes 18 points, or 24 pixels at 96
  // dpi.
  double points = format.fontPointSize();
  if (points <= 0) points = default_font.pointSizeF();
  if (points <= 0) points = kDefaultPointSize;
  if (ratio != 1.0F) points *= ratio;
  format.setFontPointSize(points);
  if (format.fontFamilies().toStringList().isEmpty()) {
    format.setFontFamilies(QStringList{QString::fromLatin1(kDefaultTextFamily)});
  }
  format.setFontStyleStrategy(QFont::StyleStrategy(QFont::NoSubpixelAntialias | QFont::PreferAntialias));
  format.setFontHintingPreference(QFont::PreferNoHinting);
  // A run without a colour of its own is left alone and takes the palette's text colour, black.
  // All three channels must pass the limit, so yellow (255, 255, 0) stays as it is.
  if (format.foreground().style() != Qt::NoBrush) {
    const QColor color = format.foreground().color();
    if (color.red() > kNearWhiteLimit && color.green() > kNearWhiteLimit && color.blue() > kNearWhiteLimit) {
      format.setForeground(QColor(kNearWhiteLimit, kNearWhiteLimit, kNearWhiteLimit));
    }
  }
  return format;
}

struct FormatRange {
  int position;
  int length;
  QTextCharFormat format;
};

// Gathers all formats before it writes the first one: setting a format can split or merge the very
// fragments that the loop walks over. The noted positions stay true because no text is added or
// removed.
void PrepareForDrawing(QTextDocument& document, float ratio) {
  const QFont default_font = document.defaultFont();
  std::vector<FormatRange> ranges;
  std::vector<std::pair<int, QTextCharFormat>> block_formats;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    block_formats.emplace_back(block.position(), DrawingFormat(block.charFormat(), ratio, default_font));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      ranges.push_back({fragment.position(), fragment.length(),
                        DrawingFormat(fragment.charFormat(), ratio, default_font)});
    }
  }
  QTextCursor cursor(&document);
  for (const auto& [position, format] : block_formats) {
    cursor.setPosition(position);
    cursor.setBlockCharFormat(format);  // the height of an empty line
  }
  for (const FormatRange& range : ranges) {
    cursor.setPosition(range.position);
    cursor.setPosition(range.position + range.length, QTextCursor::KeepAnchor);
    cursor.setCharFormat(range.format);
  }
}

}  // namespace

Result<QImage> RenderRichText(const QTextDocument& document, float ratio, int width, int height) {
  // The product is taken in 64 bits, since two large ints would overflow. 16384 × 16384 is exactly
  // the limit and still passes.
  if (width < 1 || height < 1 || qint64{width} * height > kMaxTextPicturePixels) {
    return Fail(QStringLiteral("A text picture of %1 × %2 pixels cannot be made.").arg(width).arg(height));
  }
  QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
  if (picture.isNull())
    return Fail(QStringLiteral("No memory for a text picture of %1 × %2 pixels.").arg(width).arg(height));
  picture.fill(Qt::transparent);
  picture.setDotsPerMeterX(kLayoutDotsPerMeter);
  picture.setDotsPerMeterY(kLayoutDotsPerMeter);

  std::unique_ptr<QTextDocument> drawn(document.clone());
  drawn->documentLayout()->setPaintDevice(&picture);  // points become pixels at the picture's 96 dpi
  drawn->setDocumentMargin(0);
  QTextOption option = drawn->defaultTextOption();
  // A word wider than the line is broken inside, so that it does not run out of the picture.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  drawn->setDefaultTextOption(option);
  PrepareForDrawing(*drawn, ratio);
  drawn->setTextWidth(width);

  // One pass onto transparent pixels: premultiplied colour keeps each glyph's own colour at its
  // partly covered edge pixels, and the coverage is the alpha.
  QPainter painter(&picture);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  QAbstractTextDocumentLayout::PaintContext context;
  // Text that needs more than `height` is cut off at the lower edge; that is no failure.
  context.clip = QRectF(0, 0, width, height);
  context.palette.setColor(QPalette::Text, Qt::black);
  drawn->documentLayout()->draw(&painter, context);
  painter.end();
  return picture;
}
