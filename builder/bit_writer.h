// A bit stream written most significant bit first, byte by byte: the order in which the
// engine reads entry streams.
#pragma once

#include <cstdint>
#include <vector>

namespace quilmar::builder {

class BitWriter {
 public:
  // Appends the low count bits of value (count 0 to 32), the highest of them first.
  void put(std::uint32_t value, int count);
  std::uint64_t bit_count() const { return bit_count_; }
  // Bits needed to fill the last byte (0 to 7).
  int bits_to_byte() const { return static_cast<int>((8 - bit_count_ % 8) % 8); }
  // The bytes written; a partial last byte has its free low bits zero.
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::uint64_t bit_count_ = 0;
};

}  // namespace quilmar::builder
