// Suggestions by similarity: the headwords of a language closest to a word the
// dictionary lacks. Closeness is the edit distance with swaps of neighbours
// (edit_distance.h) on folded text, at most two edits; ties go to the shorter headword,
// then to the more common one, then alphabetically by folded text.
//
// "Common" is what the dictionary itself says of a headword: the number of meanings its
// word entries lead to (homographs added up). A word with many senses is the likelier
// one to be meant.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quilmar::dictionary {

inline constexpr std::size_t SUGGESTION_COUNT = 5;
inline constexpr int SUGGESTION_EDITS = 2;

// A headword as the dictionary stores it (code page 437, without its language letter)
// and the number of meanings its word entries give.
struct Headword {
  std::string word;
  int meanings = 0;
};

struct Suggestion {
  std::string word;  // as stored, without the language letter
  int distance = 0;  // edits from the word asked about
  int meanings = 0;
};

// The headwords of one language, folded once and grouped by length, so that a query only
// compares the lengths that can lie within the edit limit.
class HeadwordTable {
 public:
  HeadwordTable();
  // The words added in order, then indexed.
  explicit HeadwordTable(const std::vector<Headword>& words);

  // Adds a word, in the dictionary's order: an empty one is left out, and one equal to
  // the word before it (a homograph) adds its meanings to it. index() then groups the
  // words by length; closest() finds nothing before it.
  void add(std::string_view word, int meanings);
  void index();

  // Up to limit headwords within max_edits of word (folded here), best first.
  std::vector<Suggestion> closest(std::string_view word, std::size_t limit = SUGGESTION_COUNT,
                                  int max_edits = SUGGESTION_EDITS) const;
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::uint32_t offset = 0;  // in both pools
    std::uint32_t length = 0;
    int meanings = 0;
  };
  std::string pool_;                       // the words as stored, one after another
  std::string folded_pool_;                // the same, folded (folding keeps lengths)
  std::vector<Entry> entries_;             // in the order added; by length once indexed
  std::vector<std::size_t> length_start_;  // first entry of each length; one more at the end
  std::array<char, 256> fold_{};           // text::fold_char of every byte, looked up per word
};

// True when a is to be suggested before b (the order described at the top).
bool ranks_before(const Suggestion& a, const Suggestion& b);

}  // namespace quilmar::dictionary
