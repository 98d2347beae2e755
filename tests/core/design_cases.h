// The case tables that the design-file reader tests share: a block looked up by its name, and the CRC
// test that deletes a damaged file.
#pragma once

#include "test_support.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <span>

// A block looked up by name: whether it is found, and its bytes when it is.
struct SectionCase {
  const char* name;
  bool read;
  const char* bytes;
};

// Runs read(name, bytes) for each case: a found block gives its bytes, a missing one leaves them as
// they were.
template <typename Read>
void ExpectSections(std::span<const SectionCase> cases, Read read) {
  for (const SectionCase& c : cases) {
    QByteArray bytes("untouched");
    EXPECT_EQ(read(QString::fromLatin1(c.name), bytes), c.read) << c.name;
    EXPECT_EQ(bytes, c.read ? QByteArray(c.bytes) : QByteArray("untouched")) << c.name;
  }
}

// A file for the CRC test: whether the test passes, and whether the file is still there after it.
struct VerifyCase {
  const char* name;
  QByteArray bytes;
  bool passes;
  bool kept;
};

// Writes each case's bytes to relative below the folder and runs verify() on it.
template <typename Verify>
void ExpectVerifyCases(const ScratchFolder& folder, const QString& relative,
                       std::span<const VerifyCase> cases, Verify verify) {
  for (const VerifyCase& c : cases) {
    const QString path = folder.Put(relative, c.bytes);
    EXPECT_EQ(verify(path), c.passes) << c.name;
    EXPECT_EQ(QFile::exists(path), c.kept) << c.name;
  }
}
