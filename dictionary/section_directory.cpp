// The section directory after total_size and the checksum section: reading and writing.
#include "dictionary/section_directory.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace quilmar::dictionary::sections {
namespace {

std::uint32_t get_u32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
         bytes[at + 3];
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void put_u16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

bool is_magic(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view magic) {
  return bytes.size() >= at + magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

bool name_char(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

bool fit_name(std::string_view name) {
  return !name.empty() && name.size() <= NAME_SIZE && std::all_of(name.begin(), name.end(), name_char);
}

// The name in its 8 bytes: name characters, then NUL padding only; nullopt otherwise.
std::optional<std::string> read_name(std::span<const std::uint8_t> bytes) {
  std::string name;
  std::size_t i = 0;
  for (; i < NAME_SIZE && bytes[i] != 0; ++i) {
    if (!name_char(static_cast<char>(bytes[i]))) return std::nullopt;
    name += static_cast<char>(bytes[i]);
  }
  for (; i < NAME_SIZE; ++i) {
    if (bytes[i] != 0) return std::nullopt;
  }
  if (name.empty()) return std::nullopt;
  return name;
}

std::size_t piece_count(std::uint32_t covered) {
  return (std::size_t{covered} + CHECKSUM_PIECE_SIZE - 1) / CHECKSUM_PIECE_SIZE;
}

}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  // zlib takes at most UINT_MAX bytes a call.
  while (!bytes.empty()) {
    const std::size_t n = std::min<std::size_t>(bytes.size(), std::numeric_limits<uInt>::max());
    crc = static_cast<std::uint32_t>(::crc32(crc, bytes.data(), static_cast<uInt>(n)));
    bytes = bytes.subspan(n);
  }
  return crc;
}

DirectoryState directory_offset(std::span<const std::uint8_t> last_8, std::uint64_t file_length,
                                std::uint32_t& offset) {
  if (last_8.size() != 8 || !is_magic(last_8, 4, END_MAGIC)) return DirectoryState::NONE;
  offset = get_u32(last_8, 0);
  if (std::uint64_t{offset} + DIRECTORY_HEAD + TRAILER_SIZE > file_length) return DirectoryState::DAMAGED;
  return DirectoryState::FOUND;
}

DirectoryState read_directory(std::span<const std::uint8_t> bytes, std::uint32_t directory_at,
                              std::uint32_t total_size, std::vector<Section>& out) {
  out.clear();
  if (bytes.size() < DIRECTORY_HEAD + TRAILER_SIZE || !is_magic(bytes, 0, DIRECTORY_MAGIC)) return DirectoryState::DAMAGED;
  const std::uint32_t version = (std::uint32_t{bytes[4]} << 8) | bytes[5];
  const std::size_t count = (std::size_t{bytes[6]} << 8) | bytes[7];
  if (version != DIRECTORY_VERSION || count > MAX_SECTIONS) return DirectoryState::DAMAGED;
  const std::size_t entries_end = DIRECTORY_HEAD + ENTRY_SIZE * count;
  if (bytes.size() != entries_end + TRAILER_SIZE) return DirectoryState::DAMAGED;
  if (get_u32(bytes, entries_end) != crc32(bytes.first(entries_end))) return DirectoryState::DAMAGED;
  if (get_u32(bytes, entries_end + 4) != directory_at || directory_at < total_size) return DirectoryState::DAMAGED;
  for (std::size_t k = 0; k < count; ++k) {
    const auto entry = bytes.subspan(DIRECTORY_HEAD + ENTRY_SIZE * k, ENTRY_SIZE);
    const auto name = read_name(entry);
    Section section{name.value_or(""), get_u32(entry, 8), get_u32(entry, 12), get_u32(entry, 16)};
    if (!name || find_section(out, section.name) != nullptr || section.offset < total_size ||
        std::uint64_t{section.offset} + section.length > directory_at) {
      return DirectoryState::DAMAGED;
    }
    out.push_back(std::move(section));
  }
  // No two sections share a byte.
  std::vector<const Section*> ordered;
  for (const Section& s : out) ordered.push_back(&s);
  std::sort(ordered.begin(), ordered.end(), [](const Section* a, const Section* b) { return a->offset < b->offset; });
  for (std::size_t k = 1; k < ordered.size(); ++k) {
    if (std::uint64_t{ordered[k - 1]->offset} + ordered[k - 1]->length > ordered[k]->offset) return DirectoryState::DAMAGED;
  }
  return DirectoryState::FOUND;
}

const Section* find_section(const std::vector<Section>& sections, std::string_view name) {
  for (const Section& section : sections) {
    if (section.name == name) return &section;
  }
  return nullptr;
}

std::optional<Checksums> read_checksums(std::span<const std::uint8_t> bytes, std::uint32_t section_offset) {
  if (bytes.size() < CHECKSUM_HEAD || get_u32(bytes, 0) != CHECKSUM_PIECE_SIZE) return std::nullopt;
  Checksums sums;
  sums.covered = get_u32(bytes, 4);
  sums.head_length = get_u32(bytes, 8);
  sums.head_crc = get_u32(bytes, 12);
  if (sums.covered != section_offset || sums.head_length > sums.covered) return std::nullopt;
  const std::size_t pieces = piece_count(sums.covered);
  if (bytes.size() != CHECKSUM_HEAD + 4 * pieces) return std::nullopt;
  sums.pieces.reserve(pieces);
  for (std::size_t k = 0; k < pieces; ++k) sums.pieces.push_back(get_u32(bytes, CHECKSUM_HEAD + 4 * k));
  return sums;
}

std::vector<std::uint8_t> checksum_section(std::span<const std::uint8_t> file, std::uint32_t head_length) {
  std::vector<std::uint8_t> out;
  const auto covered = static_cast<std::uint32_t>(file.size());
  put_u32(out, CHECKSUM_PIECE_SIZE);
  put_u32(out, covered);
  put_u32(out, head_length);
  put_u32(out, crc32(file.first(std::min<std::size_t>(head_length, file.size()))));
  for (std::size_t at = 0; at < file.size(); at += CHECKSUM_PIECE_SIZE) {
    put_u32(out, crc32(file.subspan(at, std::min<std::size_t>(CHECKSUM_PIECE_SIZE, file.size() - at))));
  }
  return out;
}

bool append_sections(std::vector<std::uint8_t>& file, const std::vector<NamedBytes>& named) {
  std::uint64_t end = file.size();
  for (const NamedBytes& section : named) end += section.bytes.size();
  end += DIRECTORY_HEAD + ENTRY_SIZE * named.size() + TRAILER_SIZE;
  if (named.size() > MAX_SECTIONS || end > std::numeric_limits<std::uint32_t>::max()) return false;
  for (std::size_t k = 0; k < named.size(); ++k) {
    if (!fit_name(named[k].name)) return false;
    for (std::size_t j = 0; j < k; ++j) {
      if (named[j].name == named[k].name) return false;
    }
  }
  std::vector<std::uint8_t> directory(DIRECTORY_MAGIC.begin(), DIRECTORY_MAGIC.end());
  put_u16(directory, DIRECTORY_VERSION);
  put_u16(directory, static_cast<std::uint32_t>(named.size()));
  for (const NamedBytes& section : named) {
    const auto offset = static_cast<std::uint32_t>(file.size());
    file.insert(file.end(), section.bytes.begin(), section.bytes.end());
    std::string name = section.name;
    name.resize(NAME_SIZE, '\0');
    directory.insert(directory.end(), name.begin(), name.end());
    put_u32(directory, offset);
    put_u32(directory, static_cast<std::uint32_t>(section.bytes.size()));
    put_u32(directory, crc32(section.bytes));
  }
  const auto directory_at = static_cast<std::uint32_t>(file.size());
  put_u32(directory, crc32(directory));
  put_u32(directory, directory_at);
  directory.insert(directory.end(), END_MAGIC.begin(), END_MAGIC.end());
  file.insert(file.end(), directory.begin(), directory.end());
  return true;
}

bool append_sections_with_checksums(std::vector<std::uint8_t>& file, std::vector<NamedBytes> named,
                                    std::uint32_t head_length) {
  // The sections are laid down first so that the checksums cover them; the checksum
  // section then goes at the end, as the last section.
  std::vector<std::uint8_t> laid = file;
  for (const NamedBytes& section : named) laid.insert(laid.end(), section.bytes.begin(), section.bytes.end());
  named.push_back({std::string(CHECKSUM_SECTION), checksum_section(laid, head_length)});
  return append_sections(file, named);
}

}  // namespace quilmar::dictionary::sections
