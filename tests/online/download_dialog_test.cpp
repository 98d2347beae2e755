/*
 * Runs the frmDownload dialog against the local shop of ShopFixture, which serves the design files
 * and logs the requests it gets. A test fills in Fn, the address, the post data and the product
 * type, then calls exec; the dialog does its job once shown and closes with Accepted or Rejected.
 * Since exec blocks, whatever has to happen meanwhile, such as a click on the cancel button or the
 * answer to a message box, comes from a QTimer that the dialog's own event loop serves. Afterwards
 * the files, the outcome and the request log tell what was done.
 */
#include "ui/online/download_dialog.h"

#include "engine/core/app_state.h"
#include "engine/core/crc_service.h"

#include "screen_shots.h"
#include "shop_fixture.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtEndian>

namespace {

constexpr int kWatchMs = 20;  // how often a test looks at the dialog while it waits

// Four bytes of signature, four for the checksum and 36 of filler put the payload at offset 44,
// where the checksummed part begins. A damaged file gets the checksum plus one, so its content is
// whole but can never pass.
QByteArray TemplateFile(const QByteArray& payload, bool damaged = false) {
  QByteArray bytes = QByteArray("TPBK") + QByteArray(4, '\0') + QByteArray(36, 'h') + payload;
  qToLittleEndian(ShopCrc32(QByteArrayView(bytes).sliced(44)) + (damaged ? 1u : 0u), bytes.data() + 4);
  return bytes;
}

class DownloadDialogTest : public ShopFixture {
 protected:
  void SetUp() override {
    // The base comes first, because the lines below use the scratch folder and the address of the
    // running shop.
    ShopFixture::SetUp();
    state_.AppFolder = ProgramFolderIn(scratch_);
    QDir().mkpath(state_.AppFolder + QStringLiteral("/Data/template"));
    state_.Build.ServiceAddress = shop_->Address();
    LoadLanguageTexts();
  }
  void LoadLanguageTexts() {
    QFile file(QStringLiteral(VELLORAN_APP_DIR "/Language.txt"));
    if (!file.open(QIODevice::ReadOnly)) return;
    state_.LanguageTexts = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    // The empty first entry makes line n of the file sit at index n.
    state_.LanguageTexts.prepend(QString());
  }
  void PutTheme(const QByteArray& t1) {
    Design(QStringLiteral("themes/2400000/Sea01/theme.xml"),
           "<theme caption=\"山海之間\" proid=\"58\" pagecount=\"1\" photocount=\"4\"><data>{}</data>"
           "<template tpid=\"t1\"/></theme>");
    Design(QStringLiteral("themes/2400000/Sea01/t1.tpt"), t1);
    Design(QStringLiteral("themes/2400000/Sea01/thumb.jpg"), "THUMB");
    Design(QStringLiteral("themes/2400000/Sea01/preview.jpg"), "PREVIEW");
  }
  // The fields have to be set before exec, as the job starts when the dialog is shown.
  void TemplateJob(frmDownload& dialog) {
    dialog.Fn = frmDownload::kTemplateJob;
    dialog.AlbumUrl = Url(QStringLiteral("/SfHandler.ashx?m=GetTemplate"));
    // The request names the theme in lower case, while the files are laid under Sea01; the index
    // file is expected under the shop's spelling.
    dialog.PostData = QStringLiteral("{\"uwid\":\"sea01\",\"protype\":\"2400000\"}");
    dialog.WorkProductType = QStringLiteral("2400000");
  }

  AppState state_;
};

}  // namespace

TEST_F(DownloadDialogTest, RunsItsJobOnceShownAndClosesItself) {
  PutTheme(TemplateFile("page"));
  frmDownload dialog(state_);
  TemplateJob(dialog);
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.Fn, frmDownload::kNoJob);
  EXPECT_TRUE(QFile::exists(state_.AppFolder + QStringLiteral("/Data/template/t1.tpt")));
  EXPECT_TRUE(QFile::exists(state_.AppFolder + QStringLiteral("/Data/index/2400000/Sea01")));
  EXPECT_EQ(dialog.findChild<QProgressBar*>(QStringLiteral("ccrpProgressBar2"))->value(), 100);
}

TEST_F(DownloadDialogTest, WithoutAJobItClosesAtOnce) {
  frmDownload dialog(state_);
  dialog.Fn = 0;
  // An address is given although there is no job, so the empty request log shows that Fn decides
  // and not the address.
  dialog.AlbumUrl = Url(QStringLiteral("/fault/body"));
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.Fn, frmDownload::kNoJob);
  EXPECT_TRUE(FileBytes(scratch_.File(QStringLiteral("shop/requests.log"))).isEmpty())
      << "nothing was fetched";
}

TEST_F(DownloadDialogTest, CancelStopsTheTransferAndTheJob) {
  // The echo address answers with the request: a template that comes slowly.
  frmDownload dialog(state_);
  dialog.Fn = frmDownload::kTemplateJob;
  dialog.AlbumUrl = Url(QStringLiteral("/fault/echo"));
  // This text comes back as the service's answer. The first template is 40960 bytes sent with
  // delays, which leaves time to cancel, and the second must never be asked for. The address is
  // written with &amp;amp; because it stands inside an XML attribute.
  dialog.PostData = QStringLiteral(
      "<ProTemplate><templates><TpItem tpid=\"slow\" tpurl=\"fault/body?length=40960&amp;delay=100\"/>"
      "<TpItem tpid=\"next\" tpurl=\"fault/body?length=100\"/></templates><userWork id=\"U\"><Template>"
      "<ThumbPic>a</ThumbPic><BigThumbPic>b</BigThumbPic></Template></userWork></ProTemplate>");
  dialog.WorkProductType = QStringLiteral("2400000");
  // Cancelled once the slow download shows its progress.
  QElapsedTimer since_cancel;
  QTimer watch;
  watch.setInterval(kWatchMs);
  QObject::connect(&watch, &QTimer::timeout, &dialog, [&] {
    const auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("Label1"));
    // Waits until bytes of the slow file have arrived. 40960 bytes are 40.00KB, so the ending of
    // the label tells that it is this file whose progress is shown.
    if (!bar || bar->value() <= 0 || !label->text().endsWith(QStringLiteral("/40.00KB"))) return;
    // Stopped before anything else, so that the button is clicked only once.
    watch.stop();
    SaveScreen(dialog, QStringLiteral("download-dialog"));
    // Started right before the click, so the limit below covers only the winding down and not the
    // download before it.
    since_cancel.start();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
  });
  watch.start();
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  // The clock is valid only if the click took place; without it the elapsed time below would mean
  // nothing.
  ASSERT_TRUE(since_cancel.isValid()) << "the download showed no progress";
  EXPECT_LT(since_cancel.elapsed(), 3500) << "no further attempts after the cancel";
  EXPECT_EQ(dialog.Outcome().state, DownloadJobState::Cancelled);
  EXPECT_TRUE(
      FileBytes(scratch_.File(QStringLiteral("shop/requests.log"))).contains("GET /fault/body?length=40960"));
  EXPECT_FALSE(FileBytes(scratch_.File(QStringLiteral("shop/requests.log"))).contains("length=100\n"));
}

TEST_F(DownloadDialogTest, FilesThatWouldNotComeAreReportedInTheLanguageFilesWords) {
  // Both texts are replaced by known ones, so the expected message does not depend on the language
  // file: text 544, the number of files, text 545.
  state_.LanguageTexts[544] = QStringLiteral("missing: ");
  state_.LanguageTexts[545] = QStringLiteral(" file(s)");
  // The wrong checksum is in the shop's own copy, so fetching it again cannot help.
  PutTheme(TemplateFile("page", true));
  frmDownload dialog(state_);
  TemplateJob(dialog);
  QString reported;
  // Answers the message box that the dialog shows.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // The message box runs its own event loop inside exec, and this timer goes on firing there.
    // Without the accept the box would wait for a user and the test would hang.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      reported = box->text();
      box->accept();
    }
  });
  poll.start(50);
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  EXPECT_EQ(reported, QStringLiteral("missing: 1 file(s)"));
  EXPECT_EQ(dialog.Outcome().missing, QStringList{QStringLiteral("t1")});
}
