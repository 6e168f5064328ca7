// Parsing entry texts into table strings: a trie of the strings with their costs, and the
// cheapest split of a text into strings (a shortest path over its positions, ties going
// to the longer string, so the same tables give the same parse).
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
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
    std::uint32_t node = 0;
    for (std::size_t i = 0; i < text.size() && i < 15; ++i) {
      const auto edge = edges_.find(edge_key(node, static_cast<unsigned char>(text[i])));
      if (edge == edges_.end()) return;
      node = edge->second;
      const Payload& p = payload_[node];
      if (p.present) f(static_cast<int>(i + 1), p.cost, p.id);
    }
  }

 private:
  struct Payload {
    int cost = 0;
    int id = 0;
    bool present = false;
  };
  static std::uint64_t edge_key(std::uint32_t node, unsigned char byte) {
    return (static_cast<std::uint64_t>(node) << 8) | byte;
  }
  std::unordered_map<std::uint64_t, std::uint32_t> edges_;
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

// The ids of the cheapest parse of text; false when it cannot be parsed.
bool parse_text(const StringMatcher& matcher, std::string_view text, std::vector<int>& ids, long* bits = nullptr);

}  // namespace quilmar::builder
