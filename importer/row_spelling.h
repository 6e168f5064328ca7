// Whether each word of the translation graph is spelled as its language writes it, so
// that a row of the dictionary shows no misspelling of a source. A word is accepted when
// the language's hunspell dictionary takes it, when a Debian word list (/usr/share/dict)
// or the language's Apertium analyser knows it, or when the reviewed allow-list names it.
// Otherwise it is mended where the right spelling is certain: an abbreviation glued to
// its word is cut off ("hertzHz" -> "hertz", "Old TestamentOT" -> "Old Testament"), and a
// word with a single hunspell suggestion, one edit away and a spelled word of the sources,
// takes it ("dificil" -> "difícil"). Any other word is rejected, and a
// meaning does not show it.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "importer/apertium_lexicon.h"
#include "importer/freedict_graph.h"

namespace quilmar::importer {

struct SpellingSources {
  std::array<std::string, LANGUAGE_COUNT> hunspell;  // hunspell -d argument ("de_DE,de_med")
  std::array<std::filesystem::path, LANGUAGE_COUNT> word_lists;  // one word a line
  std::filesystem::path allow_list;  // "language TAB word TAB reason" a line
};

// The hunspell dictionaries and word lists the importer uses, and their Debian packages.
SpellingSources default_spelling_sources(const std::filesystem::path& allow_list);
const std::vector<std::string>& spelling_packages();

enum class Spelling : unsigned char { accepted, mended, rejected };

struct SpellingCounts {
  std::array<std::size_t, LANGUAGE_COUNT> by_hunspell{}, by_word_list{}, by_analyser{}, by_allow_list{};
  std::array<std::size_t, LANGUAGE_COUNT> abbreviations_cut{}, mended{}, rejected{};
};

class RowSpelling {
 public:
  using WordId = TranslationGraph::WordId;
  Spelling verdict(Language language, WordId word) const;
  // The word as a row shows it: mended, or the graph's own spelling.
  const std::string& text(const TranslationGraph& graph, Language language, WordId word) const;
  const SpellingCounts& counts() const { return counts_; }

 private:
  friend std::optional<RowSpelling> check_spelling(const TranslationGraph&, const ApertiumLexicon*, const SpellingSources&,
                                                   std::string&);
  std::array<std::unordered_map<WordId, std::string>, LANGUAGE_COUNT> mended_;
  std::array<std::set<WordId>, LANGUAGE_COUNT> rejected_;
  SpellingCounts counts_;
};

// Checks every word of the graph; nullopt with error set when hunspell cannot be run or
// the allow-list is malformed (a line without its reason).
std::optional<RowSpelling> check_spelling(const TranslationGraph& graph, const ApertiumLexicon* lexicon,
                                          const SpellingSources& sources, std::string& error);

// The parts of the rules, on their own.

// "hertzHz" -> "hertz": the word before an abbreviation of 2 to 5 letters, capital first,
// glued to a small letter at the word's end; nullopt for any other word.
std::optional<std::string> without_glued_abbreviation(std::string_view word);

// Whether two words differ by one inserted, removed, replaced or swapped character.
bool one_edit_apart(std::string_view a, std::string_view b);

// The suggestions of one line of hunspell -a ("& word 2 0: premio, premiò"); none for
// other lines.
std::vector<std::string> hunspell_suggestions(std::string_view line);

// The certain mend of word among hunspell's suggestions: the only suggestion (case
// variants of the word itself aside), when it is one edit away and a word of the sources.
std::optional<std::string> certain_mend(std::string_view word, const std::vector<std::string>& suggestions,
                                        const std::function<bool(const std::string&)>& is_source_word);

// The allow-list's words by language; error names the line that lacks a field.
std::optional<std::array<std::set<std::string>, LANGUAGE_COUNT>> read_allow_list(std::string_view text, std::string& error);

}  // namespace quilmar::importer
