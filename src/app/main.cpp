// The photo-product designer: main() makes the program-wide state and starts the program.
#include "engine/core/app_state.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  AppState state;
  return 0;
}
