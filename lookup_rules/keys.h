// The keys of the dictionary's three kinds of record: a word of a language, a numbered
// entry (a meaning), a note in a prompt language.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quilmar::lookup_rules {

// The key of a word of `language` (0 to 4): 'A' + language, then the word ("Ahouse").
std::string word_key(int language, std::string_view word);

// The key of a numbered entry: its decimal number, a negative one with its minus sign.
std::string number_key(std::int32_t number);

// The key of note `note` in prompt language `prompt_language`: 'P' + language, then the
// number ("R17" for language 2, note 17).
std::string note_key(int prompt_language, int note);

}  // namespace quilmar::lookup_rules
