// One resource tab of the lower panel (tab containers 1 to 7: templates, layouts, backgrounds,
// adornments, borders, masks, texts): its row of controls, placed by the container's own size, its
// category lists read from the program folder's Data tree, and its thumbnail lists, whose entries the
// user drags onto the page. The templates tab holds two lists in one place, the work's template set
// and the user's own page templates, switched by SwitchTemplateCh.
#pragma once

#include "engine/core/app_state.h"
#include "engine/document/editor_lists.h"
#include "engine/layers/layer_context.h"
#include "ui/panel/panel_rules.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLabel;
class QMimeData;
class QToolButton;
class RailSlider;
class ThumbListBinding;
class ThumbnailListModel;
class ThumbnailListView;
class PanelWindows;
class frmView;

inline const QString kResourceSourceName = QStringLiteral("ImageView");

// The controls of a resource tab's row, each under its job (its object name beside it). A tab holds
// those of its own row; the others stay null.
struct ResourceRowControls {
  QToolButton* more = nullptr;         // CommandButton2, 3, 4, 6, 13: more from the shop
  QToolButton* delete_file = nullptr;  // CommandButton14 to 19: deletes the selected entry's file
  QComboBox* categories = nullptr;     // Combo1, 2, 3, 5, 7: the category list
  // Templates.
  QToolButton* open_templates = nullptr;    // CommandTemplate: the theme browser
  QToolButton* own_templates = nullptr;     // SwitchTemplateCh: the user's own templates in front
  QComboBox* own_template_works = nullptr;  // Combo8: whose own templates
  QComboBox* template_sets = nullptr;       // Combo10: the work's template sets
  QLabel* template_list_caption = nullptr;  // SkinLabel1_15
  // Backgrounds.
  QToolButton* photo_as_background = nullptr;  // CommandButton8
  QToolButton* first_pick = nullptr;           // CommandLB27: the colour to change, picked on the page
  QToolButton* second_pick = nullptr;          // CommandLB28: the colour it becomes
  QLabel* reference_swatch = nullptr;          // Picture1_6
  QLabel* page_swatch = nullptr;               // Picture1_1
  QToolButton* clear_colour_change = nullptr;  // CommandButton7
  QToolButton* end_colour_pick = nullptr;      // CommandButton10
  QToolButton* background_colour = nullptr;    // ColorPicker1
  // Adornments, borders and masks.
  QComboBox* adornment_source = nullptr;  // Combo9: shared adornments or the product's own
  RailSlider* transparency = nullptr;     // Slider1_1 (adornments), Slider1_2 (borders)
  QLabel* transparency_value = nullptr;   // SkinLabel_Val1, SkinLabel_Val2
  QToolButton* copy = nullptr;            // CommandButton11 (adornment), CommandButton22 (frame)
  QToolButton* paste = nullptr;           // CommandButton12, CommandButton23
  QToolButton* add_frame = nullptr;       // CommandButton21 (borders), CommandButton20 (masks)
  QComboBox* border_width = nullptr;      // Combo6
  QToolButton* border_colour = nullptr;   // ColorPicker2
};

class ResourceTab : public QWidget {
  Q_OBJECT

 public:
  ResourceTab(int tab, AppState& state, EditorLists& lists, frmView& view, PanelWindows& windows,
              QWidget* parent = nullptr);
  ~ResourceTab() override;

  int Tab() const { return tab_; }
  // ImageViewContainer_Resize(tab).
  void LayOut();
  // Fills the category list of the tab (FnReadBorderList, FnReadMaskList and the rest) and selects
  // the named category, else the first; then lists its files.
  void ReadCategories(const QString& wanted = {});
  // The text tab's font previews (FnReadFonts), offered fonts last first. When given, progress hears
  // the per cent done after each offered font, those without a preview counted too.
  void ReadFonts(const std::function<void(int percent)>& progress = {});
  // The templates tab: the work's own templates in front (SwitchTemplateCh ticked) or its template set.
  void SwitchTemplateCh_Click();
  // The work's template sets into Combo10.
  void FillTemplateSets();
  void ClearLists();

  // The row's controls by their jobs.
  const ResourceRowControls& Controls() const { return controls_; }
  // A control of the row by its object name ("CommandButton3", "Combo6", "CommandLB27"), as tests and
  // the skin know them; the program goes through Controls().
  QWidget* Control(const QString& name) const;
  QAbstractButton* Button(const QString& name) const;
  QComboBox* Combo(const QString& name) const;
  // The list shown in the tab's place (for the templates tab the one in front).
  ThumbnailListView* List() const;
  ThumbnailListView* ListAt(int resource_list) const;
  int ListIndexOf(const ThumbnailListView* view) const;

  // The drag data of an entry of resource list `list`.
  static QMimeData* DragData(int list, int index, const QString& file_name);
  std::function<void(int list, int index)> start_drag;

 signals:
  void PickPressed(int button);  // 27 or 28: a colour pick begins from the page
  // An entry of a list was double-clicked: it goes onto the side being edited.
  void EntryApplied(int list, int index);
  void SliderChanged(int value);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Placed {
    QWidget* widget = nullptr;
    RowControl rule;
    bool hidden = false;
    bool sized = true;  // the row gives it its size (sliders and swatches keep their own)
  };
  void BuildRow();
  void BuildLists();
  void WireControls();
  void ListCategory();
  QString CategoryFolderName() const;
  void DeleteSelectedFile(const QString& title);
  void RunDrag(int list, int index);
  // The pointer over the font list: it takes the focus and the wheel.
  void HookWheel(ThumbnailListView* view);

  const int tab_;
  AppState& state_;
  EditorLists& lists_;
  frmView& canvas_;
  PanelWindows& windows_;
  std::vector<Placed> row_;
  ResourceRowControls controls_;
  std::map<int, ThumbnailListView*> views_;  // by resource list
  std::map<int, ThumbnailListModel*> models_;
  std::vector<ThumbListBinding*> bindings_;
  QPoint press_;
  bool can_drag_ = false;
};

// The tab's category and list numbers.
QString ResourceTabObjectName(int tab);
