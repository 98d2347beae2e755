#include "saver_fixtures.h"

#include "drawn_photos.h"
#include "screensaver/saver_settings.h"
#include "test_support.h"

#include <QDir>
#include <QFile>

namespace {

constexpr int kPages = 6;
constexpr QSize kPageSize(450, 331);

QString DescriptionXml() {
  QString xml = QStringLiteral(
      "<PageflipDataSet><Settings PageWidth=\"450\" PageHeight=\"331\" BackgroundColor=\"0XFFFFFF\"/>"
      "<PageOrder>");
  for (int page = 0; page < kPages; ++page)
    xml += QStringLiteral("<PageData PageFile=\"Photo/tp%1.tmp\" TearOff=\"false\"/>").arg(page);
  xml += QStringLiteral("</PageOrder></PageflipDataSet>");
  return xml;
}

}  // namespace

QString WriteSmallMovie(const QString& folder) {
  QDir().mkpath(folder + QStringLiteral("/Photo"));
  for (int page = 0; page < kPages; ++page) {
    const QString jpeg = folder + QStringLiteral("/Photo/tp%1.jpg").arg(page);
    DrawPhoto(jpeg, kPageSize, page * 60);
    const QString named = folder + QStringLiteral("/Photo/tp%1.tmp").arg(page);
    QFile::remove(named);
    EXPECT_TRUE(QFile::rename(jpeg, named)) << named;
  }
  const QString description = folder + QStringLiteral("/Photo/pagedata.xml");
  QFile file(description);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(DescriptionXml().toUtf8());
  return description;
}

QString WriteDamagedDescription(const QString& folder) {
  const QString description = WriteSmallMovie(folder);
  const QByteArray xml = DescriptionXml().toUtf8();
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
