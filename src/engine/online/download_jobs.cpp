/*
 * Runs two blocking download jobs that share one fetch loop, one address check and the same view
 * calls. The template job posts a request, walks the items of the XML answer, fetches those that
 * fail their local test, then the pictures, and writes the index file before the list cache. The
 * resource job walks a list that the caller already holds and writes nothing but the files
 * themselves. Both look for a cancel before and after an item's work, and a cancelled job leaves
 * on disk what it has fetched.
 */
#include "engine/online/download_jobs.h"

#include "engine/core/language_texts.h"
#include "engine/online/file_downloader.h"

#include "engine/core/app_state.h"
#include "engine/core/frame_file.h"
#include "engine/core/json.h"
#include "engine/core/language.h"
#include "engine/core/mask_file.h"
#include "engine/core/mrs_file.h"
#include "engine/core/numbers.h"
#include "engine/core/path_texts.h"
#include "engine/core/template_file.h"
#include "engine/core/utf8_text.h"
#include "platform/paths.h"
#include "platform/read_gate.h"
#include "platform/safe_file.h"

#include <pugixml.hpp>

#include <QCoreApplication>
#include <QFile>
#include <QUrl>

#include <functional>
#include <sstream>

namespace {

QString ItemCounter(const AppState& state, int i, int n) {
  return LanguageText(state, Texts::kDownloadProgress) + QString::number(i) + QLatin1Char('/') +
         QString::number(n);
}

QString FetchingText(const AppState& state, int i) {
  return LanguageText(state, Texts::kFetchingFileBefore) + QString::number(i) +
         LanguageText(state, Texts::kFetchingFileAfter);
}

// A job of no items counts as done, which also keeps the division from a zero n. Item 1 of 3 gives
// 33.33 and shows as 33.
int Percent(int i, int n) {
  return n <= 0 ? 100 : static_cast<int>(RoundHalfEven(static_cast<double>(i) / n * 100.0));
}

// The relative part comes from the service's answer, so callers put the joined address through
// IsServiceAddress before they fetch it.
QString ServiceFile(const AppState& state, const QString& relative) {
  return state.Build.ServiceAddress + QLatin1Char('/') + relative;
}

// Fetches the address into the path until the file passes its test: at most kDownloadAttempts
// tries, none after a cancel.
bool FetchChecked(FileDownloader& downloader, DownloadJobView& view, const QString& address,
                  const QString& path, const std::function<bool()>& passes) {
  // The test runs only after a download that succeeded, and it reads the file at its final path,
  // because DownloadFile has replaced the destination by then.
  for (int attempt = 0; attempt < kDownloadAttempts; ++attempt) {
    if (view.CancelRequested()) return false;
    if (downloader.DownloadFile(address, path) && passes()) return true;
  }
  // Cancelled and used-up attempts look alike here; the callers ask the view again to tell them
  // apart.
  return false;
}

QByteArray Serialize(const pugi::xml_document& document) {
  std::ostringstream out;
  document.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
  return QByteArray::fromStdString(out.str());
}

DownloadJobOutcome Ended(DownloadJobState state, QString failure, QStringList missing = {}) {
  return DownloadJobOutcome{state, std::move(missing), std::move(failure)};
}

// Replaces the theme's entry of the template list cache, or adds it at the end.
Result<void> UpdateTemplateCache(const QString& path, pugi::xml_node entry, const QString& uwid) {
  pugi::xml_document cache;
  const QByteArray uwid_utf8 = uwid.toUtf8();
  const Result<QByteArray> cached = ReadRegularFile(path, ReadLimits::kTextFile);
  // A cache that cannot be read or parsed is no error: the else branch starts a new one that holds
  // just this entry.
  if (cached && cache.load_buffer(cached->constData(), std::size_t(cached->size()), pugi::parse_default)) {
    pugi::xml_node root = cache.child("ArrayOfTemplate");
    // Well-formed XML with another root is refused and the file stays as it was.
    if (!root) return Fail(QStringLiteral("%1 holds no ArrayOfTemplate").arg(path));
    pugi::xml_node old;
    for (pugi::xml_node child : root.children("Template")) {
      if (QString::fromUtf8(child.attribute("id").value()) == uwid) {
        old = child;
        break;
      }
    }
    if (old) {
      // The old entry marks the position, so the copy must go in before the old one is removed;
      // the theme keeps its place in the list.
      root.insert_copy_before(entry, old);
      root.remove_child(old);
    } else {
      root.append_copy(entry);
    }
  } else {
    // A failed parse can leave part of a tree behind, which must not end up in the new cache.
    cache.reset();
    cache.append_child("ArrayOfTemplate").append_copy(entry);
  }
  return WriteFileSafely(path, Serialize(cache));
}

}  // namespace

QString ResourceExtension(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::Resource:
      return QStringLiteral(".Mrs");
    case ResourceKind::Frame:
      return QStringLiteral(".frm");
    case ResourceKind::Layout:
      return QStringLiteral(".Lyt");
    case ResourceKind::Mask:
      return QStringLiteral(".msk");
  }
  return {};
}

// Compares parsed parts, not text, and leaves the path free. An omitted port reads as -1, so an
// address that spells out port 80 does not match a service address without one. An address with
// user information is refused.
bool IsServiceAddress(const QString& address, const QString& service_address) {
  const QUrl url(address);
  const QUrl service(service_address);
  return url.isValid() && service.isValid() && !url.host().isEmpty() && url.scheme() == service.scheme() &&
         url.host() == service.host() && url.port(-1) == service.port(-1) && url.userInfo().isEmpty();
}

// Works on one parsed document throughout: entry is a handle into it, so changes to the identifier
// and picture paths reach both the index file and the cache copy. Failures before the index step
// write neither of these two files.
DownloadJobOutcome DownLoadTemplate(const AppState& state, FileDownloader& downloader, DownloadJobView& view,
                                    const TemplateJob& job) {
  QCoreApplication::processEvents();
  // On an idle control this only sets a flag, which the post below clears as it starts.
  downloader.Cancel();

  const QString answer = downloader.PostUrl(job.album_url, StringToUtf8(job.post_data), true);
  pugi::xml_document document;
  const QByteArray answer_utf8 = answer.toUtf8();
  // PostUrl gives the same empty text for a failed request and for an empty body, so one message
  // serves both, and XML that does not parse as well.
  if (answer.isEmpty() ||
      !document.load_buffer(answer_utf8.constData(), static_cast<size_t>(answer_utf8.size()),
                            pugi::parse_default)) {
    view.ShowInformation(LanguageText(state, Texts::kNoAnswer));
    return Ended(DownloadJobState::Failed, QStringLiteral("the service gave no template set"));
  }

  const pugi::xpath_node_set items = document.select_nodes("ProTemplate/templates/TpItem");
  // A missing userWork gives a null handle whose child is null too, so one test after both lookups
  // is enough.
  pugi::xml_node user_work = document.select_node("ProTemplate/userWork").node();
  pugi::xml_node entry = user_work.child("Template");
  if (!user_work || !entry)
    return Ended(DownloadJobState::Failed, QStringLiteral("the answer describes no theme"));
  const QString uwid = QString::fromUtf8(user_work.attribute("id").value());
  // Both names become parts of paths further down, so they are tested before the first folder is
  // made.
  if (!IsPlainFileName(uwid) || !IsPlainFileName(job.work_protype))
    return Ended(DownloadJobState::Failed,
                 QStringLiteral("the theme's identifier %1 is no plain file name").arg(uwid));
  (entry.attribute("id") ? entry.attribute("id") : entry.append_attribute("id"))
      .set_value(uwid.toUtf8().constData());

  QStringList missing;
  const int n = static_cast<int>(items.size());
  // Counts from 1 because i is shown to the user; the node set is indexed with i - 1.
  for (int i = 1; i <= n; ++i) {
    const pugi::xml_node item = items[static_cast<size_t>(i - 1)].node();
    const QString tpid = QString::fromUtf8(item.attribute("tpid").value());
    const QString address = ServiceFile(state, QString::fromUtf8(item.attribute("tpurl").value()));
    view.SetItemCounter(ItemCounter(state, i, n));
    if (view.CancelRequested()) return Ended(DownloadJobState::Cancelled, {});
    // A template that already passes its test is not fetched again, so a repeated job only fills
    // the gaps.
    if (!ModuleTemplate::VerifyTemplateFile(state.AppFolder, tpid)) {
      view.SetStatus(FetchingText(state, i));
      const bool fetched =
          IsPlainFileName(tpid) && IsServiceAddress(address, state.Build.ServiceAddress) &&
          FetchChecked(
              downloader, view, address,
              ResolveIn(state.AppFolder, QStringLiteral("Data\\template\\") + tpid + QStringLiteral(".tpt")),
              [&] { return ModuleTemplate::VerifyTemplateFile(state.AppFolder, tpid); });
      if (!fetched) missing << tpid;
    }
    view.SetOverallProgress(Percent(i, n));
    // A cancel during the fetch has just put tpid among the missing; returning here reports
    // Cancelled with an empty list instead.
    if (view.CancelRequested()) return Ended(DownloadJobState::Cancelled, {});
  }

  // The two pictures of the theme; one attempt each, whatever comes of it.
  const QString thumb_folder =
      ResolveIn(state.AppFolder, QStringLiteral("Data\\flash\\data\\thumb\\") + uwid);
  // The whole tree is made here because DownloadFile creates no more than one folder level.
  CreateFolderTree(thumb_folder);
  const pugi::xml_node thumb = entry.child("ThumbPic");
  const pugi::xml_node preview = entry.child("BigThumbPic");
  const QString thumb_address = ServiceFile(state, QString::fromUtf8(thumb.text().get()));
  const QString preview_address = ServiceFile(state, QString::fromUtf8(preview.text().get()));
  // A picture that does not come leaves the theme without it; the set is whole all the same.
  if (IsServiceAddress(thumb_address, state.Build.ServiceAddress) &&
      !downloader.DownloadFile(thumb_address,
                               thumb_folder + QLatin1Char('/') + uwid + QStringLiteral("_thumb.jpg")))
    LogSkippedStep("the theme's thumbnail", thumb_address);
  if (IsServiceAddress(preview_address, state.Build.ServiceAddress) &&
      !downloader.DownloadFile(preview_address,
                               thumb_folder + QLatin1Char('/') + uwid + QStringLiteral("_preview.jpg")))
    LogSkippedStep("the theme's preview picture", preview_address);
  if (!thumb || !preview)
    return Ended(DownloadJobState::Failed, QStringLiteral("the theme names no pictures"));

  // A set that lacks a template is no set: no index file and no cache entry for it.
  if (!missing.isEmpty())
    return Ended(DownloadJobState::Failed, QStringLiteral("templates are missing"), missing);

  // Both %1 marks take the identifier: A1 gives data\thumb\A1\A1_thumb.jpg, which is the picture's
  // place below Data\flash. These local paths replace the service's addresses in the document.
  const QString thumb_text = QStringLiteral("data\\thumb\\%1\\%1_thumb.jpg").arg(uwid);
  const QString preview_text = QStringLiteral("data\\thumb\\%1\\%1_preview.jpg").arg(uwid);
  thumb.text().set(thumb_text.toUtf8().constData());
  preview.text().set(preview_text.toUtf8().constData());

  const QString index_folder = ResolveIn(state.AppFolder, QStringLiteral("Data\\index\\") + job.work_protype);
  CreateFolderTree(index_folder);
  // Saved before the cache is touched, so a failed write here adds no cache entry for a theme
  // without its index file.
  if (auto saved = WriteFileSafely(index_folder + QLatin1Char('/') + uwid, Serialize(document)); !saved)
    return Ended(DownloadJobState::Failed, saved.error());

  // The cache file is named by the product type inside the request, while the index folder above
  // uses the job's work_protype.
  const QString protype = JsonParse(job.post_data).Root().Member(QStringLiteral("protype")).ToText();
  if (!IsPlainFileName(protype))
    return Ended(DownloadJobState::Failed, QStringLiteral("the theme request names no product type"));
  const QString cache_folder = ResolveIn(state.AppFolder, QStringLiteral("Data\\flash\\data\\xmlcache"));
  CreateFolderTree(cache_folder);
  if (auto cached = UpdateTemplateCache(cache_folder + QLatin1Char('/') + protype + QStringLiteral(".xml"),
                                        entry, uwid);
      !cached)
    return Ended(DownloadJobState::Failed, cached.error());
  view.SetOverallProgress(100);
  return {};
}

// One item's failure does not stop the others: its name is collected and the loop goes on. Files
// that did arrive stay even when the job ends as Failed.
DownloadJobOutcome DownLoadResources(const AppState& state, FileDownloader& downloader, DownloadJobView& view,
                                     const ResourceJob& job) {
  QCoreApplication::processEvents();
  // Left empty, it means that the kind has no test; each use must check for that first, since
  // calling an empty std::function throws.
  std::function<bool(const QString&)> passes;
  switch (job.kind) {
    case ResourceKind::Resource:
      passes = [](const QString& path) { return ModuleMrsFIle::VerifyMrsFile(path); };
      break;
    case ResourceKind::Frame:
      passes = [](const QString& path) { return ModuleFrameFile::VerifyFrameFile(path); };
      break;
    case ResourceKind::Mask:
      passes = [](const QString& path) { return ModuleMaskFile::VerifyMaskFile(path); };
      break;
    case ResourceKind::Layout:
      passes = nullptr;  // layouts carry no test: every chosen one is fetched
      break;
  }
  QStringList missing;
  const int n = static_cast<int>(job.items.size());
  for (int i = 1; i <= n; ++i) {
    const ResourceItem& item = job.items[i - 1];
    // An item without a name or address is passed over and not reported as missing, though it
    // still moves the overall bar.
    if (!item.name.isEmpty() && !item.address.isEmpty()) {
      view.SetItemCounter(ItemCounter(state, i, n));
      if (view.CancelRequested()) return Ended(DownloadJobState::Cancelled, {});
      // The subject is the same for the whole job, so a bad one sends each named item to the
      // missing list without a fetch.
      if (!IsPlainFileName(job.subject) || !IsPlainFileName(item.name) ||
          !IsServiceAddress(item.address, state.Build.ServiceAddress)) {
        missing << item.name;
      } else {
        // For example, subject S and item 17 of kind Frame give S\17.frm below save_path.
        const QString target = ResolveIn(
            job.save_path, job.subject + QLatin1Char('\\') + item.name + ResourceExtension(job.kind));
        if (passes && QFile::exists(target) && passes(target)) {
          // No download runs to move the file bar, so it is filled by hand.
          view.SetFileProgress(100);
        } else {
          view.SetStatus(FetchingText(state, i));
          if (!FetchChecked(downloader, view, item.address, target,
                            [&] { return !passes || passes(target); }))
            missing << item.name;
        }
      }
    }
    view.SetOverallProgress(Percent(i, n));
    if (view.CancelRequested()) return Ended(DownloadJobState::Cancelled, {});
  }
  // With an empty item list the loop never runs, so this line fills the bar and the job ends as
  // Completed.
  view.SetOverallProgress(100);
  if (!missing.isEmpty())
    return Ended(DownloadJobState::Failed, QStringLiteral("files are missing"), missing);
  return {};
}
