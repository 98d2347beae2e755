#include "ealbum_fixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

void PutProgram(const QString& target, const QString& built, const QByteArray& stand_in) {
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

ScopedEnvironment::ScopedEnvironment(const char* name, const QString& value)
    : name_(name), old_(qgetenv(name)), was_set_(qEnvironmentVariableIsSet(name)) {
  qputenv(name, QFile::encodeName(value));
}

ScopedEnvironment::~ScopedEnvironment() {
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
