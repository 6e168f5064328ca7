// Bits of an entry stream, most significant first, through a 16-bit unit buffer and
// 512-byte chunks. A chunk that fails or arrives short ends the stream.
#include "dictionary/bit_reader.h"

#include <algorithm>

#include "dictionary/format.h"

namespace quilmar::dictionary {

bool BitReader::refill() {
  if (io_pos_ == io_end_) {
    if (unread_ == 0) return false;
    const std::size_t chunk = std::min<std::size_t>({format::CHUNK_SIZE, unread_, io_.size()});
    if (!file_.read_exact(next_offset_, io_.first(chunk))) {
      unread_ = 0;
      return false;
    }
    next_offset_ += chunk;
    unread_ -= static_cast<std::uint32_t>(chunk);
    io_pos_ = 0;
    io_end_ = chunk;
  }
  if (io_end_ - io_pos_ >= 2) {
    bit_buffer_ = (bit_buffer_ << 16) | (std::uint32_t{io_[io_pos_]} << 8) | io_[io_pos_ + 1];
    io_pos_ += 2;
    bit_count_ += 16;
  } else {
    bit_buffer_ = (bit_buffer_ << 8) | io_[io_pos_];
    io_pos_ += 1;
    bit_count_ += 8;
  }
  return true;
}

bool BitReader::bits(int count, std::uint32_t& value) {
  if (count <= 0) {
    value = 0;
    return true;
  }
  if (count > format::MAX_NODE_BITS) return false;
  // At most 15 bits wait in the buffer when it is refilled, so 31 bits always fit.
  while (bit_count_ < count) {
    if (!refill()) return false;
  }
  bit_count_ -= count;
  value = (bit_buffer_ >> bit_count_) & ((std::uint32_t{1} << count) - 1);
  bit_buffer_ &= (std::uint32_t{1} << bit_count_) - 1;
  consumed_ += static_cast<std::uint64_t>(count);
  return true;
}

}  // namespace quilmar::dictionary
