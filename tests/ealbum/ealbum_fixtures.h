// What the e-album's tests share: programs put into a program folder, a scoped environment
// variable, small sound files made here, the reading of an exported description, and the player
// program's window as the screen shows it.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

// The built program copied to target (run bit kept) when it is there, else a stand-in file of that
// text with its run bit.
void PutProgram(const QString& target, const QString& built, const QByteArray& stand_in);

// Sets an environment variable for the scope and gives back the old value after.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const QString& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  QByteArray old_;
  bool was_set_;
};

// A short mono tone as a WAV file (whatever the path's suffix); answers the path.
QString WriteTone(const QString& path, int hertz, int milliseconds = 600);

// The PageFile of every PageData of a description, in order.
QStringList EAlbumPageFiles(const QString& description);

// The largest difference of the colours' red, green and blue.
int ColourDistance(const QColor& a, const QColor& b);

// The place on the screen of the shown window whose name is name, once there is one; an empty place
// when none comes in time.
QRect ShownWindowPlace(const QString& name, int timeout_ms);

// The screen over the player program's window (named name) once its first page turns: the window
// shown, its cover drawn and still, then moving on. A null picture when any of it does not come in
// time.
QImage FirstTurnOfPlayer(const QString& name, int timeout_ms);
