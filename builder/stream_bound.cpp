// The lower bound on the stream bytes: occurrence counts of the strings of the entries,
// and the dual of the linear programme over them.
//
// A file's streams code every stream character once, with M symbols in all; symbol s is
// used c(s) <= occ(s) times and covers x(s) = c(s) * length(s) characters. A prefix code
// spends at least sum c(s) log2(M / c(s)) >= M log2 M - sum c(s) log2 occ(s) bits, and
// since M log2 M lies above its tangent at any M0, at least
//     sum x(s) log2(e M0 / occ(s)) / length(s) - M0 log2 e.
// The strings of two or more characters in use take at most `table_bytes`, which, as
// x(s) <= occ(s) length(s), gives sum x(s) / occ(s) <= table_bytes. For any M0 > 0 and
// any price mu >= 0 on those bytes, the cheapest cover of the stream characters at the
// rates log2(e M0 / occ) / length + mu / occ, less M0 log2 e and mu table_bytes, is then a
// lower bound; the search below looks for good values of M0 and mu.
//
// Strings of the same length whose counts are rounded up to the same value are one offer:
// a larger count only lowers a rate and widens a capacity, so the bound stays a lower one.
// The same holds for counts read from hash buckets (a bucket counts every string that
// falls in it) and for strings longer than COUNTED_LENGTH, whose count is at most that
// of their first COUNTED_LENGTH characters.
#include "builder/stream_bound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "dictionary/format.h"
#include "text/number_text.h"

namespace quilmar::builder {
namespace {

constexpr int LONGEST_STRING = 15;
constexpr int COUNTED_LENGTH = 5;      // strings up to this length are counted
constexpr int FIRST_HASHED_LENGTH = 3;  // shorter ones are counted exactly
// Characters of an entry that are not in its stream: the three of the index path and at
// most four of a leaf record.
constexpr std::size_t MOST_PREFIX_CHARS = 7;
constexpr std::size_t SMALLEST_BUCKETS = std::size_t{1} << 12;
constexpr std::size_t LARGEST_BUCKETS = std::size_t{1} << 22;
constexpr double COUNT_STEP = 1.02;    // counts above EXACT_COUNTS are rounded up to powers of this
constexpr std::uint64_t EXACT_COUNTS = 64;
constexpr double LOG2_E = 1.4426950408889634;  // log2 of e

// `strings` strings of `length` characters, each occurring at most `count` times.
struct Offer {
  int length;
  double count;
  double strings;
};

// Counts rounded up, with the number of strings of each rounded count.
class CountHistogram {
 public:
  void add(std::uint64_t count) {
    if (count == 0) return;
    std::size_t step = static_cast<std::size_t>(count);
    if (count > EXACT_COUNTS) {
      step = EXACT_COUNTS + static_cast<std::size_t>(std::ceil(std::log(static_cast<double>(count)) / std::log(COUNT_STEP)));
    }
    if (step >= bins_.size()) bins_.resize(step + 1);
    Bin& bin = bins_[step];
    bin.count = std::max(bin.count, static_cast<double>(count));
    bin.strings += 1;
  }
  void offers(int length, std::vector<Offer>& out) const {
    for (const Bin& bin : bins_) {
      if (bin.strings > 0) out.push_back(Offer{length, bin.count, bin.strings});
    }
  }

 private:
  struct Bin {
    double count = 0;
    double strings = 0;
  };
  std::vector<Bin> bins_;
};

std::uint64_t mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  return h;
}

// The offers of every string length, from the entries (each with its closing NUL).
std::vector<Offer> count_offers(const std::vector<BuildEntry>& entries, std::uint64_t positions) {
  std::array<std::uint64_t, 256> singles{};
  std::vector<std::uint64_t> pairs(65536, 0);
  std::size_t buckets = SMALLEST_BUCKETS;
  while (buckets < positions && buckets < LARGEST_BUCKETS) buckets *= 2;
  // One table of buckets per hashed length, one after another.
  std::vector<std::uint32_t> counts(buckets * (COUNTED_LENGTH - FIRST_HASHED_LENGTH + 1), 0);

  // The buckets of an entry's strings are found first and counted a few steps behind,
  // with the counter fetched ahead: the tables are larger than the caches.
  constexpr std::size_t AHEAD = 16;
  std::vector<std::uint32_t> slots;
  for (const BuildEntry& entry : entries) {
    const std::string& t = entry.text;
    const std::size_t size = t.size() + 1;  // with the NUL
    const auto at = [&](std::size_t i) -> std::uint64_t { return i < t.size() ? static_cast<unsigned char>(t[i]) : 0; };
    slots.clear();
    for (std::size_t i = 0; i < size; ++i) {
      ++singles[at(i)];
      if (i + 2 <= size) ++pairs[at(i) << 8 | at(i + 1)];
      std::uint64_t h = 0xCBF29CE484222325ull;
      for (std::size_t n = 1; n <= COUNTED_LENGTH && i + n <= size; ++n) {
        h = (h ^ at(i + n - 1)) * 0x100000001B3ull;
        if (n >= FIRST_HASHED_LENGTH) slots.push_back(static_cast<std::uint32_t>((n - FIRST_HASHED_LENGTH) * buckets + (mix(h + n) & (buckets - 1))));
      }
    }
    for (std::size_t k = 0; k < slots.size(); ++k) {
      if (k + AHEAD < slots.size()) __builtin_prefetch(&counts[slots[k + AHEAD]]);
      ++counts[slots[k]];
    }
  }

  std::vector<Offer> offers;
  CountHistogram single_counts;
  for (std::uint64_t c : singles) single_counts.add(c);
  single_counts.offers(1, offers);
  CountHistogram pair_counts;
  for (std::uint64_t c : pairs) pair_counts.add(c);
  pair_counts.offers(2, offers);
  for (int n = FIRST_HASHED_LENGTH; n <= COUNTED_LENGTH; ++n) {
    CountHistogram histogram;
    const auto table = std::span(counts).subspan(static_cast<std::size_t>(n - FIRST_HASHED_LENGTH) * buckets, buckets);
    for (std::uint32_t c : table) histogram.add(c);
    histogram.offers(n, offers);
    if (n == COUNTED_LENGTH) {
      for (int longer = n + 1; longer <= LONGEST_STRING; ++longer) histogram.offers(longer, offers);
    }
  }
  return offers;
}

// The dual bound for one tangent point and one price, in bits.
class DualBound {
 public:
  DualBound(std::vector<Offer> offers, double characters, double table_bytes)
      : offers_(std::move(offers)), characters_(characters), table_bytes_(table_bytes), order_(offers_.size()) {}

  double at(double m0, double price) {
    rates_.resize(offers_.size());
    for (std::size_t i = 0; i < offers_.size(); ++i) {
      const Offer& o = offers_[i];
      rates_[i] = (LOG2_E + std::log2(m0 / o.count)) / o.length + (o.length > 1 ? price / o.count : 0.0);
      order_[i] = i;
    }
    std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) { return rates_[a] < rates_[b]; });
    double left = characters_;
    double bits = 0;
    for (std::size_t i : order_) {
      if (left <= 0) break;
      const Offer& o = offers_[i];
      const double take = std::min(left, o.count * o.strings * o.length);
      bits += take * rates_[i];
      left -= take;
    }
    return bits - m0 * LOG2_E - price * table_bytes_;
  }

 private:
  std::vector<Offer> offers_;
  double characters_;
  double table_bytes_;
  std::vector<std::size_t> order_;
  std::vector<double> rates_;
};

// The largest value of a function that rises to one peak on [low, high], or at its ends.
template <typename F>
std::pair<double, double> peak(F f, double low, double high) {
  constexpr int STEPS = 40;
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  double a = low;
  double b = high;
  double c = b - ratio * (b - a);
  double d = a + ratio * (b - a);
  double fc = f(c);
  double fd = f(d);
  for (int i = 0; i < STEPS; ++i) {
    if (fc < fd) {
      a = c;
      c = d;
      fc = fd;
      d = a + ratio * (b - a);
      fd = f(d);
    } else {
      b = d;
      d = c;
      fd = fc;
      c = b - ratio * (b - a);
      fc = f(c);
    }
  }
  std::pair<double, double> best{c, fc};
  for (double x : {d, low, high}) {
    const double fx = x == d ? fd : f(x);
    if (fx > best.second) best = {x, fx};
  }
  return best;
}

}  // namespace

std::uint64_t least_stream_bytes(const std::vector<BuildEntry>& entries, std::size_t table_bytes) {
  std::uint64_t positions = 0;
  double characters = 0;
  for (const BuildEntry& e : entries) {
    positions += e.text.size() + 1;
    characters += static_cast<double>(std::max<std::size_t>(1, e.text.size() + 1 - std::min(e.text.size(), MOST_PREFIX_CHARS)));
  }
  // Every symbol takes a bit at least and covers at most 15 characters.
  double bits = characters / LONGEST_STRING;
  if (positions < std::numeric_limits<std::uint32_t>::max()) {
    DualBound dual(count_offers(entries, positions), characters, static_cast<double>(table_bytes));
    // Coordinate ascent over log M0 and log2(1 + mu); every point tried is a bound.
    const double low_m0 = std::log(characters / LONGEST_STRING / 4);
    const double high_m0 = std::log(characters * 4);
    constexpr double HIGHEST_PRICE_LOG = 48;
    double m0_log = std::log(characters / 2);
    double price_log = 0;
    constexpr int SWEEPS = 4;
    for (int sweep = 0; sweep < SWEEPS; ++sweep) {
      const auto price = [](double l) { return std::exp2(l) - 1; };
      const auto by_m0 = peak([&](double l) { return dual.at(std::exp(l), price(price_log)); }, low_m0, high_m0);
      m0_log = by_m0.first;
      const auto by_price = peak([&](double l) { return dual.at(std::exp(m0_log), price(l)); }, 0, HIGHEST_PRICE_LOG);
      price_log = by_price.first;
      bits = std::max({bits, by_m0.second, by_price.second});
    }
  }
  // A little below, against rounding in the sums.
  bits = bits * (1 - 1e-9) - 64;
  return bits <= 0 ? 0 : static_cast<std::uint64_t>(bits / 8);
}

bool streams_can_fit(const std::vector<BuildEntry>& entries, std::size_t image_bytes, std::size_t table_bytes,
                     std::string& error) {
  const std::uint64_t streams = least_stream_bytes(entries, table_bytes);
  if (image_bytes + streams <= dictionary::format::MAX_OFFSET24) return true;
  error = "the dictionary does not fit: its entries need at least " + text::group_thousands(streams) +
          " bytes of coded text, more than the 16,777,215 bytes that 24-bit offsets reach";
  return false;
}

}  // namespace quilmar::builder
