// Replacing the unconfirmed words of a candidate sense.
#include "importer/row_replacement.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "importer/freedict_load.h"

namespace quilmar::importer {

namespace {

using WordId = TranslationGraph::WordId;

Language language_at(std::size_t index) { return static_cast<Language>(index); }

// How a replacement ranks: languages confirming it, then the strength of its FreeDict
// links to the other words and its own popularity, then the lower id for a stable choice.
struct Rank {
  int links = -1;
  int weight = 0;
  WordId word = -1;
  bool better_than(const Rank& other) const {
    if (links != other.links) return links > other.links;
    if (weight != other.weight) return weight > other.weight;
    return word < other.word;
  }
};

// Rounds of replacement: a replaced word can leave another word with one link too few.
constexpr int ROUNDS = 2;

}  // namespace

std::optional<SenseTuple> RowReplacement::mend(const SenseTuple& sense, ReplacementTally& tally) const {
  for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) {
    const RowFault fault = vetting_.fault(sense, language_at(l));
    if (fault != RowFault::none && fault != RowFault::unconfirmed) return std::nullopt;
  }
  ++tally.tried;
  SenseTuple current = sense;
  std::array<bool, LANGUAGE_COUNT> replaced{};
  std::vector<WordId> candidates;
  for (int round = 0; round < ROUNDS; ++round) {
    bool faulty = false;
    for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) {
      const Language language = language_at(l);
      const RowFault fault = vetting_.fault(current, language);
      if (fault == RowFault::none) continue;
      if (fault != RowFault::unconfirmed) return std::nullopt;
      faulty = true;
      // The other words' translations in this language are the only words two of them can confirm.
      candidates.clear();
      for (std::size_t other = 0; other < LANGUAGE_COUNT; ++other) {
        if (other == l) continue;
        const std::vector<WordId>& list = graph_.neighbours(language_at(other), current.words[other], language);
        candidates.insert(candidates.end(), list.begin(), list.end());
      }
      std::sort(candidates.begin(), candidates.end());
      candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
      Rank best;
      SenseTuple trial = current;
      for (WordId candidate : candidates) {
        if (candidate == current.words[l]) continue;
        trial.words[l] = candidate;
        if (vetting_.fault(trial, language) != RowFault::none) continue;
        Rank rank{vetting_.links(trial, language).all, graph_.popularity(language, candidate), candidate};
        for (std::size_t other = 0; other < LANGUAGE_COUNT; ++other)
          if (other != l)
            if (const Link* link = graph_.link(language, candidate, language_at(other), current.words[other]))
              rank.weight += link_weight(*link);
        if (rank.better_than(best)) best = rank;
      }
      if (best.links < 0) return std::nullopt;
      current.words[l] = best.word;
      replaced[l] = true;
    }
    if (!faulty) break;
  }
  if (vetting_.fault(current) != RowFault::none) return std::nullopt;
  current = evaluate(graph_, current.words);
  if (current.confirmations < min_confirmations_) return std::nullopt;
  ++tally.mended;
  for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) if (replaced[l]) ++tally.replaced[l];
  return current;
}

void print_replacement_report(const ReplacementTally& tally) {
  std::printf("candidates refused only for unconfirmed words: %zu; mended with confirmed words: %zu; words replaced:",
              tally.tried, tally.mended);
  for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l)
    std::printf(" %s %zu", std::string(source_code(language_at(l))).c_str(), tally.replaced[l]);
  std::printf("\n");
}

}  // namespace quilmar::importer
