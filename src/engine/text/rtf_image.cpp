/*
 * Turns the stored rich text into a picture, as plain text or as word art. Both ways drop the old
 * picture first, parse the text into a temporary document, hand it to a renderer and store the
 * picture only on success, so a failure at any step leaves a null picture. The page view's base
 * size is read from the shared state at the time of the call.
 */
#include "engine/text/rtf_image.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/text/rich_text_renderer.h"
#include "engine/text/rtf_reader.h"
#include "engine/text/word_art_title.h"
#include "platform/rounding.h"

#include <QTextDocument>

namespace {

// The text editor's notice that a text could not be drawn.
constexpr int kTextNoTextPicture = 245;

// The text boxes' own test of an empty text: the markup trimmed of blanks.
bool IsOnlyBlanks(const QByteArray& text) {
  // An empty text has no character to object to and counts as blank; a tab or a line end does not.
  for (const char c : text) {
    if (c != ' ') return false;
  }
  return true;
}

}  // namespace

Result<void> RTFImage::Rtf2Image(float ratio, int width, int height) {
  image_ = QImage();
  if (IsOnlyBlanks(text_rtf_)) return Fail(QStringLiteral("There is no text to draw."));
  QTextDocument document;
  if (Result<void> read = ReadRtf(text_rtf_, document); !read) return read;
  // characterCount() includes the final paragraph's own end, so an empty document counts 1.
  if (document.characterCount() - 1 > kMaxRichTextCharacters) {
    return Fail(QStringLiteral("The text has more than %1 characters.").arg(kMaxRichTextCharacters));
  }
  // One zero replaces both sides: 0 × 500 at ratio 2 with a 300 × 200 base gives 600 × 400.
  // Negative sizes pass through, and RenderRichText refuses them.
  if (width == 0 || height == 0) {
    width = static_cast<int>(
        RoundHalfEven(static_cast<double>(ratio * static_cast<float>(state_.ViewBaseWidth))));
    height = static_cast<int>(
        RoundHalfEven(static_cast<double>(ratio * static_cast<float>(state_.ViewBaseHeight))));
  }
  Result<QImage> picture = RenderRichText(document, ratio, width, height);
  if (!picture) return Fail(picture.error());
  image_ = std::move(*picture);
  return Ok();
}

Result<void> RTFImage::Rtf2WordArtImage(const WordArtImageArguments& arguments) {
  image_ = QImage();
  QTextDocument document;
  if (Result<void> read = ReadRtf(text_rtf_, document); !read) {
    // What a title shows comes from the language file; the log keeps why.
    qWarning("the title's rich text cannot be read: %s", qUtf8Printable(read.error()));
    // When the language file has no such text, the reader's own message is shown instead.
    const QString said = LanguageText(state_, kTextNoTextPicture);
    return Fail(said.isEmpty() ? read.error() : said);
  }
  // toPlainText() gives "\n" for paragraph ends and for line breaks inside a paragraph alike, so
  // both become CR LF.
  const QString caption = document.toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  // Works on a copy, as the view's base size replaces whatever the caller put there.
  WordArtImageArguments with_view = arguments;
  with_view.view_base_width = state_.ViewBaseWidth;
  with_view.view_base_height = state_.ViewBaseHeight;
  Result<QImage> picture = RenderWordArtTitle(state_, caption, with_view);
  if (!picture) return Fail(picture.error());
  image_ = std::move(*picture);
  return Ok();
}
