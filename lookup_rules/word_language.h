// The language a word belongs to, for a front end that has a word but no language for
// it (a word at an editor's cursor): the preferred language when the dictionary has
// the word there, else the first of the five that has it, as a look-up from any
// language searches them.
#pragma once

#include <optional>
#include <string_view>

#include "dictionary/dictionary.h"

namespace quilmar::lookup_rules {

// word: cleaned, code page 437; preferred: 0 to 4; languages: how many the dictionary
// has (at most five are tried). nullopt when none of them has the word.
std::optional<int> word_language(dictionary::DictionaryEngine& engine, std::string_view word, int preferred,
                                 int languages);

}  // namespace quilmar::lookup_rules
