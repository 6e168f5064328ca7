// The repeated substrings of the stream texts: every substring of 2 to 15 characters that
// occurs at least twice (a NUL only as its last character), found as the intervals of a
// suffix array cut at 15 characters. A candidate's occurrences are the suffixes of its
// interval. An interval is kept once with the range of lengths it stands for, so that
// the pool takes memory in proportion to the texts, not to the candidates.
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

  // Calls visit(const Candidate&) for every candidate, in no particular order.
  template <typename Visit>
  void for_each_candidate(Visit visit) const {
    for_each_candidate_in(0, 1, visit);
  }
  // The same for part `part` of `parts` (0 <= part < parts): the parts together visit every
  // candidate once, so that they can be visited side by side.
  template <typename Visit>
  void for_each_candidate_in(std::size_t part, std::size_t parts, Visit visit) const {
    const std::size_t first = intervals_.size() * part / parts;
    const std::size_t last = intervals_.size() * (part + 1) / parts;
    for (std::size_t k = first; k < last; ++k) {
      const Interval& i = intervals_[k];
      for (std::uint32_t length = i.shortest; length <= i.longest; ++length) {
        visit(Candidate{i.begin, i.end, static_cast<std::uint8_t>(length)});
      }
    }
  }
  // Start positions of the occurrences of a candidate.
  std::span<const std::uint32_t> occurrences(const Candidate& c) const {
    return std::span<const std::uint32_t>(suffixes_).subspan(c.begin, c.end - c.begin);
  }
  std::string_view text_of(const Candidate& c) const { return texts_.substr(suffixes_[c.begin], c.length); }

 private:
  std::string_view texts_;
  std::vector<std::uint32_t> suffixes_;
  struct Interval {
    std::uint32_t begin;
    std::uint32_t end;
    std::uint8_t shortest;
    std::uint8_t longest;
  };
  std::vector<Interval> intervals_;
};

}  // namespace quilmar::builder
