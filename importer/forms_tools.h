// The word-form tools the importer asks, each over a whole list of words in one run:
// Apertium's analysers through lttoolbox (lt-paradigm for the paradigm of each lemma,
// lt-proc for the readings of a word) and hunspell (which of a list of words it rejects).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "importer/forms_rules.h"

namespace quilmar::importer {

// The paradigms of the lemmas among words, from each analyser in turn (a lemma takes the
// forms of all of them, in their order); nullopt with error set when one cannot be run.
std::optional<Paradigms> analyser_paradigms(const std::vector<std::filesystem::path>& analysers,
                                            const std::set<std::string>& words, std::string& error);

// The lemmas every analyser reads each single word of words as (a word unknown to all
// has an empty set; words with blanks are not asked).
std::optional<std::map<std::string, std::set<std::string>>> analyser_lemmas(
    const std::vector<std::filesystem::path>& analysers, const std::set<std::string>& words, std::string& error);

// The words of words that hunspell with dictionary (a path without .dic/.aff) does not
// accept; words with blanks are not asked and count as accepted.
std::optional<std::set<std::string>> hunspell_rejects(const std::filesystem::path& dictionary,
                                                      const std::set<std::string>& words, std::string& error);

}  // namespace quilmar::importer
