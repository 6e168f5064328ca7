// The nearby words of a key the dictionary lacks, as a list without a screen: the keys of
// its language around it, among words with a lower-case and with an upper-case initial,
// merged alphabetically (dictionary/nearby_list.h), without the language letter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary.h"

namespace quilmar::lookup_rules {

std::vector<std::string> nearby_words(dictionary::DictionaryEngine& engine, std::string_view key);

}  // namespace quilmar::lookup_rules
