// A soft shadow behind a picture: the picture's alpha blurred, tinted, shifted and laid under it on
// a canvas enlarged so that the shadow fits.
#pragma once

#include <QColor>
#include <QImage>

// The picture over its shadow: blur radius `radius` pixels (0 or less: the picture unchanged),
// shifted by (dx, dy), in `color` at `opacity` per cent. The canvas grows on each side by as much as
// the shadow reaches past the picture there.
QImage AddSoftShadow(const QImage& picture, int radius, int dx, int dy, QColor color, int opacity);
