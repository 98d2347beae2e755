/*
 * Decodes DEFLATE data wrapped in a zlib stream into a caller's buffer and checks its Adler-32
 * trailer. Inflate resets the state, then takes block after block: stored ones are copied, coded
 * ones first select fixed or freshly read Huffman tables and then run InflateCodes up to the
 * end-of-block symbol. Coded data passes through one bit buffer, which has to be realigned to
 * whole bytes before a stored block or the trailer is read. Once a match runs past the buffer,
 * output goes to a ring window with a running checksum for the rest of the stream.
 */
#include "engine/imageload/inflate.h"

#include <algorithm>

namespace {
constexpr int kMaxCodeLength = 16;
constexpr int kEndOfBlock = 256;
constexpr int kHighestLengthSymbol = 285;
constexpr int kDeflate64LongLength = 258;
constexpr std::uint32_t kAdlerModulus = 65521;
// The farthest a back-reference reaches: distance code 31 with all its 14 extra bits.
constexpr std::size_t kWindowSize = 65536;
// Output past the buffer is decoded up to the buffer's own size, and at least this much, to reach
// the trailer; a stream holding more than that is taken as damaged.
constexpr std::uint64_t kLeastExcess = std::uint64_t{1} << 20;

// Indexed by the length symbol minus 257; the extra bits are added to the base. Symbol 266 has
// index 9, base 13 and one extra bit, so it stands for 13 or 14.
constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// RFC 1951's thirty distance codes and the two of Deflate64.
constexpr std::array<std::uint16_t, 32> kDistanceBase = {
    1,   2,   3,   4,   5,    7,    9,    13,   17,   25,   33,   49,    65,    97,    129,   193,
    257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 32769, 49153};
constexpr std::array<std::uint8_t, 32> kDistanceExtra = {
    0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14};
constexpr std::array<std::uint8_t, 19> kCodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                           11, 4,  12, 3, 13, 2, 14, 1, 15};

// DEFLATE sends a Huffman code from its top bit on, while the bit buffer is read from its low end,
// so a code is turned round before it indexes a table: 110 becomes 011.
std::uint32_t ReverseBits(std::uint32_t value, int n) {
  std::uint32_t result = 0;
  for (int i = 0; i < n; ++i) {
    result = (result << 1) | (value & 1);
    value >>= 1;
  }
  return result;
}
}  // namespace

std::uint32_t Adler32(std::span<const std::uint8_t> bytes) {
  constexpr std::uint32_t kModulus = kAdlerModulus;
  constexpr std::size_t kBlock = 5552;  // the most bytes before the sums can overflow 32 bits
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t end = std::min(bytes.size(), i + kBlock);
    for (; i < end; ++i) {
      a += bytes[i];
      b += a;
    }
    a %= kModulus;
    b %= kModulus;
  }
  return (b << 16) | a;
}

// Codes are canonical: shorter ones first, and in symbol order within a length. Lengths 1, 2, 2
// give the codes 0, 10 and 11, stored at the reversed indices 0, 1 and 3. No two codes share an
// index, because the shorter one would then be a prefix of the longer.
int Inflater::BuildHuffmanTable(Table& table, const std::uint8_t* code_lengths, int highest_symbol) {
  std::array<int, kMaxCodeLength + 1> count{};
  table.shortest = 0;
  table.longest = 0;
  for (int s = 0; s <= highest_symbol; ++s) {
    const int length = code_lengths[s];
    if (length > kMaxCodeLength) return 1;
    ++count[length];
    if (length == 0) continue;
    if (table.shortest == 0 || length < table.shortest) table.shortest = length;
    if (length > table.longest) table.longest = length;
  }
  // left counts the codes still free at a length: it doubles with each added bit and drops by the
  // codes used. For lengths 1, 2, 2 it goes 1, 1, 0, which is complete.
  int left = 1;
  for (int bits = 1; bits <= table.longest; ++bits) {
    left = 2 * left - count[bits];
    if (left < 0) return 2;  // over-subscribed
  }
  if (left != 0 || table.longest == 0) return 3;  // incomplete, or no codes at all
  table.lengths.assign(std::size_t{1} << table.longest, 0);
  table.symbols.assign(std::size_t{1} << table.longest, 0);
  std::array<std::uint32_t, kMaxCodeLength + 2> next_code{};
  std::uint32_t code = 0;
  // Symbols without a code were counted as well; left in, they would shift the first code of
  // length 1 and those after it.
  count[0] = 0;
  for (int bits = 1; bits <= table.longest; ++bits) {
    code = (code + count[bits - 1]) << 1;
    next_code[bits] = code;
  }
  for (int s = 0; s <= highest_symbol; ++s) {
    const int length = code_lengths[s];
    if (length == 0) continue;
    const std::uint32_t index = ReverseBits(next_code[length]++, length);
    table.lengths[index] = std::uint8_t(length);
    table.symbols[index] = std::uint16_t(s);
  }
  return 0;
}

// Running out of input is no error here, because the last code may be shorter than the bits asked
// for; the callers compare bit_count_ themselves. With n at most 16 the buffer never holds more
// than 23 bits.
void Inflater::NeedBits(int n) {
  while (bit_count_ < n && in_pos_ < in_.size()) {
    bit_buffer_ |= std::uint64_t{in_[in_pos_++]} << bit_count_;
    bit_count_ += 8;
  }
}

// Asking for 0 bits succeeds with value 0, so codes without extra bits need no special case.
bool Inflater::GetBits(int n, std::uint32_t& value) {
  NeedBits(n);
  if (bit_count_ < n) return false;
  value = std::uint32_t(bit_buffer_ & ((std::uint64_t{1} << n) - 1));
  bit_buffer_ >>= n;
  bit_count_ -= n;
  return true;
}

// Tries each length from the shortest up. An entry counts only if its stored length equals the one
// tried; otherwise the index belongs to a longer code whose upper bits have not been looked at
// yet.
bool Inflater::DecodeSymbol(const Table& table, int& symbol) {
  NeedBits(table.longest);
  for (int length = table.shortest; length <= table.longest && length <= bit_count_; ++length) {
    const std::size_t index = bit_buffer_ & ((std::uint64_t{1} << length) - 1);
    if (table.lengths[index] == length) {
      symbol = table.symbols[index];
      bit_buffer_ >>= length;
      bit_count_ -= length;
      return true;
    }
  }
  return false;
}

// Symbols 286 and 287 get codes too, since the set would be incomplete without them and
// BuildHuffmanTable would refuse it; InflateCodes rejects them when they turn up.
void Inflater::UseFixedTables() {
  if (!fixed_built_) {
    std::array<std::uint8_t, 288> lengths{};
    for (int s = 0; s < 288; ++s) lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    BuildHuffmanTable(fixed_literal_, lengths.data(), 287);
    std::array<std::uint8_t, 32> distance_lengths;
    distance_lengths.fill(5);
    BuildHuffmanTable(fixed_distance_, distance_lengths.data(), 31);
    fixed_built_ = true;
  }
  current_literal_ = &fixed_literal_;
  current_distance_ = &fixed_distance_;
}

int Inflater::ReadDynamicTables() {
  std::uint32_t hlit = 0, hdist = 0, hclen = 0;
  if (!GetBits(5, hlit) || !GetBits(5, hdist) || !GetBits(4, hclen)) return 1;
  const int literal_count = int(hlit) + 257;
  const int distance_count = int(hdist) + 1;
  std::array<std::uint8_t, 19> code_length_lengths{};
  for (std::uint32_t i = 0; i < hclen + 4; ++i) {
    std::uint32_t length = 0;
    if (!GetBits(3, length)) return 1;
    code_length_lengths[kCodeLengthOrder[i]] = std::uint8_t(length);
  }
  Table code_lengths;
  if (BuildHuffmanTable(code_lengths, code_length_lengths.data(), 18) != 0) return 2;
  // Literal and distance lengths share one array because a repeat may run across the border
  // between them.
  std::array<std::uint8_t, 320> lengths{};  // 288 + 32 at most
  const int total = literal_count + distance_count;
  int n = 0;
  while (n < total) {
    int symbol = 0;
    if (!DecodeSymbol(code_lengths, symbol)) return 3;
    if (symbol < 16) {
      lengths[n++] = std::uint8_t(symbol);
      continue;
    }
    std::uint32_t extra = 0;
    int repeat = 0;
    std::uint8_t value = 0;
    if (symbol == 16) {
      if (n == 0 || !GetBits(2, extra)) return 4;
      value = lengths[n - 1];
      repeat = 3 + int(extra);
    } else if (symbol == 17) {
      if (!GetBits(3, extra)) return 4;
      repeat = 3 + int(extra);
    } else {
      if (!GetBits(7, extra)) return 4;
      repeat = 11 + int(extra);
    }
    // Besides refusing damaged data, this keeps n inside the array.
    if (n + repeat > total) return 5;
    while (repeat-- > 0) lengths[n++] = value;
  }
  if (BuildHuffmanTable(literal_, lengths.data(), literal_count - 1) != 0) return 6;
  if (BuildHuffmanTable(distance_, lengths.data() + literal_count, distance_count - 1) != 0) return 7;
  current_literal_ = &literal_;
  current_distance_ = &distance_;
  return 0;
}

bool Inflater::Stored() {
  // Whole bytes still in the bit buffer go back to the input.
  in_pos_ -= std::size_t(bit_count_ / 8);
  // The rest of the current byte is padding, as a stored block's length starts on a byte boundary.
  bit_buffer_ = 0;
  bit_count_ = 0;
  if (in_.size() - in_pos_ < 4) return false;
  const std::uint32_t len = in_[in_pos_] | std::uint32_t(in_[in_pos_ + 1]) << 8;
  const std::uint32_t nlen = in_[in_pos_ + 2] | std::uint32_t(in_[in_pos_ + 3]) << 8;
  in_pos_ += 4;
  // The length is sent a second time with its bits inverted: 5 comes with 0xFFFA.
  if (len != (~nlen & 0xFFFFu)) return false;
  if (in_.size() - in_pos_ < len) return false;
  if (overflowed_) {
    for (std::uint32_t i = 0; i < len; ++i)
      if (!PutExcess(in_[in_pos_ + i])) return false;
    in_pos_ += len;
    return true;
  }
  // A stored block has to fit whole; it does not start the excess as a back-reference does.
  if (out_.size() - out_pos_ < len) return false;
  std::copy_n(in_.begin() + std::ptrdiff_t(in_pos_), len, out_.begin() + std::ptrdiff_t(out_pos_));
  in_pos_ += len;
  out_pos_ += len;
  return true;
}

// Must run when the buffer is full, because the checksum is seeded from all of out_. The window
// needs no copy of the buffer, since ExcessByteBack reads the older bytes from out_ itself.
void Inflater::StartExcess() {
  overflowed_ = true;
  window_.assign(kWindowSize, 0);
  const std::uint32_t adler = Adler32(out_);
  adler_a_ = adler & 0xFFFFu;
  adler_b_ = adler >> 16;
  most_excess_ = std::max<std::uint64_t>(out_.size(), kLeastExcess);
}

// The window is a ring: excess byte 65536 overwrites byte 0. No distance is above 65536, so the
// lost byte is not needed again.
bool Inflater::PutExcess(std::uint8_t byte) {
  if (excess_ >= most_excess_) return false;
  window_[excess_ % kWindowSize] = byte;
  ++excess_;
  adler_a_ = (adler_a_ + byte) % kAdlerModulus;
  adler_b_ = (adler_b_ + adler_a_) % kAdlerModulus;
  return true;
}

// With a buffer of 10 and 2 excess bytes, distance 1 is window byte 1, while distance 5 is out_[10
// - 3]. InflateCodes has checked that the distance does not go back before the first byte.
std::uint8_t Inflater::ExcessByteBack(std::size_t distance) const {
  if (distance <= excess_) return window_[(excess_ - distance) % kWindowSize];
  return out_[out_.size() - (distance - excess_)];
}

bool Inflater::InflateCodes(bool deflate64_lengths) {
  while (true) {
    int symbol = 0;
    if (!DecodeSymbol(*current_literal_, symbol)) return false;
    if (symbol < kEndOfBlock) {
      if (overflowed_) {
        if (!PutExcess(std::uint8_t(symbol))) return false;
      } else {
        if (out_pos_ >= out_.size()) return false;  // a literal beyond the output
        out_[out_pos_++] = std::uint8_t(symbol);
      }
      continue;
    }
    if (symbol == kEndOfBlock) return true;
    if (symbol > kHighestLengthSymbol) return false;
    std::uint32_t extra = 0;
    const int code = symbol - 257;
    if (!GetBits(kLengthExtra[code], extra)) return false;
    std::uint32_t length = kLengthBase[code] + extra;
    if (deflate64_lengths && length == kDeflate64LongLength) {
      if (!GetBits(16, extra)) return false;
      length = 3 + extra;
    }
    int distance_symbol = 0;
    if (!DecodeSymbol(*current_distance_, distance_symbol) || distance_symbol > 31) return false;
    if (!GetBits(kDistanceExtra[distance_symbol], extra)) return false;
    const std::size_t distance = kDistanceBase[distance_symbol] + extra;
    if (distance > out_pos_ + excess_) return false;
    std::uint32_t i = 0;
    // One byte at a time, since source and target may overlap: distance 1 with length 4 repeats
    // the last byte four times.
    for (; i < length && out_pos_ < out_.size(); ++i, ++out_pos_) out_[out_pos_] = out_[out_pos_ - distance];
    if (i == length) continue;
    // The buffer is full here and part of the match is left. out_pos_ now stays at the end, so
    // later matches skip the loop above and go to the excess whole.
    if (!overflowed_) StartExcess();
    for (; i < length; ++i)
      if (!PutExcess(ExcessByteBack(distance))) return false;
  }
}

bool Inflater::Inflate(std::span<std::uint8_t> output, std::span<const std::uint8_t> input,
                       bool deflate64_lengths) {
  out_ = output;
  in_ = input;
  in_pos_ = 2;  // the zlib header is not looked at; the trailer is
  out_pos_ = 0;
  bit_buffer_ = 0;
  bit_count_ = 0;
  fixed_built_ = false;
  overflowed_ = false;
  excess_ = 0;
  window_.clear();
  if (in_.size() < 2) return false;
  bool final_block = false;
  while (!final_block) {
    std::uint32_t final_bit = 0, type = 0;
    if (!GetBits(1, final_bit) || !GetBits(2, type)) return false;
    final_block = final_bit != 0;
    if (type == 0) {
      if (!Stored()) return false;
    } else if (type == 3) {
      return false;
    } else {
      if (type == 1) {
        UseFixedTables();
      } else if (ReadDynamicTables() != 0) {
        return false;
      }
      if (!InflateCodes(deflate64_lengths)) return false;
    }
  }
  // The Adler-32 trailer follows on the next byte boundary, most significant byte first.
  in_pos_ -= std::size_t(bit_count_ / 8);
  if (in_.size() - in_pos_ < 4) return false;
  const std::uint32_t stored = std::uint32_t(in_[in_pos_]) << 24 | std::uint32_t(in_[in_pos_ + 1]) << 16 |
                               std::uint32_t(in_[in_pos_ + 2]) << 8 | in_[in_pos_ + 3];
  // Only the bytes produced are summed, so a stream shorter than the buffer can still match.
  const std::uint32_t produced = overflowed_ ? (adler_b_ << 16 | adler_a_) : Adler32(out_.first(out_pos_));
  return stored == produced;
}
