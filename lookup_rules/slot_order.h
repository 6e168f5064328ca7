// The order of the dictionaries a front end opens: the user's glossary first, then the
// bundled dictionary.
//
// A front end opens the glossary (when the user has one) before the bundled dictionary,
// so the bundled one is opened last: it is current between look-ups and its counts are
// the ones the engine keeps (the random meaning stays the bundled dictionary's). With two
// dictionaries open, slot 0 is the glossary and slot 1 the bundled dictionary. A look-up
// searches the glossary first, then the bundled dictionary; each result carries its slot,
// since both files number their meanings from 0. Every call here leaves the slot that
// was current before it current again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/similar_words.h"
#include "lookup_rules/meaning.h"

namespace quilmar::lookup_rules {

// The slots in search order: the glossary's (when open), then the bundled dictionary's.
std::vector<int> search_order(const dictionary::DictionaryEngine& engine);
// The bundled dictionary's slot (the one opened last), -1 when none is open.
int bundled_slot(const dictionary::DictionaryEngine& engine);
DictionarySource source_of(const dictionary::DictionaryEngine& engine, int slot);

// Makes a slot current while it lives, then the one current before.
class SlotChoice {
 public:
  SlotChoice(dictionary::DictionaryEngine& engine, int slot);
  ~SlotChoice();
  SlotChoice(const SlotChoice&) = delete;
  SlotChoice& operator=(const SlotChoice&) = delete;

 private:
  dictionary::DictionaryEngine& engine_;
  int before_;
};

// One result of a look-up: a meaning number in the slot it was found in.
struct ResultRef {
  std::int32_t number = 0;
  int slot = 0;
  DictionarySource source = DictionarySource::bundled;
  bool operator==(const ResultRef&) const = default;
};

// The meanings of a word key over every open dictionary in search order: the glossary's
// first, then the bundled dictionary's (collect_meaning_numbers in each, from match
// first_match on), at most result_limit(key) in all.
std::vector<ResultRef> collect_results(dictionary::DictionaryEngine& engine, std::string_view key,
                                       int first_match = 1);

// The same with collect_exact_meaning_numbers: the key's word byte for byte alone.
std::vector<ResultRef> collect_exact_results(dictionary::DictionaryEngine& engine, std::string_view key);

// fetch_meaning in the result's slot; the meaning carries the slot and its source.
std::optional<Meaning> fetch_meaning(dictionary::DictionaryEngine& engine, const ResultRef& result,
                                     int prompt_language);

// Whether any open dictionary has a word entry matching the key (MODE_EXISTS): 0 when
// one has, else the bundled dictionary's code.
int key_exists(dictionary::DictionaryEngine& engine, std::string_view key);

// The nearby words of a key (nearby_words.h) of every open dictionary, merged in
// dictionary order, each once.
std::vector<std::string> nearby_words_of_all(dictionary::DictionaryEngine& engine, std::string_view key);

// The suggestions for a key of every open dictionary, ranked as one list (best first),
// each word once, at most SUGGESTION_COUNT.
std::vector<dictionary::Suggestion> similar_words_of_all(dictionary::DictionaryEngine& engine, std::string_view key);

}  // namespace quilmar::lookup_rules
