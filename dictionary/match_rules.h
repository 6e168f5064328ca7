// The rules by which a decoded entry matches the search key. Entry texts are taken as
// they are (code page 437, NUL-free views); keys are folded. The word rule accepts the
// key itself as a whole word, its English plural, and the singular of a key ending in 's'.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quilmar::dictionary {

// The search key with its plural ending: "es" after 's', 'x', 'z', "sh" and "ch";
// "s" otherwise.
std::string plural_key_of(std::string_view search_key);

// Number rule: the entry's first h bytes (fewer when it is shorter), folded, equal the
// key's leading bytes. The key "12" matches 12, 120 and 1234; "5 " matches 5 only.
bool number_rule(std::string_view entry, std::string_view search_key);

// Word rule: exact (the key, then a word boundary), plural (the plural key, then a
// boundary), or singular (a key ending in 's' without it, then a boundary). known: the
// entry's leading bytes that the caller has found, folded, equal to the key's, none of
// them NUL, at most the key's length less one (0 when unknown); not compared again.
bool word_rule(std::string_view entry, std::string_view search_key, std::string_view plural_key,
               std::size_t known = 0);

// How many leading bytes every entry decoded behind prefix shares with the search key
// under the word rule's comparison, as word_rule's known takes them: 0 when the prefix
// holds a NUL (its entries may then be shorter than it).
std::size_t known_prefix(std::string_view prefix, std::string_view search_key);

}  // namespace quilmar::dictionary
