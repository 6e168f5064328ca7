// The entry streams decoded before in this run, kept as text so that a stream asked for
// again (the same meanings and words come up again and again in a long run) is not
// decoded again. A stream is kept with the prefix it was decoded behind and holds its
// complete entries up to its end or to the first fault; bits after them hold no entry.
// Bounded in size: when full it is emptied and filled again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quilmar::dictionary {

struct DecodedStream {
  std::uint32_t length = 0;
  std::string prefix;
  std::string text;                 // the entries one after another, each whole
  std::vector<std::uint32_t> ends;  // where each entry ends in text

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
  void clear() {
    streams_.clear();
    bytes_ = 0;
  }

 private:
  std::unordered_map<std::uint32_t, DecodedStream> streams_;
  std::size_t bytes_ = 0;
};

}  // namespace quilmar::dictionary
