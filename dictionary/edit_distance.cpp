// Optimal string alignment distance by rows of the usual table, three rows kept (the
// swap of two characters looks two rows back), cut short once a row passes the limit.
#include "dictionary/edit_distance.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace quilmar::dictionary {
namespace {

// Rows of texts up to this long live on the stack; longer ones on the heap.
constexpr std::size_t SHORT_TEXT = 63;

int distance_with_rows(std::string_view a, std::string_view b, int limit, int* before, int* previous, int* current) {
  const std::size_t columns = b.size() + 1;
  for (std::size_t j = 0; j < columns; ++j) previous[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = static_cast<int>(i);
    int row_best = current[0];
    for (std::size_t j = 1; j < columns; ++j) {
      const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      int best = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) best = std::min(best, before[j - 2] + 1);
      current[j] = best;
      row_best = std::min(row_best, best);
    }
    // Every later cell grows from a cell of this row: none can come back under the limit.
    if (row_best > limit) return limit + 1;
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return std::min(previous[b.size()], limit + 1);
}

}  // namespace

EditDistanceFrom::EditDistanceFrom(std::string_view text) : text_(text) {
  if (text_.size() > WORD_BITS) return;
  for (std::size_t i = 0; i < text_.size(); ++i) occurs_[static_cast<unsigned char>(text_[i])] |= std::uint64_t{1} << i;
}

// The table's column for each byte of other, as bit vectors over text_: vertical steps
// of +1 (up) and -1 (down); the distance is followed in the last row. A swap is a match
// of this byte one place on whose previous byte matched here, where the cell before was
// no match.
int EditDistanceFrom::bounded(std::string_view other, int limit) const {
  limit = std::max(limit, 0);
  const std::size_t length = text_.size();
  if (length > WORD_BITS || length == 0) return bounded_edit_distance(text_, other, limit);
  const std::size_t gap = length > other.size() ? length - other.size() : other.size() - length;
  if (gap > static_cast<std::size_t>(limit)) return limit + 1;
  const std::uint64_t last = std::uint64_t{1} << (length - 1);
  std::uint64_t up = ~std::uint64_t{0};
  std::uint64_t down = 0;
  std::uint64_t diagonal = 0;
  std::uint64_t matched_before = 0;
  auto distance = static_cast<int>(length);
  for (const char c : other) {
    const std::uint64_t matches = occurs_[static_cast<unsigned char>(c)];
    const std::uint64_t swap = ((~diagonal & matches) << 1) & matched_before;
    diagonal = (((matches & up) + up) ^ up) | matches | down | swap;
    std::uint64_t right_up = down | ~(diagonal | up);
    std::uint64_t right_down = diagonal & up;
    distance += (right_up & last) != 0 ? 1 : 0;
    distance -= (right_down & last) != 0 ? 1 : 0;
    right_up = (right_up << 1) | 1;
    right_down <<= 1;
    down = right_up & diagonal;
    up = right_down | ~(diagonal | right_up);
    matched_before = matches;
  }
  return std::min(distance, limit + 1);
}

std::uint64_t byte_set(std::string_view text) {
  std::uint64_t set = 0;
  for (const char c : text) set |= std::uint64_t{1} << (static_cast<unsigned char>(c) % 64);
  return set;
}

int bounded_edit_distance(std::string_view a, std::string_view b, int limit) {
  limit = std::max(limit, 0);
  const std::size_t gap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  if (gap > static_cast<std::size_t>(limit)) return limit + 1;
  if (b.size() <= SHORT_TEXT) {
    std::array<int, 3 * (SHORT_TEXT + 1)> rows{};
    return distance_with_rows(a, b, limit, rows.data(), rows.data() + SHORT_TEXT + 1,
                              rows.data() + 2 * (SHORT_TEXT + 1));
  }
  std::vector<int> rows(3 * (b.size() + 1));
  return distance_with_rows(a, b, limit, rows.data(), rows.data() + b.size() + 1, rows.data() + 2 * (b.size() + 1));
}

}  // namespace quilmar::dictionary
