// The look-up rules in one call.
#include "lookup_rules/look_up.h"

#include "lookup_rules/keys.h"
#include "lookup_rules/slot_order.h"
#include "lookup_rules/word_cleaning.h"

namespace quilmar::lookup_rules {

std::vector<Meaning> look_up_word(dictionary::DictionaryEngine& engine, int language, std::string_view typed,
                                  int prompt_language) {
  const std::string word = clean_word(typed);
  if (word.empty()) return {};
  std::vector<Meaning> meanings;
  for (const ResultRef& result : collect_results(engine, word_key(language, word)))
    if (std::optional<Meaning> meaning = fetch_meaning(engine, result, prompt_language))
      meanings.push_back(std::move(*meaning));
  return meanings;
}

}  // namespace quilmar::lookup_rules
