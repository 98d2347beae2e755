// Opens the work named on the command line and saves it again and again, each round with every page
// changed, until it is killed. The save-safety test kills it at random points of a save.
#include "engine/core/app_state.h"
#include "engine/core/task_host.h"
#include "engine/document/class_photobook.h"
#include "engine/document/editor_lists.h"
#include "imaging/page_surface.h"
#include "layer_doubles.h"

#include <QCoreApplication>
#include <QImage>

#include <cstdio>

namespace {

// The work needs a set of windows to call; these do nothing, so the process runs without a
// display.
class NoWindows : public DocumentWindows {
 public:
  void ShowPage(bool) override {}
  void SetBusyPointer(bool) override {}
  void ShowOrderPage(const QString&, const QByteArray&) override {}
};

// Each call reports that nothing was applied. The loop below only loads and saves pages.
class NoTemplates : public PageTemplates {
 public:
  bool ApplyTemplateToPage(const QString&, int, bool) override { return false; }
  bool ApplyLayoutToPage(const QString&, int, bool, bool) override { return false; }
  int CreateLayerGroup(int) override { return 0; }
  void DeleteLayerGroup(int) override {}
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  // Each way of stopping has its own exit code, which the test prints when the worker ends before
  // it is killed.
  if (argc != 2) return 2;
  AppState state;
  PageSurface surface;
  EditorLists lists;
  NoWindows windows;
  NullTaskHost host;
  FakeCanvas canvas;
  FakePanel panel;
  NoTemplates templates;
  DocumentServices services{state, surface, lists, windows, host, canvas, panel, &templates};
  ClassPhotobook work(services);
  const QString path = QString::fromLocal8Bit(argv[1]);
  if (!work.LoadAlbum(path)) return 3;
  std::fputs("ready\n", stdout);
  // The test waits for this line before it times the kill. Without the flush it would stay in the
  // buffer, as stdout is a pipe there.
  std::fflush(stdout);
  for (int round = 1;; ++round) {
    for (int i = 0; i < work.PagesCount(); ++i) {
      // All pages share one surface, so each is loaded, changed and saved before the next.
      if (!work.LoadPage(i)) return 4;
      QImage picture(200 + round % 50, 150, QImage::Format_RGB32);
      picture.fill(QColor::fromHsv((round * 7 + i * 31) % 360, 160, 220));
      surface.SetPicture(1, picture);
      // The test looks for this prefix to count the kills that came after a finished save.
      work.SetPagesName(i, QStringLiteral("round %1").arg(round));
      if (!work.SavePage(i)) return 5;
    }
    work.name = QStringLiteral("book");
    if (!work.SaveAlbum(path)) return 6;
  }
}
