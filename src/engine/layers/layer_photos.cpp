/*
 * Puts photos into layers, takes them out again and colours backgrounds, keeping the page objects
 * and the layer's record in step. PutListPhotoInLayer and ReloadLayerPhoto both load through
 * SetLayerPicture; a reload whose file is missing goes to ClearLayerPhoto, which draws the hatch
 * with ShowEmptyPhoto. In each of these paths the record is stored after the picture step, because
 * that step writes the final rectangles into it. The work object is optional, and its marks and
 * previews are refreshed only when there is one.
 */
#include "engine/layers/layer_photos.h"

#include "engine/core/colours.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_box.h"
#include "engine/layers/layer_geometry.h"
#include "engine/layers/layer_picture.h"
#include "engine/layers/layer_selection.h"
#include "imaging/page_surface.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "platform/safe_file.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>

namespace ModuleLayer {

namespace {

// The tile repeated so that it has about the rectangle's size: whole-number factors, at least one.
QImage Tiled(const QImage& tile, const QRect& r) {
  // With the 16-pixel tile, a 100 x 75 rectangle gives 6 tiles across and 5 down, a picture of 96
  // x 80. The lower limit of one keeps a rectangle smaller than half a tile from giving an empty
  // picture.
  const int across = std::max<std::int64_t>(1, RoundHalfEven(double(r.width()) / tile.height()));
  const int down = std::max<std::int64_t>(1, RoundHalfEven(double(r.height()) / tile.width()));
  QImage picture(tile.width() * across, tile.height() * down, QImage::Format_RGB32);
  QPainter painter(&picture);
  painter.fillRect(picture.rect(), QBrush(tile));
  return picture;
}

}  // namespace

QImage EmptyPhotoTile() {
  const int s = kEmptyPhotoTileSize;
  QImage tile(s, s, QImage::Format_RGB32);
  tile.fill(QColor(0xEC, 0xEC, 0xE8));
  // A faint diagonal hatch that runs on across tiles.
  for (int i = 0; i < s; ++i) tile.setPixel(i, s - 1 - i, qRgb(0xDF, 0xDF, 0xD9));
  return tile;
}

// An empty answer covers both a source without a usable name and a path outside the work folder,
// so a caller has to test for it before using the path, as ReloadLayerPhoto does.
QString WorkPhotoPath(const AppState& state, const QString& source) {
  const QString name = PlainSourceFileName(source);
  if (name.isEmpty()) return QString();
  const QString path = state.CurrentWorkFolder + QStringLiteral("\\image\\") + name;
  // A copy that links lead out of the work folder is not the work's photo: it is missing, and nothing
  // reads it into the page, the package or the order.
  if (!ReadablePathInFolder(state.CurrentWorkFolder, path)) return QString();
  return path;
}

Result<void> PutListPhotoInLayer(LayerContext& c, int layer, LayerInfo& info, const QString& path,
                                 bool reset_mask) {
  if (!HasLayer(c.surface, layer)) return Fail(QStringLiteral("the page holds no layer %1").arg(layer));
  CanvasBusyPointer busy(c.canvas);
  // The changes collect in a copy, so the caller's record stays untouched if the photo cannot be
  // put in.
  LayerInfo next = info;
  next.auto_colour_on_put = c.panel.AutoColourChecked() ? kYes : kNo;
  next.auto_skin_tone = c.panel.AutoSkinToneChecked() ? kYes : kNo;
  // The angle and the corrections must be cleared before SetLayerPicture, which applies the
  // record's values to the new photo. The two automatic boxes set above survive, since this reset
  // does not touch V24 or V26.
  ResetPhotoFields(next, true, false);
  const int mask = GetLayerObjectIndexes(layer)->mask;
  // ResetLayerMask works on the page before the photo is known to load, so the mask object and its
  // masking switch are noted here for the way back.
  const ObjectSnapshot mask_before = c.surface.TakeSnapshot(mask);
  const bool masks_before = c.surface.Object(mask).masks_below;
  if (reset_mask) ResetLayerMask(c, layer, next);
  if (Result<void> put = SetLayerPicture(c, layer, path, next, false); !put) {
    c.surface.RestoreSnapshot(mask_before);
    c.surface.SetMasksBelow(mask, masks_before);
    return put;
  }
  info = next;
  if (Result<void> stored = SetLayerInfo(c.surface, layer, info); !stored) return stored;
  SelectLayer(c, layer, true);
  c.canvas.ShowLayerBox(true, layer, false);
  if (c.work) {
    c.work->UpdatePreview(c.state.CurrentPageIndex);
    c.work->ShowMargin(true);
    c.work->ShowActivePage(true, c.state.CurrentPageSide);
  }
  c.surface.Repaint();
  if (c.work) {
    c.work->MarkUsedImage();
    c.work->ImageUsedCount();
  }
  return Ok();
}

Result<void> ReloadLayerPhoto(LayerContext& c, int layer, LayerInfo& info, bool keep_place) {
  const QString path = WorkPhotoPath(c.state, info.picture_source);
  if (!path.isEmpty() && QFileInfo(ResolvePath(path)).isFile()) {
    // A file that exists but cannot be put in is reported as a failure and does not empty the
    // layer; only a missing one does.
    if (Result<void> put = SetLayerPicture(c, layer, path, info, keep_place); !put) return put;
    return SetLayerInfo(c.surface, layer, info);
  }
  ClearLayerPhoto(c, layer, info, true, keep_place);
  return Ok();
}

void ClearLayerPhoto(LayerContext& c, int layer, LayerInfo& info, bool update_marks, bool keep_place) {
  ResetPhotoFields(info, false, keep_place);
  // This writes the new picture rectangle into the record, so it has to come before the record is
  // stored.
  ShowEmptyPhoto(c, layer, info, true);
  SkipFailedStep(SetLayerInfo(c.surface, layer, info),
                 "clearing a photo: a layer the page does not hold has no record");
  if (update_marks && c.work) {
    c.work->MarkUsedImage();
    c.work->ImageUsedCount();
  }
}

void ShowEmptyPhoto(LayerContext& c, int layer, LayerInfo& info, bool update_box) {
  PageSurface& surface = c.surface;
  if (!HasLayer(surface, layer)) return;
  // Copied out before the picture fields are overwritten below. With a mask, the former picture
  // rectangle is lost from the record and the mask's takes its place.
  const QRect r = info.has_mask == kYes
                      ? QRect(info.mask_left, info.mask_top, info.mask_width, info.mask_height)
                      : QRect(info.picture_left, info.picture_top, info.picture_width, info.picture_height);
  const int picture = GetLayerObjectIndexes(layer)->picture;
  surface.SetCurrentObject(picture);
  surface.SetPicture(picture, Tiled(EmptyPhotoTile(), r));
  info.picture_left = r.left();
  info.picture_top = r.top();
  info.picture_width = r.width();
  info.picture_height = r.height();
  surface.SetRect(picture, r);
  if (update_box) UpdateLayerBox(c, layer, info);
}

Result<void> SetBackgroundColor(LayerContext& c, int layer, LayerInfo& info) {
  if (!HasLayer(c.surface, layer) || info.kind != kLayerBackground)
    return Fail(QStringLiteral("only a background layer takes a colour"));
  const int picture = GetLayerObjectIndexes(layer)->picture;
  c.surface.SetCurrentObject(picture);
  // The record changes only after the fill has succeeded, so a refusal leaves the old source and
  // flags in force.
  if (!c.surface.Fill(picture, ColorToRgbText(info.fill_colour)))
    return Fail(QStringLiteral("the background holds no picture to fill"));
  info.picture_source.clear();
  info.has_picture = kYes;
  info.colour_fill = 1;
  return Ok();
}

}  // namespace ModuleLayer
