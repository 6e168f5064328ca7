// The graph of translations between the five languages.
#include "importer/freedict_graph.h"

#include <algorithm>
#include <cmath>

namespace quilmar::importer {

int pair_index(Language a, Language b) {
  int low = static_cast<int>(a);
  int high = static_cast<int>(b);
  if (low > high) std::swap(low, high);
  // Pairs in the order (0,1) (0,2) (0,3) (0,4) (1,2) (1,3) (1,4) (2,3) (2,4) (3,4).
  return low * (2 * LANGUAGE_COUNT - low - 1) / 2 + (high - low - 1);
}

namespace {

// What one dictionary's giving of a link is worth: more for the first translation of the
// first sense, less for later places.
int direction_weight(int rank) {
  if (rank == INT_MAX) return 0;
  return 4 + (rank == 0 ? 3 : rank < 16 ? 2 : rank < 48 ? 1 : 0);
}

}  // namespace

int link_weight(const Link& link) { return direction_weight(link.low_rank) + direction_weight(link.high_rank); }

Gender WordTags::gender() const {
  Gender best = Gender::none;
  int votes = 0;
  bool tie = false;
  for (std::size_t g = 1; g < gender_votes.size(); ++g) {
    if (gender_votes[g] > votes) {
      votes = gender_votes[g];
      best = static_cast<Gender>(g);
      tie = false;
    } else if (gender_votes[g] == votes && votes > 0) {
      tie = true;
    }
  }
  return tie ? Gender::none : best;
}

TranslationGraph::WordId TranslationGraph::intern(Language language, std::string_view word) {
  auto& ids = ids_[slot(language)];
  const auto [it, added] = ids.try_emplace(std::string(word), static_cast<WordId>(words_[slot(language)].size()));
  if (added) {
    words_[slot(language)].emplace_back(word);
    tags_[slot(language)].emplace_back();
    for (auto& lists : neighbours_[slot(language)]) lists.emplace_back();
  }
  return it->second;
}

std::optional<TranslationGraph::WordId> TranslationGraph::find(Language language, std::string_view word) const {
  const auto& ids = ids_[slot(language)];
  const auto it = ids.find(std::string(word));
  if (it == ids.end()) return std::nullopt;
  return it->second;
}

std::uint64_t TranslationGraph::key(Language a, WordId word_a, Language b, WordId word_b) {
  if (a > b) {
    std::swap(a, b);
    std::swap(word_a, word_b);
  }
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(word_a)) << 32) | static_cast<std::uint32_t>(word_b);
}

void TranslationGraph::add_translation(Language from, WordId from_word, Language to, WordId to_word, int rank) {
  if (from == to) return;
  auto& links = links_[static_cast<std::size_t>(pair_index(from, to))];
  const auto [it, added] = links.try_emplace(key(from, from_word, to, to_word));
  Link& link = it->second;
  int& link_rank = from < to ? link.low_rank : link.high_rank;
  link_rank = std::min(link_rank, rank);
  if (added) {
    neighbours_[slot(from)][slot(to)][static_cast<std::size_t>(from_word)].push_back(to_word);
    neighbours_[slot(to)][slot(from)][static_cast<std::size_t>(to_word)].push_back(from_word);
  }
}

void TranslationGraph::add_tags(Language language, WordId word, const Grammar& grammar) {
  WordTags& tags = tags_[slot(language)][static_cast<std::size_t>(word)];
  if (grammar.pos != PartOfSpeech::unknown) tags.pos_mask |= pos_bit(grammar.pos);
  if (grammar.gender != Gender::none) ++tags.gender_votes[static_cast<std::size_t>(grammar.gender)];
}

void TranslationGraph::finish() {
  for (std::size_t l = 0; l < words_.size(); ++l) {
    popularity_[l].assign(words_[l].size(), 0);
    for (std::size_t w = 0; w < words_[l].size(); ++w) {
      std::size_t links = 0;
      for (const auto& lists : neighbours_[l]) links += lists.empty() ? 0 : lists[w].size();
      popularity_[l][w] = static_cast<int>(2.0 * std::log2(static_cast<double>(links) + 1.0));
    }
  }
  for (int a = 0; a < LANGUAGE_COUNT; ++a)
    for (int b = 0; b < LANGUAGE_COUNT; ++b) {
      if (a == b) continue;
      const auto la = static_cast<Language>(a);
      const auto lb = static_cast<Language>(b);
      auto& lists = neighbours_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
      for (std::size_t w = 0; w < lists.size(); ++w) {
        std::vector<WordId>& list = lists[w];
        const auto id = static_cast<WordId>(w);
        std::sort(list.begin(), list.end(), [&](WordId x, WordId y) {
          const int wx = link_weight(*link(la, id, lb, x));
          const int wy = link_weight(*link(la, id, lb, y));
          return wx != wy ? wx > wy : x < y;
        });
      }
    }
}

const Link* TranslationGraph::link(Language a, WordId word_a, Language b, WordId word_b) const {
  if (a == b) return nullptr;
  const auto& links = links_[static_cast<std::size_t>(pair_index(a, b))];
  const auto it = links.find(key(a, word_a, b, word_b));
  return it == links.end() ? nullptr : &it->second;
}

const std::vector<TranslationGraph::WordId>& TranslationGraph::neighbours(Language a, WordId word_a, Language b) const {
  return neighbours_[slot(a)][slot(b)][static_cast<std::size_t>(word_a)];
}

}  // namespace quilmar::importer
