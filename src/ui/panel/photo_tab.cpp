/*
 * Shows the open work's photos as a tray and brings them into the page's layers. The tray has two
 * lists: the full one, which SortTray orders, and the visible one, which the document rebuilds in
 * ImageUsedCount and the view shows. A second model without a view loads the full list's pictures,
 * which the two colour orders wait for. Mouse events in the view lead to a drag, or on a double
 * click to a photo in the current layer, and RefreshCount then brings the count and the check
 * boxes in line with the tray.
 */
#include "ui/panel/photo_tab.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/core/path_texts.h"
#include "engine/document/photo_problems.h"
#include "engine/document/product_document.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_geometry.h"
#include "engine/layers/layer_info.h"
#include "engine/layers/layer_photos.h"
#include "engine/layers/layer_selection.h"
#include "engine/templates/layer_groups.h"
#include "imaging/page_surface.h"
#include "imaging/picture_file.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "ui/controls/drag_thumbnail.h"
#include "ui/controls/rail_slider.h"
#include "ui/controls/skin.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/controls/thumbnail_sort_list.h"
#include "ui/editor/frm_view.h"
#include "ui/editor/page_drops.h"
#include "ui/panel/master_list_sort.h"
#include "ui/panel/panel_windows.h"
#include "ui/panel/row_layout.h"
#include "ui/panel/thumb_list_binding.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QToolButton>

namespace {
// The sort box's index is used as the order itself, so these texts must keep the sequence that
// Combo4_Change and SortTray test for.
constexpr int kSortTexts[] = {Texts::kSortByName, Texts::kSortByDate, Texts::kSortByHue,
                              Texts::kSortBySimilarity};
// The full list's caption lines that hold its sort keys; line 2 is the name.
constexpr int kSortKeyCaption = 0, kDateCaption = 1;
const QColor kTraySelection(121, 226, 255);
constexpr int kTraySpacing = 4;  // around the tray's cells: the panel's height holds one row and two lines

// Index into PhotoRow's rules and, by position, into the controls array in LayOut. A new entry has
// to be added at the same place in both, and the row's size of 12 has to grow with it.
enum Row : int {
  kImport,
  kDelete,
  kAddFrame,
  kCount,
  kSliderLabel,
  kSlider,
  kSliderValue,
  kSort,
  kSortLabel,
  kSkin,
  kColour,
  kHideUsed
};

constexpr int kCheckGap = 12;

std::vector<RowControl> PhotoRow() {
  using L = RowControl::Left;
  std::vector<RowControl> row(12);
  row[kImport] = {L::Fixed, 4, -1, -1, 4, {85, 22}};
  row[kDelete] = {L::After, 4, kImport, kImport, 0, {85, 22}};
  row[kAddFrame] = {L::After, 4, kDelete, kDelete, 0, {85, 22}};
  // The count's top is the button's top plus half of (button height - half the label height).
  row[kCount] = {L::After, 4, kAddFrame, kAddFrame, int((22 - 21 / 2.0) / 2), {89, 21}};
  row[kSliderLabel] = {L::After, 2, kCount, kCount, 0, {65, 19}};
  row[kSlider] = {L::After, 2, kSliderLabel, kSliderLabel, -2, {132, 17}};
  row[kSliderValue] = {L::After, 4, kSlider, kCount, 0, {35, 19}};
  // From here the row is built from the right edge inwards, each control before the one set last.
  // The hide-used box therefore ends up leftmost of this group, and it is the one that LayOut
  // compares the slider's value label with.
  row[kSort] = {L::FromRight, 4, -1, -1, 5, {95, 22}};
  row[kSortLabel] = {L::Before, 6, kSort, -1, 9, {51, 19}};
  // The check boxes keep a gap between one's text and the next one's box.
  row[kSkin] = {L::Before, kCheckGap, kSortLabel, kImport, 2, {96, 20}};
  row[kColour] = {L::Before, kCheckGap, kSkin, kSkin, 0, {96, 20}};
  row[kHideUsed] = {L::Before, kCheckGap, kColour, kColour, 0, {96, 20}};
  return row;
}
}  // namespace

// Builds the controls, binds the two lists to their models, connects the signals and sorts once.
// The sort must stay last, since it uses the sort box, the colour sort, the count label and the
// check boxes.
PhotoTab::PhotoTab(AppState& state, PhotoTray& tray, frmView& view, PanelWindows& windows, QWidget* parent)
    : QWidget(parent), state_(state), tray_(tray), canvas_(view), windows_(windows) {
  setObjectName(QStringLiteral("ImageViewContainer0"));
  setAttribute(Qt::WA_StyledBackground, true);
  // The index becomes part of the object name and is the number by which Button() finds the
  // control: 0, 1 and 9.
  const auto button = [this](int index, int text, const char* icon, const char* part) {
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("CommandButton%1").arg(index));
    SetSkinPart(b, QLatin1String(part));
    b->setText(LanguageText(state_, text));
    b->setIcon(SkinIcon(QLatin1String(icon)));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
  };
  import_ = button(0, Texts::kImportPhotos, "photo", "highlightsmallbutton");
  delete_ = button(1, Texts::kDeletePhotos, "trash", "smallbutton");
  add_frame_ = button(9, Texts::kAddPhotoFrame, "plus", "smallbutton");
  const auto label = [this](const QString& name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    SetSkinPart(l, QStringLiteral("Label"));
    return l;
  };
  count_ = label(QStringLiteral("PictureCount"), LanguageText(state_, Texts::kPhotoCountStart));
  slider_label_ = label(QStringLiteral("SkinLabel1_11"), LanguageText(state_, Texts::kTransparency));
  slider_value_ = label(QStringLiteral("SkinLabel_Val0"), QStringLiteral("100%"));
  sort_label_ = label(QStringLiteral("SkinLabel1_7"), LanguageText(state_, Texts::kPhotoTabSort));
  sort_label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  slider_ = new RailSlider(this);
  slider_->setObjectName(QStringLiteral("Slider1_0"));
  (void)slider_->SetMax_Min(255, 0);  // 0 to 255 always fits a 32-bit range
  // ValueChanged is not connected yet, so this sets no text; the label was made with "100%" to
  // match the full value.
  slider_->SetValue(255);
  sort_ = new QComboBox(this);
  sort_->setObjectName(QStringLiteral("Combo4"));
  const auto check = [this](const QString& name, int text, bool checked) {
    auto* c = new QCheckBox(LanguageText(state_, text), this);
    c->setObjectName(name);
    SetSkinPart(c, QStringLiteral("Check Box"));
    c->setChecked(checked);
    return c;
  };
  // The boxes take their first state from the tray before their signals are connected, so nothing
  // is written back or recounted here.
  auto_skin_ = check(QStringLiteral("Check3"), Texts::kPhotoAutoSkin, tray_.auto_skin_tone);
  auto_colour_ = check(QStringLiteral("Check1"), Texts::kPhotoAutoColour, tray_.auto_colour);
  hide_used_ = check(QStringLiteral("CheckHideUsedPhoto"), Texts::kHideUsedPhotos, tray_.hide_used);

  model_ = new ThumbnailListModel(state_.DecodeMemory, this);
  model_->SetMarkingColour(kTraySelection);
  model_->SetProblemTexts([this](PictureProblem problem) { return PhotoProblemText(state_, problem); });
  view_ = new ThumbnailListView(this);
  view_->setObjectName(kTraySourceName);
  view_->SetListModel(model_);
  view_->SetBackgroundColour(Qt::white);
  view_->SetSelectionColour(kTraySelection);
  view_->SetSpacingPixels(kTraySpacing);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  binding_ = new ThumbListBinding(tray_.visible, *model_, view_, this);
  // The document rebuilds the tray after every change of the used marks, and writes the count then.
  connect(binding_, &ThumbListBinding::Reloaded, this, &PhotoTab::RefreshCount);
  // The full list takes each picture once it is loaded; the hand-over waits until the binding has
  // finished following the list's change.
  backup_model_ = new ThumbnailListModel(state_.DecodeMemory, this);
  backup_binding_ = new ThumbListBinding(tray_.all, *backup_model_, nullptr, this);
  colour_sort_ = new SortWhenLoaded(*backup_model_, this);
  connect(
      backup_binding_, &ThumbListBinding::FilePictureShown, this,
      [this](int index, const QString& file_name, const QImage& picture) {
        ThumbList& all = tray_.all;
        // The call is queued, so the list may have been sorted or emptied since the picture was
        // loaded. The index counts only while it still names the same file, and a picture that the
        // list already holds is not replaced.
        if (!all.Has(index) || all.FileName(index) != file_name || !all.Picture(index).isNull()) return;
        all.SetPicture(index, picture);
        emit FullListPictureDrawn(index);
      },
      Qt::QueuedConnection);

  connect(auto_colour_, &QCheckBox::toggled, this, [this](bool on) { tray_.auto_colour = on; });
  connect(auto_skin_, &QCheckBox::toggled, this, [this](bool on) { tray_.auto_skin_tone = on; });
  // The flag is stored even without an open work. With one, the document rebuilds the visible list
  // under the new setting.
  connect(hide_used_, &QCheckBox::toggled, this, [this](bool on) {
    tray_.hide_used = on;
    if (ProductDocument* work = state_.CurrentWork.get()) {
      work->ImageUsedCount();
      RefreshCount();
    }
  });
  connect(slider_, &RailSlider::ValueChanged, this, [this] {
    // At least 1, so that the division below holds for an empty range. A value of 128 out of 255
    // gives 50.2 and shows as 50%.
    const int max = std::max(1, int(slider_->Max()));
    slider_value_->setText(QStringLiteral("%1%").arg(int(RoundHalfEven(100.0 * slider_->Value() / max))));
    emit SliderChanged(slider_->Value());
  });
  connect(view_, &ThumbnailListView::EntrySelected, this, [this](int) {
    // A selection that the binding sets while it follows the list is not the user's, and must not
    // make the next mouse move start a drag.
    if (!binding_->Applying()) can_drag_ = true;
  });
  connect(view_, &ThumbnailListView::EntryDoubleClicked, this, [this](int) { DoubleClicked(); });
  connect(view_, &ThumbnailListView::MousePressed, this,
          [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint point) {
            // Only a press on an entry arms a drag and sets the point from which Moved measures
            // the distance; a press on empty ground does neither.
            if (button == Qt::LeftButton && view_->IndexAt(point) >= 0) {
              can_drag_ = true;
              drag_start_ = point;
            }
          });
  connect(view_, &ThumbnailListView::MouseMoved, this,
          [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPoint point) { Moved(buttons, point); });
  connect(view_, &ThumbnailListView::MouseReleased, this, [this] { can_drag_ = false; });
  connect(import_, &QToolButton::clicked, this, [this] {
    if (state_.CurrentWork) windows_.ImportPhotos();
  });
  connect(delete_, &QToolButton::clicked, this, [this] {
    const QStringList files = SelectedFiles();
    if (state_.CurrentWork && !files.isEmpty()) windows_.DeletePhotos(files);
  });
  connect(add_frame_, &QToolButton::clicked, this, &PhotoTab::AddFrame);
  // Moved starts a drag through this function object and not by calling RunDrag, so what a drag
  // does can be exchanged by assigning another function.
  start_drag = [this](int index) { RunDrag(index); };

  for (int text : kSortTexts) sort_->addItem(LanguageText(state_, text));
  // The direction of the next sort, shared by all four orders. The sort at the end of this
  // constructor uses true and flips it, so the user's first sort runs with false, the one after it
  // with true.
  now_sort_ = true;
  // Choosing an order sorts; the first choice at set-up runs on the empty tray and flips NowSort.
  connect(sort_, &QComboBox::activated, this, [this](int) { Combo4_Change(); });
  // The box sends activated for the user's choices only, not for a change made in code, hence the
  // direct call that follows.
  sort_->setCurrentIndex(0);
  Combo4_Change();
}

PhotoTab::~PhotoTab() {
  // Both lists stop before either goes: a list that went first would free the budget that the
  // other's waiting loads would take.
  model_->StopLoads();
  backup_model_->StopLoads();
}

// Finds a button by the number in its object name; any other number gives nullptr, which the
// caller has to expect.
QToolButton* PhotoTab::Button(int index) const {
  switch (index) {
    case 0:
      return import_;
    case 1:
      return delete_;
    case 9:
      return add_frame_;
    default:
      return nullptr;
  }
}

void PhotoTab::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

// Places the row of controls by PhotoRow's rules, gives the view its rectangle and derives the
// picture size from the height left for one row. It runs at every resize, so the thumbnail size
// follows the panel.
void PhotoTab::LayOut() {
  QWidget* controls[] = {import_,       delete_, add_frame_,  count_,     slider_label_, slider_,
                         slider_value_, sort_,   sort_label_, auto_skin_, auto_colour_,  hide_used_};
  const std::vector<RowControl> rules = PhotoRow();
  std::vector<RowItem> row;
  for (std::size_t i = 0; i < rules.size(); ++i)
    row.push_back({controls[i], rules[i], false, controls[i] != slider_});
  LayOutRow(row, width());
  UsePlainSliderLook(*slider_, Qt::white);
  // The value label goes first when the row is short of room.
  if (slider_value_->geometry().right() + 4 > hide_used_->x()) slider_value_->hide();
  const QRect list = StandardListRect(size());
  view_->setGeometry(list);
  // One row of photos with both caption lines under each, the name and the pages that use it; the
  // pictures' boxes are as wide as a landscape photo, so that a name has room under its photo.
  const int height = std::max(16, view_->PictureHeightForOneRow(list.height()));
  // Integer arithmetic: a height of 60 gives a box of 90 x 60, and the lower limit of 16 gives 24
  // x 16.
  const QSize box(height * 3 / 2, height);
  view_->SetThumbnailSize(box);
  // The full list and the hidden model get the same box as the view, so that pictures loaded for
  // the one suit the other.
  tray_.all.SetThumbnailSize(box);
  backup_model_->SetDevicePixelRatio(devicePixelRatioF());
  backup_model_->SetThumbnailSize(box);
}

// Works like a choice in the box. Asking for the same order twice therefore sorts the other way
// round the second time, because SortTray flips the direction.
void PhotoTab::SetSortOrder(int order) {
  sort_->setCurrentIndex(order);
  Combo4_Change();
}

// Name and date need only the files and sort at once. Hue and similarity compare pictures, so they
// are handed to the colour sort, which runs them when the full list has loaded.
void PhotoTab::Combo4_Change() {
  const int order = sort_->currentIndex();
  if (order != kSortHue && order != kSortSimilarity) {
    colour_sort_->Drop();  // the order chosen last is the one that holds
    SortTray(order);
    return;
  }
  // On the pictures that the full list loads, once they are all there; a work closed first drops it.
  colour_sort_->Ask([this, order, work = state_.CurrentWork.get()] {
    // The captured pointer is only compared, never followed: by the time the pictures are there,
    // the work may have been closed or another one opened.
    if (state_.CurrentWork.get() == work) SortTray(order);
  });
}

// Sorts the full list in two steps: the chosen order first puts a key into one caption line of
// each entry, then SortThumbList orders the entries by that line. The visible list is not sorted
// itself but emptied and built again from the document.
void PhotoTab::SortTray(int order) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ThumbList& all = tray_.all;
  all.Select(ThumbList::kNone);
  // Stays -1 for an order that is none of the four; then nothing is sorted and the direction is
  // kept, but the tray is still rebuilt.
  int position = -1;
  switch (order) {
    // The names are compared in upper case and without their hash prefix, so neither letter case
    // nor the prefix affects the order.
    case kSortName:
      for (int i = 0; i < all.Count(); ++i)
        all.SetCaptionText(i, kNameCaption, StripHashPrefix(all.FileName(i).toUpper()));
      position = kNameCaption;
      break;
    case kSortDate:
      for (int i = 0; i < all.Count(); ++i) {
        if (!all.CaptionText(i, kDateCaption).isEmpty()) continue;  // a date key is computed once
        all.SetCaptionText(i, kDateCaption, PhotoDateKeyOfFile(all.FileName(i)));
      }
      position = kDateCaption;
      break;
    case kSortHue: {
      MasterListSortList list(all);
      ModuleComparePhoto::SortPhotosByHue(list, kDateCaption);
      position = kSortKeyCaption;
      break;
    }
    case kSortSimilarity: {
      MasterListSortList list(all);
      ModuleComparePhoto::SortPhotosBySimilarity(list, kDateCaption);
      position = kSortKeyCaption;
      break;
    }
    default:
      break;
  }
  if (position >= 0) {
    SortThumbList(all, position, now_sort_);
    // Flipped after every sort that ran, whichever order it was: a sort by name followed by one by
    // date also changes direction.
    now_sort_ = !now_sort_;
  }
  // Emptied before the document rebuilds it, so that no entry keeps its old place. Without an open
  // work the tray stays empty.
  tray_.visible.Clear();
  if (ProductDocument* work = state_.CurrentWork.get()) work->ImageUsedCount();
  RefreshCount();
  QApplication::restoreOverrideCursor();
}

// Copies the tray's count text, tooltip and flags into the controls. An empty caption leaves the
// last text standing, while the tooltip is replaced even by an empty one.
void PhotoTab::RefreshCount() {
  if (!tray_.count_caption.isEmpty()) count_->setText(tray_.count_caption);
  count_->setToolTip(tray_.count_tooltip);
  // The boxes show the tray's flags, which the tasks that open or make a work also set.
  for (auto [box, flag] :
       {std::pair{auto_colour_, tray_.auto_colour}, std::pair{auto_skin_, tray_.auto_skin_tone},
        std::pair{hide_used_, tray_.hide_used}}) {
    // Without the blocker, a changed hide-used box would run its toggled handler, which has the
    // document recount and calls this method again.
    const QSignalBlocker block(box);
    box->setChecked(flag);
  }
}

// Goes through the check box, so its toggled handler stores the flag and rebuilds the tray. When
// the box already has that state, no signal comes and nothing is rebuilt.
void PhotoTab::SetHideUsed(bool hide) { hide_used_->setChecked(hide); }

// Cuts the entry's thumbnail to the proportions of its photo, whose size comes from the file's
// header and not from a full decode. The thumbnail stays as it is when the index or extension is
// unknown, the file can't be read or ThumbTrimRect gives no band.
void PhotoTab::TrimThumbToImageRatio(int index) {
  ThumbList& all = tray_.all;
  if (!all.Has(index)) return;
  const QString path = all.FileName(index);
  if (PictureTypeOfExtension(path) == kFileTypeUnknown) return;
  const Result<PictureInfo> info = ReadPictureFileInfo(ResolvePath(path));
  // A file whose content is of another type than its extension names is left alone.
  if (!info || info->file_type != PictureTypeOfExtension(path)) return;
  const QImage thumb = all.Picture(index);
  const std::optional<QRect> crop = ThumbTrimRect(thumb.width(), thumb.height(), info->width, info->height);
  if (crop) all.SetPicture(index, thumb.copy(*crop));
}

// A row in the view is an index into the visible list, so the two must be in step when this runs.
// The files come in the selection model's order, which need not be the order on screen.
QStringList PhotoTab::SelectedFiles() const {
  QStringList files;
  for (const QModelIndex& index : view_->selectionModel()->selectedIndexes())
    files << tray_.visible.FileName(index.row());
  return files;
}

// Puts the selected photo into the current layer. Nothing happens without a selected entry or a
// current layer, while a layer's picture is still loading, or when the layer is not a photo layer.
void PhotoTab::DoubleClicked() {
  PageSurface& surface = canvas_.Context().layers.surface;
  const int selected = view_->SelectedIndex();
  if (surface.ObjectCount() < 2 || selected < 0 || state_.CurrentLayerIndex <= 0 ||
      state_.LoadingLayerPicture)
    return;
  LayerContext& layers = canvas_.Context().layers;
  LayerInfo info = ModuleLayer::GetLayerInfo(surface, state_.CurrentLayerIndex);
  if (info.kind != kLayerPhoto) return;
  const QString file = tray_.visible.FileName(selected);
  // A failure is shown to the user and does not end the method; the count is refreshed either way.
  if (const Result<void> put =
          ModuleLayer::PutListPhotoInLayer(layers, state_.CurrentLayerIndex, info, file, false);
      !put)
    windows_.ShowInformation(
        FailureText(state_, Texts::kPictureNotPlaced, "putting the tray's photo in its layer", put.error()),
        QString());
  RefreshCount();
}

void PhotoTab::Moved(Qt::MouseButtons buttons, QPoint point) {
  if (!view_->hasFocus()) view_->setFocus(Qt::MouseFocusReason);
  const int selected = view_->SelectedIndex();
  if (selected < 0 || !(buttons & Qt::LeftButton) || !can_drag_) return;
  if (!TrayDragStarts(drag_start_, point)) return;
  // Cleared before the drag starts, so that moves arriving while it runs can't start a second one.
  // The next press on an entry arms it again.
  can_drag_ = false;
  start_drag(selected);
}

// Packs the entry in two forms: as a thumbnail drag with source name, index and file name, and as
// a canvas item with only kind and index. The caller owns the result until it hands it to a QDrag,
// which then takes it over.
QMimeData* PhotoTab::DragData(int index, const QString& file_name) {
  QMimeData* data = ThumbnailDragData(ThumbnailDrag{kTraySourceName, index, file_name});
  data->setData(QString::fromLatin1(kCanvasDragMimeType),
                EncodeDragItem(CanvasDragItem{kDragPhotoTray, 0, index}));
  return data;
}

void PhotoTab::RunDrag(int index) {
  auto* drag = new QDrag(view_);
  drag->setMimeData(DragData(index, tray_.visible.FileName(index)));
  const QImage picture = model_->Picture(index);
  // Fits the picture into 80 x 80 with its proportions kept: 300 x 200 becomes 80 x 53. An entry
  // whose picture has not loaded yet is dragged without this pixmap.
  if (!picture.isNull()) drag->setPixmap(QPixmap::fromImage(picture.scaled(80, 80, Qt::KeepAspectRatio)));
  // The thumbnail follows the pointer at the entry's own size.
  ExecWithDragThumb(*drag, state_.DragThumb, QPixmap::fromImage(picture), false, Qt::CopyAction,
                    Qt::CopyAction);
  // The drop may have put the photo on a page, which changes the count text.
  RefreshCount();
}

void PhotoTab::AddFrame() {
  ProductDocument* work = state_.CurrentWork.get();
  if (!work) return;
  if (AddEmptyPhotoFrame(canvas_.Context().layers, work->pageWidth, work->pageHeight) > 0) {
    // The half holds a layer now: its empty-page label goes.
    work->ShowMargin(true);
    // The used marks are brought up to date first, because the count and the rebuilt tray depend
    // on them.
    work->MarkUsedImage();
    work->ImageUsedCount();
    RefreshCount();
  }
}

// Adds a photo layer without a photo to the current page side, selects it and returns its index.
// The result 0 means that no layer was made, because a page size was empty or the group could not
// be created; AddFrame tests for it.
int AddEmptyPhotoFrame(LayerContext& c, int page_width, int page_height) {
  if (page_width <= 0 || page_height <= 0 || c.surface.PageSize().isEmpty()) return 0;
  const Result<ModuleLayer::LayerObjectIndexes> made =
      ModuleTemplate::CreateLayerGroup(c.surface, kLayerPhoto);
  if (!made) return 0;
  const int n = made->layer;
  LayerInfo info;
  info.kind = kLayerPhoto;
  info.side = c.state.CurrentPageSide;
  info.transparency = 255;
  info.has_mask = kYes;
  // Half the page's width and height, centred on the current side: for a page of 1000 x 800 and
  // side 1 this is a 500 x 400 rectangle at 1250, 200.
  const QRect place(info.side * page_width + page_width / 4, page_height / 4, page_width / 2,
                    page_height / 2);
  info.mask_left = place.left();
  info.mask_top = place.top();
  info.mask_width = place.width();
  info.mask_height = place.height();
  // The backup size starts equal to the mask's size.
  info.backup_mask_width = place.width();
  info.backup_mask_height = place.height();
  QImage white(place.size(), QImage::Format_RGB32);
  white.fill(Qt::white);
  c.surface.SetPicture(made->mask, white);
  c.surface.SetRect(made->mask, place);
  c.surface.SetMasksBelow(made->mask, true);
  ModuleLayer::ClearLayerPhoto(c, n, info, false, false);
  // Stored only after the fields above are filled in.
  SkipFailedStep(ModuleLayer::SetLayerInfo(c.surface, n, info), "a new photo frame: the layer was just made");
  // DoubleClicked fills the layer of this index, so a double click in the tray now puts its photo
  // into the new frame.
  c.state.CurrentLayerIndex = n;
  ModuleLayer::SelectLayer(c, n, true);
  return n;
}
