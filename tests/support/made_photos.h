// Photos that the photo code must cope with, made by the tests: a JPEG far over the pixel limit in one
// plain colour, written row by row so that no test holds its pixels (such a file compresses to a few
// megabytes), and a real JPEG cut short, as a broken-off copy leaves it. Header-only: its users link
// the imaging library, which brings libjpeg.
#pragma once

#include <QByteArray>
#include <QRgb>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

// A width x height JPEG of one colour at quality 80, 4:2:0; `progressive` writes it in several scans.
inline QByteArray PlainJpeg(int width, int height, QRgb colour, bool progressive = false) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 80, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(std::size_t(width) * 3);
  for (int x = 0; x < width; ++x) {
    row[std::size_t(x) * 3] = JSAMPLE(qRed(colour));
    row[std::size_t(x) * 3 + 1] = JSAMPLE(qGreen(colour));
    row[std::size_t(x) * 3 + 2] = JSAMPLE(qBlue(colour));
  }
  JSAMPROW rows[] = {row.data()};
  while (info.next_scanline < info.image_height) jpeg_write_scanlines(&info, rows, 1);
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
  std::free(buffer);
  return bytes;
}

// The first half of a photo's bytes: its header whole, its picture data ending early.
inline QByteArray CutInHalf(const QByteArray& photo) { return photo.left(photo.size() / 2); }
