#include "program_journey.h"

#include "engine/core/app_state.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_info.h"
#include "engine/online/program_messages.h"
#include "imaging/page_surface.h"
#include "ui/controls/skin.h"
#include "ui/online/order_page_window.h"
#include "ui/online/web_page_view.h"
#include "ui/output/preview_window.h"
#include "ui/panel/frm_picture.h"
#include "ui/shell/frm_main.h"
#include "ui/shell/shell_program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <thread>

QStringList PageLayers(const PageSurface& surface) {
  QStringList layers;
  for (int n = 1; n <= ModuleLayer::GetLayerCount(surface); ++n) {
    const LayerInfo info = ModuleLayer::GetLayerInfo(surface, n);
    layers << QStringLiteral("%1 %2 %3 %4,%5 %6x%7 %8")
                  .arg(info.kind)
                  .arg(info.side)
                  .arg(info.picture_source.trimmed())
                  .arg(info.mask_left)
                  .arg(info.mask_top)
                  .arg(info.mask_width)
                  .arg(info.mask_height)
                  .arg(info.angle);
  }
  return layers;
}

void SendFromAnotherProgram(const QString& window, const ProgramMessage& message) {
  bool sent = false;
  std::thread sender([&] {
    // The receiver's answer is not what the journey checks: it checks what the program does.
    (void)SendProgramMessage(window, message, 5000);
    sent = true;
  });
  WaitFor([&] { return sent; }, 8000);
  sender.join();
}

ProgramJourney::ProgramJourney(const QString& folder, const PhotoRoll& roll) : shots(folder), roll_(roll) {}

ProgramJourney::~ProgramJourney() = default;

void ProgramJourney::SetUp() {
  shots.Clear();
  ASSERT_OK(shop.Start());
  program.CopyBuild(shop);
  photos = DrawPhotos(photo_folder.Path(), roll_);
  answerer_.setInterval(60);
  QObject::connect(&answerer_, &QTimer::timeout, [this] { Answer(); });
  answerer_.start();
}

void ProgramJourney::TearDown() {
  answerer_.stop();
  run.reset();
  shop.Stop();
}

void ProgramJourney::StartProgram() {
  run = std::make_unique<ShellProgram>(program.Path());
  ended = false;
  run->Main().SetExitHandler([this] { ended = true; });
  ASSERT_TRUE(run->Start());
  ASSERT_TRUE(WaitFor([this] { return run->Main().isVisible(); }));
  run->Main().setGeometry(QGuiApplication::primaryScreen()->geometry());
  QTest::qWait(300);
}

void ProgramJourney::QuitProgram() {
  Main().close();
  ASSERT_TRUE(WaitFor([&] { return ended; }));
  run.reset();
}

frmmain& ProgramJourney::Main() { return run->Main(); }
AppState& ProgramJourney::State() { return run->State(); }
PageSurface& ProgramJourney::Surface() { return run->Navigator().Documents().surface; }

QWidget* ProgramJourney::Shown() {
  for (QWidget* form : Main().EmbeddedForms())
    if (form->isVisible()) return form;
  return nullptr;
}

frmPicture* ProgramJourney::Panel() { return Main().findChild<frmPicture*>(); }

void ProgramJourney::Shot(const QString& step, bool main_screen) {
  shots.Shot(step, main_screen && run ? &run->Main() : nullptr);
}

bool ProgramJourney::AnswerWindow(QWidget*) { return false; }

// What a user answers in the boxes that come up: the what's-new window is looked at and hidden for
// today; a message box is read and confirmed; the journey answers its own windows.
void ProgramJourney::Answer() {
  if (answering_) return;
  answering_ = true;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    if (AnswerWindow(top)) continue;
    if (top->objectName() == QLatin1String("frmTip")) {
      ++whats_new_shown;
      Shot(QStringLiteral("whats-new"), true);
      if (auto* hide = top->findChild<QCheckBox*>(QStringLiteral("Check1"))) {
        if (!hide->isChecked()) QTest::mouseClick(hide, Qt::LeftButton, {}, QPoint(8, hide->height() / 2));
      }
      if (auto* ok = top->findChild<QPushButton*>(QStringLiteral("OKButton")))
        QTest::mouseClick(ok, Qt::LeftButton);
    } else if (auto* box = qobject_cast<QMessageBox*>(top)) {
      messages << box->text();
      QAbstractButton* yes = box->button(QMessageBox::Yes);
      if (!yes) yes = box->button(QMessageBox::Ok);
      if (!yes && !box->buttons().isEmpty()) yes = box->buttons().first();
      if (yes) QTest::mouseClick(yes, Qt::LeftButton);
    }
  }
  answering_ = false;
}

void ProgramJourney::ReadEveryPage(QList<QStringList>& pages) {
  pages.clear();
  frmPicture* panel = Panel();
  for (int k = 0; k < panel->PageStripCount(); ++k) {
    panel->SelectPageStripEntry(k);
    panel->ShowPage(true);
    QTest::qWait(20);
    pages << PageLayers(Surface());
  }
  panel->SelectPageStripEntry(0);
  panel->ShowPage(true);
}

void ProgramJourney::UploadFromTheEditor(bool take_shots) {
  Click(Panel()->CommandNext());
  frmflash* preview = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (preview = ShownPage<frmflash>()) && preview->Made().complete; }));
  if (take_shots) Shot(QStringLiteral("preview"), true);
  const int carts = shop.CartCount();
  Click(preview->UploadButton());
  const bool ordered = WaitFor([&] { return ShownPage<frmBrowers>() != nullptr; }, 60000);
  if (!ordered) shots.ScreenAsItIs(QStringLiteral("upload-failed"));
  ASSERT_TRUE(ordered) << messages.join('\n');
  ASSERT_TRUE(WaitFor([&] { return shop.CartCount() > carts; }, 60000));
  QTest::qWait(1500);
  if (take_shots) Shot(QStringLiteral("order-page"), true);
}

void ProgramJourney::LeaveResults(const QString& work_folder, const QString& cart_file) {
  if (DoublePass()) return;
  const QString out = shots.Folder();
  QFile::remove(out + QStringLiteral("/order.bin"));
  QFile::copy(cart_file, out + QStringLiteral("/order.bin"));
  QFile::remove(out + QStringLiteral("/requests.log"));
  QFile::copy(shop.Received(QStringLiteral("requests.log")), out + QStringLiteral("/requests.log"));
  const QString work = out + QStringLiteral("/work");
  QDir(work).removeRecursively();
  CopyTree(work_folder, work);
}

int JourneyMain(int argc, char** argv) {
  ScratchFolder runtime, config;
  QFile::setPermissions(runtime.Path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", runtime.Path().toUtf8());
  qputenv("XDG_CONFIG_HOME", config.Path().toUtf8());
  PrepareWebPages();
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ApplySkin(app);
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  if (result != 0 || DoublePass()) return result;
  return RunDoublePass();
}
