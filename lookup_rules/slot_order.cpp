// Searching the glossary, then the bundled dictionary.
#include "lookup_rules/slot_order.h"

#include <algorithm>

#include "dictionary/nearby_list.h"
#include "lookup_rules/nearby_words.h"
#include "lookup_rules/result_collection.h"

namespace quilmar::lookup_rules {

namespace {
constexpr int GLOSSARY_SLOT = 0;
}

int bundled_slot(const dictionary::DictionaryEngine& engine) { return engine.open_dictionary_count() - 1; }

std::vector<int> search_order(const dictionary::DictionaryEngine& engine) {
  std::vector<int> order;
  for (int slot = 0; slot < engine.open_dictionary_count(); ++slot) order.push_back(slot);
  return order;
}

DictionarySource source_of(const dictionary::DictionaryEngine& engine, int slot) {
  return engine.open_dictionary_count() == 2 && slot == GLOSSARY_SLOT ? DictionarySource::glossary
                                                                       : DictionarySource::bundled;
}

SlotChoice::SlotChoice(dictionary::DictionaryEngine& engine, int slot)
    : engine_(engine), before_(engine.current_dictionary()) {
  engine_.select_dictionary(slot);
}

SlotChoice::~SlotChoice() {
  if (before_ >= 0) engine_.select_dictionary(before_);
}

namespace {

// The results of every slot in search order, each slot's numbers from collect.
template <typename Collect>
std::vector<ResultRef> results_in_order(dictionary::DictionaryEngine& engine, std::string_view key,
                                        const Collect& collect) {
  const std::size_t limit = result_limit(key);
  std::vector<ResultRef> results;
  for (const int slot : search_order(engine)) {
    std::vector<std::int32_t> numbers;
    {
      const SlotChoice choice(engine, slot);
      numbers = collect();
    }
    const DictionarySource source = source_of(engine, slot);
    for (const std::int32_t number : numbers) {
      if (results.size() >= limit) return results;
      results.push_back(ResultRef{number, slot, source});
    }
  }
  return results;
}

}  // namespace

std::vector<ResultRef> collect_results(dictionary::DictionaryEngine& engine, std::string_view key, int first_match) {
  return results_in_order(engine, key, [&] { return collect_meaning_numbers(engine, key, first_match); });
}

std::vector<ResultRef> collect_exact_results(dictionary::DictionaryEngine& engine, std::string_view key) {
  return results_in_order(engine, key, [&] { return collect_exact_meaning_numbers(engine, key); });
}

std::optional<Meaning> fetch_meaning(dictionary::DictionaryEngine& engine, const ResultRef& result,
                                     int prompt_language) {
  const SlotChoice choice(engine, result.slot);
  std::optional<Meaning> meaning = fetch_meaning(engine, result.number, prompt_language);
  if (meaning) meaning->source = result.source;
  return meaning;
}

int key_exists(dictionary::DictionaryEngine& engine, std::string_view key) {
  int code = dictionary::NOT_FOUND;
  for (const int slot : search_order(engine)) {
    const SlotChoice choice(engine, slot);
    code = engine.lookup_entry(key, nullptr, 1, dictionary::MODE_EXISTS);
    if (code == dictionary::FOUND) return code;
  }
  return code;
}

std::vector<std::string> nearby_words_of_all(dictionary::DictionaryEngine& engine, std::string_view key) {
  std::vector<std::string> all;
  for (const int slot : search_order(engine)) {
    const SlotChoice choice(engine, slot);
    for (std::string& word : nearby_words(engine, key))
      if (std::find(all.begin(), all.end(), word) == all.end()) all.push_back(std::move(word));
  }
  // Compared as keys of one language, as the engine orders them.
  const std::string letter = key.empty() ? std::string("A") : std::string(1, key.front());
  std::stable_sort(all.begin(), all.end(), [&letter](const std::string& a, const std::string& b) {
    return dictionary::sorts_first(letter + b, letter + a) && !dictionary::sorts_first(letter + a, letter + b);
  });
  return all;
}

std::vector<dictionary::Suggestion> similar_words_of_all(dictionary::DictionaryEngine& engine, std::string_view key) {
  std::vector<dictionary::Suggestion> all;
  for (const int slot : search_order(engine)) {
    const SlotChoice choice(engine, slot);
    for (dictionary::Suggestion& s : engine.similar_words(key)) {
      const auto same = [&s](const dictionary::Suggestion& t) { return t.word == s.word; };
      if (std::find_if(all.begin(), all.end(), same) == all.end()) all.push_back(std::move(s));
    }
  }
  std::stable_sort(all.begin(), all.end(), dictionary::ranks_before);
  if (all.size() > dictionary::SUGGESTION_COUNT) all.resize(dictionary::SUGGESTION_COUNT);
  return all;
}

}  // namespace quilmar::lookup_rules
