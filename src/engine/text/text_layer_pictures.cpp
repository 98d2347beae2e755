/*
 * Turns a rendering of text into a PNG named by its digest and ties it to a layer. StoreTextLayer
 * runs the whole sequence: file, record, picture object, layer box, repaint. The steps that can
 * fail come before the first change to the page, and the smaller functions wrap single steps on
 * the page surface.
 */
#include "engine/text/text_layer_pictures.h"

#include "engine/core/app_state.h"
#include "engine/core/file_md5.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_box.h"
#include "imaging/page_surface.h"
#include "platform/safe_file.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>

Result<QString> StoreTextPicture(const AppState& state, const QImage& picture) {
  if (picture.isNull()) return Fail(QStringLiteral("there is no picture to store"));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
    return Fail(QStringLiteral("the text's picture could not be encoded"));
  buffer.close();

  // The temporary file serves only to take the digest; the bytes that reach the work's folder come
  // from `png` in memory. It is removed when `temporary` goes out of scope.
  const QString folder = state.TempFolder.isEmpty() ? QDir::tempPath() : state.TempFolder;
  QTemporaryFile temporary(folder + QStringLiteral("/tpXXXXXX.tmp"));
  if (!temporary.open()) return Fail(QStringLiteral("no temporary file could be made in %1").arg(folder));
  // The flush is checked too, because a buffered write can report success before the disk refuses
  // it, and the digest would then be of a shortened file.
  if (temporary.write(png) != png.size() || !temporary.flush())
    return Fail(QStringLiteral("the temporary file %1 could not be written").arg(temporary.fileName()));
  temporary.close();

  Result<QString> digest = GetFileMd5(state.AppFolder, temporary.fileName());
  if (!digest) return Fail(digest.error());
  const QString name = digest->left(kFileMd5Length);
  static const QRegularExpression kHexDigest(QStringLiteral("^[0-9a-f]{32}$"));
  if (!kHexDigest.match(name).hasMatch())
    return Fail(QStringLiteral("the digest of the text's picture could not be taken"));

  // The picture goes into the work's image folder, and only there once links are resolved.
  if (Result<void> written = WriteFileInFolder(
          state.CurrentWorkFolder,
          state.CurrentWorkFolder + QStringLiteral("\\image\\") + name + QStringLiteral(".png"), png);
      !written)
    return Fail(written.error());
  return QStringLiteral("FILE=") + name + QStringLiteral(".png");
}

Result<void> StoreTextLayer(LayerContext& context, int layer, const QImage& picture,
                            const std::function<void(LayerInfo&)>& write_record) {
  PageSurface& surface = context.surface;
  if (!ModuleLayer::HasLayer(surface, layer))
    return Fail(QStringLiteral("the page holds no layer %1").arg(layer));
  // The file is stored before the record, so that a stored record does not name a picture that
  // could not be written.
  const Result<QString> source = StoreTextPicture(context.state, picture);
  if (!source) return Fail(source.error());
  LayerInfo info = ModuleLayer::GetLayerInfo(surface, layer);
  // The callback runs first, so the picture fields set below win over anything it puts there.
  write_record(info);
  info.picture_source = *source;
  info.has_picture = kYes;
  const int object = ModuleLayer::GetLayerObjectIndexes(layer)->picture;
  // The object keeps the rectangle it has on the page, whatever the size of the new picture.
  const QRect rect = ObjectRect(surface, object);
  info.picture_left = rect.left(), info.picture_top = rect.top();
  info.picture_width = rect.width(), info.picture_height = rect.height();
  // The record first: once it is stored nothing below can fail.
  if (Result<void> stored = ModuleLayer::SetLayerInfo(surface, layer, info); !stored) return stored;
  PutTextPicture(surface, object, picture, rect);
  ModuleLayer::UpdateLayerBox(context, layer, info);
  RepaintSurface(surface);
  return Ok();
}

void PutTextPicture(PageSurface& surface, int object, const QImage& picture, const QRect& rect) {
  // The rectangle and mode follow the picture, so the values given here are set last.
  surface.SetCurrentObject(object);
  surface.SetPicture(object, picture);
  surface.SetRect(object, rect);
  surface.SetMode(object, kModeText);
}

QRect ObjectRect(const PageSurface& surface, int object) { return surface.Rect(object); }

void ClearTextPicture(PageSurface& surface, int object) {
  surface.SetCurrentObject(object);
  surface.ClearPicture(object);
}

void RepaintSurface(PageSurface& surface) { surface.Repaint(); }

// Holders share one constant copy, which stays valid for as long as any of them keeps it.
std::shared_ptr<const ObjectSnapshot> TakeTextPicture(const PageSurface& surface, int object) {
  return std::make_shared<const ObjectSnapshot>(surface.TakeSnapshot(object));
}

void RestoreTextPicture(PageSurface& surface, int object, const ObjectSnapshot* snapshot) {
  surface.SetCurrentObject(object);
  // A snapshot goes back only into the object it was taken from. Without a matching one the object
  // is still made current, but its picture stays as it is.
  if (!snapshot || snapshot->index != object) return;
  surface.RestoreSnapshot(*snapshot);
  surface.SetMode(object, kModeText);
}
