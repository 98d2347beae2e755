// Any bytes as a text layer's rich text: reading must not crash, and what the writer makes of the
// document must read back to the same text.
#include "engine/text/rtf_reader.h"
#include "engine/text/rtf_writer.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

namespace {

// Fonts are looked up while reading, which needs the application object.
QGuiApplication& Application() {
  static int argc = 1;
  static char name[] = "rtf_reader";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication application(argc, argv);
  return application;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Application();
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QTextDocument document;
  if (!ReadRtf(bytes, document).has_value()) return 0;
  QTextDocument again;
  if (!ReadRtf(WriteRtf(document), again).has_value()) __builtin_trap();
  if (again.toPlainText() != document.toPlainText()) __builtin_trap();
  return 0;
}
