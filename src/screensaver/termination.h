// SIGTERM, SIGINT and SIGHUP end the program through its event loop, so that what it made (the
// temporary movie) is removed as at a normal end; where the loop does not end it within moments (a
// call that does not come back to it), the program ends at once all the same, with code 0, and the
// next start removes what it left.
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
