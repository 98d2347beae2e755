#include "ui/print/frm_photo_print_preview.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/output/task_codes.h"
#include "engine/output/work_tasks.h"
#include "platform/result.h"
#include "ui/controls/skin.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/controls/window_services.h"
#include "ui/output/progress_window.h"
#include "ui/print/print_windows.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// The design's twips at 15 to a pixel.
constexpr int kEdgePx = 75 / 15;        // window edges, title items
constexpr int kBackInsetPx = 100 / 15;  // the back button, the captions and lines
constexpr int kInnerPx = 15 / 15;       // inside the container
constexpr int kTitleHeightPx = 570 / 15;
constexpr int kCurrencyGapPx = 300 / 15;
constexpr int kBackWidthPx = 1395 / 15;
constexpr int kButtonHeightPx = 450 / 15;
constexpr int kUploadWidthPx = 2550 / 15;
constexpr int kUploadHeightPx = 510 / 15;
// The groups' thumbnails and the gaps between them.
constexpr QSize kThumbnail(180, 135);
constexpr int kGap = 10;
constexpr int kListInsetPx = 4;  // the groups' lists stand clear of the viewport's edges
constexpr int kCaptionPointSize = 14;
constexpr int kNameLine = 2;   // the photo's name, right under the picture
constexpr int kCountLine = 1;  // the photo's own count and its unit
const QColor kCaptionColour(253, 152, 0);

// The dotted light-grey separator under a group.
class DottedLine : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QPen pen(QColor(0xC8, 0xC8, 0xC8), 1, Qt::DotLine);
    painter.setPen(pen);
    painter.drawLine(0, height() / 2, width(), height() / 2);
  }
};

// A font made larger, whether it is given in points or in pixels.
void Enlarge(QFont& font, double factor) {
  if (font.pointSizeF() > 0)
    font.setPointSizeF(font.pointSizeF() * factor);
  else if (font.pixelSize() > 0)
    font.setPixelSize(int(font.pixelSize() * factor + 0.5));
}

QLabel* TitleLabel(QWidget* parent, const QString& text, const char* name) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

}  // namespace

frmPhotoPrintPreview::frmPhotoPrintPreview(AppState& state, PrintPreviewHost& host, QWidget* parent)
    : QWidget(parent),
      state_(state),
      host_(host),
      container_(new QWidget(this)),
      title_(new QWidget(container_)),
      heading_(TitleLabel(title_, LanguageText(state, Texts::kPrintPreviewHeading), "LabelInfo4")),
      total_caption_(TitleLabel(title_, LanguageText(state, Texts::kPrintTotalCaption), "Label2")),
      total_(TitleLabel(title_, QString(), "Label4")),
      currency_(TitleLabel(title_, LanguageText(state, Texts::kPrintCurrency), "Label3")),
      sort_caption_(TitleLabel(title_, LanguageText(state, Texts::kAutoFillOrder), "LabelInfo3")),
      sort_(new QComboBox(title_)),
      panel_(new QScrollArea(container_)),
      strip_(new QWidget),
      back_(new QPushButton(LanguageText(state, Texts::kPrintBackToList), this)),
      upload_(new QPushButton(this)) {
  setObjectName(QStringLiteral("frmPhotoPrintPreview"));
  container_->setObjectName(QStringLiteral("PictureContainer"));
  title_->setObjectName(QStringLiteral("PictureTitle"));
  panel_->setObjectName(QStringLiteral("PicturePanel"));
  strip_->setObjectName(QStringLiteral("PictureScroll"));
  sort_->setObjectName(QStringLiteral("Combo1"));
  back_->setObjectName(QStringLiteral("Command2"));
  upload_->setObjectName(QStringLiteral("Command1"));
  setAttribute(Qt::WA_StyledBackground);
  SetSkinPart(this, QStringLiteral("clientform"));
  container_->setAttribute(Qt::WA_StyledBackground);
  SetSkinPart(container_, QStringLiteral("clientarea"));
  SetSkinPart(upload_, QStringLiteral("upload"));

  QFont heading_font = heading_->font();
  heading_font.setBold(true);
  Enlarge(heading_font, 1.3);
  heading_->setFont(heading_font);
  QFont total_font = total_->font();
  total_font.setBold(true);
  total_font.setPointSize(12);
  total_->setFont(total_font);
  QPalette orange = total_->palette();
  orange.setColor(QPalette::WindowText, kCaptionColour);
  total_->setPalette(orange);
  sort_->addItem(LanguageText(state_, Texts::kSortByName));
  sort_->addItem(LanguageText(state_, Texts::kSortByCount));
  sort_->setCurrentIndex(0);

  panel_->setFrameShape(QFrame::NoFrame);
  panel_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  panel_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  panel_->setWidgetResizable(false);
  panel_->setWidget(strip_);
  panel_->viewport()->setAutoFillBackground(true);
  panel_->viewport()->setPalette(QPalette(Qt::white));
  strip_->setAutoFillBackground(true);
  strip_->setPalette(QPalette(Qt::white));

  for (int k = 0; k < kPrintSizeCount; ++k) {
    auto* caption = new QLabel(strip_);
    caption->setObjectName(QStringLiteral("Label1_%1").arg(k));
    QFont bold = caption->font();
    bold.setBold(true);
    Enlarge(bold, 1.15);
    caption->setFont(bold);
    caption->setPalette(orange);
    auto* model = new ThumbnailListModel(state_.DecodeMemory, this);
    model->SetThumbnailSize(kThumbnail);
    auto* list = new ThumbnailListView(strip_);
    list->setObjectName(QStringLiteral("PictureList_%1").arg(k));
    list->SetListModel(model);
    list->SetHorizontal(false);
    list->SetThumbnailSize(kThumbnail);
    list->SetSpacingPixels(kGap);
    list->SetBackgroundColour(Qt::white);
    list->setFrameShape(QFrame::NoFrame);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Display only: no selection, no hover band; the viewport scrolls the groups.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setMouseTracking(false);
    list->viewport()->setAttribute(Qt::WA_Hover, false);
    list->viewport()->setMouseTracking(false);
    list->viewport()->installEventFilter(this);
    auto* line = new DottedLine(strip_);
    line->setObjectName(QStringLiteral("Line1_%1").arg(k));
    caption->hide();
    list->hide();
    line->hide();
    captions_[std::size_t(k)] = caption;
    models_[std::size_t(k)] = model;
    lists_[std::size_t(k)] = list;
    lines_[std::size_t(k)] = line;
  }

  upload_->setIcon(SkinIcon(QStringLiteral("upload")));
  upload_->setText(LanguageText(state_, Texts::kTaskUpload));
  upload_->setToolTip(LanguageText(state_, Texts::kPrintUploadTip));
  back_->setMinimumSize(kBackWidthPx, std::max(kButtonHeightPx, kToolbarButtonPx));
  upload_->setMinimumSize(kUploadWidthPx, kUploadHeightPx);
  for (QPushButton* button : {back_, upload_}) button->setAutoDefault(false);

  connect(back_, &QPushButton::clicked, this, &frmPhotoPrintPreview::Command2_Click);
  connect(upload_, &QPushButton::clicked, this, &frmPhotoPrintPreview::Command1_Click);
  connect(sort_, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
  LayOut();
}

frmPhotoPrintPreview::~frmPhotoPrintPreview() = default;

ThumbnailListView* frmPhotoPrintPreview::PictureList(int size) const {
  return ModulePhotoPrint::IsPrintSize(size) ? lists_[std::size_t(size)] : nullptr;
}
QLabel* frmPhotoPrintPreview::Label1(int size) const {
  return ModulePhotoPrint::IsPrintSize(size) ? captions_[std::size_t(size)] : nullptr;
}
QWidget* frmPhotoPrintPreview::Line1(int size) const {
  return ModulePhotoPrint::IsPrintSize(size) ? lines_[std::size_t(size)] : nullptr;
}

void frmPhotoPrintPreview::CopyPreviewThumb(const std::vector<PrintPreviewItem>& items) {
  const auto groups = GroupPrintPreview(state_, items);
  for (int k = 0; k < kPrintSizeCount; ++k) {
    ThumbnailListModel* model = models_[std::size_t(k)];
    model->Clear();
    const PrintPreviewGroup& group = groups[std::size_t(k)];
    for (const int i : group.items) {
      const PrintPreviewItem& item = items[std::size_t(i)];
      const int entry = model->Append();
      if (!item.picture.isNull())
        model->SetPicture(entry, item.picture);
      else if (!item.photo.isEmpty())
        model->LoadFile(entry, item.photo);
      for (const int line : {kNameLine, kCountLine})
        model->SetCaptionFont(entry, line, QStringLiteral("0,0,0"), kCaptionPointSize,
                              QStringLiteral("Arial"), QString());
      model->SetCaptionText(entry, kNameLine, item.caption);
      model->SetCaptionText(entry, kCountLine,
                            PreviewCountText(state_, ModulePhotoPrint::ParsePrintInfo(item.info)));
    }
    captions_[std::size_t(k)]->setText(group.caption);
  }
  // The sort box's choice holds for a new filling as well.
  if (sort_->currentIndex() != 0) Combo1_Click();
}

void frmPhotoPrintPreview::ShowImageList() {
  groups_shown_ = true;
  LayOutGroups();
  total_->setText(host_.PrintListTotalText());
  LayOutTitle();
}

void frmPhotoPrintPreview::LayOutGroups() {
  const int width = panel_->viewport()->width();
  const int list_w = std::max(0, width - 2 * kListInsetPx);
  int y = kEdgePx;
  for (int k = 0; k < kPrintSizeCount; ++k) {
    QLabel* caption = captions_[std::size_t(k)];
    ThumbnailListView* list = lists_[std::size_t(k)];
    QWidget* line = lines_[std::size_t(k)];
    list->ClearSelection();
    const int n = models_[std::size_t(k)]->Count();
    if (n == 0) {
      caption->hide();
      list->hide();
      line->hide();
      continue;  // the next group closes up
    }
    const QSize caption_size = caption->sizeHint();
    caption->setGeometry(kBackInsetPx, y, std::max(caption_size.width(), width - 2 * kBackInsetPx),
                         caption_size.height());
    y += caption_size.height();
    QStyleOptionViewItem option;
    option.initFrom(list);
    const QSize cell = list->itemDelegate()->sizeHint(option, models_[std::size_t(k)]->index(0));
    const PreviewGrid grid = PreviewGridFor(list_w, cell.width(), cell.height(), list->spacing(), n);
    list->setGeometry(kListInsetPx, y, list_w, grid.height);
    list->Refresh();
    // The list wraps its entries itself; where its rows need more room than the grid gives (a cell
    // that fits only without the closing gap), it gets that room, so that no row is cut off.
    const QRect last = list->visualRect(models_[std::size_t(k)]->index(n - 1));
    const int needed = last.bottom() + 1 + list->verticalScrollBar()->value() + list->spacing();
    const int height = std::max(grid.height, needed);
    if (height != grid.height) list->setGeometry(kListInsetPx, y, list_w, height);
    y += height;
    line->setGeometry(kBackInsetPx, y, std::max(0, width - 2 * kBackInsetPx), 2);
    y += 2 * 2;
    caption->show();
    list->show();
    line->show();
  }
  strip_->resize(width, y + kEdgePx);
}

void frmPhotoPrintPreview::Combo1_Click() {
  const PreviewSort sort = sort_->currentIndex() == 1 ? PreviewSort::ByCount : PreviewSort::ByName;
  const QString unit = LanguageText(state_, Texts::kPrintCountUnit);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (int k = 0; k < kPrintSizeCount; ++k) {
    ThumbnailListModel* model = models_[std::size_t(k)];
    ThumbnailListView* list = lists_[std::size_t(k)];
    list->setUpdatesEnabled(false);
    std::vector<QString> names;
    std::vector<std::int32_t> counts;
    std::vector<quint64> ids;
    for (int i = 0; i < model->Count(); ++i) {
      names.push_back(model->CaptionText(i, kNameLine));
      const QString count = model->CaptionText(i, kCountLine);
      counts.push_back(count.left(std::max(0, int(count.size() - unit.size()))).toInt());
      ids.push_back(model->Entry(i)->id);
    }
    const std::vector<int> order = PreviewSortOrder(names, counts, sort);
    // Bring the entry due at each place there, front to back.
    for (int place = 0; place < int(order.size()); ++place) {
      const quint64 id = ids[std::size_t(order[std::size_t(place)])];
      for (int at = place; at < model->Count(); ++at) {
        if (model->Entry(at)->id != id) continue;
        if (at != place) model->Move(at, place);
        break;
      }
    }
    list->setUpdatesEnabled(true);
  }
  QApplication::restoreOverrideCursor();
}

void frmPhotoPrintPreview::Command2_Click() {
  hide();
  host_.Windows().ShowPhotoPrintList();
  Unload();
}

void frmPhotoPrintPreview::Command1_Click() {
  if (uploading_) return;  // a click that arrives while the login or the task runs
  uploading_ = true;
  QPointer<frmPhotoPrintPreview> self(this);
  state_.CurrentUserID.clear();
  host_.ShowLogin(window());
  if (!self) return;
  if (state_.CurrentUserID.isEmpty()) {
    uploading_ = false;  // refused or abandoned: the preview stays as it was
    return;
  }
  PrintPreviewHost& host = host_;
  TaskInputs inputs;
  SkipFailedStep(host.Tasks().StartTask(QString::fromLatin1(kTaskUploadAlbum), inputs),
                 "the progress window is modal, so no other task runs while this window takes a click");
  // The order posting may have unloaded the window by now.
  if (self) uploading_ = false;
}

void frmPhotoPrintPreview::Unload() { deleteLater(); }

bool frmPhotoPrintPreview::eventFilter(QObject* watched, QEvent* event) {
  // The groups' lists never scroll themselves: the wheel over them scrolls the viewport.
  if (event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    QScrollBar* bar = panel_->verticalScrollBar();
    bar->setValue(bar->value() - wheel->angleDelta().y() / 120 * bar->singleStep() * 3);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void frmPhotoPrintPreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void frmPhotoPrintPreview::LayOut() {
  const int w = width(), h = height();
  const int upload_w = std::max(upload_->minimumWidth(), upload_->sizeHint().width());
  const int upload_h = std::max(upload_->minimumHeight(), upload_->sizeHint().height());
  const int back_w = std::max(back_->minimumWidth(), back_->sizeHint().width());
  const int back_h = std::max(back_->minimumHeight(), back_->sizeHint().height());
  back_->setGeometry(kBackInsetPx, h - kBackInsetPx - back_h, back_w, back_h);
  upload_->setGeometry(w - kEdgePx - upload_w, h - kEdgePx - upload_h, upload_w, upload_h);
  const int container_h = std::max(0, upload_->y() - kEdgePx - kEdgePx);
  container_->setGeometry(kEdgePx, kEdgePx, std::max(0, w - 2 * kEdgePx), container_h);
  const int inner_w = std::max(0, container_->width() - 2 * kInnerPx);
  title_->setGeometry(kInnerPx, kInnerPx, inner_w, kTitleHeightPx);
  const int panel_top = kInnerPx + kTitleHeightPx + kInnerPx;
  panel_->setGeometry(kInnerPx, panel_top, inner_w, std::max(0, container_h - panel_top - kInnerPx));
  // Once shown, the groups follow the viewport's width, so that no row is cut off; before that the
  // strip and the lists only widen with it.
  if (groups_shown_) {
    LayOutGroups();
    LayOutTitle();
    return;
  }
  const int strip_w = panel_->viewport()->width();
  strip_->resize(strip_w, strip_->height());
  for (int k = 0; k < kPrintSizeCount; ++k) {
    ThumbnailListView* list = lists_[std::size_t(k)];
    list->resize(std::max(0, strip_w - 2 * kListInsetPx), list->height());
    QWidget* line = lines_[std::size_t(k)];
    line->resize(std::max(0, strip_w - 2 * kBackInsetPx), line->height());
  }
  LayOutTitle();
}

void frmPhotoPrintPreview::LayOutTitle() {
  const int h = title_->height();
  const auto place = [h](QWidget* widget, int x) {
    const QSize size = widget->sizeHint();
    widget->setGeometry(x, (h - size.height()) / 2, size.width(), size.height());
  };
  place(heading_, kEdgePx);
  const QSize sort_size(std::max(sort_->sizeHint().width(), 120), sort_->sizeHint().height());
  int x = title_->width() - kEdgePx - sort_size.width();
  sort_->setGeometry(x, (h - sort_size.height()) / 2, sort_size.width(), sort_size.height());
  x -= kEdgePx + sort_caption_->sizeHint().width();
  place(sort_caption_, x);
  x -= kCurrencyGapPx + currency_->sizeHint().width();
  place(currency_, x);
  x -= kEdgePx + total_->sizeHint().width();
  place(total_, x);
  x -= kEdgePx + total_caption_->sizeHint().width();
  place(total_caption_, x);
}
