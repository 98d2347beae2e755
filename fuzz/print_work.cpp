// Opens the bytes as a print order's work file: its reader, and the whole opening into the print list
// (photos named by it are looked for in an image folder beside it, which holds none).
#include "engine/document/editor_lists.h"
#include "engine/document/product_factory.h"
#include "engine/variants/print/class_photo_print.h"
#include "engine/variants/print/print_products.h"
#include "imaging/page_surface.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

class Quiet : public DocumentWindows, public LayerCanvas, public LayerPanel, public PageTemplates {
 public:
  void ShowPage(bool) override {}
  void SetBusyPointer(bool) override {}
  void ShowOrderPage(const QString&, const QByteArray&) override {}
  void ShowLayerBox(bool, int, bool) override {}
  QSize ToolSize(CanvasTool) const override { return {}; }
  void MoveTool(CanvasTool, QPoint) override {}
  void ShowTool(CanvasTool, bool) override {}
  bool ToolVisible(CanvasTool) const override { return false; }
  void RedrawTool(CanvasTool) override {}
  void SetZoomSlider(CanvasTool, int, int, int) override {}
  QSize SurfaceSizeTwips() const override { return {}; }
  int ResizeHandleWidthTwips() const override { return 0; }
  void SetNowSetValue(bool) override {}
  int TransparencySliderMaximum(int) const override { return 255; }
  void SetTransparencySlider(int, int, bool) override {}
  void SetBorderWidthTag(const QString&) override {}
  void SetBorderWidthIndex(int) override {}
  void SetBorderColour(std::int32_t) override {}
  bool ExpertMode() const override { return false; }
  bool AutoColourChecked() const override { return false; }
  bool AutoSkinToneChecked() const override { return false; }
  bool ApplyTemplateToPage(const QString&, int, bool) override { return false; }
  bool ApplyLayoutToPage(const QString&, int, bool, bool) override { return false; }
  int CreateLayerGroup(int) override { return 0; }
  void DeleteLayerGroup(int) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QTemporaryDir folder;
  const QString path = folder.path() + QStringLiteral("/prints.wrk");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  file.write(reinterpret_cast<const char*>(data), qint64(size));
  file.close();
  // Only a crash counts here, so every answer is dropped.
  (void)ReadPrintWork(path);
  (void)ParsePrintOrder(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  AppState state;
  PageSurface surface;
  EditorLists lists;
  Quiet quiet;
  NullTaskHost host;
  DocumentServices services{state, surface, lists, quiet, host, quiet, quiet, &quiet};
  ProductFactory factory;
  RegisterPrintProducts(factory);
  const std::shared_ptr<ProductDocument> work = factory.Make(ProductClass::PhotoPrint, services);
  (void)work->LoadAlbum(path);
  (void)work->CreateSaveXml();
  return 0;
}
