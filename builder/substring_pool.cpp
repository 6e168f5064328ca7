// Suffix sorting to 15 characters and the enumeration of its repeated intervals.
#include "builder/substring_pool.h"

#include <algorithm>
#include <vector>

#include "builder/side_by_side.h"

namespace quilmar::builder {
namespace {

constexpr std::size_t MAX_LENGTH = 15;

// Characters shared by the substrings at a and b, up to 15; a shared NUL counts and ends
// the comparison.
std::size_t common_length(std::string_view t, std::uint32_t a, std::uint32_t b) {
  std::size_t n = 0;
  while (n < MAX_LENGTH && a + n < t.size() && b + n < t.size() && t[a + n] == t[b + n]) {
    ++n;
    if (t[a + n - 1] == '\0') break;
  }
  return n;
}

// The suffixes' order: by their first 15 characters (a NUL ends a suffix), then by position.
bool suffix_before(std::string_view texts, std::uint32_t a, std::uint32_t b) {
  const std::size_t n = common_length(texts, a, b);
  if (n == MAX_LENGTH || (n > 0 && texts[a + n - 1] == '\0')) return a < b;
  const auto x = static_cast<unsigned char>(texts[a + n]);
  const auto y = static_cast<unsigned char>(texts[b + n]);
  return x != y ? x < y : a < b;
}

// The first two characters of the suffix at p, as one number that orders as they do.
std::size_t bucket_of(std::string_view texts, std::uint32_t p) {
  const auto first = static_cast<unsigned char>(texts[p]);
  const auto second = p + 1 < texts.size() ? static_cast<unsigned char>(texts[p + 1]) : 0u;
  return first * 256u + second;
}

// Sorts the suffixes: a counting pass puts them in buckets of their first two characters
// (the order's first key), then the buckets are sorted, side by side for large texts.
void sort_suffixes(std::string_view texts, std::vector<std::uint32_t>& suffixes) {
  constexpr std::size_t BUCKETS = 256 * 256;
  std::vector<std::uint32_t> start(BUCKETS + 1, 0);
  for (std::uint32_t p : suffixes) ++start[bucket_of(texts, p) + 1];
  for (std::size_t b = 0; b < BUCKETS; ++b) start[b + 1] += start[b];
  std::vector<std::uint32_t> placed(suffixes.size());
  std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
  for (std::uint32_t p : suffixes) placed[next[bucket_of(texts, p)]++] = p;
  suffixes = std::move(placed);

  const auto sort_bucket = [&](std::size_t b) {
    std::sort(suffixes.begin() + start[b], suffixes.begin() + start[b + 1],
              [&](std::uint32_t x, std::uint32_t y) { return suffix_before(texts, x, y); });
  };
  platform::run_parallel_jobs(BUCKETS, worker_count(texts.size()), sort_bucket);
}

}  // namespace

SubstringPool::SubstringPool(std::string_view texts, std::uint32_t min_count) : texts_(texts) {
  for (std::uint32_t p = 0; p < texts.size(); ++p) {
    if (texts[p] != '\0') suffixes_.push_back(p);
  }
  sort_suffixes(texts, suffixes_);

  // Intervals of equal prefixes, bottom-up with a stack of (common length, left end).
  struct Open {
    std::size_t length;
    std::uint32_t left;
  };
  std::vector<Open> stack{{0, 0}};
  const auto n = static_cast<std::uint32_t>(suffixes_.size());
  for (std::uint32_t i = 1; i <= n; ++i) {
    const std::size_t lcp = i < n ? common_length(texts, suffixes_[i - 1], suffixes_[i]) : 0;
    std::uint32_t left = i - 1;
    while (lcp < stack.back().length) {
      const Open top = stack.back();
      stack.pop_back();
      const std::size_t parent = std::max(lcp, stack.back().length);
      const std::size_t shortest = std::max<std::size_t>(parent + 1, 2);
      if (i - top.left >= min_count && shortest <= top.length) {
        intervals_.push_back(
            Interval{top.left, i, static_cast<std::uint8_t>(shortest), static_cast<std::uint8_t>(top.length)});
      }
      left = top.left;
    }
    if (lcp > stack.back().length) stack.push_back(Open{lcp, left});
  }
}

}  // namespace quilmar::builder
