/*
 * Turns layer numbers into object numbers by arithmetic alone and keeps each layer's data as texts
 * on those objects. HasLayer guards the accessors: without the layer the getters answer kNone or a
 * zero record, SetLayerBoxObject does nothing and SetLayerInfo fails. The searches by side read
 * through GetLayerInfo, so they share the parsed records kept on the surface. The source routines
 * work on strings only and share one prefix table.
 */
#include "engine/layers/layer_addressing.h"

#include "engine/core/numbers.h"
#include "engine/core/paths.h"
#include "imaging/page_surface.h"
#include "platform/paths.h"

#include <limits>

namespace ModuleLayer {

namespace {

constexpr int kObjectsPerLayer = 3;
constexpr int kObjectsPerTemplateLayer = 5;
// Counted with the prefix, after trimming: "ID=abc" and "FILE=a" just reach six characters, while
// "ID=ab" has five and yields no value.
constexpr qsizetype kShortestSource = 6;

bool Fits16(int value) {
  return value >= std::numeric_limits<std::int16_t>::min() &&
         value <= std::numeric_limits<std::int16_t>::max();
}

struct Prefix {
  SourceKind kind;
  QLatin1String text;
};
// In the order they are tested.
const Prefix kPrefixes[] = {
    {SourceKind::Id, QLatin1String("ID=")},
    {SourceKind::File, QLatin1String("FILE=")},
    {SourceKind::Colour, QLatin1String("CLR=")},
};

}  // namespace

Result<LayerObjectIndexes> GetLayerObjectIndexes(int layer) {
  // Testing the layer number first keeps the product small enough for int. Layer 10922 gives 32766
  // and passes; 10923 gives 32769 and fails.
  if (!Fits16(layer) || !Fits16(layer * kObjectsPerLayer))
    return Fail(QStringLiteral("layer number %1 is out of range").arg(layer));
  const int b = layer * kObjectsPerLayer;
  return LayerObjectIndexes{std::int16_t(b - 1), std::int16_t(b - 2), std::int16_t(b), std::int16_t(layer)};
}

Result<TemplateObjectIndexes> GetTemplateObjectIndexes(int layer) {
  // The test with -4 matters for negative numbers only: -6553 gives -32765, which fits, but the
  // last index would be -32769.
  if (!Fits16(layer) || !Fits16(layer * kObjectsPerTemplateLayer) ||
      !Fits16(layer * kObjectsPerTemplateLayer - 4))
    return Fail(QStringLiteral("template layer number %1 is out of range").arg(layer));
  const int b = layer * kObjectsPerTemplateLayer;
  return TemplateObjectIndexes{std::int16_t(b), std::int16_t(b - 1), std::int16_t(b - 2), std::int16_t(b - 3),
                               std::int16_t(b - 4)};
}

int GetLayerCount(const PageSurface& surface) { return surface.LayerCount(); }

bool HasLayer(const PageSurface& surface, int layer) {
  // The frame is a layer's highest object, so only it needs testing: with 7 objects layer 2 is
  // held (6 < 7), with 6 it is not. The upper bound comes before the product, which therefore
  // cannot overflow.
  return layer >= 1 && layer <= kMaxLayerNumber && layer * kObjectsPerLayer < surface.ObjectCount();
}

int GetLayerBoxObject(const PageSurface& surface, int layer) {
  if (!HasLayer(surface, layer)) return PageSurface::kNone;
  const QString& text = surface.Text(layer * kObjectsPerLayer - 1);
  if (text.isEmpty()) return PageSurface::kNone;
  const std::int64_t box = RoundHalfEven(ValLeadingNumber(text));
  // The range is checked in 64 bits before narrowing, so a huge number in the text becomes kNone
  // rather than a wrapped index.
  return box < std::numeric_limits<int>::min() || box > std::numeric_limits<int>::max() ? PageSurface::kNone
                                                                                        : int(box);
}

void SetLayerBoxObject(PageSurface& surface, int layer, int box) {
  if (!HasLayer(surface, layer)) return;
  surface.SetText(layer * kObjectsPerLayer - 1, QString::number(box));
}

LayerInfo GetLayerInfo(const PageSurface& surface, int layer) {
  if (!HasLayer(surface, layer)) return LayerInfo::Zero();
  const int picture = layer * kObjectsPerLayer - 2;
  // The record is parsed once and kept beside its text until the text changes.
  if (const std::any* kept = surface.TextValue(picture))
    if (const LayerInfo* info = std::any_cast<LayerInfo>(kept)) return *info;
  const LayerInfo info = XmlToLayerInfo(surface.Text(picture));
  // A mere read through a const surface may store here. This is also reached when the kept value
  // has another type, since any_cast then gives null.
  surface.SetTextValue(picture, info);
  return info;
}

Result<void> SetLayerInfo(PageSurface& surface, int layer, const LayerInfo& info) {
  if (!HasLayer(surface, layer)) return Fail(QStringLiteral("the page holds no layer %1").arg(layer));
  surface.SetText(layer * kObjectsPerLayer - 2, LayerInfoToXml(info));
  return Ok();
}

QString GetSourceValue(const QString& source) {
  const QString trimmed = TrimBlanks(source);
  if (trimmed.size() < kShortestSource) return QString();
  for (const Prefix& p : kPrefixes)
    if (trimmed.startsWith(p.text, Qt::CaseInsensitive)) return trimmed.mid(p.text.size());
  return QString();
}

QString GetSourceValueOfKind(const QString& source, SourceKind kind) {
  const QString trimmed = TrimBlanks(source);
  if (trimmed.size() < kShortestSource) return QString();
  // The first matching prefix decides: "CLR=255,0,0" asked for as a File ends here with an empty
  // string.
  for (const Prefix& p : kPrefixes)
    if (trimmed.startsWith(p.text, Qt::CaseInsensitive))
      return p.kind == kind ? trimmed.mid(p.text.size()) : QString();
  return QString();
}

QString MakeSource(SourceKind kind, const QString& value) {
  for (const Prefix& p : kPrefixes)
    if (p.kind == kind) return p.text + value;
  return value;
}

QString PlainSourceFileName(const QString& source) {
  const QString name = GetSourceValueOfKind(source, SourceKind::File);
  return IsPlainFileName(name) ? name : QString();
}

int FindPageBaseGroup(const PageSurface& surface, int side) {
  const int count = GetLayerCount(surface);
  for (int i = 1; i <= count && i <= kMaxLayerNumber; ++i) {
    const LayerInfo info = GetLayerInfo(surface, i);
    if (info.side == side && info.kind == kLayerBackground) return i;
  }
  return -1;
}

int FindPageBaseGroupOrFirst(const PageSurface& surface, int side) {
  const int base = FindPageBaseGroup(surface, side);
  // A page without layers also gives 1, so the answer does not prove that the layer exists.
  return base < 1 ? 1 : base;
}

bool IsCurrentSideEmpty(const PageSurface& surface, int side) {
  const int count = GetLayerCount(surface);
  for (int i = 1; i <= count && i <= kMaxLayerNumber; ++i)
    if (GetLayerInfo(surface, i).side == side) return false;
  return true;
}

}  // namespace ModuleLayer
