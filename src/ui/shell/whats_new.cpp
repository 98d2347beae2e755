#include "ui/shell/whats_new.h"

#include "engine/core/file_md5.h"
#include "engine/core/ini_file.h"
#include "engine/core/language_texts.h"
#include "engine/core/settings_keys.h"
#include "engine/core/xml_helpers.h"
#include "engine/online/download_jobs.h"
#include "engine/online/file_downloader.h"
#include "engine/text/rtf_reader.h"
#include "platform/paths.h"
#include "platform/read_gate.h"
#include "platform/safe_file.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/skin.h"
#include "ui/shell/startup_rules.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The largest news file that is shown.
constexpr qint64 kMaxNewsBytes = 4 << 20;

QString NewsPath(const QString& app_folder) {
  return ResolveIn(app_folder, QString::fromUtf16(kWhatsNewFile));
}

QString DigestOf(const QString& app_folder, const QString& path) {
  const Result<QString> digest = GetFileMd5(app_folder, path);
  return digest ? digest->left(kFileMd5Length).toUpper() : MissingFileMd5();
}

// The file that a news download lands in, beside the news file, until it has been checked.
QString ArrivingNewsPath(const QString& news_path) { return news_path + QStringLiteral(".download"); }

// The news file takes the checked bytes through the safe writer, so that a reader sees the old
// file or the new one.
Result<void> ReplaceNewsFile(const QString& arrived, const QString& news_path) {
  const Result<QByteArray> bytes = ReadRegularFile(arrived, kMaxNewsBytes);
  if (!bytes) return Fail(QStringLiteral("%1 cannot be read: %2").arg(arrived, bytes.error()));
  return WriteFileSafely(news_path, *bytes);
}

}  // namespace

void CheckWhatNewsUpdate(const AppState& state, FileDownloader& downloader) {
  const QString path = NewsPath(state.AppFolder);
  const QString arriving = ArrivingNewsPath(path);
  for (int attempt = 0; attempt < kWhatsNewAttempts; ++attempt) {
    downloader.Cancel();
    const QString answer =
        downloader.GetUrl(state.Build.ServiceAddress + QString::fromUtf16(kWhatsNewRequest));
    if (answer.isEmpty()) return;
    const QString address = GetXmlTextAt(answer, QStringLiteral("root/downloadurl"));
    const QString digest = GetXmlTextAt(answer, QStringLiteral("root/md5")).trimmed().toUpper();
    // Without a digest nothing can be told about the file: the one there stays.
    if (digest.isEmpty()) return;
    if (QFile::exists(path) && DigestOf(state.AppFolder, path) == digest) return;
    if (!IsServiceAddress(address, state.Build.ServiceAddress)) return;
    downloader.Cancel();
    // The download goes through the safe writer into a file of its own; the news file is replaced
    // only by one that arrived whole and passed its digest, and stays as it was otherwise.
    if (!downloader.DownloadFile(address, arriving)) {
      QFile::remove(arriving);
      return;
    }
    // A news file larger than any the window shows is not kept.
    if (QFileInfo(arriving).size() > kMaxNewsBytes) {
      QFile::remove(arriving);
      return;
    }
    // One that does not match its digest is asked for once more.
    if (DigestOf(state.AppFolder, arriving) != digest) {
      QFile::remove(arriving);
      continue;
    }
    const Result<void> replaced = ReplaceNewsFile(arriving, path);
    QFile::remove(arriving);
    SkipFailedStep(replaced, "replacing the news file");
    return;
  }
}

frmTip::frmTip(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setObjectName(QStringLiteral("frmTip"));
  SetSkinPart(this, QStringLiteral("form"));
  setWindowTitle(QStringLiteral("Velloran What's New"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(488, 352);

  text_ = new QTextEdit(this);
  text_->setObjectName(QStringLiteral("RichTextBox1"));
  text_->setReadOnly(true);
  // Read, and selected with the mouse to copy: selection by keyboard would give the text a caret.
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  check_ = new QCheckBox(QStringLiteral("今日不再顯示"), this);
  check_->setObjectName(QStringLiteral("Check1"));
  check_->setProperty(kLanguageTagProperty, Texts::kNotAgainToday);
  ok_ = new QPushButton(QStringLiteral("確定"), this);
  ok_->setObjectName(QStringLiteral("OKButton"));
  ok_->setProperty(kLanguageTagProperty, Texts::kOk);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

  auto* row = new QHBoxLayout;
  row->addWidget(check_);
  row->addStretch();
  row->addWidget(ok_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(12);
  layout->addWidget(text_, 1);
  layout->addLayout(row);

  ApplyLanguage(this, state_);
  shadow_.SetTransparency(80);
  shadow_.SetDepth(6);
  // The shadow is decoration: the window works the same without it.
  shadow_.Shadow(this);
}

frmTip::~frmTip() { WriteSetting(); }

bool frmTip::LoadFile() {
  loaded_ = false;
  const Result<QByteArray> bytes = ReadRegularFile(NewsPath(state_.AppFolder), kMaxNewsBytes);
  if (!bytes) return false;
  // Shown as rich text only: objects, pictures and fields are skipped by the reader.
  if (!ReadRtf(*bytes, *text_->document())) return false;
  loaded_ = true;
  text_->setFocus();
  return true;
}

void frmTip::done(int result) {
  WriteSetting();
  QDialog::done(result);
}

void frmTip::WriteSetting() {
  if (!loaded_ || written_) return;
  written_ = true;
  const QString ini = ResolveIn(state_.AppFolder, SettingsKeys::kShowMessageIni);
  const QString section = SettingsKeys::kSettingSection;
  // A setting that cannot be written only shows the window again at the next start.
  SkipFailedStep(WriteIniValue(section, SettingsKeys::kHideMsg,
                               check_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), ini),
                 "writing HideMsg of the what's-new window");
  SkipFailedStep(WriteIniValue(section, SettingsKeys::kHideDate,
                               QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")), ini),
                 "writing HideDate of the what's-new window");
}
