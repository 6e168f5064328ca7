// The iterative choice of string tables.
#include "builder/string_tables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <iterator>
#include <map>
#include <unordered_map>

#include "builder/side_by_side.h"
#include "builder/string_parser.h"
#include "builder/substring_pool.h"

namespace quilmar::builder {
namespace {

constexpr int MAX_ROUNDS = 60;
// Rounds in a row without gain that end a search. A search from no start only seeds the
// choice of splits and the search after it, so it stops at the first.
constexpr int PATIENCE_FROM_START = 3;
constexpr int PATIENCE_FROM_SCRATCH = 1;
constexpr double MIN_GAIN = 3e-4;  // of the estimated size
constexpr int FINAL_FITS = 4;
constexpr double TABLE_BITS_PER_CHAR = 8.0;

// How often the last parse used each string; looked up by string_view too.
using Usage = std::map<std::string, std::uint64_t, std::less<>>;

class TableChooser {
 public:
  explicit TableChooser(const TableInput& input) : input_(input) {
    for (const std::string& t : input.texts) {
      text_start_.push_back(static_cast<std::uint32_t>(buffer_.size()));
      buffer_ += t;
    }
    std::array<bool, 256> in_streams{};
    for (char c : buffer_) in_streams[static_cast<unsigned char>(c)] = true;
    in_streams[0x13] = true;  // so that some class holds a string that ends no entry
    for (unsigned char c : input.alphabet) alphabet_.push_back(TableString{std::string(1, static_cast<char>(c)), 0, in_streams[c]});
  }

  std::size_t alphabet_bytes() const { return alphabet_.size(); }

  SymbolModel run(const SymbolModel* start) {
    if (start) {
      // Each string of the start that the texts hold, at the cost it has there.
      const StringMatcher matcher = matcher_for(*start);
      for (std::size_t i = 0; i < buffer_.size(); ++i) {
        matcher.for_each_prefix(std::string_view(buffer_).substr(i), [&](int length, int cost, int id) {
          if (length > 1) added_.try_emplace(start->tables[static_cast<std::size_t>(length)].strings[id_rank(id)], cost);
        });
      }
    }
    model_ = fit({});
    const SubstringPool pool(buffer_, 2);
    // Rounds can swing between two sets; the best one seen is kept, and the search ends
    // when a few rounds in a row bring nothing better. Each round's size is that of a
    // parse with the model alone, before candidates are added.
    const int patience = start ? PATIENCE_FROM_START : PATIENCE_FROM_SCRATCH;
    double best_size = std::numeric_limits<double>::infinity();
    Usage best_usage;
    int stale = 0;
    if (!added_.empty()) refit_with_added();
    for (int round = 0; round < MAX_ROUNDS && stale < patience; ++round) {
      parse_all(true);
      const double size = estimated_size();
      if (size < best_size) {
        // A round that gains next to nothing counts as one that brings nothing.
        stale = size < best_size * (1.0 - MIN_GAIN) ? 0 : stale + 1;
        best_size = size;
        best_usage = usage_;
      } else {
        ++stale;
      }
      if (stale > 0) step_divisor_ = std::min<std::size_t>(step_divisor_ * 2, 1u << 20);
      const bool removed = drop_unprofitable();
      const bool added = add_candidates(pool);
      if (!removed && !added) break;
      if (added) refit_with_added();
    }
    added_.clear();
    usage_ = best_usage;
    model_ = fit(usage_);
    return settle();
  }

  // The model refitted to a parse that may take the added strings.
  void refit_with_added() {
    parse_all(false);
    model_ = fit(usage_);
    added_.clear();
  }

  // Bytes of the streams (as last parsed) and of the tables and code of the current model.
  double estimated_size() const {
    return static_cast<double>(total_bits_) / 8.0 + static_cast<double>(model_.table_bytes()) +
           8.0 * static_cast<double>(max_node_count(model_.class_count()));
  }

 private:
  // Costs of the fitted strings, plus estimates for the strings added since the fit.
  StringMatcher current_matcher() {
    StringMatcher matcher = matcher_for(model_);
    int next_id = -2;
    extra_ids_.clear();
    for (const auto& [s, cost] : added_) {
      matcher.add(s, static_cast<int>(std::lround(cost)), next_id);
      extra_ids_[next_id--] = s;
    }
    return matcher;
  }

  const std::string& string_of(int id) const {
    if (id >= 0) return model_.tables[static_cast<std::size_t>(id_length(id))].strings[id_rank(id)];
    return extra_ids_.at(id);
  }

  // What parsing a run of texts gives: bits, symbols, and how often each string was
  // taken, by length and rank for the model's strings, by id for the added ones (ids -2,
  // -3, ...).
  struct ParseTally {
    long bits = 0;
    long symbols = 0;
    std::array<std::vector<std::uint64_t>, LENGTHS> taken;
    std::vector<std::uint64_t> taken_added;
  };

  // Parses texts [first, last) with the matcher into tally, and, when asked, their path
  // costs into paths_ (each text writes only its own positions).
  void parse_texts(const StringMatcher& matcher, std::size_t first, std::size_t last, bool with_paths,
                   ParseTally& tally) {
    for (std::size_t n = 1; n < LENGTHS; ++n) tally.taken[n].assign(model_.tables[n].strings.size(), 0);
    tally.taken_added.assign(extra_ids_.size(), 0);
    std::vector<long> best;
    std::vector<int> choice;
    std::vector<long> forward;
    TextMatches matches;
    for (std::size_t t = first; t < last; ++t) {
      const std::string_view text = input_.texts[t];
      matches.collect(matcher, text);
      const long bits = matches.parse_costs(best, choice);
      tally.bits += bits;
      for (std::size_t i = 0; i < text.size();) {
        const int id = choice[i];
        ++tally.symbols;
        if (id >= 0) {
          ++tally.taken[static_cast<std::size_t>(id_length(id))][id_rank(id)];
          i += static_cast<std::size_t>(id_length(id));
        } else {
          ++tally.taken_added[static_cast<std::size_t>(-id - 2)];
          i += string_of(id).size();
        }
      }
      if (!with_paths) continue;
      matches.forward_costs(forward);
      const std::size_t base = text_start_[t];
      for (std::size_t i = 0; i < text.size(); ++i) {
        paths_[base + i].before = static_cast<std::int32_t>(bits - forward[i]);
        if (i > 0) paths_[base + i].after = static_cast<std::int32_t>(best[i]);
      }
    }
  }

  // Parses every text; fills usage_, total_bits_ and, when asked, paths_. Large inputs are
  // parsed in runs of texts on several threads; the tallies are added in a fixed order,
  // so the result does not depend on how many threads there are.
  void parse_all(bool with_paths) {
    const StringMatcher matcher = current_matcher();
    if (with_paths) paths_.assign(buffer_.size() + 1, PathCosts{});
    const std::size_t texts = input_.texts.size();
    const std::size_t workers = worker_count(buffer_.size());
    std::vector<ParseTally> tallies(workers);
    platform::run_parallel_jobs(workers, workers, [&](std::size_t w) {
      parse_texts(matcher, texts * w / workers, texts * (w + 1) / workers, with_paths, tallies[w]);
    });

    total_bits_ = 0;
    total_symbols_ = 0;
    ParseTally& sum = tallies[0];
    for (std::size_t w = 0; w < workers; ++w) {
      total_bits_ += tallies[w].bits;
      total_symbols_ += tallies[w].symbols;
      if (w == 0) continue;
      for (std::size_t n = 1; n < LENGTHS; ++n) {
        for (std::size_t rank = 0; rank < sum.taken[n].size(); ++rank) sum.taken[n][rank] += tallies[w].taken[n][rank];
      }
      for (std::size_t k = 0; k < sum.taken_added.size(); ++k) sum.taken_added[k] += tallies[w].taken_added[k];
    }
    usage_.clear();
    for (std::size_t n = 1; n < LENGTHS; ++n) {
      for (std::size_t rank = 0; rank < sum.taken[n].size(); ++rank) {
        if (sum.taken[n][rank] > 0) usage_[model_.tables[n].strings[rank]] += sum.taken[n][rank];
      }
    }
    for (std::size_t k = 0; k < sum.taken_added.size(); ++k) {
      if (sum.taken_added[k] > 0) usage_[string_of(-static_cast<int>(k) - 2)] += sum.taken_added[k];
    }
  }

  SymbolModel fit(const Usage& usage) const {
    std::array<std::vector<TableString>, LENGTHS> strings;
    for (TableString c : alphabet_) {
      const auto u = usage.find(c.text);
      c.usage = u == usage.end() ? 0 : u->second;
      strings[1].push_back(c);
    }
    for (const auto& [s, count] : usage) {
      if (s.size() > 1) strings[s.size()].push_back(TableString{s, count, false});
    }
    return fit_model(std::move(strings));
  }

  // The cost of s parsed without the string s itself.
  long cost_without(const StringMatcher& matcher, const std::string& s) const {
    std::vector<long> best(s.size() + 1, std::numeric_limits<long>::max() / 4);
    best[s.size()] = 0;
    for (std::size_t i = s.size(); i-- > 0;) {
      matcher.for_each_prefix(std::string_view(s).substr(i), [&](int length, int cost, int) {
        if (i == 0 && static_cast<std::size_t>(length) == s.size()) return;
        best[i] = std::min(best[i], cost + best[i + static_cast<std::size_t>(length)]);
      });
    }
    return best[0];
  }

  struct Kept {
    double benefit;
    std::string text;
  };

  // Drops strings whose saving does not pay for their bytes in the table, and the least
  // profitable ones while the tables exceed the budget. True when any was dropped.
  bool drop_unprofitable() {
    const StringMatcher matcher = matcher_for(model_);
    std::vector<Kept> kept;
    bool dropped = false;
    for (int n = 2; n < LENGTHS; ++n) {
      const LengthTable& table = model_.tables[static_cast<std::size_t>(n)];
      for (std::size_t rank = 0; rank < table.strings.size(); ++rank) {
        const std::string& s = table.strings[rank];
        const double u = static_cast<double>(usage_[s]);
        const double benefit = u * static_cast<double>(cost_without(matcher, s) - model_.cost(n, rank)) -
                               TABLE_BITS_PER_CHAR * static_cast<double>(n);
        if (benefit > 0) {
          kept.push_back(Kept{benefit, s});
        } else {
          usage_.erase(s);
          dropped = true;
        }
      }
    }
    std::size_t bytes = alphabet_.size();
    for (const Kept& k : kept) bytes += k.text.size();
    if (bytes > input_.budget) {
      std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
        return a.benefit != b.benefit ? a.benefit < b.benefit : a.text < b.text;
      });
      for (const Kept& k : kept) {
        if (bytes <= input_.budget) break;
        usage_.erase(k.text);
        bytes -= k.text.size();
        dropped = true;
      }
    }
    if (dropped) model_ = fit(usage_);
    return dropped;
  }

  struct Offer {
    double net;
    double cost;
    std::string text;
  };
  static bool better(const Offer& a, const Offer& b) { return a.net != b.net ? a.net > b.net : a.text < b.text; }

  // The `keep` best offers of the pool, best first; complete tells whether that is all of
  // them. Only the best are held, so memory does not grow with the number of candidates.
  // Large inputs are scored in parts on several threads; offers are ordered totally
  // (better), so the merged best are the same whatever the number of parts.
  std::vector<Offer> best_offers(const SubstringPool& pool, std::size_t keep, bool& complete) const {
    const std::size_t parts = worker_count(buffer_.size());
    std::vector<std::vector<Offer>> heaps(parts);
    std::vector<char> part_complete(parts, 1);
    platform::run_parallel_jobs(parts, parts, [&](std::size_t w) { heaps[w] = best_offers_in(pool, w, parts, keep, part_complete[w]); });

    std::vector<Offer> offers = std::move(heaps[0]);
    for (std::size_t w = 1; w < parts; ++w) std::move(heaps[w].begin(), heaps[w].end(), std::back_inserter(offers));
    complete = std::all_of(part_complete.begin(), part_complete.end(), [](char c) { return c != 0; });
    std::sort(offers.begin(), offers.end(), better);
    if (offers.size() > keep) {
      offers.resize(keep);
      complete = false;
    }
    return offers;
  }

  // best_offers over part `part` of `parts` of the pool's candidates.
  std::vector<Offer> best_offers_in(const SubstringPool& pool, std::size_t part, std::size_t parts, std::size_t keep,
                                    char& complete) const {
    const double symbols = std::max<double>(1.0, static_cast<double>(total_symbols_));
    std::vector<Offer> heap;  // the worst kept offer on top
    complete = 1;
    std::vector<double> gains;
    pool.for_each_candidate_in(part, parts, [&](const Candidate& c) {
      const std::string_view text = pool.text_of(c);
      if (usage_.find(text) != usage_.end()) return;
      gains.clear();
      for (std::uint32_t p : pool.occurrences(c)) {
        const double gain = static_cast<double>(paths_[p].before - paths_[p + c.length].after);
        if (gain > 1.0) gains.push_back(gain);
      }
      if (gains.size() < 2) return;
      // Its cost if all these uses were taken, then again for the uses that still pay.
      double cost = std::log2(symbols / static_cast<double>(gains.size())) + 1.0;
      const auto uses = static_cast<double>(std::count_if(gains.begin(), gains.end(), [&](double g) { return g > cost; }));
      if (uses < 1) return;
      cost = std::max(1.0, std::log2(symbols / uses) + 1.0);
      double saved = 0;
      for (double g : gains) saved += std::max(0.0, g - cost);
      const double net = saved - TABLE_BITS_PER_CHAR * c.length;
      if (net <= 0) return;
      Offer offer{net, cost, std::string(text)};
      if (heap.size() == keep && !better(offer, heap.front())) {
        complete = 0;
        return;
      }
      heap.push_back(std::move(offer));
      std::push_heap(heap.begin(), heap.end(), better);
      if (heap.size() > keep) {
        std::pop_heap(heap.begin(), heap.end(), better);
        heap.pop_back();
        complete = 0;
      }
    });
    return heap;
  }

  // Adds the candidates that save the most bits net of their table bytes. True when any
  // was added.
  bool add_candidates(const SubstringPool& pool) {
    const std::size_t limit = std::max<std::size_t>(16, usage_.size() / step_divisor_);
    // The offers are taken best first until `limit` are taken or no more fit the budget;
    // when the best ones held run out before that, more are fetched.
    for (std::size_t keep = 4 * limit;; keep *= 4) {
      bool complete = false;
      const std::vector<Offer> offers = best_offers(pool, keep, complete);
      std::size_t bytes = model_.table_bytes();
      std::vector<const Offer*> taken;
      for (const Offer& o : offers) {
        if (taken.size() >= limit) break;
        if (bytes + o.text.size() > input_.budget) continue;
        bytes += o.text.size();
        taken.push_back(&o);
      }
      const bool room_left = bytes + 2 <= input_.budget;  // the shortest string fits
      if (complete || taken.size() >= limit || !room_left) {
        for (const Offer* o : taken) added_[o->text] = o->cost;
        return !taken.empty();
      }
    }
  }

  // Refits until the parse and the model agree, keeping the smallest outcome.
  SymbolModel settle() {
    SymbolModel best_model = model_;
    double best_size = std::numeric_limits<double>::infinity();
    for (int i = 0; i < FINAL_FITS; ++i) {
      added_.clear();
      parse_all(false);
      const double size = estimated_size();
      if (size < best_size) {
        best_size = size;
        best_model = model_;
      }
      model_ = fit(usage_);
    }
    return best_model;
  }

  const TableInput& input_;
  std::string buffer_;
  std::vector<std::uint32_t> text_start_;
  std::vector<TableString> alphabet_;

  SymbolModel model_;
  std::map<std::string, double> added_;  // strings added since the last fit, with estimated costs
  std::unordered_map<int, std::string> extra_ids_;
  Usage usage_;
  std::size_t step_divisor_ = 2;  // a round adds at most usage_.size() / step_divisor_ strings
  long total_bits_ = 0;
  long total_symbols_ = 0;
  // For each position of buffer_, from the last parse: the cost of its text less the
  // cheapest cost of reaching the position, and the cheapest cost from the position to
  // the end of its text (0 where a text begins, so at the end of the one before).
  struct PathCosts {
    std::int32_t before = 0;
    std::int32_t after = 0;
  };
  std::vector<PathCosts> paths_;
};

}  // namespace

std::optional<SymbolModel> choose_tables(const TableInput& input, const SymbolModel* start, std::string& error) {
  TableChooser chooser(input);
  if (chooser.alphabet_bytes() > input.budget) {
    error = "the dictionary does not fit: no room in the load image for the alphabet";
    return std::nullopt;
  }
  return chooser.run(start);
}

}  // namespace quilmar::builder
