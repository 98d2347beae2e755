/*
 * Runs SkipFailedStep with failures and successes while a message handler gathers the Qt warnings
 * it writes, then checks their number and text.
 */
#include "platform/result.h"

#include "test_support.h"

#include <QStringList>

namespace {

// Qt takes a plain function as handler, which can capture nothing, so the list is reached through
// this pointer; it is null outside WarningsOf.
QStringList* caught = nullptr;

void Catch(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (caught && type == QtWarningMsg) caught->append(text);
}

// The warnings written while step runs.
template <typename Step>
QStringList WarningsOf(Step step) {
  QStringList warnings;
  caught = &warnings;
  // The earlier handler is put back before caught is cleared and the local list is returned.
  const QtMessageHandler before = qInstallMessageHandler(Catch);
  step();
  qInstallMessageHandler(before);
  caught = nullptr;
  return warnings;
}

}  // namespace

TEST(SkipFailedStep, ASkippedFailureIsLoggedWithItsReasonAndASuccessIsNot) {
  const QStringList failed =
      WarningsOf([] { SkipFailedStep(Result<int>(Fail("disk full")), "kept in memory"); });
  ASSERT_EQ(failed.size(), 1);
  EXPECT_TRUE(failed[0].contains(QStringLiteral("disk full"))) << failed[0].toStdString();
  EXPECT_TRUE(failed[0].contains(QStringLiteral("kept in memory"))) << failed[0].toStdString();

  // A bare false carries no reason, so only the caller's note can be looked for.
  const QStringList undone = WarningsOf([] { SkipFailedStep(false, "checked above"); });
  ASSERT_EQ(undone.size(), 1);
  EXPECT_TRUE(undone[0].contains(QStringLiteral("checked above"))) << undone[0].toStdString();

  EXPECT_TRUE(WarningsOf([] {
                SkipFailedStep(Ok(), "never said");
                SkipFailedStep(Result<int>(3), "never said");
                SkipFailedStep(true, "never said");
              }).isEmpty());
}
