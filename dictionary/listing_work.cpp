// The headword listing's streams decoded on several threads. Each thread only reads what
// no one writes while it runs (the symbol code, the stream bytes, the work list) and
// fills its own table; the tables are joined in file order on the calling thread.
#include "dictionary/listing_work.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

#include "dictionary/format.h"
#include "dictionary/stream_decoder.h"

namespace quilmar::dictionary {
namespace {

constexpr std::size_t RUNS_PER_THREAD = 4;

// The meaning numbers a word entry's body gives: its own and one per step after it
// ("+", or the "=" of a negative number, each begin one).
int meanings_of(std::string_view body) {
  return 1 + static_cast<int>(std::count_if(body.begin(), body.end(), [](char c) { return c == '+' || c == '='; }));
}

}  // namespace

void ListingWork::add_stream(std::span<const std::uint8_t> bytes, std::string_view prefix) {
  items_.push_back(Item{bytes, prefixes_.size(), prefix.size()});
  prefixes_.append(prefix);
  stream_bytes_ += bytes.size();
}

void ListingWork::decode_run(const SymbolCode& code, std::size_t begin, std::size_t end, HeadwordTable& part) const {
  const std::string_view prefixes(prefixes_);
  // Each word entry's headword (its key less the language letter) and meaning count.
  const auto take_word = [&part](std::string_view entry) {
    const std::size_t separator = entry.find(static_cast<char>(format::SEPARATOR));
    if (separator != std::string_view::npos && separator >= 2)
      part.add(entry.substr(1, separator - 1), meanings_of(entry.substr(separator + 1)));
    return false;
  };
  for (std::size_t i = begin; i < end; ++i) {
    const Item& item = items_[i];
    decode_entries(code, item.bytes, prefixes.substr(item.prefix_at, item.prefix_length), take_word);
  }
}

std::vector<std::size_t> ListingWork::run_bounds(std::size_t parts) const {
  // Every item costs its stream bytes and one more, so that runs of empty streams are
  // shared out too.
  const std::uint64_t total = stream_bytes_ + items_.size();
  std::vector<std::size_t> bounds{0};
  std::uint64_t cost = 0;
  for (std::size_t i = 0; i < items_.size() && bounds.size() < parts; ++i) {
    cost += items_[i].bytes.size() + 1;
    if (cost * parts >= total * bounds.size()) bounds.push_back(i + 1);
  }
  while (bounds.size() < parts) bounds.push_back(items_.size());
  bounds.push_back(items_.size());
  return bounds;
}

HeadwordTable ListingWork::decode(const SymbolCode& code, unsigned threads) const {
  const std::size_t thread_count = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(items_.size(), 1));
  // More runs than threads, taken one at a time: a thread that starts late, or shares its
  // core, takes fewer of them instead of holding up the rest.
  const std::size_t runs =
      thread_count == 1 ? 1 : std::min(items_.size(), thread_count * RUNS_PER_THREAD);
  const std::vector<std::size_t> bounds = run_bounds(runs);
  std::vector<HeadwordTable> tables(runs);
  std::vector<std::exception_ptr> failures(runs);
  std::atomic<std::size_t> next_run{0};
  const auto work = [&] {
    for (std::size_t k = next_run++; k < runs; k = next_run++) {
      try {
        decode_run(code, bounds[k], bounds[k + 1], tables[k]);
      } catch (...) {
        failures[k] = std::current_exception();
      }
    }
  };
  {
    std::vector<std::jthread> workers;
    workers.reserve(thread_count - 1);
    try {
      while (workers.size() + 1 < thread_count) workers.emplace_back(work);
    } catch (const std::system_error&) {
      // No more threads to be had: those started and the calling one share the runs.
    }
    work();
  }  // the workers are joined here
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
  return HeadwordTable::joined(std::move(tables));
}

}  // namespace quilmar::dictionary
