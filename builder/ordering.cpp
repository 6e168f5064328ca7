// Sorting entries and cutting the sorted list into first-level records and leaves.
#include "builder/ordering.h"

#include <algorithm>

#include "dictionary/format.h"
#include "text/charmap.h"

namespace quilmar::builder {
namespace {

namespace format = dictionary::format;

// -1, 0 or 1 comparing a and b byte by byte (lower-cased when asked); a text that ends
// first sorts first.
int compare_texts(std::string_view a, std::string_view b, bool lower) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Compared as unsigned values, so characters from 128 up sort after ASCII whether or not char
    // is signed.
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (lower) {
      x = text::to_lower_char(x);
      y = text::to_lower_char(y);
    }
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// Among records whose two characters are the same once lower-cased: a lower-case second
// character first, then an upper-case one, then one without case.
int case_group(std::string_view text) {
  if (text.size() < 2) return 2;
  const auto second = static_cast<unsigned char>(text[1]);
  return text::is_lower_char(second) ? 0 : text::is_upper_char(second) ? 1 : 2;
}

constexpr std::size_t MAX_BLOCK_RECORDS = format::MAX_BLOCK_SIZE / format::BLOCK_RECORD_SIZE;  // 127

}  // namespace

bool entry_order_less(std::string_view a, std::string_view b) {
  const std::string_view pair_a = a.substr(0, 2);
  const std::string_view pair_b = b.substr(0, 2);
  if (const int c = compare_texts(pair_a, pair_b, true)) return c < 0;
  if (const int group_a = case_group(a), group_b = case_group(b); group_a != group_b) return group_a < group_b;
  if (const int c = compare_texts(pair_a, pair_b, false)) return c < 0;
  if (const int c = compare_texts(a.substr(std::min<std::size_t>(2, a.size())),
                                  b.substr(std::min<std::size_t>(2, b.size())), true)) {
    return c < 0;
  }
  return compare_texts(a, b, false) < 0;
}

void sort_entries(std::vector<BuildEntry>& entries) {
  // Stable, so entries with identical text keep their input order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const BuildEntry& a, const BuildEntry& b) { return entry_order_less(a.text, b.text); });
}

IndexPlan plan_index(const std::vector<BuildEntry>& sorted) {
  IndexPlan plan;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const std::string_view prefix = std::string_view(sorted[i].text).substr(0, 3);
    // Compares with the current leaf only, so a prefix can return in a later leaf: abCd, abcd,
    // abCe, abce sort in this order and give four leaves.
    if (plan.leaves.empty() || std::string_view(sorted[plan.leaves.back().first].text).substr(0, 3) != prefix) {
      // The count starts at 0 because the increment below also counts this first entry.
      plan.leaves.push_back(LeafPlan{i, 0, 0});
    }
    ++plan.leaves.back().count;
  }
  for (std::size_t k = 0; k < plan.leaves.size(); ++k) {
    const std::string_view pair = std::string_view(sorted[plan.leaves[k].first].text).substr(0, 2);
    // A record also ends when its block is full, so 130 leaves of one pair become two records with
    // the same two characters, of 127 and 3 leaves. The reader rejects larger blocks.
    const bool continues = !plan.records.empty() && plan.records.back().leaf_count < MAX_BLOCK_RECORDS &&
                           std::string_view(sorted[plan.leaves[plan.records.back().first_leaf].first].text)
                                   .substr(0, 2) == pair;
    if (!continues) plan.records.push_back(IndexRecordPlan{k, 0});
    ++plan.records.back().leaf_count;
  }
  return plan;
}

}  // namespace quilmar::builder
