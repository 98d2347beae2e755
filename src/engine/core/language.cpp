/*
 * Turns the bytes of a language file into a numbered list kept in AppState and answers lookups by
 * number. LoadLanguageFile replaces the whole list at once; the other routines read it through
 * LanguageText, whose bounds check makes a lookup before loading give an empty text.
 */
#include "engine/core/language.h"

#include "engine/core/ansi_text.h"
#include "platform/paths.h"
#include "platform/read_gate.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

QStringList ParseLanguageTexts(QByteArrayView bytes) {
  // Big5 second bytes never take the values of CR or LF, so splitting the decoded text gives the
  // same lines as splitting the bytes.
  const QString text = DecodeAnsiText(bytes);
  // The empty entry at index 0 lets a line number serve as the index: "A", CR LF, "B" gives {"",
  // "A", "B"}.
  QStringList texts{QString()};
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char('\r')) continue;
    texts.append(text.mid(start, i - start));
    if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  if (start < text.size()) texts.append(text.mid(start));
  return texts;
}

void LoadLanguageFile(AppState& state, const QString& path) {
  const Result<QByteArray> bytes = ReadRegularFile(ResolvePath(path), ReadLimits::kTextFile);
  if (!bytes) return;
  state.LanguageTexts = ParseLanguageTexts(*bytes);
}

QString LanguageText(const AppState& state, int number) {
  if (number <= 0 || number >= state.LanguageTexts.size()) return {};
  return state.LanguageTexts[number];
}

QString FailureText(const AppState& state, int text, const char* what, const QString& reason) {
  qWarning().noquote() << what << "failed:" << reason;
  // A line that is empty in the file counts as lacking too, so the reason stands in.
  const QString said = LanguageText(state, text);
  return said.isEmpty() ? reason : said;
}

QString LinesAtMost(const AppState& state, const QStringList& lines, qsizetype most, int before, int after) {
  QString text = lines.mid(0, most).join(QLatin1Char('\n'));
  // With 12 lines and `most` at 10, the closing line counts 2.
  if (lines.size() > most) {
    text += QLatin1Char('\n') + LanguageText(state, before) + QString::number(lines.size() - most) +
            LanguageText(state, after);
  }
  return text;
}
