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
  QString Path() const { return dir_.path(); }
  QString File(const QString& relative) const { return dir_.path() + QLatin1Char('/') + relative; }
  // Writes bytes to a file below the folder, creating its folders, and answers its path.
  QString Put(const QString& relative, const QByteArray& bytes) const;

 private:
  QTemporaryDir dir_;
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
