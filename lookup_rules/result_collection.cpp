// Collecting the meaning numbers of a word key.
#include "lookup_rules/result_collection.h"

#include <algorithm>

#include "lookup_rules/entry_fields.h"

namespace quilmar::lookup_rules {

std::vector<std::int32_t> collect_meaning_numbers(dictionary::DictionaryEngine& engine, std::string_view key,
                                                  int first_match) {
  const std::size_t limit = result_limit(key);
  std::vector<std::int32_t> numbers;
  numbers.reserve(limit);
  const auto add = [&numbers](std::int32_t number) {
    if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) numbers.push_back(number);
  };
  for (int m = first_match; numbers.size() < limit; ++m) {
    dictionary::LookupResult record;
    if (engine.lookup_entry(key, &record, m, dictionary::MODE_WORD) != dictionary::FOUND) break;
    std::int32_t number = record.number;
    add(number);
    for_each_continuation(record.text, [&](std::int32_t step) {
      if (numbers.size() >= limit) return false;
      number = static_cast<std::int32_t>(static_cast<std::uint32_t>(number) + static_cast<std::uint32_t>(step));
      add(number);
      return true;
    });
  }
  return numbers;
}

}  // namespace quilmar::lookup_rules
