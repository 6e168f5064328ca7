// Reading the eight FreeDict dictionaries of Debian's dict-freedict-* packages (English
// to and from French, Spanish, German and Italian) into the evidence the pivot needs.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "tools/freedict_meanings.h"

namespace quilmar::tools {

// The dictd names of a language pair, e.g. "freedict-eng-fra" and "freedict-fra-eng".
std::string forward_name(Language language);
std::string reverse_name(Language language);
// The ISO 639-3 code FreeDict uses ("fra"), and the code of our sources ("fr").
std::string_view freedict_code(Language language);
std::string_view source_code(Language language);

// The Debian packages that hold the eight dictionaries.
std::array<std::string, 8> freedict_packages();

struct LoadCounts {
  std::array<std::size_t, LANGUAGE_COUNT> forward_entries{};
  std::array<std::size_t, LANGUAGE_COUNT> reverse_entries{};
  std::size_t bad_index_lines = 0;
  std::size_t words_split = 0;  // run-together words given their blanks back
  CleanCounts clean;
};

// Loads everything from folder (normally /usr/share/dictd); nullopt with error set when
// a dictionary is missing or unreadable.
std::optional<ImportInput> load_freedict(const std::filesystem::path& folder, LoadCounts& counts, std::string& error);

// Inflections that the entries of one dictionary show, added to inflections. The
// English-German pair gives English verb forms and English and German plurals (a
// plural entry and its singular name each other under "see:"); English-French and
// English-Spanish give feminine forms as the translations of "X woman".
class InflectionCollector {
 public:
  void add_english_german(const Entry& entry);
  void add_german_english(const Entry& entry);
  void add_woman_entry(Language language, const Entry& entry, CleanCounts& counts);
  void finish(Inflections& inflections, CleanCounts& counts);

 private:
  std::map<std::string, std::set<std::string>> english_see_;         // singular entries
  std::map<std::string, std::set<std::string>> english_plural_see_;  // entries of plural translations
  std::map<std::string, std::set<std::string>> german_see_;          // noun entries
  std::map<std::string, std::set<std::string>> german_plural_see_;   // plural entries
  FormMap english_verb_forms_;
  std::array<FormMap, LANGUAGE_COUNT> feminine_;
};

}  // namespace quilmar::tools
