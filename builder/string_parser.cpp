// The string trie and the cheapest parse.
#include "builder/string_parser.h"

#include <limits>

namespace quilmar::builder {

StringMatcher::StringMatcher() { payload_.emplace_back(); }

void StringMatcher::add(std::string_view s, int cost, int id) {
  std::uint32_t node = 0;
  for (char c : s) {
    const std::uint64_t key = edge_key(node, static_cast<unsigned char>(c));
    const auto edge = edges_.find(key);
    if (edge != edges_.end()) {
      node = edge->second;
    } else {
      payload_.emplace_back();
      node = static_cast<std::uint32_t>(payload_.size() - 1);
      edges_.emplace(key, node);
    }
  }
  payload_[node] = Payload{cost, id, true};
}

StringMatcher matcher_for(const SymbolModel& model) {
  StringMatcher matcher;
  for (int n = 1; n < LENGTHS; ++n) {
    const LengthTable& table = model.tables[static_cast<std::size_t>(n)];
    for (std::size_t rank = 0; rank < static_cast<std::size_t>(table.addressable); ++rank) {
      matcher.add(table.strings[rank], model.cost(n, rank), symbol_id(n, rank));
    }
  }
  return matcher;
}

long parse_costs(const StringMatcher& matcher, std::string_view text, std::vector<long>& best, std::vector<int>& choice) {
  constexpr long UNREACHABLE = std::numeric_limits<long>::max() / 4;
  best.assign(text.size() + 1, UNREACHABLE);
  choice.assign(text.size() + 1, -1);
  best[text.size()] = 0;
  for (std::size_t i = text.size(); i-- > 0;) {
    matcher.for_each_prefix(text.substr(i), [&](int length, int cost, int id) {
      const long total = cost + best[i + static_cast<std::size_t>(length)];
      // Strings come shortest first, so <= lets the longer one win a tie.
      if (total <= best[i]) {
        best[i] = total;
        choice[i] = id;
      }
    });
  }
  return best[0] >= UNREACHABLE ? -1 : best[0];
}

bool parse_text(const StringMatcher& matcher, std::string_view text, std::vector<int>& ids, long* bits) {
  std::vector<long> best;
  std::vector<int> choice;
  const long total = parse_costs(matcher, text, best, choice);
  if (total < 0) return false;
  ids.clear();
  for (std::size_t i = 0; i < text.size();) {
    ids.push_back(choice[i]);
    i += static_cast<std::size_t>(id_length(choice[i]));
  }
  if (bits) *bits = total;
  return true;
}

}  // namespace quilmar::builder
