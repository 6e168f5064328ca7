// The most-significant-bit-first bit writer.
#include "builder/bit_writer.h"

namespace quilmar::builder {

void BitWriter::put(std::uint32_t value, int count) {
  for (int i = count - 1; i >= 0; --i) {
    const auto bit = static_cast<std::uint8_t>((value >> i) & 1u);
    // A byte is started only when a bit needs it. On an empty writer, put(5, 3) sets bits 7 and 5,
    // giving 0xA0.
    if (bit_count_ % 8 == 0) bytes_.push_back(0);
    bytes_.back() = static_cast<std::uint8_t>(bytes_.back() | (bit << (7 - bit_count_ % 8)));
    ++bit_count_;
  }
}

}  // namespace quilmar::builder
