// The suggestion section (named SUGGEST in the section directory after total_size): per
// language, the headwords as a trie of their folded forms, so that the headwords within a
// few edits of a word are found by walking only the branches that can still come within
// the limit, without decoding the dictionary's entries. The compiler writes it from the
// entries of the file it has just written; the engine reads it in place.
//
// Integers are unsigned and big-endian, as in the rest of QUILMAR.DCT.
//   0   2  version, SUGGESTION_VERSION
//   2   2  L, the number of languages (LANGUAGES)
//   4   L x 8: offset (from the section's start) and length of each language's node list
//          ('A' first)
// A node list is nodes one after another; a node is
//   1 byte   its character: the next character of the folded headwords below it
//   1 byte   flags: HAS_WORDS, HAS_CHILDREN (others 0)
//   words    when HAS_WORDS: varint n (1 or more), then n headwords whose folded form is
//            the path to this node, in the listing's order: varint meanings, varint d,
//            then d x (varint position, byte): where the headword as stored differs
//            from its folded form, in ascending positions
//   children when HAS_CHILDREN: varint size, then size bytes: the node list below
// Varints are 7 bits a byte, the least significant group first, the top bit set on every
// byte but the last; at most 5 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quilmar::dictionary::suggestion_format {

inline constexpr std::string_view SECTION_NAME = "SUGGEST";
inline constexpr std::uint32_t SUGGESTION_VERSION = 1;
inline constexpr std::uint32_t LANGUAGES = 5;
inline constexpr std::size_t HEAD_SIZE = 4 + 8 * LANGUAGES;

inline constexpr std::uint8_t HAS_WORDS = 0x01;
inline constexpr std::uint8_t HAS_CHILDREN = 0x02;

inline constexpr std::size_t MAX_VARINT_BYTES = 5;

inline void put_varint(std::vector<std::uint8_t>& out, std::uint32_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(value));
}

// Reads a varint at at, moving at past it; false when it runs past the bytes or over 32 bits.
inline bool get_varint(std::span<const std::uint8_t> bytes, std::size_t& at, std::uint32_t& value) {
  value = 0;
  for (std::size_t i = 0; i < MAX_VARINT_BYTES; ++i) {
    if (at >= bytes.size()) return false;
    const std::uint8_t b = bytes[at++];
    if (i == MAX_VARINT_BYTES - 1 && b > 0x0F) return false;
    value |= std::uint32_t{b & 0x7Fu} << (7 * i);
    if ((b & 0x80) == 0) return true;
  }
  return false;
}

}  // namespace quilmar::dictionary::suggestion_format
