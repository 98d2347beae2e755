#include "engine/core/build_settings.h"

#include "test_support.h"

#include <QFile>

TEST(BuildSettings, ReadsTheDeliveredFile) {
  ProgramScratchFolder folder;
  QFile delivered(QStringLiteral(VELLORAN_DATA_FOLDER "/Velloran.ini"));
  ASSERT_TRUE(delivered.open(QIODevice::ReadOnly));
  folder.Put(QStringLiteral("Velloran.ini"), delivered.readAll());
  AppState state;
  state.AppFolder = folder.Path();
  LoadBuildSettings(state);
  EXPECT_FALSE(state.Build.EditionID.isEmpty());
  EXPECT_TRUE(state.Build.EditionSiteBase.endsWith(QLatin1Char('/')));
  for (const QString& address :
       {state.Build.ServiceAddress, state.Build.OrderPageAddress, state.Build.RemoteHelpAddress}) {
    EXPECT_TRUE(address.startsWith(QLatin1String("http://"))) << address;
  }
  EXPECT_EQ(state.Build.ScramblerKey.size(), 14) << "the login's key, shared with the shop";
  EXPECT_TRUE(state.EditionSiteUrl.isEmpty());  // the start-up routine sets it
}

TEST(BuildSettings, MissingKeysStayEmpty) {
  ProgramScratchFolder folder;
  folder.Put(QStringLiteral("velloran.INI"),
             "[build]\r\neditionid=X1\r\n[Other]\r\nServiceAddress=http://elsewhere\r\n");
  AppState state;
  state.AppFolder = folder.Path();
  LoadBuildSettings(state);
  EXPECT_EQ(state.Build.EditionID, QStringLiteral("X1"));
  EXPECT_TRUE(state.Build.ServiceAddress.isEmpty());
}
