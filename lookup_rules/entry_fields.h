// The texts of the dictionary's records as a look-up reads them.
//
// A word record's continuation text is zero or more groups of "+" and decimal digits,
// each the step from the previous entry number to the next. A numbered entry's text
// holds one field per language, separated by 13h; a field is the translation, "+", and
// a note number in decimal (one beginning with the digit 0 means no note).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilmar::lookup_rules {

inline constexpr char FIELD_SEPARATOR = 0x13;

struct EntryField {
  std::string translation;
  std::optional<int> note;  // the note number, none when the field has no note
};

// The fields of a numbered entry's text, at most `limit` of them; a text with fewer
// fields gives fewer.
std::vector<EntryField> split_entry_fields(std::string_view text, std::size_t limit);

// Calls step(value) for each "+" group of a continuation text, in order, while step
// returns true. A group's value is accumulated as value * 10 + (byte - '0') over its
// bytes (32 bits, wrapping).
template <typename Step>
void for_each_continuation(std::string_view continuation, Step step) {
  std::size_t pos = 0;
  while (pos < continuation.size() && continuation[pos] == '+') {
    ++pos;
    std::uint32_t value = 0;
    while (pos < continuation.size() && continuation[pos] != '+') {
      value = value * 10u + static_cast<std::uint32_t>(static_cast<unsigned char>(continuation[pos]) - '0');
      ++pos;
    }
    if (!step(static_cast<std::int32_t>(value))) return;
  }
}

}  // namespace quilmar::lookup_rules
