// A page whose file is there but whose layers cannot be read: it is shown blank, it is never saved
// over while it stays blank, and a page made anew in its place keeps the damaged bytes aside first.
#include "document_world.h"
#include "engine/core/language_texts.h"
#include "engine/document/page_file.h"
#include "imaging/layer_stream.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <functional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ModuleLayer;

namespace {

// Spoils the layer stream of a page file right after its marker: its version field.
QByteArray SpoilLayers(const ScratchFolder& folder, const QString& relative) {
  QByteArray bytes = FileBytes(folder.File(relative));
  const qsizetype marker = bytes.indexOf(kPageFileMarker);
  EXPECT_GT(marker, 0);
  for (int k = 0; k < 4; ++k) bytes[marker + kLayerStreamSignatureLength + k] = char(0x7f);
  folder.Put(relative, bytes);
  return bytes;
}

// A saved work of four pages, opened again in a world of its own.
struct SavedBook {
  SavedBook() { path = MakeSavedWork(writer, folder.Path(), 4); }
  ProductDocument& Open() {
    EXPECT_OK(reader.MakePhotobook().LoadAlbum(path));
    return *reader.state.CurrentWork;
  }

  ScratchFolder folder;
  DocumentWorld writer, reader;
  QString path;
};

// Keeps a file where it is for a scope: the file made immutable when the test runs as root (who may
// write anywhere), otherwise its folder made read-only.
class PinnedFile {
 public:
  explicit PinnedFile(const QString& path) : path_(path), folder_(QFileInfo(path).absolutePath()) {
    if (::geteuid() == 0) {
      const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY);
      int flags = 0;
      pinned_ = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
      if (fd >= 0) ::close(fd);
    } else {
      pinned_ = ::chmod(QFile::encodeName(folder_).constData(), 0555) == 0;
    }
  }
  ~PinnedFile() {
    if (!pinned_) return;
    if (::geteuid() == 0) {
      const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY);
      int flags = 0;
      if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
      }
      if (fd >= 0) ::close(fd);
    } else {
      ::chmod(QFile::encodeName(folder_).constData(), 0755);
    }
  }
  bool Pinned() const { return pinned_; }

 private:
  QString path_, folder_;
  bool pinned_ = false;
};

}  // namespace

TEST(UnreadablePage, ASpoiledLayerStreamIsNotSavedOverWithThePageBefore) {
  SavedBook book;
  const QByteArray spoiled = SpoilLayers(book.folder, QStringLiteral("page/2.pag"));
  ProductDocument& work = book.Open();
  ASSERT_TRUE(work.DamagedPages().isEmpty());  // its blocks lie whole in the file

  ASSERT_OK(work.LoadPage(1));
  EXPECT_FALSE(work.LoadPage(2).has_value());
  EXPECT_EQ(book.reader.surface.ObjectCount(), 1);  // blank, not page 1
  EXPECT_EQ(book.reader.surface.PageSize(), QSize(120, 60));
  EXPECT_TRUE(work.DamagedPages() == QList<int>{2});

  // Every save of the blank page leaves the file as it is, and nothing is moved aside.
  EXPECT_OK(work.SavePage(2));
  EXPECT_OK(work.SavePage(2, true));
  EXPECT_TRUE(FileBytes(book.folder.File("page/2.pag")) == spoiled);
  EXPECT_FALSE(QFileInfo::exists(book.folder.File("page/2.pag.damaged")));
  // The margins and the layer boxes are the view's, not a change of the page.
  work.ShowMargin(true);
  EXPECT_OK(work.SavePage(2));
  EXPECT_TRUE(FileBytes(book.folder.File("page/2.pag")) == spoiled);
}

TEST(UnreadablePage, APageChangedAfterItWasShownBlankIsSavedWithTheDamagedFileKeptAside) {
  struct Change {
    const char* what;
    std::function<void(DocumentWorld&, ProductDocument&, const ScratchFolder&)> make;
  };
  const Change changes[] = {
      {"a photo frame added",
       [](DocumentWorld& world, ProductDocument&, const ScratchFolder&) {
         world.templates.AddLayer(kLayerPhoto, QRect(10, 10, 40, 30), 0);
       }},
      {"a background added",
       [](DocumentWorld& world, ProductDocument&, const ScratchFolder&) {
         world.templates.AddLayer(kLayerBackground, QRect(0, 0, 60, 60), 1);
       }},
      {"a template applied",
       [](DocumentWorld& world, ProductDocument&, const ScratchFolder&) {
         const QString design = QStringLiteral("two frames");
         world.templates.designs[design] = {{kLayerPhoto, QRect(5, 5, 20, 20)},
                                            {kLayerText, QRect(30, 5, 20, 10)}};
         EXPECT_TRUE(world.templates.ApplyTemplateToPage(design, 0, false));
       }},
      {"a page template applied",
       [](DocumentWorld&, ProductDocument& work, const ScratchFolder& folder) {
         EXPECT_TRUE(work.LoadPagefromFile(folder.File("page/3.pag"), false));
         work.LoadPageTemplateName(2, folder.File("page/3.pag"));
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    SavedBook book;
    const QByteArray spoiled = SpoilLayers(book.folder, QStringLiteral("page/2.pag"));
    ProductDocument& work = book.Open();
    ASSERT_OK(work.LoadPage(1));
    book.reader.state.CurrentPageIndex = 2;
    ASSERT_FALSE(work.LoadPage(2).has_value());
    change.make(book.reader, work, book.folder);
    ASSERT_OK(work.SavePage(2));
    EXPECT_TRUE(FileBytes(book.folder.File("page/2.pag.damaged")) == spoiled);
    EXPECT_TRUE(work.DamagedPages().isEmpty());
    const QByteArray saved = FileBytes(book.folder.File("page/2.pag"));
    EXPECT_FALSE(saved == spoiled);
    // The new page reads back, and a second save moves nothing more aside.
    ASSERT_OK(work.LoadPage(2));
    ASSERT_OK(work.SavePage(2));
    EXPECT_FALSE(QFileInfo::exists(book.folder.File("page/2.pag.damaged2")));
  }
}

TEST(UnreadablePage, WhenTheDamagedFileCannotBeMovedAsideTheSaveFailsAndSaysSo) {
  SavedBook book;
  const QByteArray spoiled = SpoilLayers(book.folder, QStringLiteral("page/2.pag"));
  ProductDocument& work = book.Open();
  ASSERT_OK(work.LoadPage(1));
  ASSERT_FALSE(work.LoadPage(2).has_value());
  book.reader.templates.AddLayer(kLayerPhoto, QRect(10, 10, 40, 30), 0);

  Result<void> saved = Ok();
  {
    PinnedFile pinned(book.folder.File("page/2.pag"));
    if (!pinned.Pinned()) GTEST_SKIP() << "this file system cannot keep a file in place";
    saved = work.SavePage(2);
  }
  ASSERT_FALSE(saved.has_value());
  EXPECT_EQ(saved.error(), NumberedText(Texts::kDamagedPageNotKept));
  EXPECT_TRUE(FileBytes(book.folder.File("page/2.pag")) == spoiled);
  EXPECT_FALSE(QFileInfo::exists(book.folder.File("page/2.pag.damaged")));
  EXPECT_TRUE(work.DamagedPages() == QList<int>{2});
}

TEST(UnreadablePage, AValuesBlockThatCannotBeReadMarksThePageDamaged) {
  struct Spoil {
    const char* what;
    QByteArray values;
  };
  const Spoil spoils[] = {
      {"no XML", QByteArray("Values>V03>*A.JPG*")},
      {"not UTF-8", QByteArray("<Values><V03>\xff\xfe</V03></Values>")},
      {"another root", QByteArray("<Page><V03>*A.JPG*</V03></Page>")},
  };
  for (const Spoil& spoil : spoils) {
    SCOPED_TRACE(spoil.what);
    SavedBook book;
    // The values block of page 1 replaced, the picture and the layers kept as they are.
    const QByteArray bytes = FileBytes(book.folder.File("page/1.pag"));
    const qint32 old_length = qFromLittleEndian<qint32>(bytes.constData() + 3);
    QByteArray spoiled = bytes.left(3);
    const qint32 length = qToLittleEndian(qint32(spoil.values.size()));
    spoiled.append(reinterpret_cast<const char*>(&length), 4);
    spoiled.append(spoil.values);
    spoiled.append(bytes.mid(7 + old_length));
    book.folder.Put("page/1.pag", spoiled);

    ProductDocument& work = book.Open();
    EXPECT_TRUE(work.DamagedPages() == QList<int>{1});
    ASSERT_EQ(book.reader.host.messages.size(), 1);
    // Its layers still load, and its next save keeps the file as it was beside the new one.
    book.reader.state.CurrentPageIndex = 1;
    ASSERT_OK(work.LoadPage(1));
    EXPECT_EQ(GetLayerCount(book.reader.surface), 1);
    ASSERT_OK(work.SavePage(1));
    EXPECT_TRUE(FileBytes(book.folder.File("page/1.pag.damaged")) == spoiled);
    EXPECT_TRUE(work.DamagedPages().isEmpty());
  }
}

TEST(UnreadablePage, APageOfTheOlderFormatThatIsNoRegularFileIsRefusedWithoutWaiting) {
  SavedBook book;
  ProductDocument& work = book.Open();
  // A named pipe that nothing writes into: a read of its sign would wait for ever.
  const QString pipe = book.folder.File("page/old.alb");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  EXPECT_FALSE(work.LoadPageToImen(pipe, book.reader.surface));
}
