// The page picture surface: a stack of picture objects (object 0 the page; on the page being edited
// each page layer n owns objects 3n-2 picture, 3n-1 mask and 3n frame), named vector objects over them
// (guides, layer boxes, marks), and the view state that the page view shows them with. The same type
// serves every scratch picture an operation needs, as a local value. It knows no widgets; the view in
// ui/controls draws it through the compositor.
#pragma once

#include "imaging/picture_file.h"
#include "imaging/surface_codes.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <vector>

// Bytes of one picture plane as a layer stream holds them, kept beside the pixels they were read from or
// written as, so that a stream written again copies them instead of encoding the pixels anew.
struct EncodedPlane {
  int coding = 0;      // the stream's plane coding (layer_stream.h)
  int quality = 0;     // JPEG quality for JPEG planes, else 0
  QByteArray storage;  // shared with the stream it was read from, or the encoder's own bytes
  qsizetype offset = 0, size = 0;
  const char* Data() const { return storage.constData() + offset; }
};

// One picture object: its picture (24-bit colour), an optional alpha plane of the same size (255 opaque),
// its rectangle on the surface (the picture is stretched into it), its turn about the rectangle's centre
// in degrees, and the settings the compositor reads.
struct SurfaceObject {
  QImage picture;  // Format_RGB32, or null when the object holds no picture
  QImage alpha;    // Format_Grayscale8 of the picture's size, or null
  int left = 0, top = 0, width = 0, height = 0;
  double rotation = 0;
  int transparency = kOpaque;
  int mode = kModeNormal;
  int blend = kBlendNormal;
  int filter = kFilterSmooth;
  bool visible = true;
  bool masks_below = false;            // this object's picture is the mask of the object beneath it
  std::array<int, 3> channel_shift{};  // added to red, green and blue when drawn
  QString text;                        // travels with the object (the layer's record, or a name)
  // What a reader parsed the text into (the layer model keeps the layer's record here), so that the
  // text is parsed once; dropped whenever SetText changes the text.
  mutable std::shared_ptr<const std::any> text_value;
  // The planes as last read or written; dropped whenever the pixels change. Kept when a const surface
  // is written, as a cache that changes nothing one can see.
  mutable std::shared_ptr<const EncodedPlane> picture_code, alpha_code;
  // The picture as the coverage with which it masks the object beneath (compositor.h), made when it
  // is first drawn as a mask and made again once the picture or alpha it was made from has changed
  // (told by their cache keys).
  mutable QImage coverage;
  mutable qint64 coverage_picture_key = 0, coverage_alpha_key = 0;
  mutable bool coverage_opaque = false;  // the coverage lets everything through
  // The picture as the compositor draws it (its alpha laid in, its channels shifted), kept in the same
  // way until the picture, the alpha or the shift changes.
  mutable QImage drawable;
  mutable qint64 drawable_picture_key = 0, drawable_alpha_key = 0;
  mutable std::array<int, 3> drawable_shift{};
  // That picture reduced by `reduced_level` halvings, for drawing it at under half its size; kept
  // until the drawable picture changes (told by its cache key) or it is drawn at another level.
  mutable QImage reduced;
  mutable qint64 reduced_key = 0;
  mutable int reduced_level = 0;
};

// A vector object: named properties kept as the texts callers set, and a picture for picture objects.
struct VectorObject {
  int id = -1;
  std::vector<std::pair<QString, QString>> properties;  // upper-case names, in the order first set
  QImage picture;
  QImage alpha;
  bool selected = false;
  // What the compositor read the properties into, so that they are read once; dropped whenever a
  // property changes.
  mutable std::shared_ptr<const std::any> look;
};

// How text is measured and drawn on a picture: a font at a size in points, always at 96 dots per inch
// whatever the screen, so that a measure gives the same pixels everywhere.
struct PictureTextFont {
  QString name = QStringLiteral("Noto Sans CJK TC");
  double size = 10;  // points
  QColor colour = Qt::black;
  bool bold = false, italic = false, underline = false;
  bool smooth = true;  // antialiased
};

// One object's picture, alpha and rectangle, taken and put back whole.
struct ObjectSnapshot {
  int index = -1;
  QImage picture, alpha;
  QRect rect;
};

// Every picture object and vector object of a surface, so that an operation that rebuilds a page can
// put the page back as it was when it cannot finish. Pictures are shared with the surface, not copied.
struct PageSnapshot {
  std::vector<SurfaceObject> objects;
  std::vector<VectorObject> vectors;
  int current = 0;
};

class PageSurface {
 public:
  static constexpr int kNone = -1;                // what lookups answer when nothing matches
  static constexpr int kDefaultJpegQuality = 80;  // a picture saved with no "JPEG_QUALITY" set

  PageSurface();

  // ---- picture objects ----
  int ObjectCount() const { return int(objects_.size()); }
  bool HasObject(int index) const { return index >= 0 && index < ObjectCount(); }
  // Page layers on the surface: (objects - 1) / 3, rounded half to even.
  int LayerCount() const;
  // Adds an empty object on top, makes it current and answers its index.
  int AddObject();
  // Inserts an empty object at index (0..count), making it current; answers the index or kNone.
  int InsertObject(int index);
  // Moves the object at from to index to; the objects between close the gap. False when either is out.
  bool MoveObject(int from, int to);
  // Removes one object; object 0 stays and is only cleared. False for an index out of range.
  bool RemoveObject(int index);
  // Removes every object but object 0, which is cleared; the current object becomes 0.
  void RemoveAllObjects();
  // RemoveAllObjects, all vector objects removed, and the background, parameters and view reset.
  void Reset();
  int CurrentObject() const { return current_; }
  bool SetCurrentObject(int index);

  const SurfaceObject& Object(int index) const;  // an index out of range gives an empty object

  int Left(int index) const { return Object(index).left; }
  int Top(int index) const { return Object(index).top; }
  int Width(int index) const { return Object(index).width; }
  int Height(int index) const { return Object(index).height; }
  QRect Rect(int index) const;
  void SetLeft(int index, int value);
  void SetTop(int index, int value);
  void SetWidth(int index, int value);
  void SetHeight(int index, int value);
  void SetRect(int index, const QRect& rect);
  void SetRotation(int index, double degrees);
  void SetTransparency(int index, int value);  // clamped to 0..255
  void SetMode(int index, int mode);
  void SetBlend(int index, int blend);
  void SetFilter(int index, int filter);
  void SetVisible(int index, bool visible);
  void SetMasksBelow(int index, bool masks);
  void SetChannelShift(int index, int channel, int amount);  // channel 0 red, 1 green, 2 blue
  void SetText(int index, const QString& text);
  const QString& Text(int index) const { return Object(index).text; }
  // The value parsed from the object's text, or null; a reader may keep one beside the text.
  const std::any* TextValue(int index) const;
  void SetTextValue(int index, std::any value) const;
  double Rotation(int index) const { return Object(index).rotation; }
  int Transparency(int index) const { return Object(index).transparency; }
  int Mode(int index) const { return Object(index).mode; }
  int Blend(int index) const { return Object(index).blend; }
  int Filter(int index) const { return Object(index).filter; }
  bool Visible(int index) const { return Object(index).visible; }
  bool MasksBelow(int index) const { return Object(index).masks_below; }

  // The object's picture, its size, and its alpha plane (null when none).
  const QImage& Picture(int index) const { return Object(index).picture; }
  const QImage& Alpha(int index) const { return Object(index).alpha; }
  bool HasAlpha(int index) const { return !Object(index).alpha.isNull(); }
  bool IsEmpty(int index) const;
  int PictureWidth(int index) const { return Object(index).picture.width(); }
  int PictureHeight(int index) const { return Object(index).picture.height(); }
  // Replaces the picture (its alpha, if the image has one, becomes the alpha plane; otherwise the alpha
  // plane is dropped). The rectangle keeps its place; it takes the picture's size when the object held
  // no picture, when it is object 0, or when it had the old picture's size (the picture was unstretched).
  void SetPicture(int index, const QImage& picture);
  // Replaces only the colour and keeps the alpha plane (stretched to the new size when it differs).
  void SetPictureKeepAlpha(int index, const QImage& picture);
  // Sets the alpha plane from a grey (or any) picture, stretched to the picture's size. An object without
  // a picture first gets a white one of the alpha's size.
  void SetAlpha(int index, const QImage& alpha);
  void RemoveAlpha(int index);
  // The picture with its alpha as one ARGB32 image (RGB32 when it has no alpha).
  QImage PictureWithAlpha(int index) const;
  void ClearPicture(int index);  // no picture, no alpha; the rectangle stays
  // A new blank 24-bit picture of the size, in the background colour; the rectangle takes its size.
  bool NewPicture(int index, int width, int height, int format = kPictureFormat24Bit);
  // Fills the whole picture with a colour given as "r,g,b"; false for any other text or no picture.
  bool Fill(int index, const QString& colour_text);
  bool Fill(int index, const QColor& colour);
  // Resamples the picture (and its alpha) to the size; -1 for one side keeps the proportions.
  bool Resample(int index, int width, int height, int filter = kFilterSmooth);
  bool Mirror(int index);  // left to right
  bool Flip(int index);    // top to bottom
  // Enlarges the canvas to the size, the picture centred, the new area in the background colour.
  bool EnlargeCanvas(int index, int width, int height);
  bool EnlargeCanvas(int index, int width, int height, const QColor& colour);
  // The colour of one pixel as "r,g,b", or "" outside the picture.
  QString PixelColourText(int index, int x, int y) const;
  // Copies object from's picture, alpha and rectangle into object to.
  bool CopyObject(int from, int to);

  // Snapshot of one object's picture, alpha and rectangle; restoring an out-of-range one does nothing.
  ObjectSnapshot TakeSnapshot(int index) const;
  bool RestoreSnapshot(const ObjectSnapshot& snapshot);
  // The whole page: its objects and vector objects (the view, the parameters and the repaint state are
  // not part of it). Vector numbers given out after the snapshot are not given out again.
  PageSnapshot TakePageSnapshot() const;
  void RestorePageSnapshot(const PageSnapshot& snapshot);

  // Object 0 alone, holding page_picture as an opaque picture in place of every object (the compositor's
  // MergeSurfaceObjects gives it the objects merged).
  void ReplaceAllWithPage(const QImage& page_picture);

  QColor Background() const { return background_; }
  void SetBackground(const QColor& colour);

  // ---- vector objects (numbered from 1, a number never used twice) ----
  int AddVector();
  bool RemoveVector(int id);
  void RemoveAllVectors();
  int VectorCount() const { return int(vectors_.size()); }
  // The first object, in stacking order, whose "NAME" equals the text exactly; kNone when none.
  int FindVector(const QString& name) const;
  // The topmost selectable, visible object whose rectangle holds the surface point; kNone when none.
  int VectorAt(QPointF surface_point) const;
  // The same for a point of the view, in control pixels.
  int VectorAtControl(QPointF control_point) const { return VectorAt(ControlToSurface(control_point)); }
  bool SetVectorProperty(int id, const QString& name, const QString& value);
  // The property's text as last set, or its default ("" for properties without one; kNone object: "").
  QString VectorProperty(int id, const QString& name) const;
  bool SetVectorPicture(int id, const QImage& picture);
  bool SelectVector(int id, bool selected = true);
  // Two restacks: to the top of the vector stack, and to its bottom. The reference -1 means the end.
  bool BringVectorToFront(int id, int reference = -1);
  bool SendVectorToBack(int id, int reference = -1);
  // Vector objects in stacking order, the lowest first.
  const std::vector<VectorObject>& Vectors() const { return vectors_; }
  const VectorObject* Vector(int id) const;

  // ---- view ----
  double Zoom() const { return zoom_; }  // per cent: 100 is one control pixel per surface pixel
  void SetZoom(double zoom);
  // Zooms keeping the surface point under the control point where it is.
  void SetZoomAt(double zoom, QPointF control_point);
  QPoint Scroll() const { return scroll_; }
  void SetScroll(QPoint scroll);  // clamped to what the zoomed page allows
  QSize ViewSize() const { return view_size_; }
  void SetViewSize(QSize size);
  // Where the page's top-left lies in the control when the zoomed page is smaller than the view (per
  // axis; 0 otherwise).
  QPoint Offset() const;
  QPointF SurfaceToControl(QPointF surface) const;
  QPointF ControlToSurface(QPointF control) const;
  QSize PageSize() const { return QSize(Width(0), Height(0)); }

  // ---- repainting ----
  // Suspend and resume nest; an unmatched resume does nothing. Changes while suspended are told once
  // at the last resume.
  void SuspendRepaint();
  void ResumeRepaint();
  bool RepaintSuspended() const { return suspend_depth_ > 0; }
  void Repaint();  // tells the listener now, unless suspended
  void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }
  // Counts the changes of objects and vector objects (not of the zoom, the scroll or the view size),
  // so that a listener can tell an object change from a view change.
  quint64 ContentRevision() const { return content_revision_; }
  // Counts the changes of the vector objects alone (added, removed, restacked, a property, a picture).
  quint64 VectorRevision() const { return vector_revision_; }

  // ---- picture input parameters ("JPEG_SCALE", "FILETYPE", ...; picture_file.h) ----
  PictureParameters& Parameters() { return parameters_; }
  const PictureParameters& Parameters() const { return parameters_; }
  bool SetParameter(const QString& name, const QString& value) { return parameters_.Set(name, value); }
  QString Parameter(const QString& name) const { return parameters_.Get(name); }

  // ---- files, through the current object ----
  // Reads a picture file into the current object with the parameters' orientation and JPEG scale;
  // the parameters then hold the file's type, size and orientation. On failure the object keeps what
  // it had and LastLoadFailed() is true.
  bool LoadFile(const QString& path, int file_type = kFileTypeUnknown);
  // Bytes with a type code (3 JPEG, 8 PNG, ...). A layer stream is read by ReadLayerStream
  // (layer_stream.h), which stands on the surface.
  bool LoadFromMemory(const QByteArray& bytes, int file_type);
  // The object's picture as a 24-bit JPEG file (transparency laid on white) of the "JPEG_QUALITY"
  // parameter, kDefaultJpegQuality when it is not set; the file is replaced whole.
  Result<void> SaveJpegFile(int index, const QString& path) const;
  // Reads only the file's parameters (type, size, orientation, date), without decoding pixels.
  bool ReadFileParameters(const QString& path, int file_type = kFileTypeUnknown);
  bool LastLoadFailed() const { return last_load_failed_; }
  const QString& LastLoadError() const { return last_load_error_; }

  // ---- text on pictures ----
  void SetTextFont(const PictureTextFont& font) { text_font_ = font; }
  const PictureTextFont& TextFont() const { return text_font_; }
  // The width and height in pixels that the text takes on one line in the text font.
  QSize MeasureText(const QString& text) const;
  // Draws the text in the text font with its line's top-left at the point; false without a picture.
  bool DrawText(int index, QPoint top_left, const QString& text);

  // Used by the layer stream: the encoded planes kept beside an object's pixels.
  void SetEncodedPlanes(int index, std::shared_ptr<const EncodedPlane> picture,
                        std::shared_ptr<const EncodedPlane> alpha) const;
  // Used by the layer stream reader: puts whole objects in place of the current ones.
  void ReplaceObjects(std::vector<SurfaceObject> objects);

 private:
  SurfaceObject* Mutable(int index);
  void PictureChanged(SurfaceObject& object, QSize old_size, bool had_picture, bool is_page);
  void Changed();         // an object or a vector object changed
  void VectorsChanged();  // a vector object changed
  void ViewChanged();     // the zoom, the scroll or the view size changed
  VectorObject* MutableVector(int id);
  void ClampScroll();

  std::vector<SurfaceObject> objects_;
  int current_ = 0;
  QColor background_ = Qt::white;
  std::vector<VectorObject> vectors_;
  int next_vector_id_ = 1;
  double zoom_ = 100;
  QPoint scroll_;
  QSize view_size_;
  int suspend_depth_ = 0;
  bool pending_change_ = false;
  std::function<void()> listener_;
  quint64 content_revision_ = 0;
  quint64 vector_revision_ = 0;
  PictureParameters parameters_;
  PictureTextFont text_font_;
  bool last_load_failed_ = false;
  QString last_load_error_;
};
