/*
 * Tests the download jobs without a dialog: DownLoadTemplate for a theme with its pages and
 * DownLoadResources for frames, masks and layouts, both fetching from the local shop.
 * RecordingView takes the dialog's place, notes what the job shows and decides when Cancel counts
 * as pressed. Each job is judged by its outcome, by the files below the program's Data folder and
 * by the shop's request log, which tells a file that was fetched from one that was already there.
 * Some tests use the shop's echo address, which sends the request back, so that the test itself
 * writes the service's answer.
 */
#include "engine/online/download_jobs.h"

#include "engine/core/app_state.h"
#include "engine/core/crc_service.h"
#include "engine/online/file_downloader.h"

#include "shop_fixture.h"
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtEndian>

namespace {

// A design file as the shop stamps it: signature, the CRC-32 of the bytes from crc_start at offset 4.
QByteArray DesignFile(const char* signature, int crc_start, const QByteArray& payload, bool damaged = false) {
  // The filler reaches up to crc_start, so the payload begins exactly where the checksum does: for
  // 44 it is 36 bytes, for 72 it is 64. crc_start must therefore be at least 8, and the signature
  // at least four characters long.
  QByteArray bytes =
      QByteArray(signature, 4) + QByteArray(4, '\0') + QByteArray(crc_start - 8, 'h') + payload;
  // One is added for a damaged file, so the stamp is wrong while the content stays readable.
  qToLittleEndian(ShopCrc32(QByteArrayView(bytes).sliced(crc_start)) + (damaged ? 1u : 0u), bytes.data() + 4);
  return bytes;
}
QByteArray TemplateFile(const QByteArray& payload, bool damaged = false) {
  return DesignFile("TPBK", 44, payload, damaged);
}

// What a job showed, and a Cancel button that a test can press at a chosen moment.
class RecordingView : public DownloadJobView {
 public:
  void SetStatus(const QString& text) override { statuses << text; }
  void SetItemCounter(const QString& text) override { counters << text; }
  void SetFileProgress(int percent) override { file_progress << percent; }
  void SetOverallProgress(int percent) override { overall << percent; }
  // The moment is counted in item counters, not in time, which makes a cancel repeatable. With 1
  // the answer is still no after the first counter and becomes yes when the second is set; a
  // negative value means that nobody cancels.
  bool CancelRequested() const override {
    return cancel_after_counters >= 0 && counters.size() > cancel_after_counters;
  }
  void ShowInformation(const QString& text) override { messages << text; }

  QStringList statuses, counters, messages;
  QList<int> file_progress, overall;
  int cancel_after_counters = -1;
};

class DownloadJobsTest : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    state_.AppFolder = ProgramFolderIn(scratch_);
    QDir().mkpath(state_.AppFolder + QStringLiteral("/Data/template"));
    state_.Build.ServiceAddress = shop_->Address();
    // Blank entries fill the list up to 299, so the job can look up other texts, and only the two
    // that the tests compare have words.
    state_.LanguageTexts = QStringList(300, QString());
    state_.LanguageTexts[209] = QStringLiteral("下載進度：");
    state_.LanguageTexts[214] = QStringLiteral("無法取得網路資料");
  }
  // The first page is always sound; the second is the caller's, so that a test can spoil just one
  // of the two.
  void PutTheme(const QByteArray& t2) {
    Design(QStringLiteral("themes/2400000/Sea01/theme.xml"),
           "<theme caption=\"山海之間\" albumwidth=\"800\" albumheight=\"600\" albumsize=\"2\" proid=\"58\" "
           "pagecount=\"2\" "
           "photocount=\"4\"><data>{\"uwid\":\"Sea01\"}</data><template tpid=\"t1\"/><template "
           "tpid=\"t2\"/></theme>");
    Design(QStringLiteral("themes/2400000/Sea01/t1.tpt"), TemplateFile("first page"));
    Design(QStringLiteral("themes/2400000/Sea01/t2.tpt"), t2);
    Design(QStringLiteral("themes/2400000/Sea01/thumb.jpg"), "THUMB");
    Design(QStringLiteral("themes/2400000/Sea01/preview.jpg"), "PREVIEW");
  }
  // The address, the request body and the product type, in that order. The product type names the
  // index folder and the cache file that the tests look for.
  TemplateJob ThemeJob() const {
    return {Url(QStringLiteral("/SfHandler.ashx?m=GetTemplate")),
            QStringLiteral("{\"uwid\":\"sea01\",\"protype\":\"2400000\",\"proid\":\"58\"}"),
            QStringLiteral("2400000")};
  }
  QString App(const QString& relative) const { return state_.AppFolder + QLatin1Char('/') + relative; }
  // Counts each place in the log where the text occurs, so a part of a request line such as a bare
  // file name will do. The text has to be distinctive enough not to match other requests.
  int Requests(const QByteArray& line) const {
    return static_cast<int>(FileBytes(scratch_.File(QStringLiteral("shop/requests.log"))).count(line));
  }

  AppState state_;
  FileDownloader downloader_;
  RecordingView view_;
};

}  // namespace

TEST_F(DownloadJobsTest, TemplateSetIsFetchedIndexedAndCached) {
  PutTheme(TemplateFile("second page"));
  const DownloadJobOutcome outcome = DownLoadTemplate(state_, downloader_, view_, ThemeJob());
  EXPECT_EQ(outcome.state, DownloadJobState::Completed)
      << outcome.failure << outcome.missing.join(QLatin1Char(' '));
  // The files are compared inside EXPECT_TRUE, so a failure does not print their binary content.
  EXPECT_TRUE(FileBytes(App(QStringLiteral("Data/template/t1.tpt"))) == TemplateFile("first page"));
  EXPECT_TRUE(FileBytes(App(QStringLiteral("Data/template/t2.tpt"))) == TemplateFile("second page"));
  // The shop's thumb.jpg is stored under a new name with the theme's id in front, in a folder of
  // that id.
  EXPECT_EQ(FileBytes(App(QStringLiteral("Data/flash/data/thumb/Sea01/Sea01_thumb.jpg"))),
            QByteArray("THUMB"));
  EXPECT_EQ(FileBytes(App(QStringLiteral("Data/flash/data/thumb/Sea01/Sea01_preview.jpg"))),
            QByteArray("PREVIEW"));
  EXPECT_EQ(view_.counters, (QStringList{QStringLiteral("下載進度：1/2"), QStringLiteral("下載進度：2/2")}));
  // One of two items gives 50, two of two 100, and the job sets 100 once more at its end.
  EXPECT_EQ(view_.overall, (QList<int>{50, 100, 100}));

  const QString index = QString::fromUtf8(FileBytes(App(QStringLiteral("Data/index/2400000/Sea01"))));
  EXPECT_TRUE(index.contains(QStringLiteral("<Template id=\"Sea01\">"))) << index;
  // The index holds the path relative to Data/flash and with backslashes, unlike the path on the
  // disk.
  EXPECT_TRUE(index.contains(QStringLiteral("<ThumbPic>data\\thumb\\Sea01\\Sea01_thumb.jpg</ThumbPic>")))
      << index;
  EXPECT_TRUE(
      index.contains(QStringLiteral("<BigThumbPic>data\\thumb\\Sea01\\Sea01_preview.jpg</BigThumbPic>")))
      << index;
  EXPECT_TRUE(index.contains(QStringLiteral("tpid=\"t2\""))) << index;
  const QString cache =
      QString::fromUtf8(FileBytes(App(QStringLiteral("Data/flash/data/xmlcache/2400000.xml"))));
  EXPECT_TRUE(cache.startsWith(QStringLiteral("<?xml"))) << cache;
  EXPECT_EQ(cache.count(QStringLiteral("<Template id=")), 1) << cache;
}

TEST_F(DownloadJobsTest, PresentTemplatesStayAndDamagedOnesAreFetchedAnew) {
  PutTheme(TemplateFile("second page"));
  // The first page lies there with a right checksum and the second with a wrong one, so just the
  // second may be fetched. The old payload also differs, which shows that the file was really
  // replaced.
  scratch_.Put(ProgramFolderName() + QStringLiteral("/Data/template/t1.tpt"), TemplateFile("first page"));
  scratch_.Put(ProgramFolderName() + QStringLiteral("/Data/template/t2.tpt"),
               TemplateFile("old second page", true));
  EXPECT_EQ(DownLoadTemplate(state_, downloader_, view_, ThemeJob()).state, DownloadJobState::Completed);
  EXPECT_EQ(Requests("GET /designs/themes/2400000/Sea01/t1.tpt"), 0);
  EXPECT_EQ(Requests("GET /designs/themes/2400000/Sea01/t2.tpt"), 1);
  EXPECT_TRUE(FileBytes(App(QStringLiteral("Data/template/t2.tpt"))) == TemplateFile("second page"));
}

TEST_F(DownloadJobsTest, CorruptedTemplateIsTriedThreeTimesThenReportedAndNothingIsIndexed) {
  PutTheme(TemplateFile("second page", true));
  const DownloadJobOutcome outcome = DownLoadTemplate(state_, downloader_, view_, ThemeJob());
  EXPECT_EQ(outcome.state, DownloadJobState::Failed);
  EXPECT_EQ(outcome.missing, QStringList{QStringLiteral("t2")});
  // The shop sends the same bad file each time, so the job uses up its attempts and then gives up.
  EXPECT_EQ(Requests("GET /designs/themes/2400000/Sea01/t2.tpt"), kDownloadAttempts);
  EXPECT_FALSE(QFile::exists(App(QStringLiteral("Data/template/t2.tpt"))))
      << "the test deletes what fails it";
  // The sound page is kept although the job failed, and a later run need not fetch it again.
  EXPECT_TRUE(QFile::exists(App(QStringLiteral("Data/template/t1.tpt"))));
  // The index and the cache are written only for a complete set, so a theme with a page lacking is
  // not listed.
  EXPECT_FALSE(QFile::exists(App(QStringLiteral("Data/index/2400000/Sea01"))));
  EXPECT_FALSE(QFile::exists(App(QStringLiteral("Data/flash/data/xmlcache/2400000.xml"))));
}

TEST_F(DownloadJobsTest, CacheEntryOfATheme) {
  PutTheme(TemplateFile("second page"));
  // A theme downloaded again takes the place of its old entry; the others keep their order.
  scratch_.Put(ProgramFolderName() + QStringLiteral("/Data/flash/data/xmlcache/2400000.xml"),
               "<ArrayOfTemplate><Template id=\"A\"/><Template id=\"Sea01\"><Caption>old</Caption></Template>"
               "<Template id=\"B\"/></ArrayOfTemplate>");
  // The old entry is found by its id and its place is reused: A, Sea01, B stays in that order
  // instead of Sea01 going to the end.
  ASSERT_EQ(DownLoadTemplate(state_, downloader_, view_, ThemeJob()).state, DownloadJobState::Completed);
  const QString cache =
      QString::fromUtf8(FileBytes(App(QStringLiteral("Data/flash/data/xmlcache/2400000.xml"))));
  EXPECT_FALSE(cache.contains(QStringLiteral("old")));
  const qsizetype a = cache.indexOf(QStringLiteral("id=\"A\""));
  const qsizetype sea = cache.indexOf(QStringLiteral("id=\"Sea01\""));
  const qsizetype b = cache.indexOf(QStringLiteral("id=\"B\""));
  // indexOf gives -1 for a text that is not found. With a at 0 or more and the others rising from
  // it, all three entries are proved to be there.
  EXPECT_TRUE(a >= 0 && a < sea && sea < b) << cache;

  // A cache that is no XML is replaced by one that holds only the new entry.
  scratch_.Put(ProgramFolderName() + QStringLiteral("/Data/flash/data/xmlcache/2400000.xml"), "not xml <");
  // The pages are already in place from the first run, but the index and cache step still runs and
  // has to cope with the unreadable file.
  ASSERT_EQ(DownLoadTemplate(state_, downloader_, view_, ThemeJob()).state, DownloadJobState::Completed);
  // The count is for the opening of an entry; a root element named ArrayOfTemplate does not
  // contain this text, because of the bracket.
  EXPECT_EQ(QString::fromUtf8(FileBytes(App(QStringLiteral("Data/flash/data/xmlcache/2400000.xml"))))
                .count(QStringLiteral("<Template")),
            1);
}

TEST_F(DownloadJobsTest, NoAnswerTellsTheUser) {
  const DownloadJobOutcome outcome = DownLoadTemplate(
      state_, downloader_, view_,
      {Url(QStringLiteral("/fault/status/500")), QStringLiteral("{}"), QStringLiteral("2400000")});
  EXPECT_EQ(outcome.state, DownloadJobState::Failed);
  EXPECT_EQ(view_.messages, QStringList{QStringLiteral("無法取得網路資料")});
}

TEST_F(DownloadJobsTest, CancelEndsTheJobBeforeTheNextItem) {
  PutTheme(TemplateFile("second page"));
  view_.cancel_after_counters = 1;  // pressed while the first template comes
  // The second counter has been shown by the time CancelRequested says yes, so the job stops
  // between showing item 2 and asking for it. The first page has been fetched by then.
  EXPECT_EQ(DownLoadTemplate(state_, downloader_, view_, ThemeJob()).state, DownloadJobState::Cancelled);
  EXPECT_EQ(Requests("GET /designs/themes/2400000/Sea01/t1.tpt"), 1);
  EXPECT_EQ(Requests("GET /designs/themes/2400000/Sea01/t2.tpt"), 0);
  EXPECT_FALSE(QFile::exists(App(QStringLiteral("Data/index/2400000/Sea01"))));
}

// Everything that a job wrote below the scratch folder, outside the program's Data folder.
static QStringList WrittenOutsideData(const QString& scratch) {
  QStringList outside;
  // Hidden files are included, so a name that begins with a dot does not go unnoticed.
  QDirIterator files(scratch, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    const QString relative = QDir(scratch).relativeFilePath(path);
    // The folders shop and designs hold the test server's own files and do not count as output of
    // a job.
    if (!relative.startsWith(ProgramFolderName() + QLatin1String("/Data/")) &&
        !relative.startsWith(QLatin1String("shop/")) && !relative.startsWith(QLatin1String("designs/")))
      outside << relative;
  }
  return outside;
}

TEST_F(DownloadJobsTest, NamesFromTheServiceThatAreNoPlainNamesWriteNothingOutsideData) {
  // The echo address answers with the request itself, so the "service" says what the test wants.
  const QString echo = Url(QStringLiteral("/fault/echo"));
  // The two names climb out of the folder with backslashes and with slashes, so both kinds of
  // separator are covered.
  QString bad_template = QStringLiteral(
      "<ProTemplate><templates><TpItem tpid=\"..\\..\\x\" tpurl=\"fault/body?length=100\"/>"
      "<TpItem tpid=\"../../y\" tpurl=\"fault/body?length=100\"/></templates>"
      "<userWork "
      "id=\"Sea01\"><Template><ThumbPic>fault/body</ThumbPic><BigThumbPic>fault/body</BigThumbPic></Template>"
      "</userWork></ProTemplate>");
  DownloadJobOutcome outcome =
      DownLoadTemplate(state_, downloader_, view_, {echo, bad_template, QStringLiteral("2400000")});
  EXPECT_EQ(outcome.state, DownloadJobState::Failed);
  // The refused names are reported exactly as the service sent them.
  EXPECT_EQ(outcome.missing, (QStringList{QStringLiteral("..\\..\\x"), QStringLiteral("../../y")}));

  // There are no templates in this answer, so the theme's id is the only name that can make the
  // job fail.
  const QString bad_theme = QStringLiteral(
      "<ProTemplate><templates/><userWork "
      "id=\"..\\..\\x\"><Template><ThumbPic>a</ThumbPic><BigThumbPic>b</BigThumbPic>"
      "</Template></userWork></ProTemplate>");
  EXPECT_EQ(DownLoadTemplate(state_, downloader_, view_, {echo, bad_theme, QStringLiteral("2400000")}).state,
            DownloadJobState::Failed);
  // A product type that is no plain name names no index folder.
  bad_template.replace(QStringLiteral("tpid=\"..\\..\\x\""), QStringLiteral("tpid=\"\""));
  EXPECT_EQ(
      DownLoadTemplate(state_, downloader_, view_, {echo, bad_template, QStringLiteral("..\\..\\x")}).state,
      DownloadJobState::Failed);

  // The address is one that the service answers, so the jobs below can fail only because of their
  // names.
  const QString good_address = Url(QStringLiteral("/fault/body?length=100"));
  ResourceJob resources{ResourceKind::Layout,
                        App(QStringLiteral("Data/Layout/2400000/58")),
                        QStringLiteral("..\\..\\x"),
                        {{QStringLiteral("l1"), good_address}}};
  QDir().mkpath(resources.save_path);
  // The subject becomes a folder below save_path. A bad one fails the whole job, while the bad
  // item names further down are reported one by one.
  EXPECT_EQ(DownLoadResources(state_, downloader_, view_, resources).state, DownloadJobState::Failed);
  resources.subject = QStringLiteral("花草");
  // From Data/Layout/2400000/58 and the subject folder, five steps up pass 58, 2400000, Layout and
  // Data and end in the program folder, just outside Data.
  resources.items = {{QStringLiteral("..\\..\\..\\..\\..\\x"), good_address},
                     {QStringLiteral("/tmp/x"), good_address}};
  // The absolute path would lie outside the folder that WrittenOutsideData walks, so this count
  // and the request count below answer for it.
  EXPECT_EQ(DownLoadResources(state_, downloader_, view_, resources).missing.size(), 2);

  EXPECT_TRUE(WrittenOutsideData(scratch_.Path()).isEmpty())
      << WrittenOutsideData(scratch_.Path()).join(QLatin1Char(' '));
  EXPECT_EQ(Requests("GET /fault/body?length=100"), 0) << "nothing was even fetched for them";
}

TEST_F(DownloadJobsTest, ResourcesAreFetchedIntoTheirSubjectUnlessTheyPassTheirTest) {
  const QByteArray frame = DesignFile("VNRM", 72, "a frame");
  // The shop has both frames and the program folder only b1, so b2 is the one that has to be
  // fetched.
  Design(QStringLiteral("materials/border/花邊/b1.frm"), frame);
  Design(QStringLiteral("materials/border/花邊/b2.frm"), frame);
  const QString save = App(QStringLiteral("Data/Border"));
  QDir().mkpath(save);
  scratch_.Put(ProgramFolderName() + QStringLiteral("/Data/Border/花邊/b1.frm"), frame);
  // The folder name of the two frames, percent-encoded as UTF-8.
  const QString address = Url(QStringLiteral("/designs/materials/border/%E8%8A%B1%E9%82%8A/"));
  // The second item has no name: it is passed over without a request and without being reported.
  ResourceJob job{ResourceKind::Frame,
                  save,
                  QStringLiteral("花邊"),
                  {{QStringLiteral("b1"), address + QStringLiteral("b1.frm")},
                   {QString(), address + QStringLiteral("skipped.frm")},
                   {QStringLiteral("b2"), address + QStringLiteral("b2.frm")}}};
  const DownloadJobOutcome outcome = DownLoadResources(state_, downloader_, view_, job);
  EXPECT_EQ(outcome.state, DownloadJobState::Completed) << outcome.failure;
  EXPECT_TRUE(FileBytes(save + QStringLiteral("/花邊/b2.frm")) == frame);
  EXPECT_EQ(Requests("b1.frm"), 0);
  EXPECT_EQ(Requests("skipped.frm"), 0);
  // value(0) gives 0 for an empty list, so a job that showed no file progress fails here instead
  // of reading past the end.
  EXPECT_EQ(view_.file_progress.value(0), 100);
  // The nameless item still counts as one of three: 33, 67 and 100, and then the closing 100.
  EXPECT_EQ(view_.overall, (QList<int>{33, 67, 100, 100}));

  // A layout is fetched whatever lies there; an address on another host is refused.
  Design(QStringLiteral("materials/layout/L/l1.lyt"), "LOUT layout");
  const QString layouts = App(QStringLiteral("Data/Layout/2400000/58"));
  QDir().mkpath(layouts);
  // The local name ends in .Lyt while the shop's ends in .lyt. The old file has to lie under the
  // job's own spelling for the overwriting to be tested.
  scratch_.Put(ProgramFolderName() + QStringLiteral("/Data/Layout/2400000/58/L/l1.Lyt"), "old layout");
  QString elsewhere = Url(QStringLiteral("/designs/materials/layout/L/l1.lyt"));
  // localhost leads to the same shop, so the file could be had there. It is refused because the
  // host is compared as written, not by where it leads.
  elsewhere.replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
  const DownloadJobOutcome layout_outcome =
      DownLoadResources(state_, downloader_, view_,
                        {ResourceKind::Layout,
                         layouts,
                         QStringLiteral("L"),
                         {{QStringLiteral("l1"), Url(QStringLiteral("/designs/materials/layout/L/l1.lyt"))},
                          {QStringLiteral("l2"), elsewhere}}});
  EXPECT_EQ(layout_outcome.missing, QStringList{QStringLiteral("l2")});
  EXPECT_EQ(FileBytes(layouts + QStringLiteral("/L/l1.Lyt")), QByteArray("LOUT layout"));
}

TEST_F(DownloadJobsTest, WrongSignatureIsBadEachTimeAndReported) {
  // The checksum is stamped as for a sound file; the signature is what spoils this one.
  Design(QStringLiteral("materials/mask/M/m1.msk"), DesignFile("XXXX", 36, "not a mask"));
  const QString save = App(QStringLiteral("Data/Mask"));
  QDir().mkpath(save);
  const DownloadJobOutcome outcome =
      DownLoadResources(state_, downloader_, view_,
                        {ResourceKind::Mask,
                         save,
                         QStringLiteral("M"),
                         {{QStringLiteral("m1"), Url(QStringLiteral("/designs/materials/mask/M/m1.msk"))}}});
  EXPECT_EQ(outcome.missing, QStringList{QStringLiteral("m1")});
  // A wrong signature uses up the attempts just as a wrong checksum does; the first bad answer
  // does not end the tries.
  EXPECT_EQ(Requests("GET /designs/materials/mask/M/m1.msk"), kDownloadAttempts);
}

TEST(ServiceAddress, OnlyTheServiceSchemeHostAndPort) {
  const QString service = QStringLiteral("http://127.0.0.1:8082");
  EXPECT_TRUE(IsServiceAddress(QStringLiteral("http://127.0.0.1:8082/designs/a.frm"), service));
  // Each address departs from the service in its own way: the scheme, the port, the host, a user
  // name in front, a local file, nothing at all, and no port, which for http means 80 and not
  // 8082.
  for (const char* other : {"https://127.0.0.1:8082/a", "http://127.0.0.1:8083/a", "http://evil.example/a",
                            "http://user@127.0.0.1:8082/a", "file:///etc/passwd", "", "http://127.0.0.1/a"})
    EXPECT_FALSE(IsServiceAddress(QString::fromLatin1(other), service)) << other;
}
