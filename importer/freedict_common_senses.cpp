// Commoner row words and senses for common words.
#include "importer/freedict_common_senses.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "importer/freedict_meanings.h"

namespace quilmar::importer {

namespace {

using WordId = TranslationGraph::WordId;
constexpr WordId NO_WORD = -1;

Language language_at(std::size_t index) { return static_cast<Language>(index); }

// How many of the sense's words in the other languages the pairs link to word.
int links_to(const TranslationGraph& graph, const SenseTuple& sense, std::size_t language, WordId word) {
  int links = 0;
  for (std::size_t other = 0; other < LANGUAGE_COUNT; ++other) {
    if (other == language) continue;
    if (graph.link(language_at(other), sense.words[other], language_at(language), word)) ++links;
  }
  return links;
}

// For a row word that is not common, the commonest word of language linked to as many of
// the sense's other words, when the dictionaries use it commoner_by times as often; for
// a row word of another part of speech than the row's (abreuver, to water, in the row of
// the noun water), the commonest such word of the row's part of speech that the
// dictionaries use more; for an inflected form, the commonest word as well linked that
// is none. The row's own word otherwise.
WordId commonest_fit(const TranslationGraph& graph, const WordFrequency& frequency, const SenseTuple& sense,
                     std::size_t language, const std::set<std::string>& forms, const CommonSenseOptions& options) {
  const Language lang = language_at(language);
  const WordId own = sense.words[language];
  const PartOfSpeech kind = sense_kind(graph, sense);
  const unsigned own_mask = graph.tags(lang, own).pos_mask;
  const bool off_kind = kind != PartOfSpeech::unknown && own_mask != 0 && !(own_mask & pos_bit(kind));
  const bool own_is_form = forms.count(graph.word(lang, own)) != 0;
  if (!off_kind && !own_is_form && frequency.rank(lang, graph.word(lang, own)) < options.common_rank) return own;
  const int own_links = links_to(graph, sense, language, own);
  const long own_count = frequency.count(lang, graph.word(lang, own));
  const std::size_t own_words = item_words(graph.word(lang, own)).size();
  // An inflected form (got in the row of receive) gives way to any word as well linked.
  const long wanted = own_is_form ? 0
                      : off_kind  ? own_count + 1
                                  : std::max<long>(options.commoner_by * own_count, own_count + 1);
  WordId best = own;
  long best_count = 0;
  for (std::size_t other = 0; other < LANGUAGE_COUNT; ++other) {
    if (other == language) continue;
    for (WordId candidate : graph.neighbours(language_at(other), sense.words[other], lang)) {
      if (candidate == own) continue;
      // A phrase is no commoner word for a single one, nor a form (got) for a base word.
      if (item_words(graph.word(lang, candidate)).size() > own_words || forms.count(graph.word(lang, candidate))) continue;
      const long count = frequency.count(lang, graph.word(lang, candidate));
      if (count < wanted || (best != own && (count < best_count || (count == best_count && candidate > best)))) continue;
      if (off_kind && !(graph.tags(lang, candidate).pos_mask & pos_bit(kind))) continue;
      const int needed = off_kind || own_is_form ? own_links : std::max(own_links, 2);
      if (links_to(graph, sense, language, candidate) < needed) continue;
      best = candidate;
      best_count = count;
    }
  }
  return best;
}

// How well word fits the chosen words of the other languages: links, then whether one
// of them is to the anchor's word, then their weights and the word's popularity.
using Fit = std::array<int, 3>;

Fit fit(const TranslationGraph& graph, const std::array<WordId, LANGUAGE_COUNT>& words, std::size_t anchor,
        std::size_t language, WordId word) {
  Fit result{0, 0, graph.popularity(language_at(language), word)};
  for (std::size_t other = 0; other < LANGUAGE_COUNT; ++other) {
    if (other == language || words[other] == NO_WORD) continue;
    if (const Link* link = graph.link(language_at(other), words[other], language_at(language), word)) {
      if (other == anchor) result[1] = 1;
      ++result[0];
      result[2] += link_weight(*link);
    }
  }
  return result;
}

// The best word of language for the chosen words of the others (current competes too).
WordId best_for(const TranslationGraph& graph, const std::array<WordId, LANGUAGE_COUNT>& words, std::size_t anchor,
                std::size_t language, WordId current) {
  WordId chosen = current;
  Fit chosen_fit = current == NO_WORD ? Fit{-1, 0, 0} : fit(graph, words, anchor, language, current);
  for (std::size_t other = 0; other < LANGUAGE_COUNT; ++other) {
    if (other == language || words[other] == NO_WORD) continue;
    for (WordId candidate : graph.neighbours(language_at(other), words[other], language_at(language))) {
      const Fit candidate_fit = fit(graph, words, anchor, language, candidate);
      if (candidate_fit > chosen_fit || (candidate_fit == chosen_fit && candidate < chosen)) {
        chosen = candidate;
        chosen_fit = candidate_fit;
      }
    }
  }
  return chosen;
}

// The sense grown around one word that stays, from a second word: the other languages
// filled one at a time with the word best confirmed against those chosen (among words
// confirmed alike, a translation of the word itself), then each chosen again against all. Its confirmations are 0 when a language stays empty.
SenseTuple grown_from(const TranslationGraph& graph, std::size_t language, WordId word, std::size_t second_language,
                      WordId second) {
  std::array<WordId, LANGUAGE_COUNT> words;
  words.fill(NO_WORD);
  words[language] = word;
  words[second_language] = second;
  for (std::size_t round = 2; round < LANGUAGE_COUNT; ++round) {
    std::size_t best_language = LANGUAGE_COUNT;
    WordId best_word = NO_WORD;
    Fit best_fit{0, 0, 0};
    for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) {
      if (words[l] != NO_WORD) continue;
      const WordId candidate = best_for(graph, words, language, l, NO_WORD);
      if (candidate == NO_WORD) continue;
      const Fit candidate_fit = fit(graph, words, language, l, candidate);
      if (best_language == LANGUAGE_COUNT || candidate_fit > best_fit) {
        best_language = l;
        best_word = candidate;
        best_fit = candidate_fit;
      }
    }
    if (best_language == LANGUAGE_COUNT) return SenseTuple{};
    words[best_language] = best_word;
  }
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l)
      if (l != language) words[l] = best_for(graph, words, language, l, words[l]);
  return evaluate(graph, words);
}

// The best confirmed sense around word, grown from each of its first few translations.
SenseTuple sense_around(const TranslationGraph& graph, std::size_t language, WordId word, std::size_t openings) {
  SenseTuple best;
  for (std::size_t other = 0; other < LANGUAGE_COUNT; ++other) {
    if (other == language) continue;
    const std::vector<WordId>& list = graph.neighbours(language_at(language), word, language_at(other));
    for (std::size_t i = 0; i < list.size() && i < openings; ++i) {
      const SenseTuple grown = grown_from(graph, language, word, other, list[i]);
      if (grown.confirmations > best.confirmations ||
          (grown.confirmations == best.confirmations && grown.weight > best.weight))
        best = grown;
    }
  }
  return best;
}

struct WordsHash {
  std::size_t operator()(const std::array<WordId, LANGUAGE_COUNT>& words) const {
    std::size_t h = 0;
    for (WordId w : words) h = h * 1000003u + static_cast<std::size_t>(w);
    return h;
  }
};

}  // namespace

CommonSenseCounts prefer_common_words(const TranslationGraph& graph, const WordFrequency& frequency,
                                      std::vector<SenseTuple>& senses,
                                      const std::array<std::set<std::string>, LANGUAGE_COUNT>& forms,
                                      const CommonSenseOptions& options) {
  CommonSenseCounts counts;
  const auto accepted = [&](const SenseTuple& sense) { return !options.accept || options.accept(sense); };
  const auto mend = [&](SenseTuple& sense) {
    for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) {
      const WordId word = commonest_fit(graph, frequency, sense, l, forms[l], options);
      if (word == sense.words[l]) continue;
      std::array<WordId, LANGUAGE_COUNT> words = sense.words;
      words[l] = word;
      const SenseTuple mended = evaluate(graph, words);
      if (!accepted(mended)) continue;
      sense = mended;
      ++counts.words_replaced;
    }
  };

  // Words that head a row, and the kept senses by the words they hold.
  std::array<std::unordered_set<WordId>, LANGUAGE_COUNT> in_rows;
  std::array<std::unordered_map<WordId, std::vector<std::size_t>>, LANGUAGE_COUNT> holding;
  const auto keep_index = [&](std::size_t index) {
    for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) {
      in_rows[l].insert(senses[index].words[l]);
      holding[l][senses[index].words[l]].push_back(index);
    }
  };
  for (std::size_t i = 0; i < senses.size(); ++i) keep_index(i);

  for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) {
    const Language lang = language_at(l);
    for (const std::string& word : frequency.commonest(lang, options.common_rank)) {
      if (forms[l].count(word)) continue;
      const std::optional<WordId> id = graph.find(lang, word);
      if (!id || in_rows[l].count(*id)) continue;
      SenseTuple sense = sense_around(graph, l, *id, options.openings);
      if (sense.confirmations < options.min_confirmations || !accepted(sense)) continue;
      std::unordered_map<std::size_t, int> shares;
      bool too_close = false;
      for (std::size_t k = 0; k < LANGUAGE_COUNT && !too_close; ++k) {
        const auto found = holding[k].find(sense.words[k]);
        if (found == holding[k].end()) continue;
        for (std::size_t kept : found->second)
          if (++shares[kept] > options.max_shared_words) too_close = true;
      }
      if (too_close) continue;
      senses.push_back(sense);
      keep_index(senses.size() - 1);
      ++counts.senses_added;
    }
  }

  for (SenseTuple& sense : senses) mend(sense);

  // Replaced words can make two senses alike: the first stays.
  std::unordered_set<std::array<WordId, LANGUAGE_COUNT>, WordsHash> seen;
  std::vector<SenseTuple> distinct;
  for (const SenseTuple& sense : senses)
    if (seen.insert(sense.words).second) distinct.push_back(sense);
  senses = std::move(distinct);
  return counts;
}

}  // namespace quilmar::importer
