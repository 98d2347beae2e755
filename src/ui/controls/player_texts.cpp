/*
 * Finds one numbered text by climbing from a player's folder to one that holds both the main
 * program and the language file, then parsing that file.
 */
#include "ui/controls/player_texts.h"

#include "engine/core/language.h"
#include "platform/read_gate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr char kMainProgram[] = "Velloran";
constexpr char kLanguageFile[] = "Language.txt";
// The language file is some hundred KiB; a larger file is not one.
constexpr qint64 kMaxLanguageFileBytes = 4 * 1024 * 1024;

}  // namespace

QString PlayerLanguageText(const QString& player_folder, int number) {
  QDir folder(player_folder);
  // Tries four folders: the player's own and three above it.
  for (int up = 0; up <= kPlayerFoldersUp; ++up) {
    const QFileInfo language(folder.filePath(QLatin1String(kLanguageFile)));
    if (language.isFile() && QFileInfo(folder.filePath(QLatin1String(kMainProgram))).isFile()) {
      const Result<QByteArray> bytes = ReadRegularFile(language.filePath(), kMaxLanguageFileBytes);
      // A failed read ends the search; higher folders are not tried.
      if (!bytes) return {};
      const QStringList texts = ParseLanguageTexts(*bytes);
      // Number 0 yields no text either.
      return number > 0 && number < texts.size() ? texts[number] : QString();
    }
    if (!folder.cdUp()) break;
  }
  return {};
}
