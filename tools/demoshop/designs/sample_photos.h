// Stand-ins for a customer's photos, drawn by code: quiet scenes (the sea, mountains, a meadow, a
// town at dusk, a forest, a lake, fields, a still life) at any size, so that the shop's previews and
// the tests show its designs with photos in their frames. Each scene is a pure function of its
// number and size.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <vector>

inline constexpr int kSampleSceneCount = 8;
// The scenes that read well across a wide place.
inline constexpr int kSceneSea = 0;
inline constexpr int kSceneMountains = 1;
inline constexpr int kSceneLake = 5;

// Scene `scene` (taken modulo kSampleSceneCount), drawn to fill the size; opaque RGB32.
QImage SamplePhoto(int scene, QSize size);

// The camera's picture size that suits a photo place of that shape: landscape 3:2, portrait 2:3 or
// square, `long_side` pixels on its longer side.
QSize SamplePhotoSize(QSize place, int long_side);

// Where a photo of that size lies when it covers a place (centred, cropped to it); the page drawing
// of the designs and the layer model agree on this.
QRectF CoverRect(QSizeF photo, const QRectF& place);
