// Parsing entry texts into table strings: a trie of the strings with their costs, and the
// cheapest split of a text into strings (a shortest path over its positions, ties going
// to the longer string, so the same tables give the same parse).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "builder/symbol_model.h"

namespace quilmar::builder {

class StringMatcher {
 public:
  StringMatcher();
  // Adds a string (1 to 15 bytes) with its cost in bits and an identifier (any value).
  void add(std::string_view s, int cost, int id);

  // Calls f(length, cost, id) for every string that text begins with, shortest first.
  template <class F>
  void for_each_prefix(std::string_view text, F&& f) const {
    if (text.empty()) return;
    std::uint32_t node = root_children_[static_cast<unsigned char>(text[0])];
    for (std::size_t i = 0; node != NO_NODE; ++i) {
      const Payload& p = payload_[node];
      if (p.present) f(static_cast<int>(i + 1), p.cost, p.id);
      if (i + 1 >= text.size() || i + 1 >= MAX_DEPTH) return;
      node = child(node, static_cast<unsigned char>(text[i + 1]));
    }
  }

 private:
  static constexpr std::uint32_t NO_NODE = 0xFFFFFFFF;
  static constexpr std::size_t MAX_DEPTH = 15;
  struct Payload {
    int cost = 0;
    int id = 0;
    bool present = false;
  };
  // The edges below the root, in a table of open addressing: key node * 256 + byte + 1
  // (0 marks a free slot), linear probing, at most half full.
  struct Edge {
    std::uint64_t key = 0;
    std::uint32_t target = NO_NODE;
  };
  static std::uint64_t edge_key(std::uint32_t node, unsigned char byte) {
    return ((static_cast<std::uint64_t>(node) << 8) | byte) + 1;
  }
  std::size_t slot_of(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (edges_.size() - 1);
  }
  std::uint32_t child(std::uint32_t node, unsigned char byte) const {
    const std::uint64_t key = edge_key(node, byte);
    for (std::size_t at = slot_of(key);; at = (at + 1) & (edges_.size() - 1)) {
      if (edges_[at].key == key) return edges_[at].target;
      if (edges_[at].key == 0) return NO_NODE;
    }
  }
  void insert_edge(std::uint64_t key, std::uint32_t target);

  std::array<std::uint32_t, 256> root_children_;
  std::vector<Edge> edges_;
  std::size_t edge_count_ = 0;
  std::vector<Payload> payload_;
};

// A matcher over every addressable string of a model; the identifier of a string is
// length * 65536 + rank.
StringMatcher matcher_for(const SymbolModel& model);
inline int symbol_id(int length, std::size_t rank) { return length * 65536 + static_cast<int>(rank); }
inline int id_length(int id) { return id / 65536; }
inline std::size_t id_rank(int id) { return static_cast<std::size_t>(id % 65536); }

// The cheapest parse of text: best[i] is the cost of text[i..] and choice[i] the id taken
// at i (best has text.size() + 1 places). Returns best[0], or a negative value when the
// text cannot be parsed.
long parse_costs(const StringMatcher& matcher, std::string_view text, std::vector<long>& best, std::vector<int>& choice);

// The strings that begin at each position of one text, found once so that the cheapest
// costs can be taken both ways without walking the trie twice.
class TextMatches {
 public:
  void collect(const StringMatcher& matcher, std::string_view text);
  // As parse_costs above.
  long parse_costs(std::vector<long>& best, std::vector<int>& choice) const;
  // forward[i]: the cheapest cost of the text's first i characters (text.size() + 1 places).
  void forward_costs(std::vector<long>& forward) const;

 private:
  struct Match {
    int length;
    int cost;
    int id;
  };
  std::vector<Match> matches_;       // by position, shortest first
  std::vector<std::uint32_t> first_;  // matches_ of position i: first_[i] to first_[i + 1]
};

// The ids of the cheapest parse of text; false when it cannot be parsed.
bool parse_text(const StringMatcher& matcher, std::string_view text, std::vector<int>& ids, long* bits = nullptr);

}  // namespace quilmar::builder
