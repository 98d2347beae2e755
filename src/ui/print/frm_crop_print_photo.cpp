/*
 * Runs a modal dialog that edits how one photo of a print list is cropped and printed. Showimage
 * parses the photo's info text into a record, draws the processed picture and sets the controls
 * and the crop box from it; the control handlers then change just the widgets and the preview.
 * SaveCropInfo is the way back: it reads the widgets and the box, converts the box to photo pixels
 * and stores new text in the list. Two flags guard this path: editable_ says that preview and box
 * belong to SelectIndex, and LoadingPhoto keeps the click handlers quiet during a load. The
 * constructor loads no photo.
 */
#include "ui/print/frm_crop_print_photo.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/core/numbers.h"
#include "engine/layers/layer_box.h"
#include "engine/variants/print/print_list.h"
#include "engine/variants/print/print_picture.h"
#include "imaging/imaging_ops.h"
#include "imaging/picture_file.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/cls_shadow.h"
#include "ui/controls/crop_box_view.h"
#include "ui/controls/skin.h"
#include "ui/controls/stored_properties.h"
#include "ui/print/ctl_picture_info.h"
#include "ui/print/print_crop_host.h"
#include "ui/print/print_crop_rules.h"
#include "ui/print/print_texts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int kShadowTransparency = 80;
constexpr int kShadowDepth = 6;
constexpr int kMargin = 8;
constexpr int kPanelPadding = 14;
constexpr int kRowHeight = 28;
constexpr int kStepButtonSide = 28;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 32;
constexpr double kPreviewFit = 0.98;
const QColor kPanelColour(239, 246, 249);
const QColor kTitleColour(56, 99, 128);
const QColor kSeparatorColour(205, 205, 205);

// Narrows the rounded value to int, so it is meant for pixel sizes and not for large numbers.
int Round(double value) { return static_cast<int>(RoundHalfEven(value)); }

// Plain text is forced because a QLabel otherwise guesses the format, and a file caption that
// looks like markup would be shown as rich text.
QLabel* NewLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A shapeless frame that shows only as its filled background, so autoFillBackground is what makes
// it visible. The caller gives it its thickness, here a height of 1.
QFrame* NewSeparator(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::NoFrame);
  line->setAutoFillBackground(true);
  QPalette colours = line->palette();
  colours.setColor(QPalette::Window, kSeparatorColour);
  line->setPalette(colours);
  return line;
}

}  // namespace

// Keeps references to the state and the list, so both must outlive the dialog. The controls are
// laid out top down with a running y, and the signals are connected once every widget they touch
// exists.
frmCropPrintphoto::frmCropPrintphoto(const AppState& state, PrintList& list, PrintCropHost* host,
                                     QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state),
      list_(list),
      host_(host),
      shadow_(std::make_unique<clsShadow>()) {
  setObjectName(QStringLiteral("frmCropPrintphoto"));
  setModal(true);
  const auto text = [this](int number) { return LanguageText(state_, number); };
  setWindowTitle(text(Texts::kPrintCropTipTitle));

  preview_ = new CropBoxView(this);
  preview_->setObjectName(QStringLiteral("ImageEnXPreview"));
  preview_->setGeometry(kMargin, kMargin, kPreviewSide, kPreviewSide);
  preview_->SetWarningPicture(ModuleLayer::LowResolutionWarningPicture());
  preview_->SetWarningHoverNeedsBox(true);
  // The notice is a child of the preview and so lies over it. With a side of 653 it stands at 108,
  // 286 and is 435 by 80, about the middle of the square.
  notice_ = new QLabel(preview_);
  notice_->setObjectName(QStringLiteral("LabelNotice"));
  notice_->setTextFormat(Qt::PlainText);
  notice_->setWordWrap(true);
  notice_->setAlignment(Qt::AlignCenter);
  notice_->setGeometry(kPreviewSide / 6, kPreviewSide / 2 - 40, kPreviewSide * 2 / 3, 80);
  QPalette notice_colours = notice_->palette();
  notice_colours.setColor(QPalette::WindowText, QColor(0x6B, 0x6B, 0x66));
  notice_->setPalette(notice_colours);
  notice_->hide();

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panelsetting"));
  panel->setAutoFillBackground(true);
  QPalette panel_colours = panel->palette();
  panel_colours.setColor(QPalette::Window, kPanelColour);
  panel->setPalette(panel_colours);
  const int panel_left = kMargin * 2 + kPreviewSide;
  panel->setGeometry(panel_left, kMargin, kPanelWidth, kPreviewSide);

  // The usable column between the paddings: 243 - 2 * 14 = 215 pixels. Each row below is placed at
  // y, which then moves on by the row's height and a gap.
  const int inner = kPanelWidth - 2 * kPanelPadding;
  int y = kPanelPadding;
  auto* title = NewLabel(text(Texts::kPrintCropHeading), panel);
  QFont title_font(QStringLiteral("Arial"));
  title_font.setPointSize(12);
  title_font.setBold(true);
  title->setFont(title_font);
  QPalette title_colours = title->palette();
  title_colours.setColor(QPalette::WindowText, kTitleColour);
  title->setPalette(title_colours);
  title->setGeometry(kPanelPadding, y, inner, kRowHeight);
  y += kRowHeight + 10;

  auto step_button = [panel](const char* name, const char* skin, const char* icon, const QString& tip) {
    auto* b = new QToolButton(panel);
    b->setObjectName(QString::fromLatin1(name));
    SetSkinPart(b, QString::fromLatin1(skin));
    b->setIcon(SkinIcon(QString::fromLatin1(icon)));
    b->setIconSize(QSize(18, 18));
    b->setToolTip(tip);
    return b;
  };
  previous_ = step_button("Command2", "button_left", "chevron-left", text(Texts::kPrintPreviousPhoto));
  next_ = step_button("Command3", "button_right", "chevron-right", text(Texts::kPrintNextPhoto));
  previous_->setGeometry(kPanelPadding, y, kStepButtonSide, kStepButtonSide);
  next_->setGeometry(kPanelPadding + inner - kStepButtonSide, y, kStepButtonSide, kStepButtonSide);
  index_label_ = NewLabel(QStringLiteral("0/0"), panel);
  index_label_->setObjectName(QStringLiteral("LabelIndex"));
  index_label_->setAlignment(Qt::AlignCenter);
  index_label_->setGeometry(kPanelPadding + kStepButtonSide, y, inner - 2 * kStepButtonSide, kStepButtonSide);
  y += kStepButtonSide + 12;

  name_label_ = NewLabel(text(Texts::kPrintFileName), panel);
  name_label_->setObjectName(QStringLiteral("LabelName"));
  name_label_->setGeometry(kPanelPadding, y, inner, kRowHeight);
  y += kRowHeight;
  best_label_ = NewLabel(text(Texts::kPrintBestSize), panel);
  best_label_->setObjectName(QStringLiteral("LabelBestSize"));
  best_label_->setGeometry(kPanelPadding, y, inner, kRowHeight);
  y += kRowHeight + 10;
  NewSeparator(panel)->setGeometry(kPanelPadding, y, inner, 1);
  y += 14;

  const int caption_width = 48;
  NewLabel(text(Texts::kPrintSizeCaption), panel)
      ->setGeometry(kPanelPadding, y, caption_width, kRowHeight + 4);
  size_list_ = new QComboBox(panel);
  size_list_->setObjectName(QStringLiteral("ComboSize"));
  // Entries are added in size order, so a position in the combo box is the same number as the Size
  // stored in the record.
  for (int size = 0; size < kPrintSizeCount; ++size)
    size_list_->addItem(PrintSizeName(state_, PrintSizeCaption::List, size));
  size_list_->setCurrentIndex(0);
  size_list_->setGeometry(kPanelPadding + caption_width, y, inner - caption_width, kRowHeight + 4);
  y += kRowHeight + 14;

  NewLabel(text(Texts::kPrintCountCaption), panel)->setGeometry(kPanelPadding, y, caption_width, kRowHeight);
  count_ = new ctlPictureInfo(panel);
  count_->setObjectName(QStringLiteral("ctlPictureInfo2"));
  // View type and length go in twice, through the stored properties and through the setters;
  // TextVisible goes in through the properties alone. Four characters match the limit of 9999 in
  // SaveCropInfo.
  StoredProperties design;
  design.Write(QStringLiteral("ViewType"), 1);
  design.Write(QStringLiteral("MaxLength"), 4);
  design.Write(QStringLiteral("TextVisible"), false);
  count_->ReadProperties(design);
  count_->SetViewType(1);
  count_->SetMaxLength(4);
  count_->SetCurInterval(500);
  count_->SetValue(QStringLiteral("1"));
  count_->SetLanguageTexts([this](int n) { return LanguageText(state_, n); });
  count_->setGeometry(kPanelPadding + caption_width, y, std::min(inner - caption_width, 120), kRowHeight);
  y += kRowHeight + 14;

  landscape_ = new QRadioButton(text(Texts::kPrintCropLandscape), panel);
  landscape_->setObjectName(QStringLiteral("Option1"));
  portrait_ = new QRadioButton(text(Texts::kPrintCropPortrait), panel);
  portrait_->setObjectName(QStringLiteral("Option2"));
  auto* options = new QButtonGroup(this);
  options->addButton(landscape_);
  options->addButton(portrait_);
  landscape_->setGeometry(kPanelPadding, y, inner / 2, kRowHeight);
  portrait_->setGeometry(kPanelPadding + inner / 2, y, inner / 2, kRowHeight);
  landscape_->setChecked(true);
  y += kRowHeight + 10;
  NewSeparator(panel)->setGeometry(kPanelPadding, y, inner, 1);
  y += 12;

  // Captures y by reference and moves it on, so the order of the three calls below is the order of
  // the boxes on the panel.
  auto check = [panel, &y](const char* name, const QString& caption) {
    auto* c = new QCheckBox(caption, panel);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(kPanelPadding, y, inner, kRowHeight);
    y += kRowHeight + 4;
    return c;
  };
  auto_colour_ = check("Check1", text(Texts::kPrintAutoColour));
  auto_light_ = check("Check2", text(Texts::kPrintAutoLight));
  border_ = check("Check3", text(Texts::kPrintWhiteBorder));

  ok_ = new QPushButton(text(Texts::kOk), this);
  ok_->setObjectName(QStringLiteral("Command1"));
  SetSkinPart(ok_, QStringLiteral("buttonhighlight"));
  ok_->setDefault(true);
  const int bottom = kMargin * 2 + kPreviewSide;
  ok_->setGeometry(panel_left + kPanelWidth - kButtonWidth, bottom, kButtonWidth, kButtonHeight);
  setFixedSize(panel_left + kPanelWidth + kMargin, bottom + kButtonHeight + kMargin);

  connect(previous_, &QToolButton::clicked, this, [this] { Step(-1); });
  connect(next_, &QToolButton::clicked, this, [this] { Step(+1); });
  connect(ok_, &QPushButton::clicked, this, [this] { SaveAndClose(); });
  // Qt emits clicked for the user's action and not for setChecked, so filling the boxes in
  // Showimage does not land here. ResetPicture takes the border paper away, which is why it is
  // laid again afterwards.
  connect(auto_colour_, &QCheckBox::clicked, this, [this] {
    if (LoadingPhoto) return;
    ResetPicture();
    if (border_->isChecked()) ShowBorderPreview();
  });
  connect(auto_light_, &QCheckBox::clicked, this, [this] {
    if (LoadingPhoto) return;
    ResetPicture();
    if (border_->isChecked()) ShowBorderPreview();
  });
  // Switching the border off passes no box: the paper goes, the crop box stays where it was, and
  // the resolution is checked against that box again.
  connect(border_, &QCheckBox::clicked, this, [this](bool on) {
    if (LoadingPhoto) return;
    if (on)
      ShowBorderPreview();
    else
      PlaceCropBox(std::nullopt);
  });
  // The box is fitted first because placing it removes the border paper; the other way round the
  // border preview would vanish with each change of size.
  connect(size_list_, &QComboBox::activated, this, [this] {
    if (LoadingPhoto) return;
    FitCropBox(false);
    if (border_->isChecked()) ShowBorderPreview();
  });
  // With the border on, the whole photo is shown on paper, so the orientation has no box to lay
  // out and the click leaves the preview alone.
  connect(landscape_, &QRadioButton::clicked, this, [this] {
    if (!LoadingPhoto && !border_->isChecked()) FitCropBox(true);
  });
  connect(portrait_, &QRadioButton::clicked, this, [this] {
    if (!LoadingPhoto && !border_->isChecked()) FitCropBox(true);
  });
  connect(preview_, &CropBoxView::BoxDragged, this, [this] { CheckCropSize(); });
  connect(preview_, &CropBoxView::WarningHovered, this, &frmCropPrintphoto::WarningHovered);

  ApplyLanguage(this, state_);
  shadow_->SetTransparency(kShadowTransparency);
  shadow_->SetDepth(kShadowDepth);
  shadow_->Shadow(this);
}

frmCropPrintphoto::~frmCropPrintphoto() = default;

// The size of the picture as drawn, not of the square widget. The crop box is measured in these
// pixels, and every conversion to the photo needs this size beside photo_size_.
QSize frmCropPrintphoto::ViewSize() const { return preview_->PictureSize(); }

// An empty selection gives index -1, which the clamp turns into 0, so callers get a valid size
// index.
int frmCropPrintphoto::SelectedSize() const {
  return std::clamp(size_list_->currentIndex(), 0, kPrintSizeCount - 1);
}

// Accepts an n outside the list and then shows no caption. The best size needs editable_, so
// Showimage sets that flag before it calls here, while its failure path gets a blank best size.
void frmCropPrintphoto::ShowLabels(int n) {
  const bool known = list_.Has(n);
  name_label_->setText(LanguageText(state_, Texts::kPrintFileName) +
                       (known ? list_.Item(n).caption : QString()));
  QString best;
  if (known && editable_ && host_ != nullptr) {
    best = PrintSizeName(state_, PrintSizeCaption::List, host_->GetBestSize(n));
  }
  best_label_->setText(LanguageText(state_, Texts::kPrintBestSize) + best);
  // The index is shown from 1: photo 2 of a list of 12 reads "3 / 12", and an empty list reads "0
  // / 0".
  index_label_->setText(QStringLiteral("%1 / %2").arg(list_.Count() == 0 ? 0 : n + 1).arg(list_.Count()));
}

// Loads the shown photo with the corrections in the record, scales it and hands it to the preview.
// On false the preview has not been touched. SelectIndex must be in the list, which both callers
// check first.
bool frmCropPrintphoto::ShowProcessed(const PrintPhotoInfo& record) {
  const Result<QImage> processed =
      ModulePhotoPrint::LoadProcessedPrintPhoto(list_.Item(SelectIndex).photo, record);
  if (!processed || processed->width() <= 0 || processed->height() <= 0) return false;
  // The picture fills 98 per cent of the preview; a crisp copy for a dense screen is painted in its place.
  const double fit = kPreviewFit * std::min(double(preview_->width()) / processed->width(),
                                            double(preview_->height()) / processed->height());
  // While a photo is being edited the view keeps its size, so that the crop box, which is in view
  // pixels, still covers the same part after a correction is switched. A newly loaded photo has
  // editable_ false and gets a computed size.
  const QSize view = editable_ && !ViewSize().isEmpty()
                         ? ViewSize()
                         : QSize(std::max(1, Round(fit * processed->width())),
                                 std::max(1, Round(fit * processed->height())));
  const QImage picture = ResizePicture(*processed, view.width(), view.height());
  const qreal ratio = devicePixelRatioF();
  // On a screen with ratio 2 a view of 640 x 427 gets a copy of 1280 x 854. The view size itself
  // stays in logical pixels, so box and geometry do not depend on the screen.
  const QImage sharp =
      ratio > 1 ? ResizePicture(*processed, Round(view.width() * ratio), Round(view.height() * ratio))
                : QImage();
  preview_->SetPicture(picture, sharp);
  return true;
}

// Each way out must reset LoadingPhoto, or the controls would stay deaf: the early ones do it
// through stop, the full load at its end.
void frmCropPrintphoto::Showimage(int n) {
  LoadingPhoto = true;
  // Whatever stops this showing leaves no photo to edit: the overlay of the photo shown before is gone
  // and the next save writes nothing.
  editable_ = false;
  preview_->Clear();
  photo_size_ = QSize();
  SelectIndex = n;
  notice_->hide();
  // The failure path. The notice needs a caption and so appears only when the list has photo n.
  // The step buttons and OK are not disabled, so the customer can move on past an unreadable
  // photo.
  auto stop = [this, n] {
    ShowLabels(n);
    if (list_.Has(n)) {
      notice_->setText(LanguageText(state_, Texts::kPrintPhotoUnreadable) + QLatin1Char('\n') +
                       list_.Item(n).caption);
      notice_->show();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{size_list_, count_, landscape_, portrait_, auto_colour_,
                                                      auto_light_, border_})
      w->setEnabled(false);
    LoadingPhoto = false;
  };
  if (!list_.Has(n)) return stop();
  const QString path = ResolvePath(list_.Item(n).photo);
  const Result<PictureInfo> header = ReadPictureFileInfo(path);
  // A readable file of another type is refused as well; only JPEG photos can be edited here.
  if (!header || header->file_type != kFileTypeJpeg) return stop();
  const PrintPhotoInfo record = ModulePhotoPrint::ParsePrintInfo(list_.Item(n).info);
  // The full size is turned as the view is, since box and photo are later related side by side,
  // width to width and height to height.
  const QSize photo =
      PrintCrop::TurnedPhotoSize(header->width, header->height, header->orientation, record.Rotate);
  if (photo.isEmpty()) return stop();
  // Must come before the box is worked out, because ShownPhotoBox needs the view size that this
  // call sets.
  if (!ShowProcessed(record)) return stop();
  photo_size_ = photo;

  // An earlier photo that failed to load may have left these disabled.
  for (QWidget* w : std::initializer_list<QWidget*>{size_list_, count_, landscape_, portrait_, auto_colour_,
                                                    auto_light_, border_})
    w->setEnabled(true);
  count_->SetRecordCount(record.Count);  // 0 included: what it shows is what OK stores
  auto_colour_->setChecked(record.Autocolor != 0);
  auto_light_->setChecked(record.AutoLight != 0);
  border_->setChecked(record.EnableBorder != 0);
  // A copy with an unknown size replaced by the 6 inch one, so that the combo box and the box
  // rules get a valid index. The list's text is untouched here; the replacement is stored with the
  // next SaveCropInfo.
  PrintPhotoInfo sized = record;
  if (!ModulePhotoPrint::IsPrintSize(sized.Size)) sized.Size = kPrintSize6Inch;
  size_list_->setCurrentIndex(sized.Size);

  const std::optional<CropBox> box = PrintCrop::ShownPhotoBox(sized, photo_size_, ViewSize());
  if (!box) return stop();
  // Set before the calls below, since PlaceCropBox, ShowBorderPreview and ShowLabels all look at
  // it.
  editable_ = true;
  preview_->SetCropRatio(box->width, box->height);
  PlaceCropBox(box);
  if (record.EnableBorder == 1) ShowBorderPreview();
  SelectOption(*box);
  ShowLabels(n);
  LoadingPhoto = false;
}

// The orientation is read from the box's shape: 300 x 200 is landscape, and a square box counts as
// portrait. setChecked emits no clicked, so this does not fit the box anew.
void frmCropPrintphoto::SelectOption(const CropBox& box) {
  if (box.height < box.width)
    landscape_->setChecked(true);
  else
    portrait_->setChecked(true);
}

// The check boxes go into a local copy of the record, so the list keeps its old text until
// SaveCropInfo. The box is read before the picture is replaced and put back after it; its numbers
// still fit because the view size is kept.
void frmCropPrintphoto::ResetPicture() {
  if (!editable_ || !list_.Has(SelectIndex)) return;
  PrintPhotoInfo record = ModulePhotoPrint::ParsePrintInfo(list_.Item(SelectIndex).info);
  record.Autocolor = auto_colour_->isChecked() ? 1 : 0;
  record.AutoLight = auto_light_->isChecked() ? 1 : 0;
  record.EnableBorder = border_->isChecked() ? 1 : 0;
  const std::optional<CropBox> box = preview_->Box();
  if (!ShowProcessed(record)) return;
  preview_->SetBox(box);
  PlaceCropBox(std::nullopt);
}

// Without a box the present one stays; a box with a negative corner or no area is ignored
// likewise. In each case the border paper goes and the resolution is checked again.
void frmCropPrintphoto::PlaceCropBox(const std::optional<CropBox>& box) {
  if (!editable_) return;
  preview_->SetBorderPaper(std::nullopt);
  if (box && box->left >= 0 && box->top >= 0 && box->width > 0 && box->height > 0) preview_->SetBox(box);
  CheckCropSize();
}

// option_mode tells whether an orientation click or a new print size asked for the fit. When the
// rules give no box, ratio, options and box all stay as they were.
void frmCropPrintphoto::FitCropBox(bool option_mode) {
  if (!editable_) return;
  const std::optional<CropBox> box = PrintCrop::FitPrintCropBox(
      SelectedSize(), option_mode ? PrintCrop::FitMode::kOption : PrintCrop::FitMode::kSizeList,
      landscape_->isChecked(), ViewSize());
  if (!box) return;
  preview_->SetCropRatio(box->width, box->height);
  // The option that matches the new box; its click would lay out the same box, so none is needed.
  SelectOption(*box);
  PlaceCropBox(box);
}

// Lays the paper over the view and leaves the crop box stored in the preview, so that it comes
// back when the border is switched off.
void frmCropPrintphoto::ShowBorderPreview() {
  if (!editable_) return;
  const std::optional<QRect> paper = PrintCrop::BorderPaperRect(SelectedSize(), ViewSize());
  if (!paper) return;
  preview_->SetBorderPaper(paper);
  CheckCropSize();
}

// Measures what would be printed: the paper while the border preview is on, else the box. False
// also means that there was nothing to measure, and then the warning sign is left as it is.
bool frmCropPrintphoto::CheckCropSize() {
  if (!editable_) return false;
  std::optional<QRect> measured;
  if (preview_->BorderMode())
    measured = preview_->BorderPaper();
  else if (preview_->Box())
    measured =
        QRect(preview_->Box()->left, preview_->Box()->top, preview_->Box()->width, preview_->Box()->height);
  if (!measured) return false;
  const bool enough = PrintCrop::CropHasEnoughPixels(*measured, SelectedSize(), photo_size_, ViewSize());
  preview_->SetWarning(
      enough ? std::nullopt
             : std::optional<QRect>(PrintCrop::PrintWarningRect(*measured, preview_->ZoomPercent())));
  return enough;
}

// Parses the stored text again and overwrites just the fields this dialog edits, so others such as
// Rotate survive.
bool frmCropPrintphoto::SaveCropInfo() {
  if (!editable_ || !list_.Has(SelectIndex) || !preview_->Box() || ViewSize().isEmpty()) return false;
  const QString old = list_.Item(SelectIndex).info;
  PrintPhotoInfo record = ModulePhotoPrint::ParsePrintInfo(old);
  // The box as it stands, also while the border preview hides it.
  const CropBox crop = PrintCrop::ViewToPhoto(*preview_->Box(), photo_size_, ViewSize());
  // Right and Bottom hold the crop's width and height, not its far edges: a crop from 100 that is
  // 1500 wide stores Left 100 and Right 1500.
  record.Left = crop.left;
  record.Top = crop.top;
  record.Right = crop.width;
  record.Bottom = crop.height;
  record.Size = SelectedSize();
  // The count is held to 0..9999, so 12000 would be stored as 9999.
  record.Count =
      int(std::clamp(RoundHalfEven(ValLeadingNumber(count_->Value())), std::int64_t(0), std::int64_t(9999)));
  record.Autocolor = auto_colour_->isChecked() ? 1 : 0;
  record.AutoLight = auto_light_->isChecked() ? 1 : 0;
  record.EnableBorder = border_->isChecked() ? 1 : 0;
  const QString updated = ModulePhotoPrint::BuildPrintInfoXml(record);
  // Comparing the built text with the old one spares a new thumbnail when nothing changed.
  if (updated == old) return false;
  // The record goes in first, since the thumbnail is asked for by index and has to follow the new
  // crop.
  list_.SetInfo(SelectIndex, updated);
  list_.ShowCropThumb(SelectIndex);
  list_.RefreshListView();
  return true;
}

// Saves before it looks at the bounds, so a press at the first or last photo still stores the
// settings although no other photo is shown.
void frmCropPrintphoto::Step(int by) {
  (void)SaveCropInfo();  // stepping stores the shown photo whether or not its record changed
  const int n = SelectIndex + by;
  if (n < 0 || n >= list_.Count()) return;
  Showimage(n);
}

// The save must precede accept, because done clears the box and editable_, after which nothing
// could be stored.
void frmCropPrintphoto::SaveAndClose() {
  (void)SaveCropInfo();  // OK keeps what the dialog shows; an unchanged record needs no writing
  accept();
}

void frmCropPrintphoto::WarningHovered(QPoint global_point) {
  // The texts are escaped so that a < in a translation is shown and not read as markup. One arg
  // call with three values fills the places in a single pass, so a % inside a text is left alone.
  const QString text = QStringLiteral("<b>%1</b><br>%2<br>%3")
                           .arg(LanguageText(state_, Texts::kLowResolutionTitle).toHtmlEscaped(),
                                LanguageText(state_, Texts::kLowResolutionLine1).toHtmlEscaped(),
                                LanguageText(state_, Texts::kLowResolutionLine2).toHtmlEscaped());
  QToolTip::showText(global_point, text, preview_);
}

// Replaces QDialog's own handling, where Escape would reject: here Escape stores the settings just
// as Enter does.
void frmCropPrintphoto::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      SaveAndClose();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter presses the step button that has the keyboard, else OK.
      if (focusWidget() == previous_ || focusWidget() == next_) {
        static_cast<QToolButton*>(focusWidget())->click();
        return;
      }
      SaveAndClose();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void frmCropPrintphoto::closeEvent(QCloseEvent* event) {
  // The close box keeps nothing of what the dialog shows.
  QDialog::closeEvent(event);
}

// Accepting and closing both end here, so the clean-up stands in one place. With editable_ off, a
// late call to SaveCropInfo or PlaceCropBox does nothing.
void frmCropPrintphoto::done(int result) {
  QToolTip::hideText();
  editable_ = false;
  preview_->Clear();
  if (host_ != nullptr) host_->RepaintThumbnails();
  QDialog::done(result);
}
