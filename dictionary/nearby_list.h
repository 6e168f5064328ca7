// The nearby-word list built from two collections of keys (one with a lower-case, one
// with an upper-case initial): filtering by language, merging in alphabetical order,
// removing repeats, and cutting the chosen word to the input field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quilmar::dictionary {

// True when q is to be listed before p: compared byte by byte after to_upper_char; ties
// and a string that ends first go to q.
bool sorts_first(std::string_view p, std::string_view q);

// The keys whose first character equals language_letter (compared through to_upper_char),
// in order. With pad_first the first kept key, when shorter than 20 characters, is padded
// with blanks to 19. width grows to the longest kept key.
std::vector<std::string> keys_of_language(const std::vector<std::string>& keys, unsigned char language_letter,
                                          bool pad_first, int& width);

// Merges both lists with sorts_first (the upper head taken when it sorts first), each
// entry becoming its display string: the key without its first character. Each display
// string is kept once, at its first place (trailing blanks do not count).
std::vector<std::string> merge_nearby_lists(const std::vector<std::string>& lower,
                                            const std::vector<std::string>& upper);

// The chosen display string made fit for the 47-position input field: trailing blanks
// removed; 47 characters or longer is cut to 47 and then at its last blank, if any.
std::string cut_chosen_word(std::string_view chosen);

}  // namespace quilmar::dictionary
