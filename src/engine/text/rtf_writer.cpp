/*
 * Builds the RTF in two halves: the body is written first, while its runs register their fonts and
 * colours, and the header with the finished tables is then put in front of it. Helpers settle each
 * run's family and size, falling back to the document's default font where the format gives none.
 * A flag handed to AppendText tells whether the last thing written was a control word that still
 * needs a space before plain text.
 */
#include "engine/text/rtf_writer.h"

#include "platform/rounding.h"

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>

#include <optional>
#include <vector>

namespace {

// What a run of text is written with; compared with the run before, only the changes are written.
struct RunState {
  int font = 0;
  int half_points = 24;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int color = 0;
};

constexpr int kFallbackPointSize = 12;

QString FamilyOf(const QTextCharFormat& format, const QTextDocument& document) {
  const QStringList families = format.fontFamilies().toStringList();
  if (!families.isEmpty() && !families.front().isEmpty()) return families.front();
  return document.defaultFont().family();
}

// RTF counts font sizes in half points, so 10.5 points become 21. A default font sized in pixels
// has no point size either (Qt answers -1), which is when the constant steps in. The lower bound
// keeps a size such as 0.1 from becoming 0.
int HalfPointsOf(const QTextCharFormat& format, const QTextDocument& document) {
  double points = format.fontPointSize();
  if (points <= 0) points = document.defaultFont().pointSizeF();
  if (points <= 0) points = kFallbackPointSize;
  return static_cast<int>(std::max<std::int64_t>(1, RoundHalfEven(points * 2)));
}

std::optional<QColor> ColorOf(const QTextCharFormat& format) {
  if (format.foreground().style() == Qt::NoBrush) return std::nullopt;
  return format.foreground().color();
}

// Text in the RTF's own escapes: "\", "{" and "}" escaped, tabs and line breaks as control words,
// and everything else outside printable ASCII as \uN followed by "?" for readers without Unicode.
void AppendText(QByteArray& out, const QString& text, bool& need_delimiter) {
  for (const QChar ch : text) {
    const char16_t unit = ch.unicode();
    if (unit == u'\t') {
      out += "\\tab";
      need_delimiter = true;
      continue;
    }
    if (unit == u'\u2028' || unit == u'\n') {
      out += "\\line";
      need_delimiter = true;
      continue;
    }
    if (unit >= 0x20 && unit < 0x7F) {
      // The space ends the control word and is not read as text: a tab and then b give "\tab b",
      // where "\tabb" would be another word.
      if (need_delimiter) out += ' ';
      need_delimiter = false;
      if (unit == u'\\' || unit == u'{' || unit == u'}') out += '\\';
      out += static_cast<char>(unit);
      continue;
    }
    const int signed_unit = unit > 0x7FFF ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit);
    out += "\\u" + QByteArray::number(signed_unit) + '?';
    need_delimiter = false;
  }
}

const char* AlignmentWord(Qt::Alignment alignment) {
  if (alignment & Qt::AlignHCenter) return "\\qc";
  if (alignment & Qt::AlignRight) return "\\qr";
  if (alignment & Qt::AlignJustify) return "\\qj";
  return "\\ql";
}

}  // namespace

QByteArray WriteRtf(const QTextDocument& document) {
  QStringList fonts;
  std::vector<QColor> colors;
  const auto font_index = [&](const QString& family) {
    qsizetype index = fonts.indexOf(family);
    if (index < 0) {
      fonts.append(family);
      index = fonts.size() - 1;
    }
    return static_cast<int>(index);
  };
  // A result is one more than the place in `colors`, since entry 0 of the written table is the
  // empty one, used for text without a brush. Alpha is masked off, so colours that differ only
  // there share an entry.
  const auto color_index = [&](const std::optional<QColor>& color) {
    if (!color) return 0;
    const QRgb rgb = color->rgb() & RGB_MASK;
    for (size_t i = 0; i < colors.size(); ++i) {
      if ((colors[i].rgb() & RGB_MASK) == rgb) return static_cast<int>(i) + 1;
    }
    colors.push_back(*color);
    return static_cast<int>(colors.size());
  };

  // The body first, so that the tables hold what it uses.
  font_index(document.defaultFont().family());
  QByteArray body;
  // Kept across blocks, because \pard resets paragraph settings only and the character formatting
  // runs on. Empty until the first run, which therefore writes every setting.
  std::optional<RunState> current;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    body += "\\pard";
    body += AlignmentWord(block.blockFormat().alignment());
    bool need_delimiter = true;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const QTextCharFormat format = fragment.charFormat();
      RunState state;
      state.font = font_index(FamilyOf(format, document));
      state.half_points = HalfPointsOf(format, document);
      state.bold = format.fontWeight() >= QFont::DemiBold;
      state.italic = format.fontItalic();
      state.underline = format.fontUnderline();
      state.color = color_index(ColorOf(format));
      const auto changed = [&](auto member) { return !current || (*current).*member != state.*member; };
      if (changed(&RunState::font)) body += "\\f" + QByteArray::number(state.font);
      if (changed(&RunState::half_points)) body += "\\fs" + QByteArray::number(state.half_points);
      if (changed(&RunState::bold)) body += state.bold ? "\\b" : "\\b0";
      if (changed(&RunState::italic)) body += state.italic ? "\\i" : "\\i0";
      if (changed(&RunState::underline)) body += state.underline ? "\\ul" : "\\ulnone";
      if (changed(&RunState::color)) body += "\\cf" + QByteArray::number(state.color);
      // A space is due only if a control word was written. Neighbouring runs "a" and "b" with
      // equal states must join as "ab"; a forced space would be read as text.
      if (!current || current->font != state.font || current->half_points != state.half_points ||
          current->bold != state.bold || current->italic != state.italic ||
          current->underline != state.underline || current->color != state.color) {
        need_delimiter = true;
      }
      current = state;
      AppendText(body, fragment.text(), need_delimiter);
    }
    body += "\\par\r\n";
  }

  QByteArray out = "{\\rtf1\\ansi\\ansicpg950\\deff0\\uc1{\\fonttbl";
  for (qsizetype i = 0; i < fonts.size(); ++i) {
    QString name = fonts[i];
    // A semicolon ends a font entry, so one inside the name would cut it short.
    name.remove(QLatin1Char(';'));
    out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0";
    bool need_delimiter = true;
    AppendText(out, name, need_delimiter);
    out += ";}";
  }
  out += "}\r\n{\\colortbl ;";
  for (const QColor& color : colors) {
    out += "\\red" + QByteArray::number(color.red()) + "\\green" + QByteArray::number(color.green()) +
           "\\blue" + QByteArray::number(color.blue()) + ';';
  }
  out += "}\r\n\\viewkind4";
  out += body;
  out += "}\r\n";
  return out;
}
