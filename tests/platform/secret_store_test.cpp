#include "platform/secret_store.h"

#include "test_support.h"

#include <QCoreApplication>
#include <QUuid>

namespace {

// The system's secret service, where one answers (scripts/test runs the tests in a session with an
// unlocked keyring); elsewhere the store must fail rather than hang, and the test says it skipped.
TEST(KeychainSecretStore, KeepsReadsAndRemovesASecret) {
  int argc = 1;
  char name[] = "secret_store_test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  KeychainSecretStore store(QStringLiteral("VelloranTest"), 5000);
  const QString key = QStringLiteral("login:") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  const Result<void> written = store.Write(key, QStringLiteral("密碼 pw&=%"));
  if (!written) {
    GTEST_SKIP() << "no secret service answers here: " << written.error().toStdString();
  }
  const Result<QString> read = store.Read(key);
  ASSERT_OK(read);
  EXPECT_EQ(*read, QStringLiteral("密碼 pw&=%"));
  ASSERT_OK(store.Remove(key));
  const Result<QString> gone = store.Read(key);
  ASSERT_OK(gone);
  EXPECT_EQ(*gone, QString()) << "a removed secret reads as none";
  EXPECT_OK(store.Remove(key));  // removing nothing succeeds
}

}  // namespace
