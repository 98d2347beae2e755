// What the theme browser's tests stand on: the shared demo shop on loopback serving its designs, a
// program folder of the test's own with the real language texts, a photo book made through the
// factory, and doubles of the main window's services and of the wizard's other steps.
#pragma once

#include "document_world.h"
#include "screen_shots.h"
#include "shop_on_loopback.h"
#include "window_driving.h"

#include "engine/core/language.h"
#include "engine/online/file_downloader.h"
#include "ui/controls/window_services.h"
#include "ui/templates/theme_wizard_steps.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs events until the condition holds or the time is up; answers the condition.
inline bool WaitUntil(const std::function<bool()>& condition, int timeout_ms = 15000) {
  QDeadlineTimer deadline(timeout_ms);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

class ServicesDouble : public WindowServices {
 public:
  void ShowModalForm(bool show, QWidget* form, bool unload) override {
    calls << QStringLiteral("%1 %2 %3")
                 .arg(show)
                 .arg(form ? form->objectName() : QStringLiteral("-"))
                 .arg(unload);
  }
  void ShowPhotoPrintList() override { calls << QStringLiteral("print list"); }
  void ShowProductHome() override { calls << QStringLiteral("home"); }
  void CloseCurrentWork() override { calls << QStringLiteral("close work"); }
  void ShowEditorForProduct(const QString& type, bool) override { calls << QStringLiteral("editor ") + type; }
  QString CurrentProductType() const override { return {}; }
  QStringList calls;
};

class StepsDouble : public ThemeWizardSteps {
 public:
  FileDownloader& SharedDownloader() override { return downloader; }
  QString MainCaptionBase() const override { return QStringLiteral("Velloran"); }
  void SetMainCaption(const QString& text) override { caption = text; }
  void ShowProductCategoryPage() override { calls << QStringLiteral("category page"); }
  void SetWorkSettingsDefaultPage(std::int16_t pages) override { default_page = pages; }
  void ShowPhotoChooser(const QString& count, bool show) override {
    calls << QStringLiteral("photo chooser %1 %2").arg(count).arg(show);
  }
  void AddTemplateComboEntry(const QString& caption, std::int32_t uwid) override {
    calls << QStringLiteral("combo %1 %2").arg(caption).arg(uwid);
  }
  FileDownloader downloader;
  QString caption;
  std::int16_t default_page = -1;
  QStringList calls;
};

struct ThemeWorld {
  ThemeWorld() {
    world.state.AppFolder = ProgramFolderIn(scratch);
    world.state.TempFolder = scratch.File(QStringLiteral("temp"));
    QDir().mkpath(world.state.AppFolder + QStringLiteral("/Data/template"));
    QDir().mkpath(world.state.TempFolder);
    LoadLanguageFile(world.state, QStringLiteral(VELLORAN_LANGUAGE_FILE));
    world.state.Build.EditionID = QStringLiteral("EDITION-ABC");
    StartShop();
  }
  void StartShop(DemoShopOptions options = {}) {
    EXPECT_OK(loopback.Start(options));
    shop = &loopback.Shop();
    world.state.Build.ServiceAddress = shop->Address();
  }
  // A shop on a slow line: every answer waits that long before it starts.
  void SlowShop(int answer_delay_ms) {
    DemoShopOptions options;
    options.answer_delay_ms = answer_delay_ms;
    StartShop(options);
  }
  // Points the program at a port where nothing answers.
  void GoOffline() {
    shop->Stop();
    world.state.Build.ServiceAddress = QStringLiteral("http://127.0.0.1:9");
  }
  QStringList Requests() const {
    QFile log(loopback.Received(QStringLiteral("requests.log")));
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  ScratchFolder scratch;
  DocumentWorld world;
  ShopOnLoopback loopback;
  DemoShop* shop = nullptr;  // the shop started last
  ServicesDouble services;
  StepsDouble steps;
};
