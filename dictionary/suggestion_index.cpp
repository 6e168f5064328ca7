// The search of a suggestion trie: a walk over its nodes in order with one row of the
// optimal-string-alignment table per depth (the row of a node grows from its parent's,
// and a swap looks at the grandparent's), stepping over every branch whose row has
// passed the limit: no headword below it can come back within it.
#include "dictionary/suggestion_index.h"

#include <algorithm>
#include <climits>

#include "dictionary/format.h"
#include "text/charmap.h"

namespace quilmar::dictionary {
namespace {

namespace sf = suggestion_format;

std::uint32_t read_u32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
         bytes[at + 3];
}

// No headword is longer than an entry.
constexpr std::size_t MAX_DEPTH = format::MAX_ENTRY_CHARS;

// One node list being walked: the next node's place and the list's end.
struct Level {
  std::size_t at = 0;
  std::size_t end = 0;
};

// The headwords of a node, read from at: each as stored (the path with its differences)
// and its meanings. false when they break the layout.
bool read_words(std::span<const std::uint8_t> list, std::size_t& at, std::size_t end, std::string_view path,
                int distance, std::vector<Suggestion>* found) {
  const auto bytes = list.first(end);
  std::uint32_t count = 0;
  if (!sf::get_varint(bytes, at, count) || count == 0) return false;
  for (std::uint32_t k = 0; k < count; ++k) {
    std::uint32_t meanings = 0;
    std::uint32_t differences = 0;
    if (!sf::get_varint(bytes, at, meanings) || !sf::get_varint(bytes, at, differences)) return false;
    if (differences > path.size()) return false;
    std::string word(found != nullptr ? path : std::string_view{});
    for (std::uint32_t d = 0; d < differences; ++d) {
      std::uint32_t position = 0;
      if (!sf::get_varint(bytes, at, position) || position >= path.size() || at >= bytes.size()) return false;
      const std::uint8_t c = bytes[at++];
      if (found != nullptr) word[position] = static_cast<char>(c);
    }
    if (found != nullptr)
      found->push_back(Suggestion{std::move(word), distance, static_cast<int>(std::min<std::uint32_t>(meanings, INT_MAX))});
  }
  return true;
}

}  // namespace

bool search_node_list(std::span<const std::uint8_t> list, std::string_view folded, int max_edits,
                      std::vector<Suggestion>& found) {
  const std::size_t width = folded.size() + 1;
  // rows[d * width + j]: the distance of the path to depth d from folded's first j bytes.
  std::vector<int> rows(width);
  for (std::size_t j = 0; j < width; ++j) rows[j] = static_cast<int>(j);
  std::string path;  // the folded characters of the nodes down to the current depth
  std::vector<Level> levels{Level{0, list.size()}};
  while (!levels.empty()) {
    Level& level = levels.back();
    if (level.at >= level.end) {
      levels.pop_back();
      continue;
    }
    const std::size_t depth = levels.size();  // of the node at level.at
    if (depth > MAX_DEPTH || level.end - level.at < 2) return false;
    const auto c = static_cast<char>(list[level.at]);
    const std::uint8_t flags = list[level.at + 1];
    if ((flags & ~(sf::HAS_WORDS | sf::HAS_CHILDREN)) != 0) return false;
    std::size_t at = level.at + 2;
    if (path.size() < depth) {
      path.resize(depth);
      rows.resize((depth + 1) * width);
    }
    path[depth - 1] = c;

    // The node's row, from its parent's (and its grandparent's for a swap).
    const int* parent = rows.data() + (depth - 1) * width;
    const int* grandparent = depth >= 2 ? rows.data() + (depth - 2) * width : nullptr;
    int* row = rows.data() + depth * width;
    row[0] = static_cast<int>(depth);
    int best = row[0];
    for (std::size_t j = 1; j < width; ++j) {
      const int cost = folded[j - 1] == c ? 0 : 1;
      int cell = std::min({parent[j] + 1, row[j - 1] + 1, parent[j - 1] + cost});
      if (grandparent != nullptr && j > 1 && c == folded[j - 2] && path[depth - 2] == folded[j - 1])
        cell = std::min(cell, grandparent[j - 2] + 1);
      row[j] = cell;
      best = std::min(best, cell);
    }

    const int distance = row[width - 1];
    if ((flags & sf::HAS_WORDS) != 0 &&
        !read_words(list, at, level.end, std::string_view(path).substr(0, depth), distance,
                    distance <= max_edits ? &found : nullptr))
      return false;
    std::size_t children_end = at;
    if ((flags & sf::HAS_CHILDREN) != 0) {
      std::uint32_t size = 0;
      if (!sf::get_varint(list.first(level.end), at, size) || size == 0 || size > level.end - at) return false;
      children_end = at + size;
    }
    const std::size_t children_at = at;
    level.at = children_end;
    // Every later cell grows from a cell of this row or, by a swap, from one of the
    // parent's row plus one, which is no smaller than the cell next to it in this row.
    if ((flags & sf::HAS_CHILDREN) != 0 && best <= max_edits) levels.push_back(Level{children_at, children_end});
  }
  return true;
}

SuggestionIndex SuggestionIndex::of(DictionaryFile& file) {
  SuggestionIndex index;
  const sections::Section* section = sections::find_section(file.sections(), sf::SECTION_NAME);
  if (section == nullptr) return index;
  index.state_ = State::damaged;
  if (section->length < sf::HEAD_SIZE) return index;
  const auto head = file.region(section->offset, sf::HEAD_SIZE);
  if (!head) return index;
  const std::uint32_t version = (std::uint32_t{(*head)[0]} << 8) | (*head)[1];
  const std::uint32_t languages = (std::uint32_t{(*head)[2]} << 8) | (*head)[3];
  if (version != sf::SUGGESTION_VERSION || languages != sf::LANGUAGES) return index;
  for (std::size_t k = 0; k < sf::LANGUAGES; ++k) {
    const std::uint32_t offset = read_u32(*head, 4 + 8 * k);
    const std::uint32_t length = read_u32(*head, 8 + 8 * k);
    if (offset < sf::HEAD_SIZE || offset > section->length || length > section->length - offset) return index;
    index.lists_[k] = Extent{section->offset + offset, length};
  }
  index.state_ = State::usable;
  return index;
}

std::vector<Suggestion> SuggestionIndex::closest(DictionaryFile& file, std::size_t language, std::string_view word,
                                                 std::size_t limit, int max_edits) const {
  if (state_ != State::usable || language >= lists_.size() || limit == 0) return {};
  const auto list = file.region(lists_[language].offset, lists_[language].length);
  if (!list) return {};
  std::vector<Suggestion> found;
  if (!search_node_list(*list, text::folded(word), std::max(max_edits, 0), found)) return {};
  const std::size_t kept = std::min(limit, found.size());
  std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(kept), found.end(), ranks_before);
  found.resize(kept);
  return found;
}

}  // namespace quilmar::dictionary
