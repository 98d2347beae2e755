/*
 * Prepares the surface a mock-up is drawn on, from an installed layer stream or as a white ground
 * built in memory, and tells by a layer's text which picture belongs there. Both ways mark their
 * places by text, so a caller fills either one through the same name tests.
 */
#include "engine/document/cover_template.h"

#include "engine/core/numbers.h"
#include "imaging/imaging_ops.h"
#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"
#include "platform/paths.h"
#include "platform/read_gate.h"

#include <QColor>

#include <algorithm>

namespace {

constexpr double kPlainCoverMargin = 0.06;  // white around a cover without a template, of its longer side

}  // namespace

Result<void> LoadCoverTemplate(const QString& app_folder, const QString& name, PageSurface& mockup) {
  const QString path = ResolveIn(app_folder, QStringLiteral("data\\Thumb\\") + name);
  const Result<QByteArray> bytes = ReadRegularFile(path, ReadLimits::kDesignFile);
  if (!bytes) return Fail(QStringLiteral("cannot open the cover template %1: %2").arg(name, bytes.error()));
  if (Result<void> read = ReadLayerStream(*bytes, mockup); !read)
    return Fail(QStringLiteral("cover template %1: %2").arg(name, read.error()));
  if (mockup.ObjectCount() == 0) return Fail(QStringLiteral("the cover template %1 is empty").arg(name));
  return Ok();
}

void MakePlainCoverTemplate(QSize face, PageSurface& mockup, int run_over) {
  // A face of 1000 x 800 gets a margin of 60 and a ground of 1120 x 920; a tiny face still gets
  // one pixel.
  const int margin =
      std::max(1, int(RoundHalfEven(std::max(face.width(), face.height()) * kPlainCoverMargin)));
  // CoverMockup passes on the surface of a failed LoadCoverTemplate, so leftovers must go first.
  mockup.Reset();
  mockup.NewPicture(0, face.width() + 2 * margin, face.height() + 2 * margin);
  mockup.Fill(0, QColor(Qt::white));
  const int object = mockup.AddObject();
  // With margin 60 and run_over 10 the place starts at 70, and a cover drawn 10 pixels past it
  // begins at 60 again.
  const QRect place = QRect(QPoint(margin, margin), face).adjusted(run_over, run_over, -run_over, -run_over);
  mockup.SetPicture(object, BlankPicture(std::max(1, place.width()), std::max(1, place.height())));
  mockup.SetRect(object, place);
  mockup.SetText(object, QStringLiteral("FRONT"));
}

// The whole trimmed text must match: " Front " does, "FRONT 2" does not.
bool IsFrontPlaceholder(const QString& layer_name) {
  return layer_name.trimmed().compare(QLatin1String("FRONT"), Qt::CaseInsensitive) == 0;
}

bool IsBackPlaceholder(const QString& layer_name) {
  return layer_name.trimmed().compare(QLatin1String("BACK"), Qt::CaseInsensitive) == 0;
}

bool IsPicturePlaceholder(const QString& layer_name) {
  return layer_name.trimmed().compare(QLatin1String("PICTURE"), Qt::CaseInsensitive) == 0;
}
