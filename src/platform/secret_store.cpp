#include "platform/secret_store.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

#include <memory>

namespace {

// What a finished job left; shared with the job's handler, so that a job that outlives its time-out
// writes into it harmlessly and deletes itself when it ends.
struct JobOutcome {
  bool finished = false;
  QKeychain::Error error = QKeychain::NoError;
  QString error_text;
  QString text;
};

// Starts the job (which deletes itself once it has finished) and waits for it or the time-out.
std::shared_ptr<JobOutcome> RunJob(QKeychain::Job* job, int timeout_ms) {
  auto outcome = std::make_shared<JobOutcome>();
  QEventLoop loop;
  QObject::connect(job, &QKeychain::Job::finished, &loop, [outcome, &loop](QKeychain::Job* done) {
    outcome->finished = true;
    outcome->error = done->error();
    outcome->error_text = done->errorString();
    if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done)) outcome->text = read->textData();
    loop.quit();
  });
  QTimer::singleShot(timeout_ms, &loop, &QEventLoop::quit);
  job->setAutoDelete(true);
  job->start();
  if (!outcome->finished) loop.exec();
  // A late answer after the time-out finds no loop: the connection goes with it.
  return outcome;
}

::Failure JobFailure(const JobOutcome& outcome) {
  if (!outcome.finished) return Fail(QStringLiteral("the secret service did not answer"));
  return Fail(QStringLiteral("the secret service failed: ") + outcome.error_text);
}

}  // namespace

KeychainSecretStore::KeychainSecretStore(QString service, int timeout_ms)
    : service_(std::move(service)), timeout_ms_(timeout_ms) {}

Result<QString> KeychainSecretStore::Read(const QString& key) {
  auto* job = new QKeychain::ReadPasswordJob(service_);
  job->setKey(key);
  const auto outcome = RunJob(job, timeout_ms_);
  if (outcome->finished && outcome->error == QKeychain::EntryNotFound) return QString();
  if (!outcome->finished || outcome->error != QKeychain::NoError) return JobFailure(*outcome);
  return outcome->text;
}

Result<void> KeychainSecretStore::Write(const QString& key, const QString& secret) {
  auto* job = new QKeychain::WritePasswordJob(service_);
  job->setKey(key);
  job->setTextData(secret);
  const auto outcome = RunJob(job, timeout_ms_);
  if (!outcome->finished || outcome->error != QKeychain::NoError) return JobFailure(*outcome);
  return Ok();
}

Result<void> KeychainSecretStore::Remove(const QString& key) {
  auto* job = new QKeychain::DeletePasswordJob(service_);
  job->setKey(key);
  const auto outcome = RunJob(job, timeout_ms_);
  if (outcome->finished && outcome->error == QKeychain::EntryNotFound) return Ok();
  if (!outcome->finished || outcome->error != QKeychain::NoError) return JobFailure(*outcome);
  return Ok();
}

Result<QString> MemorySecretStore::Read(const QString& key) {
  if (unavailable_) return Fail(QStringLiteral("the secret service did not answer"));
  return secrets_.value(key);
}

Result<void> MemorySecretStore::Write(const QString& key, const QString& secret) {
  if (unavailable_) return Fail(QStringLiteral("the secret service did not answer"));
  secrets_.insert(key, secret);
  return Ok();
}

Result<void> MemorySecretStore::Remove(const QString& key) {
  if (unavailable_) return Fail(QStringLiteral("the secret service did not answer"));
  secrets_.remove(key);
  return Ok();
}
