// The one thumbnail list of the program (page strip, photo tray, resource lists, photo chooser): a
// model of entries, each a picture, a file name and caption lines 0 to 2 with their own font and
// colour; a view; and the delegate that draws an entry. Pictures load off the UI thread, the visible
// entries first, decoded straight to thumbnail size at the screen's pixel ratio; pictures from a web
// address come only from the host the list is given. The selection and hover bands take their colours
// from the palette, which the program's style sheet sets. A list of photos marks an entry whose photo
// cannot be used with the warning mark, its reason the entry's tip.
#pragma once

#include "imaging/picture_problem.h"

#include <QAbstractListModel>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QListView>
#include <QMimeData>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>
#include <QUrl>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DecodeBudget;
class DecodeStop;
class QDrag;
struct PictureInfo;
class QNetworkAccessManager;

// What a drag started from a list carries: the list's name (its objectName, by which drop targets
// know the source), the entry and its file name.
struct ThumbnailDrag {
  QString source;
  int index = -1;
  QString file_name;
};
inline constexpr char kThumbnailDragMimeType[] = "application/x-velloran-thumbnail";
// The mime data of a drag, and a drag read back from mime data (nullopt for any other drag).
QMimeData* ThumbnailDragData(const ThumbnailDrag& drag);
std::optional<ThumbnailDrag> ReadThumbnailDrag(const QMimeData* data);

// A caption line as the callers set it. The list draws it in its own type, smaller only when the size
// asks for less than that.
struct ThumbnailCaption {
  QString text;
  QString font_name;  // kept as set
  int size = 0;       // point size; 0: the list's own
  QColor colour;      // invalid: the list's plain caption colour
  QString style;      // "B" bold, "I" italic, "U" underline, any combination
};

struct ThumbnailEntry {
  quint64 id = 0;  // stays with the entry when others are inserted or removed
  QImage picture;
  QString file_name;
  std::array<ThumbnailCaption, 3> captions;
  bool marked = false;        // the name stands on a band of the list's marking colour (the current page)
  QSize source_size;          // the size of the picture in its file (upright), once a load has read it
  QString source_date_taken;  // the date taken that the file's header tells, as it tells it
  PictureProblem problem = PictureProblem::kNone;  // why its photo cannot be used: the entry is marked
};

class ThumbnailListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  static constexpr int kNone = -1;
  static constexpr int kCaptionLines = 3;

  // The list's decodes share the budget with the program's other decodes (a test's list has one of
  // its own); it outlives the list. The list's decodes run on the program's load workers, so that a
  // list that goes waits for none of them: it stops them, and what a stopped one ends with is dropped.
  explicit ThumbnailListModel(DecodeBudget& budget, QObject* parent = nullptr);
  // Stops the list's loads, begun and waiting, and returns at once.
  ~ThumbnailListModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  int Count() const { return int(entries_.size()); }
  int Append();  // an empty entry at the end; answers its index
  // Several empty entries at the end in one step (long lists fill at once); answers the first index.
  int AppendMany(int count);
  int Insert(int at);  // at 0..count; answers the index or kNone
  bool Remove(int at);
  // Moves the entry at from so that it stands before the entry now at to (to = count: at the end).
  bool Move(int from, int to);
  // Empties the list; its loads stop, those waiting for their share of the budget and those begun (a
  // list that turns to other photos), and return at once.
  void Clear();
  const ThumbnailEntry* Entry(int index) const;

  QString FileName(int index) const;
  void SetFileName(int index, const QString& file_name);
  QImage Picture(int index) const;
  void SetPicture(int index, const QImage& picture);  // scaled down to the thumbnail size
  // Loads the file's picture in the background (visible entries first) and sets the file name; the
  // path may be a stored one (backslashes, any letter case).
  void LoadFile(int index, const QString& path);
  // Loads a picture from an http or https address on the allowed host; any other is refused (false).
  // Redirects are followed only within the same scheme, host and port.
  bool LoadAddress(int index, const QUrl& address);
  void SetAllowedHost(const QString& host) { allowed_host_ = host; }
  bool Loading(int index) const;
  int PendingLoads() const { return int(queue_.size() + running_.size() + fetching_.size()); }
  // Stops the loads of files, begun and waiting, and returns at once; what they were to load is kept
  // for ResumeLoads (a window that is hidden for a while). A stopped load hands nothing back.
  void StopLoads();
  // Loads again what StopLoads stopped, of the entries that are still there.
  void ResumeLoads();
  int StoppedLoads() const { return int(stopped_.size()); }
  // How many pictures decode at once (at least 1; 2 unless a caller asks for more).
  void SetLoadThreads(int threads);
  // The memory budget that the list's decodes share with the program's other decodes.
  DecodeBudget* Budget() const { return budget_; }
  // A header value of the entry's file by name ("EXIF_DateTimeOriginal", "Width", ...; the names of
  // PictureParameters), read without decoding; "" when the file cannot be read.
  QString PictureInformation(int index, const QString& name) const;

  QString CaptionText(int index, int line) const;
  void SetCaptionText(int index, int line, const QString& text);
  // Font of a caption line: colour as "r,g,b", size in points, font name and style text.
  void SetCaptionFont(int index, int line, const QString& colour_text, int size, const QString& font_name,
                      const QString& style);
  void SetMarked(int index, bool marked);
  // The words of each reason a photo cannot be used. With them, the list marks an entry whose file
  // does not load as a picture (by the reason its bytes show) and gives the reason as its tip; an
  // entry marked by SetProblem shows so too.
  void SetProblemTexts(std::function<QString(PictureProblem)> texts);
  void SetProblem(int index, PictureProblem problem);
  PictureProblem Problem(int index) const;
  // The reason's words for an entry; empty when its photo can be used or the list has no words.
  QString ProblemText(int index) const;
  // Sorts the entries by the text of a caption line (a plain text comparison).
  void SortByCaption(int line, bool ascending);

  void SetThumbnailSize(QSize size);
  QSize ThumbnailSize() const { return thumbnail_size_; }
  // Pictures are kept at the thumbnail size times the screen's pixel ratio, so they stay sharp.
  void SetDevicePixelRatio(qreal ratio);
  qreal DevicePixelRatio() const { return pixel_ratio_; }
  void SetPlainCaptionColour(const QColor& colour);
  void SetMarkingColour(const QColor& colour);
  QColor PlainCaptionColour() const { return plain_colour_; }
  QColor MarkingColour() const { return marking_colour_; }

  // The rows the view shows now; their pictures load before the others.
  void SetVisibleRows(int first, int last);

 signals:
  void PictureLoaded(int index);
  // A load asked by LoadFile or LoadAddress ended, with a picture or without one.
  void LoadFinished(int index, bool loaded);
  // The last of the list's loads has ended (after its LoadFinished): nothing loads now.
  void LoadsEnded();

 private:
  struct Job {
    quint64 id;
    QString path;
  };
  // What a load under way loads, and the stop it runs under: a load stopped and asked again runs
  // under a new stop, and the old one's answer is known by its stop.
  struct Running {
    QString path;
    std::shared_ptr<DecodeStop> stop;
  };
  struct Channel;
  int IndexOf(quint64 id) const;
  void Changed(int index);
  void StartJobs();
  void Stop(bool keep);
  void Loaded(quint64 id, const DecodeStop* stop, const QImage& picture, const PictureInfo& source,
              PictureProblem problem);
  void Fetched(quint64 id, const QImage& picture, const PictureInfo& source);
  void EndLoad(int index, const QImage& picture, const PictureInfo& source);
  QSize PixelBox() const;  // the thumbnail size in device pixels

  std::vector<ThumbnailEntry> entries_;
  quint64 next_id_ = 1;
  QSize thumbnail_size_{120, 90};
  qreal pixel_ratio_ = 1;
  QColor plain_colour_;    // the design's text colour until a caller sets one
  QColor marking_colour_;  // the design's accent until a caller sets one
  std::deque<Job> queue_;
  QHash<quint64, Running> running_;
  QSet<quint64> fetching_;    // pictures from web addresses on their way or decoding
  std::vector<Job> stopped_;  // what StopLoads stopped, for ResumeLoads
  int load_threads_;
  DecodeBudget* budget_;
  // Called when the list goes, is cleared or stops its loads: its loads give up, begun or waiting.
  std::shared_ptr<DecodeStop> stop_;
  // Where the list's loads hand their pictures back; a load that ends after the list has gone finds
  // it gone there.
  std::shared_ptr<Channel> channel_;
  int visible_first_ = 0, visible_last_ = -1;
  QString allowed_host_;
  QNetworkAccessManager* network_ = nullptr;
  std::function<QString(PictureProblem)> problem_texts_;
};

class ThumbnailDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit ThumbnailDelegate(QObject* parent = nullptr);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  void SetThumbnailSize(QSize size) { thumbnail_size_ = size; }
  // The selection band's colour; an invalid colour (the default) takes the palette's highlight.
  void SetSelectionColour(const QColor& colour) { selection_ = colour; }
  void SetShowCaptions(bool show) { show_captions_ = show; }
  // Whether caption line 1 (information, such as a size or a sort key) shows under the name.
  void SetInformationLineShown(bool shown) { show_information_ = shown; }
  void SetCellPadding(int padding) { padding_ = padding; }
  // What a cell adds to the height of its picture: the padding and the caption lines it shows.
  int ExtraHeight(const QFont& font) const;

 private:
  QSize thumbnail_size_{120, 90};
  int padding_;  // around the picture inside its cell
  QColor selection_;
  bool show_captions_ = true;
  bool show_information_ = true;
};

class ThumbnailListView : public QListView {
  Q_OBJECT

 public:
  explicit ThumbnailListView(QWidget* parent = nullptr);

  void SetListModel(ThumbnailListModel* model);
  ThumbnailListModel* ListModel() const { return model_; }
  void SetThumbnailSize(QSize size);
  void SetHorizontal(bool horizontal);             // one row (the page strip) or a wrapping grid
  void SetBackgroundColour(const QColor& colour);  // an invalid colour leaves it to the style sheet
  QColor BackgroundColour() const;
  void SetSelectionColour(const QColor& colour);
  void SetSpacingPixels(int spacing);
  // Without captions an entry is its picture alone (the page strip); a marked one gets a frame.
  void SetShowCaptions(bool show);
  // The room around each picture inside its cell (4 by default; the page strip's tight row has less).
  void SetCellPadding(int padding);
  // Room above the first row inside the list (a single row centred in a taller list).
  void SetTopMargin(int margin) { setViewportMargins(0, margin, 0, 0); }
  void SetInformationLineShown(bool shown);
  // The picture height whose cells, with their captions and the spacing above and below, fill one row
  // of a list of that height (its frame taken off); at least 1.
  int PictureHeightForOneRow(int list_height) const;
  int SelectedIndex() const;  // kNone when nothing is selected
  void SetSelectedIndex(int index);
  void ClearSelection();
  void ShowSelected();  // scrolls the selected entry into view
  int IndexAt(QPoint point) const;
  void RedrawEntry(int index);
  void Refresh();  // lays the entries out again and redraws the list
  // The scroll position in pixels, read and set (a caller that adds entries puts it back).
  QPoint ViewPosition() const;
  void SetViewPosition(QPoint position);
  // A bar drawn before the entry (count: after the last one) where a dragged entry would go; kNone
  // hides it.
  void SetInsertionMarker(int before_index);
  int InsertionMarker() const { return marker_; }
  // Starts a drag of the entry with the list as its source (ThumbnailDrag), shown by the icon with its
  // hot spot; returns when the drop is done. The callers decide when a press becomes a drag.
  Qt::DropAction StartEntryDrag(int index, const QPixmap& icon = QPixmap(), QPoint hot_spot = QPoint());

 signals:
  void EntrySelected(int index);
  void EntryDoubleClicked(int index);
  // An entry's picture load ended (ThumbnailListModel::LoadFinished).
  void EntryNotice(int index, bool loaded);
  void MousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint point);
  void MouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint point);
  void MouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint point);
  void Resized();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ReportVisibleRows();
  void ReportVisibleRowsLater();
  void FollowPixelRatio();

  QPointer<ThumbnailListModel> model_;
  ThumbnailDelegate* delegate_;
  QColor background_;
  int marker_ = ThumbnailListModel::kNone;
  bool visible_rows_due_ = false;
};
