// The open QUILMAR.DCT: a regular file opened read-only, whose bytes are read into memory
// once, piece by piece, as the searches first need them. Each piece costs one read; after
// that a leaf or stream is taken from memory. The memory is reserved for the whole file
// at opening, aligned to pages so that each piece lies on a page of its own, but only
// the pieces read take up room. A file that shrinks under the reader
// gives a short read, which ends that search quietly; nothing is ever read from a mapping
// that could vanish.
//
// A file with a checksum section (dictionary/section_directory.h) is checked as it is
// read: the directory and the checksum table at opening, the header and load image when
// the loader hands them over, and each piece the first time it is read. A piece whose
// checksum does not match is never handed out, and the damage is kept for the caller
// to name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dictionary/damage.h"
#include "dictionary/page_memory.h"
#include "dictionary/section_directory.h"

namespace quilmar::dictionary {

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

  // Opens read-only, learns the length and reads the section directory and checksums
  // when the file has them. Damage::not_openable when it cannot be opened or is no
  // regular file (a directory, a device, a pipe); bad_sections when its directory or
  // checksum table is damaged.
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

  bool has_checksums() const { return checksums_.has_value(); }
  // The sections after total_size; empty for a file without a directory.
  const std::vector<sections::Section>& sections() const { return sections_; }
  // Checks the header and load image, given as the bytes from offset 0 (at least as many
  // as were loaded; the rest is read here): bad_checksum when they do not match, none
  // when they match or the file has no checksums.
  Damage verify_load_image(std::span<const std::uint8_t> from_start) const;
  // The first damage met while reading pieces (bad_checksum), none while there is none.
  Damage damage() const { return damage_; }

 private:
  // Reads the unread pieces first to last (each run of them at once); true when all of
  // them are read and sound.
  bool load_pieces(std::size_t first, std::size_t last);
  // Whether a piece just read matches its checksum (true when it has none).
  bool piece_sound(std::size_t piece);
  Damage read_sections();

  int fd_ = -1;
  std::uint64_t length_ = 0;
  PageMemory bytes_;  // length_ bytes, filled piece by piece
  std::vector<std::uint8_t> piece_state_;  // per piece: 0 not read, 1 read, 2 failed
  std::vector<sections::Section> sections_;
  std::optional<sections::Checksums> checksums_;
  Damage damage_ = Damage::none;
};

}  // namespace quilmar::dictionary
