// The note book's guides: its margin frame, its wire binding on the fold and the labels of its halves.
#include "engine/variants/book/class_note_book.h"

#include "engine/document/page_guides.h"
#include "engine/variants/book/book_pictures.h"
#include "imaging/page_surface.h"
#include "imaging/surface_codes.h"
#include "platform/result.h"

#include <QImage>

using namespace PageGuides;

void ClassNoteBook::ShowMargin(bool visible) {
  PageSurface& surface = Surface();
  if (!SurfaceHoldsPage(surface)) return;
  if (!visible) {
    Hide(surface, QString::fromLatin1(kMargin));
    Hide(surface, QString::fromLatin1(kMarginCenter));
    return;
  }
  const AppState& state = State();
  if (state.PreviewScale <= 0) return;  // no theme set up yet: the guides have no size
  // The cover spread has no guide width of its own.
  PlaceSpreadFrame(double(state.PageGuideMargin));
  // The binding is set up when it is made; afterwards it stays as it stands, whatever the zoom or the
  // page size.
  const QString binding_name = QString::fromLatin1(kMarginCenter);
  if (surface.FindVector(binding_name) == PageSurface::kNone) {
    const int id = surface.AddVector();
    if (id != PageSurface::kNone) {
      QImage binding;
      int width = kNoteBookBindingWidth;
      if (binding.loadFromData(NoteBookBindingPicture(), "PNG")) {
        SkipFailedStep(surface.SetVectorPicture(id, binding), "giving the note book's binding its picture");
        width = binding.width();
      } else {
        LogSkippedStep("the note book's binding stands without its picture",
                       QStringLiteral("the PNG was not read"));
      }
      const auto set = [&](const char* property, const QString& value) {
        surface.SetVectorProperty(id, QString::fromLatin1(property), value);
      };
      set("KIND", QString::number(kVectorPicture));
      set("WIDTH", QString::number(width));
      set("LEFT", NumberText(pageWidth - width / 2.0));  // centred on the fold
      set("TOP", QStringLiteral("0"));
      set("HEIGHT", QString::number(pageHeight));
      set("NAME", binding_name);
      ApplyRestack(surface, id, Restack::Highlight);
      set("VISIBLE", QStringLiteral("1"));
    }
  }
  ShowHalfLabels();
}
