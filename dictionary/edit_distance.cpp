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
