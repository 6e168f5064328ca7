// The string trie and the cheapest parse.
#include "builder/string_parser.h"

#include <algorithm>
#include <limits>

namespace quilmar::builder {

// Builds a trie of strings with costs and finds the cheapest way to cover a text with them. A node
// is an index into payload_; first bytes go through a plain array and all later ones through the
// hashed edges. One backward pass over the positions serves both the direct parse and TextMatches,
// which must collect a text before its costs are asked for. parse_text then follows the recorded
// choices forward.
StringMatcher::StringMatcher() : edges_(1024) {
  root_children_.fill(NO_NODE);
  payload_.emplace_back();
}

void StringMatcher::insert_edge(std::uint64_t key, std::uint32_t target) {
  // Checked before the insertion: 1,024 slots take 512 edges, and the 513th doubles them. The size
  // stays a power of two, which the masks rely on, and a free slot is always left to end a probe.
  if (2 * (edge_count_ + 1) > edges_.size()) {
    std::vector<Edge> old(2 * edges_.size());
    old.swap(edges_);
    edge_count_ = 0;
    // Slots depend on the table's size, so every edge is placed anew and counted again from zero.
    for (const Edge& e : old) {
      if (e.key != 0) insert_edge(e.key, e.target);
    }
  }
  // Does not look for an equal key; add calls this only after child has found none.
  std::size_t at = slot_of(key);
  while (edges_[at].key != 0) at = (at + 1) & (edges_.size() - 1);
  edges_[at] = Edge{key, target};
  ++edge_count_;
}

void StringMatcher::add(std::string_view s, int cost, int id) {
  // Strings outside 1 to 15 bytes are passed over without notice.
  if (s.empty() || s.size() > MAX_DEPTH) return;
  std::uint32_t& first = root_children_[static_cast<unsigned char>(s[0])];
  if (first == NO_NODE) {
    first = static_cast<std::uint32_t>(payload_.size());
    payload_.emplace_back();
  }
  std::uint32_t node = first;
  // After "abc", adding "abd" reuses the nodes of "a" and "ab" and makes one new node.
  for (std::size_t i = 1; i < s.size(); ++i) {
    const auto byte = static_cast<unsigned char>(s[i]);
    std::uint32_t next = child(node, byte);
    if (next == NO_NODE) {
      next = static_cast<std::uint32_t>(payload_.size());
      payload_.emplace_back();
      insert_edge(edge_key(node, byte), next);
    }
    node = next;
  }
  // Only the last node is marked present, so mere prefixes are not reported. Adding a string again
  // replaces its cost and id.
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

namespace {

// A quarter of the range, so that adding a cost to it cannot overflow.
constexpr long UNREACHABLE = std::numeric_limits<long>::max() / 4;

// The cheapest costs to the end of a text of `size` characters; prefixes(i, f) calls
// f(length, cost, id) for the strings at position i, shortest first.
template <class Prefixes>
long cheapest_to_end(std::size_t size, Prefixes&& prefixes, std::vector<long>& best, std::vector<int>& choice) {
  best.assign(size + 1, UNREACHABLE);
  choice.assign(size + 1, -1);
  best[size] = 0;
  // Runs from the end because best[i] needs the final costs of later positions. With "a" at 3, "b"
  // at 4 and "ab" at 7, best[1] is 4, and at 0 both ways cost 7, so "ab" is taken.
  for (std::size_t i = size; i-- > 0;) {
    prefixes(i, [&](int length, int cost, int id) {
      const long total = cost + best[i + static_cast<std::size_t>(length)];
      // Strings come shortest first, so <= lets the longer one win a tie.
      if (total <= best[i]) {
        best[i] = total;
        choice[i] = id;
      }
    });
  }
  // An empty text costs 0 and is not a failure.
  return best[0] >= UNREACHABLE ? -1 : best[0];
}

}  // namespace

long parse_costs(const StringMatcher& matcher, std::string_view text, std::vector<long>& best, std::vector<int>& choice) {
  return cheapest_to_end(
      text.size(), [&](std::size_t i, auto&& f) { matcher.for_each_prefix(text.substr(i), f); }, best, choice);
}

void TextMatches::collect(const StringMatcher& matcher, std::string_view text) {
  matches_.clear();
  first_.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    first_.push_back(static_cast<std::uint32_t>(matches_.size()));
    matcher.for_each_prefix(text.substr(i), [&](int length, int cost, int id) { matches_.push_back(Match{length, cost, id}); });
  }
  // The closing entry gives the last position an end too, and lets the text's size be read back as
  // first_.size() - 1.
  first_.push_back(static_cast<std::uint32_t>(matches_.size()));
}

long TextMatches::parse_costs(std::vector<long>& best, std::vector<int>& choice) const {
  const auto prefixes = [&](std::size_t i, auto&& f) {
    for (std::uint32_t m = first_[i]; m < first_[i + 1]; ++m) f(matches_[m].length, matches_[m].cost, matches_[m].id);
  };
  return cheapest_to_end(first_.size() - 1, prefixes, best, choice);
}

void TextMatches::forward_costs(std::vector<long>& forward) const {
  const std::size_t size = first_.size() - 1;
  forward.assign(size + 1, UNREACHABLE);
  forward[0] = 0;
  // Every match leads to a later position, so forward[i] is final by the time it is read.
  for (std::size_t i = 0; i < size; ++i) {
    for (std::uint32_t m = first_[i]; m < first_[i + 1]; ++m) {
      long& to = forward[i + static_cast<std::size_t>(matches_[m].length)];
      to = std::min(to, forward[i] + matches_[m].cost);
    }
  }
}

bool parse_text(const StringMatcher& matcher, std::string_view text, std::vector<int>& ids, long* bits) {
  std::vector<long> best;
  std::vector<int> choice;
  const long total = parse_costs(matcher, text, best, choice);
  // On failure neither ids nor bits is changed.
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
