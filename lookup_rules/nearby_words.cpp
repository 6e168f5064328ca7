// The two passes of nearby keys, merged.
#include "lookup_rules/nearby_words.h"

#include "dictionary/nearby_list.h"
#include "text/charmap.h"

namespace quilmar::lookup_rules {

std::vector<std::string> nearby_words(dictionary::DictionaryEngine& engine, std::string_view key) {
  if (key.empty()) return {};
  const auto letter = static_cast<unsigned char>(key.front());
  int width = 0;
  std::string lower(key);
  text::lower_string(lower);
  engine.collect_nearby(lower);
  const std::vector<std::string> lower_keys = dictionary::keys_of_language(engine.nearby_keys(), letter, false, width);
  std::string upper(key);
  text::upper_string(upper);
  engine.collect_nearby(upper);
  const std::vector<std::string> upper_keys = dictionary::keys_of_language(engine.nearby_keys(), letter, false, width);
  return dictionary::merge_nearby_lists(lower_keys, upper_keys);
}

}  // namespace quilmar::lookup_rules
