// Choosing split lengths.
#include "builder/leaf_split.h"

#include <algorithm>
#include <limits>

#include "dictionary/format.h"

namespace quilmar::builder {
namespace {

// Picks split lengths by trial: for each leaf, every allowed length is costed from its record runs
// and coded stream sizes, and the cheapest is stored in the plan. The writer uses the same run and
// text helpers, so the costs describe the streams it will produce for the same encoder.
constexpr double OVERSIZE_WEIGHT = 4.0;  // bytes charged per stream byte above the limit

// Rounds up to whole bytes: 9 bits take 2.
std::size_t bytes_of(long bits) { return static_cast<std::size_t>((bits + 7) / 8); }

}  // namespace

std::string stream_text(const std::string& entry, int split) {
  // The entry must have at least 3 + split characters; one of exactly that length leaves just the
  // NUL.
  std::string text = entry.substr(3 + static_cast<std::size_t>(split));
  text += '\0';
  return text;
}

std::vector<std::size_t> record_runs(const std::vector<BuildEntry>& sorted, const LeafPlan& leaf, int split) {
  std::vector<std::size_t> runs;
  for (std::size_t i = leaf.first; i < leaf.first + leaf.count; ++i) {
    const std::string_view chars = std::string_view(sorted[i].text).substr(3, static_cast<std::size_t>(split));
    // Only neighbours are joined. Sorting ignores case first, so after a shared prefix the tails
    // Ax, ax, Ay, ay make four runs at split length 1.
    if (runs.empty() || std::string_view(sorted[runs.back()].text).substr(3, static_cast<std::size_t>(split)) != chars) {
      runs.push_back(i);
    }
  }
  return runs;
}

void choose_splits(const std::vector<BuildEntry>& sorted, IndexPlan& plan, const StreamEncoder& encoder) {
  for (LeafPlan& leaf : plan.leaves) {
    leaf.split = 0;
    std::size_t shortest = std::numeric_limits<std::size_t>::max();
    for (std::size_t i = leaf.first; i < leaf.first + leaf.count; ++i) shortest = std::min(shortest, sorted[i].text.size());
    // No entry may be shorter than its prefix: a shortest entry of 5 characters allows a split of
    // at most 2.
    const int most = static_cast<int>(std::min<std::size_t>(dictionary::format::MAX_SPLIT_LENGTH, shortest - 3));
    double best = std::numeric_limits<double>::infinity();
    for (int p = 0; p <= most; ++p) {
      const std::vector<std::size_t> runs = record_runs(sorted, leaf, p);
      double size = 1;
      // Two closing records are included: 4 runs at split length 2 cost 6 * 5 = 30 bytes.
      if (p > 0) size += static_cast<double>((runs.size() + 2) * dictionary::format::leaf_record_size(p));
      for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::size_t end = r + 1 < runs.size() ? runs[r + 1] : leaf.first + leaf.count;
        long bits = 0;
        for (std::size_t i = runs[r]; i < end; ++i) bits += encoder.bits(stream_text(sorted[i].text, p));
        const std::size_t bytes = bytes_of(bits);
        size += static_cast<double>(bytes);
        // A stream of 1,124 bytes is charged 1,124 + 4 * 100 = 1,524.
        if (bytes > SPLIT_STREAM_BYTES) size += OVERSIZE_WEIGHT * static_cast<double>(bytes - SPLIT_STREAM_BYTES);
      }
      // The strict comparison gives ties to the shorter split.
      if (size < best) {
        best = size;
        leaf.split = p;
      }
    }
  }
}

}  // namespace quilmar::builder
