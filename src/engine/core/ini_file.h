// The program's settings files (ShowMessage.ini, the login settings, Velloran.ini): INI text read
// and written by section and key. Section and key names match without regard to letter case,
// values are taken as written (no escapes, no quotes) less their outer blanks, and a write changes
// one line and keeps the rest of the file as it was.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Values read back are cut to this many characters.
inline constexpr qsizetype kIniValueMaxLength = 254;

// The lines of one INI file. Lines end at CR LF, LF or a lone CR. "[name]" opens a section, a line
// starting with ";" is a comment, "key=value" sets a key; any other line is kept and means nothing.
// Keys before the first section belong to none. Where a section or a key occurs twice, the first
// one counts.
class IniDocument {
 public:
  // The file's bytes as ANSI text (see ansi_text.h); any bytes give a document.
  static IniDocument Parse(QByteArrayView bytes);

  // The key's value, cut to kIniValueMaxLength characters; empty when the section or key is missing.
  QString Value(const QString& section, const QString& key) const;
  // True when the section exists and holds at least one key.
  bool SectionHasKeys(const QString& section) const;

  // Sets the key in the section: the key's line is rewritten in place, or a new line follows the
  // section's last line, or the section is appended to the end. A name or value that would break
  // the file's lines (a line break or NUL, "=" in a key, "]" in a section, an empty name) fails.
  [[nodiscard]] Result<void> SetValue(const QString& section, const QString& key, const QString& value);

  // The document's text as UTF-8, with a byte-order mark when the file had one.
  QByteArray ToBytes() const;

 private:
  struct Line {
    QString text;
    QString ending;  // the line's own end: CR LF, LF, CR, or empty for a last line without one
  };
  // The index of the first header line of the section, or -1.
  qsizetype FindSection(const QString& section) const;
  // The index of the line after the section's last line.
  qsizetype SectionEnd(qsizetype header) const;

  QList<Line> lines_;
  bool byte_order_mark_ = false;
  QString new_line_ending_ = QStringLiteral("\r\n");
};

// The INI file at path (a stored path, see platform/paths.h); an empty document when there is no
// file or it cannot be read.
IniDocument LoadIniDocument(const QString& path);

// The value of the key in the section of the INI file at path; empty when the file, section or key
// is missing or the value is empty.
QString ReadIniValue(const QString& section, const QString& key, const QString& path);

// Writes the key into the section of the file at path, creating the file and the section when they
// are missing, through the safe file writer. A file that exists but cannot be read is left alone.
[[nodiscard]] Result<void> WriteIniValue(const QString& section, const QString& key, const QString& value,
                                         const QString& path);

// True when the file holds the section with at least one key.
bool IniSectionExists(const QString& section, const QString& path);
