// The checks every dictionary fuzz target makes of the engine on one file: it is opened
// twice (block area loaded, and left on disk), then looked up in every mode with fixed
// keys and with the keys the nearby walk finds in it, and asked for suggestions (which
// list every headword of a language). Every outcome must be one of the engine's codes, a
// miss must leave empty results, the nearby window must stay within ten keys, the
// suggestions within five, each at most two edits away, and damage the engine reports
// must be one of its kinds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"

namespace quilmar::fuzz {

using namespace quilmar::dictionary;

inline void check(bool ok) {
  if (!ok) std::abort();
}

inline void look_up(DictionaryEngine& engine, const std::string& key, int matches) {
  for (const int mode : {MODE_WORD, MODE_NUMBER, MODE_TEXT}) {
    for (int n = 1; n <= matches; ++n) {
      LookupResult r;
      const int code = engine.lookup_entry(key, &r, n, mode);
      check(code == FOUND || code == NOT_FOUND);
      if (code == NOT_FOUND) check(r.headword.empty() && r.number == 0 && r.text.empty());
      check(r.headword.size() + r.text.size() <= 2048);
    }
  }
  const int exists = engine.lookup_entry(key, nullptr, 1, MODE_EXISTS);
  check(exists == FOUND || exists == NOT_FOUND || exists == FORMAT_ERROR);
}

inline std::vector<std::string> collect(DictionaryEngine& engine, const std::string& key) {
  const int code = engine.collect_nearby(key);
  check(code == FOUND || code == NOT_FOUND || code == FORMAT_ERROR);
  const auto& keys = engine.nearby_keys();
  check(keys.size() <= 10);
  std::size_t pool = 0;
  for (const auto& k : keys) pool += k.size() + 1;
  check(pool <= 2860);
  return keys;
}

inline void suggest(DictionaryEngine& engine, const std::string& key) {
  const std::vector<Suggestion> found = engine.similar_words(key);
  check(found.size() <= SUGGESTION_COUNT);
  for (const Suggestion& s : found) check(s.distance >= 0 && s.distance <= SUGGESTION_EDITS && !s.word.empty());
}

// Fixed keys, then the keys the nearby walk finds in the file (which reach its leaves).
inline void exercise(DictionaryEngine& engine, bool deep) {
  check(engine.dictionary_entry_count() >= 0);
  for (const char* key : {"Acat", "Acats", "Acity", "Acities", "A", "5", "12", "0", "P1", "ACAT", "", "Ao neil"})
    look_up(engine, key, 2);
  for (const char* key : {"a", "acat", "ACAT", "b", "zzzz", "1"}) {
    const std::vector<std::string> keys = collect(engine, key);
    if (deep) {
      for (const std::string& found : keys) look_up(engine, found, 1);
    }
  }
  for (const char* key : {"Acta", "Bxx", "Eabcdefgh", "P1"}) suggest(engine, key);
}

// Opens the file at path and puts the engine through everything above.
inline void exercise_file(const std::string& path) {
  DictionaryEngine engine;
  const int loaded = engine.open_dictionary(path, false, -1);
  check(loaded == FOUND || loaded == FORMAT_ERROR || loaded == IMAGE_UNREADABLE);
  if (loaded != FOUND) {
    check(engine.dictionary_language_count() == 0 && engine.dictionary_entry_count() == 0);
    return;
  }
  check(engine.dictionary_language_count() == 5);
  exercise(engine, true);
  check(engine.damage() == Damage::none || !damage_text(engine.damage()).empty());
  // The same file with the block area left on disk, in the second slot.
  check(engine.open_dictionary(path, false, 0) == FOUND);
  exercise(engine, false);
  check(engine.open_dictionary(path, false, -1) == TOO_MANY_OPEN);
  check(engine.close_dictionary() == 0);
  check(engine.close_dictionary() == 0);
  check(engine.close_dictionary() == 1);
  check(engine.damage() == Damage::none);
}

}  // namespace quilmar::fuzz
