// The look-up rules as one call, for a front end that has a word and wants what the
// look-up program would show for it: the word cleaned, its key built, its meaning
// numbers collected (the word's own first, at most 24 or 80) and each meaning fetched with its five rows and
// their notes in the prompt language, in the order the program shows them: the user's
// glossary's meanings first when one is open (lookup_rules/slot_order.h), each marked
// with its source.
//
// The parts (lookup_rules/word_cleaning.h, keys.h, result_collection.h, result_order.h,
// meaning.h, entry_fields.h, nearby_words.h) serve front ends that need a step alone. All text is
// code page 437 (text/codepage.h converts it); the languages are text/languages.h's.
#pragma once

#include <string_view>
#include <vector>

#include "dictionary/dictionary.h"
#include "lookup_rules/meaning.h"

namespace quilmar::lookup_rules {

// The meanings of `typed` (as typed, code page 437) looked up in `language` (0 to 4),
// notes in prompt_language (0 to 4), in order; a meaning whose entry is missing is left
// out. Empty when the word cleans to nothing or the dictionary lacks it.
std::vector<Meaning> look_up_word(dictionary::DictionaryEngine& engine, int language, std::string_view typed,
                                  int prompt_language);

}  // namespace quilmar::lookup_rules
