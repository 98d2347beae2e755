// How the layers of a page map onto the objects of the page surface (object 0 the page; layer n owns
// 3n-2 its picture, whose text is the layer's record, 3n-1 its mask, whose text names the layer's box
// object, and 3n its frame), how the five objects of a template layer are found in a template's layer
// stream, and the source texts ("FILE=", "ID=", "CLR=") with which a record names where its picture,
// mask and frame come from. Every other layer routine addresses layers through these.
#pragma once

#include "engine/layers/layer_info.h"
#include "platform/result.h"

#include <QString>

#include <cstdint>

class PageSurface;

namespace ModuleLayer {

// Object indexes and layer numbers are 16-bit values, so a page holds at most this many layers.
inline constexpr int kMaxLayerNumber = 10922;

// A layer's objects in the order they are packed into one value: mask, picture, frame, layer number.
struct LayerObjectIndexes {
  std::int16_t mask = 0, picture = 0, frame = 0, layer = 0;
};

// Template layer n of a template's layer stream takes five objects.
struct TemplateObjectIndexes {
  std::int16_t mask = 0;           // 5n
  std::int16_t picture = 0;        // 5n-1: its text is the layer's record
  std::int16_t picture_alpha = 0;  // 5n-2
  std::int16_t frame = 0;          // 5n-3
  std::int16_t frame_alpha = 0;    // 5n-4
};

// (3n-1, 3n-2, 3n, n); n = 0 gives (-1, -2, 0, 0). A failure when a value leaves the 16-bit range.
Result<LayerObjectIndexes> GetLayerObjectIndexes(int layer);
// (5n, 5n-1, 5n-2, 5n-3, 5n-4); a failure outside the 16-bit range.
Result<TemplateObjectIndexes> GetTemplateObjectIndexes(int layer);

// (objects - 1) / 3, rounded half to even.
int GetLayerCount(const PageSurface& surface);
// Whether the surface holds layer n (1..GetLayerCount, and no more than kMaxLayerNumber).
bool HasLayer(const PageSurface& surface, int layer);

// The box object of a layer, named by its mask object's text: -1 when that text is empty (or there is
// no such layer), otherwise the text's leading number, rounded.
int GetLayerBoxObject(const PageSurface& surface, int layer);
void SetLayerBoxObject(PageSurface& surface, int layer, int box);

// The record of layer n, read from its picture object's text; the all-zero record when there is no
// such layer or its text cannot be read.
LayerInfo GetLayerInfo(const PageSurface& surface, int layer);
// Stores the record as the picture object's text; a failure when there is no such layer.
Result<void> SetLayerInfo(PageSurface& surface, int layer, const LayerInfo& info);

// ---- layer sources ----
enum class SourceKind { Id, File, Colour };

// The value of a source text of any kind: the text less its outer blanks and its prefix ("ID=",
// "FILE=", "CLR=", tested in that order and in any letter case); "" for a trimmed text shorter than
// 6 characters or without a prefix. The value keeps its letter case.
QString GetSourceValue(const QString& source);
// The value only when the source is of that kind, else "".
QString GetSourceValueOfKind(const QString& source, SourceKind kind);
QString MakeSource(SourceKind kind, const QString& value);

// The file name of a "FILE=" source when it may join the work's image folder: a plain name (no
// separator, "..", or control character); "" otherwise. Page files and downloaded records carry such
// names, so every place that makes a path of one goes through here.
QString PlainSourceFileName(const QString& source);

// ---- the base layer of a side ----
// The first layer, from the bottom, whose kind is the background and whose side is the one given;
// -1 when there is none.
int FindPageBaseGroup(const PageSurface& surface, int side);
// FindPageBaseGroup, but 1 when that is below 1.
int FindPageBaseGroupOrFirst(const PageSurface& surface, int side);
// True when no layer belongs to the side (also when the page holds no layer).
bool IsCurrentSideEmpty(const PageSurface& surface, int side);

}  // namespace ModuleLayer
