/*
 * Builds and runs one resource tab of the lower panel; the tab number picks the row of controls,
 * the lists and the folder it reads. The constructor makes the row from a table, then the lists,
 * then connects the signals. ReadCategories fills the category combo and calls ListCategory, which
 * puts files and previews into the shared lists_.resource_lists; a ThumbListBinding joins each of
 * those lists to its model and view. Mouse events on a view's viewport become drags through
 * start_drag. The template and text tabs have no category combo and fill their lists in other
 * ways.
 */
#include "ui/panel/resource_tab.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/document/page_file.h"
#include "engine/document/product_document.h"
#include "engine/document/strip_pictures.h"
#include "platform/paths.h"
#include "platform/read_gate.h"
#include "ui/controls/drag_thumbnail.h"
#include "ui/controls/font_list.h"
#include "ui/controls/mouse_wheel.h"
#include "ui/controls/rail_slider.h"
#include "ui/controls/skin.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/editor/canvas_context.h"
#include "ui/editor/frm_view.h"
#include "ui/editor/page_drops.h"
#include "ui/panel/panel_windows.h"
#include "ui/panel/resource_folders.h"
#include "ui/panel/row_layout.h"
#include "ui/panel/thumb_list_binding.h"

#include <pugixml.hpp>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>

namespace {

// Kinds, not widget classes: three of them make a QToolButton and two a QLabel.
enum class Kind { Button, CheckButton, Label, Combo, Slider, Swatch, ColourButton };

// Where a row control is kept among the tab's typed controls: one member of the type its kind makes
// (buttons QToolButton, labels and swatches QLabel, lists QComboBox, sliders RailSlider), or none.
struct Slot {
  // Pointers to members of ResourceRowControls; a null one means the control is not of that type.
  // Keep tests all four, and each To function sets exactly one.
  QToolButton* ResourceRowControls::*button = nullptr;
  QComboBox* ResourceRowControls::*combo = nullptr;
  QLabel* ResourceRowControls::*label = nullptr;
  RailSlider* ResourceRowControls::*slider = nullptr;
};
using C = ResourceRowControls;
// The overload follows from the member's type, so a table entry only has to write To(&C::member).
constexpr Slot To(QToolButton* C::*member) { return {member, nullptr, nullptr, nullptr}; }
constexpr Slot To(QComboBox* C::*member) { return {nullptr, member, nullptr, nullptr}; }
constexpr Slot To(QLabel* C::*member) { return {nullptr, nullptr, member, nullptr}; }
constexpr Slot To(RailSlider* C::*member) { return {nullptr, nullptr, nullptr, member}; }
// For controls that are not kept in ResourceRowControls; Control still finds them by object name.
constexpr Slot kNoSlot{};

// One control of a resource tab's row: what it is, its object name, its caption and where it sits.
struct RowEntry {
  // Must be unique within its tab, since Control returns the first match.
  const char* name;
  Kind kind;
  Slot slot;
  int text;  // language text of its caption or tooltip; 0 none
  // Rules name other entries by their position in the tab's table, so adding or moving an entry
  // means renumbering the rules that point past it.
  RowControl rule;
  bool hidden = false;
  const char* icon = nullptr;
  const char* tooltip = nullptr;  // a tooltip of the program's own words
};

using L = RowControl::Left;
// These helpers fill RowControl in the order edge, gap, neighbour, neighbour for the top, top,
// size; -1 stands for no neighbour.
constexpr RowControl Fx(int left, int top, int w, int h) { return {L::Fixed, left, -1, -1, top, {w, h}}; }
// A control may follow one entry and take its top from another: SkinLabel_Val1 comes after entry
// 7, the slider, but measures its top from entry 6, the label.
constexpr RowControl Af(int of, int gap, int top, int w, int h, int top_of = -1) {
  return {L::After, gap, of, top_of, top, {w, h}};
}
constexpr RowControl Bf(int of, int gap, int top, int w, int h) {
  return {L::Before, gap, of, -1, top, {w, h}};
}
constexpr RowControl Rt(int top, int w, int h) { return {L::FromRight, 4, -1, -1, top, {w, h}}; }
// Puts two controls in one place, as Combo10 on Combo8; LayOut then shows just one of that pair.
constexpr RowControl Same(int of, int w, int h) { return {L::SameAs, 0, of, of, 0, {w, h}}; }

// Returns a reference into a table built on the first call, so it stays valid afterwards; a tab
// without a row gets an empty one.
const std::vector<RowEntry>& RowOf(int tab) {
  // Hidden entries keep their place in the numbering: in the border row SkinLabel1_18 follows
  // entry 2, since 3 to 5 are hidden. The gap 12 - 21 of Picture1_1 is -9, which starts it 12
  // pixels from the left edge of the 21 wide Picture1_6, so the two swatches overlap.
  static const std::map<int, std::vector<RowEntry>> rows = {
      {kTabTemplates,
       {{"CommandTemplate", Kind::Button, To(&C::open_templates), Texts::kTemplateList, Fx(4, 4, 95, 22),
         false, "layout"},
        {"CommandButton2", Kind::Button, To(&C::more), Texts::kMoreTemplates, Same(0, 95, 22), true},
        {"Combo8", Kind::Combo, To(&C::own_template_works), 0, Rt(5, 163, 22)},
        {"Combo10", Kind::Combo, To(&C::template_sets), 0, Same(2, 163, 22)},
        {"SkinLabel1_15", Kind::Label, To(&C::template_list_caption), Texts::kTemplateSets,
         Bf(2, 6, 10, 43, 19)},
        {"CommandButton14", Kind::Button, To(&C::delete_file), Texts::kDeleteTemplateFile,
         Af(0, 4, 0, 90, 22, 0), false, "trash"},
        {"SwitchTemplateCh", Kind::CheckButton, To(&C::own_templates), 0, Af(5, 8, 1, 120, 29), false, "user",
         "自訂主題"}}},
      {kTabLayouts,
       {{"CommandButton5", Kind::Button, kNoSlot, Texts::kLayoutUpdate, Fx(4, 4, 95, 22), true},
        {"CommandButton15", Kind::Button, To(&C::delete_file), Texts::kDeleteLayoutFile,
         Af(0, 4, 0, 90, 22, 0), false, "trash"},
        {"Combo1", Kind::Combo, To(&C::categories), 0, Rt(5, 127, 22)},
        {"SkinLabel1_6", Kind::Label, kNoSlot, Texts::kLayoutCategory, Bf(2, 6, 10, 53, 19)}}},
      {kTabBackgrounds,
       {{"CommandButton3", Kind::Button, To(&C::more), Texts::kMoreBackgrounds, Fx(4, 4, 95, 22), false,
         "download"},
        {"CommandButton16", Kind::Button, To(&C::delete_file), Texts::kDeleteBackgroundFile,
         Af(0, 4, 4, 90, 22), false, "trash"},
        {"CommandButton8", Kind::Button, To(&C::photo_as_background), Texts::kPhotoAsBackground,
         Af(1, 4, 4, 95, 22), false, "photo"},
        {"SkinLabel1_10", Kind::Label, kNoSlot, Texts::kConvertColourHeading, Af(2, 6, 8, 69, 19)},
        {"SkinLabel1_8", Kind::Label, kNoSlot, Texts::kConvertFromColour, Af(3, -4, 8, 57, 19)},
        {"CommandLB27", Kind::CheckButton, To(&C::first_pick), 0, Af(4, 4, 3, 26, 26), false, "color-picker",
         "原始顏色"},
        {"Picture1_6", Kind::Swatch, To(&C::reference_swatch), 0, Af(5, 8, 3, 21, 21)},
        {"Picture1_1", Kind::Swatch, To(&C::page_swatch), 0, Af(6, 12 - 21, 7, 21, 21)},
        {"CommandLB28", Kind::CheckButton, To(&C::second_pick), 0, Af(7, 8, 3, 26, 26), false, "color-picker",
         "目標顏色"},
        {"SkinLabel1_9", Kind::Label, kNoSlot, Texts::kConvertToColour, Af(8, 4, 8, 60, 19)},
        {"CommandButton7", Kind::Button, To(&C::clear_colour_change), 0, Af(9, 4, 4, 24, 24), false, "x",
         "清除轉換色彩"},
        {"CommandButton10", Kind::Button, To(&C::end_colour_pick), Texts::kConvertDone,
         Af(10, 16, 5, 47, 21)},
        {"Combo2", Kind::Combo, To(&C::categories), 0, Rt(5, 127, 22)},
        {"SkinLabel1_4", Kind::Label, kNoSlot, Texts::kLayoutCategory, Bf(12, 6, 10, 43, 19)},
        {"ColorPicker1", Kind::ColourButton, To(&C::background_colour), 0, Bf(13, 6, 5, 24, 22)},
        {"SkinLabel1_1", Kind::Label, kNoSlot, Texts::kBackgroundColour, Bf(14, 6, 10, 69, 19)}}},
      {kTabAdornments,
       {{"CommandButton4", Kind::Button, To(&C::more), Texts::kMoreAdornments, Fx(4, 4, 95, 22), false,
         "download"},
        {"CommandButton17", Kind::Button, To(&C::delete_file), Texts::kDeleteAdornmentFile,
         Af(0, 4, 4, 90, 22), false, "trash"},
        {"Combo3", Kind::Combo, To(&C::categories), 0, Rt(5, 127, 22)},
        {"SkinLabel1_5", Kind::Label, kNoSlot, Texts::kResourceCategory, Bf(2, 6, 10, 43, 19)},
        {"Combo9", Kind::Combo, To(&C::adornment_source), 0, Bf(3, 6, 5, 91, 22)},
        {"SkinLabel1_17", Kind::Label, kNoSlot, Texts::kFilter, Bf(4, 4, 10, 43, 19)},
        {"SkinLabel1_12", Kind::Label, kNoSlot, Texts::kTransparency, Af(1, 4, 10, 65, 19)},
        {"Slider1_1", Kind::Slider, To(&C::transparency), 0, Af(6, 2, -2, 132, 17, 6)},
        {"SkinLabel_Val1", Kind::Label, To(&C::transparency_value), 0, Af(7, 4, 0, 35, 19, 6)},
        {"SkinLabel1_13", Kind::Label, kNoSlot, Texts::kCopyAdornments, Af(8, 4, 8, 105, 19)},
        {"CommandButton11", Kind::Button, To(&C::copy), Texts::kCopy, Af(9, 4, 0, 71, 22, 0), false, "copy"},
        {"CommandButton12", Kind::Button, To(&C::paste), Texts::kPaste, Af(10, 4, 0, 71, 22, 10)}}},
      {kTabBorders,
       {{"CommandButton6", Kind::Button, To(&C::more), Texts::kMoreBorders, Fx(4, 4, 85, 22), false,
         "download"},
        {"CommandButton18", Kind::Button, To(&C::delete_file), Texts::kDeleteBorderFile, Af(0, 4, 4, 90, 22),
         false, "trash"},
        {"CommandButton21", Kind::Button, To(&C::add_frame), Texts::kAddPhotoFrame, Af(1, 4, 0, 85, 22, 1),
         false, "plus"},
        {"SkinLabel1_16", Kind::Label, kNoSlot, Texts::kTransparency, Af(2, 4, 10, 65, 19), true},
        {"Slider1_2", Kind::Slider, To(&C::transparency), 0, Af(3, 2, -2, 132, 17, 3), true},
        {"SkinLabel_Val2", Kind::Label, To(&C::transparency_value), 0, Af(4, 4, 0, 35, 19, 3), true},
        {"SkinLabel1_18", Kind::Label, kNoSlot, Texts::kCopyBorderStyle, Af(2, 4, 8, 73, 19)},
        {"CommandButton22", Kind::Button, To(&C::copy), Texts::kCopy, Af(6, 4, 0, 71, 22, 2), false, "copy"},
        {"CommandButton23", Kind::Button, To(&C::paste), Texts::kPaste, Af(7, 4, 0, 71, 22, 7)},
        {"Combo5", Kind::Combo, To(&C::categories), 0, Rt(5, 127, 22)},
        {"SkinLabel1_0", Kind::Label, kNoSlot, Texts::kResourceCategory, Bf(9, 6, 10, 43, 19)},
        {"Combo6", Kind::Combo, To(&C::border_width), 0, Bf(10, 4, 5, 95, 22)},
        {"SkinLabel1_3", Kind::Label, kNoSlot, Texts::kBorderWidth, Bf(11, 4, 8, 37, 19)},
        {"ColorPicker2", Kind::ColourButton, To(&C::border_colour), 0, Bf(12, 4, 5, 24, 22)},
        {"SkinLabel1_2", Kind::Label, kNoSlot, Texts::kBorderColour, Bf(13, 4, 8, 63, 19)}}},
      {kTabMasks,
       {{"CommandButton13", Kind::Button, To(&C::more), Texts::kMoreMasks, Fx(4, 4, 95, 22), true},
        {"CommandButton19", Kind::Button, To(&C::delete_file), Texts::kDeleteMaskFile, Af(0, 4, 4, 90, 22),
         false, "trash"},
        {"CommandButton20", Kind::Button, To(&C::add_frame), Texts::kAddPhotoFrame, Af(1, 4, 0, 85, 22, 1),
         false, "plus"},
        {"Combo7", Kind::Combo, To(&C::categories), 0, Rt(5, 127, 22)},
        {"SkinLabel1_14", Kind::Label, kNoSlot, Texts::kResourceCategory, Bf(3, 6, 10, 43, 19)}}},
      {kTabText, {}},
  };
  static const std::vector<RowEntry> none;
  const auto found = rows.find(tab);
  return found == rows.end() ? none : found->second;
}

// Keeps a control made for a row entry in the member the entry names.
void Keep(ResourceRowControls& controls, const Slot& slot, QWidget* widget) {
  // A cast to the wrong class gives null, so an entry whose slot does not suit its kind leaves the
  // member null, as if the tab had no such control.
  if (slot.button) controls.*slot.button = qobject_cast<QToolButton*>(widget);
  if (slot.combo) controls.*slot.combo = qobject_cast<QComboBox*>(widget);
  if (slot.label) controls.*slot.label = qobject_cast<QLabel*>(widget);
  if (slot.slider) controls.*slot.slider = qobject_cast<RailSlider*>(widget);
}

constexpr QSize kFontThumbSize{kFontPreviewWidth, kFontPreviewHeight};
constexpr int kListVerticalSpacing = 4;
constexpr int kPathLine = 1;

}  // namespace

QString ResourceTabObjectName(int tab) { return QStringLiteral("ImageViewContainer%1").arg(tab); }

// The order matters: WireControls connects members that BuildRow has set, and the values set while
// building the row come before their signals are connected, so they trigger nothing.
ResourceTab::ResourceTab(int tab, AppState& state, EditorLists& lists, frmView& view, PanelWindows& windows,
                         QWidget* parent)
    : QWidget(parent), tab_(tab), state_(state), lists_(lists), canvas_(view), windows_(windows) {
  setObjectName(ResourceTabObjectName(tab));
  SetSkinPart(this, QStringLiteral("picturecontainer"));
  setProperty("panelTab", true);
  // A QWidget subclass paints a style sheet background only with this attribute.
  setAttribute(Qt::WA_StyledBackground, true);
  BuildRow();
  BuildLists();
  WireControls();
  // The event filter calls start_drag, not RunDrag, so assigning another function here changes
  // what a drag does.
  start_drag = [this](int list, int index) { RunDrag(list, index); };
}

// Deleting the bindings here takes them down while the models and views they were made with still
// exist; those are children, which QWidget's destructor deletes afterwards.
ResourceTab::~ResourceTab() {
  for (ThumbListBinding* b : bindings_) delete b;
}

// Widgets go into row_ in table order, which the placement rules count on.
void ResourceTab::BuildRow() {
  for (const RowEntry& s : RowOf(tab_)) {
    const QString name = QLatin1String(s.name);
    // Text number 0 gives an empty caption, which makes a button show its icon only.
    const QString text = s.text > 0 ? LanguageText(state_, s.text) : QString();
    QWidget* w = nullptr;
    switch (s.kind) {
      case Kind::Button:
      case Kind::CheckButton:
      case Kind::ColourButton: {
        auto* b = new QToolButton(this);
        SetSkinPart(b, QStringLiteral("smallbutton"));
        if (s.kind == Kind::CheckButton) b->setCheckable(true);
        b->setText(text);
        if (s.icon) b->setIcon(SkinIcon(QLatin1String(s.icon)));
        b->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
        if (s.tooltip) b->setToolTip(QString::fromUtf8(s.tooltip));
        // SwitchTemplateCh, 120 wide, gets its tooltip as its text; CommandLB27, 26 wide, stays an
        // icon.
        if (s.kind == Kind::CheckButton && text.isEmpty() && s.rule.size.width() > 40) {
          // A switch wide enough for words says what it switches to.
          b->setText(QString::fromUtf8(s.tooltip));
          b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        if (s.kind == Kind::ColourButton) b->setIcon(SkinIcon(QStringLiteral("color-picker")));
        w = b;
        break;
      }
      case Kind::Label: {
        auto* l = new QLabel(text, this);
        SetSkinPart(l, QStringLiteral("Label"));
        l->setToolTip(text);
        w = l;
        break;
      }
      case Kind::Combo:
        w = new QComboBox(this);
        break;
      case Kind::Slider: {
        auto* slider = new RailSlider(this);
        (void)slider->SetMax_Min(255, 0);  // 0 to 255 always fits a 32-bit range
        // Starts at the top of the range, which counts as 100%; nothing is connected yet, so no
        // SliderChanged goes out.
        slider->SetValue(255);
        w = slider;
        break;
      }
      case Kind::Swatch: {
        auto* l = new QLabel(this);
        // Lets the label paint its palette's background, which is how a swatch can show a colour.
        l->setAutoFillBackground(true);
        l->setFrameShape(QFrame::Box);
        SetSkinPart(l, QStringLiteral("swatch"));
        w = l;
        break;
      }
    }
    w->setObjectName(name);
    if (s.hidden) w->hide();
    // Keeps the table's hidden flag, not the current visibility; the last flag sets sliders and
    // swatches apart from the rest and is passed on to LayOutRow.
    row_.push_back({w, s.rule, s.hidden, s.kind != Kind::Slider && s.kind != Kind::Swatch});
    Keep(controls_, s.slot, w);
  }
}

void ResourceTab::BuildLists() {
  // Apart from the template tab's pair, a list has the number of its tab; ListCategory and List
  // count on that.
  std::vector<int> indexes;
  if (tab_ == kTabTemplates)
    indexes = {kTemplateSetList, kOwnTemplateList};
  else
    indexes = {tab_};
  for (int list : indexes) {
    auto* model = new ThumbnailListModel(state_.DecodeMemory, this);
    auto* view = new ThumbnailListView(this);
    view->setObjectName(QStringLiteral("ImageView%1").arg(list));
    view->SetListModel(model);
    view->SetBackgroundColour(Qt::white);
    // A scrolling view gets its mouse events on the viewport, so a filter on the view itself would
    // miss them.
    view->viewport()->installEventFilter(this);
    // The size is set here, on view and list alike, because LayOut returns before its thumbnail
    // sizing on the text tab.
    if (list == kFontList) {
      view->SetHorizontal(true);
      view->SetShowCaptions(false);
      view->SetThumbnailSize(kFontThumbSize);
      lists_.resource_lists[std::size_t(list)].SetThumbnailSize(kFontThumbSize);
    }
    models_[list] = model;
    views_[list] = view;
    connect(view, &ThumbnailListView::EntryDoubleClicked, this, [this, list](int index) {
      if (index >= 0) emit EntryApplied(list, index);
    });
    // The binding is made last, when the model is already in the view and a font list has its
    // size.
    bindings_.push_back(new ThumbListBinding(lists_.resource_lists[std::size_t(list)], *model, view));
  }
  if (tab_ == kTabTemplates) views_[kTemplateSetList]->raise();
}

// A tab has only some of these controls, and a member is null where the row lacks one; hence the
// test before each group of connections.
void ResourceTab::WireControls() {
  const ResourceRowControls& c = controls_;
  // This signal also fires when code changes the combo, so ReadCategories blocks it while filling.
  if (c.categories)
    connect(c.categories, &QComboBox::currentIndexChanged, this, [this](int) { ListCategory(); });
  if (c.more) connect(c.more, &QAbstractButton::clicked, this, [this] { windows_.MoreResources(tab_); });
  // The button's caption goes along as the title of the question and of the failure message.
  if (QToolButton* b = c.delete_file)
    connect(b, &QAbstractButton::clicked, this, [this, b] { DeleteSelectedFile(b->text()); });
  if (c.open_templates)
    connect(c.open_templates, &QAbstractButton::clicked, this, [this] {
      if (state_.CurrentWork) windows_.OpenTemplateBrowser();
    });
  if (c.own_templates)
    connect(c.own_templates, &QAbstractButton::clicked, this, [this] { SwitchTemplateCh_Click(); });
  if (QComboBox* sets = c.template_sets) {
    // activated comes from a user's choice, not from setCurrentIndex, so selecting the open work's
    // set in FillTemplateSets opens nothing.
    connect(sets, &QComboBox::activated, this, [this, sets](int index) {
      ProductDocument* work = state_.CurrentWork.get();
      if (!work || state_.FillingTemplateCombo || index < 0) return;
      // Disabled until the opening returns, so that no second choice can be made on top of it.
      sets->setEnabled(false);
      work->OpenTemplateList(sets->itemData(index).toString());
      sets->setEnabled(true);
    });
  }
  if (c.own_template_works) {
    connect(c.own_template_works, &QComboBox::currentIndexChanged, this, [this](int) {
      // The click handler doubles as the reload; with the switch off nothing is read.
      if (controls_.own_templates->isChecked()) SwitchTemplateCh_Click();
    });
  }
  if (QComboBox* source = c.adornment_source) {
    // Added before the connection: the first item moves the index from -1 to 0, which would
    // otherwise read the categories during construction.
    source->addItem(QStringLiteral("共用素材"), QString::fromLatin1(kCommonResources));
    connect(source, &QComboBox::currentIndexChanged, this, [this](int) { ReadCategories(); });
  }
  // 27 and 28 are the numbers in the buttons' object names. pressed comes before a checkable
  // button toggles, so a receiver still sees the old checked state.
  if (c.first_pick) connect(c.first_pick, &QAbstractButton::pressed, this, [this] { emit PickPressed(27); });
  if (c.second_pick)
    connect(c.second_pick, &QAbstractButton::pressed, this, [this] { emit PickPressed(28); });
  if (RailSlider* s = c.transparency) {
    QLabel* value = c.transparency_value;
    // Whole percent of the maximum, rounded down: 128 of 255 gives 50%. The lower bound of 1 keeps
    // a maximum of 0 from dividing by zero.
    connect(s, &RailSlider::ValueChanged, this, [this, s, value] {
      if (value) value->setText(QStringLiteral("%1%").arg(100 * s->Value() / std::max(1, int(s->Max()))));
      emit SliderChanged(s->Value());
    });
  }
  // The index equals the width in pixels: 0 for no border, 1 to 8 for the rest.
  if (QComboBox* widths = c.border_width) {
    widths->addItem(LanguageText(state_, Texts::kNoBorder));
    for (int k = 1; k <= 8; ++k)
      widths->addItem(QString::number(k) + LanguageText(state_, Texts::kPixelUnit));
    widths->setCurrentIndex(0);
  }
}

// Returns null for a name the row lacks; Button and Combo pass that null on, and also give null
// for a control of another class.
QWidget* ResourceTab::Control(const QString& name) const {
  for (const Placed& p : row_)
    if (p.widget->objectName() == name) return p.widget;
  return nullptr;
}
QAbstractButton* ResourceTab::Button(const QString& name) const {
  return qobject_cast<QAbstractButton*>(Control(name));
}
QComboBox* ResourceTab::Combo(const QString& name) const { return qobject_cast<QComboBox*>(Control(name)); }

// Null for a list of another tab, as views_ holds just this tab's own.
ThumbnailListView* ResourceTab::ListAt(int list) const {
  const auto found = views_.find(list);
  return found == views_.end() ? nullptr : found->second;
}

// The list in front: on the template tab the switch decides which of the two that is.
ThumbnailListView* ResourceTab::List() const {
  if (tab_ != kTabTemplates) return ListAt(tab_);
  const QToolButton* own = controls_.own_templates;
  return ListAt(own && own->isChecked() ? kOwnTemplateList : kTemplateSetList);
}

// The reverse of ListAt; a null view matches nothing and gives -1 too.
int ResourceTab::ListIndexOf(const ThumbnailListView* view) const {
  for (const auto& [list, v] : views_)
    if (v == view) return list;
  return -1;
}

void ResourceTab::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void ResourceTab::LayOut() {
  std::vector<RowItem> row;
  for (const Placed& p : row_) row.push_back({p.widget, p.rule, p.hidden, p.sized});
  LayOutRow(row, width());
  if (tab_ == kTabTemplates) {
    // Of each pair in one place, the one the switch puts in front is the one shown.
    const bool own = controls_.own_templates->isChecked();
    // Set after LayOutRow, so the switch has the last word on which of the two is visible.
    controls_.own_template_works->setVisible(own);
    controls_.template_sets->setVisible(!own);
  }
  for (const Placed& p : row_)
    if (auto* slider = qobject_cast<RailSlider*>(p.widget)) UsePlainSliderLook(*slider, Qt::white);
  if (tab_ == kTabText) {
    // The one row of previews sits in the middle of the list's height.
    ThumbnailListView* list = ListAt(kFontList);
    const int cell = kFontThumbSize.height() + 8;
    const int spacing = TextListVerticalSpacing(std::max(0, height() - 2), cell);
    // One pixel stays free above and one below, hence the 2 taken off the height here and for the
    // spacing.
    list->setGeometry(0, 1, width(), std::max(0, height() - 2));
    list->SetTopMargin(spacing);
    return;
  }
  const QRect rect = StandardListRect(size());
  const int caption = QFontMetrics(font()).height() + 6;
  // Room for a caption line comes off the height before the side is found, and 8 pixels more after
  // it; a tab too low for that still gets thumbnails of 16.
  const int side = std::max(16, SquareThumbSide(rect.height() - caption, kListVerticalSpacing) - 8);
  for (const auto& [index, view] : views_) {
    view->setGeometry(rect);
    view->SetThumbnailSize(QSize(side, side));
    // ListCategory and SwitchTemplateCh_Click take their decoding size from the list, not the
    // view, so both must be given the same side.
    lists_.resource_lists[std::size_t(index)].SetThumbnailSize(QSize(side, side));
  }
}

// The combo holds the folder names unchanged, so its text can be joined to the root as it is.
QString ResourceTab::CategoryFolderName() const {
  return controls_.categories ? controls_.categories->currentText() : QString();
}

// Finds the tab's folder, refills the combo and lists the selected category. It has to run again
// when the open work's product changes, since layouts and backgrounds come from the product's own
// folder.
void ResourceTab::ReadCategories(const QString& wanted) {
  QComboBox* categories = controls_.categories;
  if (!categories) {
    if (tab_ == kTabText) ReadFonts();
    return;
  }
  ResourceFolder folder;
  switch (tab_) {
    case kTabLayouts:
      folder = LayoutFolder(state_);
      break;
    case kTabBackgrounds:
      folder = BackgroundFolder(state_);
      break;
    case kTabAdornments: {
      const QComboBox* source = controls_.adornment_source;
      folder = AdornmentFolder(source && source->currentIndex() >= 0 ? source->currentData().toString()
                                                                     : QString::fromLatin1(kCommonResources));
      break;
    }
    case kTabBorders:
      folder = BorderFolder();
      break;
    case kTabMasks:
      folder = MaskFolder();
      break;
    default:
      return;
  }
  // A product without materials of this kind lists none, rather than another product's.
  const QStringList names = ResourceCategories(state_, folder);
  {
    // Without the block, addItems would select index 0 and list it with the root and extension of
    // the previous folder, and setCurrentIndex could list a second time.
    const QSignalBlocker block(categories);
    categories->clear();
    categories->addItems(names);
    // Kept on the combo, so ListCategory reads the folder these names came from, even if the open
    // work has changed since.
    categories->setProperty("root", folder.root);
    categories->setProperty("extension", folder.extension);
    categories->setCurrentIndex(CategoryToSelect(names, wanted));
  }
  // Called directly because the signals were blocked; it also runs when there is no category,
  // which empties the list.
  ListCategory();
}

void ResourceTab::ListCategory() {
  ThumbList& list = lists_.resource_lists[std::size_t(tab_)];
  // Cleared before the test below, so a tab without a category keeps no entries of an earlier one.
  list.Clear();
  const QComboBox* categories = controls_.categories;
  if (!categories || categories->currentIndex() < 0) return;
  const ResourceFolder folder{categories->property("root").toString(),
                              categories->property("extension").toString()};
  const QSize box = list.ThumbnailSize();
  for (const QString& path : ResourceFiles(state_, folder, CategoryFolderName())) {
    // The box is in logical pixels: a side of 100 on a screen with a ratio of 1.5 is decoded to
    // fit 150.
    const QImage preview = ResourcePreview(path, box * devicePixelRatioF());
    // A file without a readable preview is left out, so an entry's index is not its place in the
    // folder; go by its file name.
    if (preview.isNull()) continue;
    const int at = list.Append();
    list.SetFileName(at, path);
    list.SetPicture(at, preview);
    list.SetCaptionText(at, kPathLine, path);
    list.SetCaptionText(at, kNameCaption, QFileInfo(path).completeBaseName());
  }
  // The name and path lines are the entry's data, not what it shows.
  if (ThumbnailListView* view = ListAt(tab_)) view->SetShowCaptions(false);
  list.Refresh();
}

// Lists the offered fonts that have a preview file. progress is called after every font, skipped
// ones included, so k reaches the count; with no fonts it is not called at all.
void ResourceTab::ReadFonts(const std::function<void(int percent)>& progress) {
  ThumbList& list = lists_.resource_lists[kFontList];
  list.Clear();
  const QStringList& offered = state_.FilteredFontNames;
  const int count = int(offered.size());
  for (int k = 1; k <= count; ++k) {
    // Runs from the end: of 3 fonts, k = 1 takes offered[2] and k = 3 takes offered[0].
    const QString& font = offered[count - k];
    const QString path = FontPreviewPath(state_, font);
    const QImage preview = path.isEmpty() || !QFileInfo(path).isFile()
                               ? QImage()
                               : ResourcePreview(path, kFontThumbSize * devicePixelRatioF());
    if (!preview.isNull()) {
      const int at = list.Append();
      list.SetFileName(at, path);
      list.SetPicture(at, preview);
      list.SetCaptionText(at, kPathLine, path);
      list.SetCaptionText(at, kNameCaption, font);
    }
    if (progress) progress(FontProgressPercent(k, count));
  }
  list.Refresh();
}

// Swaps the combos and the lists to match the switch. Turning it off only brings the sets back
// with the entries they had; turning it on reads the own templates anew.
void ResourceTab::SwitchTemplateCh_Click() {
  if (tab_ != kTabTemplates) return;
  const bool own = controls_.own_templates->isChecked();
  QLabel* label = controls_.template_list_caption;
  QComboBox* own_combo = controls_.own_template_works;
  QComboBox* sets = controls_.template_sets;
  if (label) label->setText(LanguageText(state_, own ? Texts::kOwnTemplates : Texts::kTemplateSets));
  ListAt(own ? kOwnTemplateList : kTemplateSetList)->raise();
  (own ? own_combo : sets)->raise();
  own_combo->setVisible(own);
  sets->setVisible(!own);
  ListAt(kOwnTemplateList)->setVisible(own);
  ListAt(kTemplateSetList)->setVisible(!own);
  if (!own) return;
  ProductDocument* work = state_.CurrentWork.get();
  ThumbList& list = lists_.resource_lists[kOwnTemplateList];
  list.Clear();
  if (!work) return;
  {
    // The combo's handler calls this method while the switch is on, so an unblocked change would
    // start it again from inside.
    const QSignalBlocker block(own_combo);
    if (own_combo->findText(work->name) < 0) own_combo->addItem(work->name);
    own_combo->setCurrentText(work->name);
  }
  const QSize box = list.ThumbnailSize();
  for (const QString& path : OwnTemplateFiles(state_, work->ProType, own_combo->currentText())) {
    QImage picture;
    // A page whose thumbnail cannot be read is still listed, only without a picture, unlike the
    // resource files in ListCategory.
    if (const Result<QByteArray> jpeg = ReadPageBlock(path, work->PageSign(), PageBlock::Thumb); jpeg)
      picture = StripThumbnailOfJpeg(*jpeg, box * devicePixelRatioF());
    const int at = list.Append();
    list.SetFileName(at, path);
    if (!picture.isNull()) list.SetPicture(at, picture);
    list.SetCaptionText(at, kPathLine, path);
    list.SetCaptionText(at, kNameCaption, QFileInfo(path).completeBaseName());
  }
  list.Refresh();
}

void ResourceTab::FillTemplateSets() {
  QComboBox* sets = controls_.template_sets;
  ProductDocument* work = state_.CurrentWork.get();
  if (!sets || !work || !IsPlainFileName(work->ProType)) return;
  // Must be reset before leaving, or the combo would ignore every later choice; no return may
  // stand between here and the reset.
  state_.FillingTemplateCombo = true;
  sets->clear();
  const QDir index(ResolveIn(state_.AppFolder, QStringLiteral("data\\index\\") + work->ProType));
  for (const QFileInfo& file : index.entryInfoList(QDir::Files, QDir::Name)) {
    if (!IsPlainFileName(file.fileName())) continue;
    pugi::xml_document document;
    // Stays the file name when the file cannot be read, does not parse or has an empty caption.
    QString caption = file.fileName();
    const Result<QByteArray> bytes = ReadRegularFile(file.filePath(), ReadLimits::kTextFile);
    if (bytes && document.load_buffer(bytes->constData(), std::size_t(bytes->size()))) {
      // pugixml gives empty nodes and an empty value for anything missing, so the chain needs no
      // tests.
      const QString c =
          QString::fromUtf8(document.child("ProTemplate").child("info").attribute("caption").value());
      if (!c.isEmpty()) caption = c;
    }
    // The file name is the data later handed to OpenTemplateList; the caption is what the user
    // sees.
    sets->addItem(caption, file.fileName());
  }
  // A source id of 12 matches a file named "12", without an extension. With no match the first set
  // stays current, as an empty combo selects the first item added to it.
  const int current = sets->findData(QString::number(work->AlbumSourceID));
  if (current >= 0) sets->setCurrentIndex(current);
  state_.FillingTemplateCombo = false;
}

// Clears only the lists this tab has views for, since resource_lists also holds those of the other
// tabs.
void ResourceTab::ClearLists() {
  for (const auto& [index, view] : views_) lists_.resource_lists[std::size_t(index)].Clear();
}

// Acts on the list in front, so on the template tab the switch decides whether a set's file or an
// own template goes.
void ResourceTab::DeleteSelectedFile(const QString& title) {
  ThumbnailListView* view = List();
  const int list = ListIndexOf(view);
  if (!view || list < 0) return;
  ThumbList& entries = lists_.resource_lists[std::size_t(list)];
  const int selected = view->SelectedIndex();
  if (!entries.Has(selected)) return;
  const QString path = entries.FileName(selected);
  if (!windows_.AskYesNo(LanguageText(state_, Texts::kAskDeleteFile) + QFileInfo(path).completeBaseName() +
                             QStringLiteral(" ?"),
                         title))
    return;
  // The entry goes only after its file has; when the removal fails it stays, so the list still
  // agrees with the folder.
  if (!QFile::remove(ResolvePath(path))) {
    windows_.ShowInformation(LanguageText(state_, Texts::kFileNotDeleted), title);
    return;
  }
  entries.Remove(selected);
}

// Watches the viewports to start drags and returns false for their events, so the view still
// handles each press and move itself.
bool ResourceTab::eventFilter(QObject* watched, QEvent* event) {
  for (const auto& [list, view] : views_) {
    if (watched != view->viewport()) continue;
    if (event->type() == QEvent::MouseButtonPress) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      press_ = mouse->position().toPoint();
      // A drag needs a left press on an entry; a press on empty space or with another button rules
      // it out.
      can_drag_ = mouse->button() == Qt::LeftButton && view->IndexAt(press_) >= 0;
    } else if (event->type() == QEvent::MouseMove) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (list == kFontList) HookWheel(view);
      // The distance is across plus down: with a start distance of 10, a move of 6 and 5 is
      // enough.
      if (can_drag_ && (mouse->buttons() & Qt::LeftButton) &&
          (mouse->position().toPoint() - press_).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared first, because a drag runs its own event loop until the drop and further moves
        // must not start a second one.
        can_drag_ = false;
        // Taken at the press point, as the pointer may be over another entry by now.
        const int index = view->IndexAt(press_);
        if (index >= 0) {
          view->SetSelectedIndex(index);
          start_drag(list, index);
        }
      }
    } else if (event->type() == QEvent::MouseButtonRelease) {
      can_drag_ = false;
    }
    return false;
  }
  return QWidget::eventFilter(watched, event);
}

// Carries the drag in two forms: thumbnail data with the file name, and the canvas's own item with
// list and index. The QDrag it is set on takes ownership.
QMimeData* ResourceTab::DragData(int list, int index, const QString& file_name) {
  QMimeData* data = ThumbnailDragData(ThumbnailDrag{kResourceSourceName, index, file_name});
  data->setData(QString::fromLatin1(kCanvasDragMimeType),
                EncodeDragItem(CanvasDragItem{kDragResourceList, list, index}));
  return data;
}

void ResourceTab::RunDrag(int list, int index) {
  ThumbnailListView* view = ListAt(list);
  if (!view) return;
  // Made on the heap, as Qt deletes the object itself once the drag is over.
  auto* drag = new QDrag(view);
  drag->setMimeData(DragData(list, index, lists_.resource_lists[std::size_t(list)].FileName(index)));
  const QImage picture = models_[list]->Picture(index);
  // Fitted into 80 by 80 with its shape kept: 800 by 400 becomes 80 by 40.
  if (!picture.isNull()) drag->setPixmap(QPixmap::fromImage(picture.scaled(80, 80, Qt::KeepAspectRatio)));
  // The thumbnail follows the pointer at the entry's own size.
  ExecWithDragThumb(*drag, state_.DragThumb, QPixmap::fromImage(picture), false, Qt::CopyAction,
                    Qt::CopyAction);
}

// Called for each mouse move over the font list; the tests for focus and for the hooked view make
// repeats do nothing.
void ResourceTab::HookWheel(ThumbnailListView* view) {
  if (!view->hasFocus()) view->setFocus(Qt::MouseFocusReason);
  // The wheel scrolls the font list while the focus stays in it, one preview a step.
  if (state_.MouseWheel && state_.MouseWheel->Hooked() != view)
    state_.MouseWheel->HookMouseWheel(view, WheelTarget::ResourceList,
                                      [view](WheelStep step) { ScrollListByCell(*view, step); });
}
