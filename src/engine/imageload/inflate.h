// The PNG reader's own DEFLATE decoder for zlib streams, used when zlib's uncompress fails. It writes
// into a buffer whose size is known in advance, accepts only complete Huffman codes, decodes the two
// Deflate64 distance codes, and checks the Adler-32 trailer, so damaged data fails here as it does in
// zlib.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class Inflater {
 public:
  // True when the stream reached its final block without error and its trailer matched. Output
  // already written stays in the buffer; a stream that ends early leaves the rest untouched. A
  // literal beyond the buffer fails; once a back-reference has filled it, the rest of the stream is
  // still decoded (not kept) so that the trailer is checked over everything the stream holds.
  bool Inflate(std::span<std::uint8_t> output, std::span<const std::uint8_t> input, bool deflate64_lengths);

  struct Table {
    std::vector<std::uint8_t> lengths;  // per index: the length of the code stored there, 0 for none
    std::vector<std::uint16_t> symbols;
    int shortest = 0;
    int longest = 0;
  };
  // 0 when the code lengths make a complete prefix code; the table is then indexed by the code's bits
  // in reading order.
  static int BuildHuffmanTable(Table& table, const std::uint8_t* code_lengths, int highest_symbol);

 private:
  bool GetBits(int n, std::uint32_t& value);
  void NeedBits(int n);
  bool DecodeSymbol(const Table& table, int& symbol);
  int ReadDynamicTables();
  void UseFixedTables();
  bool InflateCodes(bool deflate64_lengths);
  bool Stored();
  // Output past the end of the buffer: kept only in a window for later back-references, and added
  // to the running Adler-32.
  void StartExcess();
  bool PutExcess(std::uint8_t byte);
  std::uint8_t ExcessByteBack(std::size_t distance) const;

  std::span<std::uint8_t> out_;
  std::span<const std::uint8_t> in_;
  std::size_t in_pos_ = 0;
  std::size_t out_pos_ = 0;
  std::uint64_t bit_buffer_ = 0;
  int bit_count_ = 0;
  Table literal_;
  Table distance_;
  Table fixed_literal_;
  Table fixed_distance_;
  bool fixed_built_ = false;
  const Table* current_literal_ = nullptr;
  const Table* current_distance_ = nullptr;
  bool overflowed_ = false;
  std::uint64_t excess_ = 0;
  std::uint64_t most_excess_ = 0;
  std::vector<std::uint8_t> window_;
  std::uint32_t adler_a_ = 1;
  std::uint32_t adler_b_ = 0;
};

// Adler-32 of bytes, the zlib stream's trailer.
std::uint32_t Adler32(std::span<const std::uint8_t> bytes);
