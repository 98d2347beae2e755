// Stand-ins for what the page canvas reaches through its interfaces (the open work, the lower panel,
// the dialogs, and for the rule tests the canvas's own tool boxes): each keeps what it was told, so a
// test can check the calls; and a small page built through the layer model.
#pragma once

#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_box.h"
#include "engine/layers/layer_geometry.h"
#include "imaging/page_surface.h"
#include "test_support.h"
#include "ui/editor/canvas_context.h"

#include <QDir>
#include <QImage>

#include <map>
#include <vector>

// Getters answer from public fields that a test may change at any time; the other calls are
// written to calls as a name and its arguments, with bools as 1 or 0. ShowActivePage(true, 0)
// becomes "ShowActivePage 1 0".
class FakeCanvasWork : public CanvasWork {
 public:
  int page_width = 600, page_height = 400;
  bool double_page = false, title_page = false;
  int resolution = 254;
  QString pro_type = QStringLiteral("2400000"), pro_id = QStringLiteral("1");
  std::vector<QString> calls;

  int PageWidth() const override { return page_width; }
  int PageHeight() const override { return page_height; }
  QString ProType() const override { return pro_type; }
  void UpdatePreview(int page) override { calls.push_back(QStringLiteral("UpdatePreview %1").arg(page)); }
  void ShowMargin(bool show) override { calls.push_back(QStringLiteral("ShowMargin %1").arg(show)); }
  void ShowActivePage(bool show, int side) override {
    calls.push_back(QStringLiteral("ShowActivePage %1 %2").arg(show).arg(side));
  }
  void MarkUsedImage() override { calls.push_back(QStringLiteral("MarkUsedImage")); }
  void ImageUsedCount() override { calls.push_back(QStringLiteral("ImageUsedCount")); }
  bool EditDoublePage() const override { return double_page; }
  bool HasTitlePage() const override { return title_page; }
  // An open double page is two pages wide: 1200 with the default width of 600. The height stays
  // that of one page.
  int GetalbumWidth() const override { return double_page ? 2 * page_width : page_width; }
  int GetalbumHeight() const override { return page_height; }
  int Resolution() const override { return resolution; }
  QString ProID() const override { return pro_id; }
  // Set to false to play a page file that cannot be read; the call is recorded either way.
  bool page_file_readable = true;
  bool LoadPagefromFile(const QString& path, bool clear_page) override {
    calls.push_back(QStringLiteral("LoadPagefromFile %1 %2").arg(path).arg(clear_page));
    return page_file_readable;
  }
  void LoadPageTemplateName(int page, const QString& path) override {
    calls.push_back(QStringLiteral("LoadPageTemplateName %1 %2").arg(page).arg(path));
  }
  void LoadPageCheck(int page) override { calls.push_back(QStringLiteral("LoadPageCheck %1").arg(page)); }
  Result<void> SavePage(int page) override {
    calls.push_back(QStringLiteral("SavePage %1").arg(page));
    return Ok();
  }
  QString TempLateSignNew() const override { return QStringLiteral("XXXX"); }
  void SetPageTemplateId(int page, int side, const QString& id) override {
    calls.push_back(QStringLiteral("SetPageTemplateId %1 %2 %3").arg(page).arg(side).arg(id));
  }
  // Compares the whole text, arguments included, and does not tell how often or in which order
  // calls came. Read calls itself for that.
  bool Called(const QString& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
};

struct FakeToolBox {
  QSize size;
  QPoint position;
  bool visible = false;
  int maximum = 0, minimum = 0, value = 0;
};

class FakeLayerCanvas : public LayerCanvas {
 public:
  // ToolSize and ToolVisible look tools up with at(), which throws for a tool without an entry. A
  // tool used by the code under test therefore needs its size here, whereas MoveTool and ShowTool
  // would create an entry with an empty size.
  FakeLayerCanvas() {
    tools[CanvasTool::Picture].size = QSize(6135, 480);
    tools[CanvasTool::Text].size = QSize(1515, 480);
    tools[CanvasTool::Adorn].size = QSize(3615, 480);
    tools[CanvasTool::Drag].size = QSize(360, 360);
  }
  std::map<CanvasTool, FakeToolBox> tools;
  std::vector<QString> layer_box_calls;
  bool busy = false;

  // Kept as bare arguments without a method name: showing layer 3 unrotated gives "1 3 0".
  void ShowLayerBox(bool show, int layer, bool rotate) override {
    layer_box_calls.push_back(QStringLiteral("%1 %2 %3").arg(show).arg(layer).arg(rotate));
  }
  QSize ToolSize(CanvasTool tool) const override { return tools.at(tool).size; }
  void MoveTool(CanvasTool tool, QPoint top_left) override { tools[tool].position = top_left; }
  void ShowTool(CanvasTool tool, bool show) override { tools[tool].visible = show; }
  bool ToolVisible(CanvasTool tool) const override { return tools.at(tool).visible; }
  void RedrawTool(CanvasTool) override {}
  // The maximum comes before the minimum in this interface; swapped arguments would compile
  // without a word.
  void SetZoomSlider(CanvasTool tool, int maximum, int minimum, int value) override {
    tools[tool].maximum = maximum;
    tools[tool].minimum = minimum;
    tools[tool].value = value;
  }
  // A surface of 1200 x 900 pixels at 15 twips each, which is 18000 x 13500. The handle width
  // below is 9 pixels on the same scale.
  QSize SurfaceSizeTwips() const override { return QSize(15 * 1200, 15 * 900); }
  int ResizeHandleWidthTwips() const override { return 135; }
  void SetBusyPointer(bool on) override { busy = on; }
};

// Mixes three kinds of members: fields a test sets before the call, fields that keep the last
// value told, and a log of the page and panel calls. Setters with an empty body leave no trace, so
// a test cannot check them.
class FakeCanvasPanel : public CanvasPanel {
 public:
  bool expert = false, auto_colour = false, auto_skin = false;
  int strip_count = 0;
  int strip_selection = -1;
  std::vector<QString> calls;
  bool first_pick = false, second_pick = false;
  QColor reference, page_colour;
  bool hide_used = false;
  QStringList tray;
  int tray_selection = -1;
  // The drag sources' entries: file names and caption lines by list and index.
  std::map<QString, QString> file_names;  // "list index item" -> file name
  std::map<QString, QString> captions;    // "list index item line" -> text
  QSize thumb_size = QSize(120, 90);

  static QString Key(const CanvasDragItem& i) {
    return QStringLiteral("%1 %2 %3").arg(i.list).arg(i.index).arg(i.item);
  }

  void SetNowSetValue(bool) override {}
  int TransparencySliderMaximum(int) const override { return 255; }
  void SetTransparencySlider(int, int, bool) override {}
  void SetBorderWidthTag(const QString&) override {}
  void SetBorderWidthIndex(int) override {}
  void SetBorderColour(std::int32_t) override {}
  bool ExpertMode() const override { return expert; }
  bool AutoColourChecked() const override { return auto_colour; }
  bool AutoSkinToneChecked() const override { return auto_skin; }

  int PageStripCount() const override { return strip_count; }
  void SelectPageStripEntry(int index) override { strip_selection = index; }
  // The strip's selection is logged too, which shows the order of calls: SelectPageStripEntry(3)
  // and then ShowPage(true) gives "ShowPage 1 3", while the reverse order would log the earlier
  // selection.
  void ShowPage(bool save) override {
    calls.push_back(QStringLiteral("ShowPage %1 %2").arg(save).arg(strip_selection));
  }
  void ShowPanel(int panel) override { calls.push_back(QStringLiteral("ShowPanel %1").arg(panel)); }
  void SetPickButtons(bool first, bool second) override {
    first_pick = first;
    second_pick = second;
  }
  QColor ReferenceColour() const override { return reference; }
  void SetReferenceColour(const QColor& colour) override { reference = colour; }
  void SetPageColour(const QColor& colour) override { page_colour = colour; }
  bool HideUsedPhotos() const override { return hide_used; }
  void SetHideUsedPhotos(bool hide) override { hide_used = hide; }
  QStringList TrayFileNames() override { return tray; }
  void SelectTrayEntry(int index) override { tray_selection = index; }
  // An entry the test did not fill in answers with an empty string instead of failing.
  QString DragFileName(const CanvasDragItem& item) const override {
    auto it = file_names.find(Key(item));
    return it == file_names.end() ? QString() : it->second;
  }
  QString DragCaption(const CanvasDragItem& item, int line) const override {
    auto it = captions.find(Key(item) + QStringLiteral(" %1").arg(line));
    return it == captions.end() ? QString() : it->second;
  }
  QSize DragThumbSize(const CanvasDragItem&) const override { return thumb_size; }
};

// Returns at once instead of waiting for a person. Both yes/no questions share the one answer, and
// the word before the text tells which kind of dialog was asked for.
class FakeCanvasDialogs : public CanvasDialogs {
 public:
  bool answer = true;
  std::vector<QString> calls;
  QPoint text_editor_at;

  bool AskYesNoInformation(const QString& text) override {
    calls.push_back(QStringLiteral("Ask ") + text);
    return answer;
  }
  bool AskYesNo(const QString& text) override {
    calls.push_back(QStringLiteral("Question ") + text);
    return answer;
  }
  void ShowMessage(const QString& text) override { calls.push_back(QStringLiteral("Message ") + text); }
  void ShowInformation(const QString& text) override { calls.push_back(QStringLiteral("Info ") + text); }
  void ShowFailure(const QString& text) override { calls.push_back(QStringLiteral("Failure ") + text); }
  QSize TextEditorSize() const override { return QSize(400, 300); }
  // The position is kept apart in text_editor_at, so the logged text depends on the layer and kind
  // alone.
  void EditText(int layer, int kind, QPoint at) override {
    text_editor_at = at;
    calls.push_back(QStringLiteral("EditText %1 %2").arg(layer).arg(kind));
  }
  void EditPhotoColour(int layer) override {
    calls.push_back(QStringLiteral("EditPhotoColour %1").arg(layer));
  }
  void CropPhoto(int layer) override { calls.push_back(QStringLiteral("CropPhoto %1").arg(layer)); }
};

class FakeCanvasView : public CanvasView {
 public:
  SurfacePointer pointer = SurfacePointer::Default;
  QRect screen = QRect(100, 50, 1200, 800);
  std::vector<CanvasTip> tips;
  std::map<CanvasTool, int> sliders;  // the zoom sliders' values, within 1 .. 1750
  FrameLayout frame;
  void SetSurfacePointer(SurfacePointer p) override { pointer = p; }
  QRect SurfaceScreenRect() const override { return screen; }
  void ShowTip(CanvasTip tip) override { tips.push_back(tip); }
  void FocusSurface() override {}
  // Answers 0 for a slider that was not set, a value that SetZoomSliderValue does not accept and
  // so cannot be mistaken for a stored one.
  int ZoomSliderValue(CanvasTool tool) const override {
    auto it = sliders.find(tool);
    return it == sliders.end() ? 0 : it->second;
  }
  void SetZoomSliderValue(CanvasTool tool, int value) override {
    // Values out of range are dropped, not clamped: after 100, setting 2000 leaves 100.
    if (value >= 1 && value <= 1750) sliders[tool] = value;
  }
  const FrameLayout& Frame() const override { return frame; }
  // The layer being dragged, or 0 for none. EndLayerDrag clears it, so a test has to look while
  // the drag lasts.
  int dragged = 0;
  void BeginLayerDrag(int layer) override { dragged = layer; }
  void EndLayerDrag() override { dragged = 0; }
};

// A page surface with the program-wide state, the doubles and the canvas state in one context.
struct CanvasBench {
  // Members are initialised in this order, so layers and context must stay below the parts they
  // are built from. They hold pointers to this bench's own work and zoom picture; a copy would
  // still point into the first bench.
  PageSurface surface;
  AppState state;
  FakeLayerCanvas layer_canvas;
  FakeCanvasPanel panel;
  FakeCanvasWork work;
  FakeCanvasDialogs dialogs;
  FakeCanvasView view;
  CanvasState canvas;
  LayerContext layers{surface, state, layer_canvas, panel, &work, nullptr, &canvas.zoom_picture};
  CanvasContext context{layers, panel, dialogs, view, canvas, &work};

  CanvasBench() {
    // The white page becomes object 0, at 600 x 400 from the default sizes. Changing
    // work.page_width later does not resize it.
    QImage page(work.page_width, work.page_height, QImage::Format_RGB32);
    page.fill(Qt::white);
    surface.SetPicture(0, page);
    state.PreviewScale = 2.0;
  }
};

// Appends a layer of three objects with its record, placed on the surface, and a box when its kind
// has one. Answers the layer's number.
inline int AddLayer(PageSurface& surface, const LayerInfo& info) {
  // The three objects must be added in the order picture, mask, frame, because the layer's number
  // is worked out from the last: objects 4, 5 and 6 give layer 6 / 3 = 2.
  const int picture = surface.AddObject();
  const int mask = surface.AddObject();
  surface.SetMasksBelow(mask, true);
  surface.SetVisible(mask, false);
  const int frame = surface.AddObject();
  surface.SetVisible(frame, false);
  const int layer = frame / 3;
  // A QImage with a zero side is a null image, so a record without sizes still gets one pixel.
  QImage colour(std::max(1, info.picture_width), std::max(1, info.picture_height), QImage::Format_RGB32);
  colour.fill(QColor(120, 140, 160));
  surface.SetPicture(picture, colour);
  QImage white(std::max(1, info.mask_width), std::max(1, info.mask_height), QImage::Format_RGB32);
  white.fill(Qt::white);
  surface.SetPicture(mask, white);
  ModuleLayer::PlaceLayerObjects(surface, layer, info);
  EXPECT_TRUE(ModuleLayer::SetLayerInfo(surface, layer, info).has_value());
  // Only these kinds get a box; a background layer, for one, has none.
  if (info.kind == kLayerPhoto || info.kind == kLayerText || info.kind == kLayerTitleText ||
      info.kind == kLayerAdornment || info.kind == kLayerDroppedAdornment) {
    // The box follows the mask where there is one, since the photo may reach beyond it. A picture
    // of 300 x 150 inside a mask of 200 x 100 gets a box of 200 x 100.
    const QRect r = info.has_mask
                        ? QRect(info.mask_left, info.mask_top, info.mask_width, info.mask_height)
                        : QRect(info.picture_left, info.picture_top, info.picture_width, info.picture_height);
    ModuleLayer::SetLayerBoxObject(surface, layer, ModuleLayer::AddLayerBox(surface, r));
  }
  return layer;
}

// A layer that fills its area from left on. The mask sizes repeat the picture's, but has_mask is
// not set, so the record still counts as one without a mask.
inline LayerInfo Background(int side, int left, int width, int height) {
  LayerInfo info;
  info.kind = kLayerBackground;
  info.side = side;
  info.transparency = 255;
  info.has_picture = kYes;
  info.picture_left = left;
  info.picture_width = width;
  info.picture_height = height;
  info.mask_left = left;
  info.mask_width = width;
  info.mask_height = height;
  return info;
}

// A photo layer: the photo of photo_w x photo_h shown at `picture`, inside `mask` (none when empty).
inline LayerInfo PhotoLayer(QRect picture, QRect mask, int photo_w = 1200, int photo_h = 600, int side = 0) {
  LayerInfo info;
  info.kind = kLayerPhoto;
  info.side = side;
  info.transparency = 255;
  info.has_picture = kYes;
  // The photo's own pixels, apart from the size it is shown at: the default 1200 x 600 shown at
  // 300 x 150 is scaled down by 4.
  info.photo_width = photo_w;
  info.photo_height = photo_h;
  info.picture_left = picture.left();
  info.picture_top = picture.top();
  info.picture_width = picture.width();
  info.picture_height = picture.height();
  // Passing QRect() is the way to ask for no mask, as its width and height are 0.
  if (!mask.isEmpty()) {
    info.has_mask = kYes;
    info.mask_left = mask.left();
    info.mask_top = mask.top();
    info.mask_width = mask.width();
    info.mask_height = mask.height();
    info.backup_mask_width = mask.width();
    info.backup_mask_height = mask.height();
  } else {
    // A layer without mask: the mask object covers its page side.
    info.mask_left = side == 0 ? 0 : 600;
    // Fixed to the 600 x 400 page that FakeCanvasWork starts with; a test with other page sizes
    // has to set these fields itself.
    info.mask_width = 600;
    info.mask_height = 400;
  }
  return info;
}

// A photo file of the size in the work's image folder, named as a record names it.
inline void PutWorkPhoto(const ScratchFolder& folder, const QString& name, int w, int h) {
  QImage photo(w, h, QImage::Format_RGB32);
  // Red grows to the right and green downwards, so a pixel's colour tells where in the photo it
  // came from. In a photo 200 wide, x = 100 gives red 127.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) photo.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, 128));
  // QImage::save does not create folders, so this has to come first.
  QDir().mkpath(folder.File(QStringLiteral("image")));
  // The format is named outright, so the record's name may have any suffix. A failed ASSERT leaves
  // just this helper; the calling test runs on, marked as failed.
  ASSERT_TRUE(photo.save(folder.File(QStringLiteral("image/") + name), "PNG"));
}
