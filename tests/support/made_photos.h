// Photos that the photo code must cope with, made by the tests through libjpeg (the program itself
// writes none of them): JPEGs of one colour in any of libjpeg's colour spaces (CMYK stored inverted,
// as the common writers store it; grey), written row by row so that no test holds the pixels of one
// far over the pixel limit (such a file compresses to a few megabytes), a JPEG's coefficients written
// again in other scans (progressive, a scan per component, restart markers), and a real JPEG cut
// short, as a broken-off copy leaves it. Header-only: its users link the imaging library, which brings
// libjpeg.
#pragma once

#include <QByteArray>
#include <QRgb>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

// A w x h JPEG at quality 95, every pixel the given components (as many as the colour space has);
// `progressive` writes it in several scans.
inline QByteArray RawJpeg(int w, int h, J_COLOR_SPACE space, std::vector<unsigned char> pixel,
                          bool progressive = false) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = JDIMENSION(w);
  info.image_height = JDIMENSION(h);
  info.input_components = int(pixel.size());
  info.in_color_space = space;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row;
  for (int x = 0; x < w; ++x) row.insert(row.end(), pixel.begin(), pixel.end());
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
  std::free(out);
  return bytes;
}

// A width x height RGB JPEG of one colour.
inline QByteArray PlainJpeg(int width, int height, QRgb colour, bool progressive = false) {
  return RawJpeg(width, height, JCS_RGB,
                 {static_cast<unsigned char>(qRed(colour)), static_cast<unsigned char>(qGreen(colour)),
                  static_cast<unsigned char>(qBlue(colour))},
                 progressive);
}

// The first half of a photo's bytes: its header whole, its picture data ending early.
inline QByteArray CutInHalf(const QByteArray& photo) { return photo.left(photo.size() / 2); }

// A JPEG's coefficients written again in other scans, its pixels unchanged: libjpeg's progressive
// script when `scans` is empty, else the given one (sequential when every scan runs 0..63), with
// optimal Huffman tables and a restart marker every `restart_rows` rows of blocks when not 0.
inline QByteArray RescannedJpeg(const QByteArray& jpeg, const std::vector<jpeg_scan_info>& scans = {},
                                int restart_rows = 0) {
  jpeg_decompress_struct in;
  jpeg_error_mgr in_errors;
  in.err = jpeg_std_error(&in_errors);
  jpeg_create_decompress(&in);
  jpeg_mem_src(&in, reinterpret_cast<const unsigned char*>(jpeg.constData()),
               static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&in, TRUE);
  jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&in);
  jpeg_compress_struct out;
  jpeg_error_mgr out_errors;
  out.err = jpeg_std_error(&out_errors);
  jpeg_create_compress(&out);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&out, &buffer, &size);
  jpeg_copy_critical_parameters(&in, &out);
  out.optimize_coding = TRUE;
  out.restart_in_rows = restart_rows;
  if (scans.empty()) {
    jpeg_simple_progression(&out);
  } else {
    out.scan_info = scans.data();
    out.num_scans = static_cast<int>(scans.size());
  }
  jpeg_write_coefficients(&out, coefficients);
  jpeg_finish_compress(&out);
  jpeg_destroy_compress(&out);
  jpeg_finish_decompress(&in);
  jpeg_destroy_decompress(&in);
  QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
  std::free(buffer);
  return bytes;
}
