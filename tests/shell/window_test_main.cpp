// The entry of the product pages' window tests: a real application on the display (Xvfb in the test
// runs) with the program's look. Listing the tests, which the build does, needs no application.
#include <gtest/gtest.h>

#include "ui/controls/skin.h"

#include <QApplication>

#include <cstring>
#include <memory>

int main(int argc, char** argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i) listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
  std::unique_ptr<QApplication> app;
  if (!listing) {
    app = std::make_unique<QApplication>(argc, argv);
    ApplySkin(*app);
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
