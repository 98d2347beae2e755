// A save killed at any point leaves a work that opens, with every page of it, old or new.
#include "document_world.h"
#include "engine/document/page_file.h"
#include "imaging/layer_stream.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRandomGenerator>

#include <csignal>
#include <thread>

TEST(SaveSafety, AWorkOpensAfterEveryKilledSave) {
  constexpr int kKills = 200;
  constexpr int kPages = 10;
  ScratchFolder folder;
  DocumentWorld maker;
  const QString path = MakeSavedWork(maker, folder.Path(), kPages);
  QRandomGenerator random(20240611);
  int rounds_seen = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE(kill);
    QProcess worker;
    worker.start(QStringLiteral(VELLORAN_SAVE_WORKER), {path});
    ASSERT_TRUE(worker.waitForStarted());
    ASSERT_TRUE(worker.waitForReadyRead(10000)) << worker.readAllStandardError().toStdString();
    // A random moment of the save, at which it is killed.
    std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(40000)));
    ::kill(pid_t(worker.processId()), SIGKILL);
    ASSERT_TRUE(worker.waitForFinished());
    ASSERT_EQ(worker.exitStatus(), QProcess::CrashExit)
        << "the worker stopped by itself: " << worker.exitCode();

    DocumentWorld reader;
    ProductDocument& work = reader.MakePhotobook();
    ASSERT_OK(work.LoadAlbum(path));
    ASSERT_EQ(work.PagesCount(), kPages);
    ASSERT_TRUE(work.DamagedPages().isEmpty());
    for (int i = 0; i < kPages; ++i) {
      const Result<QByteArray> layers =
          ReadPageBlock(reader.state.CurrentWorkFolder + QStringLiteral("\\") + *work.PagesFilename(i),
                        QStringLiteral("PBP"), PageBlock::Layers);
      ASSERT_OK(layers);
      PageSurface surface;
      ASSERT_OK(ReadLayerStream(*layers, surface));
      ASSERT_EQ(surface.ObjectCount(), 4);
    }
    if (work.Pages()[0].PagesName.startsWith(QStringLiteral("round"))) ++rounds_seen;
  }
  // The kills fell inside saves, not only before the first one.
  EXPECT_GT(rounds_seen, kKills / 2);
}
