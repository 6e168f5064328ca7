// Collecting the results of a word: the meaning numbers of every matching word record,
// in the order a look-up shows them.
//
// Every word record that matches the key is taken (match after match, index order) and
// the records are put in the order of result_order.h: the typed word itself first, then
// the same word in another case or with other accents, its other forms, the longer
// entries. Then each record in turn gives its meaning number and the numbers its
// continuation text steps to; each number is kept once, at its first place, and
// collection stops when the limit is reached: 24 results for a key shorter than three
// characters (a one-letter word) and 80 otherwise. The order comes before the cut, so the
// typed word's own meanings are never cut off by the entries that sort before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "dictionary/dictionary.h"

namespace quilmar::lookup_rules {

inline constexpr std::size_t RESULT_PLACES = 80;
inline constexpr std::size_t SHORT_KEY_RESULTS = 24;  // keys of fewer than 3 characters

// The most results a look-up of this key collects.
constexpr std::size_t result_limit(std::string_view key) { return key.size() < 3 ? SHORT_KEY_RESULTS : RESULT_PLACES; }

// The meaning numbers of a word key, from the records of match `first_match` on (1: all
// of them); empty when that match does not exist.
std::vector<std::int32_t> collect_meaning_numbers(dictionary::DictionaryEngine& engine, std::string_view key,
                                                  int first_match = 1);
// The same from the records whose headword is the key's word byte for byte alone (no
// other case, accents, forms or longer entries).
std::vector<std::int32_t> collect_exact_meaning_numbers(dictionary::DictionaryEngine& engine, std::string_view key);

}  // namespace quilmar::lookup_rules
