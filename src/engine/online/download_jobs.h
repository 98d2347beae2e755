// The jobs of the download dialog: a theme's template set (with the theme's index file and its entry
// in the template list cache) and the design resources chosen in the material browser. A job fetches
// through the dialog's HTTP control, reports through a view that the dialog implements, and checks
// every name that the service or the browser hands it before it joins a path. A file that will not
// come, or does not pass its test, is tried three times and then reported; a template set with a
// missing template writes neither its index file nor its cache entry.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct AppState;
class FileDownloader;

// What a job shows and asks while it runs.
class DownloadJobView {
 public:
  virtual ~DownloadJobView() = default;
  virtual void SetStatus(const QString& text) = 0;        // the status line
  virtual void SetItemCounter(const QString& text) = 0;   // the item counter
  virtual void SetFileProgress(int percent) = 0;          // the bar of the file being fetched
  virtual void SetOverallProgress(int percent) = 0;       // the bar of the whole job
  virtual bool CancelRequested() const = 0;               // the user pressed Cancel
  virtual void ShowInformation(const QString& text) = 0;  // a message the user must acknowledge
};

enum class DownloadJobState { Completed, Cancelled, Failed };

struct DownloadJobOutcome {
  DownloadJobState state = DownloadJobState::Completed;
  QStringList missing;  // the files that could not be had, as the service or the browser named them
  QString failure;      // why the job ended early; empty when it did not
};

// The template job: posts the theme request to album_url and fetches the set it answers.
// work_protype is the open work's product type code, which names the index folder.
struct TemplateJob {
  QString album_url;
  QString post_data;  // the theme request, a JSON text
  QString work_protype;
};

// The material kinds and the extension of their files.
enum class ResourceKind { Resource, Frame, Layout, Mask };

struct ResourceItem {
  QString name;     // the item's identifier: the file's name without extension
  QString address;  // its full download address
};

// A resource job: the chosen items of one subject, stored in save_path\subject.
struct ResourceJob {
  ResourceKind kind = ResourceKind::Resource;
  QString save_path;
  QString subject;
  QList<ResourceItem> items;
};

inline constexpr int kDownloadAttempts = 3;

QString ResourceExtension(ResourceKind kind);

DownloadJobOutcome DownLoadTemplate(const AppState& state, FileDownloader& downloader, DownloadJobView& view,
                                    const TemplateJob& job);
DownloadJobOutcome DownLoadResources(const AppState& state, FileDownloader& downloader, DownloadJobView& view,
                                     const ResourceJob& job);

// Whether an address has the scheme, host and port of the service address.
bool IsServiceAddress(const QString& address, const QString& service_address);
