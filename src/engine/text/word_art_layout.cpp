// How a word art lays its caption out between its guides: the lines measured, every glyph given a
// place along both guides and a band between them, and warped into it.
#include "engine/text/word_art.h"

#include "platform/rounding.h"

#include <vector>

namespace {

constexpr int kTopGuideMarker = 1;
constexpr int kBottomGuideMarker = 2;
constexpr int kPerspectiveWarp = 1;
constexpr int kCornerOrder = 1;
constexpr int kAlignLowBits = 7;

// Extents of one line in plain text coordinates, before any guide is involved. The width also
// holds the indents and character spacing.
struct LineMetrics {
  float top = 0;
  float width = 0;
  float bottom = 0;
};

// What Measure hands to GetTextRECT and LayoutCaption; both vectors share the index of the caption
// line. A line without outline or height keeps a width of 0, which makes the layout skip it.
struct Measured {
  std::vector<std::unique_ptr<WordArtPath>> lines;  // outline of each line, none when it has none
  std::vector<LineMetrics> metrics;
  float cell = 0;  // c: the largest glyph bottom of all lines
  bool right_to_left = false;
};

}  // namespace

// Joins the separately built guides into guide_path_ and releases them; once that is done, further
// calls return at once. The top guide must go in first, because measuring and layout address it as
// marker 1 and the bottom guide as marker 2.
bool WordArt::CommitGuides() {
  if (flags_ & kFlagCommitted) return true;
  if (!(flags_ & kFlagTopGuide) || !(flags_ & kFlagBottomGuide) || !top_guide_path_ || !bottom_guide_path_) {
    return false;
  }
  flags_ |= kFlagCommitted;
  // A guide can be made of several shapes, and markers left between them would upset that
  // numbering.
  top_guide_path_->ClearMarkers();
  bottom_guide_path_->ClearMarkers();
  for (std::unique_ptr<WordArtPath>* guide : {&top_guide_path_, &bottom_guide_path_}) {
    if (const RawPath* raw = (*guide)->handle()) guide_path_.Append_Path(*raw, false, true);
    guide->reset();
  }
  return true;
}

void WordArt::ApplyArtTransform() {
  float left, top, width, height;
  guide_path_.GetBoundingBox(true, left, top, width, height, 0);
  const float sx = guide_path_.ScaleX();
  const float sy = guide_path_.ScaleY();
  // At scale 1 the last four values reduce to the plain shift from the guides' box to the art
  // position. With left 10, width 100, scale 0.5 and art_left_ 30, the horizontal ones are 20 - 25
  // = -5 and 5 + 20 = 25.
  art_path_.OverrideWorldTransform(left + width / 2, top + height / 2,
                                   (art_left_ - left) - width * (1 - sx) / 2,
                                   (art_top_ - top) - height * (1 - sy) / 2,
                                   left * (1 - sx) + (art_left_ - left), top * (1 - sy) + (art_top_ - top));
}

bool WordArt::Move(float x, float y, bool move_on_center) {
  if (!CommitGuides()) return false;
  if (flags_ & kFlagLayoutPending) LayoutCaption();
  guide_path_.Move(x, y, false, move_on_center);
  // Read back from the guides because x and y may name the centre, not the top left corner.
  art_left_ = guide_path_.DisplayLeft();
  art_top_ = guide_path_.DisplayTop();
  ApplyArtTransform();
  return true;
}

bool WordArt::Offset(float dx, float dy) {
  if (!CommitGuides()) return false;
  if (flags_ & kFlagLayoutPending) LayoutCaption();
  guide_path_.Offset(dx, dy);
  art_left_ += dx;
  art_top_ += dy;
  ApplyArtTransform();
  return true;
}

namespace {

// The caption's lines and the count n that counts: up to the last line that is not empty (a line
// of blanks counts).
QStringList CaptionLines(const QString& caption, int& count) {
  const QStringList lines = caption.split(QLatin1String("\r\n"));
  count = 0;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // An empty line between others keeps its place: "A", "", "B", "" gives a count of 3. The list
    // comes back whole, so callers must stay below the count.
    if (!lines[i].isEmpty()) count = static_cast<int>(i) + 1;
  }
  return lines;
}

std::unique_ptr<WordArtPath> LineOutline(const QString& text, const WordArtFont& font) {
  auto path = std::make_unique<WordArtPath>();
  path->Reset(1);
  const int style = (font.bold ? 1 : 0) | (font.italic ? 2 : 0);
  if (!path->Append_String(0, 0, text, font.name, font.size, style)) return nullptr;
  return path;
}

// Measures lines n-1 down to 0; the outline of line n-1 is made by the caller first.
void Measure(const QStringList& lines, int count, const WordArtFont& font, double indents, double spacing,
             Measured& out) {
  // The resize keeps the last line's outline, which the caller has already stored, so it is not
  // made twice.
  out.lines.resize(static_cast<size_t>(count));
  out.metrics.assign(static_cast<size_t>(count), LineMetrics{});
  for (int k = count - 1; k >= 0; --k) {
    auto& line = out.lines[static_cast<size_t>(k)];
    if (!line) line = LineOutline(lines[k], font);
    if (!line) continue;
    line->SetCachePathPoints(true);
    float left, top, width, height;
    line->GetBoundingBox(false, left, top, width, height, 0);
    if (height == 0) continue;
    const int glyphs = line->MarkerCount();
    LineMetrics& metrics = out.metrics[static_cast<size_t>(k)];
    // Left is added because glyph positions count from x 0, not from the outline's edge. Left 2,
    // width 98, indents 10 and five glyphs with spacing 3 give 125.
    metrics.width = static_cast<float>(left + width + indents + glyphs * spacing);
    metrics.top = top;
    metrics.bottom = top + height;
    float first_left = 0, first_width = 0;
    for (int i = 1; i <= glyphs; ++i) {
      float gl, gt, gw, gh;
      line->GetBoundingBox(false, gl, gt, gw, gh, i);
      metrics.bottom = std::max(metrics.bottom, gt + gh);
      if (i == 1) {
        first_left = gl;
        first_width = gw;
      }
    }
    // In right-to-left text the first glyph stands at the far right: with the line starting at 0,
    // a first glyph at 80 that is 12 wide passes the test. One such line sets the direction for
    // the whole caption.
    if (glyphs > 0 && first_left > left + first_width) out.right_to_left = true;
    out.cell = std::max(out.cell, metrics.bottom);
  }
}

}  // namespace

int WordArt::GetTextRECT(int& width, int& height) {
  // This comes before the caption check, so a missing guide, top or bottom, answers
  // kWordArtNoTopGuide even for an empty caption.
  if (!CommitGuides()) return kWordArtNoTopGuide;
  int count = 0;
  const QStringList lines = CaptionLines(caption_, count);
  if (count == 0) return kWordArtNoCaption;
  Measured measured;
  measured.lines.resize(static_cast<size_t>(count));
  measured.lines.back() = LineOutline(lines[count - 1], font_);
  if (!measured.lines.back()) return kWordArtNoOutline;
  guide_path_.SetCachePathPoints(true);
  if (guide_path_.Length(kTopGuideMarker) == 0) {
    guide_path_.SetCachePathPoints(false);
    return kWordArtNoTopGuide;
  }
  if (guide_path_.Length(kBottomGuideMarker) == 0) {
    guide_path_.SetCachePathPoints(false);
    return kWordArtNoBottomGuide;
  }
  Measure(lines, count, font_, static_cast<double>(indent_left_ + indent_right_), character_spacing_,
          measured);
  std::int64_t widest = 0;
  for (const LineMetrics& metrics : measured.metrics) {
    if (metrics.width > widest) widest = RoundHalfEven(metrics.width);
  }
  // Spacing lies only between lines: three lines with a cell of 30 and a spacing of 5 need 100.
  const float total =
      static_cast<float>(count - 1) * static_cast<float>(line_spacing_) + count * measured.cell;
  width = static_cast<int>(widest);
  height = static_cast<int>(RoundHalfEven(total));
  return kWordArtOk;
}

// Rebuilds art_path_ from the caption, glyph by glyph, and ends by moving the result to the
// remembered position.
int WordArt::LayoutCaption() {
  if (!CommitGuides()) return kWordArtNoTopGuide;
  int count = 0;
  const QStringList lines = CaptionLines(caption_, count);
  if (count == 0) return kWordArtNoCaption;
  Measured measured;
  measured.lines.resize(static_cast<size_t>(count));
  measured.lines.back() = LineOutline(lines[count - 1], font_);
  if (!measured.lines.back()) return kWordArtNoOutline;
  // Stays on for all the guide lookups below; every return after this point turns it off first.
  guide_path_.SetCachePathPoints(true);
  const auto h = static_cast<float>(guide_path_.Length(kTopGuideMarker));
  const auto l = static_cast<float>(guide_path_.Length(kBottomGuideMarker));
  if (h == 0 || l == 0) {
    guide_path_.SetCachePathPoints(false);
    return h == 0 ? kWordArtNoTopGuide : kWordArtNoBottomGuide;
  }
  Measure(lines, count, font_, static_cast<double>(indent_left_ + indent_right_), character_spacing_,
          measured);
  const float c = measured.cell;
  const auto spacing = static_cast<float>(line_spacing_);
  // Three lines with a cell of 30 and a spacing of -50 give -10, which is refused below because
  // total later serves as a divisor.
  const float total = count * c + (count - 1) * spacing;
  if (total <= 0 && c > 0) {
    // Only a strongly negative line spacing leaves glyphs no height to share out.
    guide_path_.SetCachePathPoints(false);
    return kWordArtNoHeight;
  }

  // No error is returned past this point, so a failed layout leaves the previous glyphs in place.
  art_path_.Reset(0);
  art_path_.SetAngle(guide_path_.Angle());
  art_path_.SetScaleX(guide_path_.ScaleX());
  art_path_.SetScaleY(guide_path_.ScaleY());
  const bool rtl = measured.right_to_left;
  const auto indent_left = static_cast<float>(indent_left_);
  const auto indent_right = static_cast<float>(indent_right_);
  const auto char_spacing = static_cast<float>(character_spacing_);

  for (int k = 0; k < count; ++k) {
    WordArtPath* line = measured.lines[static_cast<size_t>(k)].get();
    // A skipped line still uses up its k, so the lines below it keep their height.
    if (line == nullptr || lines[k].trimmed().isEmpty()) continue;
    const LineMetrics& metrics = measured.metrics[static_cast<size_t>(k)];
    const float w = metrics.width;
    if (w <= 0) continue;
    // t and o are the scale and offset along the bottom guide, of length l; b and u are those
    // along the top guide, of length h.
    float t, b, o = 0, u = 0;
    // A line longer than either guide is fitted even without the stretch bit: w 400 with l 300 and
    // h 500 gives t 0.75 and b 1.25.
    if ((alignment_ & kWordArtAlignStretch) || w > l || w > h) {
      t = l / w;
      b = h / w;
      const float indent = rtl ? indent_right : indent_left;
      o = t * indent;
      u = b * indent;
    } else {
      // The shorter guide carries the text at its own size and the longer one spreads it in
      // proportion: l 200 and h 300 give t 1 and b 1.5.
      if (l <= h) {
        b = h / l;
        t = 1;
      } else {
        b = 1;
        t = l / h;
      }
      const int low_bits = alignment_ & kAlignLowBits;
      const bool near_start = (low_bits == 0 && !rtl) || (low_bits == kWordArtAlignFar && rtl);
      const bool far_end = (low_bits == kWordArtAlignFar && !rtl) || (low_bits == 0 && rtl);
      if (near_start) {
        const float indent = rtl ? indent_right : indent_left;
        o = t * indent;
        u = b * indent;
      } else if (far_end) {
        const float indent = rtl ? indent_right : indent_left;
        // Since w holds both indents, left-to-right text ends one right indent before the guide
        // does. With l 200, t 1, w 120 and indents of 10, the offset is 90 and the 100 wide
        // outline ends at 190.
        o = l - t * (w - indent);
        u = h - b * (w - indent);
      } else if (low_bits == kWordArtAlignCentre) {
        o = (l - t * (w - indent_left - indent_right)) / 2;
        u = (h - b * (w - indent_left - indent_right)) / 2;
      }
      // Other low bits have no meaning: their offsets stay 0.
    }

    const int glyphs = line->MarkerCount();
    for (int i = 1; i <= glyphs; ++i) {
      const std::optional<RawPath> figures = line->ClonePath(i, false);
      if (!figures) continue;
      WordArtPath glyph;
      glyph.Reset(1);
      glyph.Append_Path(*figures, false, false);
      float gl, gt, gw, gh;
      glyph.GetBoundingBox(false, gl, gt, gw, gh, 0);
      // Blanks have no width and draw nothing, but they still count in i and so in the spacing.
      if (gw == 0) continue;
      float s = 0;
      if (rtl) {
        // Glyph 1 is the rightmost here, so it moves furthest and the last glyph by one spacing.
        s = static_cast<float>(RoundHalfEven(static_cast<double>(char_spacing) * (glyphs - i + 1)));
      } else if (char_spacing > 0) {
        // Rounding the product, not each gap, keeps errors from adding up: at 2.5 the second glyph
        // moves 2 and the fourth 8.
        s = static_cast<float>(RoundHalfEven(static_cast<double>(char_spacing) * (i - 1)));
      }
      const float a = gl + s;
      // With gl 20, gw 10, no spacing, b 2 and u 5, the glyph takes 45 to 65 along the top guide.
      const float d_tl = a * b + u;
      const float d_tr = d_tl + b * gw;
      const float d_bl = a * t + o;
      const float d_br = d_bl + t * gw;
      PathPoint ptl, ptr, pbl, pbr;
      guide_path_.NavigatePath(d_tl, ptl.x, ptl.y, kTopGuideMarker, false);
      guide_path_.NavigatePath(d_tr, ptr.x, ptr.y, kTopGuideMarker, false);
      guide_path_.NavigatePath(d_bl, pbl.x, pbl.y, kBottomGuideMarker, false);
      guide_path_.NavigatePath(d_br, pbr.x, pbr.y, kBottomGuideMarker, false);
      const auto y = static_cast<float>(k);
      // q and p are the glyph's upper and lower edge as shares of the way from the top guide to
      // the bottom one.
      float q, p;
      if (alignment_ & kWordArtAlignFullCell) {
        // For the second of two lines with a cell of 30 and a spacing of 10, total is 70, q is 40
        // / 70 and p is 1.
        q = (c + spacing) * y / total;
        p = (y * spacing + c * (y + 1)) / total;
      } else {
        // Taking off the line's top lifts its tallest glyph to the upper edge of the cell, while p
        // leaves the bottoms where they are.
        q = (gt - metrics.top + y * (c + spacing)) / total;
        p = (y * (c + spacing) + gt + gh) / total;
      }
      const auto along = [](const PathPoint& from, const PathPoint& to, float f) {
        return PathPoint{from.x + f * (to.x - from.x), from.y + f * (to.y - from.y)};
      };
      // Both arrays list top left, top right, bottom left, bottom right; the warp pairs them by
      // position.
      const std::array<PathPoint, 4> source{{{gl, gt}, {gl + gw, gt}, {gl, gt + gh}, {gl + gw, gt + gh}}};
      const std::array<PathPoint, 4> destination{
          {along(ptl, pbl, q), along(ptr, pbr, q), along(ptl, pbl, p), along(ptr, pbr, p)}};
      // A glyph whose warp fails (one of no height) stays where the text put it.
      glyph.WarpPath_PTR(source, destination, kPerspectiveWarp, kCornerOrder);
      if (const RawPath* warped = glyph.handle()) art_path_.Append_Path(*warped, false, false);
    }
  }

  guide_path_.SetCachePathPoints(false);
  // The pending flag must be gone before Move runs, since Move lays the caption out when it is set
  // and the two would call each other without end.
  flags_ = kFlagCaption | kFlagBottomGuide | kFlagTopGuide | kFlagCommitted;
  Move(art_left_, art_top_, false);
  return kWordArtOk;
}
