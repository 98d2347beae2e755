/*
 * Runs the modal editor for a text layer, with one panel for plain rich text and one for word-art
 * titles. InitInfo loads a layer's settings into both panels; after that, changes to the controls
 * redraw a preview straight into the layer's picture on the page. OK renders the visible panel
 * again at print size and stores picture and settings, while closing the dialog puts back the
 * picture kept by KeepStoredPicture or removes a layer that has neither text nor picture. The
 * previews and renderings work on CurrentLayerIndex, where 0 means no layer. Locked holds the
 * previews back while code sets the controls, and rtf_image_ is the shared renderer, loaded anew
 * before each drawing.
 */
#include "ui/text/frm_text_edit.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_box.h"
#include "engine/templates/layer_groups.h"
#include "engine/text/hard_wrap.h"
#include "engine/text/rtf_reader.h"
#include "engine/text/rtf_writer.h"
#include "engine/text/text_layer_pictures.h"
#include "platform/rounding.h"
#include "ui/controls/abutton.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/busy_pointer.h"
#include "ui/controls/cls_shadow.h"
#include "ui/controls/font_combo.h"
#include "ui/controls/rail_slider.h"
#include "ui/controls/skin.h"
#include "ui/text/colour_picker_button.h"
#include "ui/text/rich_text_box.h"
#include "ui/text/text_editor_services.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

constexpr int kTranslucentAlpha = 225;
constexpr int kShadowTransparency = 80;
constexpr int kShadowDepth = 6;
constexpr int kButtonPx = 30;
constexpr int kIconPx = 18;
// The edit boxes are wide enough for the title box's starting margin.
constexpr int kEditBoxWidth = 660;
constexpr int kEditBoxHeight = 150;

// The tag is the number of the widget's language text, the same number its first caption is looked
// up by.
void SetTag(QWidget* widget, int number) { widget->setProperty(kLanguageTagProperty, number); }

bool IsEmpty(const RichTextBox& box) { return box.document()->isEmpty(); }

// Selects the whole text of a box's document.
QTextCursor WholeText(RichTextBox& box) {
  QTextCursor cursor(box.document());
  cursor.select(QTextCursor::Document);
  return cursor;
}

int SliderValue(const RailSlider* slider) { return static_cast<int>(slider->Value()); }

// The smallest rectangle that holds every pixel with some alpha.
QRect InkBounds(const QImage& picture) {
  // The bounds start inside out, so the first inked pixel sets all four. Rows are read as 32-bit
  // pixels, so the picture must be in such a format. Ink at (3,5) and (10,7) gives left 3, top 5,
  // right 10 and bottom 7, which is 8 by 3 pixels because both corners count.
  int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      if (qAlpha(row[x]) == 0) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  // A picture without ink leaves right at -1. The whole picture is returned then, so the caller
  // does not cut out an empty piece.
  return right < 0 ? picture.rect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

frmTextEdit::frmTextEdit(LayerContext& layers, TextEditorMessages& messages, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      layers_(layers),
      messages_(messages),
      rtf_image_(layers.state),
      shadow_(std::make_unique<clsShadow>()) {
  setObjectName(QStringLiteral("frmTextEdit"));
  setModal(true);
  SetTag(this, Texts::kTextEditorTitle);
  setWindowTitle(Text(Texts::kTextEditorTitle, "文字編輯"));

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(16, 12, 16, 12);
  outer->setSpacing(8);

  auto* tabs = new QHBoxLayout;
  tabs->setSpacing(4);
  const std::array<std::pair<int, const char*>, 2> tab_texts{
      {{Texts::kPlainTextPanel, "普通文本"}, {Texts::kTitleTextPanel, "標題文字"}}};
  for (int i = 0; i < 2; ++i) {
    auto* button = new QPushButton(Text(tab_texts[i].first, tab_texts[i].second), this);
    button->setObjectName(QStringLiteral("PannelButton%1").arg(i));
    SetTag(button, tab_texts[i].first);
    SetSkinPart(button, QStringLiteral("tab_button"));
    button->setCheckable(true);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, i] { PanelButtonClicked(i); });
    panel_buttons_[i] = button;
    tabs->addWidget(button);
  }
  tabs->addStretch(1);
  outer->addLayout(tabs);

  panels_ = new QStackedWidget(this);
  panels_->setObjectName(QStringLiteral("PictureContainers"));
  for (int i = 0; i < 2; ++i) {
    auto* panel = new QWidget(panels_);
    panel->setObjectName(QStringLiteral("PictureContainer%1").arg(i));
    SetSkinPart(panel, QStringLiteral("text_panel"));
    panel->setAttribute(Qt::WA_StyledBackground, true);
    panels_->addWidget(panel);
  }
  outer->addWidget(panels_, 1);

  Locked = true;
  BuildPlainPanel(panels_->widget(kPlainPanel));
  BuildTitlePanel(panels_->widget(kTitlePanel));

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("PreviewStatus"));
  SetSkinPart(status_, QStringLiteral("warning"));
  // The line is kept in the layout while empty, so that a message does not move the controls.
  status_->setFixedHeight(status_->fontMetrics().height() + 4);
  outer->addWidget(status_);

  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(16);
  auto check = [this, bottom](const char* name, int tag, const char* caption, bool checked) {
    QCheckBox* box = MakeCheck(this, name, tag, caption, checked);
    bottom->addWidget(box);
    return box;
  };
  check1_ = check("Check1", Texts::kLivePreview, "預覽", true);
  check2_ = check("Check2", Texts::kSeeThroughWindow, "半透明", true);
  check3_ = check("Check3", Texts::kGreyInput, "將輸入框底色改為灰色", false);
  bottom->addStretch(1);
  command1_ = new QPushButton(Text(Texts::kOk, "確定"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  SetTag(command1_, Texts::kOk);
  SetSkinPart(command1_, QStringLiteral("buttonhighlight"));
  command1_->setDefault(false);
  command1_->setAutoDefault(false);
  command1_->setMinimumWidth(96);
  bottom->addWidget(command1_);
  outer->addLayout(bottom);

  // These boxes are connected to clicked, which Qt emits for the user's clicks and not for
  // setChecked. Code that ticks a box therefore has to call the handler itself, as checkcolor and
  // InitInfo do. Ticking the preview box draws the visible panel at once; unticking it leaves the
  // last picture on the page.
  connect(check1_, &QCheckBox::clicked, this, [this] {
    if (VisiblePanel() == kPlainPanel)
      PlainPreview();
    else
      TitlePreview();
  });
  connect(check2_, &QCheckBox::clicked, this,
          [this](bool on) { setWindowOpacity((on ? kTranslucentAlpha : 255) / 255.0); });
  connect(check3_, &QCheckBox::clicked, this, [this] { GreyClicked(); });
  connect(command1_, &QPushButton::clicked, this, [this] { OkClicked(); });

  ApplyLanguage(this, layers_.state);
  shadow_->SetTransparency(kShadowTransparency);
  shadow_->SetDepth(kShadowDepth);
  shadow_->Shadow(this);
  setWindowOpacity(kTranslucentAlpha / 255.0);

  text1_->setFontPointSize(kDefaultFontSize);
  ShowFormStyle(kTitlePanel);
  adjustSize();
  // The size is fixed last, once the language texts and the shown panel are in place, because the
  // size hint depends on how wide the captions are.
  setFixedSize(sizeHint());
  Locked = false;
}

frmTextEdit::~frmTextEdit() = default;

// Must run before the first preview of the layer, because previews draw into this same picture
// object. CloseBox and RenderFailed put the kept picture back.
void frmTextEdit::KeepStoredPicture(int layer) {
  stored_picture_ = TakeTextPicture(layers_.surface, ModuleLayer::GetLayerObjectIndexes(layer)->picture);
}

// The fallback is UTF-8 text from the source and is used when the language has no text for the
// number.
QString frmTextEdit::Text(int number, const char* fallback) const {
  const QString text = LanguageText(layers_.state, number);
  return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

QCheckBox* frmTextEdit::MakeCheck(QWidget* parent, const char* name, int tag, const char* caption,
                                  bool checked) {
  auto* box = new QCheckBox(Text(tag, caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  SetTag(box, tag);
  box->setChecked(checked);
  return box;
}

AButton* frmTextEdit::MakeButton(QWidget* parent, const QString& icon, const QString& tip, bool check) {
  auto* button = new AButton(parent);
  button->SetButtonType(AButton::kLookFlatPicture);
  button->SetColorScheme(AButton::kSchemeCustom);
  button->SetBackColor(ToOleColour(SkinColours::kPanel));
  button->SetBackOver(ToOleColour(SkinColours::kWindow));
  // SetImagen is given encoded picture data, so the icon is drawn first and saved as PNG into
  // memory.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  SkinIconImage(icon, kIconPx, SkinColours::kText).save(&buffer, "PNG");
  button->SetImagen(png);
  button->SetCheckBoxBehaviour(check);
  button->setToolTip(tip);
  button->setFixedSize(kButtonPx, kButtonPx);
  return button;
}

RailSlider* frmTextEdit::MakeSlider(QWidget* parent, const char* name, int minimum, int maximum, int value) {
  auto* slider = new RailSlider(parent);
  slider->setObjectName(QString::fromLatin1(name));
  slider->SetOrientation(RailSlider::kHorizontal);
  slider->SetBackColor(ToOleColour(SkinColours::kPanel));
  // The maximum goes first here, while this method's own parameters start with the minimum.
  slider->SetMax_Min(maximum, minimum);
  slider->SetValue(value);
  slider->setMinimumWidth(150);
  slider->setFixedHeight(24);
  return slider;
}

void frmTextEdit::BuildPlainPanel(QWidget* panel) {
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->setSpacing(8);

  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  auto label = [&](int tag, const char* caption) {
    auto* l = new QLabel(Text(tag, caption), panel);
    SetTag(l, tag);
    row->addWidget(l);
  };
  label(Texts::kFont, "字體");
  cbo_font_name_plain_ = new FontCombo(layers_.state, panel);
  cbo_font_name_plain_->setObjectName(QStringLiteral("cboFontName_"));
  cbo_font_name_plain_->SetGDIFont(true);
  cbo_font_name_plain_->SetPreviewText(QStringLiteral("Velloran"));
  cbo_font_name_plain_->setMinimumWidth(200);
  row->addWidget(cbo_font_name_plain_, 1);
  label(Texts::kFontSize, "文字大小");
  cbo_font_size_plain_ = new QComboBox(panel);
  cbo_font_size_plain_->setObjectName(QStringLiteral("cboFontSize_"));
  cbo_font_size_plain_->addItems(FontSizeEntries());
  cbo_font_size_plain_->setCurrentIndex(cbo_font_size_plain_->findText(QString::number(kDefaultFontSize)));
  cbo_font_size_plain_->setMaxVisibleItems(12);
  row->addWidget(cbo_font_size_plain_);
  label(Texts::kPlainTextColour, "顏色");
  color_picker1_plain_ = new ColourPickerButton(Text(Texts::kMoreColours, "其他顏色…"), QString(), panel);
  color_picker1_plain_->setObjectName(QStringLiteral("ColorPicker1_"));
  row->addWidget(color_picker1_plain_);
  layout->addLayout(row);

  auto* tools = new QHBoxLayout;
  tools->setSpacing(2);
  // The index ties each row together: it is the key in plain_buttons_, the end of the object name
  // and the case in PlainButtonClicked. The last column says whether the button stays down, which
  // cut, copy and paste do not.
  const struct {
    int index;
    const char* icon;
    int tip;
    const char* fallback;
    bool check;
  } kButtons[] = {
      {kButtonCut, "cut", Texts::kCut, "剪下", false},
      {kButtonCopy, "copy", Texts::kCopyText, "複製", false},
      {kButtonPaste, "clipboard", Texts::kPasteText, "貼上", false},
      {kButtonBold, "bold", Texts::kBold, "粗體", true},
      {kButtonItalic, "italic", Texts::kItalic, "斜體", true},
      {kButtonUnderline, "underline", Texts::kUnderline, "底線", true},
      {kButtonAlignLeft, "align-left", Texts::kAlignLeft, "靠左", true},
      {kButtonAlignCentre, "align-center", Texts::kAlignCentre, "置中", true},
      {kButtonAlignRight, "align-right", Texts::kAlignRight, "靠右", true},
      {kButtonVertical, "text-orientation", Texts::kVerticalWriting, "直式", true},
  };
  for (const auto& b : kButtons) {
    if (b.index == kButtonBold || b.index == kButtonAlignLeft || b.index == kButtonVertical)
      tools->addSpacing(12);
    AButton* button = MakeButton(panel, QString::fromLatin1(b.icon), Text(b.tip, b.fallback), b.check);
    button->setObjectName(QStringLiteral("CommandLB_%1").arg(b.index));
    // The handler needs its own copy of the number, since b refers to a table that is gone once
    // this method returns.
    const int index = b.index;
    connect(button, &AButton::Click, this, [this, index] { PlainButtonClicked(index); });
    plain_buttons_[b.index] = button;
    tools->addWidget(button);
  }
  plain_buttons_[kButtonAlignLeft]->SetValue(true);
  tools->addSpacing(16);
  auto_swap_line_ch1_ = MakeCheck(panel, "AutoSwapLineCh1", Texts::kAutoWrap, "自動換行", true);
  tools->addWidget(auto_swap_line_ch1_);
  tools->addStretch(1);
  layout->addLayout(tools);

  text1_plain_ = new RichTextBox(panel);
  text1_plain_->setObjectName(QStringLiteral("Text1_"));
  text1_plain_->SetRightMargin(kWrapMargin);
  text1_plain_->setMinimumSize(kEditBoxWidth, kEditBoxHeight + 60);
  layout->addWidget(text1_plain_, 1);

  // The size list was filled before it is connected, because the first entry added to an empty
  // list already changes its index and would run the handler.
  connect(cbo_font_name_plain_, &FontCombo::SelectedFontChanged, this, &frmTextEdit::PlainFontChanged);
  connect(cbo_font_size_plain_, &QComboBox::currentIndexChanged, this, [this] { PlainSizeChanged(); });
  connect(color_picker1_plain_, &ColourPickerButton::Picked, this, &frmTextEdit::PlainColourPicked);
  connect(auto_swap_line_ch1_, &QCheckBox::clicked, this, [this] { WrapClicked(kPlainPanel); });
  connect(text1_plain_, &QTextEdit::textChanged, this, [this] { PlainPreview(); });
  connect(text1_plain_, &QTextEdit::cursorPositionChanged, this, &frmTextEdit::PlainSelectionChanged);
  connect(text1_plain_, &QTextEdit::selectionChanged, this, &frmTextEdit::PlainSelectionChanged);

  cbo_font_name_plain_->SetListIndex(0);
}

void frmTextEdit::BuildTitlePanel(QWidget* panel) {
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->setSpacing(8);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(8);
  auto label = [&](int tag, const char* caption, int r, int c) {
    auto* l = new QLabel(Text(tag, caption), panel);
    SetTag(l, tag);
    grid->addWidget(l, r, c);
    return l;
  };

  label(Texts::kFont, "字體", 0, 0);
  cbo_font_name_ = new FontCombo(layers_.state, panel);
  cbo_font_name_->setObjectName(QStringLiteral("cboFontName"));
  cbo_font_name_->SetGDIFont(true);
  cbo_font_name_->SetPreviewText(QStringLiteral("Velloran"));
  cbo_font_name_->setMinimumWidth(200);
  grid->addWidget(cbo_font_name_, 0, 1);
  label(Texts::kWordArtStyle, "樣式", 0, 2);
  picture_style_combo_ = new QComboBox(panel);
  picture_style_combo_->setObjectName(QStringLiteral("PictureStyleCombo"));
  picture_style_combo_->setIconSize(QSize(56, 28));
  grid->addWidget(picture_style_combo_, 0, 3);
  label(Texts::kFontSize, "文字大小", 0, 4);
  cbo_font_size_ = new QComboBox(panel);
  cbo_font_size_->setObjectName(QStringLiteral("cboFontSize"));
  cbo_font_size_->addItems(FontSizeEntries());
  cbo_font_size_->setCurrentIndex(cbo_font_size_->findText(QString::number(kDefaultFontSize)));
  cbo_font_size_->setMaxVisibleItems(12);
  grid->addWidget(cbo_font_size_, 0, 5);

  // Adds a label and a picker in the column after it. The text colour is the one picker that
  // offers the fill picture; the shadow and outline take plain colours.
  auto picker = [&](const char* name, int tag, const char* caption, int c, bool fill) {
    label(tag, caption, 1, c);
    auto* p = new ColourPickerButton(Text(Texts::kMoreColours, "其他顏色…"),
                                     Text(Texts::kFillWithPicture, "以圖片填滿…"), panel);
    p->setObjectName(QString::fromLatin1(name));
    p->SetOffersFillPicture(fill);
    grid->addWidget(p, 1, c + 1, Qt::AlignLeft);
    return p;
  };
  color_picker1_ = picker("ColorPicker1", Texts::kTextColour, "文字", 0, true);
  color_picker3_ = picker("ColorPicker3", Texts::kShadowColour, "陰影", 2, false);
  color_picker2_ = picker("ColorPicker2", Texts::kOutlineColour, "描邊", 4, false);
  color_picker2_->SetValue(StoredColour(QColor(254, 254, 254)));

  label(Texts::kLetterSpacing, "間距", 2, 0);
  cbo_font_char_size_ = new QComboBox(panel);
  cbo_font_char_size_->setObjectName(QStringLiteral("CboFontCharSize"));
  cbo_font_char_size_->addItems(CharacterSpacingEntries());
  cbo_font_char_size_->setMaxVisibleItems(12);
  grid->addWidget(cbo_font_char_size_, 2, 1, Qt::AlignLeft);
  label(Texts::kLineSpacing, "行距", 2, 2);
  cbo_font_line_size_ = new QComboBox(panel);
  cbo_font_line_size_->setObjectName(QStringLiteral("CboFontLineSize"));
  cbo_font_line_size_->addItems(LineSpacingEntries(Text(Texts::kAutomaticSpacing, "自動")));
  cbo_font_line_size_->setMaxVisibleItems(12);
  grid->addWidget(cbo_font_line_size_, 2, 3);
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);

  auto* sliders = new QGridLayout;
  sliders->setHorizontalSpacing(8);
  sliders->setVerticalSpacing(4);
  // Lays out caption, slider and number in three neighbouring columns, which is why the second
  // group starts at column 3. The number label is handed back through the reference parameter, so
  // each call also fills in one of the label members.
  auto slider_row = [&](int tag, const char* caption, const char* name, const char* label_name, int minimum,
                        int maximum, int value, int r, int c, QLabel*& value_label) {
    auto* l = new QLabel(Text(tag, caption), panel);
    SetTag(l, tag);
    sliders->addWidget(l, r, c);
    RailSlider* s = MakeSlider(panel, name, minimum, maximum, value);
    sliders->addWidget(s, r, c + 1);
    value_label = new QLabel(QString::number(value), panel);
    value_label->setObjectName(QString::fromLatin1(label_name));
    value_label->setMinimumWidth(36);
    sliders->addWidget(value_label, r, c + 2);
    return s;
  };
  slider_width_ =
      slider_row(Texts::kOutlineWidth, "描邊寬度", "SliderWidth", "LabelWidth", 0, 8, 0, 0, 0, label_width_);
  slider_shadow_ = slider_row(Texts::kShadowWidth, "陰影寬度", "SliderShadow", "LabelShadow", 0, 4, 0, 1, 0,
                              label_shadow_);
  slider_opacity_ = slider_row(Texts::kShadowOpacity, "陰影不透明度", "SliderOpacity", "LabelOpacity", 10,
                               100, 80, 2, 0, label_opacity_);
  // slider_row writes the bare number, so the percent sign is added here. The slider's handler and
  // InitInfo write it in the same form.
  label_opacity_->setText(QStringLiteral("80%"));
  slider_dx_ =
      slider_row(Texts::kShadowOffsetX, "陰影X偏移", "SliderDx", "LabelDX", -8, 8, 0, 0, 3, label_dx_);
  slider_dy_ =
      slider_row(Texts::kShadowOffsetY, "陰影Y偏移", "SliderDy", "LabelDY", -8, 8, 0, 1, 3, label_dy_);
  sliders->setColumnStretch(1, 1);
  sliders->setColumnStretch(4, 1);
  layout->addLayout(sliders);

  auto* tools = new QHBoxLayout;
  tools->setSpacing(2);
  const struct {
    int index;
    const char* icon;
    int tip;
    const char* fallback;
  } kButtons[] = {
      {kButtonBold, "bold", Texts::kBold, "粗體"},
      {kButtonItalic, "italic", Texts::kItalic, "斜體"},
      {kButtonAlignLeft, "align-left", Texts::kAlignLeft, "靠左"},
      {kButtonAlignCentre, "align-center", Texts::kAlignCentre, "置中"},
      {kButtonAlignRight, "align-right", Texts::kAlignRight, "靠右"},
      {kButtonAlignBoth, "align-center-justified", Texts::kAlignJustify, "左右對齊"},
      {kButtonVertical, "text-orientation", Texts::kVerticalWriting, "直式"},
  };
  for (const auto& b : kButtons) {
    if (b.index == kButtonAlignLeft || b.index == kButtonVertical) tools->addSpacing(12);
    AButton* button = MakeButton(panel, QString::fromLatin1(b.icon), Text(b.tip, b.fallback), true);
    button->setObjectName(QStringLiteral("CommandLB%1").arg(b.index));
    const int index = b.index;
    connect(button, &AButton::Click, this, [this, index] { TitleButtonClicked(index); });
    title_buttons_[b.index] = button;
    tools->addWidget(button);
  }
  title_buttons_[kButtonAlignBoth]->SetValue(true);
  tools->addSpacing(16);
  auto_swap_line_ch2_ = MakeCheck(panel, "AutoSwapLineCh2", Texts::kAutoWrap, "自動換行", true);
  tools->addWidget(auto_swap_line_ch2_);
  tools->addSpacing(16);
  font_size_fix_ch_ = MakeCheck(panel, "FontSizeFixCh", Texts::kCorrectDistortion, "校正文字變形", false);
  tools->addWidget(font_size_fix_ch_);
  tools->addStretch(1);
  layout->addLayout(tools);

  text1_ = new RichTextBox(panel);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->SetRightMargin(kTitleStartMargin);
  text1_->setMinimumSize(kEditBoxWidth, kEditBoxHeight);
  layout->addWidget(text1_, 1);

  FillStyleList();

  connect(cbo_font_name_, &FontCombo::SelectedFontChanged, this, &frmTextEdit::TitleFontChanged);
  connect(picture_style_combo_, &QComboBox::currentIndexChanged, this, [this] { StyleChosen(); });
  connect(cbo_font_size_, &QComboBox::currentIndexChanged, this, [this] { TitlePreview(); });
  connect(cbo_font_char_size_, &QComboBox::currentIndexChanged, this, [this] { TitlePreview(); });
  connect(cbo_font_line_size_, &QComboBox::currentIndexChanged, this, [this] { TitlePreview(); });
  connect(color_picker1_, &ColourPickerButton::Picked, this, &frmTextEdit::TitleColourPicked);
  connect(color_picker2_, &ColourPickerButton::Picked, this, &frmTextEdit::OutlineColourPicked);
  connect(color_picker3_, &ColourPickerButton::Picked, this, [this] { TitlePreview(); });
  // The two offset labels follow ValueChanged, and InitInfo leaves them to this signal. The labels
  // of the other three sliders follow the mouse signal, so InitInfo has to write those itself.
  // Previews of all five hang on the mouse signal, which keeps values set by code from drawing.
  connect(slider_dx_, &RailSlider::ValueChanged, this,
          [this] { label_dx_->setText(QString::number(slider_dx_->Value())); });
  connect(slider_dy_, &RailSlider::ValueChanged, this,
          [this] { label_dy_->setText(QString::number(slider_dy_->Value())); });
  connect(slider_dx_, &RailSlider::ValueChangedByMouse, this, [this] { TitlePreview(); });
  connect(slider_dy_, &RailSlider::ValueChangedByMouse, this, [this] { TitlePreview(); });
  connect(slider_width_, &RailSlider::ValueChangedByMouse, this, [this] {
    label_width_->setText(QString::number(slider_width_->Value()));
    TitlePreview();
  });
  connect(slider_shadow_, &RailSlider::ValueChangedByMouse, this, [this] {
    label_shadow_->setText(QString::number(slider_shadow_->Value()));
    TitlePreview();
  });
  connect(slider_opacity_, &RailSlider::ValueChangedByMouse, this, [this] {
    label_opacity_->setText(QString::number(slider_opacity_->Value()) + QLatin1Char('%'));
    TitlePreview();
  });
  connect(auto_swap_line_ch2_, &QCheckBox::clicked, this, [this] { WrapClicked(kTitlePanel); });
  connect(font_size_fix_ch_, &QCheckBox::clicked, this, [this] { TitlePreview(); });
  connect(text1_, &QTextEdit::textChanged, this, [this] { TitlePreview(); });

  cbo_font_name_->SetListIndex(0);
}

// The seven styles, each with a small drawing of itself.
void frmTextEdit::FillStyleList() {
  picture_style_combo_->clear();
  for (std::size_t i = 0; i < kWordArtStyles.size(); ++i) {
    WordArtImageArguments sample;
    sample.font_name = QString::fromLatin1(kInterfaceFamily);
    sample.font_size = 40;
    sample.font_style = static_cast<int>(i);
    sample.font_alignment = 4;
    sample.font_color = StoredColour(SkinColours::kAccent);
    sample.width = 200;
    sample.height = 100;
    QIcon icon;
    // A style that cannot be drawn gets an empty icon but is still added below. The list positions
    // therefore stay equal to the positions in kWordArtStyles, which InitInfo and
    // CurrentTitleSettings depend on.
    if (Result<QImage> drawn = RenderWordArtTitle(layers_.state, QStringLiteral("ABCDE"), sample);
        drawn && !drawn->isNull()) {
      // Only the ink, fitted into the list's picture cell.
      const QImage ink = drawn->copy(InkBounds(*drawn));
      // The cell is twice the list's 56 x 28 icon size, with a margin of 4 pixels on each side.
      // Ink of 200 x 50 is fitted into 104 x 48 as 104 x 26 and drawn at x = 4, y = 15.
      QImage cell(112, 56, QImage::Format_ARGB32_Premultiplied);
      cell.fill(Qt::transparent);
      QPainter p(&cell);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      const QImage fitted =
          ink.scaled(cell.size() - QSize(8, 8), Qt::KeepAspectRatio, Qt::SmoothTransformation);
      p.drawImage((cell.width() - fitted.width()) / 2, (cell.height() - fitted.height()) / 2, fitted);
      p.end();
      icon = QIcon(QPixmap::fromImage(cell));
    }
    const WordArtStyleItem& item = kWordArtStyles[i];
    picture_style_combo_->addItem(icon, LanguageText(layers_.state, item.caption_text), item.id);
  }
  picture_style_combo_->setCurrentIndex(0);
  // Set by hand, because the constructor fills the list before StyleChosen is connected to it.
  style_id_ = kWordArtStyles[0].id;
}

// 1 is the text colour and 2 the outline; any other number answers the shadow picker.
ColourPickerButton* frmTextEdit::TitleColour(int n) const {
  switch (n) {
    case 1:
      return color_picker1_;
    case 2:
      return color_picker2_;
    default:
      return color_picker3_;
  }
}

// The panels have different buttons: the title panel has no cut, copy, paste or underline, and the
// plain one no justify. at() throws for an index that the panel lacks.
QWidget* frmTextEdit::TitleButton(int index) const { return title_buttons_.at(index); }
QWidget* frmTextEdit::PlainButton(int index) const { return plain_buttons_.at(index); }
bool frmTextEdit::TitleButtonDown(int index) const { return title_buttons_.at(index)->Value(); }
bool frmTextEdit::PlainButtonDown(int index) const { return plain_buttons_.at(index)->Value(); }

int frmTextEdit::VisiblePanel() const { return panels_->currentIndex(); }

QString frmTextEdit::PreviewStatus() const { return status_->text(); }

// ---- public members ----

void frmTextEdit::ShowFormStyle(int form_type) {
  // Any type other than kLayerText opens the title panel. The switch also asks for a preview,
  // which a set Locked holds back.
  PanelButtonClicked(form_type == kLayerText ? kPlainPanel : kTitlePanel);
}

// Serves the size, character spacing and line spacing lists alike. A negative answer from
// ChooseEntryByNumber leaves the present entry, and a changed index emits the list's own signal,
// so the connected handler may run.
void frmTextEdit::SetComboFontSize(QComboBox* list, int size) {
  QStringList entries;
  for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
  const int chosen = ChooseEntryByNumber(entries, list->currentIndex(), size);
  if (chosen >= 0) list->setCurrentIndex(chosen);
}

// Takes a text colour and decides whether the input boxes need the grey background to keep it
// readable. It replaces what the user had ticked, and it calls GreyClicked because setChecked does
// not.
void frmTextEdit::checkcolor(int red, int green, int blue) {
  check3_->setChecked(WantsGreyInputBackground(QColor(red, green, blue)));
  GreyClicked();
}

void frmTextEdit::InitInfo(int layer, int form_type) {
  const LayerInfo info = ModuleLayer::GetLayerInfo(layers_.surface, layer);
  // Held until the last line. Many of the calls below end in a preview, and without the lock a
  // half-loaded mix of old and new settings would be drawn into the layer.
  Locked = true;
  SetPreviewFailed(false);
  cbo_font_name_->SetSelectedFont(info.font_name);
  cbo_font_name_plain_->SetSelectedFont(info.font_name);

  // The style and its identifier go together, so that OK stores the style it renders.
  if (const int position = StylePositionOfId(info.picture_style); position >= 0) {
    // An unknown style id gives a negative position and skips this block, so list and style_id_
    // both keep what they had.
    picture_style_combo_->setCurrentIndex(position);
    style_id_ = kWordArtStyles[position].id;
  }

  // The handlers read the state from the button, so the value goes in first and the handler is
  // called after it. The same holds for the buttons below.
  title_buttons_[kButtonBold]->SetValue(info.text_style_1 != 0);
  TitleButtonClicked(kButtonBold);
  title_buttons_[kButtonItalic]->SetValue(info.text_style_2 != 0);
  TitleButtonClicked(kButtonItalic);
  const std::array<std::pair<int, std::int32_t>, 3> plain_styles{{{kButtonBold, info.text_style_1},
                                                                  {kButtonItalic, info.text_style_2},
                                                                  {kButtonUnderline, info.text_style_3}}};
  for (const auto& [button, value] : plain_styles) {
    plain_buttons_[button]->SetValue(value != 0);
    PlainButtonClicked(button);
  }

  // The stored code is turned into a button number that both panels share. The plain panel has no
  // justify button, so for a justified layer its alignment is left as it was.
  const int alignment = AlignmentButtonOfCode(info.text_alignment);
  title_buttons_[alignment]->SetValue(true);
  TitleButtonClicked(alignment);
  if (alignment != kButtonAlignBoth) {
    plain_buttons_[alignment]->SetValue(true);
    PlainButtonClicked(alignment);
  }
  // No handler is needed for vertical writing: the button changes no text format and is read when
  // a preview or the final picture is made.
  title_buttons_[kButtonVertical]->SetValue(info.layout_toggle != 0);
  plain_buttons_[kButtonVertical]->SetValue(info.layout_toggle != 0);

  const int size = info.font_size == 0 ? kDefaultFontSize : info.font_size;
  SetComboFontSize(cbo_font_size_, size);
  // The title box shows its text at one display size, whatever size the layer has. The real size
  // lives in the size list and reaches the renderer from there.
  text1_->setFontPointSize(kTitleDisplayFontSize);
  SetComboFontSize(cbo_font_size_plain_, size);

  slider_opacity_->SetValue(info.text_opacity);
  label_opacity_->setText(QString::number(slider_opacity_->Value()) + QLatin1Char('%'));
  slider_dx_->SetValue(info.shadow_dx);
  slider_dy_->SetValue(info.shadow_dy);
  SetComboFontSize(cbo_font_char_size_, info.character_spacing);
  // Zero stands for automatic spacing, the first entry of the list. CurrentTitleSettings turns
  // that entry back into 0.
  if (info.line_spacing != 0) {
    SetComboFontSize(cbo_font_line_size_, info.line_spacing);
  } else {
    cbo_font_line_size_->setCurrentIndex(0);
  }
  slider_shadow_->SetValue(info.shadow);
  label_shadow_->setText(QString::number(slider_shadow_->Value()));
  slider_width_->SetValue(info.outline_width);
  label_width_->setText(QString::number(slider_width_->Value()));

  color_picker1_->SetValue(info.text_colour);
  TitleColourPicked();
  color_picker2_->SetValue(info.second_text_colour);
  OutlineColourPicked();
  color_picker3_->SetValue(info.third_text_colour);
  color_picker1_plain_->SetValue(info.text_colour);
  PlainColourPicked();

  auto_swap_line_ch1_->setChecked(info.auto_line_wrap != 0);
  WrapClicked(kPlainPanel);
  auto_swap_line_ch2_->setChecked(info.auto_line_wrap != 0);
  WrapClicked(kTitlePanel);

  text1_->clear();
  text1_plain_->clear();
  // The layer's text goes into the box of the requested type, and the other box stays empty. Text
  // that cannot be read empties the box again, so that it gets the starting format of an empty box
  // further down.
  if (!info.text.isEmpty()) {
    RichTextBox* target = form_type == kLayerText ? text1_plain_ : text1_;
    if (!ReadRtf(info.text.toUtf8(), *target->document())) target->clear();
    if (form_type != kLayerText) {
      // Loaded titles bring their own sizes along, so the display size is laid over the whole text
      // and also set for what is typed next.
      QTextCharFormat display;
      display.setFontPointSize(kTitleDisplayFontSize);
      WholeText(*text1_).mergeCharFormat(display);
      text1_->setFontPointSize(kTitleDisplayFontSize);
    }
  }
  // An empty document has no characters to carry a format. The size therefore goes both into the
  // document's default font and into the format for typing, so that the first letter appears as
  // the lists say.
  if (IsEmpty(*text1_plain_)) {
    QFont base = text1_plain_->document()->defaultFont();
    base.setPointSize(size);
    text1_plain_->document()->setDefaultFont(base);
    text1_plain_->setFontPointSize(size);
    text1_plain_->setTextColor(LimitTextColour(ColourOfStored(color_picker1_plain_->Value())));
  }
  if (IsEmpty(*text1_)) {
    // What is typed into an empty title box shows at the display size in the text colour.
    QFont base = text1_->document()->defaultFont();
    base.setPointSize(kTitleDisplayFontSize);
    text1_->document()->setDefaultFont(base);
    text1_->setFontPointSize(kTitleDisplayFontSize);
    // A negative value means the fill picture, which has no single colour to type in.
    if (color_picker1_->Value() >= 0)
      text1_->setTextColor(LimitTextColour(ColourOfStored(color_picker1_->Value())));
  }

  font_size_fix_ch_->setChecked(false);
  // Called again because the text was loaded after the font lists were set. For the title this
  // lays the layer's font over the whole loaded text.
  PlainFontChanged(cbo_font_name_plain_->SelectedFont());
  TitleFontChanged(cbo_font_name_->SelectedFont());
  font_size_fix_ch_->setChecked(IsDistortingFont(cbo_font_name_->SelectedFont()));
  // Ticked here for the layer's font, it counts as the one automatic tick: a user who unticks it
  // before anything else keeps it unticked.
  fix_applied_ = font_size_fix_ch_->isChecked();
  fix_asked_ = false;

  text_dpi_ = work_ ? TextDpi(work_->TemplateResolution(), work_->ProType()) : TextDpi(0, QString());
  // A scale that is zero or negative counts as 1, which avoids the division by zero below. A page
  // shown at a quarter of its size has a scale of 4 and gives 0.25 here.
  const double preview_scale = layers_.state.PreviewScale > 0 ? layers_.state.PreviewScale : 1.0;
  plain_view_scale_ = static_cast<float>(1.0 / preview_scale);
  title_view_scale_ = plain_view_scale_;

  // Still under the lock, so opening the editor does not redraw the layer. Its stored picture
  // stays on the page until a preview is asked for.
  ShowFormStyle(form_type);
  accepted_ = false;
  Locked = false;
}

// ---- handlers ----

void frmTextEdit::PanelButtonClicked(int index) {
  // The button of the open panel is disabled, so a second click cannot untick it. Both panels
  // preview into the same layer, so switching replaces the picture on the page with the new
  // panel's text.
  for (int i = 0; i < 2; ++i) {
    panel_buttons_[i]->setEnabled(i != index);
    panel_buttons_[i]->setChecked(i == index);
  }
  panels_->setCurrentIndex(index);
  if (index == kTitlePanel)
    TitlePreview();
  else
    PlainPreview();
}

// Title formats cover the whole text, whatever is selected, because the word-art settings hold a
// single bold and a single italic value. Vertical writing has no case of its own and goes straight
// to the preview.
void frmTextEdit::TitleButtonClicked(int index) {
  QTextCursor whole = WholeText(*text1_);
  // Asking count first matters, because the index operator would add an empty entry for an unknown
  // number.
  const bool down = title_buttons_.count(index) && title_buttons_[index]->Value();
  QTextCharFormat format;
  switch (index) {
    case kButtonBold:
      format.setFontWeight(down ? QFont::Bold : QFont::Normal);
      whole.mergeCharFormat(format);
      break;
    case kButtonItalic:
      format.setFontItalic(down);
      whole.mergeCharFormat(format);
      break;
    case kButtonAlignLeft:
    case kButtonAlignCentre:
    case kButtonAlignRight:
    case kButtonAlignBoth: {
      // The alignment buttons work as a group: pressing one lifts the others, and
      // TitleAlignmentButton later answers the one that is down.
      for (int other : {kButtonAlignLeft, kButtonAlignCentre, kButtonAlignRight, kButtonAlignBoth}) {
        if (other != index) title_buttons_[other]->SetValue(false);
      }
      QTextBlockFormat block;
      block.setAlignment(ParagraphAlignmentOfButton(index));
      WholeText(*text1_).mergeBlockFormat(block);
      break;
    }
    default:
      break;
  }
  TitlePreview();
}

// Unlike the title panel, these formats apply to the selection, or to what is typed next when
// nothing is selected. They need no preview call of their own: QTextEdit emits textChanged for
// formatting too, and that signal is connected to PlainPreview.
void frmTextEdit::PlainButtonClicked(int index) {
  RichTextBox& box = *text1_plain_;
  const bool down = plain_buttons_[index]->Value();
  switch (index) {
    case kButtonCut:
      if (box.textCursor().hasSelection()) {
        box.cut();
        box.setFocus();
      }
      break;
    case kButtonCopy:
      if (box.textCursor().hasSelection()) {
        box.setFocus();
        box.copy();
      }
      break;
    case kButtonPaste:
      box.setFocus();
      box.PastePlainText();
      break;
    case kButtonBold:
      box.setFontWeight(down ? QFont::Bold : QFont::Normal);
      break;
    case kButtonItalic:
      box.setFontItalic(down);
      break;
    case kButtonUnderline:
      box.setFontUnderline(down);
      break;
    case kButtonAlignLeft:
    case kButtonAlignCentre:
    case kButtonAlignRight:
      for (int other : {kButtonAlignLeft, kButtonAlignCentre, kButtonAlignRight}) {
        if (other != index) plain_buttons_[other]->SetValue(false);
      }
      box.setAlignment(ParagraphAlignmentOfButton(index));
      break;
    case kButtonVertical:
      // Turning the writing direction changes nothing in the document, so no textChanged follows
      // and the preview has to be asked for here.
      PlainPreview();
      break;
    default:
      break;
  }
}

void frmTextEdit::PlainFontChanged(const QString& font) {
  text1_plain_->setFontFamily(font);
  // In an empty box the family is also put into the document's default font, as InitInfo does with
  // the size.
  if (IsEmpty(*text1_plain_)) {
    QFont base = text1_plain_->document()->defaultFont();
    base.setFamily(font);
    text1_plain_->document()->setDefaultFont(base);
  }
  PlainPreview();
}

void frmTextEdit::PlainSizeChanged() {
  // The size is read before the selection is changed. setTextCursor below makes
  // PlainSelectionChanged run, and that may set the list to the size the text still has. An entry
  // that is not a number reads as 0 and changes nothing.
  const int size = NumberOf(cbo_font_size_plain_);
  if (size <= 0) return;
  QTextCursor cursor = text1_plain_->textCursor();
  // With nothing selected the size applies to the whole text, and the text stays selected
  // afterwards.
  if (!cursor.hasSelection()) {
    cursor.select(QTextCursor::Document);
    text1_plain_->setTextCursor(cursor);
  }
  text1_plain_->setFontPointSize(size);
  if (IsEmpty(*text1_plain_)) {
    QFont base = text1_plain_->document()->defaultFont();
    base.setPointSize(size);
    text1_plain_->document()->setDefaultFont(base);
  }
}

void frmTextEdit::PlainColourPicked() {
  // The same limited colour goes to the text and to the check for a grey background, so the
  // background is judged by what is really shown.
  const QColor colour = LimitTextColour(ColourOfStored(color_picker1_plain_->Value()));
  text1_plain_->setTextColor(colour);
  checkcolor(colour.red(), colour.green(), colour.blue());
}

// The buttons and lists follow the selection: down only where the whole selection has the format.
void frmTextEdit::PlainSelectionChanged() {
  const QTextCursor cursor = text1_plain_->textCursor();
  bool bold = true, italic = true, underline = true;
  QSet<QString> families;
  QSet<int> sizes;
  QSet<QRgb> colours;
  // Folds one run of text into the totals. A flag survives if every run has it, and the sets
  // collect the different families, sizes and colours. A run without a family or size of its own
  // counts with the document's default font.
  auto take = [&](const QTextCharFormat& f) {
    bold = bold && f.fontWeight() >= QFont::Bold;
    italic = italic && f.fontItalic();
    underline = underline && f.fontUnderline();
    const QStringList names = f.fontFamilies().toStringList();
    families.insert(names.isEmpty() ? text1_plain_->document()->defaultFont().family() : names.first());
    sizes.insert(static_cast<int>(RoundHalfEven(
        f.fontPointSize() > 0 ? f.fontPointSize() : text1_plain_->document()->defaultFont().pointSizeF())));
    colours.insert(f.foreground().color().rgb());
  };
  if (!cursor.hasSelection()) {
    // Without a selection, the format at the cursor stands for the whole.
    take(cursor.charFormat());
  } else {
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    for (QTextBlock block = text1_plain_->document()->findBlock(start);
         block.isValid() && block.position() < end; block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // Keeps the pieces that overlap the selection, whose end is exclusive. For a selection
        // from 5 to 10, a piece at 0 with length 5 ends at 5 and is skipped, a piece at 5 counts,
        // and one at 10 is skipped.
        if (fragment.position() + fragment.length() <= start || fragment.position() >= end) continue;
        take(fragment.charFormat());
      }
    }
  }
  plain_buttons_[kButtonBold]->SetValue(bold);
  plain_buttons_[kButtonItalic]->SetValue(italic);
  plain_buttons_[kButtonUnderline]->SetValue(underline);
  // Read from the cursor's paragraph alone, even when the selection covers several. Anything other
  // than centred or right shows as left, so exactly one button is down.
  const Qt::Alignment alignment = cursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
  const int aligned = alignment == Qt::AlignHCenter ? kButtonAlignCentre
                      : alignment == Qt::AlignRight ? kButtonAlignRight
                                                    : kButtonAlignLeft;
  for (int b : {kButtonAlignLeft, kButtonAlignCentre, kButtonAlignRight})
    plain_buttons_[b]->SetValue(b == aligned);
  // The former state is kept and put back, because this can run while InitInfo holds the lock; a
  // plain false at the end would release it too early.
  const bool was_locked = Locked;
  Locked = true;
  if (families.size() == 1 && cbo_font_name_plain_->SelectedFont() != *families.begin()) {
    // The blocker keeps the list from answering with its own signal, which would write the font
    // back into the text. When the selection mixes several families, the set has more than one
    // entry and the list stays as it is. Size and colour follow the same rule.
    const QSignalBlocker quiet(cbo_font_name_plain_);
    cbo_font_name_plain_->SetSelectedFont(*families.begin());
  }
  if (sizes.size() == 1) {
    const QSignalBlocker quiet(cbo_font_size_plain_);
    SetComboFontSize(cbo_font_size_plain_, *sizes.begin());
  }
  if (colours.size() == 1) color_picker1_plain_->SetValue(StoredColour(QColor(*colours.begin())));
  Locked = was_locked;
}

void frmTextEdit::TitleFontChanged(const QString& font) {
  // A new font gets its own automatic tick of the distortion fix, so the flag is cleared before
  // the preview at the end can look at it.
  fix_applied_ = false;
  QTextCharFormat format;
  format.setFontFamilies(QStringList{font});
  WholeText(*text1_).mergeCharFormat(format);
  text1_->setFontFamily(font);
  if (IsEmpty(*text1_)) {
    QFont base = text1_->document()->defaultFont();
    base.setFamily(font);
    text1_->document()->setDefaultFont(base);
  }
  TitlePreview();
}

void frmTextEdit::StyleChosen() {
  // The id comes from the item's data and not from its position. It is kept apart because storing
  // needs the id while rendering goes by the position.
  style_id_ = picture_style_combo_->currentData().toInt();
  TitlePreview();
}

void frmTextEdit::TitleColourPicked() {
  // While the fill picture is chosen, the value is negative and the box keeps its last text
  // colour; the preview alone shows the picture.
  if (color_picker1_->Value() >= 0) {
    const QColor colour = LimitTextColour(ColourOfStored(color_picker1_->Value()));
    QTextCharFormat format;
    format.setForeground(colour);
    WholeText(*text1_).mergeCharFormat(format);
    text1_->setTextColor(colour);
    checkcolor(colour.red(), colour.green(), colour.blue());
  }
  TitlePreview();
}

void frmTextEdit::OutlineColourPicked() {
  // The limited colour is written back, so that the button shows what will be drawn. SetValue
  // emits no Picked, so this does not call itself again.
  color_picker2_->SetValue(StoredColour(LimitTextColour(ColourOfStored(color_picker2_->Value()))));
  TitlePreview();
}

// Brings the box's margin in line with its check box and then redraws. InitInfo calls it after
// setChecked, which emits no clicked.
void frmTextEdit::WrapClicked(int panel) {
  if (panel == kPlainPanel) {
    text1_plain_->SetRightMargin(auto_swap_line_ch1_->isChecked() ? kWrapMargin : kNoWrapMargin);
    PlainPreview();
  } else {
    text1_->SetRightMargin(auto_swap_line_ch2_->isChecked() ? kWrapMargin : kNoWrapMargin);
    TitlePreview();
  }
}

void frmTextEdit::GreyClicked() {
  for (RichTextBox* box : {text1_, text1_plain_}) {
    box->setProperty("greyInput", check3_->isChecked());
    // Qt does not look at style sheet selectors again when a dynamic property changes. Taking the
    // style off and putting it back makes the new greyInput value count.
    box->style()->unpolish(box);
    box->style()->polish(box);
  }
}

void frmTextEdit::OkClicked() {
  // Rendering can show a question or a notice, and events are handled while one is open. This flag
  // turns away a second OK that arrives in the meantime.
  if (committing_) return;
  committing_ = true;
  const QPointer<frmTextEdit> alive(this);
  if (VisiblePanel() == kPlainPanel)
    RenderPlainText();
  else
    RenderTitleText();
  // The dialog may have been destroyed while a message was open. Past that point no member may be
  // touched, not even committing_.
  if (!alive) return;
  committing_ = false;
  // After a failed rendering the notice has been shown and the layer dealt with by RenderFailed,
  // and the dialog closes here all the same.
  accepted_ = true;
  accept();
}

// QDialog sends both Escape and the close box through reject, so this one place covers every way
// of cancelling.
void frmTextEdit::reject() {
  CloseBox();
  QDialog::reject();
}

void frmTextEdit::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  activateWindow();
  (VisiblePanel() == kPlainPanel ? text1_plain_ : text1_)->setFocus();
}

// The close box throws the edit away: a layer that was never rendered goes, an existing one gets
// back the picture it had when the dialog opened.
void frmTextEdit::CloseBox() {
  // The index may be 0 or name a layer that is gone, and then there is nothing to undo. HasLayer
  // is asked before anything is read from the layer.
  if (!accepted_ && CurrentLayerIndex >= 1 && ModuleLayer::HasLayer(layers_.surface, CurrentLayerIndex)) {
    const LayerInfo info = ModuleLayer::GetLayerInfo(layers_.surface, CurrentLayerIndex);
    if (info.text.isEmpty() && info.has_picture == 0) {
      ModuleTemplate::DeleteLayerGroup(layers_.surface, CurrentLayerIndex);
      ForgetLayer();
    } else if (info.has_picture == kYes) {
      RestoreStoredPicture(CurrentLayerIndex, info);
    }
    RepaintSurface(layers_.surface);
  }
  rtf_image_.Clear();
  SetPreviewFailed(false);
  command1_->setFocus();
  // The lock stays on after closing, so a late signal cannot draw into the layer any more.
  // InitInfo takes it off for the next edit.
  Locked = true;
}

// ---- previews ----

void frmTextEdit::PlainPreview() {
  // This is the gate for live previews. The final renderings call PreviewPlainText and
  // PreviewTitleText directly, so the page is brought up to date even with the preview box
  // unticked.
  if (check1_->isChecked()) PreviewPlainText();
}

void frmTextEdit::TitlePreview() {
  if (check1_->isChecked()) PreviewTitleText();
}

// The line breaks go into a copy, so the box keeps the text as it was typed. What is stored with
// the layer is also written from the box's own document, and so a later edit does not start with
// the breaks made for drawing.
QByteArray frmTextEdit::WrappedRtf(const RichTextBox& box, bool vertical, bool wrap) const {
  const std::unique_ptr<QTextDocument> wrapped = HardWrapRichText(*box.document(), vertical, wrap);
  return WriteRtf(*wrapped);
}

QSize frmTextEdit::AlbumSize() const {
  // Without a work the size is 0 x 0.
  return work_ ? QSize(work_->GetalbumWidth(), work_->GetalbumHeight()) : QSize(0, 0);
}

// The new picture is placed around the centre of the object's present rectangle. The flag is set
// in the caller's copy of the layer's settings, which the caller then hands to UpdateLayerBox.
void frmTextEdit::ShowPreviewPicture(int layer, LayerInfo& info, const QImage& picture) {
  const int object = ModuleLayer::GetLayerObjectIndexes(layer)->picture;
  PutTextPicture(layers_.surface, object, picture,
                 CentredPictureRect(ObjectRect(layers_.surface, object), picture.size()));
  info.has_picture = kYes;
}

void frmTextEdit::ClearPreviewPicture(int layer, LayerInfo& info) {
  const int object = ModuleLayer::GetLayerObjectIndexes(layer)->picture;
  ClearTextPicture(layers_.surface, object);
  info.has_picture = kNo;
}

// An empty reason falls back to the general notice; with failed false the line is cleared and any
// reason ignored.
void frmTextEdit::SetPreviewFailed(bool failed, const QString& reason) {
  if (!failed)
    status_->clear();
  else
    status_->setText(reason.isEmpty() ? Text(Texts::kNoTextPreview, "無法產生文字預覽。") : reason);
}

void frmTextEdit::PreviewPlainText() {
  const int layer = CurrentLayerIndex;
  // Nothing is drawn without a layer or while the controls are being set. The index can also
  // outlive its layer, hence the last test.
  if (layer == 0 || Locked || !ModuleLayer::HasLayer(layers_.surface, layer)) return;
  LayerInfo info = ModuleLayer::GetLayerInfo(layers_.surface, layer);
  // Emptied text takes the picture off the page but leaves the layer in place, since the user may
  // go on typing. Deleting it is left to OK or to the close box.
  if (IsEmpty(*text1_plain_)) {
    ClearPreviewPicture(layer, info);
    SetPreviewFailed(false);
  } else {
    rtf_image_.SetTextRTF(WrappedRtf(*text1_plain_, plain_buttons_[kButtonVertical]->Value(),
                                     auto_swap_line_ch1_->isChecked()));
    const QSize album = AlbumSize();
    if (!rtf_image_.Rtf2Image(PlainTextRatio(text_dpi_, plain_view_scale_), album.width(), album.height())) {
      rtf_image_.Clear();
      SetPreviewFailed(true);
      // Leaves before anything on the page is changed, so the last picture that could be drawn
      // stays visible beside the warning.
      return;
    }
    // The picture has to be taken out before Clear empties the renderer.
    const QImage picture = rtf_image_.GetImage();
    rtf_image_.Clear();
    ShowPreviewPicture(layer, info, picture);
    SetPreviewFailed(false);
  }
  ModuleLayer::UpdateLayerBox(layers_, layer, info);
  RepaintSurface(layers_.surface);
}

TitleSettings frmTextEdit::CurrentTitleSettings() const {
  TitleSettings t;
  t.font_name = cbo_font_name_->SelectedFont();
  t.font_size = NumberOf(cbo_font_size_);
  t.character_spacing = NumberOf(cbo_font_char_size_);
  // The first entry is a word and not a number, and it means automatic. A list without a choice
  // has index -1 and is treated the same.
  t.line_spacing = cbo_font_line_size_->currentIndex() <= 0 ? 0 : NumberOf(cbo_font_line_size_);
  // A list without a choice answers -1, which would be no valid position; the first style is used
  // then.
  t.style_position = std::max(0, picture_style_combo_->currentIndex());
  t.bold = title_buttons_.at(kButtonBold)->Value();
  t.italic = title_buttons_.at(kButtonItalic)->Value();
  t.alignment_button = TitleAlignmentButton();
  t.fill_colour = color_picker1_->Value();
  t.fill_picture = color_picker1_->FillPicture();
  t.outline_colour = color_picker2_->Value();
  t.shadow_colour = color_picker3_->Value();
  t.outline_width = SliderValue(slider_width_);
  t.shadow_width = SliderValue(slider_shadow_);
  t.shadow_dx = SliderValue(slider_dx_);
  t.shadow_dy = SliderValue(slider_dy_);
  t.shadow_opacity = SliderValue(slider_opacity_);
  t.size_fix = font_size_fix_ch_->isChecked();
  return t;
}

// Answers the first button that is down, or 0 when none is.
int frmTextEdit::TitleAlignmentButton() const {
  for (int b : {kButtonAlignLeft, kButtonAlignCentre, kButtonAlignRight, kButtonAlignBoth}) {
    if (title_buttons_.at(b)->Value()) return b;
  }
  return 0;
}

int frmTextEdit::PlainAlignmentButton() const {
  for (int b : {kButtonAlignLeft, kButtonAlignCentre, kButtonAlignRight}) {
    if (plain_buttons_.at(b)->Value()) return b;
  }
  return 0;
}

// Text that is not a number gives 0, which PlainSizeChanged takes as no size.
int frmTextEdit::NumberOf(const QComboBox* list) const { return list->currentText().toInt(); }

void frmTextEdit::PreviewTitleText() {
  const int layer = CurrentLayerIndex;
  if (layer == 0 || Locked || !ModuleLayer::HasLayer(layers_.surface, layer)) return;
  LayerInfo info = ModuleLayer::GetLayerInfo(layers_.surface, layer);
  const QByteArray wrapped =
      WrappedRtf(*text1_, title_buttons_[kButtonVertical]->Value(), auto_swap_line_ch2_->isChecked());
  // The distortion fix is ticked once per chosen font, and left as the user sets it afterwards.
  if (IsDistortingFont(cbo_font_name_->SelectedFont())) {
    // The tick must come before CurrentTitleSettings reads the box below. setChecked emits no
    // clicked, so it does not start another preview. fix_asked_ is set while OK is rendering after
    // the user has answered the question, and it keeps a "no" from being overruled here.
    if (!fix_applied_ && !fix_asked_) font_size_fix_ch_->setChecked(true);
    // Set even when the tick was left out, so that later previews with the same font do not try
    // again.
    fix_applied_ = true;
  }
  if (IsEmpty(*text1_)) {
    ClearPreviewPicture(layer, info);
    SetPreviewFailed(false);
  } else {
    rtf_image_.SetTextRTF(wrapped);
    if (Result<void> drawn = rtf_image_.Rtf2WordArtImage(
            PreviewTitleArguments(CurrentTitleSettings(), text_dpi_, title_view_scale_, AlbumSize()));
        !drawn) {
      rtf_image_.Clear();
      // The title renderer says why in the user's words.
      SetPreviewFailed(true, drawn.error());
      return;
    }
    const QImage picture = rtf_image_.GetImage();
    rtf_image_.Clear();
    ShowPreviewPicture(layer, info, picture);
    SetPreviewFailed(false);
  }
  ModuleLayer::UpdateLayerBox(layers_, layer, info);
  RepaintSurface(layers_.surface);
}

// ---- the final renderings ----

namespace {}  // namespace

// Called after the layer has been deleted. The dialog and the shared state each hold the layer's
// number, and both must drop it, or later code would use a number whose layer is gone; the
// selection box on the canvas is hidden for the same reason.
void frmTextEdit::ForgetLayer() {
  CurrentLayerIndex = 0;
  layers_.state.CurrentLayerIndex = 0;
  layers_.canvas.ShowLayerBox(false, 0, false);
}

void frmTextEdit::RestoreStoredPicture(int layer, const LayerInfo& info) {
  const int object = ModuleLayer::GetLayerObjectIndexes(layer)->picture;
  // The kept picture is only lent here and stays with the dialog.
  RestoreTextPicture(layers_.surface, object, stored_picture_.get());
  ModuleLayer::UpdateLayerBox(layers_, layer, info);
}

void frmTextEdit::RenderFailed(const QString& reason) {
  // The log keeps why; the user reads the editor's own notice.
  qWarning("the text layer was not rendered and stored: %s", qUtf8Printable(reason));
  rtf_image_.Clear();
  const int layer = CurrentLayerIndex;
  // The layer is dealt with before the notice appears, so the page behind the message already
  // shows the result.
  if (layer >= 1 && ModuleLayer::HasLayer(layers_.surface, layer)) {
    const LayerInfo info = ModuleLayer::GetLayerInfo(layers_.surface, layer);
    if (info.text.isEmpty() && info.has_picture == 0) {
      // A layer that never had a rendering goes, and nothing names it any more.
      ModuleTemplate::DeleteLayerGroup(layers_.surface, layer);
      ForgetLayer();
    } else if (info.has_picture == kYes) {
      RestoreStoredPicture(layer, info);
    }
  }
  RepaintSurface(layers_.surface);
  // The rendering method that called this still holds its BusyPointer. The wait cursor is taken
  // off so that the user can answer the message with a normal pointer, and set again afterwards,
  // which keeps Qt's stack of override cursors balanced when BusyPointer ends.
  QGuiApplication::restoreOverrideCursor();
  messages_.ShowInformation(Text(Texts::kNoTextPreview, "無法產生文字預覽。"),
                            Text(Texts::kMessageTitle, "提示"));
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void frmTextEdit::RenderPlainText() {
  const int layer = CurrentLayerIndex;
  if (layer == 0 || !ModuleLayer::HasLayer(layers_.surface, layer)) return;
  const BusyPointer busy;
  // OK on an empty box means that the layer is not wanted. It is deleted, and its number is
  // dropped only afterwards, because the deletion still needs it.
  if (IsEmpty(*text1_plain_)) {
    ModuleTemplate::DeleteLayerGroup(layers_.surface, layer);
    ForgetLayer();
    rtf_image_.Clear();
    RepaintSurface(layers_.surface);
    return;
  }
  // The page shows what is stored, whether or not the previews were on.
  PreviewPlainText();
  // Direction and wrapping are read once and used for both the drawing and the stored settings, so
  // the two cannot differ.
  const bool vertical = plain_buttons_[kButtonVertical]->Value();
  const bool wrap = auto_swap_line_ch1_->isChecked();
  // The preview has cleared the renderer, so the text is loaded again. This time the ratio is
  // taken without the view scale and the size is the print size, where the preview used the page
  // view's.
  rtf_image_.SetTextRTF(WrappedRtf(*text1_plain_, vertical, wrap));
  const QSize size = PrintPictureSize(layers_.state.PreviewScale, AlbumSize().width(), AlbumSize().height());
  if (Result<void> drawn = rtf_image_.Rtf2Image(PlainTextRatio(text_dpi_), size.width(), size.height());
      !drawn)
    return RenderFailed(drawn.error());
  const QImage picture = rtf_image_.GetImage();
  rtf_image_.Clear();
  PlainSettings plain;
  // The stored text comes from the box's document, without the line breaks that were added for
  // drawing.
  plain.rtf = QString::fromLatin1(WriteRtf(*text1_plain_->document()));
  plain.font_name = cbo_font_name_plain_->SelectedFont();
  plain.font_size = NumberOf(cbo_font_size_plain_);
  plain.bold = plain_buttons_[kButtonBold]->Value();
  plain.italic = plain_buttons_[kButtonItalic]->Value();
  plain.underline = plain_buttons_[kButtonUnderline]->Value();
  plain.alignment_button = PlainAlignmentButton();
  plain.vertical = vertical;
  plain.wrap = wrap;
  plain.colour = color_picker1_plain_->Value();
  // The settings are written through the callback, which StoreTextLayer is handed together with
  // the picture. A failure to store is handled like a failure to draw.
  if (Result<void> stored =
          StoreTextLayer(layers_, layer, picture, [&](LayerInfo& info) { WritePlainTextSlots(info, plain); });
      !stored)
    return RenderFailed(stored.error());
}

void frmTextEdit::RenderTitleText() {
  const int layer = CurrentLayerIndex;
  if (layer == 0 || !ModuleLayer::HasLayer(layers_.surface, layer)) return;
  const BusyPointer busy;
  const bool vertical = title_buttons_[kButtonVertical]->Value();
  const bool wrap = auto_swap_line_ch2_->isChecked();
  const QByteArray wrapped = WrappedRtf(*text1_, vertical, wrap);
  // A last chance to turn the distortion fix on, asked only when the font needs it and the box is
  // unticked. The wait cursor is lifted for the question and set again afterwards, as in
  // RenderFailed.
  if (IsDistortingFont(cbo_font_name_->SelectedFont()) && !font_size_fix_ch_->isChecked()) {
    QGuiApplication::restoreOverrideCursor();
    const bool yes = messages_.AskYesNo(Text(Texts::kAskCorrectDistortion, "要勾選「校正文字變形」嗎？"));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (yes) font_size_fix_ch_->setChecked(true);
    // Set for either answer. If the user said no, the preview below would otherwise tick the box
    // when it has not yet done so for this font.
    fix_asked_ = true;
  }
  if (IsEmpty(*text1_)) {
    ModuleTemplate::DeleteLayerGroup(layers_.surface, layer);
    ForgetLayer();
    rtf_image_.Clear();
    RepaintSurface(layers_.surface);
    return;
  }
  PreviewTitleText();
  // The answer holds for this one rendering.
  fix_asked_ = false;
  const QSize size = PrintPictureSize(layers_.state.PreviewScale, AlbumSize().width(), AlbumSize().height());
  // Read after the question and the preview, since either may have ticked the distortion fix, and
  // the final picture has to include it.
  const TitleSettings title = CurrentTitleSettings();
  rtf_image_.SetTextRTF(wrapped);
  if (Result<void> drawn = rtf_image_.Rtf2WordArtImage(
          FinalTitleArguments(title, text_dpi_, layers_.state.PreviewScale, size));
      !drawn)
    return RenderFailed(drawn.error());
  const QImage picture = rtf_image_.GetImage();
  rtf_image_.Clear();
  const QString rtf = QString::fromLatin1(WriteRtf(*text1_->document()));
  if (Result<void> stored = StoreTextLayer(
          layers_, layer, picture,
          [&](LayerInfo& info) { WriteTitleTextSlots(info, title, rtf, style_id_, vertical, wrap); });
      !stored)
    return RenderFailed(stored.error());
}
