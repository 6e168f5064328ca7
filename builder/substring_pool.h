// The repeated substrings of the stream texts: every substring of 2 to 15 characters that
// occurs at least twice (a NUL only as its last character), found as the intervals of a
// suffix array cut at 15 characters. A candidate's occurrences are the suffixes of its
// interval.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quilmar::builder {

struct Candidate {
  std::uint32_t begin = 0;  // range of the suffix array
  std::uint32_t end = 0;
  std::uint8_t length = 0;
  std::uint32_t count() const { return end - begin; }
};

class SubstringPool {
 public:
  // texts: one buffer of texts, each ending with NUL.
  SubstringPool(std::string_view texts, std::uint32_t min_count);

  const std::vector<Candidate>& candidates() const { return candidates_; }
  // Start positions of the occurrences of a candidate.
  std::span<const std::uint32_t> occurrences(const Candidate& c) const {
    return std::span<const std::uint32_t>(suffixes_).subspan(c.begin, c.end - c.begin);
  }
  std::string_view text_of(const Candidate& c) const { return texts_.substr(suffixes_[c.begin], c.length); }

 private:
  std::string_view texts_;
  std::vector<std::uint32_t> suffixes_;
  std::vector<Candidate> candidates_;
};

}  // namespace quilmar::builder
