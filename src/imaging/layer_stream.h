// The layer stream: a page surface's picture objects, each with its picture, alpha, rectangle, settings
// and text, as one byte stream (page files, print blocks, cover templates, calendar mock-ups). The
// layout is told in docs/formats.md. Pictures are stored losslessly by default; a stream written with a
// JPEG quality stores colour as JPEG and alpha losslessly. Planes that have not changed since they were
// read or written are copied as they are, not encoded again.
#pragma once

#include "platform/result.h"

#include <QByteArray>

#include <cstdint>

class PageSurface;

inline constexpr char kLayerStreamSignature[] = "IMAGEENLAYERS";  // the first 13 bytes of every stream
inline constexpr int kLayerStreamSignatureLength = 13;
inline constexpr std::uint32_t kLayerStreamVersion = 1;

// Plane codings inside the stream.
enum PlaneCoding : int {
  kPlaneNone = 0,     // no picture (or no alpha)
  kPlaneDeflate = 1,  // rows filtered by the left neighbour, then deflated
  kPlaneJpeg = 2,     // a JPEG file
};

struct LayerStreamOptions {
  int jpeg_quality = 0;  // 0: colour lossless; 1..100: colour as JPEG of that quality (4:2:0)
};

// Writes the surface's picture objects (not its vector objects, which are the view's guides).
Result<QByteArray> WriteLayerStream(const PageSurface& surface, const LayerStreamOptions& options = {});
// Replaces the surface's picture objects with those of the stream. Every count and length is checked
// against what remains before anything is allocated; on failure the surface is left as it was.
Result<void> ReadLayerStream(const QByteArray& bytes, PageSurface& surface);
