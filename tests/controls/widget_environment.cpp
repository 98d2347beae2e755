// Window tests need a QApplication; one is made for the whole test program. Under Xvfb they run on
// its display (QT_QPA_PLATFORM=xcb), otherwise offscreen.
#include "ui/controls/skin.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

namespace {

class WidgetEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "imaging_view_tests";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
    ApplySkin(*app_);  // the program's type, palette and style sheet, as the shots should show
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QApplication> app_;
};

const testing::Environment* const kWidgets = testing::AddGlobalTestEnvironment(new WidgetEnvironment);

}  // namespace
