// A bit writer for hand-made entry streams: values are appended most significant bit
// first, as the engine's reader takes them; the last byte is padded with zero bits.
#pragma once

#include <cstdint>
#include <vector>

namespace quilmar::dictionary::testing {

class BitWriter {
 public:
  // Appends the low count bits of value (count 0 to 32).
  BitWriter& put(std::uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) put_bit((value >> i) & 1u);
    return *this;
  }
  // Fills the last byte with 1 bits, for codes in which zero bits would decode to NUL.
  BitWriter& pad_with_ones() {
    while (bits_ % 8 != 0) put_bit(1);
    return *this;
  }
  std::size_t bit_count() const { return bits_; }
  std::vector<std::uint8_t> bytes() const { return bytes_; }

 private:
  void put_bit(std::uint32_t bit) {
    if (bits_ % 8 == 0) bytes_.push_back(0);
    if (bit) bytes_.back() = static_cast<std::uint8_t>(bytes_.back() | (0x80u >> (bits_ % 8)));
    ++bits_;
  }
  std::vector<std::uint8_t> bytes_;
  std::size_t bits_ = 0;
};

}  // namespace quilmar::dictionary::testing
