// frmView, the page editor window: the page surface of the page or spread being edited on its desk,
// the two page buttons, the blinking hint, the three floating tool boxes of the selected layer with the
// photo's drag handle, and the corner handles of the selection frame. It is layout and wiring: the
// pointer, key and drop handling and every rule live beside it (pointer_editing.h, page_drops.h,
// tool_actions.h, photo_placement.h, selection_frame.h, canvas_rules.h), and it reaches the lower
// panel, the open work and the dialogs through the interfaces of canvas_context.h.
#pragma once

#include "ui/editor/canvas_context.h"
#include "ui/editor/selection_frame.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <map>
#include <memory>

class QAbstractButton;
class QLabel;
class QToolButton;
class RailSlider;
class PageCanvasView;
class SurfaceView;
class TooltipWindow;
class ZoomRepeat;

class frmView : public QWidget, public LayerCanvas, public CanvasView {
  Q_OBJECT

 public:
  // The form's design size and its controls' sizes, in twips.
  static constexpr QSize kDesignSize{11595, 7065};
  static constexpr QSize kPageButtonSize{510, 705};
  static constexpr QSize kHintIconSize{500, 500};
  static constexpr int kHintBlinkMs = 800;

  frmView(AppState& state, PageSurface& surface, CanvasPanel& panel, CanvasDialogs& dialogs,
          QWidget* parent = nullptr);
  ~frmView() override;

  // The open work (null when none): the canvas reads it through this, as the layer model does.
  void SetWork(CanvasWork* work);
  CanvasContext& Context() { return context_; }
  CanvasState& State() { return canvas_; }

  // The page buttons and the hint by product type; the fitted zoom of the editor's entry.
  void InitAppearanceByProType(const QString& pro_type);
  void FitView();
  // The page grid.
  void ShowGrid(bool show);
  // A layer's rectangles in page pixels, and the selection frame.
  void GetLayerSizeXY_Pic(int index, int& x, int& y, int& width, int& height) const;
  void GetLayerSizeXY_Mask(int index, int& x, int& y, int& width, int& height) const;
  void GetLayerSizeXY_BackupMask(int index, int& x, int& y, int& width, int& height, int& backup_width,
                                 int& backup_height) const;
  void GetLayerSizeXY_Frame(int index, int& x, int& y, int& width, int& height) const;
  void ShowResizeBorder(bool show, int index, bool rotate);
  // The pan pointer while Space is held.
  void ShowSpaceDownCursor();
  // The margin check under the pointer.
  void CheckMarginXY(int x, int y);

  // The controls, for the shell's wiring and for tests.
  PageCanvasView* PicPreview() const { return view_; }
  QToolButton* PageLeft() const { return page_left_; }
  QToolButton* PageRight() const { return page_right_; }
  QLabel* HintIcon() const { return hint_icon_; }
  bool HintBlinking() const { return hint_timer_.isActive(); }
  QWidget* Tool(CanvasTool tool) const;
  QToolButton* ToolButton(int index) const;
  RailSlider* ZoomSlider(CanvasTool tool) const;
  QWidget* ResizeHandle(int index) const;
  bool ZoomRepeating() const;

  // ---- LayerCanvas ----
  void ShowLayerBox(bool show, int layer, bool rotate) override;
  QSize ToolSize(CanvasTool tool) const override;
  void MoveTool(CanvasTool tool, QPoint top_left) override;
  void ShowTool(CanvasTool tool, bool show) override;
  bool ToolVisible(CanvasTool tool) const override;
  void RedrawTool(CanvasTool tool) override;
  void SetZoomSlider(CanvasTool tool, int maximum, int minimum, int value) override;
  QSize SurfaceSizeTwips() const override;
  int ResizeHandleWidthTwips() const override;
  void SetBusyPointer(bool busy) override;

  // ---- CanvasView ----
  void SetSurfacePointer(SurfacePointer pointer) override;
  QRect SurfaceScreenRect() const override;
  void ShowTip(CanvasTip tip) override;
  void FocusSurface() override;
  int ZoomSliderValue(CanvasTool tool) const override;
  void SetZoomSliderValue(CanvasTool tool, int value) override;
  const FrameLayout& Frame() const override { return frame_; }
  void BeginLayerDrag(int layer) override;
  void EndLayerDrag() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildToolBoxes();
  QWidget* BuildToolBox(CanvasTool tool, const char* name, int width_twips);
  void AddToolButton(QWidget* box, int index, int left_twips);
  void BuildFrameHandles();
  void ConnectSurface();
  void StepPage(int by);
  void HintTick();
  void HintHover(bool inside);
  void ArmTip(QWidget* target, const QString& title, const QString& text, int icon);
  bool KeyEvent(QEvent* event);
  bool DragEvent(QEvent* event);
  bool ToolButtonEvent(int index, QEvent* event);
  bool HandleEvent(int handle, QEvent* event);
  void StartPhotoDrag();
  void SyncCtrl(Qt::KeyboardModifiers modifiers);

  AppState& state_;
  PageSurface& surface_;
  CanvasPanel& panel_;
  CanvasDialogs& dialogs_;
  CanvasState canvas_;
  LayerContext layers_;
  CanvasContext context_;

  PageCanvasView* view_ = nullptr;
  QWidget* container_ = nullptr;
  QToolButton* page_left_ = nullptr;
  QToolButton* page_right_ = nullptr;
  QLabel* hint_icon_ = nullptr;
  QTimer hint_timer_;
  bool hint_blink_phase_ = true;  // HintBlinkPhase: the next tick shows the icon
  bool hint_enabled_ = false;     // the product type lets the hint blink
  bool hint_hovered_ = false;
  std::map<CanvasTool, QWidget*> tools_;
  std::map<int, QToolButton*> buttons_;
  RailSlider* photo_slider_ = nullptr;  // RailSlider1
  RailSlider* adorn_slider_ = nullptr;  // RailSlider2
  std::array<QWidget*, kHandleCount> handles_{};
  FrameLayout frame_;
  std::unique_ptr<ZoomRepeat> zoom_repeat_;
  int zoom_button_ = -1;
  std::unique_ptr<TooltipWindow> own_tips_;
  TooltipWindow* tips_ = nullptr;
  CanvasTip last_tip_ = CanvasTip::Margin;
  QPoint last_tip_at_{-1, -1};
  bool busy_ = false;
  QPoint drag_press_;
};
