// The work of one headword listing: the streams of a language, in file order, as the
// index walk meets them on the calling thread (each a span of bytes the file already
// holds in memory, behind its prefix). decode() then reads them on several threads, each
// taking a contiguous run into a table of its own, and the tables are joined in order:
// the result is the table one pass in order gives, whatever the number of threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/similar_words.h"
#include "dictionary/symbol_code.h"

namespace quilmar::dictionary {

class ListingWork {
 public:
  // A stream still to decode: its bytes must stay where they are until decode() returns.
  void add_stream(std::span<const std::uint8_t> bytes, std::string_view prefix);

  std::uint64_t stream_bytes() const { return stream_bytes_; }

  // Every item in order into one indexed table, on up to threads threads (the calling
  // one among them; fewer when there are fewer items, or when a thread cannot be
  // started). The code and the stream bytes are only read.
  HeadwordTable decode(const SymbolCode& code, unsigned threads) const;

 private:
  struct Item {
    std::span<const std::uint8_t> bytes;  // the stream
    std::size_t prefix_at = 0;            // its prefix in prefixes_
    std::size_t prefix_length = 0;
  };
  // Items [begin, end) into part, in order.
  void decode_run(const SymbolCode& code, std::size_t begin, std::size_t end, HeadwordTable& part) const;
  // Where each of parts runs begins, so that the runs hold about equal stream bytes; one
  // more bound, size(), at the end.
  std::vector<std::size_t> run_bounds(std::size_t parts) const;

  std::vector<Item> items_;
  std::string prefixes_;
  std::uint64_t stream_bytes_ = 0;
};

}  // namespace quilmar::dictionary
