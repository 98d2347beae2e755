/*
 * Builds a flat picture button for zooming, its icon drawn by the skin, encoded as PNG in memory
 * and handed over as bytes.
 */
#include "ui/photoedit/colour_zoom_buttons.h"

#include "ui/controls/abutton.h"
#include "ui/controls/skin.h"

#include <QBuffer>

QWidget* MakeZoomButton(QWidget* parent, const QString& object_name, const QRect& place, bool zoom_in,
                        std::function<void()> clicked) {
  auto* b = new AButton(parent);
  b->setObjectName(object_name);
  b->SetButtonType(AButton::kLookFlatPicture);
  b->SetColorScheme(AButton::kSchemeCustom);
  b->SetBackColor(ToOleColour(SkinColours::kWindow));
  b->SetBackOver(ToOleColour(SkinColours::kLine));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  (void)SkinIconImage(zoom_in ? QStringLiteral("zoom-in") : QStringLiteral("zoom-out"), 20,
                      SkinColours::kText)
      .save(&buffer, "PNG");  // into memory: it cannot fail
  b->SetImagen(png);
  b->SetHandPointer(true);
  b->setGeometry(place);
  // The lambda owns the callback, and the button is also the connection's context, so both go when
  // the button is destroyed.
  QObject::connect(b, &AButton::Click, b, [clicked = std::move(clicked)] { clicked(); });
  return b;
}
