/*
 * Lets the user correct the colours of a page's photo layers and writes the result into the layer.
 * Choosing a thumbnail runs ChooseThumbnail, which loads the photo and its record through
 * LoadLayerPhoto; the settings then pass both ways between the controls and work_info_ through
 * SetNowInfo. A changed control runs ProcessPreview, which corrects just the part of the photo the
 * view shows, while ApplyChange corrects the picture at the layer's full size and stores it with
 * the record. The flags loading_photo_, resetting_controls_ and selecting_thumb_ keep changes made
 * by the code itself from acting as the user's, and no_pending_changes_ decides whether leaving a
 * photo asks first. SetImageThumb has to run before the dialog has anything to edit, and Unload
 * drops the pictures again.
 */
#include "ui/photoedit/frm_edit_photo_color.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/core/path_texts.h"
#include "engine/core/task_host.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_photos.h"
#include "engine/layers/layer_selection.h"
#include "engine/layers/photo_corrections.h"
#include "engine/layers/picture_loading.h"
#include "engine/output/task_codes.h"
#include "imaging/imaging_ops.h"
#include "imaging/page_surface.h"
#include "platform/paths.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/busy_pointer.h"
#include "ui/controls/cls_shadow.h"
#include "ui/controls/rail_slider.h"
#include "ui/controls/skin.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/output/image_process_window.h"
#include "ui/photoedit/colour_split_view.h"
#include "ui/photoedit/colour_zoom_buttons.h"
#include "ui/photoedit/photo_dialog_windows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

using namespace ColourDialog;

constexpr int kShadowTransparency = 80;
constexpr int kShadowDepth = 6;

// Places in pixels (the form's twips / 15).
constexpr QRect kTitleBarRect{8, 3, 717, 30};
// The view is placed at (1, 1) inside this frame, which leaves one pixel for the border: 709 x 549
// outside means a view of 707 x 547. Change kViewSize together with it.
constexpr QRect kPreviewFrameRect{8, 32, 709, 549};
static_assert(kPreviewFrameRect.width() == kViewSize.width() + 2 &&
              kPreviewFrameRect.height() == kViewSize.height() + 2);  // the view inside the frame's border
constexpr QRect kStripRect{8, 592, 710, 85};
constexpr QRect kCopyPanelRect{721, 6, 208, 57};
constexpr QRect kAdjustPanelRect{721, 67, 201, 573};
constexpr QRect kResetButtonRect{736, 648, 79, 30};
constexpr QRect kOkButtonRect{832, 648, 79, 30};
// Basic slider i stands at 40 + i * 40, so the six run from 40 to 240, each with its caption in
// the 18 pixels above it. The balance sliders follow at 312, 352 and 392; the last ends at 412,
// just above the first check box at 424.
constexpr int kBasicSliderTop = 40, kSliderSpacing = 40, kBasicSliderWidth = 152, kValueLabelLeft = 158;
constexpr int kBalanceSliderTop = 312, kBalanceSliderWidth = 188;
constexpr int kSliderHeight = 20;
constexpr int kCaptionHeight = 18;
constexpr int kStripSpacing = 4, kStripPadding = 3;

// A caption as the number of its text in the language table, and the UTF-8 text shown when the
// table has none.
struct SliderText {
  int number;
  const char* fallback;
};
// The basic sliders' captions, and the balance sliders' left and right ones.
constexpr std::array<SliderText, 6> kBasicCaptions{{{Texts::kColourGamma, "濃淡度(Gamma)"},
                                                    {Texts::kColourBrightness, "亮度"},
                                                    {Texts::kColourContrast, "對比度"},
                                                    {Texts::kColourSaturation, "飽和度"},
                                                    {Texts::kColourWhitening, "美白"},
                                                    {Texts::kColourBeauty, "美容"}}};
// Entry k of both balance tables belongs to slider kCyanRedSlider + k, so the two must keep the
// same order.
constexpr std::array<SliderText, 3> kBalanceLeft{{{Texts::kColourCyan, "青色 ( C )"},
                                                  {Texts::kColourMagenta, "洋紅 ( M )"},
                                                  {Texts::kColourYellow, "黃色 ( Y )"}}};
constexpr std::array<SliderText, 3> kBalanceRight{{{Texts::kColourRed, "紅色 ( R )"},
                                                   {Texts::kColourGreen, "綠色 ( G )"},
                                                   {Texts::kColourBlue, "藍色 ( B )"}}};

void SetTag(QWidget* widget, int number) { widget->setProperty(kLanguageTagProperty, number); }

// An empty first path matches nothing, so a picture without a tag is not taken for the photo at
// hand. Slash style and letter case make no difference.
bool SamePath(const QString& a, const QString& b) {
  return !a.isEmpty() && QString::compare(ToSlashPath(a), ToSlashPath(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

frmEditPhotoColor::frmEditPhotoColor(LayerContext& layers, PhotoDialogWindows& windows, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      layers_(layers),
      windows_(windows),
      shadow_(std::make_unique<clsShadow>()) {
  setObjectName(QStringLiteral("frmEditPhotoColor"));
  setModal(true);
  SetTag(this, Texts::kColourTitle);
  setWindowTitle(Text(Texts::kColourTitle, "色彩調整"));
  setFixedSize(kFormSize);
  setStyleSheet(QStringLiteral(
      "#frmEditPhotoColor { background: #F6F6F4; }"
      "#Picture1 { background: #FFFFFF; border: 1px solid #E3E3DE; }"
      "#Picture2, #FunctionaPanel { background: #FFFFFF; border: 1px solid #E3E3DE; border-radius: 6px; }"
      "#Picture2 QLabel, #FunctionaPanel QLabel, #FunctionaPanel QCheckBox { background: transparent; }"
      "QLabel[colourHeading=\"true\"] { font-weight: bold; color: #22252A; }"
      "QLabel[colourValue=\"true\"] { color: #1F7A8C; }"
      "#PictureTitle QLabel { color: #6B7079; }"
      "#PictureTitle QLabel[colourValue=\"true\"] { color: #22252A; }"));

  auto* title = new QWidget(this);
  title->setObjectName(QStringLiteral("PictureTitle"));
  title->setGeometry(kTitleBarRect);
  BuildTitleBar(title);

  auto* frame = new QWidget(this);
  frame->setObjectName(QStringLiteral("Picture1"));
  frame->setAttribute(Qt::WA_StyledBackground, true);
  frame->setGeometry(kPreviewFrameRect);
  view_ = new ColourSplitView(frame);
  view_->setGeometry(QRect(QPoint(1, 1), kViewSize));
  view_->SetCaptions(Text(Texts::kColourOriginal, "原圖"), Text(Texts::kColourResult, "結果"));
  // A wheel or button zoom arrives here too, so the slider and the shown part follow the view
  // whatever moved it.
  connect(view_, &ColourSplitView::ViewChanged, this, [this] { ViewChanged(); });

  strip_model_ = new ThumbnailListModel(layers_.state.DecodeMemory, this);
  strip_ = new ThumbnailListView(this);
  strip_->setObjectName(QStringLiteral("ImageView"));
  strip_->SetListModel(strip_model_);
  strip_->SetHorizontal(true);
  strip_->SetShowCaptions(false);
  strip_->SetSpacingPixels(kStripSpacing);
  strip_->SetCellPadding(kStripPadding);
  strip_->setGeometry(kStripRect);
  // Selections set by the dialog itself come under selecting_thumb_, and those during filling or
  // loading under loading_photo_; both are skipped, or a photo would load twice or in the middle
  // of another load.
  connect(strip_, &ThumbnailListView::EntrySelected, this, [this](int index) {
    if (!selecting_thumb_ && !loading_photo_) ChooseThumbnail(index);
  });
  connect(strip_, &ThumbnailListView::Resized, this, [this] { UpdateThumbnailSize(); });
  connect(strip_, &ThumbnailListView::MouseMoved, this,
          [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint) {
            if (!strip_->hasFocus()) strip_->setFocus(Qt::MouseFocusReason);
          });

  auto* copy_panel = new QWidget(this);
  copy_panel->setObjectName(QStringLiteral("Picture2"));
  copy_panel->setAttribute(Qt::WA_StyledBackground, true);
  copy_panel->setGeometry(kCopyPanelRect);
  BuildCopyPanel(copy_panel);

  auto* adjust = new QWidget(this);
  adjust->setObjectName(QStringLiteral("FunctionaPanel"));
  adjust->setAttribute(Qt::WA_StyledBackground, true);
  adjust->setGeometry(kAdjustPanelRect);
  BuildAdjustPanel(adjust);

  reset_bt_ = new QPushButton(Text(Texts::kColourRestore, "恢復原圖"), this);
  reset_bt_->setObjectName(QStringLiteral("ResetBt"));
  SetTag(reset_bt_, Texts::kColourRestore);
  reset_bt_->setGeometry(kResetButtonRect);
  // Push buttons in a QDialog are auto-default, which lets Enter press them. Turned off here so
  // that a stray Enter does not start a restore.
  reset_bt_->setAutoDefault(false);
  connect(reset_bt_, &QPushButton::clicked, this, [this] { ResetClicked(); });
  command1_ = new QPushButton(Text(Texts::kOk, "確定"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  SetTag(command1_, Texts::kOk);
  SetSkinPart(command1_, QStringLiteral("buttonhighlight"));
  command1_->setGeometry(kOkButtonRect);
  command1_->setAutoDefault(false);
  connect(command1_, &QPushButton::clicked, this, [this] { OkClicked(); });

  // Runs once the panels are built, so that the tagged widgets exist by now.
  ApplyLanguage(this, layers_.state);
  shadow_->SetTransparency(kShadowTransparency);
  shadow_->SetDepth(kShadowDepth);
  AttachShadow(*shadow_, this);
  ForgetPhoto();
}

// Covers a dialog destroyed without being closed; after a close Unload returns at its flag. The
// model and the view are child objects, which Qt deletes later than this body, so both can still
// be used here.
frmEditPhotoColor::~frmEditPhotoColor() { Unload(); }

// The fallback has to be UTF-8, as the Chinese captions in the source are.
QString frmEditPhotoColor::Text(int number, const char* fallback) const {
  const QString text = LanguageText(layers_.state, number);
  return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

void frmEditPhotoColor::BuildTitleBar(QWidget* bar) {
  // A tag of 0 marks a label that shows data: it starts empty and gets no language number, so no
  // caption text is ever tied to it.
  auto label = [this, bar](const char* name, int tag, const char* fallback, int left, bool value) {
    auto* l = new QLabel(tag ? Text(tag, fallback) : QString(), bar);
    l->setObjectName(QString::fromLatin1(name));
    if (tag) SetTag(l, tag);
    if (value) l->setProperty("colourValue", true);
    l->setGeometry(left, 0, 80, bar->height());
    return l;
  };
  // The caption shrinks to the width of its text in the current language and the value starts 4
  // pixels after it; a caption 52 wide puts the file name at 56. The height is set back to the
  // bar's so that both texts stay on one line.
  QLabel* name_caption = label("Label1_0", Texts::kColourFileName, "文件名：", 0, false);
  name_caption->adjustSize();
  name_caption->setFixedHeight(bar->height());
  file_name_ = label("Label1_3", 0, "", name_caption->width() + 4, true);
  file_name_->setFixedWidth(300);
  QLabel* size_caption = label("Label1_4", Texts::kColourSize, "大小：", 330, false);
  size_caption->adjustSize();
  size_caption->setFixedHeight(bar->height());
  pixel_size_ = label("Label1_5", 0, "", 330 + size_caption->width() + 4, true);
  pixel_size_->setFixedWidth(120);

  // The button changes only the view; the slider follows through ViewChanged.
  zoom_out_ = MakeZoomButton(bar, QStringLiteral("IconButton_0"), QRect(484, 2, 26, 26), false,
                             [this] { view_->SetZoom(view_->Zoom() - kZoomStep); });
  zoom_slider_ = new RailSlider(bar);
  zoom_slider_->setObjectName(QStringLiteral("RailSlider1"));
  zoom_slider_->setGeometry(517, 6, 160, 18);
  UsePlainSliderLook(*zoom_slider_, SkinColours::kWindow);
  (void)zoom_slider_->SetMax_Min(kZoomSliderMaximum, kZoomSliderMinimum);  // a valid range: it cannot fail
  // Set before the signal is connected: ZoomSliderChanged uses view_, which the constructor makes
  // only after this bar.
  zoom_slider_->SetValue(kZoomSliderMinimum);
  zoom_in_ = MakeZoomButton(bar, QStringLiteral("IconButton_4"), QRect(683, 2, 26, 26), true,
                            [this] { view_->SetZoom(view_->Zoom() + kZoomStep); });
  connect(zoom_slider_, &RailSlider::ValueChanged, this, [this] { ZoomSliderChanged(); });
}

void frmEditPhotoColor::BuildCopyPanel(QWidget* panel) {
  auto* heading = new QLabel(Text(Texts::kColourCopyGroup, "色彩設定複製"), panel);
  heading->setObjectName(QStringLiteral("Label2_10"));
  heading->setProperty("colourHeading", true);
  SetTag(heading, Texts::kColourCopyGroup);
  heading->setGeometry(8, 3, 190, 20);
  auto button = [this, panel](const char* name, int tag, const char* fallback, int left, int width) {
    auto* b = new QPushButton(Text(tag, fallback), panel);
    b->setObjectName(QString::fromLatin1(name));
    SetTag(b, tag);
    b->setAutoDefault(false);
    b->setGeometry(left, 24, width, 28);
    return b;
  };
  copy_bt_ = button("CopyBt", Texts::kCopy, "複製", 6, 56);
  paste_bt_ = button("PasteBt", Texts::kPaste, "貼上", 66, 56);
  copy_to_pages_bt_ = button("CopyToPagesBt", Texts::kColourWholePage, "套用整頁", 126, 76);
  connect(copy_bt_, &QPushButton::clicked, this, [this] { CopyClicked(); });
  connect(paste_bt_, &QPushButton::clicked, this, [this] { PasteClicked(); });
  connect(copy_to_pages_bt_, &QPushButton::clicked, this, [this] { CopyToPagesClicked(); });
}

// Builds the two groups of sliders and the check boxes. The loops must fill sliders_ and
// value_labels_ for each index below kSliderCount, because SetNowInfo, ClearAdjustControls and
// SliderChanged use the pointers without a null check.
void frmEditPhotoColor::BuildAdjustPanel(QWidget* panel) {
  auto label = [this, panel](const QString& name, int tag, const char* fallback, QRect place) {
    auto* l = new QLabel(tag ? Text(tag, fallback) : QString::fromUtf8(fallback), panel);
    l->setObjectName(name);
    if (tag) SetTag(l, tag);
    l->setGeometry(place);
    return l;
  };
  auto slider = [this, panel](int i, QRect place) {
    auto* s = new RailSlider(panel);
    s->setObjectName(QStringLiteral("Slider_%1").arg(i));
    s->setGeometry(place);
    UsePlainSliderLook(*s, SkinColours::kPanel);
    const SliderRange r = SliderRanges()[size_t(i)];
    (void)s->SetMax_Min(r.maximum, r.minimum);  // the ranges are small: it cannot fail
    // The value is set before connecting, since SliderChanged writes to the slider's value label
    // and the basic sliders get theirs only after the slider.
    s->SetValue(0);
    sliders_[size_t(i)] = s;
    connect(s, &RailSlider::ValueChanged, this, [this, i] { SliderChanged(i); });
  };
  auto value_label = [panel, this](int i, QRect place, Qt::Alignment align) {
    auto* v = new QLabel(QStringLiteral("0"), panel);
    v->setObjectName(QStringLiteral("LabelVal_%1").arg(i));
    v->setProperty("colourValue", true);
    v->setAlignment(align | Qt::AlignVCenter);
    v->setGeometry(place);
    value_labels_[size_t(i)] = v;
  };
  label(QStringLiteral("Label2_9"), Texts::kColourBasicGroup, "基本調整", QRect(8, 3, 180, 20))
      ->setProperty("colourHeading", true);
  for (int i = 0; i < 6; ++i) {
    const int top = kBasicSliderTop + i * kSliderSpacing;
    label(QStringLiteral("SliderCaption_%1").arg(i), kBasicCaptions[size_t(i)].number,
          kBasicCaptions[size_t(i)].fallback, QRect(8, top - kCaptionHeight, 150, kCaptionHeight));
    slider(i, QRect(5, top, kBasicSliderWidth, kSliderHeight));
    value_label(i, QRect(kValueLabelLeft, top, 36, kSliderHeight), Qt::AlignRight);
  }
  label(QStringLiteral("Label2_8"), Texts::kColourBalanceGroup, "色彩平衡", QRect(8, 275, 180, 20))
      ->setProperty("colourHeading", true);
  for (int k = 0; k < 3; ++k) {
    // The balance sliders share the arrays with the basic ones, so the same handler and the same
    // settings loop serve both groups.
    const int i = kCyanRedSlider + k;
    const int top = kBalanceSliderTop + k * kSliderSpacing;
    label(QStringLiteral("BalanceLeft_%1").arg(k), kBalanceLeft[size_t(k)].number,
          kBalanceLeft[size_t(k)].fallback, QRect(8, top - kCaptionHeight, 72, kCaptionHeight));
    value_label(i, QRect(80, top - kCaptionHeight, 40, kCaptionHeight), Qt::AlignHCenter);
    label(QStringLiteral("BalanceRight_%1").arg(k), kBalanceRight[size_t(k)].number,
          kBalanceRight[size_t(k)].fallback, QRect(120, top - kCaptionHeight, 74, kCaptionHeight))
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    slider(i, QRect(5, top, kBalanceSliderWidth, kSliderHeight));
  }
  auto check = [this, panel](const QString& name, int tag, const char* fallback, int top) {
    auto* c = new QCheckBox(Text(tag, fallback), panel);
    c->setObjectName(name);
    SetTag(c, tag);
    c->setGeometry(8, top, 188, 24);
    return c;
  };
  check1_ = check(QStringLiteral("Check1"), Texts::kColourAutomatic, "自動優化色彩", 424);
  check2_[0] = check(QStringLiteral("Check2_0"), Texts::kColourFlipHorizontal, "照片左右翻轉", 456);
  check2_[1] = check(QStringLiteral("Check2_1"), Texts::kColourFlipVertical, "照片上下翻轉", 488);
  // Connected to clicked, which setChecked does not emit: loading a record or clearing the
  // controls changes the boxes without starting a step.
  connect(check1_, &QCheckBox::clicked, this, [this] { ProcessPreview(); });
  // A flip goes by another way than the other controls because the loading of the photo carries it
  // out, not the preview chain.
  for (QCheckBox* flip : check2_) connect(flip, &QCheckBox::clicked, this, [this] { FlipReleased(); });
}

void frmEditPhotoColor::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centres the dialog on the owner's top-level window by matching the two centres; without an
  // owner it stays where it was placed.
  if (parentWidget()) move(parentWidget()->window()->geometry().center() - rect().center());
  ViewChanged();  // the screen it shows on may have another pixel ratio than the one it loaded for
}

// Finds a button by object name, and gives null when there is none of that name.
QPushButton* frmEditPhotoColor::Button(const QString& object_name) const {
  return findChild<QPushButton*>(object_name);
}

// Layers count from 1, so 0 can stand for an index outside the strip.
int frmEditPhotoColor::StripLayer(int index) const {
  return index >= 0 && index < StripCount() ? strip_layers_[size_t(index)] : 0;
}

QString frmEditPhotoColor::FileNameText() const { return file_name_->text(); }
QString frmEditPhotoColor::SizeText() const { return pixel_size_->text(); }

// Esc or the box's own close button gives Cancel where it is offered and No in a Yes/No question,
// so dismissing a question never applies anything.
QMessageBox::StandardButton frmEditPhotoColor::Ask(int text, QMessageBox::StandardButtons buttons) {
  QMessageBox box(QMessageBox::Question, QString(), LanguageText(layers_.state, text), buttons, this);
  box.setObjectName(QStringLiteral("ColourQuestion"));
  return QMessageBox::StandardButton(box.exec());
}

// The thumbnails are squares that fill the strip's height less spacing and padding on both sides:
// contents 85 pixels high give 85 - 2 * 4 - 2 * 3 = 71. The floor of 16 keeps the size valid in a
// very low strip.
void frmEditPhotoColor::UpdateThumbnailSize() {
  // From the strip's own box, which is laid before the dialog shows (its viewport is not yet).
  const int side = std::max(16, strip_->contentsRect().height() - 2 * kStripSpacing - 2 * kStripPadding);
  strip_->SetThumbnailSize(QSize(side, side));
}

// ---- the settings ----

void frmEditPhotoColor::SetNowInfo(bool to_controls) {
  // Controls to record. The preview chain and ApplyChange read work_info_, not the controls, so
  // this direction has to run before either of them.
  if (!to_controls) {
    ColourSettings s;
    for (int i = 0; i < kSliderCount; ++i) s.sliders[size_t(i)] = int(sliders_[size_t(i)]->Value());
    s.auto_colour = check1_->isChecked();
    s.mirror_left_right = check2_[0]->isChecked();
    s.flip_top_bottom = check2_[1]->isChecked();
    StoreSettings(s, work_info_);
    return;
  }
  // Record to controls, as after a load or a paste.
  const ColourSettings s = SettingsOf(work_info_);
  // The controls change together: the caller processes once afterwards.
  const bool was_resetting = resetting_controls_;
  // While this is set SliderChanged still renews the value labels, but ProcessPreview returns at
  // once. The earlier value is put back at the end, so a caller that had already set the flag
  // keeps it.
  resetting_controls_ = true;
  for (int i = 0; i < kSliderCount; ++i) sliders_[size_t(i)]->SetValue(s.sliders[size_t(i)]);
  check1_->setChecked(s.auto_colour);
  check2_[0]->setChecked(s.mirror_left_right);
  check2_[1]->setChecked(s.flip_top_bottom);
  resetting_controls_ = was_resetting;
}

void frmEditPhotoColor::ShowCenterLine(bool show) { view_->ShowCenterLine(show); }

// Changes only the controls; work_info_ keeps its old values until the caller runs ProcessPreview,
// which takes the zeros over.
void frmEditPhotoColor::ClearAdjustControls() {
  resetting_controls_ = true;
  for (RailSlider* s : sliders_) s->SetValue(0);
  check1_->setChecked(false);
  for (QCheckBox* c : check2_) c->setChecked(false);
  resetting_controls_ = false;
}

void frmEditPhotoColor::SliderChanged(int index) {
  RailSlider* s = sliders_[size_t(index)];
  // The label is written before ProcessPreview and apart from its guards, so it is right during
  // loads and resets as well.
  value_labels_[size_t(index)]->setText(ValueLabelText(int(s->Value()), int(s->Max())));
  ProcessPreview();
}

// ---- the strip and loading ----

void frmEditPhotoColor::SetImageThumb(int layer) {
  // Opens the dialog for a new filling: Unload will do its work again, and a copy made in an
  // earlier filling can no longer be pasted because copy_count_ goes back to 0.
  unloaded_ = false;
  // Nothing is pending now, so the ChooseThumbnail at the end does not ask about a photo from an
  // earlier filling.
  no_pending_changes_ = true;
  loading_photo_ = true;
  copy_count_ = 0;
  strip_model_->Clear();
  strip_layers_.clear();
  UpdateThumbnailSize();
  // Stays 0, the first thumbnail, when the asked layer is not in the strip.
  int remembered = 0;
  const int count = ModuleLayer::GetLayerCount(layers_.surface);
  for (int i = 1; i <= count; ++i) {
    const LayerInfo info = ModuleLayer::GetLayerInfo(layers_.surface, i);
    if (info.kind != kLayerPhoto) continue;
    const QString path = ModuleLayer::WorkPhotoPath(layers_.state, info.picture_source);
    // A photo whose file is gone is left out, as it could not be loaded for correction.
    if (path.isEmpty() || !QFileInfo::exists(ResolvePath(path))) continue;
    const Result<ModuleLayer::LayerObjectIndexes> objects = ModuleLayer::GetLayerObjectIndexes(i);
    if (!objects) continue;
    const int entry = strip_model_->Append();
    strip_model_->SetFileName(entry, path);
    strip_model_->SetPicture(entry, layers_.surface.Picture(objects->picture));
    // strip_layers_ and the model grow together, so one index means the same photo in both. With
    // photos in layers 2, 5 and 7 the list is {2, 5, 7}, and asking for layer 5 gives entry 1. A
    // layer that is skipped must be added to neither.
    strip_layers_.push_back(i);
    if (i == layer) remembered = entry;
  }
  loading_photo_ = false;
  strip_->setFocus(Qt::OtherFocusReason);
  UpdateThumbnailSize();
  if (strip_layers_.empty()) {
    ForgetPhoto();
    return;
  }
  // The selection is set silently and the photo chosen by the one explicit call below, so it loads
  // once, even if the strip reports the selection.
  selecting_thumb_ = true;
  strip_->ClearSelection();
  strip_->SetSelectedIndex(remembered);
  strip_->ShowSelected();
  selecting_thumb_ = false;
  ChooseThumbnail(remembered);
}

// Leaves the photo shown now, after asking about pending changes, and makes the one at index the
// current one. The user's click, the filling of the strip and the whole-page run all come through
// here.
void frmEditPhotoColor::ChooseThumbnail(int index) {
  if (index < 0 || index >= StripCount()) return;
  // Has to come before the current layer and thumbnail change, because ApplyChange writes to
  // those. With No the pending settings are lost: the load below takes the new layer's stored
  // record. The whole-page run applies each photo itself and is not asked.
  if (!no_pending_changes_ && !applying_to_page_ && photo_loaded_ &&
      Ask(Texts::kAskApplyCorrections, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
    ApplyWithBusyWindow();
  // A call from code may name a thumbnail the strip does not have selected; the strip is brought
  // in step without choosing it again.
  if (strip_->currentIndex().row() != index) {
    selecting_thumb_ = true;
    strip_->SetSelectedIndex(index);
    selecting_thumb_ = false;
  }
  const QString path = strip_model_->FileName(index);
  const int layer = strip_layers_[size_t(index)];
  // These three name the target of later reloads and of ApplyChange, so they have to be set
  // together.
  selected_photo_path_ = path;
  CurrentLayerIndex = layer;
  selected_thumb_ = index;
  layers_.canvas.ShowLayerBox(false, 0, false);
  ModuleLayer::SelectLayer(layers_, layer, false);
  // A failed load leaves no photo: ForgetPhoto has run.
  (void)LoadLayerPhoto(path, layer, true, true);
}

bool frmEditPhotoColor::LoadLayerPhoto(const QString& path, int layer, bool apply_pending_flags,
                                       bool take_layer_record) {
  // Reads the photo file again and builds the pictures made from it, then runs one preview step.
  // With take_layer_record false work_info_ is kept, which is how a flip, a paste or a restore
  // gets its unsaved settings into the load. Returns false without a photo; except when another
  // load is still running, the old one is then forgotten.
  const LayerInfo info = ModuleLayer::GetLayerInfo(layers_.surface, layer);
  if (info.has_picture == kNo || path.isEmpty() || !QFileInfo::exists(ResolvePath(path))) {
    ForgetPhoto();
    return false;
  }
  if (loading_photo_) return false;
  loading_photo_ = true;
  if (take_layer_record) work_info_ = info;
  view_->ShowCenterLine(false);
  loaded_photo_.Clear();  // the file is read again
  // The load works on a copy, so work_info_ stays as the user or the layer left it, whatever the
  // call does with its argument.
  LayerInfo load_info = work_info_;
  const Result<void> loaded =
      ModuleLayer::LoadPictureToImage(layers_.state, path, load_info, loaded_photo_, false);
  if (!loaded || loaded_photo_.picture.isNull()) {
    loading_photo_ = false;
    ForgetPhoto();
    return false;
  }
  loaded_photo_.tag.clear();
  photo_loaded_ = true;
  // loading_photo_ is still set here, so the controls take the record without a preview step for
  // each slider.
  SetNowInfo(true);
  file_name_->setText(StripHashPrefix(path) + QLatin1Char('.') + GetFileExtension(path));
  pixel_size_->setText(
      QStringLiteral("%1 x %2").arg(layers_.state.LastPictureWidth).arg(layers_.state.LastPictureHeight));
  // Made at the layer's picture size, so ApplyChange can use it as it is. It must come before
  // MakeDetailPicture, which scales it down for the view.
  work_picture_ = WorkPicture(loaded_photo_.picture, LayerPictureSize(layer));
  // The preview holds what the view shows of the photo, on this screen's pixels: the chain of a step
  // runs on that, whatever the layer's size and the zoom.
  MakeDetailPicture();
  view_->SetPhoto(detail_picture_,
                  PreviewSize(loaded_photo_.picture.width(), loaded_photo_.picture.height()));
  // Forgets the part of the former photo; a part with equal geometry would otherwise count as
  // already shown and the view would not get the new picture.
  shown_part_ = {};
  (void)ShowPart();  // the chain runs below
  // The fit in tens, while loading: the slider's own zoom does not follow.
  zoom_slider_->SetValue(ZoomSliderValue(view_->Zoom()));
  // A record may ask for automatic colours or whitening on its first treatment. Both are turned
  // into control settings here, which the ProcessPreview below takes into work_info_; ApplyChange
  // clears the two flags, so a photo already applied is not given them again.
  if (apply_pending_flags) {
    if (work_info_.auto_colour_on_put == kYes) check1_->setChecked(true);
    if (work_info_.auto_skin_tone == kYes) sliders_[kWhiteningSlider]->SetValue(kSkinToneWhitening);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{copy_bt_, paste_bt_, copy_to_pages_bt_, reset_bt_,
                                                    findChild<QWidget*>(QStringLiteral("FunctionaPanel"))})
    w->setEnabled(true);
  // Cleared before the preview step, which returns at once while it is set.
  loading_photo_ = false;
  ProcessPreview();
  // The preview step has marked the photo as changed; a photo just loaded has nothing to apply
  // yet. Callers that load because of a change mark it again afterwards.
  no_pending_changes_ = true;
  return true;
}

// The layer index, path and thumbnail stay as they were, so what keeps a layer from being written
// now is photo_loaded_, which the functions that apply, paste or reload check first.
void frmEditPhotoColor::ForgetPhoto() {
  // Nothing of the photo shown before stays: applying or pasting in this state would otherwise write
  // that photo and its record into the layer now named.
  photo_loaded_ = false;
  loaded_photo_.Clear();
  work_picture_ = QImage();
  detail_picture_ = QImage();
  shown_part_ = {};
  work_info_ = LayerInfo::Zero();
  no_pending_changes_ = true;
  view_->ClearPhoto();
  file_name_->clear();
  pixel_size_->clear();
  for (QWidget* w : std::initializer_list<QWidget*>{copy_bt_, paste_bt_, copy_to_pages_bt_, reset_bt_,
                                                    findChild<QWidget*>(QStringLiteral("FunctionaPanel"))})
    if (w) w->setEnabled(false);
}

QSize frmEditPhotoColor::LayerPictureSize(int layer) const {
  const Result<ModuleLayer::LayerObjectIndexes> objects = ModuleLayer::GetLayerObjectIndexes(layer);
  // An invalid size tells the caller that the layer or its picture does not exist.
  if (!objects || !ModuleLayer::HasLayer(layers_.surface, layer)) return QSize();
  return QSize(layers_.surface.PictureWidth(objects->picture),
               layers_.surface.PictureHeight(objects->picture));
}

// ---- the preview chain ----

void frmEditPhotoColor::ProcessPreview() {
  // Quiet during loads and while controls are set together; the caller then runs one step for the
  // whole group.
  if (loading_photo_ || resetting_controls_ || !view_->HasPhoto()) return;
  no_pending_changes_ = false;
  // Must precede ShowPart, which reads the beauty setting from work_info_ to find how much margin
  // the part needs.
  SetNowInfo(false);
  (void)ShowPart();  // a change of the beauty changes its margin; the chain runs next in any case
  RunPreviewChain();
  // From now on the result is visible, which is also what tells ViewChanged to correct again after
  // a zoom.
  ShowCenterLine(true);
}

void frmEditPhotoColor::MakeDetailPicture() {
  // Remembered so that ShowPart can tell when the window has moved to a screen with another pixel
  // ratio.
  detail_ratio_ = view_->devicePixelRatioF();
  const QSize preview = PreviewSize(loaded_photo_.picture.width(), loaded_photo_.picture.height());
  detail_picture_ =
      PreviewOriginal(work_picture_, DetailPixelSize(preview, detail_ratio_, work_picture_.size()));
}

// Gives the view the part of the photo it now needs. True means the view got a new uncorrected
// part, so the caller has to run the chain for it if a result is to be seen; false means nothing
// changed.
bool frmEditPhotoColor::ShowPart() {
  if (!view_->HasPhoto() || detail_picture_.isNull()) return false;
  if (view_->devicePixelRatioF() != detail_ratio_) {
    MakeDetailPicture();
    // The old part was measured on the former detail picture, so it must not be compared with the
    // new one.
    shown_part_ = {};
  }
  // The beauty's smoothing looks past the part's edges: the part is widened by its reach there.
  const auto part_at = [this](int margin) {
    return ShownPartOf(view_->size(), view_->PictureSize(), view_->PictureOrigin(), view_->Zoom(),
                       detail_ratio_, detail_picture_.size(), margin);
  };
  // Found in two passes: the reach of the smoothing depends on the scale of the part, so the part
  // without margin is measured first and then, only with beauty on, found again with that reach as
  // its margin.
  ShownPart part = part_at(0);
  if (PreviewCorrections(work_info_).beauty >= 1)
    part = part_at(BeautyReach(WholeLongerSide(part, detail_picture_.size())));
  // An unchanged part keeps its result, which saves a chain run on small moves; an empty one
  // leaves what is shown in place.
  if (part == shown_part_ || part.source.isEmpty()) return false;
  shown_part_ = part;
  view_->SetPart(PartPicture(work_picture_, detail_picture_, part),
                 PartInPicture(part.source, detail_picture_.size(), view_->PictureSize()));
  return true;
}

// Corrects the part the view holds. shown_part_ has to describe that same part, so ShowPart comes
// first wherever the part may have changed.
void frmEditPhotoColor::RunPreviewChain() {
  // The beauty's mask at the fit's scale, whatever the zoom.
  const QSize fit =
      PreviewPixelSize(view_->PictureSize(), view_->size(), detail_ratio_, work_picture_.size());
  view_->SetResult(ProcessPreviewPart(view_->Original(), shown_part_, detail_picture_, work_info_, curve_,
                                      std::max(fit.width(), fit.height())));
}

void frmEditPhotoColor::FlipReleased() {
  BusyPointer busy;
  // The new flip has to be in work_info_ before the load, which takes it from there; the load then
  // sets the controls from the record, and with the old record the box would jump back.
  SetNowInfo(false);
  if (!photo_loaded_) return;
  (void)LoadLayerPhoto(selected_photo_path_, CurrentLayerIndex, false, false);  // a failure forgets the photo
  SetNowInfo(true);
  // The load has marked the photo as unchanged, but a flip is a change to apply. If the load
  // failed there is no photo, and so nothing is pending.
  no_pending_changes_ = !photo_loaded_;
}

// ---- the view's zoom ----

void frmEditPhotoColor::ZoomSliderChanged() {
  if (loading_photo_) return;
  // The slider counts in steps of the zoom: with a step of ten, a value of 12 zooms to 120.
  view_->SetZoom(double(zoom_slider_->Value()) * kZoomStep);
}

void frmEditPhotoColor::ViewChanged() {
  // While loading, LoadLayerPhoto sets the part and the slider itself, when the pictures are
  // ready.
  if (loading_photo_) return;
  // The slider shows the zoom in tens. When that changes its value, its own change zooms to the
  // value's ten (within the fit and 230), so a wheel or button zoom that ends between two tens
  // settles on one; that zoom gives the slider the value it has already, which ends the exchange.
  zoom_slider_->SetValue(ZoomSliderValue(view_->Zoom()));
  // A part made again has its corrections made again; before the first step the result is hidden.
  if (ShowPart() && view_->CenterLineShown()) RunPreviewChain();
}

// ---- applying ----

void frmEditPhotoColor::ApplyWithBusyWindow() {
  if (!photo_loaded_) return;
  BusyPointer busy;
  view_->SendLineLeft();
  frmImageProcess window(this);
  window.SetOperation([this](frmImageProcess& w) { ApplyChange(&w); });
  window.PlaceOver(QRect(view_->parentWidget()->mapToGlobal(QPoint(0, 0)), view_->parentWidget()->size()));
  // Blocks until the window closes, so a caller goes on to another photo or unloads this one only
  // when the apply has ended or been stopped.
  window.exec();
}

// Corrects the work picture at the layer's size, then puts picture, transparency and record into
// the layer and renews the places that show it. The page run calls it without a process window, so
// busy is then null or whatever the declared default is.
void frmEditPhotoColor::ApplyChange(ProcessWindow* busy) {
  // A second call during a running one does nothing. The test of the picture itself also covers
  // the state after Unload, which empties the photo but leaves photo_loaded_ alone.
  if (apply_busy_ || !photo_loaded_ || loaded_photo_.picture.isNull()) return;
  const int layer = CurrentLayerIndex;
  const Result<ModuleLayer::LayerObjectIndexes> objects = ModuleLayer::GetLayerObjectIndexes(layer);
  if (!objects || !ModuleLayer::HasLayer(layers_.surface, layer)) return;
  const int picture = objects->picture;
  const int w = layers_.surface.PictureWidth(picture), h = layers_.surface.PictureHeight(picture);
  if (w <= 0 || h <= 0) return;
  apply_busy_ = true;
  BusyPointer pointer;
  SetNowInfo(false);
  // The on-put flags are cleared in a copy that becomes work_info_ only once a corrected picture
  // exists, so a stopped run leaves them set.
  LayerInfo next = work_info_;
  next.auto_colour_on_put = kNo;
  next.auto_skin_tone = kNo;
  // The work picture was made at this size on loading; made again only if the layer has been resized.
  const QImage face =
      work_picture_.size() == QSize(w, h) ? work_picture_ : WorkPicture(loaded_photo_.picture, QSize(w, h));
  const ModuleLayer::CorrectedPicture corrected = ModuleLayer::ApplyPhotoCorrections(
      layers_.state, face, next, ModuleLayer::CorrectionUse::ColourDialog, busy);
  if (corrected.stopped || corrected.picture.isNull()) {
    // Stopped: the layer keeps its picture and its record; the settings stay pending.
    apply_busy_ = false;
    return;
  }
  // Picture, transparency and record change without a repaint between them. Keep returns out of
  // this stretch, or the surface stays suspended.
  layers_.surface.SuspendRepaint();
  layers_.surface.SetPicture(picture, corrected.picture);
  if (!loaded_photo_.alpha.isNull())
    layers_.surface.SetAlpha(picture, ResizePicture(loaded_photo_.alpha, w, h));
  work_info_ = next;
  if (Result<void> stored = ModuleLayer::SetLayerInfo(layers_.surface, layer, work_info_); !stored)
    qWarning("colour dialog: %s", qPrintable(stored.error()));
  layers_.surface.ResumeRepaint();
  // The strip would otherwise go on showing the colours from before.
  if (selected_thumb_ >= 0 && selected_thumb_ < StripCount())
    strip_model_->SetPicture(selected_thumb_, corrected.picture);
  // The zoom's working copy of this photo would bring the old colours back.
  if (layers_.zoom_picture && SamePath(layers_.zoom_picture->tag, selected_photo_path_))
    layers_.zoom_picture->Clear();
  ModuleLayer::SelectLayer(layers_, layer, false);
  layers_.canvas.ShowLayerBox(true, layer, false);
  if (layers_.work) layers_.work->UpdatePreview(layers_.state.CurrentPageIndex);
  layers_.surface.Repaint();
  // The layer now agrees with the controls, so leaving the photo no longer asks.
  no_pending_changes_ = true;
  apply_busy_ = false;
}

// ---- copy, paste, the whole page, restore ----

void frmEditPhotoColor::CopyClicked() {
  if (!photo_loaded_) return;
  // Tells PasteClicked that there is something to paste; only whether it is above 0 matters.
  ++copy_count_;
  // The copy takes the controls as they stand, including settings not yet applied to the layer.
  SetNowInfo(false);
  copied_info_ = work_info_;
}

void frmEditPhotoColor::PasteClicked() {
  // Without an earlier copy in this filling copied_info_ holds nothing meant for this photo.
  if (copy_count_ <= 0 || !photo_loaded_) return;
  CopyPhotoAdjustments(work_info_, copied_info_);
  loading_photo_ = true;
  SetNowInfo(true);
  loading_photo_ = false;
  // The pasted flips need the photo loaded again; the load processes it.
  (void)LoadLayerPhoto(selected_photo_path_, CurrentLayerIndex, false, false);  // a failure forgets the photo
  // After a failed load work_info_ is the zero record, so the controls go back to its values
  // instead of showing the pasted ones.
  SetNowInfo(true);
  // The load ended with nothing pending; this step marks the paste as a change still to apply.
  // Without a photo it returns at once.
  ProcessPreview();
}

void frmEditPhotoColor::CopyToPagesClicked() {
  if (!photo_loaded_) return;
  if (Ask(Texts::kAskColourWholePage, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) return;
  // Set before the task starts, so that changing photos during it asks nothing. CopyPagesColor
  // clears it at its own end; on a false result it is cleared here.
  applying_to_page_ = true;
  CopyClicked();
  layers_.state.ProgressTask = QString::fromLatin1(kTaskColourPages);
  if (!windows_.RunProgressTask(this)) applying_to_page_ = false;
}

void frmEditPhotoColor::CopyPagesColor(TaskHost& progress) {
  applying_to_page_ = true;
  progress.SetStatus(Text(Texts::kColouringPage, "正在套用色彩設定到整頁照片..."));
  // ChooseThumbnail moves selected_thumb_ along, so the photo the user was on is noted first, to
  // be skipped in the loop and shown again at the end.
  const int keep = selected_thumb_;
  // The photo shown is applied straight from the controls; the others get the same settings
  // through the copy made by CopyClicked.
  ApplyChange();
  const int count = StripCount();
  for (int i = 0; i < count; ++i) {
    progress.ProcessEvents();
    // Looked at between photos: those already done keep their new colours, the rest stay
    // untouched.
    if (layers_.state.CancelLoading) break;
    if (i != keep) {
      ChooseThumbnail(i);
      // A photo that could not be loaded is skipped: nothing of another photo goes into its layer.
      if (photo_loaded_) {
        PasteClicked();
        ApplyChange();
      }
    }
    // Counts skipped photos too, so the bar still reaches the end: with four photos, the second
    // brings it to 50.
    progress.SetProgress(std::min(100.0, double(i + 1) / count * 100.0));
  }
  applying_to_page_ = false;
  ChooseThumbnail(keep >= 0 ? keep : 0);
}

void frmEditPhotoColor::ResetClicked() {
  if (Ask(Texts::kAskRestoreOriginal, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) return;
  if (!photo_loaded_) return;
  // The flips are part of how the photo is loaded, so they are taken out of the record before the
  // load; the load is told to keep this record instead of the layer's.
  work_info_.flip_top_bottom = kNo;
  work_info_.mirror_left_right = kNo;
  if (!LoadLayerPhoto(selected_photo_path_, CurrentLayerIndex, false, false)) return;
  // Comes after the load, which has just set the controls from the record's old corrections.
  // ProcessPreview then writes the zeros into work_info_.
  ClearAdjustControls();
  ProcessPreview();
  // Only the thumbnail and the preview show the original at this point; the layer keeps its
  // corrected picture until the restore is applied.
  if (selected_thumb_ >= 0 && selected_thumb_ < StripCount())
    strip_model_->SetPicture(selected_thumb_, detail_picture_);
  // The restore is itself a change, so OK or another thumbnail asks whether to apply it.
  no_pending_changes_ = false;
}

// ---- closing ----

void frmEditPhotoColor::OkClicked() {
  if (!no_pending_changes_ && photo_loaded_) {
    const QMessageBox::StandardButton answer =
        Ask(Texts::kAskApplyCorrections, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Cancel and a dismissed question both keep the dialog open with the changes still pending; No
    // goes on and drops them.
    if (answer != QMessageBox::Yes && answer != QMessageBox::No) return;
    if (answer == QMessageBox::Yes) ApplyWithBusyWindow();
  }
  Unload();
  accept();
}

void frmEditPhotoColor::closeEvent(QCloseEvent* event) {
  // The close box asks nothing: pending changes are dropped.
  Unload();
  // For a visible dialog Qt's closeEvent calls reject, which unloads again; the flag in Unload
  // makes that second call do nothing.
  QDialog::closeEvent(event);
}

// Esc ends here: like the close box, it drops pending changes without a question.
void frmEditPhotoColor::reject() {
  Unload();
  QDialog::reject();
}

void frmEditPhotoColor::Unload() {
  // Closing can reach this several times, through closeEvent, reject and the destructor; only the
  // first does the work, until SetImageThumb clears the flag for a new filling.
  if (unloaded_) return;
  unloaded_ = true;
  strip_model_->Clear();
  strip_layers_.clear();
  view_->ClearPhoto();
  loaded_photo_.Clear();
  work_picture_ = QImage();
  detail_picture_ = QImage();
  shown_part_ = {};
}
