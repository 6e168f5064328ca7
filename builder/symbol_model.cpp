// Fitting rows, index widths and the class code to the usage of the strings.
#include "builder/symbol_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quilmar::builder {
namespace {

// Turns lists of used strings, one per length, into ranked tables with a prefix code, and prices
// symbols with the result. fit_model filters and sorts each list and hands the usages in rank
// order to choose_rows, which tries sets of index widths. Each chosen row then becomes one class
// of the code, weighted by its usage. cost finds the row of a rank again from the widths alone, so
// ranks, widths and code must come from the same fit.
int bits_for(std::size_t count) {
  int w = 0;
  while ((std::size_t{1} << w) < count) ++w;
  return w;
}

// Only the first rows entries of both arrays count. A weight is the summed usage of the ranks that
// a row serves.
struct RowChoice {
  int rows = 0;
  std::array<int, ROWS> width{};
  std::array<std::uint64_t, ROWS> weight{};
};

// The widths of up to four rows for usages sorted descending (addressable of them),
// minimising sum over rows of F (log2(total / F) + width) plus the class overhead.
RowChoice choose_rows(const std::vector<std::uint64_t>& usage, std::size_t addressable, double total) {
  RowChoice best;
  if (addressable == 0) return best;
  std::vector<std::uint64_t> prefix(addressable + 1, 0);
  for (std::size_t i = 0; i < addressable; ++i) prefix[i + 1] = prefix[i] + usage[i];
  const int top = bits_for(addressable);
  double best_cost = std::numeric_limits<double>::infinity();

  // Every set of at most three widths below the top width, as a bit mask.
  for (std::uint32_t mask = 0; mask < (1u << top); ++mask) {
    // One of the ROWS places is kept for the top width, which lets the last row reach every
    // addressable rank. With 5 strings top is 3, and mask 0b010 gives widths 1 and 3: ranks 0 and
    // 1 take the first row, ranks 2 to 4 the second.
    if (__builtin_popcount(mask) > ROWS - 1) continue;
    RowChoice choice;
    for (int w = 0; w < top; ++w) {
      if (mask & (1u << w)) choice.width[static_cast<std::size_t>(choice.rows++)] = w;
    }
    choice.width[static_cast<std::size_t>(choice.rows++)] = top;
    double cost = 0;
    std::size_t low = 0;
    bool valid = true;
    for (int r = 0; r < choice.rows && valid; ++r) {
      const std::size_t high = std::min(addressable, std::size_t{1} << choice.width[static_cast<std::size_t>(r)]);
      if (high <= low) {
        valid = false;
        break;
      }
      // A wider row could index the ranks below low too, but their usage belongs to the narrower
      // row, where row_of puts them.
      const std::uint64_t f = prefix[high] - prefix[low];
      choice.weight[static_cast<std::size_t>(r)] = f;
      cost += CLASS_OVERHEAD_BITS;
      // An unused row costs its overhead only; zero usage in the formula would give NaN, and the
      // comparison below would then reject the whole set.
      if (f > 0) {
        const double fd = static_cast<double>(f);
        cost += fd * (std::log2(total / fd) + choice.width[static_cast<std::size_t>(r)]);
      }
      low = high;
    }
    if (valid && cost < best_cost) {
      best_cost = cost;
      best = choice;
    }
  }
  return best;
}

}  // namespace

int LengthTable::row_of(std::size_t rank) const {
  for (int r = 0; r < rows; ++r) {
    if (rank < (std::size_t{1} << width[static_cast<std::size_t>(r)])) return r;
  }
  return -1;
}

// The rank must have a row: the -1 of row_of would index outside the arrays.
int SymbolModel::cost(int length, std::size_t rank) const {
  const LengthTable& table = tables[static_cast<std::size_t>(length)];
  const int row = table.row_of(rank);
  return code.codes[static_cast<std::size_t>(row)][static_cast<std::size_t>(length)].length +
         table.width[static_cast<std::size_t>(row)];
}

std::size_t SymbolModel::table_bytes() const {
  std::size_t bytes = 0;
  for (int n = 1; n < LENGTHS; ++n) bytes += static_cast<std::size_t>(n) * tables[static_cast<std::size_t>(n)].strings.size();
  return bytes;
}

std::size_t SymbolModel::class_count() const {
  std::size_t count = 0;
  for (const LengthTable& t : tables) count += static_cast<std::size_t>(t.rows);
  return count;
}

SymbolModel fit_model(std::array<std::vector<TableString>, LENGTHS> strings) {
  SymbolModel model;
  double total = 0;
  for (const auto& list : strings) {
    for (const TableString& s : list) total += static_cast<double>(s.usage);
  }
  total = std::max(total, 1.0);

  std::vector<SymbolClass> classes;
  for (int n = 1; n < LENGTHS; ++n) {
    auto& list = strings[static_cast<std::size_t>(n)];
    if (n > 1) {
      std::erase_if(list, [](const TableString& s) { return s.usage == 0 && !s.needed; });
    }
    // Used strings come first, then needed ones without usage, so the addressable strings form an
    // unbroken run from rank 0. The text settles ties, which keeps the ranks independent of the
    // input order.
    std::sort(list.begin(), list.end(), [](const TableString& a, const TableString& b) {
      if (a.usage != b.usage) return a.usage > b.usage;
      if (a.needed != b.needed) return a.needed;
      return a.text < b.text;
    });
    LengthTable& table = model.tables[static_cast<std::size_t>(n)];
    std::vector<std::uint64_t> usage;
    for (const TableString& s : list) {
      table.strings.push_back(s.text);
      if (s.usage > 0 || s.needed) usage.push_back(s.usage);
    }
    table.addressable = static_cast<int>(usage.size());
    const RowChoice rows = choose_rows(usage, usage.size(), total);
    table.rows = rows.rows;
    table.width = rows.width;
    for (int r = 0; r < rows.rows; ++r) {
      classes.push_back(SymbolClass{r, n, rows.weight[static_cast<std::size_t>(r)]});
    }
  }
  model.code = build_prefix_code(classes);
  return model;
}

}  // namespace quilmar::builder
