/*
 * Reads RTF bytes into a QTextDocument in one forward pass, with a stack of groups in place of a
 * tree. Each group starts as a copy of its parent, so closing a brace brings back the format,
 * destination and alignment that held before it. Text passes through two buffers: code-page bytes
 * wait in bytes_ until FlushBytes decodes them, and decoded text waits in text_ until FlushText
 * inserts it as one run. Waiting bytes have to be flushed before the font or group changes, or
 * they would land under the wrong settings. Input that does not begin as RTF is taken as plain
 * text.
 */
#include "engine/text/rtf_reader.h"

#include "engine/core/ansi_text.h"
#include "engine/text/font_substitution.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

// Sizes are in half points in RTF; 24 is the 12-point default of the text boxes.
constexpr int kDefaultHalfPoints = 24;
// A control word's name and parameter are bounded so that a run of letters or digits cannot grow.
constexpr int kMaxControlWordLetters = 32;
constexpr int kMaxControlWordDigits = 10;

// Character sets of the font table (\fcharsetN) and the code pages they stand for.
constexpr int kCharsetAnsi = 0;
constexpr int kCharsetDefault = 1;
constexpr int kCharsetSymbol = 2;
constexpr int kNoCodePage = -1;  // the ANSI code page: UTF-8, else Big5 (engine/core/ansi_text.h)
// Gives each byte the code point of the same value, so the codes of a symbol font survive: 0xB7
// becomes U+00B7.
constexpr int kLatin1CodePage = 28591;
constexpr int kUtf8CodePage = 65001;

struct CharsetCodePage {
  int charset;
  int code_page;
};
// Charsets 0 and 1 are not listed; like any other number missing here, they leave the choice to
// \ansicpg.
constexpr std::array kCharsetCodePages{
    CharsetCodePage{kCharsetSymbol, kLatin1CodePage},
    CharsetCodePage{77, 10000},
    CharsetCodePage{128, 932},
    CharsetCodePage{129, 949},
    CharsetCodePage{134, 936},
    CharsetCodePage{136, 950},
    CharsetCodePage{161, 1253},
    CharsetCodePage{162, 1254},
    CharsetCodePage{163, 1258},
    CharsetCodePage{177, 1255},
    CharsetCodePage{178, 1256},
    CharsetCodePage{186, 1257},
    CharsetCodePage{204, 1251},
    CharsetCodePage{222, 874},
    CharsetCodePage{238, 1250},
};

struct CodePageName {
  int code_page;
  const char* name;  // the converter's name
};
constexpr std::array kCodePageNames{
    CodePageName{950, "Big5"},          CodePageName{936, "GBK"},
    CodePageName{932, "Shift_JIS"},     CodePageName{949, "windows-949"},
    CodePageName{874, "windows-874"},   CodePageName{1250, "windows-1250"},
    CodePageName{1251, "windows-1251"}, CodePageName{1252, "windows-1252"},
    CodePageName{1253, "windows-1253"}, CodePageName{1254, "windows-1254"},
    CodePageName{1255, "windows-1255"}, CodePageName{1256, "windows-1256"},
    CodePageName{1257, "windows-1257"}, CodePageName{1258, "windows-1258"},
    CodePageName{10000, "macintosh"},   CodePageName{kLatin1CodePage, "ISO-8859-1"},
};

// Asked by LeadBytePending. UTF-8 needs no place here, since its continuation bytes are 0x80 or
// more and reach AddByte by themselves.
bool IsDoubleByteCodePage(int code_page) {
  return code_page == 950 || code_page == 936 || code_page == 932 || code_page == 949 ||
         code_page == kNoCodePage;  // the ANSI reading falls back to Big5
}

QString DecodeCodePage(const QByteArray& bytes, int code_page) {
  if (code_page == kNoCodePage) return DecodeAnsiText(bytes);
  if (code_page == kUtf8CodePage) return QString::fromUtf8(bytes);
  for (const CodePageName& entry : kCodePageNames) {
    if (entry.code_page != code_page) continue;
    // Stateless, because each run of bytes is decoded on its own and nothing carries over to the
    // next. A converter that this Qt build lacks is not valid, and the bytes then get the ANSI
    // reading.
    QStringDecoder decoder(entry.name, QStringConverter::Flag::Stateless);
    if (decoder.isValid()) return decoder(bytes);
    break;
  }
  return DecodeAnsiText(bytes);
}

// Destinations that hold no text of the document, skipped whole even without "\*": embedded
// objects and pictures, fields (links), document information, lists, headers, notes and tables of
// other programs' data.
constexpr std::array<const char*, 36> kSkippedDestinations{
    "object",       "objdata",
    "pict",         "nonshppict",
    "shp",          "shpinst",
    "shprslt",      "field",
    "fldinst",      "fldrslt",
    "info",         "stylesheet",
    "header",       "headerl",
    "headerr",      "headerf",
    "footer",       "footerl",
    "footerr",      "footerf",
    "footnote",     "annotation",
    "pn",           "pntext",
    "pntxta",       "pntxtb",
    "listtable",    "listoverridetable",
    "revtbl",       "rsidtbl",
    "filetbl",      "xmlnstbl",
    "themedata",    "colorschememapping",
    "latentstyles", "datastore",
};

bool IsSkippedDestination(const QByteArray& word) {
  for (const char* name : kSkippedDestinations) {
    if (word == name) return true;
  }
  return false;
}

// Control words that stand for one character.
struct CharacterWord {
  const char* word;
  char16_t character;
};
// "\line" becomes a line separator, which breaks the line without ending the paragraph as "\par"
// does.
constexpr std::array kCharacterWords{
    CharacterWord{"tab", u'\t'},           CharacterWord{"line", u'\u2028'},
    CharacterWord{"emdash", u'\u2014'},    CharacterWord{"endash", u'\u2013'},
    CharacterWord{"bullet", u'\u2022'},    CharacterWord{"lquote", u'\u2018'},
    CharacterWord{"rquote", u'\u2019'},    CharacterWord{"ldblquote", u'\u201C'},
    CharacterWord{"rdblquote", u'\u201D'}, CharacterWord{"enspace", u'\u2002'},
    CharacterWord{"emspace", u'\u2003'},   CharacterWord{"qmspace", u'\u2005'},
};

// Where a group's characters go: into the document, a font name, the colour table, or nowhere.
// Nested groups inherit it, so everything inside a skipped group is skipped too.
enum class Destination { kText, kFontTable, kColorTable, kSkip };

// The character format as RTF numbers; Format resolves them against the tables only when a run is
// inserted. AddText compares whole states to decide where a run ends, so a new field takes part at
// once.
struct CharState {
  int font = -1;  // -1: the default font (\deff)
  int half_points = kDefaultHalfPoints;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int color = 0;  // index into the colour table; 0 is the automatic colour
  bool operator==(const CharState&) const = default;
};

struct GroupState {
  CharState chars;
  Destination destination = Destination::kText;
  int unicode_skip = 1;  // \ucN: code-page characters that follow each \uN
  Qt::Alignment alignment = Qt::AlignLeft;
};

struct FontEntry {
  QString name;
  int charset = kCharsetDefault;
};

// `automatic` stays true until a colour component is read; Format then sets no foreground for the
// entry.
struct ColorEntry {
  int red = 0, green = 0, blue = 0;
  bool automatic = true;
};

// Serves a single Run, since tables, buffers and position are not reset. The input is only viewed,
// so its bytes must outlive the parser.
class RtfParser {
 public:
  RtfParser(QByteArrayView input, QTextDocument& document) : in_(input), cursor_(&document) {}

  Result<void> Run() {
    // A base group lies under the document's own, so Top() has something to return throughout and
    // the document's group sits at depth 2.
    groups_.push_back(GroupState{});
    while (pos_ < in_.size()) {
      const char c = in_[pos_];
      if (c == '{') {
        ++pos_;
        FlushBytes();
        skip_count_ = 0;
        if (groups_.size() >= static_cast<size_t>(kMaxRtfGroupDepth)) {
          return Fail(QStringLiteral("The rich text nests deeper than %1 groups.").arg(kMaxRtfGroupDepth));
        }
        groups_.push_back(groups_.back());
        ignorable_ = false;
        first_in_group_ = true;
      } else if (c == '}') {
        ++pos_;
        FlushBytes();
        skip_count_ = 0;
        ignorable_ = false;
        if (groups_.size() == 1) break;  // a brace that closes nothing ends the text
        EndGroup();
        FlushText();
        // Leaves without popping, because Finish still needs this group's alignment. Whatever
        // follows the closing brace is not read.
        if (groups_.size() == 2 && seen_rtf_) break;  // the document's own group closes
        groups_.pop_back();
        first_in_group_ = false;
      } else if (c == '\\') {
        ++pos_;
        ReadControl();
        first_in_group_ = false;
      } else {
        ++pos_;
        // Raw line ends only fold the source. They are no text, use up no skip and leave both
        // flags alone, so "{" and its control word may stand on different lines.
        if (c == '\r' || c == '\n') continue;
        ignorable_ = false;
        Literal(static_cast<unsigned char>(c));
        first_in_group_ = false;
      }
    }
    // Also reached when the input stops before its last brace; the text read so far is kept.
    FlushBytes();
    Finish();
    return Ok();
  }

 private:
  GroupState& Top() { return groups_.back(); }

  // --- control words -------------------------------------------------------------------------

  void ReadControl() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (!IsLetter(c)) {
      ++pos_;
      ControlSymbol(c);
      return;
    }
    // A control word is letters, an optional signed number and at most one space: "\fs24 a" gives
    // the word "fs", the parameter 24 and the text "a".
    QByteArray word;
    while (pos_ < in_.size() && IsLetter(in_[pos_]) && word.size() < kMaxControlWordLetters) {
      word.append(in_[pos_++]);
    }
    while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;  // an over-long word: the rest goes too
    bool has_parameter = false;
    bool negative = false;
    std::int64_t parameter = 0;
    // A minus belongs to the number only when a digit follows; in "\b-x" it is text.
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && IsDigit(in_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    int digits = 0;
    while (pos_ < in_.size() && IsDigit(in_[pos_])) {
      // Digits past the tenth are read but not added. Ten digits fit easily in 64 bits, and the
      // clamp below brings 9999999999 down to INT32_MAX.
      if (digits < kMaxControlWordDigits) parameter = parameter * 10 + (in_[pos_] - '0');
      ++digits;
      ++pos_;
      has_parameter = true;
    }
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
    if (negative) parameter = -parameter;
    parameter = std::clamp<std::int64_t>(parameter, INT32_MIN, INT32_MAX);
    ControlWord(word, has_parameter, static_cast<int>(parameter));
  }

  void ControlSymbol(char c) {
    if (c == '\'') {
      if (pos_ + 2 > in_.size()) {
        pos_ = in_.size();
        return;
      }
      const int high = HexValue(in_[pos_]);
      const int low = HexValue(in_[pos_ + 1]);
      pos_ += 2;
      if (high < 0 || low < 0) return;
      // Tested after both digits are read, so that a whole "\'a4" counts as one skipped character.
      if (ConsumeSkip()) return;
      AddByte(static_cast<unsigned char>(high * 16 + low));
      return;
    }
    // Literal counts the skip itself. Placed after the ConsumeSkip below, one escaped brace would
    // use up two.
    if (c == '\\' || c == '{' || c == '}') {
      Literal(static_cast<unsigned char>(c));
      return;
    }
    if (c == '*') {
      ignorable_ = true;
      return;
    }
    if (ConsumeSkip()) return;
    switch (c) {
      case '~':
        AddText(QString(QChar(0x00A0)));
        break;
      case '_':
        AddText(QString(QChar(0x2011)));
        break;
      case '\r':
      case '\n':
        Paragraph();
        break;
      default:
        break;  // "\-" (optional hyphen), "\:" and the rest mean nothing here
    }
  }

  void ControlWord(const QByteArray& word, bool has_parameter, int parameter) {
    GroupState& group = Top();
    if (word == "bin") {
      // Binary data: its bytes are passed over whatever they hold, so that braces in it do not count.
      FlushBytes();
      // A missing, zero or negative length passes over nothing, and one beyond the input stops at
      // its end.
      const qsizetype length = has_parameter && parameter > 0 ? parameter : 0;
      pos_ = std::min(in_.size(), pos_ + length);
      return;
    }
    // Stands after "\bin", whose raw bytes must be stepped over in a skipped group too, or a brace
    // among them would upset the group count.
    if (group.destination == Destination::kSkip) return;

    // A destination opens its group: "\*" before an unknown one, or a known skipped one, skips the group.
    if (word == "rtf" && first_in_group_) {
      seen_rtf_ = true;
      return;
    }
    if (word == "fonttbl") {
      FlushBytes();
      group.destination = Destination::kFontTable;
      return;
    }
    if (word == "colortbl") {
      FlushBytes();
      group.destination = Destination::kColorTable;
      // A second colour table replaces the first, so its indices start from 0 again.
      colors_.clear();
      pending_color_ = ColorEntry{};
      return;
    }
    if (ignorable_ || IsSkippedDestination(word)) {
      FlushBytes();
      group.destination = Destination::kSkip;
      ignorable_ = false;
      return;
    }
    ignorable_ = false;

    if (group.destination == Destination::kFontTable) {
      FontTableWord(word, has_parameter, parameter);
      return;
    }
    if (group.destination == Destination::kColorTable) {
      ColorTableWord(word, parameter);
      return;
    }

    if (word == "u") {
      FlushBytes();
      if (!has_parameter) return;
      const int unit = parameter < 0 ? parameter + 0x10000 : parameter;
      if (unit >= 0 && unit <= 0xFFFF) AddText(QString(QChar(static_cast<char16_t>(unit))));
      skip_count_ = group.unicode_skip;
      return;
    }
    // Within the skip a control word counts as one character and has no effect.
    if (ConsumeSkip()) return;
    FlushBytes();

    CharState& chars = group.chars;
    // "\b" and "\b1" switch on, "\b0" switches off.
    const bool on = !has_parameter || parameter != 0;
    if (word == "par") {
      Paragraph();
    } else if (word == "uc") {
      group.unicode_skip = std::clamp(parameter, 0, 8);
    } else if (word == "ansicpg") {
      code_page_ = parameter;
    } else if (word == "deff") {
      default_font_ = parameter;
    } else if (word == "plain") {
      // Back to the default font, 12 points and the automatic colour; the alignment belongs to the
      // paragraph and stays.
      chars = CharState{};
    } else if (word == "pard") {
      group.alignment = Qt::AlignLeft;
    } else if (word == "ql") {
      group.alignment = Qt::AlignLeft;
    } else if (word == "qc") {
      group.alignment = Qt::AlignHCenter;
    } else if (word == "qr") {
      group.alignment = Qt::AlignRight;
    } else if (word == "qj") {
      group.alignment = Qt::AlignJustify;
    } else if (word == "b") {
      chars.bold = on;
    } else if (word == "i") {
      chars.italic = on;
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash" ||
               word == "ulth" || word == "ulwave") {
      // All kinds of underline are drawn as the same single line.
      chars.underline = on;
    } else if (word == "ulnone") {
      chars.underline = false;
    } else if (word == "fs") {
      // "\fs0" and a bare "\fs" keep the present size; the upper bound is 1638 points.
      if (has_parameter && parameter > 0) chars.half_points = std::min(parameter, 3276);
    } else if (word == "cf") {
      chars.color = std::max(0, parameter);
    } else if (word == "f") {
      chars.font = parameter;
    } else {
      // A word found nowhere has no effect, so unknown markup drops out and the text around it
      // stays.
      for (const CharacterWord& entry : kCharacterWords) {
        if (word == entry.word) {
          AddText(QString(QChar(entry.character)));
          break;
        }
      }
    }
  }

  // Fills the entry that "\fN" opened. The name itself arrives as ordinary characters, gathers in
  // font_name_ and is stored at ";" or at the end of the group.
  void FontTableWord(const QByteArray& word, bool has_parameter, int parameter) {
    if (word == "f" && has_parameter) {
      // Bytes still waiting are part of the name before this number, not of the new entry.
      FlushBytes();
      font_entry_ = parameter;
      fonts_[font_entry_];  // the entry exists from its number on
    } else if (word == "fcharset") {
      fonts_[font_entry_].charset = parameter;
    } else if (word == "u" && has_parameter) {
      FlushBytes();
      const int unit = parameter < 0 ? parameter + 0x10000 : parameter;
      if (unit >= 0 && unit <= 0xFFFF) font_name_.append(QChar(static_cast<char16_t>(unit)));
      skip_count_ = Top().unicode_skip;
    }
  }

  // An entry is built up here and stored at ";". In ";\red255\green0\blue0;" the first ";" stores
  // an automatic colour as index 0, and red becomes index 1. A component left out is 0.
  void ColorTableWord(const QByteArray& word, int parameter) {
    const int value = std::clamp(parameter, 0, 255);
    if (word == "red") {
      pending_color_.red = value;
      pending_color_.automatic = false;
    } else if (word == "green") {
      pending_color_.green = value;
      pending_color_.automatic = false;
    } else if (word == "blue") {
      pending_color_.blue = value;
      pending_color_.automatic = false;
    }
  }

  // --- characters ------------------------------------------------------------------------------

  void Literal(unsigned char byte) {
    if (ConsumeSkip()) return;
    const Destination destination = Top().destination;
    if (destination == Destination::kSkip) return;
    if (destination == Destination::kColorTable) {
      if (byte == ';') {
        colors_.push_back(pending_color_);
        pending_color_ = ColorEntry{};
      }
      return;
    }
    if (destination == Destination::kFontTable && byte == ';') {
      // The name's last bytes must be decoded into font_name_ before it is stored.
      FlushBytes();
      fonts_[font_entry_].name = font_name_.trimmed();
      font_name_.clear();
      return;
    }
    // A byte of 0x80 or more, or the second byte of a double-byte character written plainly after
    // its escaped first byte (Big5 seconds bytes include '@'..'~' and the backslash).
    if (byte >= 0x80 || LeadBytePending()) {
      // In Big5, "\'a4@" leaves 0xA4 waiting, and "@" (0x40) joins it as the second half of one
      // character instead of becoming text.
      AddByte(byte);
      return;
    }
    if (byte < 0x20 && byte != '\t') return;
    // Bytes read earlier must enter the text ahead of this character.
    FlushBytes();
    AddText(QString(QChar(byte)));
  }

  // Called once for each literal character, escaped byte, symbol or control word, each of which
  // counts as one fallback character.
  bool ConsumeSkip() {
    if (skip_count_ <= 0) return false;
    --skip_count_;
    return true;
  }

  // The font's charset wins over "\ansicpg", which wins over the ANSI reading: a font of charset
  // 136 is read as 950 even under "\ansicpg1252". Inside the font table the entry being filled
  // decides, so a font name is read in its own charset.
  int CurrentCodePage() const {
    int charset = kCharsetDefault;
    const GroupState& group = groups_.back();
    if (group.destination == Destination::kFontTable) {
      const auto it = fonts_.constFind(font_entry_);
      if (it != fonts_.constEnd()) charset = it->charset;
    } else {
      const auto it = fonts_.constFind(group.chars.font < 0 ? default_font_ : group.chars.font);
      if (it != fonts_.constEnd()) charset = it->charset;
    }
    if (charset != kCharsetAnsi && charset != kCharsetDefault) {
      for (const CharsetCodePage& entry : kCharsetCodePages) {
        if (entry.charset == charset) return entry.code_page;
      }
    }
    return code_page_ > 0 ? code_page_ : kNoCodePage;
  }

  void AddByte(unsigned char byte) {
    // The code page is fixed by the first byte of a run, so one run never mixes two pages.
    if (bytes_.isEmpty()) bytes_code_page_ = CurrentCodePage();
    bytes_.append(static_cast<char>(byte));
  }

  // Walks from the start because a high byte may be either half of a character: A4 A4 is one
  // complete pair, while a third A4 is left waiting for its partner.
  bool LeadBytePending() const {
    if (bytes_.isEmpty() || !IsDoubleByteCodePage(bytes_code_page_)) return false;
    qsizetype i = 0;
    while (i < bytes_.size()) {
      const auto byte = static_cast<unsigned char>(bytes_[i]);
      if (byte >= 0x81 && byte <= 0xFE) {
        if (i + 1 >= bytes_.size()) return true;
        i += 2;
      } else {
        ++i;
      }
    }
    return false;
  }

  // Decodes the whole run at once, since the halves of one character usually come as separate
  // "\'hh" escapes. Bytes that end up in a colour table or a skipped group are dropped.
  void FlushBytes() {
    if (bytes_.isEmpty()) return;
    const QString text = DecodeCodePage(bytes_, bytes_code_page_);
    bytes_.clear();
    const Destination destination = Top().destination;
    if (destination == Destination::kFontTable) {
      font_name_ += text;
    } else if (destination == Destination::kText) {
      AddText(text);
    }
  }

  void AddText(const QString& text) {
    const Destination destination = Top().destination;
    if (destination == Destination::kFontTable) {
      font_name_ += text;
      return;
    }
    if (destination != Destination::kText || text.isEmpty()) return;
    // Breaks that are owed go in ahead of the new text. Paragraph() has already flushed text_, so
    // no older text can land behind them.
    StartPendingBlocks();
    // Runs of one format are inserted at once: the document then holds one fragment for each.
    if (!text_.isEmpty() && !(text_chars_ == Top().chars)) FlushText();
    if (text_.isEmpty()) text_chars_ = Top().chars;
    text_ += text;
  }

  void FlushText() {
    if (text_.isEmpty()) return;
    cursor_.insertText(text_, Format(text_chars_));
    text_.clear();
  }

  // A font that is not in the table or has no name sets no family, and the renderer then supplies
  // the default one. Half points halve exactly: "\fs21" gives 10.5.
  QTextCharFormat Format(const CharState& chars) const {
    QTextCharFormat format;
    const auto font = fonts_.constFind(chars.font < 0 ? default_font_ : chars.font);
    if (font != fonts_.constEnd() && !font->name.isEmpty())
      format.setFontFamilies(DrawingFontFamilies(font->name));
    format.setFontPointSize(chars.half_points / 2.0);
    format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chars.italic);
    format.setFontUnderline(chars.underline);
    // Index 0, an index past the table and an automatic entry all leave the foreground unset.
    if (chars.color > 0 && chars.color < static_cast<int>(colors_.size()) &&
        !colors_[chars.color].automatic) {
      const ColorEntry& color = colors_[chars.color];
      format.setForeground(QColor(color.red, color.green, color.blue));
    }
    return format;
  }

  // --- paragraphs ----------------------------------------------------------------------------

  void Paragraph() {
    if (Top().destination != Destination::kText) return;
    // The mark closes the paragraph at the cursor: its text goes in, an earlier break that is
    // still owed is written, and the alignment in force at the mark is applied. The new break is
    // only noted, so "a\par\par b" gives "a", an empty paragraph and "b".
    FlushText();
    StartPendingBlocks();
    ApplyAlignment();
    ++pending_paragraphs_;
  }

  void StartPendingBlocks() {
    while (pending_paragraphs_ > 0) {
      QTextBlockFormat format;
      // A provisional alignment, as a "\qc" may still follow; ApplyAlignment settles it when the
      // paragraph ends. The character format gives an empty line its height.
      format.setAlignment(Top().alignment);
      cursor_.insertBlock(format, Format(Top().chars));
      --pending_paragraphs_;
    }
  }

  void ApplyAlignment() {
    QTextBlockFormat format = cursor_.blockFormat();
    format.setAlignment(Top().alignment);
    cursor_.setBlockFormat(format);
  }

  void EndGroup() {
    // Catches a last name without its ";". After a ";" font_name_ is empty, and the stored name is
    // not overwritten.
    if (Top().destination == Destination::kFontTable && !font_name_.isEmpty()) {
      fonts_[font_entry_].name = font_name_.trimmed();
      font_name_.clear();
    }
  }

  // The last paragraph mark ends the text; it opens no empty paragraph after it.
  void Finish() {
    FlushText();
    if (pending_paragraphs_ == 0) {
      ApplyAlignment();  // a last paragraph without its mark
      return;
    }
    // Paragraph() leaves exactly one break noted, so this brings the count to 0 and "a\par" stays
    // a single paragraph.
    --pending_paragraphs_;
    StartPendingBlocks();
  }

  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  QByteArrayView in_;
  qsizetype pos_ = 0;
  QTextCursor cursor_;
  std::vector<GroupState> groups_;
  QHash<int, FontEntry> fonts_;
  std::vector<ColorEntry> colors_;
  ColorEntry pending_color_;
  // The key of the entry being filled; -1 until the first "\fN".
  int font_entry_ = -1;
  QString font_name_;
  int default_font_ = 0;
  // 0 until "\ansicpg" names a page.
  int code_page_ = 0;
  QByteArray bytes_;
  // Has a meaning only while bytes_ holds something, as text_chars_ does for text_.
  int bytes_code_page_ = kNoCodePage;
  QString text_;
  CharState text_chars_;
  int skip_count_ = 0;
  int pending_paragraphs_ = 0;
  bool ignorable_ = false;
  bool first_in_group_ = false;
  bool seen_rtf_ = false;
};

// Leading blanks and line ends are allowed. For empty or blank input the slice is empty, and the
// answer is no.
bool LooksLikeRtf(QByteArrayView bytes) {
  qsizetype i = 0;
  while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
    ++i;
  return bytes.sliced(i).startsWith("{\\rtf");
}

}  // namespace

// The old content goes first, so the document is empty after any failure, whether the input is too
// long or the parser stops.
Result<void> ReadRtf(QByteArrayView rtf, QTextDocument& document) {
  document.clear();
  if (rtf.size() > kMaxRtfBytes) {
    return Fail(QStringLiteral("The rich text is %1 bytes long; at most %2 are read.")
                    .arg(rtf.size())
                    .arg(kMaxRtfBytes));
  }
  if (!LooksLikeRtf(rtf)) {
    QString text = DecodeAnsiText(rtf);
    // CR LF pairs go before lone CRs; the other way round, each pair would become two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    document.setPlainText(text);
    return Ok();
  }
  RtfParser parser(rtf, document);
  Result<void> read = parser.Run();
  // The parser writes into the document as it reads, so a failure halfway leaves text that must be
  // removed.
  if (!read) document.clear();
  return read;
}
