/*
 * Keeps a page as a list of picture objects, with object 0 as the page itself, plus a
 * back-to-front list of vector objects and a zoomed, scrolled view of them. A method that alters
 * content goes through Changed(), which raises content_revision_ and asks for a repaint; the
 * request reaches the listener at once or waits until the last ResumeRepaint(). Methods that
 * replace or redraw pixels mostly finish in PictureChanged(), which drops the cached encodings and
 * brings the object's size and alpha plane into step with the new picture. View methods clamp the
 * scroll and repaint without touching the revisions. Loading decodes into the current object, so
 * callers select it first.
 */
#include "imaging/page_surface.h"

#include "imaging/colour_text.h"
#include "imaging/imaging_ops.h"
#include "imaging/jpeg_codec.h"
#include "platform/rounding.h"
#include "platform/safe_file.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Gives Object() something to refer to when an index is out of range; it is static so that the
// reference outlives the call.
const SurfaceObject& EmptyObject() {
  static const SurfaceObject kEmpty;
  return kEmpty;
}

// Properties that read as something before a caller sets them.
QString VectorDefault(const QString& name) {
  struct Default {
    const char* name;
    const char* value;
  };
  // The names are upper case because VectorProperty() upper-cases a name before it looks here; an
  // entry in lower case would not be found.
  static const Default kDefaults[] = {
      {"KIND", "2"},       {"VISIBLE", "1"},        {"PENCOLOR", "0,0,0"},
      {"PENSTYLE", "0"},   {"PENWIDTH", "1"},       {"BRUSHCOLOR", "255,255,255"},
      {"BRUSHSTYLE", "1"}, {"TRANSPARENCY", "255"}, {"SELECTABLE", "1"},
      {"MOVEABLE", "1"},   {"SIZEABLE", "1"},       {"FONTHEIGHT", "12"},
      {"FONTBOLD", "0"},   {"FONTUNDERLINE", "0"},  {"FONTQUALITY", "0"},
      {"TEXTALIGN", "0"},  {"BLENDOPERATION", "0"}, {"LEFT", "0"},
      {"TOP", "0"},        {"WIDTH", "0"},          {"HEIGHT", "0"},
  };
  for (const Default& d : kDefaults)
    if (name == QLatin1String(d.name)) return QString::fromLatin1(d.value);
  // A name without a default reads as a null string, which callers cannot tell from an unknown
  // vector id.
  return QString();
}

// An image that is already 8-bit grey is returned as it is, sharing its pixels.
QImage ToGrey(const QImage& image) {
  if (image.format() == QImage::Format_Grayscale8) return image;
  return image.convertToFormat(QImage::Format_Grayscale8);
}

// 96 / 0.0254 is 3779.5, rounded up to a whole number of dots.
constexpr int kTextDotsPerMeter = 3780;  // 96 dots per inch

QFont FontOf(const PictureTextFont& f) {
  QFont font(f.name);
  // Qt refuses point sizes of zero or less, so the size is held at 1 or above.
  font.setPointSizeF(std::max(1.0, f.size));
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  font.setStyleStrategy(f.smooth ? QFont::PreferAntialias : QFont::NoAntialias);
  return font;
}

// A picture measured and drawn on at 96 dots per inch.
void AtTextResolution(QImage& picture) {
  // Qt turns point sizes into pixels by the device's resolution: 12 points at 96 dots per inch are
  // 16 pixels. Measuring and drawing both set it, so they agree whatever resolution a loaded
  // picture carried.
  picture.setDotsPerMeterX(kTextDotsPerMeter);
  picture.setDotsPerMeterY(kTextDotsPerMeter);
}

}  // namespace

// The list starts with an empty page and the methods that shrink or replace it keep at least that
// one object, so index 0 can be used without a check.
PageSurface::PageSurface() { objects_.emplace_back(); }

// Counts the objects above the page in threes, rounded to the nearest: 4 objects give 3 / 3 = 1, 5
// give 1.33 and so 1, 6 give 1.67 and so 2. Thirds cannot land on a half, so the tie rule does not
// come into play.
int PageSurface::LayerCount() const { return int(RoundHalfEven((ObjectCount() - 1) / 3.0)); }

// Reading with a bad index yields the empty object rather than a failure, so getters built on this
// need no check of their own.
const SurfaceObject& PageSurface::Object(int index) const {
  return HasObject(index) ? objects_[size_t(index)] : EmptyObject();
}

// The writing counterpart of Object(): null for a bad index. The pointer lasts only until objects
// are added, removed or moved.
SurfaceObject* PageSurface::Mutable(int index) {
  return HasObject(index) ? &objects_[size_t(index)] : nullptr;
}

// The new object goes on top and becomes the current one, so a load that follows lands in it.
int PageSurface::AddObject() {
  objects_.emplace_back();
  current_ = ObjectCount() - 1;
  Changed();
  return current_;
}

int PageSurface::InsertObject(int index) {
  // An index equal to the count is allowed and appends. At index 0 the new empty object becomes
  // the page and the former page moves up to 1.
  if (index < 0 || index > ObjectCount()) return kNone;
  objects_.insert(objects_.begin() + index, SurfaceObject{});
  current_ = index;
  Changed();
  return index;
}

bool PageSurface::MoveObject(int from, int to) {
  if (!HasObject(from) || !HasObject(to)) return false;
  if (from == to) return true;
  SurfaceObject moving = std::move(objects_[size_t(from)]);
  objects_.erase(objects_.begin() + from);
  // The object ends at index `to` as counted after the removal: moving 0 to 2 in A B C D first
  // leaves B C D, then gives B C A D.
  objects_.insert(objects_.begin() + to, std::move(moving));
  Changed();
  return true;
}

bool PageSurface::RemoveObject(int index) {
  if (!HasObject(index)) return false;
  if (index == 0) {
    // The page is emptied instead of erased, since erasing it would turn the next object into the
    // page.
    objects_[0] = SurfaceObject{};
  } else {
    objects_.erase(objects_.begin() + index);
    // Keeps current_ in range: with 5 objects and current_ at 4, a removal leaves 4 objects and
    // current_ becomes 3.
    if (current_ >= ObjectCount()) current_ = ObjectCount() - 1;
  }
  Changed();
  return true;
}

void PageSurface::RemoveAllObjects() {
  objects_.clear();
  objects_.emplace_back();
  current_ = 0;
  Changed();
}

void PageSurface::Reset() {
  RemoveAllObjects();
  vectors_.clear();
  // The vectors are cleared directly here, so their revision has to be raised by hand. The view
  // size and the next vector id are left alone, so ids from before a reset are not handed out
  // again.
  ++vector_revision_;
  background_ = Qt::white;
  parameters_ = PictureParameters{};
  text_font_ = PictureTextFont{};
  zoom_ = 100;
  scroll_ = QPoint();
  last_load_failed_ = false;
  last_load_error_.clear();
  Changed();
}

// The choice of object is not content, so neither the revision nor the display is touched.
bool PageSurface::SetCurrentObject(int index) {
  if (!HasObject(index)) return false;
  current_ = index;
  return true;
}

QRect PageSurface::Rect(int index) const {
  const SurfaceObject& o = Object(index);
  return QRect(o.left, o.top, o.width, o.height);
}

// Works only in a void method with a parameter called `index`, and returns from that method when
// the index is bad. The loop wrapper makes the macro a single statement that takes a semicolon.
#define VELLORAN_SET_FIELD(field, value) \
  do {                                   \
    SurfaceObject* o = Mutable(index);   \
    if (!o) return;                      \
    o->field = (value);                  \
    Changed();                           \
  } while (false)

void PageSurface::SetLeft(int index, int value) { VELLORAN_SET_FIELD(left, value); }
void PageSurface::SetTop(int index, int value) { VELLORAN_SET_FIELD(top, value); }
// Negative sizes become 0, and a width or height of 0 makes the object take its size from the next
// picture it is given (see PictureChanged).
void PageSurface::SetWidth(int index, int value) { VELLORAN_SET_FIELD(width, std::max(0, value)); }
void PageSurface::SetHeight(int index, int value) { VELLORAN_SET_FIELD(height, std::max(0, value)); }
void PageSurface::SetRotation(int index, double degrees) { VELLORAN_SET_FIELD(rotation, degrees); }
void PageSurface::SetTransparency(int index, int value) {
  VELLORAN_SET_FIELD(transparency, std::clamp(value, 0, 255));
}
void PageSurface::SetMode(int index, int mode) { VELLORAN_SET_FIELD(mode, mode); }
void PageSurface::SetBlend(int index, int blend) { VELLORAN_SET_FIELD(blend, blend); }
void PageSurface::SetFilter(int index, int filter) { VELLORAN_SET_FIELD(filter, filter); }
void PageSurface::SetVisible(int index, bool visible) { VELLORAN_SET_FIELD(visible, visible); }
void PageSurface::SetMasksBelow(int index, bool masks) { VELLORAN_SET_FIELD(masks_below, masks); }

void PageSurface::SetText(int index, const QString& text) {
  SurfaceObject* o = Mutable(index);
  if (!o) return;
  o->text = text;
  // The attached value belongs to the old text, so it must go with it; otherwise TextValue() would
  // answer for text that is no longer there.
  o->text_value.reset();
  Changed();
}

// Null when no value has been attached since the text was last set. The pointer lasts until the
// text or the value is set again or the object goes away.
const std::any* PageSurface::TextValue(int index) const {
  const SurfaceObject& o = Object(index);
  return o.text_value ? o.text_value.get() : nullptr;
}

// Const and silent: attaching a value raises no revision and asks for no repaint. The value is
// held as a shared constant, so copies of the object share it.
void PageSurface::SetTextValue(int index, std::any value) const {
  if (!HasObject(index)) return;
  objects_[size_t(index)].text_value = std::make_shared<const std::any>(std::move(value));
}

#undef VELLORAN_SET_FIELD

// Sets the four numbers under one Changed(), where the separate setters would announce four
// changes and show the steps between.
void PageSurface::SetRect(int index, const QRect& rect) {
  SurfaceObject* o = Mutable(index);
  if (!o) return;
  o->left = rect.left();
  o->top = rect.top();
  o->width = std::max(0, rect.width());
  o->height = std::max(0, rect.height());
  Changed();
}

// Channels run from 0 to 2 and others are ignored; the amount is held to the range by which an
// 8-bit channel can move.
void PageSurface::SetChannelShift(int index, int channel, int amount) {
  SurfaceObject* o = Mutable(index);
  if (!o || channel < 0 || channel > 2) return;
  o->channel_shift[size_t(channel)] = std::clamp(amount, -255, 255);
  Changed();
}

bool PageSurface::IsEmpty(int index) const {
  const QImage& p = Object(index).picture;
  return p.isNull() || p.width() == 0 || p.height() == 0;
}

// To be called once o.picture holds the new picture, with old_size and had_picture taken before
// the change. The encodings describe the former pixels, so they are dropped first.
void PageSurface::PictureChanged(SurfaceObject& o, QSize old_size, bool had_picture, bool is_page) {
  o.picture_code.reset();
  o.alpha_code.reset();
  const QSize size = o.picture.size();
  // An object shown at its picture's own size follows the new size, a stretched one keeps its
  // place: a 100x80 picture shown at 100x80 and replaced by one of 300x200 grows to 300x200, but
  // shown at 50x40 it stays 50x40. The page follows its picture in either case.
  const bool unstretched = o.width == old_size.width() && o.height == old_size.height();
  if (!o.picture.isNull() && (!had_picture || is_page || unstretched || o.width == 0 || o.height == 0)) {
    o.width = size.width();
    o.height = size.height();
  }
  // The alpha plane must match the picture pixel for pixel, so it is resized along, or dropped
  // when the picture is gone.
  if (!o.alpha.isNull() && o.alpha.size() != size) {
    o.alpha =
        o.picture.isNull() ? QImage() : ResizePicture(o.alpha, size.width(), size.height(), kFilterSmooth);
  }
  Changed();
}

// Stores colour and alpha as two planes, an RGB32 picture and a separate grey image. A picture
// without an alpha channel also removes the alpha the object had.
void PageSurface::SetPicture(int index, const QImage& picture) {
  SurfaceObject* o = Mutable(index);
  if (!o) return;
  const QSize old_size = o->picture.size();
  const bool had = !o->picture.isNull();
  if (picture.isNull()) {
    o->picture = QImage();
    o->alpha = QImage();
  } else if (picture.hasAlphaChannel()) {
    // Going through ARGB32 undoes premultiplying, so the stored colours are at full strength and
    // the alpha is not applied to them twice.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    o->picture = argb.convertToFormat(QImage::Format_RGB32);
    o->alpha = AlphaPlaneOf(argb);
  } else {
    o->picture =
        picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    o->alpha = QImage();
  }
  PictureChanged(*o, old_size, had, index == 0);
}

// Replaces the colours only. The alpha channel of the incoming picture is discarded, and the
// object's own plane is kept and resized by PictureChanged() if the sizes differ.
void PageSurface::SetPictureKeepAlpha(int index, const QImage& picture) {
  SurfaceObject* o = Mutable(index);
  if (!o) return;
  const QSize old_size = o->picture.size();
  const bool had = !o->picture.isNull();
  o->picture = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
  if (o->picture.isNull()) o->alpha = QImage();
  PictureChanged(*o, old_size, had, index == 0);
}

void PageSurface::SetAlpha(int index, const QImage& alpha) {
  SurfaceObject* o = Mutable(index);
  if (!o) return;
  if (alpha.isNull()) {
    RemoveAlpha(index);
    return;
  }
  // Read before the white picture is made below, so that PictureChanged() sees an object that had
  // none and gives it the picture's size.
  const QSize old_size = o->picture.size();
  const bool had = !o->picture.isNull();
  // An alpha plane needs a picture to act on, so an empty object gets a white one of the plane's
  // size.
  if (o->picture.isNull()) {
    o->picture = QImage(alpha.size(), QImage::Format_RGB32);
    o->picture.fill(Qt::white);
  }
  QImage grey = ToGrey(alpha);
  if (grey.size() != o->picture.size())
    grey = ResizePicture(grey, o->picture.width(), o->picture.height(), kFilterSmooth);
  o->alpha = grey;
  PictureChanged(*o, old_size, had, index == 0);
}

void PageSurface::RemoveAlpha(int index) {
  SurfaceObject* o = Mutable(index);
  // Without an alpha plane nothing changes, so no revision is spent. The picture's own encoding
  // stays valid and is kept.
  if (!o || o->alpha.isNull()) return;
  o->alpha = QImage();
  o->alpha_code.reset();
  Changed();
}

QImage PageSurface::PictureWithAlpha(int index) const {
  const SurfaceObject& o = Object(index);
  if (o.picture.isNull() || o.alpha.isNull()) return o.picture;
  return CombineAlpha(o.picture, o.alpha);
}

// The object keeps its place and size; the next picture set on it replaces the size, because it
// then counts as having had none.
void PageSurface::ClearPicture(int index) {
  SurfaceObject* o = Mutable(index);
  if (!o) return;
  o->picture = QImage();
  o->alpha = QImage();
  o->picture_code.reset();
  o->alpha_code.reset();
  Changed();
}

bool PageSurface::NewPicture(int index, int width, int height, int /*format*/) {
  SurfaceObject* o = Mutable(index);
  // The product is taken in 64 bits because two plain ints can overflow: 100000 x 100000 is
  // 10,000,000,000.
  if (!o || width <= 0 || height <= 0 || std::int64_t(width) * height > kMaxPicturePixels) return false;
  QImage picture(width, height, QImage::Format_RGB32);
  // QImage comes back null when its memory cannot be had; the object is still untouched at this
  // point.
  if (picture.isNull()) return false;
  picture.fill(background_);
  o->picture = picture;
  o->alpha = QImage();
  // The size is set here because the new picture replaces any stretching. Passing its own size as
  // the old one makes PictureChanged() agree.
  o->width = width;
  o->height = height;
  PictureChanged(*o, picture.size(), true, index == 0);
  return true;
}

bool PageSurface::Fill(int index, const QString& colour_text) {
  const std::optional<QColor> colour = ParseColourText(colour_text);
  // Text that does not parse as a colour returns false and leaves the picture as it was.
  return colour && Fill(index, *colour);
}

bool PageSurface::Fill(int index, const QColor& colour) {
  SurfaceObject* o = Mutable(index);
  if (!o || o->picture.isNull()) return false;
  // QImage copies shared pixels before writing, so snapshots and copied objects keep theirs. The
  // alpha plane is not filled and still applies.
  o->picture.fill(colour);
  PictureChanged(*o, o->picture.size(), true, index == 0);
  return true;
}

// A negative width or height means "in proportion to the other"; two negatives are refused because
// nothing fixes the size.
bool PageSurface::Resample(int index, int width, int height, int filter) {
  SurfaceObject* o = Mutable(index);
  if (!o || o->picture.isNull()) return false;
  const QSize old_size = o->picture.size();
  if (width < 0 && height < 0) return false;
  // For a 400x300 picture and a height of 150 this gives 400 * 150 / 300 = 200.
  if (width < 0) width = int(RoundHalfEven(double(old_size.width()) * height / old_size.height()));
  if (height < 0) height = int(RoundHalfEven(double(old_size.height()) * width / old_size.width()));
  // Checked after the missing side is worked out, since that can round to nothing: 1000x10 at
  // width 20 gives a height of 0.2, so 0, and is refused.
  if (width <= 0 || height <= 0 || std::int64_t(width) * height > kMaxPicturePixels) return false;
  o->picture = ResizePicture(o->picture, width, height, filter);
  if (!o->alpha.isNull()) o->alpha = ResizePicture(o->alpha, width, height, filter);
  PictureChanged(*o, old_size, true, index == 0);
  return true;
}

bool PageSurface::Mirror(int index) {
  SurfaceObject* o = Mutable(index);
  if (!o || o->picture.isNull()) return false;
  o->picture = o->picture.mirrored(true, false);
  if (!o->alpha.isNull()) o->alpha = o->alpha.mirrored(true, false);
  // The size has not changed, so a stretched object keeps its width and height; the call is still
  // needed to drop the encodings.
  PictureChanged(*o, o->picture.size(), true, index == 0);
  return true;
}

bool PageSurface::Flip(int index) {
  SurfaceObject* o = Mutable(index);
  if (!o || o->picture.isNull()) return false;
  o->picture = o->picture.mirrored(false, true);
  if (!o->alpha.isNull()) o->alpha = o->alpha.mirrored(false, true);
  PictureChanged(*o, o->picture.size(), true, index == 0);
  return true;
}

bool PageSurface::EnlargeCanvas(int index, int width, int height) {
  return EnlargeCanvas(index, width, height, background_);
}

bool PageSurface::EnlargeCanvas(int index, int width, int height, const QColor& colour) {
  SurfaceObject* o = Mutable(index);
  if (!o || o->picture.isNull() || width <= 0 || height <= 0 ||
      std::int64_t(width) * height > kMaxPicturePixels)
    return false;
  const QSize old_size = o->picture.size();
  QImage canvas(width, height, QImage::Format_RGB32);
  canvas.fill(colour);
  // Centres the picture, leaving an odd spare pixel at the right or bottom. A canvas smaller than
  // the picture gives a negative offset and crops both sides: 100 wide onto 50 starts at -25.
  const QPoint at((width - old_size.width()) / 2, (height - old_size.height()) / 2);
  {
    // The block ends the painter before the canvas is handed to the object, as QImage makes a deep
    // copy of an image still being painted on.
    QPainter painter(&canvas);
    painter.drawImage(at, o->picture);
  }
  if (!o->alpha.isNull()) {
    QImage alpha(width, height, QImage::Format_Grayscale8);
    // The added border is opaque, so it shows the canvas colour even around a partly transparent
    // picture.
    alpha.fill(255);
    QPainter painter(&alpha);
    painter.drawImage(at, o->alpha);
    painter.end();
    o->alpha = alpha;
  }
  o->picture = canvas;
  PictureChanged(*o, old_size, true, index == 0);
  return true;
}

QString PageSurface::PixelColourText(int index, int x, int y) const {
  const QImage& p = Object(index).picture;
  if (p.isNull() || x < 0 || y < 0 || x >= p.width() || y >= p.height()) return QString();
  return ColourText(QColor(p.pixel(x, y)));
}

// Copies the planes and the place only; rotation, transparency, blending, visibility and text of
// the target stay. The encodings may be shared because they describe the same pixels.
bool PageSurface::CopyObject(int from, int to) {
  if (!HasObject(from) || !HasObject(to)) return false;
  if (from == to) return true;
  const SurfaceObject& s = objects_[size_t(from)];
  SurfaceObject& d = objects_[size_t(to)];
  d.picture = s.picture;
  d.alpha = s.alpha;
  d.picture_code = s.picture_code;
  d.alpha_code = s.alpha_code;
  d.left = s.left;
  d.top = s.top;
  d.width = s.width;
  d.height = s.height;
  Changed();
  return true;
}

// Cheap to take, since the images share their pixels until one side is written to. It holds the
// picture, the alpha and the place, not the other settings.
ObjectSnapshot PageSurface::TakeSnapshot(int index) const {
  if (!HasObject(index)) return {};
  const SurfaceObject& o = objects_[size_t(index)];
  return ObjectSnapshot{index, o.picture, o.alpha, QRect(o.left, o.top, o.width, o.height)};
}

// Writes back to the index the snapshot was taken from, whichever object is there now. The
// rectangle is set directly, because PictureChanged() could replace a stretched size with the
// picture's own.
bool PageSurface::RestoreSnapshot(const ObjectSnapshot& snapshot) {
  SurfaceObject* o = Mutable(snapshot.index);
  if (!o) return false;
  o->picture = snapshot.picture;
  o->alpha = snapshot.alpha;
  o->picture_code.reset();
  o->alpha_code.reset();
  o->left = snapshot.rect.left();
  o->top = snapshot.rect.top();
  o->width = snapshot.rect.width();
  o->height = snapshot.rect.height();
  Changed();
  return true;
}

PageSnapshot PageSurface::TakePageSnapshot() const { return PageSnapshot{objects_, vectors_, current_}; }

void PageSurface::RestorePageSnapshot(const PageSnapshot& snapshot) {
  objects_ = snapshot.objects;
  if (objects_.empty()) objects_.emplace_back();
  vectors_ = snapshot.vectors;
  // The vectors are assigned directly, so their revision is raised here. The next vector id is not
  // wound back, which keeps later ids distinct from the restored ones.
  ++vector_revision_;
  current_ = HasObject(snapshot.current) ? snapshot.current : 0;
  Changed();
}

void PageSurface::ReplaceAllWithPage(const QImage& page_picture) {
  // Drops the objects above the page but leaves the vector objects in place.
  objects_.resize(1);
  current_ = 0;
  SurfaceObject& page = objects_[0];
  const QSize old_size = page.picture.size();
  page.picture = page_picture.isNull() ? QImage() : page_picture.convertToFormat(QImage::Format_RGB32);
  page.alpha = QImage();
  // These settings would otherwise go on being applied to the new picture. PictureChanged() then
  // gives the page the picture's size.
  page.rotation = 0;
  page.transparency = kOpaque;
  page.blend = kBlendNormal;
  page.channel_shift = {};
  page.visible = true;
  PictureChanged(page, old_size, true, true);
}

void PageSurface::SetBackground(const QColor& colour) {
  background_ = colour;
  Changed();
}

// ---- vector objects ----

int PageSurface::AddVector() {
  VectorObject v;
  // Ids count upwards and stay with their vector, while its position in the list changes with the
  // stacking order.
  v.id = next_vector_id_++;
  vectors_.push_back(v);
  VectorsChanged();
  return v.id;
}

bool PageSurface::RemoveVector(int id) {
  auto it =
      std::find_if(vectors_.begin(), vectors_.end(), [id](const VectorObject& v) { return v.id == id; });
  if (it == vectors_.end()) return false;
  vectors_.erase(it);
  VectorsChanged();
  return true;
}

void PageSurface::RemoveAllVectors() {
  if (vectors_.empty()) return;
  vectors_.clear();
  VectorsChanged();
}

// The first match from the back wins, and letter case matters in the name. An empty name finds the
// first vector without one, as NAME has no default.
int PageSurface::FindVector(const QString& name) const {
  for (const VectorObject& v : vectors_)
    if (VectorProperty(v.id, QStringLiteral("NAME")) == name) return v.id;
  return kNone;
}

int PageSurface::VectorAt(QPointF point) const {
  // The list runs from back to front, so searching it backwards finds the topmost vector; hidden
  // and unselectable ones let the point through to those below.
  for (auto it = vectors_.rbegin(); it != vectors_.rend(); ++it) {
    const int id = it->id;
    if (VectorProperty(id, QStringLiteral("SELECTABLE")) != QLatin1String("1")) continue;
    if (VectorProperty(id, QStringLiteral("VISIBLE")) != QLatin1String("1")) continue;
    const QRectF rect(VectorProperty(id, QStringLiteral("LEFT")).toDouble(),
                      VectorProperty(id, QStringLiteral("TOP")).toDouble(),
                      VectorProperty(id, QStringLiteral("WIDTH")).toDouble(),
                      VectorProperty(id, QStringLiteral("HEIGHT")).toDouble());
    // Normalising admits negative sizes: LEFT 50 with WIDTH -20 covers 30 to 50.
    if (rect.normalized().contains(point)) return id;
  }
  return kNone;
}

// The pointer lasts only until a vector is added, removed or restacked; hold on to the id instead.
const VectorObject* PageSurface::Vector(int id) const {
  for (const VectorObject& v : vectors_)
    if (v.id == id) return &v;
  return nullptr;
}

VectorObject* PageSurface::MutableVector(int id) {
  for (VectorObject& v : vectors_)
    if (v.id == id) return &v;
  return nullptr;
}

bool PageSurface::SetVectorProperty(int id, const QString& name, const QString& value) {
  VectorObject* v = MutableVector(id);
  if (!v) return false;
  const QString key = name.toUpper();
  for (auto& [k, text] : v->properties) {
    if (k == key) {
      // Writing the same value again keeps the cached look and the revisions, so it causes no
      // redrawing.
      if (text == value) return true;
      text = value;
      // The cached look was made from the former properties and has to be made anew.
      v->look.reset();
      VectorsChanged();
      return true;
    }
  }
  v->properties.emplace_back(key, value);
  v->look.reset();
  VectorsChanged();
  return true;
}

// A stored value wins over the default, even when it is empty.
QString PageSurface::VectorProperty(int id, const QString& name) const {
  const VectorObject* v = Vector(id);
  if (!v) return QString();
  const QString key = name.toUpper();
  for (const auto& [k, text] : v->properties)
    if (k == key) return text;
  return VectorDefault(key);
}

bool PageSurface::SetVectorPicture(int id, const QImage& picture) {
  VectorObject* v = MutableVector(id);
  if (!v) return false;
  v->picture = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  VectorsChanged();
  return true;
}

bool PageSurface::SelectVector(int id, bool selected) {
  VectorObject* v = MutableVector(id);
  if (!v) return false;
  v->selected = selected;
  VectorsChanged();
  return true;
}

bool PageSurface::BringVectorToFront(int id, int /*reference*/) {
  auto it =
      std::find_if(vectors_.begin(), vectors_.end(), [id](const VectorObject& v) { return v.id == id; });
  if (it == vectors_.end()) return false;
  // Moves the vector to the end of the list and keeps the order of the rest: bringing 2 forward in
  // 1 2 3 4 gives 1 3 4 2.
  std::rotate(it, it + 1, vectors_.end());
  VectorsChanged();
  return true;
}

bool PageSurface::SendVectorToBack(int id, int /*reference*/) {
  auto it =
      std::find_if(vectors_.begin(), vectors_.end(), [id](const VectorObject& v) { return v.id == id; });
  if (it == vectors_.end()) return false;
  // The reverse of bringing to front: sending 3 back in 1 2 3 4 gives 3 1 2 4.
  std::rotate(vectors_.begin(), it, it + 1);
  VectorsChanged();
  return true;
}

// ---- view ----

void PageSurface::SetZoom(double zoom) {
  // Percentages, 100 being one screen pixel for each page pixel. The lower limit also keeps
  // ControlToSurface() from dividing by zero.
  constexpr double kMinZoom = 1, kMaxZoom = 6400;
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
  ClampScroll();
  ViewChanged();
}

void PageSurface::SetZoomAt(double zoom, QPointF control_point) {
  // Must be read before SetZoom(), which changes both the zoom and the scroll this conversion
  // depends on.
  const QPointF surface_point = ControlToSurface(control_point);
  SetZoom(zoom);
  // Scroll so that surface_point lies under control_point again (only where the page overflows).
  const double z = zoom_ / 100;
  // From zoom 100 unscrolled, the point (200, 100) of an overflowing page at zoom 200 needs the
  // scroll 200 * 2 - 200 = 200 across and 100 * 2 - 100 = 100 down.
  scroll_ = QPoint(int(RoundHalfEven(surface_point.x() * z - control_point.x())),
                   int(RoundHalfEven(surface_point.y() * z - control_point.y())));
  ClampScroll();
  ViewChanged();
}

void PageSurface::SetScroll(QPoint scroll) {
  scroll_ = scroll;
  ClampScroll();
  ViewChanged();
}

void PageSurface::SetViewSize(QSize size) {
  view_size_ = size;
  ClampScroll();
  ViewChanged();
}

void PageSurface::ClampScroll() {
  const double z = zoom_ / 100;
  // Rounded up so that a partly covered last pixel can be reached: a page 1001 wide at 50 percent
  // takes 501, and a view of 400 lets it scroll by 101. A page that fits gives 0.
  const int max_x = std::max(0, int(std::ceil(Width(0) * z)) - view_size_.width());
  const int max_y = std::max(0, int(std::ceil(Height(0) * z)) - view_size_.height());
  scroll_ = QPoint(std::clamp(scroll_.x(), 0, max_x), std::clamp(scroll_.y(), 0, max_y));
}

// The margin that centres the page, worked out for each axis alone; 0 where the page fills or
// overflows the view.
QPoint PageSurface::Offset() const {
  const double z = zoom_ / 100;
  const double w = Width(0) * z, h = Height(0) * z;
  const int x = w < view_size_.width() ? int(std::floor((view_size_.width() - w) / 2)) : 0;
  const int y = h < view_size_.height() ? int(std::floor((view_size_.height() - h) / 2)) : 0;
  return QPoint(x, y);
}

QPointF PageSurface::SurfaceToControl(QPointF surface) const {
  const double z = zoom_ / 100;
  const QPoint offset = Offset();
  // An axis is either centred or scrolled. When the spare space rounds down to an offset of 0, the
  // clamped scroll is 0 as well, so both readings agree.
  const double ox = offset.x() != 0 ? offset.x() : -scroll_.x();
  const double oy = offset.y() != 0 ? offset.y() : -scroll_.y();
  return QPointF(surface.x() * z + ox, surface.y() * z + oy);
}

// The exact inverse of SurfaceToControl(); the two must choose their origin in the same way or
// clicks would miss what is drawn.
QPointF PageSurface::ControlToSurface(QPointF control) const {
  const double z = zoom_ / 100;
  const QPoint offset = Offset();
  const double ox = offset.x() != 0 ? offset.x() : -scroll_.x();
  const double oy = offset.y() != 0 ? offset.y() : -scroll_.y();
  return QPointF((control.x() - ox) / z, (control.y() - oy) / z);
}

// ---- repainting ----

void PageSurface::SuspendRepaint() { ++suspend_depth_; }

void PageSurface::ResumeRepaint() {
  // A resume without a matching suspend is ignored, so the depth cannot fall below zero.
  if (suspend_depth_ == 0) return;
  if (--suspend_depth_ == 0 && pending_change_) {
    // Cleared before the listener runs, so that a change it makes while suspending again is not
    // forgotten.
    pending_change_ = false;
    if (listener_) listener_();
  }
}

void PageSurface::Repaint() {
  if (suspend_depth_ > 0) {
    pending_change_ = true;
    return;
  }
  if (listener_) listener_();
}

void PageSurface::Changed() {
  // Raised even while repaints are suspended, so a cache that compares revisions still sees the
  // change.
  ++content_revision_;
  Repaint();
}

// Raises both revisions, since the vectors are part of the content.
void PageSurface::VectorsChanged() {
  ++vector_revision_;
  Changed();
}

void PageSurface::ViewChanged() { Repaint(); }

// ---- text on pictures ----

QSize PageSurface::MeasureText(const QString& text) const {
  // The one-pixel image serves only to give the metrics the drawing resolution.
  QImage device(1, 1, QImage::Format_RGB32);
  AtTextResolution(device);
  const QFontMetrics metrics(FontOf(text_font_), &device);
  // The width is the advance of the text, the height that of a line in the font whatever the
  // letters are.
  return QSize(metrics.horizontalAdvance(text), metrics.height());
}

bool PageSurface::DrawText(int index, QPoint top_left, const QString& text) {
  SurfaceObject* o = Mutable(index);
  if (!o || o->picture.isNull()) return false;
  AtTextResolution(o->picture);
  {
    QPainter painter(&o->picture);
    painter.setFont(FontOf(text_font_));
    painter.setPen(text_font_.colour);
    painter.setRenderHint(QPainter::TextAntialiasing, text_font_.smooth);
    const QSize size = MeasureText(text);
    // One line height is added at the right, as drawText() clips to its rectangle and a slanted
    // last letter can reach past the advance: text measured at 60x20 gets 80x20.
    painter.drawText(QRect(top_left, size.grownBy(QMargins(0, 0, size.height(), 0))),
                     int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine), text);
  }
  PictureChanged(*o, o->picture.size(), true, index == 0);
  return true;
}

// ---- files ----

bool PageSurface::LoadFile(const QString& path, int file_type) {
  Result<QByteArray> bytes = ReadPictureFileBytes(path);
  if (!bytes) {
    last_load_failed_ = true;
    last_load_error_ = bytes.error();
    return false;
  }
  return LoadFromMemory(*bytes, file_type);
}

bool PageSurface::LoadFromMemory(const QByteArray& bytes, int file_type) {
  // Assumed failed until the end, so an early return needs to set only the error text. A failed
  // load leaves the object's picture as it was.
  last_load_failed_ = true;
  DecodeOptions options;
  options.expected_type = file_type;
  const int sniffed = SniffPictureType(bytes);
  // Chosen by the content found, not by the type asked for; everything but TIFF follows the JPEG
  // setting.
  options.adjust_orientation =
      sniffed == kFileTypeTiff ? parameters_.adjust_tiff_orientation : parameters_.adjust_jpeg_orientation;
  options.scale_denominator = JpegScaleDenominator(parameters_.jpeg_scale);
  Result<DecodedPicture> decoded = DecodePicture(bytes, options);
  if (!decoded) {
    last_load_error_ = decoded.error();
    return false;
  }
  parameters_.TakeInfo(decoded->info);
  // Not checked for null: the methods that shrink the list also bring current_ back into range.
  SurfaceObject* o = Mutable(current_);
  const QSize old_size = o->picture.size();
  const bool had = !o->picture.isNull();
  o->picture = decoded->colour;
  o->alpha = decoded->alpha;
  PictureChanged(*o, old_size, had, current_ == 0);
  last_load_failed_ = false;
  last_load_error_.clear();
  return true;
}

Result<void> PageSurface::SaveJpegFile(int index, const QString& path) const {
  const SurfaceObject& o = Object(index);
  if (o.picture.isNull()) return Fail(QStringLiteral("no picture to save"));
  const int quality = parameters_.jpeg_quality > 0 ? parameters_.jpeg_quality : kDefaultJpegQuality;
  // JPEG has no alpha, so transparent parts are laid on white first. A quality of 0 or less means
  // the default.
  return WriteJpegFile(path, FlattenOnWhite(o.picture, o.alpha), JpegForQuality(quality));
}

// Fills the parameters from the file's information and leaves the objects alone. An unknown
// file_type accepts whatever is found.
bool PageSurface::ReadFileParameters(const QString& path, int file_type) {
  Result<PictureInfo> info = ReadPictureFileInfo(path);
  if (!info || (file_type != kFileTypeUnknown && info->file_type != file_type)) {
    // The parameters then say that nothing of the asked type was read.
    PictureInfo nothing;
    // On a mismatch the type actually found is still reported; the other values are defaults.
    nothing.file_type = info ? info->file_type : kFileTypeUnknown;
    parameters_.TakeInfo(nothing);
    last_load_failed_ = true;
    last_load_error_ = info ? QStringLiteral("the file's content is of another type") : info.error();
    return false;
  }
  parameters_.TakeInfo(*info);
  last_load_failed_ = false;
  last_load_error_.clear();
  return true;
}

// Const because the pixels stay the same: this attaches encodings of the object's present planes,
// with no revision and no repaint. They last until the picture changes.
void PageSurface::SetEncodedPlanes(int index, std::shared_ptr<const EncodedPlane> picture,
                                   std::shared_ptr<const EncodedPlane> alpha) const {
  if (!HasObject(index)) return;
  const SurfaceObject& o = objects_[size_t(index)];
  o.picture_code = std::move(picture);
  o.alpha_code = std::move(alpha);
}

void PageSurface::ReplaceObjects(std::vector<SurfaceObject> objects) {
  // An empty list still yields a page, which the rest of the class relies on. The vectors are not
  // touched.
  if (objects.empty()) objects.emplace_back();
  objects_ = std::move(objects);
  current_ = 0;
  Changed();
}
