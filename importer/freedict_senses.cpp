// Growing, refining and choosing the confirmed senses.
#include "importer/freedict_senses.h"

#include <algorithm>
#include <unordered_map>

#include "platform/parallel_jobs.h"

namespace quilmar::importer {

namespace {

using WordId = TranslationGraph::WordId;
using Words = std::array<WordId, LANGUAGE_COUNT>;
constexpr WordId NO_WORD = -1;

Language language_at(int index) { return static_cast<Language>(index); }

struct Fit {
  int links = 0;
  int weight = 0;
  bool better_than(const Fit& other) const { return links != other.links ? links > other.links : weight > other.weight; }
};

class Grower {
 public:
  Grower(const TranslationGraph& graph, const SenseOptions& options) : graph_(graph), options_(options) {}

  // How well word (of language) fits the chosen words of the other languages.
  Fit fit(const Words& words, int language, WordId word) const {
    Fit result;
    result.weight = graph_.popularity(language_at(language), word);
    for (int other = 0; other < LANGUAGE_COUNT; ++other) {
      if (other == language || words[static_cast<std::size_t>(other)] == NO_WORD) continue;
      const Link* link = graph_.link(language_at(other), words[static_cast<std::size_t>(other)], language_at(language), word);
      if (!link) continue;
      ++result.links;
      result.weight += link_weight(*link);
    }
    return result;
  }

  // The words of language linked to the chosen words of the others.
  void candidates(const Words& words, int language, std::vector<WordId>& out) const {
    out.clear();
    for (int other = 0; other < LANGUAGE_COUNT; ++other) {
      const WordId word = words[static_cast<std::size_t>(other)];
      if (other == language || word == NO_WORD) continue;
      const std::vector<WordId>& list = graph_.neighbours(language_at(other), word, language_at(language));
      const std::size_t n = std::min(list.size(), options_.candidates_per_word);
      out.insert(out.end(), list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }

  // The best word of language for the others, or NO_WORD; current competes too.
  WordId best(const Words& words, int language, WordId current) {
    candidates(words, language, scratch_);
    WordId chosen = current;
    Fit chosen_fit = current == NO_WORD ? Fit{-1, 0} : fit(words, language, current);
    for (WordId candidate : scratch_) {
      const Fit candidate_fit = fit(words, language, candidate);
      if (candidate_fit.better_than(chosen_fit)) {
        chosen = candidate;
        chosen_fit = candidate_fit;
      }
    }
    return chosen;
  }

  // The third words worth trying from a seed: for each empty language, its best few.
  std::vector<std::pair<int, WordId>> openings(const Words& words) {
    std::vector<std::pair<int, WordId>> out;
    for (int language = 0; language < LANGUAGE_COUNT; ++language) {
      if (words[static_cast<std::size_t>(language)] != NO_WORD) continue;
      candidates(words, language, scratch_);
      std::vector<std::pair<Fit, WordId>> ranked;
      for (WordId candidate : scratch_) ranked.emplace_back(fit(words, language, candidate), candidate);
      const std::size_t keep = std::min(ranked.size(), options_.openings_per_language);
      std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(keep), ranked.end(),
                        [](const auto& x, const auto& y) {
                          return x.first.better_than(y.first) || (!y.first.better_than(x.first) && x.second < y.second);
                        });
      for (std::size_t i = 0; i < keep; ++i) out.emplace_back(language, ranked[i].second);
    }
    return out;
  }

  // The tuple grown greedily from some chosen words; false when a language stays empty.
  bool grow(Words& words) {
    for (int round = 0; round < LANGUAGE_COUNT; ++round) {
      int best_language = -1;
      WordId best_word = NO_WORD;
      Fit best_fit{0, 0};
      for (int language = 0; language < LANGUAGE_COUNT; ++language) {
        if (words[static_cast<std::size_t>(language)] != NO_WORD) continue;
        const WordId word = best(words, language, NO_WORD);
        if (word == NO_WORD) continue;
        const Fit word_fit = fit(words, language, word);
        if (best_language < 0 || word_fit.better_than(best_fit)) {
          best_language = language;
          best_word = word;
          best_fit = word_fit;
        }
      }
      if (best_language < 0) break;
      words[static_cast<std::size_t>(best_language)] = best_word;
    }
    for (WordId word : words)
      if (word == NO_WORD) return false;
    // Each word chosen again against all four others.
    for (int pass = 0; pass < 2; ++pass)
      for (int language = 0; language < LANGUAGE_COUNT; ++language)
        words[static_cast<std::size_t>(language)] = best(words, language, words[static_cast<std::size_t>(language)]);
    return true;
  }

 private:
  const TranslationGraph& graph_;
  const SenseOptions& options_;
  std::vector<WordId> scratch_;
};

bool better_tuple(const SenseTuple& a, const SenseTuple& b) {
  if (a.confirmations != b.confirmations) return a.confirmations > b.confirmations;
  if (a.weight != b.weight) return a.weight > b.weight;
  return a.words < b.words;
}

}  // namespace

SenseTuple evaluate(const TranslationGraph& graph, const Words& words) {
  SenseTuple tuple;
  tuple.words = words;
  for (int l = 0; l < LANGUAGE_COUNT; ++l) tuple.weight += graph.popularity(language_at(l), words[static_cast<std::size_t>(l)]);
  for (int a = 0; a < LANGUAGE_COUNT; ++a)
    for (int b = a + 1; b < LANGUAGE_COUNT; ++b) {
      const Link* link = graph.link(language_at(a), words[static_cast<std::size_t>(a)], language_at(b),
                                    words[static_cast<std::size_t>(b)]);
      if (!link) continue;
      ++tuple.confirmations;
      tuple.weight += link_weight(*link);
    }
  return tuple;
}

int shared_words(const SenseTuple& a, const SenseTuple& b) {
  int shared = 0;
  for (std::size_t l = 0; l < a.words.size(); ++l)
    if (a.words[l] == b.words[l]) ++shared;
  return shared;
}

namespace {

// The seeds: every link of every pair, as (language a, word of a, language b, word of b).
struct Seed {
  int a;
  WordId word_a;
  int b;
  WordId word_b;
};

std::vector<Seed> seeds_of(const TranslationGraph& graph, const SenseOptions& options) {
  std::vector<Seed> seeds;
  for (int a = 0; a < LANGUAGE_COUNT; ++a)
    for (int b = a + 1; b < LANGUAGE_COUNT; ++b)
      for (std::size_t wa = 0; wa < graph.word_count(language_at(a)); ++wa) {
        const auto word_a = static_cast<WordId>(wa);
        const std::vector<WordId>& list = graph.neighbours(language_at(a), word_a, language_at(b));
        const std::size_t n = std::min(list.size(), options.candidates_per_word);
        for (std::size_t i = 0; i < n; ++i) seeds.push_back({a, word_a, b, list[i]});
      }
  return seeds;
}

// The candidates grown from seeds[begin, end).
std::vector<SenseTuple> grow_seeds(const TranslationGraph& graph, const SenseOptions& options,
                                   const std::vector<Seed>& seeds, std::size_t begin, std::size_t end) {
  Grower grower(graph, options);
  std::vector<SenseTuple> grown;
  for (std::size_t s = begin; s < end; ++s) {
    Words seed;
    seed.fill(NO_WORD);
    seed[static_cast<std::size_t>(seeds[s].a)] = seeds[s].word_a;
    seed[static_cast<std::size_t>(seeds[s].b)] = seeds[s].word_b;
    // Greedy growth alone sticks to the first good third word; each opening gets a try.
    for (const auto& [language, word] : grower.openings(seed)) {
      Words words = seed;
      words[static_cast<std::size_t>(language)] = word;
      if (!grower.grow(words)) continue;
      const SenseTuple tuple = evaluate(graph, words);
      if (tuple.confirmations >= options.min_confirmations) grown.push_back(tuple);
    }
  }
  std::sort(grown.begin(), grown.end(), better_tuple);
  grown.erase(std::unique(grown.begin(), grown.end(),
                          [](const SenseTuple& x, const SenseTuple& y) { return x.words == y.words; }),
              grown.end());
  return grown;
}

}  // namespace

SenseSearch find_senses(const TranslationGraph& graph, const SenseOptions& options) {
  SenseSearch search;
  const std::vector<Seed> seeds = seeds_of(graph, options);
  // The seeds grow independently, in slices on threads of their own; sorting the union
  // makes the result the same on any number of threads.
  const std::size_t threads = std::max<std::size_t>(1, options.threads);
  std::vector<std::vector<SenseTuple>> slices(threads);
  platform::run_parallel_jobs(threads, threads, [&](std::size_t t) {
    slices[t] = grow_seeds(graph, options, seeds, seeds.size() * t / threads, seeds.size() * (t + 1) / threads);
  });
  std::vector<SenseTuple> candidates;
  for (std::vector<SenseTuple>& slice : slices) candidates.insert(candidates.end(), slice.begin(), slice.end());
  std::sort(candidates.begin(), candidates.end(), better_tuple);
  candidates.erase(std::unique(candidates.begin(), candidates.end(),
                               [](const SenseTuple& x, const SenseTuple& y) { return x.words == y.words; }),
                   candidates.end());
  for (const SenseTuple& tuple : candidates) ++search.candidates_by_confirmations[static_cast<std::size_t>(tuple.confirmations)];

  // Kept senses by the words they hold, language by language.
  std::array<std::unordered_map<WordId, std::vector<std::size_t>>, LANGUAGE_COUNT> holding;
  std::unordered_map<std::size_t, int> shares;
  const auto consider = [&](const SenseTuple& tuple, bool mended) {
    shares.clear();
    for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) {
      const auto found = holding[l].find(tuple.words[l]);
      if (found == holding[l].end()) continue;
      for (std::size_t kept : found->second)
        if (++shares[kept] > options.max_shared_words) return std::optional<SenseTuple>();
    }
    if (!mended && options.accept && !options.accept(tuple))
      return options.mend ? options.mend(tuple) : std::optional<SenseTuple>();
    const std::size_t index = search.senses.size();
    for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) holding[l][tuple.words[l]].push_back(index);
    search.senses.push_back(tuple);
    ++search.kept_by_confirmations[static_cast<std::size_t>(tuple.confirmations)];
    return std::optional<SenseTuple>();
  };
  // Mended senses come after every candidate as found, best first, so that they fill
  // only what the refused candidates left open and never keep a confirmed one out.
  std::vector<SenseTuple> mended;
  for (const SenseTuple& tuple : candidates)
    if (std::optional<SenseTuple> replaced = consider(tuple, false)) mended.push_back(*replaced);
  if (mended.empty()) return search;
  std::sort(mended.begin(), mended.end(), better_tuple);
  for (const SenseTuple& tuple : mended) consider(tuple, true);
  std::sort(search.senses.begin(), search.senses.end(), better_tuple);
  return search;
}

}  // namespace quilmar::importer
