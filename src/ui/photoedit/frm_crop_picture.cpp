/*
 * Runs the crop dialog on the photo layers of the page surface and writes each finished drag
 * straight into its layer. SetImageThumb fills the strip; a selected thumbnail goes through
 * ThumbnailSelected to ShowLayerPhoto, which loads the photo, shows it scaled and lays the first
 * box over it. A drag passes through PlaceCropBox, which also renews the warning, and its release
 * through ApplyCropToLayer. shown_layer_, photo_ and the box in preview_ must describe the same
 * layer, so a failure while loading ends in ClearPreview. strip_layers_ runs parallel to thumbs_,
 * and filling_strip_ mutes selections while the two are rebuilt.
 */
#include "ui/photoedit/frm_crop_picture.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/core/numbers.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_box.h"
#include "engine/layers/layer_photos.h"
#include "engine/layers/layer_selection.h"
#include "engine/layers/picture_loading.h"
#include "imaging/imaging_ops.h"
#include "imaging/page_surface.h"
#include "platform/paths.h"
#include "platform/result.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/cls_shadow.h"
#include "ui/controls/crop_box_view.h"
#include "ui/controls/ole_colour.h"
#include "ui/controls/skin.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/controls/tooltip_window.h"
#include "ui/photoedit/crop_dialog_rules.h"

#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>

namespace {

constexpr int kShadowTransparency = 80;
constexpr int kShadowDepth = 6;
constexpr int kMargin = 12;
constexpr int kPanelInset = 4;
constexpr int kStripWidth = 112;
constexpr int kStripSpacing = 4;
constexpr int kThumbnailStart = 100;  // the strip's thumbnails before it is laid out
constexpr int kButtonHeight = 32;
constexpr int kButtonWidth = 96;
const QColor kDialogBackground(0xEC, 0xEC, 0xEC);
const QColor kStripSelection(121, 226, 255);

int Round(double value) { return static_cast<int>(RoundHalfEven(value)); }

// The number is stored as a dynamic property of the widget, so the constructor sets its tags
// before it calls ApplyLanguage.
void SetTag(QWidget* widget, int number) { widget->setProperty(kLanguageTagProperty, number); }

}  // namespace

frmCropPicture::frmCropPicture(LayerContext& layers, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      layers_(layers),
      shadow_(std::make_unique<clsShadow>()),
      balloon_(std::make_unique<TooltipWindow>()) {
  setObjectName(QStringLiteral("frmCropPicture"));
  setModal(true);
  SetTag(this, Texts::kCropTitle);
  setWindowTitle(QStringLiteral("裁切工具"));
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, kDialogBackground);
  setPalette(colours);

  // The preview sits on a panel of the skin, inset so that the panel's rounded corners show.
  auto* panel = new QFrame(this);
  SetSkinPart(panel, QStringLiteral("panel"));
  const int panel_side = kPreviewSide + 2 * kPanelInset;
  panel->setGeometry(kMargin, kMargin, panel_side, panel_side);
  preview_ = new CropBoxView(panel);
  preview_->setObjectName(QStringLiteral("ImageEnXPreview"));
  preview_->setGeometry(kPanelInset, kPanelInset, kPreviewSide, kPreviewSide);
  preview_->SetWarningPicture(ModuleLayer::LowResolutionWarningPicture());

  thumbs_ = new ThumbnailListModel(layers_.state.DecodeMemory, this);
  thumbs_->SetThumbnailSize(QSize(kThumbnailStart, kThumbnailStart));
  strip_ = new ThumbnailListView(this);
  strip_->setObjectName(QStringLiteral("ImageView"));
  strip_->SetListModel(thumbs_);
  strip_->SetHorizontal(false);
  strip_->SetShowCaptions(false);
  strip_->SetSpacingPixels(kStripSpacing);
  strip_->SetBackgroundColour(kDialogBackground);
  strip_->SetSelectionColour(kStripSelection);
  strip_->setFrameShape(QFrame::NoFrame);
  strip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  strip_->setGeometry(kMargin * 2 + panel_side, kMargin, kStripWidth, panel_side);

  ok_ = new QPushButton(QStringLiteral("確定"), this);
  ok_->setObjectName(QStringLiteral("Command1"));
  SetTag(ok_, Texts::kOk);
  SetSkinPart(ok_, QStringLiteral("buttonhighlight"));
  ok_->setDefault(true);
  // Counted without the panel's two insets of 4: the panel ends at kPreviewSide + 20 and the
  // button starts at kPreviewSide + 24, which leaves 4 pixels between them.
  const int bottom = kMargin * 2 + kPreviewSide;
  ok_->setGeometry(kMargin * 2 + kPreviewSide + kStripWidth - kButtonWidth, bottom, kButtonWidth,
                   kButtonHeight);
  // No layout manages the children; their places are sums of the constants, so the window must
  // keep this size.
  setFixedSize(kMargin * 3 + kPreviewSide + kStripWidth, bottom + kButtonHeight + kMargin);

  // The skin's tip, as the page editor shows its own warning: light text on the dark tip colour.
  balloon_->ToolTipStyle = TooltipWindow::kBalloon;
  balloon_->BackStyleValue = TooltipWindow::kSolid;
  balloon_->BackColor = SystemColourValue(kSysTooltipBack);
  balloon_->TextColor = SystemColourValue(kSysTooltipText);
  balloon_->Font = QFont(QString::fromLatin1(kInterfaceFamily));
  balloon_->Font.setPixelSize(kBodyTextPx);
  balloon_->Shadow = true;

  connect(ok_, &QPushButton::clicked, this, [this] { accept(); });
  // SetImageThumb and done change the strip under filling_strip_. Without the test, a selection
  // signalled in between could load a photo from a half-built list.
  connect(strip_, &ThumbnailListView::EntrySelected, this, [this](int index) {
    if (!filling_strip_) ThumbnailSelected(index);
  });
  connect(strip_, &ThumbnailListView::Resized, this, [this] { LayoutThumbStrip(); });
  // While the box is dragged only the preview and its warning follow. The costly resize of the
  // full photo for the layer waits for the release.
  connect(preview_, &CropBoxView::BoxDragged, this, [this](const CropBox& box) { PlaceCropBox(box); });
  connect(preview_, &CropBoxView::BoxReleased, this, [this] { ApplyCropToLayer(); });
  connect(preview_, &CropBoxView::WarningHovered, this, &frmCropPicture::WarningHovered);
  connect(preview_, &CropBoxView::PointerMoved, this, &frmCropPicture::PointerMoved);

  ApplyLanguage(this, layers_.state);
  shadow_->SetTransparency(kShadowTransparency);
  shadow_->SetDepth(kShadowDepth);
  shadow_->Shadow(this);
}

// Defined here, where clsShadow and TooltipWindow are complete types, as their unique_ptr members
// need in order to delete them.
frmCropPicture::~frmCropPicture() = default;

// Lists the photo layers from the highest number down and shows the one asked for, or the first
// when it is not in the strip. With photos in layers 2 and 5, strip_layers_ becomes {5, 2}: layer
// 2 selects entry 1, and layer 3 falls back to entry 0.
void frmCropPicture::SetImageThumb(int CurentLayerIndex) {
  PageSurface& surface = layers_.surface;
  filling_strip_ = true;
  thumbs_->Clear();
  strip_layers_.clear();
  int remembered = 0;
  for (int n = ModuleLayer::GetLayerCount(surface); n >= 1; --n) {
    const LayerInfo info = ModuleLayer::GetLayerInfo(surface, n);
    if (info.kind != kLayerPhoto) continue;
    const QString path = ModuleLayer::WorkPhotoPath(layers_.state, info.picture_source);
    if (path.isEmpty() || !QFileInfo(ResolvePath(path)).isFile()) continue;
    const Result<ModuleLayer::LayerObjectIndexes> o = ModuleLayer::GetLayerObjectIndexes(n);
    if (!o) continue;
    surface.SetCurrentObject(o->picture);
    // Each test that skips a layer stands before this append, so entry i of the strip and
    // strip_layers_[i] stay the same layer.
    const int item = thumbs_->Append();
    thumbs_->SetPicture(item, surface.Picture(o->picture));
    thumbs_->SetFileName(item, path);
    strip_layers_.push_back(n);
    if (n == CurentLayerIndex) remembered = item;
  }
  strip_->setFocus();
  // The thumbnails' size depends on how many there are, so the layout waits until the last one is
  // added.
  LayoutThumbStrip();
  strip_->ClearSelection();
  strip_->SetSelectedIndex(remembered);
  strip_->ShowSelected();
  filling_strip_ = false;
  if (strip_layers_.empty()) {
    ClearPreview();
    return;
  }
  // Called directly, because the selection made above was ignored while filling_strip_ was set.
  ThumbnailSelected(remembered);
}

void frmCropPicture::LayoutThumbStrip() {
  // Runs when the strip is filled and again whenever it is resized. The size is passed on only
  // when it differs, so a resize that changes nothing ends here.
  const int side =
      CropDialogRules::StripThumbnailSide(strip_->viewport()->size(), kStripSpacing, thumbs_->Count());
  if (side != thumbs_->ThumbnailSize().width()) strip_->SetThumbnailSize(QSize(side, side));
}

void frmCropPicture::ThumbnailSelected(int index) {
  if (index < 0 || index >= int(strip_layers_.size())) return;
  const int layer = strip_layers_[size_t(index)];
  ShowLayerPhoto(thumbs_->FileName(index), layer);
  layers_.canvas.ShowLayerBox(false, 0, false);
  ModuleLayer::SelectLayer(layers_, layer, false);
}

// Returns the dialog to holding no photo. With shown_layer_ at 0 and no box, ApplyCropToLayer and
// WarningHovered return at once, so a late mouse signal cannot touch a layer.
void frmCropPicture::ClearPreview() {
  shown_layer_ = 0;
  photo_.Clear();
  photo_path_.clear();
  crop_width_ = crop_height_ = photo_width_ = photo_height_ = 0;
  preview_->Clear();
  balloon_->KillTip();
  balloon_at_.reset();
}

// Loads a layer's photo and shows it with the box that matches the layer's present crop. It can
// end with photo and box, with the photo alone (no mask, or no box that can be stored), or with an
// empty preview. The flag loading_photo_ turns away a second call that arrives during a load.
void frmCropPicture::ShowLayerPhoto(const QString& path, int layer) {
  if (loading_photo_) return;
  PageSurface& surface = layers_.surface;
  LayerInfo info = ModuleLayer::GetLayerInfo(surface, layer);
  const Result<ModuleLayer::LayerObjectIndexes> o = ModuleLayer::GetLayerObjectIndexes(layer);
  // Whatever the previous layer left must go, or a drag on its box would edit it.
  if (!o || !ModuleLayer::HasLayer(surface, layer) || info.has_picture == 0) {
    ClearPreview();
    return;
  }

  loading_photo_ = true;
  photo_.tag.clear();
  const Result<void> loaded = ModuleLayer::LoadPictureToImage(layers_.state, path, info, photo_, true);
  loading_photo_ = false;
  if (!loaded || photo_.picture.isNull()) {
    SkipFailedStep(loaded, "loading the photo to crop");
    ClearPreview();
    return;
  }
  // Emptied, so that the next photo shown is read afresh whatever the file.
  photo_.tag.clear();
  photo_path_ = path;

  const QSize shown = CropDialogRules::PreviewPictureSize(preview_->size(), photo_.picture.size());
  // A very narrow photo can round to nothing: 10000 x 1 in a preview 600 wide would be 588 x 0.
  if (shown.isEmpty()) {
    ClearPreview();
    return;
  }
  // Cleared before the new picture goes in, because the early returns below leave the photo
  // without a box and the previous layer's must not remain.
  preview_->Clear();
  const QImage picture = ResizePicture(photo_.picture, shown.width(), shown.height(), kFilterSmooth);
  // A dense screen gets the loaded photo itself, which is larger, drawn into the same place.
  const qreal ratio = devicePixelRatioF();
  // At a ratio of 1.5, 588 x 441 becomes 882 x 662 (661.5 rounds to the even number). The box is
  // still measured in the pixels of the smaller picture.
  const QImage sharp = ratio > 1 ? ResizePicture(photo_.picture, Round(shown.width() * ratio),
                                                 Round(shown.height() * ratio), kFilterSmooth)
                                 : QImage();
  preview_->SetPicture(picture, sharp);
  shown_layer_ = layer;
  if (info.has_mask == 0) return;  // shown, but without a box: nothing to crop

  photo_width_ = info.photo_width;
  photo_height_ = info.photo_height;
  const QRect picture_rect = surface.Rect(o->picture);
  const QRect mask_rect = surface.Rect(o->mask);
  crop_width_ = mask_rect.width();
  crop_height_ = mask_rect.height();
  std::optional<CropBox> box = CropDialogRules::InitialCropBox(picture_rect, mask_rect, shown);
  if (!box) {
    ClearPreview();
    return;
  }
  // A box smaller than this would make a layer picture past the limit, which the layer could not
  // take: the handles stop there, so that every box the dialog shows is the crop it stores. Where
  // no box of the window's shape can be stored, the photo shows without one, as without a mask.
  const std::optional<QSize> smallest =
      CropDialogRules::SmallestStorableBox(mask_rect, shown, layers_.state.LayerPictureScale);
  if (!smallest) return;
  // The ratio and the smallest size go in before the box, and before Frame() is read for the
  // resize below.
  preview_->SetCropRatio(crop_width_, crop_height_);
  preview_->SetMinimumBox(*smallest);
  // The box of a crop stored at the limit, rounded down, grows back to it about its top-left corner.
  if (box->width < smallest->width() || box->height < smallest->height())
    box = ResizeCropBoxByHandle(box, preview_->Frame(), kCropHandleBottomRight, box->left + box->width,
                                box->top + box->height);
  // This changes the preview only. The layer is written on BoxReleased, so looking at a photo
  // leaves its crop as it was.
  PlaceCropBox(*box);
}

void frmCropPicture::PlaceCropBox(const CropBox& box) {
  // In a drag the preview may hold this box already. Before the first box its optional is empty,
  // which compares unequal, so that box is set.
  if (preview_->Box() != box) preview_->SetBox(box);
  (void)CheckCropResolution();  // the answer is for callers that ask; placing shows or hides the icon
}

// Shows or hides the warning icon for the present box. True means that no warning is needed; false
// means either a warning or no box at all, in which case the icon is left as it is.
bool frmCropPicture::CheckCropResolution() {
  const std::optional<CropBox>& box = preview_->Box();
  if (!box) return false;
  const CropFrame frame{crop_width_, crop_height_, preview_->PictureSize().width(),
                        preview_->PictureSize().height()};
  if (CropDialogRules::NeedsCropWarning(*box, frame, layers_.state.PreviewScale, photo_width_,
                                        photo_height_)) {
    // The zoom is given as 100, so the icon is 32 picture pixels a side, centred on the box.
    preview_->SetWarning(CropDialogRules::WarningIconRect(*box, 100));
    return false;
  }
  preview_->SetWarning(std::nullopt);
  return true;
}

// Stores the crop by moving and scaling the whole photo behind the mask; nothing is cut off. A box
// at 200, 100 of 400 x 300 over 800 x 600 shown, with the mask at 100, 50 of 200 x 150, places the
// layer at 0, 0 of 400 x 300. At a layer scale of 2 its picture is made at 800 x 600.
void frmCropPicture::ApplyCropToLayer() {
  const std::optional<CropBox> box = preview_->Box();
  const int layer = shown_layer_;
  PageSurface& surface = layers_.surface;
  if (!box || layer < 1 || photo_.picture.isNull() || !ModuleLayer::HasLayer(surface, layer)) return;
  LayerInfo info = ModuleLayer::GetLayerInfo(surface, layer);
  // Read without a test, since shown_layer_ is set only after ShowLayerPhoto has found the indexes
  // of that layer valid.
  const ModuleLayer::LayerObjectIndexes o = *ModuleLayer::GetLayerObjectIndexes(layer);
  const QRect mask = surface.Rect(o.mask);
  const std::optional<QRect> placed = CropDialogRules::CropPlacement(*box, mask, preview_->PictureSize());
  const QSize size =
      CropDialogRules::CropPictureSize(*box, mask, preview_->PictureSize(), layers_.state.LayerPictureScale);
  // The box's smallest size (SmallestStorableBox) keeps every box the dialog shows within the limit.
  if (!placed || !CropDialogRules::CropPictureFits(size)) return;

  // Only the placement changes; the other fields go back as they were read from the layer.
  info.picture_left = placed->left();
  info.picture_top = placed->top();
  info.picture_width = placed->width();
  info.picture_height = placed->height();
  // Picture, alpha and rectangle change as one step. A repaint between them could draw the new
  // picture in the old place.
  surface.SuspendRepaint();
  surface.SetCurrentObject(o.picture);
  surface.SetPicture(o.picture, ResizePicture(photo_.picture, size.width(), size.height(), kFilterSmooth));
  // The alpha gets the same size as the picture, so that the two still match pixel for pixel.
  if (!photo_.alpha.isNull())
    surface.SetAlpha(o.picture, ResizePicture(photo_.alpha, size.width(), size.height(), kFilterSmooth));
  surface.SetRect(o.picture, *placed);
  surface.ResumeRepaint();
  SkipFailedStep(ModuleLayer::SetLayerInfo(surface, layer, info), "storing the crop in the layer");
  ModuleLayer::UpdateLayerBox(layers_, layer, info);
  // The zoom's copy of this photo was made for the old place.
  if (layers_.zoom_picture && layers_.zoom_picture->tag == photo_path_) layers_.zoom_picture->Clear();
  surface.Repaint();
}

void frmCropPicture::WarningHovered(QPoint global_point) {
  if (shown_layer_ < 1) return;
  const QString text = LanguageText(layers_.state, Texts::kLowResolutionLine1) + QLatin1Char('\n') +
                       LanguageText(layers_.state, Texts::kLowResolutionLine2);
  balloon_->ShowToolTip(preview_, LanguageText(layers_.state, Texts::kLowResolutionTitle), text,
                        TooltipWindow::kInfoIcon, 100);
  // The point is remembered only when the balloon really shows, and in the preview's coordinates,
  // which PointerMoved compares it with.
  if (balloon_->ShowNow()) balloon_at_ = preview_->mapFromGlobal(global_point);
}

void frmCropPicture::PointerMoved(QPoint point) {
  if (!balloon_at_) return;
  // Small movements keep the balloon open. The distance is the sum of both axes: 3 across and 4
  // down count as 7.
  if ((point - *balloon_at_).manhattanLength() <= kBalloonSlack) return;
  balloon_->KillTip();
  balloon_at_.reset();
}

void frmCropPicture::keyPressEvent(QKeyEvent* event) {
  // QDialog itself would reject on Escape; here all three keys close with the accepted result.
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      accept();  // every change is stored already: closing keeps them
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

// Both accept and reject end here, so every such way of closing drops the balloon, the thumbnails
// and the loaded photo. SetImageThumb must fill the dialog again before it is next shown.
void frmCropPicture::done(int result) {
  balloon_->KillTip();
  balloon_at_.reset();
  // Emptying the list may change the selection; the flag keeps that from loading another photo
  // while the dialog closes.
  filling_strip_ = true;
  thumbs_->Clear();
  strip_layers_.clear();
  filling_strip_ = false;
  ClearPreview();
  QDialog::done(result);
}
