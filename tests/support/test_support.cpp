#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

void PrintTo(const QByteArray& bytes, std::ostream* out) {
  *out << "bytes " << bytes.toHex(' ').toStdString();
}

std::ostream& operator<<(std::ostream& out, const QString& text) { return out << text.toStdString(); }

ScratchFolder::ScratchFolder() { EXPECT_TRUE(dir_.isValid()); }

QString ScratchFolder::Put(const QString& relative, const QByteArray& bytes) const {
  const QString path = File(relative);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path;
  EXPECT_EQ(file.write(bytes), bytes.size());
  return path;
}

QString CorpusFolder() { return qEnvironmentVariable("VELLORAN_CORPUS"); }
