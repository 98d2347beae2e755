// The main of the print window tests: one QApplication for all cases, skinned as the program is.
// Listing the cases (as the build does to register them) needs no display.
#include "ui/controls/skin.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstring>

int main(int argc, char** argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i) listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
  testing::InitGoogleTest(&argc, argv);
  if (listing) return RUN_ALL_TESTS();
  QApplication application(argc, argv);
  ApplySkin(application);
  return RUN_ALL_TESTS();
}
