// A product document with everything it works with, and no window: the program-wide state with
// numbered texts ("t<n>" for text n), a page surface, the editor's lists, a windows double whose
// ShowPage does what the lower panel does, and a task host that records what it is told.
#pragma once

#include "engine/core/app_state.h"
#include "engine/core/task_host.h"
#include "engine/document/class_photobook.h"
#include "engine/document/document_services.h"
#include "engine/document/editor_lists.h"
#include "engine/document/product_factory.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_geometry.h"
#include "engine/layers/layer_info.h"
#include "engine/layers/layer_photos.h"
#include "engine/layers/layer_picture.h"
#include "imaging/page_surface.h"
#include "layer_doubles.h"
#include "test_support.h"

#include <functional>
#include <map>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStringList>

#include <vector>

class RecordingHost : public NullTaskHost {
 public:
  void ProcessEvents() override {
    ++events;
    if (on_events) on_events();
  }
  void ShowMessage(const QString& text, const QString& title, MessageIcon) override {
    messages.append(text);
    titles.append(title);
  }
  bool AskYesNo(const QString& text, const QString& title, MessageIcon) override {
    questions.append(text);
    titles.append(title);
    return answer_yes;
  }

  QStringList messages, questions, titles;
  bool answer_yes = true;
  int events = 0;
  std::function<void()> on_events;  // what the user does while events run
};

class PanelDouble : public DocumentWindows {
 public:
  explicit PanelDouble(AppState& state, EditorLists& lists) : state_(state), lists_(lists) {}
  void ShowPage(bool save_current_page) override {
    ++show_page_calls;
    const int selected = lists_.page_strip.Selected();
    if (selected < 0 || !state_.CurrentWork) return;
    ProductDocument& work = *state_.CurrentWork;
    if (save_current_page && selected == state_.CurrentPageIndex) return;
    if (save_current_page) {
      (void)work.SavePage(state_.CurrentPageIndex, true);
      work.UpdatePreview(state_.CurrentPageIndex);
    }
    state_.CurrentPageIndex = selected;
    (void)work.LoadPage(selected);
    state_.CurrentPageSide = 0;
    work.ShowMargin(true);
    work.ShowActivePage(true, 0);
  }
  void ShowTemplatesPanel() override { ++templates_panel_calls; }
  void SetBusyPointer(bool busy) override { busy_ = busy; }
  bool Busy() const { return busy_; }
  void ShowOrderPage(const QString& address, const QByteArray& body) override {
    order_address = address;
    order_body = body;
  }

  int show_page_calls = 0;
  int templates_panel_calls = 0;
  QString order_address;
  QByteArray order_body;

 private:
  AppState& state_;
  EditorLists& lists_;
  bool busy_ = false;
};

// One layer of a template or layout as the double builds it: its kind and its mask's place.
struct TemplateLayer {
  int kind = kLayerPhoto;
  QRect place;
};

// The template system as the document calls it: templates and layouts are known by path, each a list
// of layers; photo layers come empty, the empty-photo picture over their masks.
class TemplatesDouble : public PageTemplates {
 public:
  TemplatesDouble(AppState& state, PageSurface& surface, FakeCanvas& canvas, FakePanel& panel)
      : state_(state), surface_(surface), canvas_(canvas), panel_(panel) {}

  bool ApplyTemplateToPage(const QString& path, int side, bool) override {
    applied.append(path);
    if (!BuildSide(path, side)) return false;
    if (state_.CurrentWork && side == 0)
      state_.CurrentWork->SetPageTemplateID0(state_.CurrentPageIndex, template_ids[path]);
    else if (state_.CurrentWork)
      state_.CurrentWork->SetPageTemplateID1(state_.CurrentPageIndex, template_ids[path]);
    return true;
  }
  bool ApplyLayoutToPage(const QString& path, int side, bool, bool) override { return BuildSide(path, side); }
  int CreateLayerGroup(int kind) override {
    for (int k = 0; k < 3; ++k) surface_.AddObject();
    const int layer = ModuleLayer::GetLayerCount(surface_);
    LayerInfo info;
    info.kind = kind;
    (void)ModuleLayer::SetLayerInfo(surface_, layer, info);
    return layer;
  }
  void DeleteLayerGroup(int layer) override {
    if (layer < 1) return;
    const int box = ModuleLayer::GetLayerBoxObject(surface_, layer);
    if (box > 0) surface_.RemoveVector(box);
    for (int object = 3 * layer; object >= 3 * layer - 2; --object) surface_.RemoveObject(object);
  }

  // Adds a layer of the kind on the side, its mask at place; a photo layer starts empty.
  int AddLayer(int kind, const QRect& place, int side) {
    LayerContext context{surface_, state_, canvas_, panel_, nullptr};
    const int n = CreateLayerGroup(kind);
    LayerInfo info = ModuleLayer::GetLayerInfo(surface_, n);
    info.side = side;
    info.transparency = 255;
    info.has_mask = kYes;
    info.mask_left = place.left();
    info.mask_top = place.top();
    info.mask_width = place.width();
    info.mask_height = place.height();
    QImage white(place.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    const int mask = 3 * n - 1;
    surface_.SetPicture(mask, white);
    surface_.SetRect(mask, place);
    surface_.SetMasksBelow(mask, true);
    if (kind == kLayerPhoto) ModuleLayer::ShowEmptyPhoto(context, n, info, false);
    (void)ModuleLayer::SetLayerInfo(surface_, n, info);
    return n;
  }

  std::map<QString, std::vector<TemplateLayer>> designs;  // by path
  std::map<QString, QString> template_ids;
  QStringList applied;

 private:
  bool BuildSide(const QString& path, int side) {
    const auto design = designs.find(path);
    if (design == designs.end()) return false;
    for (int n = ModuleLayer::GetLayerCount(surface_); n >= 1; --n) {
      if (ModuleLayer::GetLayerInfo(surface_, n).side == side) DeleteLayerGroup(n);
    }
    for (const TemplateLayer& layer : design->second) AddLayer(layer.kind, layer.place, side);
    return true;
  }

  AppState& state_;
  PageSurface& surface_;
  FakeCanvas& canvas_;
  FakePanel& panel_;
};

inline QString NumberedText(int n) { return QStringLiteral("t%1").arg(n); }

struct DocumentWorld {
  DocumentWorld() {
    state.LanguageTexts.append(QString());
    for (int n = 1; n <= 700; ++n) state.LanguageTexts.append(NumberedText(n));
    RegisterDocumentProducts(factory);
  }

  // A new photo book in CurrentWork, through the factory.
  ProductDocument& MakePhotobook() {
    EXPECT_TRUE(CreateProductByType(services, factory, QStringLiteral("2400000")));
    return *state.CurrentWork;
  }

  AppState state;
  PageSurface surface;
  EditorLists lists;
  PanelDouble windows{state, lists};
  RecordingHost host;
  FakeCanvas canvas;
  FakePanel panel;
  TemplatesDouble templates{state, surface, canvas, panel};
  DocumentServices services{state, surface, lists, windows, host, canvas, panel, &templates};
  ProductFactory factory;
};

// Puts a page of the album size onto the surface: a page picture in a colour of its own and one layer
// (three objects) whose picture object carries a record text naming the page.
inline void PutPageOnSurface(PageSurface& surface, int width, int height, int number) {
  surface.Reset();
  surface.NewPicture(0, width, height);
  surface.Fill(0, QColor::fromHsv((number * 37) % 360, 80, 240));
  QImage photo(40, 30, QImage::Format_RGB32);
  photo.fill(QColor::fromHsv((number * 53) % 360, 200, 200));
  for (int k = 0; k < 3; ++k) {
    const int object = surface.AddObject();
    if (k == 0) {
      surface.SetPicture(object, photo);
      surface.SetRect(object, QRect(10, 10, 40, 30));
      surface.SetText(
          object, QStringLiteral("<Values><V02>1</V02><V23>0</V23><V49>page %1</V49></Values>").arg(number));
    }
  }
}

// A photo book of `pages` entries saved in folder as "book.wrk", page i in "page\i.pag".
inline QString MakeSavedWork(DocumentWorld& world, const QString& folder, int pages) {
  ProductDocument& work = world.state.CurrentWork ? *world.state.CurrentWork : world.MakePhotobook();
  world.state.CurrentWorkFolder = folder;
  work.name = QStringLiteral("book");
  work.ProType = QStringLiteral("2400000");
  work.RealWidth = 600;
  work.RealHeight = 300;
  work.resolution = 254;
  work.SetalbumWidth(120);
  work.SetalbumHeight(60);
  EXPECT_OK(work.SetPagesCount(pages));
  for (int i = 0; i < pages; ++i) {
    work.SetPagesFilename(i, QStringLiteral("page\\%1.pag").arg(i));
    work.SetPageTemplateID0(i, QStringLiteral("TEMPLATE%1").arg(i));
    PutPageOnSurface(world.surface, 120, 60, i);
    EXPECT_OK(work.SavePage(i));
  }
  const QString path = folder + QStringLiteral("/book.wrk");
  EXPECT_OK(work.SaveAlbum(path));
  return path;
}

// A picture file of a size and colour below the folder (the format follows the extension).
inline QString PutPicture(const QString& path, QSize size, QColor colour = QColor(90, 140, 200)) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(colour);
  QDir().mkpath(QFileInfo(path).absolutePath());
  EXPECT_TRUE(picture.save(path));
  return path;
}

// Gives a work an album of 600 x 300 at 254 dpi and `pages` entries "page\i.pag", each with its
// entry in the page strip.
inline void LayOutBook(DocumentWorld& world, ProductDocument& work, int pages) {
  work.resolution = 254;
  work.SetalbumWidth(600);
  work.SetalbumHeight(300);
  EXPECT_OK(work.SetPagesCount(pages));
  for (int i = 0; i < pages; ++i) {
    work.SetPagesFilename(i, QStringLiteral("page\\%1.pag").arg(i));
    world.lists.page_strip.Append();
  }
}

// A photo book with an open work in folder: album 600 x 300, one empty page on the surface, entry
// CurrentPageIndex 0 of `pages` entries, and the page view's scale set.
inline ProductDocument& OpenBlankBook(DocumentWorld& world, const QString& folder, int pages = 1) {
  ProductDocument& work = world.state.CurrentWork ? *world.state.CurrentWork : world.MakePhotobook();
  world.state.CurrentWorkFolder = folder;
  world.state.PreviewScale = 5;
  LayOutBook(world, work, pages);
  world.surface.Reset();
  world.surface.NewPicture(0, 600, 300);
  world.state.CurrentPageIndex = 0;
  return work;
}

// Puts a photo of the work's image folder into layer n (as the tray does).
inline void PutPhoto(DocumentWorld& world, int n, const QString& path) {
  LayerContext context{world.surface, world.state, world.canvas, world.panel, nullptr};
  LayerInfo info = ModuleLayer::GetLayerInfo(world.surface, n);
  ASSERT_OK(ModuleLayer::SetLayerPicture(context, n, path, info, false));
  ASSERT_OK(ModuleLayer::SetLayerInfo(world.surface, n, info));
}
