/*
 * Puts a design file, a template or a layout, onto one side of the current page. The file is read
 * and checked in full first; then a page snapshot is taken and a single-use object rebuilds the
 * side. It clears the old layers while remembering their photos and texts, builds the design's
 * layers scaled to the page, fills empty photo places from the remembered photos, and puts the
 * remembered texts back last. Any failure during the rebuild restores the snapshot, so callers see
 * either the finished side or the page as it was.
 */
#include "engine/templates/apply_template.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/core/template_file.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_geometry.h"
#include "engine/layers/layer_photos.h"
#include "engine/layers/layer_picture.h"
#include "engine/layers/layer_selection.h"
#include "engine/templates/layer_groups.h"
#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"
#include "platform/paths.h"

#include <QFileInfo>

#include <optional>
#include <vector>

using namespace ModuleLayer;
using ModulePosWidthHeight::RoundPosition;
using ModulePosWidthHeight::RoundSize;

namespace ModuleTemplate {

namespace {

// The two kinds take different ways through the code below. A template carries an id and a sign,
// asks before its texts replace the side's, and places the layer box. A layout also holds dropped
// adornments, can leave the old background standing, and treats its photo places as empty.
enum class Design { Template, Layout };

// Object 0 of a stream is the design's page, so three layers need 1 + 3 * 5 = 16 objects.
constexpr int kObjectsPerTemplateLayer = 5;

// The refusal of another page shape, after its own message; callers tell it apart from failures that
// nobody has explained yet.
constexpr char kOtherShapeRefusal[] = "the design is of another page shape";

// The numbers matter: a layout's shape digit is compared with them directly, and they are added to
// Texts::kPortrait to pick the message text. Reordering them would break both.
enum PageShape : int { kPortrait = 0, kLandscape = 1, kSquare = 2 };

// Only exactly equal sides count as square: 1000 by 1001 is already portrait.
int ShapeOf(int width, int height) {
  return width > height ? kLandscape : width < height ? kPortrait : kSquare;
}

bool IsText(std::int32_t kind) { return kind == kLayerText || kind == kLayerTitleText; }

// A design file read whole and checked before the page is touched.
struct DesignFile {
  QString template_id;  // 32 characters as read (templates only)
  int shape = kSquare;  // the page shape the design fits
  // Stays false only for a layout whose shape code does not start with a digit, such as a negative
  // one; shape then still holds its default and must not be relied on.
  bool shape_known = false;
  int layer_count = 0;
  PageSurface stream;  // its layer stream: object 0 the design's page, five objects per layer
};

// Each check has its own message, which names the file without its folder. The sign concerns
// templates only, and wants_shape layouts only, since a template's shape always follows from its
// header's width and height.
Result<DesignFile> ReadDesign(Design design, const QString& path, const QString& sign, bool wants_shape) {
  const QString name = QFileInfo(ToSlashPath(path)).fileName();
  if (!QFileInfo(ResolvePath(path)).isFile()) return Fail(QStringLiteral("%1 is missing").arg(name));
  DesignFile file;
  QByteArray stream;
  if (design == Design::Template) {
    TemplateHeader header;
    if (!ReadTemplateHeader(path, header, sign))
      return Fail(QStringLiteral("%1 is no template of this product").arg(name));
    if (!ReadTemplateSection(path, QStringLiteral("LYR"), stream, sign))
      return Fail(QStringLiteral("%1 holds no layers").arg(name));
    if (GetTemplateVersion(path, true, sign) != kDesignVersion)
      return Fail(QStringLiteral("%1 is of another version").arg(name));
    file.template_id = header.TemplateId;
    file.shape = ShapeOf(header.Width, header.Height);
    file.shape_known = true;
    file.layer_count = header.LayerCount;
  } else {
    LayoutHeader header;
    if (!ReadLayoutHeader(path, header))
      return Fail(QStringLiteral("%1 is no layout of this version").arg(name));
    if (!ReadLayoutSection(path, QStringLiteral("LYR"), stream))
      return Fail(QStringLiteral("%1 holds no layers").arg(name));
    if (GetLayoutVersion(path) != kDesignVersion)
      return Fail(QStringLiteral("%1 is of another version").arg(name));
    // The first character of the shape code's decimal text names the shape.
    const QString code = QString::number(header.ShapeCode);
    file.shape_known = code.front().isDigit();
    // A code of 12 has the text "12", so the shape is 1, landscape. A digit above 2 is kept as it
    // is and matches no page, so the shape check in Apply refuses it.
    if (file.shape_known) file.shape = code.front().digitValue();
    if (wants_shape && !file.shape_known) return Fail(QStringLiteral("%1 names no page shape").arg(name));
    file.layer_count = header.LayerCount;
  }
  if (Result<void> read = ReadLayerStream(stream, file.stream); !read)
    return Fail(QStringLiteral("the layers of %1 are damaged: %2").arg(name, read.error()));
  // Both sizes become divisors of the scale factors, so they must be above zero before an
  // Application is built.
  if (file.stream.PictureWidth(0) <= 0 || file.stream.PictureHeight(0) <= 0)
    return Fail(QStringLiteral("%1 has a page of no size").arg(name));
  // For a template whose header gives no count, the count comes from the stream: 18 objects give
  // (18 - 1) / 5 = 3 layers, and the two objects over are ignored. A layout without a count keeps
  // it, and no layer is then built from it.
  const int objects = file.stream.ObjectCount();
  if (design == Design::Template && file.layer_count < 1)
    file.layer_count = (objects - 1) / kObjectsPerTemplateLayer;
  // BuildLayer uses the object indexes without looking again, so a count beyond the stream is
  // refused here: 3 layers pass with 16 objects (15 < 16) but not with 15. The product is taken in
  // 64 bits so that a huge count from the file cannot overflow and slip through.
  if (file.layer_count > 0 && (!GetTemplateObjectIndexes(file.layer_count) ||
                               std::int64_t(file.layer_count) * kObjectsPerTemplateLayer >= objects))
    return Fail(QStringLiteral("%1 names more layers than it holds").arg(name));
  return file;
}

// A text or adornment layer held off the page while the side is rebuilt.
struct HeldLayer {
  QImage picture, alpha;
  LayerInfo record;  // V50..V53: its place when it was taken off
};

// Serves a single Run, because kept_, held_ and background_mark_ are filled by ClearSide and used
// up by the steps after it. It needs an open work and a page and design of positive size, which
// Apply and ReadDesign check beforehand.
class Application {
 public:
  Application(TemplateContext& context, Design design, DesignFile& file, int side, bool replace_background,
              bool keep_layers)
      : c_(context.layers),
        context_(context),
        design_(design),
        file_(file),
        side_(side),
        replace_background_(replace_background),
        keep_layers_(keep_layers),
        page_width_(c_.work->PageWidth()),
        sx_(double(page_width_) / file.stream.PictureWidth(0)),
        sy_(double(c_.work->PageHeight()) / file.stream.PictureHeight(0)) {}

  // Stops at the first failure and leaves the side half built; undoing that is the caller's part,
  // by the snapshot. The held layers must wait until every design layer is built, since BuildLayer
  // may still discard them.
  Result<void> Run() {
    if (Result<void> cleared = ClearSide(); !cleared) return cleared;
    for (int n = 1; n <= file_.layer_count; ++n)
      if (Result<void> built = BuildLayer(n); !built) return built;
    return PutHeldLayersBack();
  }

 private:
  PageSurface& Surface() { return c_.surface; }
  bool IsHeldKind(std::int32_t kind) const {
    return IsText(kind) || (design_ == Design::Layout && kind == kLayerDroppedAdornment);
  }
  // A text with its text is held; a layout holds dropped adornments too, whatever they say.
  bool Holds(const LayerInfo& info) const {
    return (IsText(info.kind) && !info.text.isEmpty()) ||
           (design_ == Design::Layout && info.kind == kLayerDroppedAdornment);
  }

  // Sorts the side's layers into photos to reuse, layers to put back and the rest, then deletes
  // them. With keep_layers_ nothing is removed or remembered, so the design is laid over what is
  // there.
  Result<void> ClearSide() {
    PageSurface& surface = Surface();
    const bool clears = surface.ObjectCount() > 1 && !keep_layers_;
    if (clears) {
      // Counting down means that deleting group n does not disturb the numbers still to be
      // visited, and it fills both lists topmost first. The cap at kMaxLayerNumber keeps
      // GetLayerObjectIndexes within its range, as its answer is used unchecked.
      for (int n = std::min(GetLayerCount(surface), kMaxLayerNumber); n >= 1; --n) {
        LayerInfo info = GetLayerInfo(surface, n);
        if (info.side != side_) continue;
        const int picture = GetLayerObjectIndexes(n)->picture;
        // Only the record is kept, as the picture can be loaded again from its source. A photo
        // place without a source is neither kept nor held and just goes away.
        if (info.kind == kLayerPhoto && !GetSourceValue(info.picture_source).isEmpty()) {
          kept_.push_back(info);
        } else if (Holds(info)) {
          // The place is taken from the surface and written into the record, since
          // PutHeldLayersBack positions the layer from the record alone. Picture and alpha must be
          // fetched here too, before the group is deleted.
          const QRect place = surface.Rect(picture);
          info.picture_left = place.left();
          info.picture_top = place.top();
          info.picture_width = place.width();
          info.picture_height = place.height();
          held_.push_back({surface.Picture(picture), surface.Alpha(picture), info});
        }
        // The old background stays and the mark is set, so that BuildLayer asks before the
        // design's background goes into this same group. When the background is to be replaced, it
        // is deleted like any other layer and no question follows.
        if (design_ == Design::Layout && !replace_background_ && info.kind == kLayerBackground) {
          background_mark_ = true;
          continue;
        }
        DeleteLayerGroup(surface, n);
      }
    } else if (design_ == Design::Layout && IsCurrentSideEmpty(surface, side_) && !replace_background_) {
      // A layout put on an empty side without replacing the background first gets an opaque
      // background group with no colour shift. It is marked like an existing one, so the design's
      // own background needs the user's consent here too.
      Result<LayerObjectIndexes> group = CreateLayerGroup(surface, kLayerBackground);
      if (!group) return Fail(group.error());
      LayerInfo info = GetLayerInfo(surface, group->layer);
      info.side = side_;
      info.transparency = kOpaque;
      info.kind = kLayerBackground;
      ResetLayerMask(c_, group->layer, info);
      info.shift_red = info.shift_green = info.shift_blue = 0;
      if (Result<void> stored = SetLayerInfo(surface, group->layer, info); !stored) return stored;
      background_mark_ = true;
    }
    return Ok();
  }

  // Maps a box from the design's page to this side. With factors of 1.5 and a page 3000 wide, a
  // box at left 10 and width 100 becomes left 15 and width 150 on side 0, and left 3015 on the
  // other side, which lies one page width to the right.
  QRect Scaled(const QRect& box, bool frame) const {
    const int shift = side_ != 0 ? page_width_ : 0;
    if (!frame)
      return QRect(RoundPosition(box.left() * sx_) + shift, RoundPosition(box.top() * sy_),
                   RoundSize(box.width() * sx_), RoundSize(box.height() * sy_));
    // A frame is rounded the other way round.
    return QRect(RoundSize(box.left() * sx_) + shift, RoundSize(box.top() * sy_),
                 RoundPosition(box.width() * sx_), RoundPosition(box.height() * sy_));
  }

  // A stream keeps an alpha as an ordinary picture, turned into 8-bit grey here. A null answer
  // means the design has none, and callers then leave the object's alpha as it is.
  QImage AlphaOf(int stream_object) const {
    const QImage& picture = file_.stream.Picture(stream_object);
    return picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_Grayscale8);
  }

  Result<void> BuildLayer(int n) {
    PageSurface& surface = Surface();
    const TemplateObjectIndexes t = *GetTemplateObjectIndexes(n);
    // The layer's record travels as XML in the text of its picture object. Its side is the one it
    // was designed on, so it is overwritten with the target side.
    LayerInfo info = XmlToLayerInfo(file_.stream.Text(t.picture));
    info.side = side_;
    // A downloaded record names its photo by a file name that joins the work's image folder later; only
    // a plain name may.
    if (!GetSourceValueOfKind(info.picture_source, SourceKind::File).isEmpty() &&
        PlainSourceFileName(info.picture_source).isEmpty())
      info.picture_source.clear();

    // Asked at the first design layer with a text while old texts are held. Yes drops the held
    // ones, so the question does not return; no leaves out this design layer and keeps the held
    // ones, and the next design text asks again.
    if (design_ == Design::Template && IsText(info.kind) && !info.text.isEmpty() && !held_.empty()) {
      if (!context_.questions.AskYesNo(LanguageText(c_.state, Texts::kAskReplaceTexts))) return Ok();
      held_.clear();
    }
    // Zero stands for no group yet. Only a marked layout background looks for an existing group,
    // and if none is found the value stays below 1 and a new group is made as for any other layer.
    int layer = 0;
    if (design_ == Design::Layout && info.kind == kLayerBackground && background_mark_) {
      if (!context_.questions.AskYesNo(LanguageText(c_.state, Texts::kAskReplaceBackground))) return Ok();
      layer = FindPageBaseGroup(surface, side_);
    }
    if (layer < 1) {
      Result<LayerObjectIndexes> group = CreateLayerGroup(surface, info.kind);
      if (!group) return Fail(group.error());
      layer = group->layer;
      // A layout's photo places count as empty whatever the record says, which sends them through
      // the refill below.
      if (design_ == Design::Layout && info.kind == kLayerPhoto) info.has_picture = kNo;
    }
    const LayerObjectIndexes o = *GetLayerObjectIndexes(layer);

    const QRect picture = Scaled(file_.stream.Rect(t.picture), false);
    info.picture_left = picture.left();
    info.picture_top = picture.top();
    info.picture_width = picture.width();
    info.picture_height = picture.height();
    surface.SetCurrentObject(o.picture);
    surface.SetPicture(o.picture, file_.stream.Picture(t.picture));
    if (const QImage alpha = AlphaOf(t.picture_alpha); !alpha.isNull()) surface.SetAlpha(o.picture, alpha);
    surface.SetRect(o.picture, picture);
    // Ends as the outermost box of the layer: the picture's, replaced by the mask's if there is
    // one, and by the frame's if there is one. A template's layer box is set to it.
    QRect outer = picture;

    if (info.has_mask == kYes) {
      const QRect mask = Scaled(file_.stream.Rect(t.mask), false);
      info.mask_left = mask.left();
      info.mask_top = mask.top();
      info.mask_width = mask.width();
      info.mask_height = mask.height();
      BackupMaskSize(info);
      surface.SetPicture(o.mask, file_.stream.Picture(t.mask));
      surface.SetRect(o.mask, mask);
      outer = mask;
    }
    if (info.has_frame == kYes) {
      const QRect frame = Scaled(file_.stream.Rect(t.frame), true);
      info.frame_left = frame.left();
      info.frame_top = frame.top();
      info.frame_width = frame.width();
      info.frame_height = frame.height();
      // Works on the record alone, so it has to follow the lines that store the scaled frame.
      UpdateFrameOffsets(info);
      surface.SetPicture(o.frame, file_.stream.Picture(t.frame));
      if (const QImage alpha = AlphaOf(t.frame_alpha); !alpha.isNull()) surface.SetAlpha(o.frame, alpha);
      surface.SetRect(o.frame, frame);
      surface.SetVisible(o.frame, true);
      outer = frame;
    }
    if (design_ == Design::Template) {
      // A negative index means that the layer has no box object; there is then nothing to place,
      // and that is no failure.
      if (const int box = GetLayerBoxObject(surface, layer); box >= 0) {
        surface.SetVectorProperty(box, QStringLiteral("LEFT"), QString::number(outer.left()));
        surface.SetVectorProperty(box, QStringLiteral("TOP"), QString::number(outer.top()));
        surface.SetVectorProperty(box, QStringLiteral("WIDTH"), QString::number(outer.width()));
        surface.SetVectorProperty(box, QStringLiteral("HEIGHT"), QString::number(outer.height()));
        surface.SetVectorProperty(box, QStringLiteral("VISIBLE"), QStringLiteral("1"));
      }
    }
    // A failed refill is not an error of the design: the place is emptied and the build goes on.
    // With keep_layers_ no photo was taken off the side, so the refill is not tried.
    if (info.kind == kLayerPhoto && info.has_picture == kNo) {
      Result<LayerInfo> refilled =
          keep_layers_ ? Fail(QStringLiteral("the side's layers stay")) : Refill(layer, info);
      if (refilled)
        info = *refilled;
      else
        ClearLayerPhoto(c_, layer, info, false, false);  // an empty frame for the customer's photo
    }
    if (info.kind == kLayerBackground) {
      info.shift_red = info.shift_green = info.shift_blue = 0;
      surface.SetCurrentObject(o.picture);
      for (int channel = 0; channel < 3; ++channel) surface.SetChannelShift(o.picture, channel, 0);
      surface.Repaint();
    }
    // Storing the record comes last, so that it holds everything the steps above changed in info:
    // the scaled places, the photo and the shifts.
    ApplyLayerObjectState(surface, layer, info);
    ResetLayerMask(c_, layer, info);
    return SetLayerInfo(surface, layer, info);
  }

  // The side's photos, lowest first, go into the new photo layers from the lowest up, so that they keep
  // their stacking order. A photo whose file is gone, or can no longer be read, is passed over. Answers
  // the layer's record with the photo in it, or why no kept photo fits.
  Result<LayerInfo> Refill(int layer, const LayerInfo& info) {
    // The list is topmost first, so it is walked backwards to reach the lowest photo. Entries
    // already used are empty and are passed over.
    for (auto entry = kept_.rbegin(); entry != kept_.rend(); ++entry) {
      if (!*entry || (*entry)->kind != kLayerPhoto) continue;
      const QString path = WorkPhotoPath(c_.state, (*entry)->picture_source);
      if (path.isEmpty() || !QFileInfo(ResolvePath(path)).isFile()) continue;
      // Each try starts from the untouched record, so a photo that fails to load leaves none of
      // its values behind for the next one.
      LayerInfo next = info;
      next.photo_width = (*entry)->photo_width;
      next.photo_height = (*entry)->photo_height;
      next.picture_source = (*entry)->picture_source;
      next.has_picture = kYes;
      next.angle = 0;
      next.cleared_with_angle = 0;
      CopyPhotoAdjustments(next, **entry);
      // Given up before the loading is tried: a photo that was placed is not placed twice, and one
      // that could not be read is not tried again for later layers. Everything needed from the
      // entry must be copied before this line.
      entry->reset();
      Result<void> put = SetLayerPicture(c_, layer, path, next, false);
      if (put) return next;
      qWarning("a kept photo is passed over: %s", qPrintable(put.error()));
    }
    return Fail(QStringLiteral("no kept photo fits"));
  }

  Result<void> PutHeldLayersBack() {
    PageSurface& surface = Surface();
    // Walked backwards, lowest layer first, so that the held layers are created in their old
    // order. Their places are used unscaled, as they were measured on this very page, and their
    // side is still in the record.
    for (auto held = held_.rbegin(); held != held_.rend(); ++held) {
      LayerInfo info = held->record;
      if (!IsHeldKind(info.kind)) continue;
      Result<LayerObjectIndexes> group = CreateLayerGroup(surface, info.kind);
      if (!group) return Fail(group.error());
      surface.SetCurrentObject(group->picture);
      surface.SetPicture(group->picture, held->picture);
      if (!held->alpha.isNull()) surface.SetAlpha(group->picture, held->alpha);
      surface.SetRect(group->picture,
                      QRect(info.picture_left, info.picture_top, info.picture_width, info.picture_height));
      ApplyLayerObjectState(surface, group->layer, info);
      ResetLayerMask(c_, group->layer, info);
      if (Result<void> stored = SetLayerInfo(surface, group->layer, info); !stored) return stored;
    }
    return Ok();
  }

  LayerContext& c_;
  TemplateContext& context_;
  Design design_;
  DesignFile& file_;
  int side_;
  bool replace_background_, keep_layers_;
  // Must stay declared before sx_, which is computed from it: members are initialised in the order
  // of declaration, not in that of the constructor's list.
  int page_width_;
  double sx_, sy_;
  std::vector<std::optional<LayerInfo>> kept_;  // the side's photos, topmost first
  std::vector<HeldLayer> held_;                 // the side's texts (and dropped adornments), topmost first
  // Set when a layout finds or makes a background that may only be overwritten after asking;
  // BuildLayer reads it.
  bool background_mark_ = false;
};

// Everything that can refuse the design without touching the page comes before the snapshot. From
// SuspendRepaint to ResumeRepaint there must be no return, or the surface would stay frozen.
Result<void> Apply(TemplateContext& context, Design design, const QString& path, int side,
                   bool replace_background, bool keep_layers) {
  LayerContext& c = context.layers;
  if (!c.work) return Fail(QStringLiteral("no work is open"));
  const QString sign = context.work ? context.work->TempLateSignNew() : QString();
  // Only one product type has designs bound to a page shape; for the others a design of another
  // shape is stretched by separate factors for width and height.
  const bool checks_shape = c.work->ProType() == kProductWithShapedDesigns;
  Result<DesignFile> file = ReadDesign(design, path, sign, checks_shape);
  if (!file) return Fail(file.error());
  if (checks_shape) {
    const int page = ShapeOf(c.work->PageWidth(), c.work->PageHeight());
    if (file->shape != page) {
      context.questions.ShowMessage(
          LanguageText(c.state, Texts::kWrongOrientation) + QLatin1Char('\t') +
          LanguageText(c.state, Texts::kUseOrientation) +
          LanguageText(c.state, Texts::kPortrait + page));  // then landscape, square
      return Fail(QLatin1String(kOtherShapeRefusal));
    }
  }
  if (c.work->PageWidth() <= 0 || c.work->PageHeight() <= 0)
    return Fail(QStringLiteral("the page has no size"));

  // Remembered before the selection is dropped, as it is needed again only if the application
  // fails. After a success no layer is selected.
  const int selected = c.state.CurrentLayerIndex;
  c.canvas.ShowLayerBox(false, 0, false);
  SelectLayer(c, 0, false);
  PageSurface& surface = c.surface;
  surface.SuspendRepaint();
  const PageSnapshot before = surface.TakePageSnapshot();
  Application application(context, design, *file, side, replace_background, keep_layers);
  Result<void> applied = application.Run();
  if (!applied) {
    surface.RestorePageSnapshot(before);
    // The page is as it was, and so is its selection.
    if (selected >= 1 && selected <= GetLayerCount(surface)) {
      SelectLayer(c, selected, false);
      c.canvas.ShowLayerBox(true, selected, false);
    }
  } else if (design == Design::Template && context.work) {
    // Recorded only after the whole side was built, so that the page never names a template that
    // was rolled back. Layouts leave the stored id as it was.
    context.work->SetPageTemplateId(c.state.CurrentPageIndex, side, file->template_id);
  }
  surface.ResumeRepaint();
  return applied;
}

}  // namespace

// The false for replacing the background has no effect here, because that flag is read only
// together with a check for a layout; a template removes the old background with the other layers
// unless the layers are kept.
Result<void> ApplyTemplateToPage(TemplateContext& context, const QString& path, int side, bool keep_layers) {
  return Apply(context, Design::Template, path, side, false, keep_layers);
}

Result<void> ApplyLayoutToPage(TemplateContext& context, const QString& path, int side,
                               bool replace_background, bool keep_layers) {
  return Apply(context, Design::Layout, path, side, replace_background, keep_layers);
}

// Recognised by comparing the error text with the constant, so both must stay the same string. The
// user has already seen a message for this refusal, and a caller can use the answer to avoid
// showing a second one.
bool IsOtherShapeRefusal(const Result<void>& applied) {
  return !applied && applied.error() == QLatin1String(kOtherShapeRefusal);
}

}  // namespace ModuleTemplate
