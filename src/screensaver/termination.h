// SIGTERM, SIGINT and SIGHUP end the program through its event loop, so that what it made (the
// temporary movie) is removed as at a normal end.
#pragma once

#include <QObject>

class QSocketNotifier;

class QuitOnTermination : public QObject {
  Q_OBJECT

 public:
  explicit QuitOnTermination(QObject* parent = nullptr);
  ~QuitOnTermination() override;

 signals:
  void Terminated();

 private:
  QSocketNotifier* notifier_ = nullptr;
};
