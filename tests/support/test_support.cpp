/*
 * Prints Qt strings and bytes for failure messages, builds files, folder trees and pipes for the
 * tests, and runs a step that might hang in a child process. Failed setup in the scratch folders
 * and pipes is reported as a gtest failure, but the test goes on after it unless it checks for
 * itself. CopyTree and FileBytes report nothing: a failed copy is passed over and an unreadable
 * file reads as empty.
 */
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>

void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

void PrintTo(const QByteArray& bytes, std::ostream* out) {
  *out << "bytes " << bytes.toHex(' ').toStdString();
}

std::ostream& operator<<(std::ostream& out, const QString& text) { return out << text.toStdString(); }

// The header declares dir_ before path_, and members are built in that order, so the temporary
// folder exists by the time path_ is taken from it.
ScratchFolder::ScratchFolder() : path_(dir_.path()) { EXPECT_TRUE(dir_.isValid()); }

ScratchFolder::ScratchFolder(const QString& name) : path_(dir_.path() + QLatin1Char('/') + name) {
  EXPECT_TRUE(dir_.isValid());
  EXPECT_TRUE(QDir().mkpath(path_)) << path_;
}

QString ProgramFolderName() { return QStringLiteral("Velloran\\ \"Fö$to's\" 相簿"); }

QString ProgramFolderIn(const ScratchFolder& scratch) {
  const QString folder = scratch.File(ProgramFolderName());
  EXPECT_TRUE(QDir().mkpath(folder)) << folder;
  return folder;
}

ProgramScratchFolder::ProgramScratchFolder() : ScratchFolder(ProgramFolderName()) {}

QString ScratchFolder::Put(const QString& relative, const QByteArray& bytes) const {
  const QString path = File(relative);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path;
  EXPECT_EQ(file.write(bytes), bytes.size());
  return path;
}

void CopyTree(const QString& from, const QString& to) {
  QDir().mkpath(to);
  QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    // Cuts from off by its length, so from is given without a trailing slash: with from "/a",
    // "/a/b/c" lands at to + "/b/c".
    const QString target = to + path.mid(from.size());
    if (it.fileInfo().isDir())
      QDir().mkpath(target);
    else
      QFile::copy(path, target);
  }
}

QString CorpusFolder() { return qEnvironmentVariable("VELLORAN_CORPUS"); }

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool StepEndsWithin(int timeout_ms, const std::function<bool()>& step) {
  // Output still buffered at the fork would be copied into the child and could be written twice.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    return false;
  }
  if (child == 0) ::_exit(step() ? 0 : 1);
  QElapsedTimer clock;
  clock.start();
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    // A step that crashes ends by a signal, not an exit, and so answers false at once.
    if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0 || clock.elapsed() > timeout_ms) break;
    ::usleep(10000);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  ADD_FAILURE() << "the step did not end within " << timeout_ms << " ms";
  return false;
}

void MakeNamedPipe(const QString& path) {
  QFile::remove(path);
  QDir().mkpath(QFileInfo(path).absolutePath());
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path;
}
