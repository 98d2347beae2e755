/*
 * Builds the movies and stored settings that the saver tests start from; the damaged description
 * is cut from a whole small movie, so its pictures stay intact and only the XML is broken.
 */
#include "saver_fixtures.h"

#include "movie_book.h"
#include "screensaver/saver_settings.h"
#include "test_support.h"

#include <QFile>

namespace {

constexpr int kPages = 6;
constexpr QSize kPageSize(450, 331);

}  // namespace

QString WriteSmallMovie(const QString& folder) { return WriteBook(folder, kPages, kPageSize); }

QString WriteDamagedDescription(const QString& folder) {
  const QString description = WriteSmallMovie(folder);
  // The bytes are read before the file is opened again, because Truncate empties it at once and
  // would leave nothing to halve.
  const QByteArray xml = FileBytes(description);
  QFile file(description);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(xml.left(xml.size() / 2));
  return description;
}

void StoreExportedSettings(RegistryStore& store, const QString& anim) {
  const QString option = QLatin1String(kSaverOptionGroup);
  EXPECT_OK(store.WriteString(QLatin1String(kSaverFileGroup), QLatin1String(kSaverAnim), anim));
  EXPECT_OK(store.WriteString(option, QLatin1String(kSaverBackColor), QStringLiteral("0")));
  EXPECT_OK(store.WriteString(option, QLatin1String(kSaverQuality), QStringLiteral("Best")));
  EXPECT_OK(store.WriteString(option, QLatin1String(kSaverShowCursor), QStringLiteral("0")));
  EXPECT_OK(store.WriteString(option, QLatin1String(kSaverEmbeddedMovie), QStringLiteral("0")));
}
