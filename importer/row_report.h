// The checks every row word passes (Apertium's readings and links, the spelling) made
// once for a graph, the tally of the candidates they refuse, and the report the importer
// prints: words accepted by each spelling source, mended and rejected; candidates refused
// by fault and language; meanings at each confirmation level; and the share of noun rows
// with a gender, by where the gender came from.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "importer/apertium_lexicon.h"
#include "importer/dictionary_genders.h"
#include "importer/freedict_meanings.h"
#include "importer/row_confirmation.h"
#include "importer/row_spelling.h"
#include "importer/sense_genders.h"

namespace quilmar::importer {

struct RowTally {
  std::size_t refused = 0;  // candidates refused
  std::array<std::array<std::size_t, ROW_FAULTS>, LANGUAGE_COUNT> faults{};  // words at fault, by language
};

class RowChecks {
 public:
  // Reads the Apertium packages under apertium_folder and checks the spelling of every
  // word (allow_list may be empty); nullopt with error set when a source is missing.
  // The French and Italian noun genders come from the hunspell dictionaries in
  // hunspell_folder.
  static std::optional<RowChecks> make(const TranslationGraph& graph, const std::filesystem::path& apertium_folder,
                                       const std::filesystem::path& hunspell_folder,
                                       const std::filesystem::path& allow_list, std::string& error);

  // Whether every word of the sense stands in its row; what refuses it goes to tally.
  bool accept(const SenseTuple& sense, RowTally& tally) const;
  RowVetting vetting() const { return RowVetting(*graph_, &lexicon_, &spelling_, RowRules{}); }
  SenseNotes notes(const LinkGenders& genders) const {
    return SenseNotes(*graph_, genders, &lexicon_, {nullptr, &french_genders_, nullptr, nullptr, &italian_genders_});
  }
  // The rows of the dictionary with their spelling mended.
  void mend(ImportedDictionary& dictionary) const { show_mended_spellings(*graph_, spelling_, dictionary); }
  const ApertiumLexicon& lexicon() const { return lexicon_; }
  const RowSpelling& spelling() const { return spelling_; }

 private:
  RowChecks(const TranslationGraph& graph, ApertiumLexicon lexicon, RowSpelling spelling, DictionaryGenders french,
            DictionaryGenders italian)
      : graph_(&graph),
        lexicon_(std::move(lexicon)),
        spelling_(std::move(spelling)),
        french_genders_(std::move(french)),
        italian_genders_(std::move(italian)) {}
  const TranslationGraph* graph_;
  ApertiumLexicon lexicon_;
  RowSpelling spelling_;
  DictionaryGenders french_genders_;
  DictionaryGenders italian_genders_;
};

// Prints the report of the kept senses confirmed on min_confirmations pairs or more.
void print_row_report(const RowChecks& checks, const RowTally& tally, const TranslationGraph& graph,
                      const std::vector<SenseTuple>& senses, const SenseNotes& notes, int min_confirmations);

}  // namespace quilmar::importer
