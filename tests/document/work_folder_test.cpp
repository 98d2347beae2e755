// What a work folder holds is the work's own: links planted in it carry no save, removal or change of
// permissions outside it, two entries never share one page file, and a work of many damaged pages is
// reported in one message of bounded length.
#include "document_world.h"
#include "engine/core/language_texts.h"
#include "engine/core/utf8_text.h"
#include "engine/document/work_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Rewrites the description of a photo book's work file through edit.
void EditDescription(const QString& path, const std::function<void(QString&)>& edit) {
  Result<WorkFileParts> parts = ReadWorkFile(path, QStringLiteral("PTBK"));
  ASSERT_OK(parts);
  QString text = QString::fromUtf8(parts->description);
  edit(text);
  Result<QByteArray> bytes = BuildWorkFile(QStringLiteral("PTBK"), parts->cover, StringToUtf8(text));
  ASSERT_OK(bytes);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(*bytes);
}

// The bytes and the permissions of every file below a folder.
struct FolderState {
  explicit FolderState(const QString& folder) {
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
      const QString path = folder + QLatin1Char('/') + name;
      names.append(name);
      bytes.append(FileBytes(path));
      permissions.append(int(QFile::permissions(path)));
    }
  }
  bool operator==(const FolderState&) const = default;
  QStringList names;
  QList<QByteArray> bytes;
  QList<int> permissions;
};

// A saved work of four pages in "<root>/work", opened again in a world of its own (through
// `opened_as`, a path that may reach the same folder through a link).
struct LinkedBook {
  LinkedBook() {
    QDir().mkpath(root.File("work"));
    MakeSavedWork(writer, root.File("work"), 4);
  }
  ProductDocument& Open(const QString& folder) {
    EXPECT_OK(reader.MakePhotobook().LoadAlbum(folder + QStringLiteral("/book.wrk")));
    return *reader.state.CurrentWork;
  }
  // Entry `index` made the current one and changed, so that its save writes its file anew.
  void EditEntry(ProductDocument& work, int index) {
    reader.lists.page_strip.Select(index);
    reader.windows.ShowPage(true);
    reader.templates.AddLayer(kLayerPhoto, QRect(10, 10, 40, 30), 0);
    (void)work;
  }

  ScratchFolder root;
  DocumentWorld writer, reader;
};

}  // namespace

TEST(WorkFolderLinks, APageFolderLinkedOutsideIsNeitherWrittenNorEmptied) {
  LinkedBook book;
  // The work's pages moved to a folder outside it, read-only, and the work's page folder a link there.
  ASSERT_TRUE(QDir().rename(book.root.File("work/page"), book.root.File("outside")));
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(QFile::setPermissions(book.root.File(QStringLiteral("outside/%1.pag").arg(i)),
                                      QFile::ReadOwner | QFile::ReadGroup));
  ASSERT_TRUE(QFile::link(book.root.File("outside"), book.root.File("work/page")));
  const FolderState outside(book.root.File("outside"));
  const QByteArray work_file = FileBytes(book.root.File("work/book.wrk"));

  ProductDocument& work = book.Open(book.root.File("work"));
  book.EditEntry(work, 2);
  EXPECT_FALSE(work.SavePage(2).has_value());
  work.RemovePage(2);
  const QStringList& said = book.reader.host.messages;
  EXPECT_EQ(said.value(said.size() - 1), NumberedText(Texts::kCouldNotSave));
  EXPECT_EQ(work.PagesCount(), 4);
  EXPECT_EQ(book.reader.lists.page_strip.Count(), 4);

  EXPECT_TRUE(FolderState(book.root.File("outside")) == outside);
  EXPECT_TRUE(FileBytes(book.root.File("work/book.wrk")) == work_file);
}

TEST(WorkFolderLinks, APageFileLinkedToAReadOnlyFileOutsideGoesAsALink) {
  LinkedBook book;
  // Pages 1 and 2 are links to read-only copies of their files outside the work.
  QDir().mkpath(book.root.File("outside"));
  for (int i : {1, 2}) {
    const QString page = book.root.File(QStringLiteral("work/page/%1.pag").arg(i));
    const QString copy = book.root.File(QStringLiteral("outside/%1.pag").arg(i));
    ASSERT_TRUE(QFile::rename(page, copy));
    ASSERT_TRUE(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::link(copy, page));
  }
  const FolderState outside(book.root.File("outside"));

  ProductDocument& work = book.Open(book.root.File("work"));
  book.EditEntry(work, 1);
  ASSERT_OK(work.SavePage(1));
  const QFileInfo saved(book.root.File("work/page/1.pag"));
  EXPECT_TRUE(saved.isFile() && !saved.isSymLink());  // a page file of the work's own now
  book.reader.lists.page_strip.Select(0);
  book.reader.windows.ShowPage(true);
  work.RemovePage(2);
  EXPECT_EQ(work.PagesCount(), 3);
  const QFileInfo removed(book.root.File("work/page/2.pag"));
  EXPECT_FALSE(removed.exists() || removed.isSymLink());

  EXPECT_TRUE(FolderState(book.root.File("outside")) == outside);
}

TEST(WorkFolderLinks, AWorkFolderReachedThroughALinkIsSavedAndItsPagesRemoved) {
  LinkedBook book;
  ASSERT_TRUE(QFile::link(book.root.File("work"), book.root.File("through")));
  const QByteArray page_1 = FileBytes(book.root.File("work/page/1.pag"));

  ProductDocument& work = book.Open(book.root.File("through"));
  book.EditEntry(work, 1);
  ASSERT_OK(work.SavePage(1));
  EXPECT_FALSE(FileBytes(book.root.File("work/page/1.pag")) == page_1);
  work.RemovePage(2);
  EXPECT_EQ(work.PagesCount(), 3);
  EXPECT_FALSE(QFileInfo::exists(book.root.File("work/page/2.pag")));
  EXPECT_TRUE(book.reader.host.messages.isEmpty()) << book.reader.host.messages.join(QLatin1Char('\n'));
  ASSERT_OK(work.SaveAlbum(book.reader.state.CurrentWorkFolder + QStringLiteral("\\book.wrk")));

  DocumentWorld again;
  ASSERT_OK(again.MakePhotobook().LoadAlbum(book.root.File("work/book.wrk")));
  EXPECT_EQ(again.state.CurrentWork->PagesCount(), 3);
  EXPECT_TRUE(again.state.CurrentWork->DamagedPages().isEmpty());
}

// Names that the file lookup takes for one file are one name to the loader too: in letter case, and
// under case folding where lower case alone tells them apart (σ and ς, s and ſ, µ and μ).
TEST(WorkFolderPages, ALaterEntryNamingAnEarlierEntrysPageFileOpensAsADamagedBlankPageOfItsOwn) {
  struct Case {
    const char16_t* earlier;  // the name of page 1's file, as saved
    const char16_t* later;    // what entry 3 names in its place
  };
  const Case cases[] = {
      {u"1.pag", u"x\\PAGE\\1.PAG"}, {u"σ.pag", u"page\\ς.pag"}, {u"ς.pag", u"page\\Σ.pag"},
      {u"s.pag", u"page\\ſ.pag"},    {u"µ.pag", u"page\\μ.pag"},
  };
  for (const Case& c : cases) {
    const QString earlier = QString::fromUtf16(c.earlier);
    SCOPED_TRACE(earlier + QStringLiteral(" / ") + QString::fromUtf16(c.later));
    LinkedBook book;
    if (earlier != QLatin1String("1.pag")) {
      ASSERT_TRUE(QFile::copy(book.root.File("work/page/1.pag"), book.root.File("work/page/") + earlier));
    }
    EditDescription(book.root.File("work/book.wrk"), [&](QString& text) {
      text.replace(QStringLiteral("page\\1.pag"), QStringLiteral("page\\") + earlier);
      text.replace(QStringLiteral("page\\3.pag"), QString::fromUtf16(c.later));
    });
    const QByteArray page_1 = FileBytes(book.root.File("work/page/") + earlier);

    ProductDocument& work = book.Open(book.root.File("work"));
    EXPECT_EQ(*work.PagesFilename(1), QStringLiteral("page\\") + earlier);
    EXPECT_EQ(*work.PagesFilename(3), QStringLiteral("page\\4.pag"));  // free in the list and on disk
    EXPECT_TRUE(work.DamagedPages() == QList<int>{3});
    ASSERT_EQ(book.reader.host.messages.size(), 1);
    EXPECT_TRUE(book.reader.host.messages[0].startsWith(NumberedText(Texts::kWorkDamaged)));

    book.reader.lists.page_strip.Select(3);
    book.reader.windows.ShowPage(true);
    EXPECT_EQ(book.reader.surface.ObjectCount(), 1);  // blank
    book.EditEntry(work, 3);
    ASSERT_OK(work.SavePage(3));
    EXPECT_TRUE(QFileInfo::exists(book.root.File("work/page/4.pag")));
    work.RemovePage(3);
    EXPECT_TRUE(FileBytes(book.root.File("work/page/") + earlier) == page_1);
    ASSERT_OK(work.LoadPage(1));
    EXPECT_EQ(book.reader.surface.Text(1),
              QStringLiteral("<Values><V02>1</V02><V23>0</V23><V49>page 1</V49></Values>"));
  }
}

TEST(WorkFolderPages, ManyDamagedPagesAreNamedUpToTwentyAndTheRestCounted) {
  for (const int damaged : {20, 21, 3000}) {
    SCOPED_TRACE(damaged);
    ScratchFolder folder;
    DocumentWorld writer;
    const QString path = MakeSavedWork(writer, folder.Path(), 1);
    EditDescription(path, [damaged](QString& text) {
      QString entries;
      for (int i = 0; i <= damaged; ++i) {
        entries +=
            QStringLiteral("<TempLateINDEX%1><PagefileName>page\\%2.pag</PagefileName></TempLateINDEX%1>")
                .arg(i)
                .arg(i);
      }
      const qsizetype start = text.indexOf(QStringLiteral("<TempLates>"));
      const qsizetype end = text.indexOf(QStringLiteral("</TempLates>"));
      text.replace(start, end - start, QStringLiteral("<TempLates>") + entries);
      text.replace(QStringLiteral("<PageCount>1</PageCount>"),
                   QStringLiteral("<PageCount>%1</PageCount>").arg(damaged + 1));
    });

    DocumentWorld reader;
    ASSERT_OK(reader.MakePhotobook().LoadAlbum(path));
    ASSERT_EQ(reader.state.CurrentWork->DamagedPages().size(), damaged);
    ASSERT_EQ(reader.host.messages.size(), 1);
    const QStringList lines = reader.host.messages[0].split(QLatin1Char('\n'));
    const int named = std::min(damaged, 20);
    ASSERT_EQ(lines.size(), 1 + named + (damaged > 20 ? 1 : 0));
    EXPECT_EQ(lines[1], reader.lists.page_strip.CaptionText(1, kNameCaption) + QStringLiteral(" ") +
                            NumberedText(Texts::kPageFileUnreadable));
    if (damaged > 20) {
      EXPECT_EQ(lines.last(), NumberedText(Texts::kMoreDamagedPagesBefore) + QString::number(damaged - 20) +
                                  NumberedText(Texts::kMoreDamagedPagesAfter));
    }
  }
}
