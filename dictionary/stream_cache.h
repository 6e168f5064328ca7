// The entry streams decoded before in this run, kept as text so that a stream asked for
// again (the same meanings and words come up again and again in a long run) is not
// decoded again. A stream is kept with the prefix it was decoded behind and holds its
// complete entries up to its end or to the first fault; bits after them hold no entry.
// The record tables of split leaves read before are kept too, with the extent and split
// length they were read with. Bounded in size: when full it is emptied and filled again
// (a leaf's records live on while a search still holds them).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dictionary/damage.h"

#include "dictionary/format.h"

namespace quilmar::dictionary {

// One usable record of a split leaf: its characters (converted) and its stream.
struct LeafRecord {
  std::array<unsigned char, format::MAX_SPLIT_LENGTH> chars{};
  std::uint32_t stream_start = 0;
  std::uint32_t stream_end = 0;
};

struct DecodedStream {
  std::uint32_t length = 0;
  std::string prefix;
  std::string text;                 // the entries one after another, each whole
  std::vector<std::uint32_t> ends;  // where each entry ends in text
  Damage end = Damage::none;        // how the stream ended, when not soundly

  std::size_t count() const { return ends.size(); }
  std::string_view entry(std::size_t i) const {
    const std::uint32_t begin = i == 0 ? 0 : ends[i - 1];
    return std::string_view(text).substr(begin, ends[i] - begin);
  }
};

class StreamCache {
 public:
  static constexpr std::size_t MAX_BYTES = 4 * 1024 * 1024;

  // The stream at offset, when it was decoded with the same length and prefix.
  const DecodedStream* find(std::uint32_t offset, std::uint32_t length, std::string_view prefix) const {
    const auto it = streams_.find(offset);
    if (it == streams_.end() || it->second.length != length || it->second.prefix != prefix) return nullptr;
    return &it->second;
  }
  // Keeps a decoded stream (replacing one at the same offset) and returns it.
  const DecodedStream& keep(std::uint32_t offset, DecodedStream stream) {
    const std::size_t size = stream.text.size() + 4 * stream.ends.size() + stream.prefix.size() + 64;
    if (bytes_ + size > MAX_BYTES) clear();
    bytes_ += size;
    return streams_.insert_or_assign(offset, std::move(stream)).first->second;
  }
  // The records of the leaf at leaf_start, when they were read with the same end and
  // split length.
  std::shared_ptr<const std::vector<LeafRecord>> find_leaf(std::uint32_t leaf_start, std::uint32_t leaf_end,
                                                           int split) const {
    const auto it = leaves_.find(leaf_start);
    if (it == leaves_.end() || it->second.end != leaf_end || it->second.split != split) return nullptr;
    return it->second.records;
  }
  std::shared_ptr<const std::vector<LeafRecord>> keep_leaf(std::uint32_t leaf_start, std::uint32_t leaf_end, int split,
                                                           std::vector<LeafRecord> records) {
    const std::size_t size = sizeof(LeafRecord) * records.size() + 96;
    if (bytes_ + size > MAX_BYTES) clear();
    bytes_ += size;
    auto kept = std::make_shared<const std::vector<LeafRecord>>(std::move(records));
    leaves_.insert_or_assign(leaf_start, KeptLeaf{leaf_end, split, kept});
    return kept;
  }
  void clear() {
    streams_.clear();
    leaves_.clear();
    bytes_ = 0;
  }

 private:
  struct KeptLeaf {
    std::uint32_t end = 0;
    int split = 0;
    std::shared_ptr<const std::vector<LeafRecord>> records;
  };
  std::unordered_map<std::uint32_t, DecodedStream> streams_;
  std::unordered_map<std::uint32_t, KeptLeaf> leaves_;
  std::size_t bytes_ = 0;
};

}  // namespace quilmar::dictionary
