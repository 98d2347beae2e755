#include "platform/result.h"

#include "test_support.h"

#include <QStringList>

namespace {

QStringList* caught = nullptr;

void Catch(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (caught && type == QtWarningMsg) caught->append(text);
}

// The warnings written while step runs.
template <typename Step>
QStringList WarningsOf(Step step) {
  QStringList warnings;
  caught = &warnings;
  const QtMessageHandler before = qInstallMessageHandler(Catch);
  step();
  qInstallMessageHandler(before);
  caught = nullptr;
  return warnings;
}

}  // namespace

TEST(SkipFailure, ASkippedFailureIsLoggedWithItsReasonAndASuccessIsNot) {
  const QStringList failed =
      WarningsOf([] { SkipFailure(Result<int>(Fail("disk full")), "kept in memory"); });
  ASSERT_EQ(failed.size(), 1);
  EXPECT_TRUE(failed[0].contains(QStringLiteral("disk full"))) << failed[0].toStdString();
  EXPECT_TRUE(failed[0].contains(QStringLiteral("kept in memory"))) << failed[0].toStdString();

  const QStringList undone = WarningsOf([] { SkipFailure(false, "checked above"); });
  ASSERT_EQ(undone.size(), 1);
  EXPECT_TRUE(undone[0].contains(QStringLiteral("checked above"))) << undone[0].toStdString();

  EXPECT_TRUE(WarningsOf([] {
                SkipFailure(Ok(), "never said");
                SkipFailure(Result<int>(3), "never said");
                SkipFailure(true, "never said");
              }).isEmpty());
}
