// The bit reader of an entry stream: the stream's bytes read most significant bit first,
// as one big-endian bit string, through a 64-bit window. The stream is a span of the
// mapped file; nothing past its end is read (a peek past the end sees zeros).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace quilmar::dictionary {

class BitReader {
 public:
  BitReader() = default;
  explicit BitReader(std::span<const std::uint8_t> stream) : data_(stream.data()), size_(stream.size()) {}

  // Sets value to the next count bits (0 to 16; 0 reads nothing and gives 0). False when
  // the stream has fewer bits left.
  bool bits(int count, std::uint32_t& value) {
    if (count <= 0) {
      value = 0;
      return true;
    }
    if (count > 16) return false;
    if (count_ < count) {
      refill();
      if (count_ < count) return false;
    }
    value = static_cast<std::uint32_t>(window_ >> (64 - count));
    take(count);
    return true;
  }

  // The next count bits (1 to 24) without taking them; bits past the end read as 0.
  std::uint32_t peek(int count) {
    if (count_ < count) refill();
    return static_cast<std::uint32_t>(window_ >> (64 - count));
  }
  // Takes count bits already seen by peek; count must not exceed remaining().
  void skip(int count) {
    if (count_ < count) refill();
    take(count);
  }

  // Fills the window so that it holds at least 32 bits, or every bit the stream has left.
  void fill() {
    if (count_ < 32) refill();
  }
  // Bits in the window; after fill(), fewer than 32 only when they are the stream's last.
  int window_bits() const { return count_; }
  // The next count bits in the window (1 to 32, at most window_bits()), not taken.
  std::uint32_t top(int count) const { return static_cast<std::uint32_t>(window_ >> (64 - count)); }
  // Takes count bits of the window (at most window_bits()).
  void drop(int count) { take(count); }

  std::uint64_t remaining() const { return static_cast<std::uint64_t>(count_) + 8 * (size_ - position_); }
  bool at_end() const { return count_ == 0 && position_ == size_; }
  // Bits taken so far.
  std::uint64_t consumed() const { return consumed_; }

 private:
  void refill() {
    if (position_ + 8 <= size_) {
      // Eight bytes at once, of which the whole ones that fit are kept.
      std::uint64_t next;
      std::memcpy(&next, data_ + position_, 8);
      next = __builtin_bswap64(next);
      const int bytes = (64 - count_) / 8;
      window_ |= next >> count_;
      count_ += 8 * bytes;
      position_ += static_cast<std::size_t>(bytes);
      if (count_ < 64) window_ &= ~(~std::uint64_t{0} >> count_);
      return;
    }
    while (count_ <= 56 && position_ < size_) {
      window_ |= std::uint64_t{data_[position_++]} << (56 - count_);
      count_ += 8;
    }
  }
  void take(int count) {
    window_ = count >= 64 ? 0 : window_ << count;
    count_ -= count;
    consumed_ += static_cast<std::uint64_t>(count);
  }

  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t position_ = 0;  // next byte to enter the window
  std::uint64_t window_ = 0;  // the next count_ bits, from its top
  int count_ = 0;
  std::uint64_t consumed_ = 0;
};

}  // namespace quilmar::dictionary
