// The open QUILMAR.DCT: a regular file opened read-only, whose bytes are read into memory
// once, piece by piece, as the searches first need them. Each piece costs one read; after
// that a leaf or stream is taken from memory. The memory is reserved for the whole file
// at opening, aligned to pages so that each piece lies on a page of its own, but only
// the pieces read take up room. A file that shrinks under the reader
// gives a short read, which ends that search quietly; nothing is ever read from a mapping
// that could vanish.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dictionary/damage.h"

namespace quilmar::dictionary {

// Returns a reservation of size bytes of pages to the system.
struct PageUnmap {
  std::size_t size = 0;
  void operator()(std::uint8_t* bytes) const;
};

class DictionaryFile {
 public:
  // Bytes read at a time; a piece is read whole the first time a search needs it.
  static constexpr std::size_t PIECE_SIZE = 4096;

  DictionaryFile() = default;
  ~DictionaryFile();
  DictionaryFile(DictionaryFile&& other) noexcept;
  DictionaryFile& operator=(DictionaryFile&& other) noexcept;
  DictionaryFile(const DictionaryFile&) = delete;
  DictionaryFile& operator=(const DictionaryFile&) = delete;

  // Opens read-only and learns the length. Damage::not_openable when it cannot be opened
  // or is no regular file (a directory, a device, a pipe).
  Damage open(const std::string& path);
  void close();
  bool is_open() const { return fd_ >= 0; }
  std::uint64_t length() const { return length_; }

  // The bytes from offset, length of them, read now where not read before; nullopt when
  // they lie outside the file's length at opening or cannot be read whole.
  std::optional<std::span<const std::uint8_t>> region(std::uint64_t offset, std::uint64_t length);
  // Reads straight from the file, bypassing the pieces; false unless out.size() arrive.
  bool read_direct(std::uint64_t offset, std::span<std::uint8_t> out) const;
  // Copies out.size() bytes from offset (through the pieces); false when they are not all
  // there.
  bool read_exact(std::uint64_t offset, std::span<std::uint8_t> out);

 private:
  bool load_piece(std::size_t piece);

  int fd_ = -1;
  std::uint64_t length_ = 0;
  std::unique_ptr<std::uint8_t[], PageUnmap> bytes_;  // length_ bytes, filled piece by piece
  std::vector<std::uint8_t> piece_state_;  // per piece: 0 not read, 1 read, 2 failed
};

}  // namespace quilmar::dictionary
