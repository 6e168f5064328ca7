// Collecting the meaning numbers of a word key.
#include "lookup_rules/result_collection.h"

#include <algorithm>
#include <string>

#include "lookup_rules/entry_fields.h"
#include "lookup_rules/result_order.h"

namespace quilmar::lookup_rules {

namespace {

struct RankedRecord {
  MatchRank rank;
  std::int32_t number;
  std::string continuation;
};

// Every record of the key from match first_match on, in result order.
std::vector<RankedRecord> ranked_records(dictionary::DictionaryEngine& engine, std::string_view key, int first_match) {
  const std::string_view typed = key.substr(std::min<std::size_t>(1, key.size()));
  std::vector<RankedRecord> records;
  for (int m = first_match;; ++m) {
    dictionary::LookupResult record;
    if (engine.lookup_entry(key, &record, m, dictionary::MODE_WORD) != dictionary::FOUND) break;
    const std::string_view headword =
        std::string_view(record.headword).substr(std::min<std::size_t>(1, record.headword.size()));
    records.push_back({match_rank(headword, typed), record.number, std::move(record.text)});
  }
  std::stable_sort(records.begin(), records.end(),
                   [](const RankedRecord& a, const RankedRecord& b) { return a.rank < b.rank; });
  return records;
}

// The meaning numbers of the records ranked up to `worst`.
std::vector<std::int32_t> collect_ranked(dictionary::DictionaryEngine& engine, std::string_view key, int first_match,
                                         MatchRank worst) {
  const std::size_t limit = result_limit(key);
  std::vector<std::int32_t> numbers;
  numbers.reserve(limit);
  const auto add = [&numbers](std::int32_t number) {
    if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) numbers.push_back(number);
  };
  for (const RankedRecord& record : ranked_records(engine, key, first_match)) {
    if (numbers.size() >= limit || record.rank > worst) break;
    std::int32_t number = record.number;
    add(number);
    for_each_continuation(record.continuation, [&](std::int32_t step) {
      if (numbers.size() >= limit) return false;
      number = static_cast<std::int32_t>(static_cast<std::uint32_t>(number) + static_cast<std::uint32_t>(step));
      add(number);
      return true;
    });
  }
  return numbers;
}

}  // namespace

std::vector<std::int32_t> collect_meaning_numbers(dictionary::DictionaryEngine& engine, std::string_view key,
                                                  int first_match) {
  return collect_ranked(engine, key, first_match, MatchRank::longer);
}

std::vector<std::int32_t> collect_exact_meaning_numbers(dictionary::DictionaryEngine& engine, std::string_view key) {
  return collect_ranked(engine, key, 1, MatchRank::same);
}

}  // namespace quilmar::lookup_rules
