// The renderer that the text editor hands a text layer's rich text to: it turns the text into a
// picture with an alpha channel, as a plain rich text (Rtf2Image) or as the word art of a title
// (Rtf2WordArtImage), and keeps the result until the editor takes it (GetImage) or drops it (Clear).
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QImage>

struct AppState;
struct WordArtImageArguments;

class RTFImage {
 public:
  // The page view's base size (ViewBaseWidth, ViewBaseHeight) comes from the program-wide state.
  explicit RTFImage(const AppState& state) : state_(state) {}

  // The rich text (RTF, as a text layer keeps it) that the next rendering draws.
  void SetTextRTF(const QByteArray& text_rtf) { text_rtf_ = text_rtf; }
  const QByteArray& TextRTF() const { return text_rtf_; }

  // Draws the rich text with its font sizes multiplied by `ratio` into a width × height picture
  // (rich_text_renderer.h); a width or height of 0 makes them Ratio × the page view's base width
  // and height, rounded. Fails, keeping
  // no result, for a text that is only blanks, one that cannot be read, and one of more than
  // 32 768 characters. A text with no characters gives a transparent picture. The text itself is
  // left as it was, so the same text can be drawn again.
  Result<void> Rtf2Image(float ratio, int width, int height);

  // Draws the plain text of the rich text (its paragraphs as lines) as the word art of a title
  // (word_art_title.h), with the page view's base size as the default box. Fails, keeping no
  // result, for a text of blanks only or one that cannot be laid out, with the language text that
  // tells the user why (the log keeps the technical reason).
  Result<void> Rtf2WordArtImage(const WordArtImageArguments& arguments);

  // The picture of the last successful rendering (ARGB32 premultiplied: colour and alpha), or a
  // null picture after a failure or Clear.
  const QImage& GetImage() const { return image_; }
  void Clear() { image_ = QImage(); }

 private:
  const AppState& state_;
  QByteArray text_rtf_;
  QImage image_;
};
