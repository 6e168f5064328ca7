// The preferred language first, then the others in dictionary order.
#include "lookup_rules/word_language.h"

#include <algorithm>

#include "lookup_rules/keys.h"
#include "lookup_rules/result_collection.h"
#include "text/languages.h"

namespace quilmar::lookup_rules {

std::optional<int> word_language(dictionary::DictionaryEngine& engine, std::string_view word, int preferred,
                                 int languages) {
  if (word.empty()) return std::nullopt;
  const int count = std::clamp(languages, 0, text::LANGUAGE_COUNT);
  const auto has_word = [&](int language) { return !collect_meaning_numbers(engine, word_key(language, word)).empty(); };
  if (preferred >= 0 && preferred < count && has_word(preferred)) return preferred;
  for (int language = 0; language < count; ++language)
    if (language != preferred && has_word(language)) return language;
  return std::nullopt;
}

}  // namespace quilmar::lookup_rules
