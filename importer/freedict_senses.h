// Meanings as senses that the languages confirm to each other. A sense is five words,
// one per language; it is confirmed on a language pair when a dictionary of the pair
// gives the two words as translations of each other, in either direction. Every link of
// the graph seeds candidates: each of the best third words opens one, which then grows
// one language at a time with the word best confirmed against the words already chosen
// and is refined word by word; the candidates are
// taken best first, and one that repeats most of a taken sense's words is left out, so
// that the senses of one word stay apart while near-copies of a sense do not.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "importer/freedict_graph.h"

namespace quilmar::importer {

struct SenseTuple {
  std::array<TranslationGraph::WordId, LANGUAGE_COUNT> words{};  // by Language
  int confirmations = 0;  // pairs of the ten that confirm it
  int weight = 0;         // summed link weights and word popularities: how strongly, early and
                          // widely the sources give it
};

// The pairs of a tuple that the graph confirms, and their summed link weights.
SenseTuple evaluate(const TranslationGraph& graph, const std::array<TranslationGraph::WordId, LANGUAGE_COUNT>& words);

struct SenseOptions {
  int min_confirmations = 5;  // senses below are not kept
  int max_shared_words = 2;   // a candidate sharing more words with a kept sense is a copy of it
  std::size_t candidates_per_word = 40;  // neighbours considered of each chosen word
  std::size_t openings_per_language = 2;  // third words tried from each seed, per language
  std::size_t threads = 1;  // the result does not depend on it
  // When set, a candidate it refuses is not kept and keeps no later candidate out.
  std::function<bool(const SenseTuple&)> accept;
  // When set, a candidate that accept refuses may come back mended (other words in some
  // rows, all standing); mended senses are taken after all the others, best first.
  std::function<std::optional<SenseTuple>(const SenseTuple&)> mend;
};

struct SenseSearch {
  std::vector<SenseTuple> senses;  // kept, best first
  std::array<std::size_t, PAIR_COUNT + 1> candidates_by_confirmations{};  // distinct candidates found
  std::array<std::size_t, PAIR_COUNT + 1> kept_by_confirmations{};  // with min_confirmations 0
};

// The senses of the graph, best first (most confirmations, then weight).
SenseSearch find_senses(const TranslationGraph& graph, const SenseOptions& options);

// How many words two tuples share, language by language.
int shared_words(const SenseTuple& a, const SenseTuple& b);

}  // namespace quilmar::importer
