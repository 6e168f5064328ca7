// Reading the seventeen FreeDict dictionaries that Debian packages between English,
// French, Spanish, German and Italian into one graph of translations, with the English
// inflections that their entries show and how often each English word occurs in them.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "importer/freedict_capitals.h"
#include "importer/freedict_frequency.h"
#include "importer/freedict_graph.h"
#include "importer/freedict_meanings.h"
#include "importer/sense_genders.h"

namespace quilmar::importer {

// The ISO 639-3 code FreeDict uses ("fra"), and the code of our sources ("fr").
std::string_view freedict_code(Language language);
std::string_view source_code(Language language);

// One FreeDict dictionary, one direction of a language pair.
struct FreedictDictionary {
  Language from;
  Language to;
  EntryStyle style;
  bool ergane;  // descends from Ergane: words may have lost their blanks
  std::string name() const;  // "freedict-eng-fra"
  std::string package() const { return "dict-" + name(); }
};

// The seventeen dictionaries, in the order they are read.
const std::vector<FreedictDictionary>& freedict_dictionaries();

struct LoadCounts {
  std::vector<std::size_t> entries;  // per dictionary of freedict_dictionaries()
  std::size_t bad_index_lines = 0;
  std::size_t words_split = 0;      // run-together words given their blanks back
  std::size_t capitals_restored = 0;  // French words given their accented capital
  CleanCounts clean;
};

// How often an English word occurs in the eight dictionaries with English: as headword or
// as a whole translation, and in which of them.
struct EnglishUse {
  unsigned dictionaries = 0;  // a bit per dictionary of the eight
  int count = 0;
};

struct LoadedSources {
  TranslationGraph graph;
  Inflections inflections;
  LinkGenders link_genders;  // the genders each translation states for its two words
  std::map<std::string, EnglishUse> english_use;
  WordFrequency frequency;
};

// Loads everything from folder (normally /usr/share/dictd); capitals restores French
// accents. nullopt with error set when a dictionary is missing or unreadable.
std::optional<LoadedSources> load_freedict(const std::filesystem::path& folder, const FrenchCapitals& capitals,
                                           LoadCounts& counts, std::string& error);

// Inflections that the entries of one dictionary show, added to inflections. The
// English-German pair gives English verb forms and English plurals (a plural entry and
// its singular name each other under "see:").
class InflectionCollector {
 public:
  void add_english_german(const Entry& entry);
  void finish(Inflections& inflections, CleanCounts& counts);

 private:
  std::map<std::string, std::set<std::string>> english_see_;         // singular entries
  std::map<std::string, std::set<std::string>> english_plural_see_;  // entries of plural translations
  FormMap english_verb_forms_;
};

}  // namespace quilmar::importer
