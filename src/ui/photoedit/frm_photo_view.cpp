/*
 * Turns a marked strip entry into the large photo. Clicks in the strip, the previous and next
 * buttons and the arrow keys end in ShowEntry, which skips the photo already on view, sets the
 * chosen icons and has ShowPhoto read the header, fit the view and decode. While shown_file_ is
 * empty, LayOut opens ShowIndex, so a host fills the strip and sets ShowIndex before the window
 * gets its size. ZoomTo and ToggleFit both renew the drag origin, so a drag carries on from the
 * new zoom. One event filter takes the keys before the child controls do.
 */
#include "ui/photoedit/frm_photo_view.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "platform/rounding.h"
#include "ui/controls/abutton.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/busy_pointer.h"
#include "ui/controls/ole_colour.h"
#include "ui/controls/skin.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/photoedit/photo_view_area.h"
#include "ui/photoedit/photo_view_loading.h"
#include "ui/photoedit/photo_viewer_chooser.h"
#include "ui/photoedit/viewer_icon.h"

#include <QApplication>
#include <QBuffer>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

using namespace PhotoViewRules;

namespace {

constexpr QSize kThumbnail{32, 32};
constexpr int kStripHeight = 52;
constexpr int kPanelHeight = 40;
constexpr QSize kArrow{28, kStripHeight};
constexpr QSize kTool{32, 32};
constexpr int kToolIconPx = 20;
constexpr int kArrowIconPx = 18;
constexpr int kStripSpacing = 4;
constexpr int kStripPadding = 3;
constexpr int kArrowFirstRepeatMs = 500;
constexpr int kArrowRepeatMs = 100;

const QColor kBlack(0, 0, 0);
const QColor kLabelGrey(0xC0, 0xC0, 0xC0);  // &H00C0C0C0
const QColor kFrameGrey(0x40, 0x40, 0x40);  // &H404040
const QColor kButtonOver(0x2A, 0x2A, 0x2A);
const QColor kStripSelection(0xFF, 0x80, 0x00);  // the strip's marking colour "255,128,0"

struct ToolLook {
  const char* name;
  const char* icon;
  int tip;
};
// The row number is also the argument of ToolButtonClick and the index into tools_, so the rows
// must stay in the order of the button constants used in that switch.
constexpr ToolLook kTools[kToolButtonCount] = {
    {"ToolButton0", "zoom-in", Texts::kViewerZoomIn},
    {"ToolButton1", "zoom-out", Texts::kViewerZoomOut},
    {"ToolButton2", "arrows-maximize", Texts::kViewerActualSize},
    {"ToolButton3", "arrows-minimize", Texts::kViewerFit},
    {"ToolButton4", "arrow-left", Texts::kViewerPrevious},
    {"ToolButton5", "arrow-right", Texts::kViewerNext},
};

// A label that keeps its whole text and, where the text is wider than the label, draws it shortened
// in the middle (a long file name), the whole text in its tooltip.
class InfoLineLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // Replaces QLabel's own drawing, which would cut the text off at the edge. The tooltip is set
  // here because only painting knows the current width: after a resize the next paint adds or
  // removes it.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width());
    painter.drawText(area, int(alignment()), shown);
    setToolTip(shown == text() ? QString() : text());
  }
};

}  // namespace

// Builds the controls first and the connections after them; the key filter comes last because it
// covers only the children that exist by then. ProcessFunction and ShowIndex still have their
// defaults here, so nothing in the constructor may depend on them.
frmPhotoView::frmPhotoView(AppState& state, PhotoViewerChooser* chooser, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), state_(state), chooser_(chooser) {
  setObjectName(QStringLiteral("frmPhotoView"));
  setWindowTitle(QStringLiteral("frmViewPhoto"));
  QPalette black = palette();
  black.setColor(QPalette::Window, kBlack);
  setPalette(black);
  setAutoFillBackground(true);
  setStyleSheet(QStringLiteral("#frmPhotoView { background: black; }"));

  view_ = new PhotoViewArea(this);
  // The three icons are children of the view, so they float over the photo and LayOut's positions
  // for them count from the view's corner, not the window's.
  exit_ = new ViewerIcon(ViewerIcon::kExit, view_);
  exit_->setObjectName(QStringLiteral("ImageExit"));
  select_ = new ViewerIcon(ViewerIcon::kSelected, view_);
  select_->setObjectName(QStringLiteral("ImageSelect"));
  select_->setToolTip(LanguageText(state_, Texts::kViewerDeselect));
  select_->hide();
  deselect_ = new ViewerIcon(ViewerIcon::kNotSelected, view_);
  deselect_->setObjectName(QStringLiteral("ImageDeSelect"));
  deselect_->setToolTip(LanguageText(state_, Texts::kViewerSelect));
  deselect_->hide();

  model_ = new ThumbnailListModel(state_.DecodeMemory, this);
  model_->SetThumbnailSize(kThumbnail);
  model_->SetMarkingColour(kStripSelection);
  strip_ = new ThumbnailListView(this);
  strip_->setObjectName(QStringLiteral("ImageView"));
  strip_->SetListModel(model_);
  strip_->SetThumbnailSize(kThumbnail);
  strip_->SetHorizontal(true);
  strip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Pixel scrolling makes the hidden scroll bar's value a pixel offset, which ScrollStripToEntry
  // adds to cell positions. Scrolling per item would make that sum meaningless.
  strip_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  strip_->SetShowCaptions(false);
  strip_->SetCellPadding(kStripPadding);
  strip_->SetSpacingPixels(kStripSpacing);
  strip_->SetBackgroundColour(kBlack);
  strip_->SetSelectionColour(kStripSelection);
  strip_->setFrameShape(QFrame::NoFrame);
  strip_->setStyleSheet(QStringLiteral("#ImageView { border: none; background: black; }"));
  // Without tracking, Qt reports mouse moves only while a button is down, and StripHovered would
  // not run on a plain hover.
  strip_->setMouseTracking(true);
  strip_->viewport()->setMouseTracking(true);
  strip_->setToolTip(LanguageText(state_, Texts::kViewerStripTip));

  left_ = MakeButton(this, QStringLiteral("chevron-left"), kArrowIconPx);
  left_->setObjectName(QStringLiteral("CommandLeft"));
  left_->setFixedSize(kArrow);
  right_ = MakeButton(this, QStringLiteral("chevron-right"), kArrowIconPx);
  right_->setObjectName(QStringLiteral("CommandRight"));
  right_->setFixedSize(kArrow);

  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("TextPanel"));
  panel_->setAutoFillBackground(true);
  panel_->setPalette(black);
  const QString label_style =
      QStringLiteral("color: #C0C0C0; background: transparent; font-family: Arial, '%1'; font-size: %2px;")
          .arg(QString::fromLatin1(kInterfaceFamily))
          .arg(kBodyTextPx);
  name_ = new InfoLineLabel(panel_);
  name_->setObjectName(QStringLiteral("LabelName"));
  name_->setStyleSheet(label_style);
  name_->setTextFormat(Qt::PlainText);
  name_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  info_ = new QLabel(panel_);
  info_->setObjectName(QStringLiteral("LabelInfo"));
  info_->setStyleSheet(label_style);
  info_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  info_->setTextFormat(Qt::PlainText);
  for (int i = 0; i < kToolButtonCount; ++i) {
    tools_[i] = MakeButton(panel_, QString::fromLatin1(kTools[i].icon), kToolIconPx);
    tools_[i]->setObjectName(QString::fromLatin1(kTools[i].name));
    tools_[i]->setFixedSize(kTool);
    tools_[i]->setToolTip(LanguageText(state_, kTools[i].tip));
    connect(tools_[i], &AButton::Click, this, [this, i] { ToolButtonClick(i); });
  }

  ApplyLanguage(this, state_);
  // At first the photo is fitted: actual size, previous and next show.
  for (int i : {kZoomIn, kZoomOut, kFitToWindow}) tools_[i]->hide();
  name_->clear();
  info_->clear();
  arrow_timer_.setSingleShot(false);

  connect(exit_, &ViewerIcon::Clicked, this, &frmPhotoView::CloseViewer);
  connect(select_, &ViewerIcon::Clicked, this, &frmPhotoView::ImageSelectClick);
  connect(deselect_, &ViewerIcon::Clicked, this, &frmPhotoView::ImageDeSelectClick);
  connect(strip_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) ShowEntry(index.row());
  });
  connect(strip_, &ThumbnailListView::MouseMoved, this, [this] { StripHovered(); });
  connect(left_, &AButton::MouseDown, this, [this] { ArrowPressed(WheelStep::Back); });
  connect(right_, &AButton::MouseDown, this, [this] { ArrowPressed(WheelStep::Forward); });
  connect(left_, &AButton::MouseUp, this, [this] { ArrowReleased(); });
  connect(right_, &AButton::MouseUp, this, [this] { ArrowReleased(); });
  // The first tick comes after the long delay and shortens the interval for the ticks after it.
  // The held flag is checked again so that a tick arriving after the release does not scroll.
  connect(&arrow_timer_, &QTimer::timeout, this, [this] {
    if (!arrow_held_) {
      arrow_timer_.stop();
      return;
    }
    arrow_timer_.setInterval(kArrowRepeatMs);
    ScrollStripBy(arrow_step_);
  });

  connect(view_, &PhotoViewArea::Pressed, this, [this](QPoint point) {
    press_point_ = point;
    NoteDragOrigin();
  });
  connect(view_, &PhotoViewArea::Dragged, this, [this](QPoint point) {
    if (!view_->HasPicture()) return;
    // The offset is worked out from the press and not from the previous move, so rounding does not
    // add up. With the picture's origin at (-300, -200) the drag starts at scroll (300, 200); a
    // press at (400, 400) dragged to (350, 380) gives (350, 220).
    view_->SetScroll(press_origin_ - QPointF(point - press_point_));
  });
  // Takes the focus back after StripHovered has given it to the strip, as soon as the pointer
  // moves over the photo.
  connect(view_, &PhotoViewArea::MovedWithoutButton, this, [this] {
    if (!view_->hasFocus()) view_->setFocus(Qt::MouseFocusReason);
  });
  connect(view_, &PhotoViewArea::DoubleClicked, this, [this](QPoint point) {
    // The double-click's place is the last press's.
    press_point_ = point;
    if (view_->HasPicture()) ToggleFit();
  });
  connect(view_, &PhotoViewArea::Wheeled, this, [this](int delta, QPointF point) {
    // A fitted photo ignores the wheel; zooming starts only after a double-click or the actual
    // size button has left the fitted state.
    if (view_->FitMode() || !view_->HasPicture()) return;
    ZoomTo(WheelZoom(view_->Zoom(), delta, MinimumZoom()), point);
  });

  // The window sees every key first, wherever the focus is inside it.
  installEventFilter(this);
  // The search goes through all levels, so the strip's viewport and the buttons inside the panel
  // are covered too. A child created later needs its own call, or its keys pass the viewer by.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  for (QWidget* child : {static_cast<QWidget*>(left_), static_cast<QWidget*>(right_)})
    child->setFocusPolicy(Qt::NoFocus);
  // Like the arrows, the tool buttons take no focus, so a click on one leaves it with the view or
  // the strip.
  for (AButton* tool : tools_) tool->setFocusPolicy(Qt::NoFocus);
}

// The hook made in StripHovered holds a callback with this object in it, and the shared router is
// not the viewer's own. This covers a viewer deleted without CloseViewer; the strip still exists
// here, as child widgets go later, in the base destructor.
frmPhotoView::~frmPhotoView() {
  if (state_.MouseWheel && state_.MouseWheel->Hooked() == strip_) state_.MouseWheel->UnhookMouseWheel();
}

// Draws the icon in the label grey and hands it over as PNG bytes made in memory, the form in
// which the button is given its picture. The parent given owns the button.
AButton* frmPhotoView::MakeButton(QWidget* parent, const QString& icon, int icon_px) {
  auto* button = new AButton(parent);
  button->SetButtonType(AButton::kLookFlatPicture);
  button->SetColorScheme(AButton::kSchemeCustom);
  button->SetBackColor(ToOleColour(kBlack));
  button->SetBackOver(ToOleColour(kButtonOver));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  SkinIconImage(icon, icon_px, kLabelGrey).save(&buffer, "PNG");
  button->SetImagen(png);
  return button;
}

AButton* frmPhotoView::ToolButton(int index) const {
  return index >= 0 && index < kToolButtonCount ? tools_[index] : nullptr;
}

// Asked anew at each use because ProcessFunction is public and may be set after construction. A
// true result also means that chooser_ may be used without a null check.
bool frmPhotoView::SelectionMode() const { return ProcessFunction == kSelectionMode && chooser_; }

// The geometry is set before maximising so that the window opens on the screen it belongs to; the
// primary screen stands in when it has none.
void frmPhotoView::ShowMaximised() {
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (screen) setGeometry(screen->geometry());
  showMaximized();
  raise();
  activateWindow();
}

// The count is fetched at the first show because the mode is not settled in the constructor. Later
// counts come from the chooser's answers to adding and deleting a photo.
void frmPhotoView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_once_) return;
  shown_once_ = true;
  if (SelectionMode()) SetInfoCount(chooser_->SelectImageCount());
}

void frmPhotoView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !view_->hasFocus()) view_->setFocus();
}

// Replaces the strip's content row for row. The order must stay that of the source, since in
// selection mode the same index is passed to the chooser. An entry with neither picture nor file
// name stays as a blank cell, which ShowEntry ignores. Clearing the shown file lets the next
// layout open ShowIndex.
void frmPhotoView::CopyImageThumbs(const ThumbnailListModel& list) {
  BusyPointer busy;
  model_->Clear();
  const int count = list.Count();
  if (count > 0) model_->AppendMany(count);
  for (int i = 0; i < count; ++i) {
    const QString file = list.FileName(i);
    const QImage picture = list.Picture(i);
    // Only the name line is copied: lines 1 and 2 hold the sort keys of the list copied from.
    model_->SetCaptionText(i, 0, list.CaptionText(i, 0));
    if (!picture.isNull()) {
      model_->SetFileName(i, file);
      model_->SetPicture(i, picture);
    } else if (!file.isEmpty()) {
      model_->LoadFile(i, file);  // the list had not drawn it yet
    }
  }
  shown_file_.clear();
  strip_->Refresh();
}

void frmPhotoView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void frmPhotoView::LayOut() {
  LayoutInput in;
  in.window = size();
  in.strip_height = kStripHeight;
  in.panel_height = kPanelHeight;
  in.arrow = kArrow;
  in.icon = QSize(ViewerIcon::kSidePx, ViewerIcon::kSidePx);
  in.tool = kTool;
  in.name_height = name_->fontMetrics().height() + 4;
  // The count line is measured before the layout is computed, because its width decides where the
  // name must end and where the count starts.
  info_->adjustSize();
  in.info_width = info_->width();
  layout_ = LayOutViewer(in);

  view_->setGeometry(layout_.view);
  select_->move(layout_.select_icon.topLeft());
  deselect_->move(layout_.select_icon.topLeft());
  exit_->move(layout_.exit_icon.topLeft());
  left_->move(layout_.left_arrow.topLeft());
  right_->move(layout_.right_arrow.topLeft());
  strip_->setGeometry(layout_.strip);
  panel_->setGeometry(layout_.panel);
  for (int i = 0; i < kToolButtonCount; ++i) tools_[i]->move(layout_.tools[i].topLeft());
  name_->setGeometry(layout_.name);
  name_->raise();
  info_->setGeometry(layout_.info_left_fitted, layout_.info_top, info_->width(), layout_.name.height());
  // The line above placed the count for the fitted state; this moves it when the zoom buttons are
  // showing.
  SetInfoLeft(!view_->FitMode());
  update();

  // Runs after the view has its new size, which ShowPhoto passes on when it reads the header. Once
  // a photo is shown, later resizes skip this; as long as none has been, each layout tries again.
  if (shown_file_.isEmpty() && ShowIndex >= 0 && ShowIndex < model_->Count()) {
    strip_->SetSelectedIndex(ShowIndex);
    ShowEntry(ShowIndex);
  }
}

void frmPhotoView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBlack);
  painter.setPen(QPen(kFrameGrey, 1));
  painter.setBrush(Qt::NoBrush);
  // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and height, so
  // a frame 100 pixels wide is drawn as 99 to stay inside its area.
  painter.drawRect(layout_.frame.adjusted(0, 0, -1, -1));
}

// A new number can change the width of the text, for example from 9 to 10, so the whole panel is
// laid out again and not just the label.
void frmPhotoView::SetInfoCount(int count) {
  info_->setText(SelectionCountLine(state_, count));
  info_->adjustSize();
  LayOut();
}

void frmPhotoView::SetInfoLeft(bool zoomed) {
  // The count stands left of the buttons that show: actual size alone, or the three zoom buttons.
  info_->move(zoomed ? layout_.info_left_zoomed : layout_.info_left_fitted, layout_.info_top);
}

// Does not move the strip's mark: callers set it first. The comparison with shown_file_ saves a
// second decoding when the current photo is clicked again.
void frmPhotoView::ShowEntry(int index) {
  if (index < 0 || index >= model_->Count()) return;
  const QString file = model_->FileName(index);
  if (file.isEmpty() || file == shown_file_) return;
  if (SelectionMode()) {
    const bool chosen = chooser_->IsEntrySelected(index);
    select_->setVisible(chosen);
    deselect_->setVisible(!chosen);
  }
  (void)ShowPhoto(file);  // a photo that cannot be shown leaves the one before in place
}

// Fails in two ways. If the header cannot be read, nothing has changed yet and the earlier photo
// stays with its name; if decoding fails, the name has already been replaced, so the view is
// emptied. shown_file_ is set only on success.
bool frmPhotoView::ShowPhoto(const QString& file) {
  const qreal ratio = view_->devicePixelRatioF() > 0 ? view_->devicePixelRatioF() : 1;
  // The size is in device pixels, so that the photo can be read sharp enough for a scaled screen:
  // at ratio 1.5 a view 1280 wide asks for 1920. Halves go to the even number, so 855 gives 1282.5
  // and then 1282.
  const int view_w = int(RoundHalfEven(view_->width() * ratio));
  const int view_h = int(RoundHalfEven(view_->height() * ratio));
  Result<ViewerPhotoHeader> header = ReadViewerPhotoHeader(file, QSize(view_w, view_h));
  if (!header) return false;
  name_->setText(PhotoInfoLine(state_, header->facts));
  ShowFitted();

  BusyPointer busy;
  Result<QImage> picture = DecodeViewerPhoto(file, *header);
  if (!picture) {
    // The info line names this photo now: the view does not go on showing another.
    view_->Clear();
    return false;
  }
  QImage shown = *picture;
  // At a ratio of 1 the picture's logical size equals its pixel count; with another ratio Qt would
  // divide it.
  shown.setDevicePixelRatio(1);
  view_->SetPicture(shown);
  QCoreApplication::processEvents();
  shown_file_ = file;
  return true;
}

void frmPhotoView::ShowFitted() {
  tools_[kActualSize]->show();
  for (int i : {kZoomIn, kZoomOut, kFitToWindow}) tools_[i]->hide();
  SetInfoLeft(false);
  view_->SetFitMode(true);
  view_->unsetCursor();
}

// Changes the buttons, the count's place and the pointer, but not the zoom: ToggleFit sets that
// straight afterwards.
void frmPhotoView::ShowZoomed() {
  for (int i : {kZoomIn, kZoomOut, kFitToWindow}) tools_[i]->show();
  tools_[kActualSize]->hide();
  SetInfoLeft(true);
  view_->setCursor(Qt::OpenHandCursor);
}

void frmPhotoView::ToggleFit() {
  if (view_->FitMode()) {
    BusyPointer busy;
    ShowZoomed();
    // Actual size about the point of the last press, which stays where it is.
    view_->ZoomAbout(kActualZoom, press_point_);
  } else {
    ShowFitted();
  }
  NoteDragOrigin();
}

void frmPhotoView::NoteDragOrigin() {
  // A drag goes on from where the picture stands now, also when the zoom changed under the button.
  press_origin_ = -view_->Origin();
}

// The namespace must be written out, because this method hides the function of the same name.
double frmPhotoView::MinimumZoom() const {
  return PhotoViewRules::MinimumZoom(QSizeF(view_->size()), view_->PictureSize());
}

// Returns early when a step gives the zoom already set, as at either limit, so the view is not
// moved for nothing.
void frmPhotoView::ZoomTo(int zoom, QPointF anchor) {
  if (std::abs(view_->Zoom() - zoom) < 1e-9) return;
  view_->ZoomAbout(zoom, anchor);
  NoteDragOrigin();
}

// Public, so the zoom cases check the state themselves and do not count on their buttons being
// hidden while the photo is fitted.
void frmPhotoView::ToolButtonClick(int index) {
  QCoreApplication::processEvents();
  const QPointF centre(view_->width() / 2.0, view_->height() / 2.0);
  switch (index) {
    case kZoomIn:
      if (!view_->FitMode() && view_->HasPicture()) ZoomTo(ZoomInStep(view_->Zoom()), centre);
      break;
    case kZoomOut:
      if (!view_->FitMode() && view_->HasPicture()) ZoomTo(ZoomOutStep(view_->Zoom(), MinimumZoom()), centre);
      break;
    case kActualSize:
    case kFitToWindow:
      if (view_->HasPicture()) {
        // A button click has no place in the photo, so the middle of the view becomes the point
        // that ToggleFit zooms about, in place of an old press.
        if (view_->FitMode()) press_point_ = centre.toPoint();
        ToggleFit();
      }
      break;
    case kPrevious:
      StepBy(-1, true);
      break;
    case kNext:
      StepBy(1, true);
      break;
    default:
      break;
  }
}

// With show false only the mark moves, which is what a key press wants; the tool buttons pass true
// and load the photo at once. No result from StepEntry means there is nowhere to go, and nothing
// changes.
void frmPhotoView::StepBy(int step, bool show) {
  const std::optional<int> next = StepEntry(strip_->SelectedIndex(), model_->Count(), step);
  if (!next) return;
  strip_->SetSelectedIndex(*next);
  strip_->viewport()->update();
  ScrollStripToEntry(*next);
  if (!show) return;
  // Lets the strip paint its new mark before the decoding holds up the thread.
  QCoreApplication::processEvents();
  ShowEntry(*next);
  QCoreApplication::processEvents();
}

void frmPhotoView::ScrollStripToEntry(int index) {
  if (index < 0 || index >= model_->Count()) return;
  const QRect cell = strip_->visualRect(model_->index(index));
  const QRect shown = strip_->viewport()->rect();
  QScrollBar* bar = strip_->horizontalScrollBar();
  StripGeometry geometry;
  geometry.fully_visible = shown.contains(cell);
  geometry.scroll = bar->value();
  // The cell's place is relative to the visible part, so the scroll value is added to get its
  // place in the whole strip: a cell at 640 with the bar at 300 lies at 940. An empty answer
  // leaves the bar where it is.
  geometry.entry_x = cell.x() + bar->value();
  geometry.strip_width = shown.width();
  geometry.thumbnail_width = cell.width();
  geometry.gap = strip_->spacing();
  if (const std::optional<int> scroll = StripScrollForEntry(geometry)) {
    bar->setValue(*scroll);
    strip_->viewport()->update();
  }
}

void frmPhotoView::ScrollStripBy(WheelStep step) { ScrollListByCell(*strip_, step); }

// Takes effect over successive mouse moves: the first hooks the wheel to the strip, a later one
// gives the strip the focus if it lacks it, and from then on the first test returns at once. If
// another list has taken the router meanwhile, the next move hooks it back.
void frmPhotoView::StripHovered() {
  MouseWheelRouter& router = state_.MouseWheel ? *state_.MouseWheel : own_wheel_;
  if (strip_->hasFocus() && router.Hooked() == strip_) return;
  if (router.Hooked() == strip_ && router.MouseWheelTarget() == WheelTarget::PhotoViewer) {
    strip_->setFocus(Qt::MouseFocusReason);
    return;
  }
  router.HookMouseWheel(strip_, WheelTarget::PhotoViewer, [this](WheelStep step) { ScrollStripBy(step); });
}

// Scrolls at once, so a short click still moves one step. Held for 750 ms, the arrow scrolls at 0,
// 500, 600 and 700 ms, four steps in all.
void frmPhotoView::ArrowPressed(WheelStep step) {
  arrow_held_ = true;
  arrow_step_ = step;
  ScrollStripBy(step);
  arrow_timer_.setInterval(kArrowFirstRepeatMs);
  arrow_timer_.start();
}

void frmPhotoView::ArrowReleased() {
  arrow_held_ = false;
  arrow_timer_.stop();
}

// Named after the icon clicked, not the result: a click on the "not selected" icon chooses the
// photo. The list of photos goes by file name and the marking by index, so both calls are needed
// to keep the chooser in step.
void frmPhotoView::ImageDeSelectClick() {
  deselect_->hide();
  select_->show();
  if (!SelectionMode()) return;
  const int index = strip_->SelectedIndex();
  if (index < 0 || index >= model_->Count()) return;
  const int count = chooser_->AddPhoto(model_->FileName(index));
  chooser_->SelectEntry(index);
  SetInfoCount(count);
}

// The counterpart: a click on the "selected" icon takes the marked entry's photo out of the
// choice.
void frmPhotoView::ImageSelectClick() {
  select_->hide();
  deselect_->show();
  if (!SelectionMode()) return;
  const int index = strip_->SelectedIndex();
  if (index < 0 || index >= model_->Count()) return;
  const int count = chooser_->DeletePhoto(model_->FileName(index));
  chooser_->DeselectEntry(index);
  SetInfoCount(count);
}

// The timer and both wheel routers are let go before the lists are emptied, so no late scroll
// reaches a closed viewer.
void frmPhotoView::CloseViewer() {
  hide();
  ArrowReleased();
  if (state_.MouseWheel && state_.MouseWheel->Hooked() == strip_) state_.MouseWheel->UnhookMouseWheel();
  if (own_wheel_.Hooked()) own_wheel_.UnhookMouseWheel();
  if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) main->update();
  model_->Clear();
  view_->Clear();
  shown_file_.clear();
  // Receivers still find a living object, but its strip and file name are already empty. Deletion
  // waits for the event loop because this runs inside a signal of the exit icon or inside the
  // event filter, whose objects must outlive the call.
  emit Closed();
  deleteLater();
}

// Reports every key as handled, so the strip never applies its own arrow key movement on top of
// StepBy.
bool frmPhotoView::KeyDown(int key) {
  if (key == Qt::Key_Left) StepBy(-1, false);
  if (key == Qt::Key_Right) StepBy(1, false);
  return true;
}

// The slower work waits for the release: holding Right across ten entries moves the mark ten times
// but loads one photo, the one marked at the end. Space acts by whichever icon is visible.
bool frmPhotoView::KeyUp(int key) {
  switch (key) {
    case Qt::Key_Escape:
      CloseViewer();
      return true;
    case Qt::Key_Space:
      if (select_->isVisible())
        ImageSelectClick();
      else
        ImageDeSelectClick();
      return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
      const int index = strip_->SelectedIndex();
      if (index < 0 || index >= model_->Count()) return false;
      ShowEntry(index);
      return true;
    }
    default:
      return true;
  }
}

// Returning true stops the event before the control under the focus sees it; everything except key
// presses and releases goes on unchanged.
bool frmPhotoView::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys of a window of another kind (a tip) are not the viewer's.
    if (!widget || widget->window() != this) return QWidget::eventFilter(watched, event);
    if (type == QEvent::KeyPress) return KeyDown(key->key());
    // A held key repeats its press and release; the photo follows when the key is let go.
    if (key->isAutoRepeat()) return true;
    return KeyUp(key->key());
  }
  return QWidget::eventFilter(watched, event);
}
