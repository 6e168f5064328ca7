// The bit reader of an entry stream. The stream is read most significant bit first, as
// one big-endian bit string: its bytes arrive in chunks of 512 through the engine's
// io_buffer and enter a bit buffer as 16-bit big-endian units, the odd last byte of a
// stream as a unit of 8 bits. Chunks are even, so they never split a unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "dictionary/dictionary_file.h"

namespace quilmar::dictionary {

class BitReader {
 public:
  BitReader(DictionaryFile& file, std::span<std::uint8_t> io_buffer, std::uint64_t offset, std::uint32_t length)
      : file_(file), io_(io_buffer), next_offset_(offset), unread_(length) {}

  // Sets value to the next count bits (0 to 16; 0 reads nothing and gives 0). False when
  // the stream has fewer bits left, or a chunk could not be read whole.
  bool bits(int count, std::uint32_t& value);

  // True when no bit of the stream is left.
  bool at_end() const { return bit_count_ == 0 && io_pos_ == io_end_ && unread_ == 0; }
  // Bits taken so far.
  std::uint64_t consumed() const { return consumed_; }

 private:
  bool refill();

  DictionaryFile& file_;
  std::span<std::uint8_t> io_;
  std::size_t io_pos_ = 0;
  std::size_t io_end_ = 0;
  std::uint64_t next_offset_;
  std::uint32_t unread_;  // stream bytes not yet read into io_buffer
  std::uint32_t bit_buffer_ = 0;  // the next bit_count_ bits, in its low bits
  int bit_count_ = 0;
  std::uint64_t consumed_ = 0;
};

}  // namespace quilmar::dictionary
