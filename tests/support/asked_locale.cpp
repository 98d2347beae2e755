// A test program run under a locale of its own (VELLORAN_TEST_LOCALE names it, LC_ALL selects it)
// takes the C library's locale from the environment as the application object does, and fails
// before any case runs when that locale did not take effect, so a machine without it never passes
// the run unchecked.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

class AskedLocale : public testing::Environment {
 public:
  void SetUp() override {
    const QByteArray asked = qgetenv("VELLORAN_TEST_LOCALE");
    if (asked.isEmpty()) return;
    const char* answer = std::setlocale(LC_ALL, "");
    const char* point = std::localeconv()->decimal_point;
    if (answer != nullptr && asked == answer && std::strcmp(point, ",") == 0) return;
    ADD_FAILURE() << "the locale " << asked.constData() << " did not take effect: setlocale answered "
                  << (answer ? answer : "nothing") << ", the decimal point is \"" << point
                  << "\" (LC_ALL is \"" << qgetenv("LC_ALL").constData() << "\"; is the locale installed?)";
    // Not one case runs under another locale, and none counts as skipped: the program fails.
    std::exit(EXIT_FAILURE);
  }
};

const testing::Environment* const kAskedLocale = testing::AddGlobalTestEnvironment(new AskedLocale);

}  // namespace
