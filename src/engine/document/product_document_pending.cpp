// Members whose Parts wait for the layer model; they are filled in when it is there.
#include "engine/document/class_photobook.h"
#include "engine/document/page_layers.h"
#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"

bool SideIsEmpty(const PageSurface& surface, int side) {
  (void)side;
  return surface.LayerCount() == 0;
}

void ProductDocument::SwapPage() {}
bool ProductDocument::CheckPageIsEmpty(int side) const { return SideIsEmpty(Surface(), side); }
void ProductDocument::ClearPage(int, int) {}

void ProductDocument::LoadPagefromFile(const QString& fname, bool clear_page) {
  (void)clear_page;
  QByteArray layers;
  if (!ReadBLOBPage(fname, QStringLiteral("LYR"), layers)) return;
  State().CurrentLayerIndex = 0;
  (void)ReadLayerStream(layers, Surface());
}

Result<void> ProductDocument::SavePageWithoutPhotos(int, const QString&, const QByteArray&) {
  return Fail(QStringLiteral("a page template is saved once the layer model is there"));
}
Result<void> ProductDocument::CreateNewWorkByTemplate(const QString&, bool, bool) {
  return Fail(QStringLiteral("new works are made once the layer model is there"));
}
void ProductDocument::MarkUsedImage() {}
void ProductDocument::FillAlbum() {}
void ProductDocument::DeleteAllPhoto() {}
void ProductDocument::FillAlbumByStoryBoard() {}
void ProductDocument::CreateNewAlbumByStoryBoard(const QString&, const QStringList&, const QStringList&) {}
QString ProductDocument::CreateUploadFile(const QString&) { return QStringLiteral("no upload package yet"); }
void ProductDocument::ShowOrderInfo(const QString&) {}

QString ClassPhotobook::CheckPage() { return {}; }
void ClassPhotobook::ShowMargin(bool) {}
QByteArray ClassPhotobook::CreateThumb(const QString&, const QString&, std::int32_t, bool, std::int32_t) {
  return {};
}
