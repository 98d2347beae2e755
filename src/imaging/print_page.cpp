/*
 * Works through the page's pictures in list order, decoding each from its file and putting it into
 * its objects on the surface, then writes that surface out. The surface is changed in place, so a
 * failure or stop midway leaves the earlier pictures already put in. The stop flag is looked at
 * before each picture and once more before the writing.
 */
#include "imaging/print_page.h"

#include "imaging/imaging_ops.h"
#include "imaging/layer_stream.h"

namespace {

// Reduces a decoded plane to the target when it is larger on both sides; a photo is never enlarged.
QImage ReduceTo(const QImage& picture, QSize target) {
  // Both sides must exceed the target: 3000 x 500 against 2000 x 1000 stays as it is.
  if (picture.width() > target.width() && picture.height() > target.height()) {
    return ResizePicture(picture, target.width(), target.height());
  }
  return picture;
}

// Puts a picture into an object without changing the object's place and size on the page.
void ReplacePicture(PageSurface& surface, int object, const QImage& picture) {
  // Read before the picture is set, so that the old place can be put back afterwards.
  const QRect place = surface.Rect(object);
  surface.SetPicture(object, picture);
  surface.SetRect(object, place);
}

}  // namespace

Result<QByteArray> ComposePrintPage(PrintPage& print, const std::atomic<bool>& stopping,
                                    DecodeBudget* budget) {
  PageSurface& page = print.page;
  for (const PrintPicture& wanted : print.pictures) {
    if (stopping) return Fail(QStringLiteral("the print blocks were stopped"));
    DecodeOptions options = wanted.text ? DecodeOptions() : wanted.options;
    options.budget = budget;
    if (wanted.text) {
      const Result<DecodedPicture> picture = LoadPictureFile(wanted.path, options);
      if (!picture) return Fail(wanted.failure);
      ReplacePicture(page, wanted.picture_object, picture->colour);
      ReplacePicture(page, wanted.mask_object,
                     picture->alpha.isNull() ? BlankPicture(picture->colour.width(), picture->colour.height())
                                             : picture->alpha);
      continue;
    }
    const Result<DecodedPicture> picture = LoadPictureFile(wanted.path, options);
    if (!picture) return Fail(wanted.failure);
    // Reducing comes first, so the corrections and the turn work on fewer pixels.
    QImage colour = ReduceTo(picture->colour, wanted.target);
    QImage alpha = picture->alpha.isNull() ? QImage() : ReduceTo(picture->alpha, wanted.target);
    if (!wanted.corrections.IsNeutral()) {
      Cruve curve;
      colour = ApplyPhotoCorrections(colour, wanted.corrections, curve).picture;
    }
    TurnPhoto(colour, alpha, wanted.mirror, wanted.flip, wanted.angle);
    // A default QSize is invalid, so a photo given no turned target skips this second reduction.
    if (wanted.angle != 0 && wanted.turned_target.isValid()) {
      colour = ReduceTo(colour, wanted.turned_target);
      if (!alpha.isNull()) alpha = ReduceTo(alpha, wanted.turned_target);
    }
    ReplacePicture(page, wanted.picture_object, colour);
    // Unlike a text, a photo without alpha leaves the mask object as the page had it.
    if (!alpha.isNull()) ReplacePicture(page, wanted.mask_object, alpha);
  }
  if (print.failure) return Fail(*print.failure);
  if (stopping) return Fail(QStringLiteral("the print blocks were stopped"));
  LayerStreamOptions options;
  options.jpeg_quality = print.jpeg_quality;
  return WriteLayerStream(page, options);
}
