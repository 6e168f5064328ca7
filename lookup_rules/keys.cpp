// Building record keys.
#include "lookup_rules/keys.h"

namespace quilmar::lookup_rules {

std::string word_key(int language, std::string_view word) {
  std::string key(1, static_cast<char>('A' + language));
  key += word;
  return key;
}

std::string number_key(std::int32_t number) { return std::to_string(number); }

std::string note_key(int prompt_language, int note) {
  std::string key(1, static_cast<char>('P' + prompt_language));
  key += std::to_string(note);
  return key;
}

}  // namespace quilmar::lookup_rules
