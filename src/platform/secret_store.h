// The secret store: passwords that the user asked the program to remember, kept by the system's
// secret service (QtKeychain), never in a file of the program's own. Where no secret service answers,
// nothing is kept and the caller is told, so that the user can type the password again next time.
// MemorySecretStore is the store of the tests that need no secret service.
#pragma once

#include "platform/result.h"

#include <QHash>
#include <QString>

class SecretStore {
 public:
  virtual ~SecretStore() = default;

  // The secret under the key; the empty text when none is kept. A failure means the store could
  // not be asked.
  [[nodiscard]] virtual Result<QString> Read(const QString& key) = 0;
  [[nodiscard]] virtual Result<void> Write(const QString& key, const QString& secret) = 0;
  // Removing a key that holds nothing succeeds.
  [[nodiscard]] virtual Result<void> Remove(const QString& key) = 0;

  // The program says once per run that the store does not answer; these remember that it did.
  bool UnavailableTold() const { return unavailable_told_; }
  void SetUnavailableTold() { unavailable_told_ = true; }

 private:
  bool unavailable_told_ = false;
};

// The system's secret service under one service name. Each call waits in a local event loop for at
// most the time-out, so a secret service that never answers cannot hang the program.
class KeychainSecretStore : public SecretStore {
 public:
  static constexpr int kDefaultTimeoutMs = 10000;

  explicit KeychainSecretStore(QString service, int timeout_ms = kDefaultTimeoutMs);

  [[nodiscard]] Result<QString> Read(const QString& key) override;
  [[nodiscard]] Result<void> Write(const QString& key, const QString& secret) override;
  [[nodiscard]] Result<void> Remove(const QString& key) override;

 private:
  QString service_;
  int timeout_ms_;
};

class MemorySecretStore : public SecretStore {
 public:
  [[nodiscard]] Result<QString> Read(const QString& key) override;
  [[nodiscard]] Result<void> Write(const QString& key, const QString& secret) override;
  [[nodiscard]] Result<void> Remove(const QString& key) override;

  // A store that fails every call, as one without a secret service does.
  void SetUnavailable(bool unavailable) { unavailable_ = unavailable; }
  const QHash<QString, QString>& Secrets() const { return secrets_; }

 private:
  QHash<QString, QString> secrets_;
  bool unavailable_ = false;
};
