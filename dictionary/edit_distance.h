// The edit distance of the suggestions: optimal string alignment, the Levenshtein
// distance in which two adjacent characters swapped also count as one edit (no part of
// the text is edited twice). Texts are compared byte by byte as they are given; callers
// fold them first.
//
// EditDistanceFrom measures one text against many: for a text of up to 64 bytes it keeps
// a bit mask per byte value of where that byte occurs, and a column of the table is then
// a few word operations (the bit-vector form of the table); longer texts use the rows.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace quilmar::dictionary {

// The distance of a and b when it is at most limit (0 or more), else limit + 1. The
// work stops as soon as every alignment of a prefix has passed the limit.
int bounded_edit_distance(std::string_view a, std::string_view b, int limit);

// The byte values a text holds, each as bit (value mod 64). An edit brings at most one
// byte value into a text and takes at most one out, so texts within limit edits of each
// other have at most limit bits in either set that the other lacks: a test far cheaper
// than the distance, which passes every text within the limit and few others.
std::uint64_t byte_set(std::string_view text);
inline bool byte_sets_allow(std::uint64_t a, std::uint64_t b, int limit) {
  return std::popcount(a & ~b) <= limit && std::popcount(b & ~a) <= limit;
}

class EditDistanceFrom {
 public:
  explicit EditDistanceFrom(std::string_view text);
  // bounded_edit_distance(text, other, limit).
  int bounded(std::string_view other, int limit) const;

 private:
  static constexpr std::size_t WORD_BITS = 64;
  std::string text_;
  std::array<std::uint64_t, 256> occurs_{};  // bit i: text_[i] is that byte (texts up to 64 bytes)
};

}  // namespace quilmar::dictionary
