#include "ui/controls/thumbnail_list.h"

#include "imaging/colour_text.h"
#include "imaging/decode_budget.h"
#include "imaging/picture_file.h"
#include "platform/paths.h"
#include "platform/read_gate.h"
#include "platform/rounding.h"
#include "ui/controls/skin.h"

#include <QApplication>
#include <QDrag>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QScrollBar>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <mutex>

namespace {

constexpr int kDefaultLoadThreads = 2;  // decoding beside the UI thread without crowding the machine
constexpr int kMarkerWidth = 2;
constexpr int kCaptionGap = 4;  // the design's smallest spacing
constexpr int kCellPadding = 4;
constexpr int kCaptionLinesShown = 2;  // lines 1 and 2; line 0 carries sort keys
constexpr int kTransferTimeoutMs = 30000;
constexpr int kHoverAlpha = 70;   // the hover band: the selection colour, faint
constexpr int kCornerRadius = 6;  // the design's corners on cards
constexpr int kPlaceholderRadius = 4;
constexpr int kWarningMarkPx = 28;               // the mark in the place of a photo that cannot be used
constexpr int kWarningBadgePx = 16;              // the mark on a photo shown all the same
constexpr std::int64_t kHeadBytes = 256 * 1024;  // enough of a file to tell its decode's memory
constexpr int kSmallestJpegScale = 8;            // the scale at which the check of a failed JPEG decodes

// The workers of every list's loads. They belong to no list, so that a list that goes waits for none
// of its loads; a list keeps to its own number of loads at once, and a stopped load ends at once, so
// that the workers are seldom all taken. A load holds its budget's tenure, which keeps the budget
// from going before the load ends.
QThreadPool& LoadWorkers() {
  static QThreadPool pool;
  static const bool sized = [] {
    constexpr int kWorkersPerCore = 4;
    constexpr int kLeastWorkers = 16;
    pool.setMaxThreadCount(std::max(kLeastWorkers, kWorkersPerCore * QThread::idealThreadCount()));
    return true;
  }();
  (void)sized;  // set once, before the first load
  return pool;
}

// Why a photo that did not load cannot be used, told from its bytes within the budget: the check's
// share (the file's bytes and, for a JPEG, its decode at the smallest scale) is held before the file is
// read, and the check takes no other. With the stop called, what it answers tells nothing.
PictureProblem ProblemOfFailedLoad(const QString& path, DecodeBudget* budget, const DecodeStop* stop) {
  ReadRefusal refusal = ReadRefusal::kNone;
  const Result<std::int64_t> size = RegularFileSize(path, LinkRule::kFollow, &refusal);
  if (!size) return ProblemOfRefusal(refusal);
  std::optional<DecodeBudget::Hold> held;
  if (budget) {
    std::int64_t estimate = *size;
    if (const Result<QByteArray> head = ReadRegularFileHead(path, kHeadBytes); head) {
      const Result<PictureInfo> info = ReadPictureInfo(*head);
      if (info && info->width > 0 && info->height > 0)
        estimate = std::max(estimate, EstimateDecodeBytes(*head, *size, *info, kSmallestJpegScale, false));
    }
    held = budget->Take(estimate, stop);
    if (!held) return PictureProblem::kNone;
  }
  const Result<QByteArray> bytes = ReadPictureFileBytes(path, &refusal);
  return bytes ? ProblemOfFailedDecode(*bytes, nullptr, stop) : ProblemOfRefusal(refusal);
}

// A picture no larger than the box (device pixels), marked with the pixel ratio it is kept at. A
// picture smaller than its place on a dense screen keeps the size in the layout that it has on a
// plain one (a 100 px preview stays 100 px wide), drawn with the pixels that it has.
QImage FitThumbnail(const QImage& picture, QSize box, qreal ratio) {
  if (picture.isNull() || box.isEmpty()) return picture;
  QImage fitted = picture.width() <= box.width() && picture.height() <= box.height()
                      ? picture
                      : picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  const QSize logical = picture.size().scaled((QSizeF(box) / ratio).toSize(), Qt::KeepAspectRatio);
  const bool fits_plainly = picture.width() <= logical.width() && picture.height() <= logical.height();
  if (fits_plainly) {
    fitted.setDevicePixelRatio(1.0);
  } else if (fitted.width() < logical.width() * ratio && logical.width() > 0) {
    fitted.setDevicePixelRatio(std::max(1.0, qreal(fitted.width()) / logical.width()));
  } else {
    fitted.setDevicePixelRatio(ratio);
  }
  return fitted;
}

// Decodes a picture file's bytes straight to about the thumbnail's size, upright; with the size of the
// picture as the file holds it, upright too.
QImage DecodeThumbnailOrNothing(const QByteArray& bytes, QSize box, PictureInfo* source, DecodeBudget* budget,
                                const DecodeStop* stop) {
  Result<QImage> picture = DecodeThumbnail(bytes, box, budget, stop);
  if (source && picture) {
    const Result<PictureInfo> info = ReadPictureInfo(bytes);
    if (info) {
      *source = *info;
      if (OrientationSwapsSize(info->orientation)) std::swap(source->width, source->height);
    }
  }
  return picture ? *picture : QImage();
}

// A caption line's font: the list's own type (one type scale for the program), in the caller's style,
// and smaller only where the caller asks for a smaller size: the tiny captions that carry keys and are
// meant to hardly show.
QFont CaptionFont(const ThumbnailCaption& caption, const QFont& base) {
  constexpr double kPixelsPerPoint = 96.0 / 72;
  QFont font = base;
  const int asked = int(RoundHalfEven(caption.size * kPixelsPerPoint));
  if (caption.size > 0 && asked < QFontInfo(base).pixelSize()) font.setPixelSize(std::max(1, asked));
  const QString style = caption.style.toUpper();
  font.setBold(style.contains(QLatin1Char('B')));
  font.setItalic(style.contains(QLatin1Char('I')));
  font.setUnderline(style.contains(QLatin1Char('U')));
  return font;
}

}  // namespace

// ---- model ----

// The list as its loads see it: the list while it is there, null once it has gone. A load hands its
// picture back under the lock, so that the list cannot go between the look and the hand-over; what
// is handed to a list that then goes is dropped with it.
struct ThumbnailListModel::Channel {
  std::mutex mutex;
  ThumbnailListModel* model = nullptr;

  template <typename Answer>
  void HandBack(Answer answer) {
    const std::lock_guard<std::mutex> lock(mutex);
    if (!model) return;
    ThumbnailListModel* to = model;
    QMetaObject::invokeMethod(
        to, [to, answer = std::move(answer)] { answer(*to); }, Qt::QueuedConnection);
  }
};

ThumbnailListModel::ThumbnailListModel(DecodeBudget& budget, QObject* parent)
    : QAbstractListModel(parent),
      plain_colour_(SkinColours::kText),
      marking_colour_(SkinColours::kAccent),
      load_threads_(kDefaultLoadThreads),
      budget_(&budget),
      stop_(std::make_shared<DecodeStop>()),
      channel_(std::make_shared<Channel>()) {
  channel_->model = this;
}

void ThumbnailListModel::SetLoadThreads(int threads) {
  load_threads_ = std::max(1, threads);
  StartJobs();
}

ThumbnailListModel::~ThumbnailListModel() {
  // Nothing is waited for: the loads stop, begun or waiting, and hand nothing back.
  Stop(false);
  const std::lock_guard<std::mutex> lock(channel_->mutex);
  channel_->model = nullptr;
}

void ThumbnailListModel::Stop(bool keep) {
  if (keep) {
    for (auto it = running_.cbegin(); it != running_.cend(); ++it)
      stopped_.push_back(Job{it.key(), it->path});
    stopped_.insert(stopped_.end(), queue_.begin(), queue_.end());
  } else {
    stopped_.clear();
  }
  queue_.clear();
  running_.clear();
  budget_->CallOff(*stop_);
  stop_ = std::make_shared<DecodeStop>();
}

void ThumbnailListModel::StopLoads() { Stop(true); }

void ThumbnailListModel::ResumeLoads() {
  std::vector<Job> stopped;
  stopped.swap(stopped_);
  for (const Job& job : stopped) {
    if (IndexOf(job.id) == kNone || running_.contains(job.id) ||
        std::any_of(queue_.begin(), queue_.end(), [&job](const Job& j) { return j.id == job.id; }))
      continue;
    queue_.push_back(job);
  }
  StartJobs();
}

int ThumbnailListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant ThumbnailListModel::data(const QModelIndex& index, int role) const {
  const ThumbnailEntry* entry = Entry(index.row());
  if (!entry) return {};
  if (role == Qt::DisplayRole) return entry->captions[2].text;
  if (role == Qt::DecorationRole) return entry->picture;
  // Why the photo cannot be used, or else the caption whole, for when the cell shows it shortened
  // (never the file name: an inner path).
  if (role == Qt::ToolTipRole) {
    if (const QString reason = ProblemText(index.row()); !reason.isEmpty()) return reason;
    if (!entry->captions[2].text.isEmpty()) return entry->captions[2].text;
  }
  return {};
}

const ThumbnailEntry* ThumbnailListModel::Entry(int index) const {
  return index >= 0 && index < Count() ? &entries_[size_t(index)] : nullptr;
}

int ThumbnailListModel::IndexOf(quint64 id) const {
  for (int i = 0; i < Count(); ++i)
    if (entries_[size_t(i)].id == id) return i;
  return kNone;
}

void ThumbnailListModel::Changed(int index) {
  const QModelIndex i = this->index(index);
  emit dataChanged(i, i);
}

int ThumbnailListModel::Append() { return Insert(Count()); }

int ThumbnailListModel::AppendMany(int count) {
  if (count <= 0) return kNone;
  const int first = Count();
  beginInsertRows(QModelIndex(), first, first + count - 1);
  entries_.reserve(entries_.size() + size_t(count));
  for (int i = 0; i < count; ++i) {
    ThumbnailEntry entry;
    entry.id = next_id_++;
    entries_.push_back(entry);
  }
  endInsertRows();
  return first;
}

bool ThumbnailListModel::Move(int from, int to) {
  if (!Entry(from) || to < 0 || to > Count() || to == from || to == from + 1) return false;
  beginMoveRows(QModelIndex(), from, from, QModelIndex(), to);
  ThumbnailEntry moved = std::move(entries_[size_t(from)]);
  entries_.erase(entries_.begin() + from);
  entries_.insert(entries_.begin() + (to > from ? to - 1 : to), std::move(moved));
  endMoveRows();
  return true;
}

int ThumbnailListModel::Insert(int at) {
  if (at < 0 || at > Count()) return kNone;
  beginInsertRows(QModelIndex(), at, at);
  ThumbnailEntry entry;
  entry.id = next_id_++;
  entries_.insert(entries_.begin() + at, entry);
  endInsertRows();
  return at;
}

bool ThumbnailListModel::Remove(int at) {
  if (!Entry(at)) return false;
  const quint64 id = entries_[size_t(at)].id;
  queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [id](const Job& j) { return j.id == id; }),
               queue_.end());
  beginRemoveRows(QModelIndex(), at, at);
  entries_.erase(entries_.begin() + at);
  endRemoveRows();
  return true;
}

void ThumbnailListModel::Clear() {
  Stop(false);
  beginResetModel();
  entries_.clear();
  endResetModel();
}

QString ThumbnailListModel::FileName(int index) const {
  const ThumbnailEntry* e = Entry(index);
  return e ? e->file_name : QString();
}

void ThumbnailListModel::SetFileName(int index, const QString& file_name) {
  if (!Entry(index)) return;
  entries_[size_t(index)].file_name = file_name;
  Changed(index);
}

QImage ThumbnailListModel::Picture(int index) const {
  const ThumbnailEntry* e = Entry(index);
  return e ? e->picture : QImage();
}

void ThumbnailListModel::SetPicture(int index, const QImage& picture) {
  if (!Entry(index)) return;
  entries_[size_t(index)].picture = FitThumbnail(picture, PixelBox(), pixel_ratio_);
  Changed(index);
}

void ThumbnailListModel::LoadFile(int index, const QString& path) {
  if (!Entry(index)) return;
  ThumbnailEntry& e = entries_[size_t(index)];
  e.file_name = path;
  queue_.push_back(Job{e.id, path});
  StartJobs();
}

bool ThumbnailListModel::LoadAddress(int index, const QUrl& address) {
  if (!Entry(index)) return false;
  const QString scheme = address.scheme().toLower();
  if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || allowed_host_.isEmpty() ||
      address.host().compare(allowed_host_, Qt::CaseInsensitive) != 0)
    return false;
  if (!network_) network_ = new QNetworkAccessManager(this);
  QNetworkRequest request(address);
  request.setRawHeader("Accept-Encoding", "identity");
  // A redirect to another host would fetch from where the list was not allowed to.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
  request.setTransferTimeout(kTransferTimeoutMs);
  QNetworkReply* reply = network_->get(request);
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
    if (received > kMaxPictureFileBytes) reply->abort();
  });
  const quint64 id = entries_[size_t(index)].id;
  fetching_.insert(id);
  connect(reply, &QNetworkReply::finished, this, [this, reply, id] {
    reply->deleteLater();
    constexpr int kHttpOk = 200;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != kHttpOk) {
      Fetched(id, QImage(), PictureInfo());
      return;
    }
    const QByteArray bytes = reply->readAll();
    const QSize box = PixelBox();
    auto tenure = std::make_shared<DecodeBudget::Tenure>(budget_->Enter());
    LoadWorkers().start([channel = channel_, bytes, box, id, budget = budget_, stop = stop_, tenure] {
      PictureInfo source;
      QImage picture;
      if (!stop->Called()) picture = DecodeThumbnailOrNothing(bytes, box, &source, budget, stop.get());
      channel->HandBack(
          [id, picture, source](ThumbnailListModel& model) { model.Fetched(id, picture, source); });
    });
  });
  return true;
}

bool ThumbnailListModel::Loading(int index) const {
  const ThumbnailEntry* e = Entry(index);
  if (!e) return false;
  if (running_.contains(e->id) || fetching_.contains(e->id)) return true;
  return std::any_of(queue_.begin(), queue_.end(), [e](const Job& j) { return j.id == e->id; });
}

void ThumbnailListModel::StartJobs() {
  while (!queue_.empty() && running_.size() < qsizetype(load_threads_)) {
    // Visible entries first, in list order; then the rest in the order asked. The visible rows are
    // few, so a long list costs one pass over the queue per picture.
    QSet<quint64> visible;
    for (int row = std::max(0, visible_first_); row <= visible_last_ && row < Count(); ++row)
      visible.insert(entries_[size_t(row)].id);
    auto next = queue_.begin();
    if (!visible.isEmpty())
      for (auto it = queue_.begin(); it != queue_.end(); ++it)
        if (visible.contains(it->id)) {
          next = it;
          break;
        }
    const Job job = *next;
    queue_.erase(next);
    running_.insert(job.id, Running{job.path, stop_});
    const QSize box = PixelBox();
    auto tenure = std::make_shared<DecodeBudget::Tenure>(budget_->Enter());
    LoadWorkers().start([channel = channel_, job, box, budget = budget_, stop = stop_, tenure] {
      // A load stopped before it began ends here. The file is read once its decode has room in the
      // budget; one that fails is read again for the reason its bytes show, within the budget too.
      if (stop->Called()) return;
      const QString path = ResolvePath(job.path);
      PictureInfo source;
      const Result<QImage> loaded = LoadThumbnailFile(path, box, budget, &source, stop.get());
      QImage picture = loaded ? *loaded : QImage();
      PictureProblem problem = PictureProblem::kNone;
      if (loaded) {
        if (OrientationSwapsSize(source.orientation)) std::swap(source.width, source.height);
      } else if (!stop->Called()) {
        source = PictureInfo();
        problem = ProblemOfFailedLoad(path, budget, stop.get());
      }
      if (stop->Called()) return;  // what a stopped load ends with tells nothing
      channel->HandBack([id = job.id, stop, picture, source, problem](ThumbnailListModel& model) {
        model.Loaded(id, stop.get(), picture, source, problem);
      });
    });
  }
}

void ThumbnailListModel::Loaded(quint64 id, const DecodeStop* stop, const QImage& picture,
                                const PictureInfo& source, PictureProblem problem) {
  // A load that was stopped, and perhaps asked again since, is no longer this one.
  const auto running = running_.constFind(id);
  if (running == running_.cend() || running->stop.get() != stop) return;
  running_.erase(running);
  const int index = IndexOf(id);
  if (index != kNone && picture.isNull() && problem_texts_ && problem != PictureProblem::kNone) {
    entries_[size_t(index)].problem = problem;
    Changed(index);
  }
  EndLoad(index, picture, source);
}

void ThumbnailListModel::Fetched(quint64 id, const QImage& picture, const PictureInfo& source) {
  if (fetching_.remove(id)) EndLoad(IndexOf(id), picture, source);
}

void ThumbnailListModel::EndLoad(int index, const QImage& picture, const PictureInfo& source) {
  if (index != kNone && !picture.isNull()) {
    ThumbnailEntry& entry = entries_[size_t(index)];
    entry.source_size = QSize(source.width, source.height);
    entry.source_date_taken = source.date_time_original;
    entry.picture = picture;
    entry.picture.setDevicePixelRatio(pixel_ratio_);
    Changed(index);
    emit PictureLoaded(index);
  }
  if (index != kNone) emit LoadFinished(index, !picture.isNull());
  StartJobs();
  if (PendingLoads() == 0) emit LoadsEnded();
}

QSize ThumbnailListModel::PixelBox() const {
  return QSize(int(RoundHalfEven(thumbnail_size_.width() * pixel_ratio_)),
               int(RoundHalfEven(thumbnail_size_.height() * pixel_ratio_)));
}

QString ThumbnailListModel::PictureInformation(int index, const QString& name) const {
  const ThumbnailEntry* e = Entry(index);
  if (!e || e->file_name.isEmpty()) return QString();
  Result<PictureInfo> info = ReadPictureFileInfo(ResolvePath(e->file_name));
  if (!info) return QString();
  PictureParameters parameters;
  parameters.TakeInfo(*info);
  return parameters.Get(name);
}

QString ThumbnailListModel::CaptionText(int index, int line) const {
  const ThumbnailEntry* e = Entry(index);
  return e && line >= 0 && line < kCaptionLines ? e->captions[size_t(line)].text : QString();
}

void ThumbnailListModel::SetCaptionText(int index, int line, const QString& text) {
  if (!Entry(index) || line < 0 || line >= kCaptionLines) return;
  entries_[size_t(index)].captions[size_t(line)].text = text;
  Changed(index);
}

void ThumbnailListModel::SetCaptionFont(int index, int line, const QString& colour_text, int size,
                                        const QString& font_name, const QString& style) {
  if (!Entry(index) || line < 0 || line >= kCaptionLines) return;
  ThumbnailCaption& c = entries_[size_t(index)].captions[size_t(line)];
  c.colour = ParseColourText(colour_text).value_or(QColor());
  c.size = size;
  c.font_name = font_name;
  c.style = style;
  Changed(index);
}

void ThumbnailListModel::SetMarked(int index, bool marked) {
  if (!Entry(index)) return;
  entries_[size_t(index)].marked = marked;
  Changed(index);
}

void ThumbnailListModel::SetProblemTexts(std::function<QString(PictureProblem)> texts) {
  problem_texts_ = std::move(texts);
}

void ThumbnailListModel::SetProblem(int index, PictureProblem problem) {
  if (!Entry(index) || entries_[size_t(index)].problem == problem) return;
  entries_[size_t(index)].problem = problem;
  Changed(index);
}

PictureProblem ThumbnailListModel::Problem(int index) const {
  const ThumbnailEntry* e = Entry(index);
  return e ? e->problem : PictureProblem::kNone;
}

QString ThumbnailListModel::ProblemText(int index) const {
  const PictureProblem problem = Problem(index);
  return problem != PictureProblem::kNone && problem_texts_ ? problem_texts_(problem) : QString();
}

void ThumbnailListModel::SortByCaption(int line, bool ascending) {
  if (line < 0 || line >= kCaptionLines) return;
  emit layoutAboutToBeChanged();
  const QModelIndexList before = persistentIndexList();
  std::vector<quint64> ids;
  for (const QModelIndex& i : before) ids.push_back(entries_[size_t(i.row())].id);
  std::stable_sort(
      entries_.begin(), entries_.end(), [line, ascending](const ThumbnailEntry& a, const ThumbnailEntry& b) {
        const int order = QString::compare(a.captions[size_t(line)].text, b.captions[size_t(line)].text);
        return ascending ? order < 0 : order > 0;
      });
  // Selections and the current entry follow their entries to where they now stand.
  QModelIndexList after;
  for (const quint64 id : ids) after << index(IndexOf(id));
  changePersistentIndexList(before, after);
  emit layoutChanged();
}

void ThumbnailListModel::SetThumbnailSize(QSize size) {
  if (size.isEmpty()) return;
  thumbnail_size_ = size;
  emit layoutChanged();
}

void ThumbnailListModel::SetDevicePixelRatio(qreal ratio) {
  if (ratio > 0) pixel_ratio_ = ratio;
}

void ThumbnailListModel::SetPlainCaptionColour(const QColor& colour) {
  plain_colour_ = colour;
  if (Count() > 0) emit dataChanged(index(0), index(Count() - 1));
}

void ThumbnailListModel::SetMarkingColour(const QColor& colour) {
  marking_colour_ = colour;
  if (Count() > 0) emit dataChanged(index(0), index(Count() - 1));
}

void ThumbnailListModel::SetVisibleRows(int first, int last) {
  visible_first_ = first;
  visible_last_ = last;
}

// ---- delegate ----

ThumbnailDelegate::ThumbnailDelegate(QObject* parent) : QStyledItemDelegate(parent), padding_(kCellPadding) {}

int ThumbnailDelegate::ExtraHeight(const QFont& font) const {
  const int lines = show_information_ ? kCaptionLinesShown : 1;
  const int caption = show_captions_ ? QFontMetrics(font).height() * lines + kCaptionGap : 0;
  return caption + 2 * padding_;
}

QSize ThumbnailDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return QSize(thumbnail_size_.width() + 2 * padding_, thumbnail_size_.height() + ExtraHeight(option.font));
}

void ThumbnailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const auto* model = qobject_cast<const ThumbnailListModel*>(index.model());
  const ThumbnailEntry* entry = model ? model->Entry(index.row()) : nullptr;
  if (!entry) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  const QRect cell = option.rect.adjusted(1, 1, -1, -1);
  const bool selected = option.state & QStyle::State_Selected;
  const bool hovered = option.state & QStyle::State_MouseOver;
  const QColor highlight = selection_.isValid() ? selection_ : option.palette.color(QPalette::Highlight);
  if (selected || hovered) {
    QColor band = highlight;
    if (!selected) band.setAlpha(kHoverAlpha);
    painter->setPen(Qt::NoPen);
    painter->setBrush(band);
    painter->drawRoundedRect(cell, kCornerRadius, kCornerRadius);
  }
  const QRect box(cell.left() + padding_ - 1, cell.top() + padding_ - 1, thumbnail_size_.width(),
                  thumbnail_size_.height());
  if (!entry->picture.isNull()) {
    // A picture smaller than the box is shown at its own size, not blown up.
    QSize size = entry->picture.deviceIndependentSize().toSize();
    if (size.width() > box.width() || size.height() > box.height())
      size = size.scaled(box.size(), Qt::KeepAspectRatio);
    const QRect target(box.left() + (box.width() - size.width()) / 2,
                       box.top() + (box.height() - size.height()) / 2, size.width(), size.height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(target, entry->picture);
    painter->setPen(SkinColours::kLine);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(target).adjusted(-0.5, -0.5, 0.5, 0.5));
  } else {
    // Not loaded yet: a quiet empty frame.
    painter->setPen(SkinColours::kLine);
    painter->setBrush(SkinColours::kWindow);
    painter->drawRoundedRect(box, kPlaceholderRadius, kPlaceholderRadius);
  }
  if (!model->ProblemText(index.row()).isEmpty()) {
    // A photo that cannot be used: the warning mark in its place, or on its corner where it shows.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const bool in_place = entry->picture.isNull();
    const int side = in_place ? std::min(kWarningMarkPx, box.height() / 2) : kWarningBadgePx;
    const QPoint at =
        in_place ? box.center() - QPoint(side / 2, side / 2) : QPoint(box.right() - side - 4, box.top() + 4);
    if (!in_place) {
      // On a picture the mark stands white on a disc of the warning colour, to be seen on any photo.
      painter->setPen(QPen(SkinColours::kPanel, 1.5));
      painter->setBrush(SkinColours::kWarning);
      painter->drawEllipse(QRectF(QRect(at, QSize(side, side))).adjusted(-3, -3, 3, 3));
    }
    const QColor colour = in_place ? SkinColours::kWarning : SkinColours::kPanel;
    painter->drawImage(QRect(at, QSize(side, side)),
                       SkinIconImage(QStringLiteral("alert-triangle"), side, colour, ratio));
  }
  if (!show_captions_ && entry->marked) {
    painter->setPen(QPen(model->MarkingColour(), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(box).adjusted(-1, -1, 1, 1));
  }
  if (show_captions_) {
    // The name (line 2) right under the picture, so that names line up along a row; the information
    // line (1) below it.
    constexpr int kLinesDrawn[] = {2, 1};
    int y = box.bottom() + kCaptionGap;
    for (const int line : kLinesDrawn) {
      if (line == 1 && !show_information_) break;
      const ThumbnailCaption& caption = entry->captions[size_t(line)];
      const QFont font = CaptionFont(caption, option.font);
      const int height = QFontMetrics(option.font).height();
      if (!caption.text.isEmpty()) {
        QColor colour = caption.colour.isValid() ? caption.colour : model->PlainCaptionColour();
        if (selected && !selection_.isValid()) colour = option.palette.color(QPalette::HighlightedText);
        const QRect area(cell.left() + padding_, y, cell.width() - 2 * padding_, height);
        if (entry->marked && line == 2) {
          // A marked entry's name stands on a band of the marking colour.
          painter->setPen(Qt::NoPen);
          painter->setBrush(model->MarkingColour());
          painter->drawRoundedRect(QRect(cell.left() + 1, y, cell.width() - 2, height), 3, 3);
          colour = SkinColours::kText;
        }
        painter->setFont(font);
        painter->setPen(colour);
        // The blanks that stored captions carry beside their words (the tray's page list) take no room.
        const QString shown =
            QFontMetrics(font).elidedText(caption.text.trimmed(), Qt::ElideMiddle, area.width());
        painter->drawText(area, Qt::AlignHCenter | Qt::AlignVCenter, shown);
      }
      y += height;
    }
  }
  painter->restore();
}

// ---- view ----

ThumbnailListView::ThumbnailListView(QWidget* parent)
    : QListView(parent), delegate_(new ThumbnailDelegate(this)) {
  setItemDelegate(delegate_);
  setDragEnabled(false);  // the callers start drags themselves (StartEntryDrag)
  setViewMode(QListView::IconMode);
  setMovement(QListView::Static);
  setResizeMode(QListView::Adjust);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setMouseTracking(true);
  setSpacing(4);
  SetHorizontal(false);
  connect(this, &QListView::doubleClicked, this,
          [this](const QModelIndex& i) { emit EntryDoubleClicked(i.row()); });
}

void ThumbnailListView::SetListModel(ThumbnailListModel* model) {
  model_ = model;
  setModel(model);
  if (model) {
    delegate_->SetThumbnailSize(model->ThumbnailSize());
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
      emit EntrySelected(current.isValid() ? current.row() : -1);
    });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { ReportVisibleRowsLater(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { ReportVisibleRowsLater(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { ReportVisibleRowsLater(); });
    connect(model, &ThumbnailListModel::LoadFinished, this, &ThumbnailListView::EntryNotice);
  }
  FollowPixelRatio();
  ReportVisibleRows();
}

void ThumbnailListView::FollowPixelRatio() {
  if (model_) model_->SetDevicePixelRatio(devicePixelRatioF());
}

void ThumbnailListView::SetCellPadding(int padding) {
  delegate_->SetCellPadding(padding);
  doItemsLayout();
  viewport()->update();
}

void ThumbnailListView::SetShowCaptions(bool show) {
  delegate_->SetShowCaptions(show);
  doItemsLayout();
  viewport()->update();
}

void ThumbnailListView::SetThumbnailSize(QSize size) {
  if (model_) model_->SetThumbnailSize(size);
  delegate_->SetThumbnailSize(size);
  doItemsLayout();
}

void ThumbnailListView::SetHorizontal(bool horizontal) {
  setFlow(QListView::LeftToRight);
  setWrapping(!horizontal);  // a strip runs in one row; a grid wraps and scrolls down
  setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void ThumbnailListView::SetBackgroundColour(const QColor& colour) {
  // Under the program's style sheet the palette alone would not show; a rule of the list's own wins.
  background_ = colour;
  QPalette p = palette();
  p.setColor(QPalette::Base, colour);
  setPalette(p);
  setStyleSheet(colour.isValid() ? QStringLiteral("QListView { background: %1; }").arg(colour.name())
                                 : QString());
}

QColor ThumbnailListView::BackgroundColour() const {
  return background_.isValid() ? background_ : viewport()->palette().color(QPalette::Base);
}

void ThumbnailListView::SetSelectionColour(const QColor& colour) {
  delegate_->SetSelectionColour(colour);
  viewport()->update();
}

void ThumbnailListView::SetSpacingPixels(int spacing) { setSpacing(spacing); }

void ThumbnailListView::SetInformationLineShown(bool shown) {
  delegate_->SetInformationLineShown(shown);
  doItemsLayout();
}

int ThumbnailListView::PictureHeightForOneRow(int list_height) const {
  const int viewport_height = list_height - 2 * frameWidth() - viewportMargins().top();
  return std::max(1, viewport_height - 2 * spacing() - delegate_->ExtraHeight(font()));
}

int ThumbnailListView::SelectedIndex() const {
  const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
  return selected.isEmpty() ? ThumbnailListModel::kNone : selected.first().row();
}

void ThumbnailListView::SetSelectedIndex(int index) {
  if (!model_ || index < 0 || index >= model_->Count()) {
    ClearSelection();
    return;
  }
  setCurrentIndex(model_->index(index));
}

void ThumbnailListView::ClearSelection() {
  if (selectionModel()) selectionModel()->clear();
}

void ThumbnailListView::ShowSelected() {
  const int index = SelectedIndex();
  if (model_ && index >= 0) scrollTo(model_->index(index));
}

int ThumbnailListView::IndexAt(QPoint point) const {
  const QModelIndex index = indexAt(point);
  return index.isValid() ? index.row() : ThumbnailListModel::kNone;
}

void ThumbnailListView::RedrawEntry(int index) {
  if (model_ && index >= 0 && index < model_->Count()) update(model_->index(index));
}

void ThumbnailListView::Refresh() {
  doItemsLayout();
  viewport()->update();
}

QPoint ThumbnailListView::ViewPosition() const {
  return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void ThumbnailListView::SetViewPosition(QPoint position) {
  horizontalScrollBar()->setValue(position.x());
  verticalScrollBar()->setValue(position.y());
}

Qt::DropAction ThumbnailListView::StartEntryDrag(int index, const QPixmap& icon, QPoint hot_spot) {
  if (!model_ || !model_->Entry(index)) return Qt::IgnoreAction;
  auto* drag = new QDrag(this);
  drag->setMimeData(ThumbnailDragData(ThumbnailDrag{objectName(), index, model_->FileName(index)}));
  if (!icon.isNull()) {
    drag->setPixmap(icon);
    drag->setHotSpot(hot_spot);
  }
  return drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void ThumbnailListView::mousePressEvent(QMouseEvent* event) {
  QListView::mousePressEvent(event);
  emit MousePressed(event->button(), event->modifiers(), event->position().toPoint());
}

void ThumbnailListView::mouseMoveEvent(QMouseEvent* event) {
  QListView::mouseMoveEvent(event);
  emit MouseMoved(event->buttons(), event->modifiers(), event->position().toPoint());
}

void ThumbnailListView::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  emit MouseReleased(event->button(), event->modifiers(), event->position().toPoint());
}

void ThumbnailListView::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  FollowPixelRatio();
  ReportVisibleRows();
  emit Resized();
}

void ThumbnailListView::scrollContentsBy(int dx, int dy) {
  QListView::scrollContentsBy(dx, dy);
  ReportVisibleRows();
}

void ThumbnailListView::ReportVisibleRowsLater() {
  // Entries added one by one lay the list out once, not once per entry.
  if (visible_rows_due_) return;
  visible_rows_due_ = true;
  QTimer::singleShot(0, this, [this] {
    visible_rows_due_ = false;
    ReportVisibleRows();
  });
}

void ThumbnailListView::SetInsertionMarker(int before_index) {
  if (marker_ == before_index) return;
  marker_ = before_index;
  viewport()->update();
}

void ThumbnailListView::paintEvent(QPaintEvent* event) {
  QListView::paintEvent(event);
  if (!model_ || marker_ < 0 || marker_ > model_->Count() || model_->Count() == 0) return;
  // Just before the entry, or just after the last one.
  const bool after_last = marker_ == model_->Count();
  const QRect cell = visualRect(model_->index(after_last ? marker_ - 1 : marker_));
  const int x = after_last ? cell.right() + spacing() / 2 : cell.left() - spacing() / 2;
  QPainter painter(viewport());
  painter.setPen(Qt::NoPen);
  painter.setBrush(SkinColours::kText);
  painter.drawRect(QRect(x - kMarkerWidth / 2, cell.top(), kMarkerWidth, cell.height()));
  constexpr int kCapWidth = 6;
  painter.drawRect(QRect(x - kCapWidth / 2, cell.top(), kCapWidth, kMarkerWidth));
  painter.drawRect(QRect(x - kCapWidth / 2, cell.bottom() - kMarkerWidth + 1, kCapWidth, kMarkerWidth));
}

void ThumbnailListView::ReportVisibleRows() {
  if (!model_ || model_->Count() == 0) return;
  int first = model_->Count(), last = -1;
  const QRect area = viewport()->rect();
  for (int row = 0; row < model_->Count(); ++row) {
    if (visualRect(model_->index(row)).intersects(area)) {
      first = std::min(first, row);
      last = std::max(last, row);
    }
  }
  model_->SetVisibleRows(first, last);
}

// ---- drags ----

QMimeData* ThumbnailDragData(const ThumbnailDrag& drag) {
  auto* data = new QMimeData;
  const QStringList fields{drag.source, QString::number(drag.index), drag.file_name};
  data->setData(QString::fromLatin1(kThumbnailDragMimeType), fields.join(QLatin1Char('\n')).toUtf8());
  return data;
}

std::optional<ThumbnailDrag> ReadThumbnailDrag(const QMimeData* data) {
  const QString type = QString::fromLatin1(kThumbnailDragMimeType);
  if (!data || !data->hasFormat(type)) return std::nullopt;
  const QStringList fields = QString::fromUtf8(data->data(type)).split(QLatin1Char('\n'));
  constexpr int kFields = 3;
  bool ok = false;
  const int index = fields.size() == kFields ? fields[1].toInt(&ok) : -1;
  if (!ok) return std::nullopt;
  return ThumbnailDrag{fields[0], index, fields[2]};
}
