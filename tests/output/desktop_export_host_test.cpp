// The desktop's file manager as the e-album export asks it, over the session bus: a stand-in file
// manager on the bus receives the player's address; without one the call answers false, so that
// the export opens the folder instead. Skipped where no session bus runs.
#include "engine/output/movie_exports.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QObject>
#include <QUrl>

namespace {

class FileManagerStandIn : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

 public slots:
  void ShowItems(const QStringList& uris, const QString& startup_id) {
    shown = uris;
    startup = startup_id;
  }

 public:
  QStringList shown;
  QString startup;
};

constexpr char kService[] = "org.freedesktop.FileManager1";
constexpr char kPath[] = "/org/freedesktop/FileManager1";

}  // namespace

TEST(DesktopExportHost, ThePlayerIsShownByTheFileManagerOnTheBus) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) GTEST_SKIP() << "no session bus";
  AppState state;
  NullTaskHost task;
  DesktopExportHost host(state, task);
  const QString player = QStringLiteral("/tmp/My Albums/海邊 #1/eAlbum/海邊 #1");
  // Nobody owns the name (unless the desktop runs one): the call fails.
  if (!bus.interface()->isServiceRegistered(QLatin1String(kService))) {
    EXPECT_FALSE(host.ShowFileInFolder(player));
  }
  FileManagerStandIn manager;
  ASSERT_TRUE(bus.registerObject(QLatin1String(kPath), &manager, QDBusConnection::ExportAllSlots));
  if (!bus.registerService(QLatin1String(kService))) {
    bus.unregisterObject(QLatin1String(kPath));
    GTEST_SKIP() << "a file manager owns the name";
  }
  EXPECT_TRUE(host.ShowFileInFolder(player));
  EXPECT_EQ(manager.shown, QStringList{"file:///tmp/My%20Albums/%E6%B5%B7%E9%82%8A%20%231/eAlbum/"
                                       "%E6%B5%B7%E9%82%8A%20%231"});
  bus.unregisterService(QLatin1String(kService));
  bus.unregisterObject(QLatin1String(kPath));
}

#include "desktop_export_host_test.moc"
