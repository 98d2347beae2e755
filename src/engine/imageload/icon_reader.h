// The third reader of the bitmap's sequence: ICO and CUR data. It picks the directory entry that best
// fits a requested size and makes it 32-bit premultiplied, from the entry's own alpha bytes at 32
// bits a pixel, from its AND mask otherwise; PNG-compressed entries go to the PNG reader.
#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <vector>

class AlphaBitmap;

class IconReader {
 public:
  struct Entry {
    int width_byte = 0;   // 0 means 256
    int height_byte = 0;  // 0 means 256
    int bit_count = 0;
    std::uint32_t bytes_in_resource = 0;
    std::uint32_t image_offset = 0;
    bool png = false;
    int EntryWidth() const { return width_byte == 0 ? 256 : width_byte; }
    int EntryHeight() const { return height_byte == 0 ? 256 : height_byte; }
  };

  // desired sizes below 1 mean 48. False: not icon data; True: claimed (host.handle() tells).
  bool LoadStream(QByteArrayView in_stream, int desired_width, int desired_height, AlphaBitmap& host);

  // The 1-based entry that best fits, or 0 for none.
  static int PickBestEntry(const std::vector<Entry>& entries, int desired_width, int desired_height);

 private:
  bool CheckPngEntry(QByteArrayView in, Entry& entry) const;
  bool ReadBitmapEntry(QByteArrayView in, const Entry& entry, AlphaBitmap& host) const;
  int type_ = 0;
};
