// The commonest words in the rows, and a sense for every common word. The sense search
// ranks words by how the pairs confirm them, so a rare word that the sources happen to
// link more fully can take a row (bairn for enfant / niño / Kind / bambino, abreuver for
// water / agua / Wasser / acqua); and a common word whose sense repeats three words of
// another (hot beside warm: chaud, caliente and caldo are both) is left out as a copy, or
// grows into the other (hot gives way to warm).
// These passes read how often the dictionaries use each word to mend both.
#pragma once

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "importer/freedict_frequency.h"
#include "importer/freedict_graph.h"
#include "importer/freedict_senses.h"

namespace quilmar::importer {

struct CommonSenseOptions {
  // A row word that is not among the common_rank commonest words of its language gives
  // its place to a word that the pairs link to as many of the row's other words and that
  // the dictionaries use commoner_by times as often, or more. A common word keeps its row.
  int commoner_by = 4;
  // A word among the common_rank commonest of its language that heads no row gets the
  // sense grown around it, when that is confirmed on min_confirmations pairs and shares
  // at most max_shared_words with each kept sense.
  std::size_t common_rank = 5000;
  int min_confirmations = 6;
  int max_shared_words = 3;
  std::size_t openings = 4;  // translations of the word, per language, that a sense is grown from
  // Whether a sense may be kept (the row checks); a sense grown for a common word, or a
  // row with a commoner word, that it refuses is left as it was. Empty: every sense.
  std::function<bool(const SenseTuple&)> accept;
};

struct CommonSenseCounts {
  std::size_t words_replaced = 0;  // row words given to a commoner word
  std::size_t senses_added = 0;    // copies kept for a common word
};

// Adds a sense for each common word that heads no row of senses and is no inflected form
// (forms[language]: got, children; they lead to their base word's rows), then puts the
// commonest well-linked word in every row (in place). The result keeps the order of senses, the added
// ones behind, with no two senses alike.
CommonSenseCounts prefer_common_words(const TranslationGraph& graph, const WordFrequency& frequency,
                                      std::vector<SenseTuple>& senses,
                                      const std::array<std::set<std::string>, LANGUAGE_COUNT>& forms,
                                      const CommonSenseOptions& options);

}  // namespace quilmar::importer
