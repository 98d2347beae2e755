// A picture shrunk by a whole factor while it is decoded a band at a time, so that a thumbnail of a
// huge photo never holds the photo's pixels: each pixel of the shrunk picture is the mean of the block of
// factor x factor pixels it covers (fewer at the right and bottom edges), transparency weighing colour.
#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

class BandShrinker {
 public:
  // A picture of width x height shrunk by `factor` (1 or more); transparent ones keep their alpha.
  BandShrinker(int width, int height, int factor, bool alpha);

  // The shrunk picture's size, for a picture of `length` pixels along one side.
  static int ShrunkLength(int length, int factor) { return (length + factor - 1) / factor; }
  // The bytes it holds while it shrinks: its picture and the sums of one of its rows.
  static std::int64_t HeldBytes(int width, int height, int factor);

  bool IsNull() const { return picture_.isNull(); }
  // Takes the first `rows` rows of `band` (32-bit, the picture's width) as the rows from `first_row` on;
  // the bands come from the top down.
  void Take(const QImage& band, int first_row, int rows);
  // The shrunk picture, once the last band was taken: Format_ARGB32 where it keeps alpha, else
  // Format_RGB32.
  const QImage& Picture() const { return picture_; }

 private:
  void Flush();

  int width_, height_, factor_;
  bool alpha_;
  QImage picture_;
  std::vector<std::uint64_t> sums_;  // four for each pixel of the row being summed
  int row_ = -1;                     // that row, or -1 before the first band
  int rows_summed_ = 0;
};
