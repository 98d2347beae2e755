/*
 * Makes the files that the e-album tests feed to the exports and the player, and watches the
 * player's window from outside through xdotool and pictures of the screen. WriteTone builds a
 * whole WAV file in memory from little-endian fields, while EAlbumPageFiles reads back what an
 * export wrote. For the player, FirstTurnOfPlayer chains the steps: ShownWindowPlace polls xdotool
 * for a place, then the screen there has to come to rest and change again before it is captured.
 */
#include "ealbum_fixtures.h"

#include "screen_changes.h"
#include "window_driving.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QtEndian>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

void PutProgram(const QString& target, const QString& built, const QByteArray& stand_in) {
  // QFile::copy refuses to overwrite, so an older target has to go first.
  QFile::remove(target);
  if (QFile::exists(built)) {
    EXPECT_TRUE(QFile::copy(built, target));
  } else {
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(stand_in);
  }
  QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// The old value and the set flag are read in the initialisers, before qputenv replaces them. Only
// the pointer to the name is kept, so the name must outlive the object; a string literal does.
ScopedEnvironment::ScopedEnvironment(const char* name, const QString& value)
    : name_(name), old_(qgetenv(name)), was_set_(qEnvironmentVariableIsSet(name)) {
  qputenv(name, QFile::encodeName(value));
}

ScopedEnvironment::~ScopedEnvironment() {
  // qgetenv gives an empty array both for an unset and for an empty variable; the flag lets each
  // come back as it was.
  if (was_set_)
    qputenv(name_, old_);
  else
    qunsetenv(name_);
}

namespace {

void Put32(QByteArray& bytes, quint32 value) {
  const quint32 le = qToLittleEndian(value);
  bytes.append(reinterpret_cast<const char*>(&le), 4);
}
void Put16(QByteArray& bytes, quint16 value) {
  const quint16 le = qToLittleEndian(value);
  bytes.append(reinterpret_cast<const char*>(&le), 2);
}

}  // namespace

QString WriteTone(const QString& path, int hertz, int milliseconds) {
  constexpr int kRate = 8000;
  const int samples = kRate * milliseconds / 1000;
  QByteArray data;
  for (int i = 0; i < samples; ++i)
    Put16(data, quint16(qint16(8000 * std::sin(2 * std::numbers::pi * hertz * i / kRate))));
  QByteArray wav("RIFF");
  // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
  // data header make 36. 600 ms is 4800 samples or 9600 data bytes, so 9636 is written.
  Put32(wav, quint32(36 + data.size()));
  wav += "WAVEfmt ";
  Put32(wav, 16);
  Put16(wav, 1);  // PCM
  Put16(wav, 1);  // mono
  Put32(wav, kRate);
  Put32(wav, kRate * 2);
  Put16(wav, 2);
  Put16(wav, 16);
  wav += "data";
  Put32(wav, quint32(data.size()));
  wav += data;
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(wav);
  return path;
}

QStringList EAlbumPageFiles(const QString& description) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_file(QFile::encodeName(description).constData())) << description.toStdString();
  QStringList files;
  for (pugi::xml_node page : document.child("PageflipDataSet").child("PageOrder").children("PageData"))
    files.append(QString::fromUtf8(page.attribute("PageFile").value()));
  return files;
}

int ColourDistance(const QColor& a, const QColor& b) {
  return std::max(
      {std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

namespace {

constexpr int kToolMs = 5000;
// The share of the player's window that a page turning has changed about halfway over.
constexpr double kTurnedShare = 0.15;

// What xdotool prints for the arguments; empty when it fails.
QByteArray XdotoolOutput(const QStringList& arguments) {
  QProcess tool;
  tool.start(QStringLiteral("xdotool"), arguments);
  // A tool that is not installed also ends here, since waitForFinished is false when the start
  // failed.
  if (!tool.waitForFinished(kToolMs) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
    return {};
  return tool.readAllStandardOutput();
}

// The window's place from xdotool's "getwindowgeometry --shell" lines (X=, Y=, WIDTH=, HEIGHT=).
QRect PlaceOf(const QByteArray& shell_lines) {
  int values[4] = {0, 0, 0, 0};
  const char* keys[4] = {"X=", "Y=", "WIDTH=", "HEIGHT="};
  // Keys are matched at the line's start and other lines are skipped; a missing WIDTH or HEIGHT
  // stays 0, which makes the place empty.
  for (const QByteArray& line : shell_lines.split('\n'))
    for (int k = 0; k < 4; ++k)
      if (line.startsWith(keys[k])) values[k] = line.mid(qsizetype(std::strlen(keys[k]))).toInt();
  return QRect(values[0], values[1], values[2], values[3]);
}

}  // namespace

QRect ShownWindowPlace(const QString& name, int timeout_ms) {
  QRect place;
  WaitFor(
      [&] {
        const QByteArray ids =
            XdotoolOutput({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                           QStringLiteral("--name"), QLatin1Char('^') + name + QLatin1Char('$')});
        const QByteArray first = ids.split('\n').value(0).trimmed();
        if (first.isEmpty()) return false;
        place = PlaceOf(XdotoolOutput(
            {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::fromLatin1(first)}));
        return !place.isEmpty();
      },
      timeout_ms);
  return place;
}

QImage FirstTurnOfPlayer(const QString& name, int timeout_ms) {
  const QRect place = ShownWindowPlace(name, timeout_ms);
  if (place.isEmpty()) return {};
  // The cover shows more than the one colour of an empty window.
  const QImage cover = WaitForStillScreen(place, 1, timeout_ms);
  // The still cover is the baseline of the comparison, so it must be taken first.
  if (cover.isNull() || !WaitForScreenChange(place, cover, timeout_ms, kTurnedShare)) return {};
  return ScreenArea(place);
}
