// The sections after total_size: named blocks of bytes that a compiler may add behind
// the file the design describes, found through one directory at the very end of the
// file. Readers of the design stop at total_size and never see them; a file without a
// directory (one written by another compiler of the format) is read as before.
//
// Layout (integers unsigned and big-endian, offsets from the start of the file):
//   [0, total_size)        the design's file
//   the sections           anywhere from total_size up to the directory, each one run of
//                          bytes; the checksum section, when there is one, is the last
//   the directory, to the end of the file:
//     0   4  "QDIR"
//     4   2  version, 1
//     6   2  N, the number of sections (at most MAX_SECTIONS)
//     8   N x 20: name (8 bytes: letters, digits and '_', NUL-padded), offset (4),
//             length (4), CRC-32 of the section's bytes (4)
//     8+20N   4  CRC-32 of the directory from its "QDIR" up to here
//     12+20N  4  the directory's own offset
//     16+20N  4  "QEND": the last bytes of the file
// A reader finds the directory from the file's last 8 bytes. A file whose last four
// bytes are not "QEND" has no directory; one whose directory or a section breaks these
// rules (a CRC that does not match, a section outside [total_size, directory), a
// section over another) is damaged.
//
// The checksum section, named CHECKSUM, lets a reader trust what it reads without
// reading the whole file:
//   0   4  piece size P (4096)
//   4   4  C, the bytes covered: the pieces cover [0, C), where C is the section's own
//          offset, so every byte before it (the design's file and the sections written
//          before it) is covered; the section itself and the directory are covered by
//          the directory's CRCs
//   8   4  H, the length of the header and the load image (resident_size +
//          block_area_size)
//   12  4  CRC-32 of [0, H), checked at opening
//   16  ceil(C / P) x 4: CRC-32 of each piece [kP, min((k+1)P, C)), checked the first
//          time the piece is read
// CRC-32 is zlib's (the polynomial of ISO 3309 and PNG).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quilmar::dictionary::sections {

inline constexpr std::string_view DIRECTORY_MAGIC = "QDIR";
inline constexpr std::string_view END_MAGIC = "QEND";
inline constexpr std::uint16_t DIRECTORY_VERSION = 1;
inline constexpr std::size_t DIRECTORY_HEAD = 8;
inline constexpr std::size_t ENTRY_SIZE = 20;
inline constexpr std::size_t NAME_SIZE = 8;
inline constexpr std::size_t TRAILER_SIZE = 12;  // directory CRC, directory offset, "QEND"
inline constexpr std::size_t MAX_SECTIONS = 64;

inline constexpr std::string_view CHECKSUM_SECTION = "CHECKSUM";
inline constexpr std::uint32_t CHECKSUM_PIECE_SIZE = 4096;
inline constexpr std::size_t CHECKSUM_HEAD = 16;

// CRC-32 of bytes, going on from crc (0 to start).
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

struct Section {
  std::string name;
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
  std::uint32_t crc = 0;
};

// What the end of a file says about a directory.
enum class DirectoryState { NONE, FOUND, DAMAGED };

// The directory's offset from the file's last 8 bytes (file_length of them in all); NONE
// when they do not end in "QEND", DAMAGED when the offset is impossible.
DirectoryState directory_offset(std::span<const std::uint8_t> last_8, std::uint64_t file_length,
                                std::uint32_t& offset);

// Reads the directory from its bytes (from its offset to the end of the file) against
// total_size; DAMAGED unless every rule above holds.
DirectoryState read_directory(std::span<const std::uint8_t> bytes, std::uint32_t directory_at,
                              std::uint32_t total_size, std::vector<Section>& out);

// The section of that name; nullptr when there is none.
const Section* find_section(const std::vector<Section>& sections, std::string_view name);

// The checksum section, read.
struct Checksums {
  std::uint32_t covered = 0;     // C
  std::uint32_t head_length = 0; // H
  std::uint32_t head_crc = 0;
  std::vector<std::uint32_t> pieces;
};

// Reads the checksum section's bytes (already checked against the directory's CRC) found
// at section_offset; nullopt when they break the layout above.
std::optional<Checksums> read_checksums(std::span<const std::uint8_t> bytes, std::uint32_t section_offset);

// The bytes of a checksum section for a file whose first covered bytes are file (the
// sections before it included) and whose load image is head_length bytes.
std::vector<std::uint8_t> checksum_section(std::span<const std::uint8_t> file, std::uint32_t head_length);

// Appends the named sections (names as above, each at most 8 characters) and the
// directory to file, whose first total_size bytes are the design's file; the sections go
// in the order given. false, nothing appended, when a name is unfit or the file would
// pass 4 GiB.
struct NamedBytes {
  std::string name;
  std::vector<std::uint8_t> bytes;
};
bool append_sections(std::vector<std::uint8_t>& file, const std::vector<NamedBytes>& named);

// Appends the checksum section over everything file holds so far (the design's file and
// the sections given), then the directory: what the compiler writes.
bool append_sections_with_checksums(std::vector<std::uint8_t>& file, std::vector<NamedBytes> named,
                                    std::uint32_t head_length);

}  // namespace quilmar::dictionary::sections
