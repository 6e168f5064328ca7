// Byte-level forms of the key operations, for comparing keys with entry texts in place:
// one byte folded (text::fold_char), and prefix tests with the ends of C strings (a view
// ends at its end or at a NUL, and a missing byte counts as NUL).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/charmap.h"

namespace quilmar::dictionary {

// The byte at i, or NUL past the end.
inline unsigned char byte_at(std::string_view s, std::size_t i) {
  return i < s.size() ? static_cast<unsigned char>(s[i]) : 0;
}

using text::fold_char;

// text::fold_char of every byte, taken once: the match rules fold every entry they test.
inline const std::array<unsigned char, 256>& fold_table() {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> t{};
    for (std::size_t b = 0; b < t.size(); ++b) t[b] = fold_char(static_cast<unsigned char>(b));
    return t;
  }();
  return table;
}

// True when the first n bytes of text, folded, equal the first n bytes of key; both end
// at their end or a NUL, and two texts that end at the same place within n are equal.
// The loop runs over the bytes both texts have; the one byte after the shorter (a NUL
// there) settles the rest. known: leading bytes the caller has found equal already, with
// no NUL among them (both texts are at least that long); they are not compared again.
inline bool folded_prefix_equals(std::string_view text, std::string_view key, std::size_t n, std::size_t known = 0) {
  const auto& fold = fold_table();
  const std::size_t both = std::min({n, text.size(), key.size()});
  for (std::size_t i = known; i < both; ++i) {
    const unsigned char a = fold[static_cast<unsigned char>(text[i])];
    if (a != static_cast<unsigned char>(key[i])) return false;
    if (a == 0) return true;
  }
  if (both == n) return true;
  // One of them ends at both: equal only if the other holds a NUL there (or ends too).
  return fold[byte_at(text, both)] == byte_at(key, both);
}

// The same test for two texts taken as they are: text::compare_prefix (a, b, n) == 0.
inline bool prefix_equals(std::string_view a, std::string_view b, std::size_t n) {
  const std::size_t both = std::min({n, a.size(), b.size()});
  for (std::size_t i = 0; i < both; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    if (x != static_cast<unsigned char>(b[i])) return false;
    if (x == 0) return true;
  }
  if (both == n) return true;
  return byte_at(a, both) == byte_at(b, both);
}

// The text up to its first NUL.
inline std::string_view up_to_nul(std::string_view s) {
  const std::size_t end = s.find('\0');
  return end == std::string_view::npos ? s : s.substr(0, end);
}

inline std::string_view up_to_nul_view(const std::uint8_t* data, std::size_t size) {
  return up_to_nul(std::string_view(reinterpret_cast<const char*>(data), size));
}

}  // namespace quilmar::dictionary
