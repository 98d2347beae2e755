// The members of the product document that work on the layers of the page being edited: loading a
// page file's layers, saving a page template without photos, swapping the sides, clearing a side,
// the used-photo lists, and the automatic photo selection of the tray.
#include "engine/document/product_document.h"

#include "engine/core/language_texts.h"
#include "engine/core/numbers.h"
#include "engine/core/path_texts.h"
#include "engine/document/editor_lists.h"
#include "engine/document/used_photos.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_box.h"
#include "engine/layers/layer_geometry.h"
#include "engine/layers/layer_info.h"
#include "engine/layers/layer_order.h"
#include "engine/layers/layer_photos.h"
#include "engine/layers/layer_picture.h"
#include "engine/layers/layer_selection.h"
#include "engine/layers/picture_loading.h"
#include "imaging/compositor.h"
#include "imaging/jpeg_codec.h"
#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"
#include "imaging/picture_file.h"
#include "imaging/picture_problem.h"
#include "imaging/repaint_hold.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <utility>

using namespace ModuleLayer;

namespace {

constexpr int kPageThumbQualityFactor = 2;
constexpr double kSquareLimit = 0.95;  // a shape counts as square between 0.95 and 1 / 0.95

// Orientation classes of a frame or a photo.
enum Orientation { kPortrait = 0, kLandscape = 1, kSquare = 2 };

int OrientationClass(int width, int height) {
  if (width <= 0 || height <= 0) return kPortrait;
  if (double(width) / height <= kSquareLimit) return kPortrait;
  if (double(height) / width > kSquareLimit) return kSquare;
  return kLandscape;
}

}  // namespace

LayerContext ProductDocument::Layers() {
  return LayerContext{Surface(), State(), services_.canvas, services_.panel, &layer_work_};
}

bool ProductDocument::LoadPagefromFile(const QString& fname, bool clear_page) {
  return Succeeded(LoadPageLayers(fname, clear_page), "loading a page file's layers");
}

Result<void> ProductDocument::LoadPageLayers(const QString& fname, bool clear_page) {
  if (!QFileInfo(ResolvePath(fname)).isFile())
    return Fail(QStringLiteral("there is no page file %1").arg(fname));
  const Result<QString> own = PathToReadFrom(State().CurrentWorkFolder, fname);
  if (!own) return Fail(own.error());
  Result<QByteArray> bytes = ReadPageBlock(*own, PageSign(), PageBlock::Layers);
  if (!bytes) return Fail(bytes.error());
  AppState& state = State();
  PageSurface& surface = Surface();
  LayerContext context = Layers();
  state.CurrentLayerIndex = 0;
  RepaintHold hold(surface);
  services_.canvas.ShowLayerBox(false, 0, false);
  SelectLayer(context, 0, false);

  // A page template takes the photos of the side being edited into its empty frames, the lowest photo
  // into the lowest frame.
  QStringList carried;
  if (!clear_page && surface.ObjectCount() > 1) {
    for (int n = GetLayerCount(surface); n >= 1; --n) {
      const LayerInfo info = GetLayerInfo(surface, n);
      if (info.side == state.CurrentPageSide && info.kind == kLayerPhoto &&
          !GetSourceValue(info.picture_source).isEmpty()) {
        carried.append(LayerInfoToXml(info));
      }
    }
  }
  if (Result<void> read = ReadLayerStream(*bytes, surface); !read)
    return Fail(QStringLiteral("page file %1: %2").arg(fname, read.error()));

  std::vector<bool> used(std::size_t(carried.size()), false);
  for (int n = 1; n <= GetLayerCount(surface); ++n) {
    LayerInfo info = GetLayerInfo(surface, n);
    if (clear_page) {
      const QString name = GetSourceValueOfKind(info.picture_source, SourceKind::File);
      // A photo whose file is gone leaves an empty frame. Other layers keep the picture the page
      // holds: their pictures are kept in the page, and the page check tells what is missing.
      if (!name.isEmpty() && info.kind == kLayerPhoto) {
        const QString path = WorkPhotoPath(state, info.picture_source);
        if (path.isEmpty() || !QFileInfo(ResolvePath(path)).isFile())
          ClearLayerPhoto(context, n, info, false, false);
      }
      continue;
    }
    if (info.kind == kLayerPhoto && info.has_picture == kNo) {
      bool filled = false;
      for (qsizetype k = carried.size() - 1; k >= 0 && !filled; --k) {
        if (used[std::size_t(k)]) continue;
        const LayerInfo item = XmlToLayerInfo(carried[k]);
        const QString path = WorkPhotoPath(state, item.picture_source);
        if (item.kind != kLayerPhoto || path.isEmpty() || !QFileInfo(ResolvePath(path)).isFile()) continue;
        info.photo_width = item.photo_width;
        info.photo_height = item.photo_height;
        info.picture_source = item.picture_source;
        info.has_picture = kYes;
        info.angle = 0;
        info.cleared_with_angle = 0;
        CopyPhotoAdjustments(info, item);
        used[std::size_t(k)] = true;
        filled = SetLayerPicture(context, n, path, info, false).has_value();
      }
      if (!filled) ClearLayerPhoto(context, n, info, false, false);
    }
    ApplyLayerObjectState(surface, n, info);
    ResetLayerMask(context, n, info);
    SkipFailedStep(SetLayerInfo(surface, n, info), "storing the record of a page template's layer");
  }
  DrawLayerPlaceholders(context);
  return Ok();
}

Result<void> ProductDocument::SavePageWithoutPhotos(int index, const QString& fname,
                                                    const QByteArray& stream) {
  // The photos come out of a copy of the page; the page on the surface keeps them.
  PageSurface copy;
  if (Result<void> read = ReadLayerStream(stream, copy); !read) return read;
  LayerContext context{copy, State(), services_.canvas, services_.panel, nullptr};
  for (int n = 1; n <= GetLayerCount(copy); ++n) {
    LayerInfo info = GetLayerInfo(copy, n);
    if (info.side == State().CurrentPageSide && info.kind == kLayerPhoto &&
        !GetSourceValue(info.picture_source).isEmpty()) {
      ClearLayerPhoto(context, n, info, false, false);
    }
  }
  copy.RemoveAllVectors();
  Result<QByteArray> layers = WriteLayerStream(copy);
  if (!layers) return Fail(layers.error());
  const Result<QByteArray> thumb =
      EncodeJpeg(RenderSurfaceObjects(copy), JpegForQualityFactor(kPageThumbQualityFactor));
  if (!thumb) return Fail(thumb.error());
  PageEntry values = pages_[std::size_t(index)];
  Result<QByteArray> bytes = BuildPageFile(PageSign(), CreatePageXml(values), *thumb, *layers);
  if (!bytes) return Fail(bytes.error());
  const QString target = ResolvePath(fname);
  CreateFolderTree(GetParentFolder(target));
  return WriteFileSafely(target, *bytes);
}

void ProductDocument::SwapPage() { SwapSides(false); }

void ProductDocument::SwapSides(bool full_sync) {
  PageSurface& surface = Surface();
  LayerContext context = Layers();
  {
    RepaintHold hold(surface);
    for (int n = GetLayerCount(surface); n >= 1; --n) {
      LayerInfo info = GetLayerInfo(surface, n);
      const Result<LayerObjectIndexes> objects = GetLayerObjectIndexes(n);
      if (!objects) continue;
      int shift = 0;
      if (info.side == 0) {
        shift = pageWidth;
        info.side = 1;
      } else if (info.side == 1) {
        shift = -pageWidth;
        info.side = 0;
      }
      // The frame goes with its layer, so that no frame stays behind on the other side.
      for (int object : {int(objects->picture), int(objects->frame), int(objects->mask)}) {
        surface.SetLeft(object, surface.Left(object) + shift);
      }
      const QRect picture = surface.Rect(objects->picture);
      const QRect mask = surface.Rect(objects->mask);
      const QRect frame = surface.Rect(objects->frame);
      info.picture_left = picture.left();
      info.picture_top = picture.top();
      info.picture_width = picture.width();
      info.picture_height = picture.height();
      info.mask_left = mask.left();
      info.mask_top = mask.top();
      info.mask_width = mask.width();
      info.mask_height = mask.height();
      info.frame_left = frame.left();
      info.frame_top = frame.top();
      info.frame_width = frame.width();
      info.frame_height = frame.height();
      SyncMaskGeometry(info, full_sync);
      SkipFailedStep(SetLayerInfo(surface, n, info), "storing the record of a swapped layer");
      UpdateLayerBox(context, n, info);
    }
    ShowMargin(true);
  }
  UpdatePreview(State().CurrentPageIndex);
}

bool ProductDocument::CheckPageIsEmpty(int side) const {
  return ModuleLayer::IsCurrentSideEmpty(Surface(), side);
}

void ProductDocument::ClearPage(int index, int side) {
  Services().windows.SetBusyPointer(true);
  PageSurface& surface = Surface();
  if (surface.ObjectCount() > 1) {
    for (int n = GetLayerCount(surface); n >= 1; --n) {
      if (GetLayerInfo(surface, n).side == side) Templates().DeleteLayerGroup(n);
    }
  }
  if (side == 0) {
    SetPageTemplateID0(index, QString());
    SetPageUsedFile0(index, QString());
  } else {
    SetPageTemplateID1(index, QString());
    SetPageUsedFile1(index, QString());
  }
  LayerContext context = Layers();
  DrawLayerPlaceholders(context);
  ShowMargin(true);
  ShowActivePage(true, State().CurrentPageSide);
  UpdatePreview(index);
  MarkUsedImage();
  ImageUsedCount();
  Services().windows.SetBusyPointer(false);
}

void ProductDocument::MarkUsedImage() { MarkUsedImageOf(State().CurrentPageIndex); }

void ProductDocument::MarkUsedImageOf(int index) {
  PageEntry* page = MutablePage(index);
  if (!page) return;
  page->PageUsedFile0.clear();
  page->PageUsedFile1.clear();
  const PageSurface& surface = Surface();
  for (int n = 1; n <= GetLayerCount(surface); ++n) {
    const LayerInfo info = GetLayerInfo(surface, n);
    const QString value = GetSourceValueOfKind(info.picture_source, SourceKind::File);
    if (value.isEmpty()) continue;
    (info.side == 1 ? page->PageUsedFile1 : page->PageUsedFile0) += UsedListItem(value);
  }
}

QString ProductDocument::GetSideUsedFiles(int side) const {
  QString list;
  const PageSurface& surface = Surface();
  for (int n = 1; n <= GetLayerCount(surface); ++n) {
    const LayerInfo info = GetLayerInfo(surface, n);
    if (info.side != side) continue;
    const QString value = GetSourceValueOfKind(info.picture_source, SourceKind::File);
    if (!value.isEmpty()) list += UsedListItem(value);
  }
  return list;
}

// ---- automatic photo selection ----

bool ProductDocument::IsImageUsed(const QString& photo) const {
  for (const PageEntry& page : pages_) {
    if (UsedListHolds(page.PageUsedFile0, photo) || UsedListHolds(page.PageUsedFile1, photo)) return true;
  }
  return false;
}

int ProductDocument::SelectPhoto(int width, int height, std::vector<int>* passed_over,
                                 const QSet<QString>* tried) const {
  const ThumbList& tray = Lists().tray.visible;
  const bool by_orientation = State().FillFramesByOrientation;
  const bool any_frame = width == 0 && height == 0;
  const int frame_class = width > 0 && height > 0 ? OrientationClass(width, height) : kPortrait;
  const auto free = [&](int i) {
    if (tried && tried->contains(tray.FileName(i))) return false;
    if (IsImageUsed(tray.FileName(i))) return false;
    if (tray.Problem(i) == PictureProblem::kNone) return true;
    if (passed_over) passed_over->push_back(i);
    return false;
  };
  for (int i = 0; i < tray.Count(); ++i) {
    if (!free(i)) continue;
    if (any_frame || !by_orientation) return i;
    const QSize size = tray.Item(i).picture_size;
    if (OrientationClass(size.width(), size.height()) == frame_class) return i;
  }
  if (by_orientation && width > 0 && height > 0) {
    for (int i = 0; i < tray.Count(); ++i) {
      if (free(i)) return i;
    }
  }
  return -1;
}

ProductDocument::FillRound::FillRound(ProductDocument& document) : document_(document) {
  ++document_.fill_rounds_;
}

ProductDocument::FillRound::~FillRound() {
  if (--document_.fill_rounds_ > 0) return;
  std::vector<LeftOutPhoto> left_out = std::move(document_.fill_left_out_);
  document_.fill_left_out_.clear();
  // A photo that one frame could not take may have found another; of those left unused, only the ones
  // that no frame could have taken are named: the others were left because the frames ran out.
  std::vector<LeftOutPhoto> unused;
  QSet<QString> looked_at;  // the list holds a photo once for every frame that refused it
  const auto name = [&](const QString& photo) {
    looked_at.insert(photo);
    unused.push_back(LeftOutPhoto{photo, PictureProblem::kNone, Texts::kPhotoTooLargeForFrame});
  };
  const auto left_unused = [&](const QString& photo) {
    return !looked_at.contains(photo) && !document_.fill_placed_.contains(photo) &&
           !document_.IsImageUsed(photo);
  };
  // Those the storyboard offered to the frames of their own side, all of which refused them.
  for (const QString& photo : std::exchange(document_.fill_unfitting_, {}))
    if (left_unused(photo)) name(photo);
  for (const QString& photo : std::exchange(document_.fill_refused_, {})) {
    if (!left_unused(photo)) continue;
    if (document_.FitsNoFrameOf(photo, document_.fill_frames_)) {
      name(photo);
    } else {
      looked_at.insert(photo);
    }
  }
  document_.fill_placed_.clear();
  document_.fill_frames_.clear();
  QStringList parts;
  for (const QString& part : {LeftOutPhotosText(document_.State(), Texts::kPhotosLeftOutOfFill, left_out),
                              LeftOutPhotosText(document_.State(), Texts::kPhotosUnusedByFill, unused)}) {
    if (!part.isEmpty()) parts << part;
  }
  if (!parts.isEmpty()) {
    document_.Host().ShowMessage(parts.join(QStringLiteral("\n\n")), document_.Text(Texts::kMessageTitle),
                                 MessageIcon::Warning);
  }
}

void ProductDocument::LeaveOutTrayPhoto(const QString& photo, PictureProblem problem) {
  PhotoTray& tray = Lists().tray;
  for (ThumbList* list : {&tray.all, &tray.visible}) {
    for (int i = 0; i < list->Count(); ++i)
      if (list->FileName(i) == photo) list->SetProblem(i, problem);
  }
  fill_left_out_.push_back(LeftOutPhoto{photo, problem});
}

bool ProductDocument::FitsNoFrameOf(const QString& photo, const std::vector<PhotoFrame>& frames) const {
  if (frames.empty()) return false;
  const Result<PictureInfo> info = ReadPictureFileInfo(ResolvePath(photo));
  // A photo whose header can no longer be read is taken as its frames found it.
  if (!info) return true;
  int width = info->width, height = info->height;
  SwapSizeForOrientation(info->orientation, width, height);
  return std::none_of(frames.begin(), frames.end(), [&](const PhotoFrame& frame) {
    return PhotoFitsFrame(State(), frame, QSize(width, height));
  });
}

Result<void> ProductDocument::FillFrameWithTrayPhoto(LayerContext& context, int layer, const QString& photo,
                                                     const LayerInfo& frame,
                                                     std::vector<PhotoFrame>* offered_to) {
  const PhotoTray& tray = Lists().tray;
  LayerInfo info = frame;
  info.auto_colour_on_put = tray.auto_colour ? kYes : kNo;
  info.auto_skin_tone = tray.auto_skin_tone ? kYes : kNo;
  ResetPhotoFields(info, true, false);
  // A frame of no size takes no photo: it is none of the frames a photo could have gone to.
  const PhotoFrame offered = PhotoFrameOf(context.surface, layer, info);
  for (std::vector<PhotoFrame>* frames : {&fill_frames_, offered_to}) {
    if (frames && !offered.target.isEmpty() && (frames->empty() || frames->back() != offered))
      frames->push_back(offered);
  }
  if (Result<void> put = SetLayerPicture(context, layer, photo, info, false); !put) return put;
  SkipFailedStep(SetLayerInfo(Surface(), layer, info), "storing the record of a filled frame");
  fill_placed_.insert(photo);
  return Ok();
}

void ProductDocument::AutoSelectPhoto() {
  PageSurface& surface = Surface();
  if (surface.ObjectCount() < 2) return;
  const FillRound round(*this);
  Services().windows.SetBusyPointer(true);
  LayerContext context = Layers();
  const PhotoTray& tray = Lists().tray;
  for (int n = 1; n <= GetLayerCount(surface); ++n) {
    LayerInfo info = GetLayerInfo(surface, n);
    // Only an empty photo frame takes a photo; an empty text placeholder is no frame.
    if (info.has_picture == kNo && info.kind == kLayerPhoto) {
      const int picture = GetLayerObjectIndexes(n)->picture;
      // A photo that cannot be read is left out and the frame takes the next one. A readable photo
      // that the frame cannot take stays on offer to the other frames, and this frame takes the next.
      QSet<QString> tried;
      bool out_of_photos = false;
      while (true) {
        std::vector<int> passed_over;
        const int k = SelectPhoto(surface.Width(picture), surface.Height(picture), &passed_over, &tried);
        for (const int marked : passed_over)
          fill_left_out_.push_back(LeftOutPhoto{tray.visible.FileName(marked), tray.visible.Problem(marked)});
        if (k < 0) {
          // Photos that only this frame could not take are still there for the next frames.
          out_of_photos = tried.isEmpty();
          break;
        }
        const QString photo = tray.visible.FileName(k);
        const Result<void> put = FillFrameWithTrayPhoto(context, n, photo, info);
        if (put) break;
        const PictureProblem problem = CheckPictureFile(ResolvePath(photo));
        if (problem == PictureProblem::kNone) {
          SkipFailedStep(put, "a tray photo that its frame cannot take");
          tried.insert(photo);
          fill_refused_.append(photo);
          continue;
        }
        LeaveOutTrayPhoto(photo, problem);
      }
      if (out_of_photos) break;
      surface.Repaint();
    }
    Host().ProcessEvents();
    MarkUsedImage();
    ImageUsedCount();
  }
  UpdatePreview(State().CurrentPageIndex);
  Services().windows.SetBusyPointer(false);
  surface.Repaint();
}

void ProductDocument::DeletePagePhoto() {
  PageSurface& surface = Surface();
  if (surface.ObjectCount() < 2) return;
  Services().windows.SetBusyPointer(true);
  LayerContext context = Layers();
  for (int n = 1; n <= GetLayerCount(surface); ++n) {
    LayerInfo info = GetLayerInfo(surface, n);
    if (info.side != State().CurrentPageSide || GetSourceValue(info.picture_source).isEmpty() ||
        info.kind != kLayerPhoto) {
      continue;
    }
    ClearLayerPhoto(context, n, info, true, false);
    services_.canvas.ShowLayerBox(false, 0, false);
    SelectLayer(context, n, false);
  }
  UpdatePreview(State().CurrentPageIndex);
  surface.Repaint();
  Services().windows.SetBusyPointer(false);
}

void ProductDocument::PlacePhotosOnSide(int side, QStringList& photos, const QStringList& ratios) {
  PageSurface& surface = Surface();
  if (surface.ObjectCount() < 2) return;
  const FillRound round(*this);
  LayerContext context = Layers();
  bool out_of_photos = false;
  // The frames of this side that were offered a photo, and the photos that one of them refused: a
  // storyboard photo goes to no other side, so these frames are all that could have taken it.
  std::vector<PhotoFrame> side_frames;
  QSet<QString> refused_here;
  for (int n = 1; n <= GetLayerCount(surface) && !out_of_photos; ++n) {
    const LayerInfo info = GetLayerInfo(surface, n);
    if (info.has_picture == kNo && info.kind == kLayerPhoto && info.side == side) {
      const LayerObjectIndexes objects = *GetLayerObjectIndexes(n);
      const int shape = info.has_mask == kYes ? objects.mask : objects.picture;
      const int w = surface.Width(shape), h = surface.Height(shape);
      // The frame's shape factor in single precision, as the shape rule compares it.
      const float frame_factor = h != 0 ? float(w) / float(h) - 1.0f : 0.0f;
      // The photos this frame could not take though they can be read: the other frames still may.
      QSet<qsizetype> tried;
      while (true) {
        qsizetype taken = -1, first = -1;
        for (qsizetype j = 0; j < photos.size() && taken < 0; ++j) {
          if (photos[j].isEmpty() || tried.contains(j)) continue;
          if (first < 0) first = j;
          const float ratio = j < ratios.size() ? float(ValLeadingNumber(ratios[j])) : 0.0f;
          if ((ratio - 1.0f) * frame_factor >= 0.0f) taken = j;
        }
        if (taken < 0) taken = first;
        if (taken < 0) {
          out_of_photos = tried.isEmpty();
          break;
        }
        const QString photo = photos[taken];
        const Result<void> put = FillFrameWithTrayPhoto(context, n, photo, info, &side_frames);
        if (put) {
          photos[taken].clear();
          break;
        }
        const PictureProblem problem = CheckPictureFile(ResolvePath(photo));
        if (problem == PictureProblem::kNone) {
          SkipFailedStep(put, "a storyboard photo that its frame cannot take");
          tried.insert(taken);
          refused_here.insert(photo);
        } else {
          photos[taken].clear();
          LeaveOutTrayPhoto(photo, problem);
        }
      }
    }
    Host().ProcessEvents();
  }
  for (const QString& photo : photos) {
    // A photo still in the list was not placed; one that some frame here could have taken was left
    // because the frames ran out.
    if (!photo.isEmpty() && refused_here.contains(photo) && FitsNoFrameOf(photo, side_frames))
      fill_unfitting_.append(photo);
  }
  surface.Repaint();
}
