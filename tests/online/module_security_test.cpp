#include "engine/online/module_security.h"

#include "test_support.h"

using namespace ModuleSecurity;

TEST(ModuleSecurity, SeedFromTheKey) {
  // The first character contributes nothing: its two products are equal.
  EXPECT_EQ(KeyToSeed(QStringLiteral("A")), 0);
  // "AB": 65 ^ 65, then 66 << 7 ^ 66 << 13.
  EXPECT_EQ(KeyToSeed(QStringLiteral("AB")), (66 << 7) ^ (66 << 13));
}

TEST(ModuleSecurity, ScramblesPrintableAsciiOnlyAndTurnsBack) {
  const QString key = QString::fromLatin1(kDeliveredScramblerKey);
  const QString query = QStringLiteral("u=王 mary&p=se cret~");
  const QString scrambled = ScrambleText(key, query);
  EXPECT_EQ(scrambled.size(), query.size());
  EXPECT_NE(scrambled, query);
  EXPECT_EQ(scrambled[2], QChar(u'王')) << "other characters are copied";
  for (const QChar c : scrambled) EXPECT_TRUE(c == u'王' || (c.unicode() >= 32 && c.unicode() <= 126));
  EXPECT_EQ(ScrambleText(key, query), scrambled) << "every call starts the generator afresh";
  EXPECT_EQ(UnscrambleText(key, scrambled), query);
  EXPECT_NE(UnscrambleText(QStringLiteral("another key!!!"), scrambled), query);
  // The stream advances only for printable characters: a name with Chinese characters scrambles its
  // ASCII characters as if the others were not there.
  EXPECT_EQ(ScrambleText(key, QStringLiteral("ab")),
            ScrambleText(key, QStringLiteral("王a王b")).remove(u'王'));
}
