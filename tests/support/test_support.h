// What every test program shares: readable Qt values in failure messages, a check that prints a
// failed Result's text, and a scratch folder per test.
#pragma once

#include "platform/result.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <ostream>

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);

// A file's bytes; none when it cannot be read.
QByteArray FileBytes(const QString& path);

#define EXPECT_OK(result)                                                  \
  do {                                                                     \
    const auto& velloran_result_ = (result);                               \
    EXPECT_TRUE(velloran_result_.has_value()) << velloran_result_.error(); \
  } while (false)
#define ASSERT_OK(result)                                                  \
  do {                                                                     \
    const auto& velloran_result_ = (result);                               \
    ASSERT_TRUE(velloran_result_.has_value()) << velloran_result_.error(); \
  } while (false)

// A scratch folder that lives as long as the test.
class ScratchFolder {
 public:
  ScratchFolder();
  QString Path() const { return path_; }
  QString File(const QString& relative) const { return path_ + QLatin1Char('/') + relative; }
  // Writes bytes to a file below the folder, creating its folders, and answers its path.
  QString Put(const QString& relative, const QByteArray& bytes) const;

 protected:
  // The folder named `name` inside a temporary one, made now.
  explicit ScratchFolder(const QString& name);

 private:
  QTemporaryDir dir_;
  QString path_;
};

// The name of every program folder that a test makes or points the program at: a '' (which the
// resolver for stored paths would take for a folder step), blanks, both quotes, a '$' and a non-ASCII
// letter, so that whatever joins or resolves the program folder's paths is tried on a name that it
// must keep as written.
QString ProgramFolderName();

// The program folder ProgramFolderName() made in a scratch folder (a program folder is always there:
// the program runs from it), and its path.
QString ProgramFolderIn(const ScratchFolder& scratch);

// A program folder that lives as long as the test, named ProgramFolderName().
class ProgramScratchFolder : public ScratchFolder {
 public:
  ProgramScratchFolder();
};

std::ostream& operator<<(std::ostream& out, const QString& text);

// Copies a folder tree, hidden files included, into `to` (made where missing).
void CopyTree(const QString& from, const QString& to);

// Runs step in a child process and answers whether it returned true within timeout_ms; a step that
// hangs (on a named pipe, say) is killed, so that the test fails instead of blocking. The step sees a
// copy of the test's memory: what it finds is told by what it answers.
bool StepEndsWithin(int timeout_ms, const std::function<bool()>& step);

// Makes a named pipe at path, replacing what is there.
void MakeNamedPipe(const QString& path);

// The folder of pictures made by others, or empty when VELLORAN_CORPUS is unset.
QString CorpusFolder();
#define SKIP_WITHOUT_CORPUS()                                                   \
  do {                                                                          \
    if (CorpusFolder().isEmpty()) GTEST_SKIP() << "VELLORAN_CORPUS is not set"; \
  } while (false)
