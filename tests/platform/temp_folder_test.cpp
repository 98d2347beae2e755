/*
 * Checks that the user's temporary folder is closed to others and that files made in it get names
 * of their own.
 */
#include "platform/temp_folder.h"

#include "test_support.h"

#include <QFileInfo>

TEST(TempFolder, IsPrivateAndNamesAreNew) {
  ScratchFolder scratch;
  qputenv("XDG_RUNTIME_DIR", scratch.Path().toUtf8());
  const Result<QString> folder = UserTempFolder();
  ASSERT_OK(folder);
  EXPECT_EQ(*folder, scratch.File(QStringLiteral("velloran")));
  // The mask 0x0077 picks the group's and others' rights, which must all be absent.
  EXPECT_EQ(QFileInfo(*folder).permissions() & 0x0077, QFile::Permissions());

  const Result<QString> a = CreateUniqueFile(*folder, QStringLiteral("PS"), QStringLiteral(".tmp"));
  const Result<QString> b = CreateUniqueFile(*folder, QStringLiteral("PS"), QStringLiteral(".tmp"));
  ASSERT_OK(a);
  ASSERT_OK(b);
  EXPECT_NE(*a, *b);
  EXPECT_TRUE(QFileInfo(*a).fileName().startsWith(QStringLiteral("PS")));
  // The file is already created, and empty.
  EXPECT_EQ(QFileInfo(*a).size(), 0);
}
