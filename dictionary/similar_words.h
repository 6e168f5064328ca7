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
#include <optional>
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
  friend bool operator==(const Headword&, const Headword&) = default;
};

// The headword of a word entry (its key less the language letter) and the meanings its
// body gives (its own number, and one more per '+' or '=' after it, each beginning
// another); nullopt when the entry has no separator or a key shorter than two characters.
std::optional<Headword> word_entry_headword(std::string_view entry);

struct Suggestion {
  std::string word;  // as stored, without the language letter
  int distance = 0;  // edits from the word asked about
  int meanings = 0;
};

// The headwords of one language, folded once and grouped by length, so that a query only
// compares the lengths that can lie within the edit limit. A table is filled (add), then
// indexed; a listing read in parts fills one table per part and joins them.
class HeadwordTable {
 public:
  HeadwordTable();
  // The words added in order, then indexed.
  explicit HeadwordTable(const std::vector<Headword>& words);
  // Moved, never copied: the index points into the table's own text.
  HeadwordTable(HeadwordTable&&) noexcept = default;
  HeadwordTable& operator=(HeadwordTable&&) noexcept = default;
  HeadwordTable(const HeadwordTable&) = delete;
  HeadwordTable& operator=(const HeadwordTable&) = delete;

  // Adds a word, in the dictionary's order: an empty one is left out, and one equal to
  // the word before it (a homograph) adds its meanings to it. index() then groups the
  // words by length; closest() finds nothing before it, and add() nothing after it.
  void add(std::string_view word, int meanings);
  void index();
  // The indexed table of parts filled in order: the same as one table that each part's
  // words were added to in turn (a part's first word may be a homograph of the last word
  // before it). Their text is kept where it is, not copied; a part already indexed is
  // passed over.
  static HeadwordTable joined(std::vector<HeadwordTable> parts);

  // Up to limit headwords within max_edits of word (folded here), best first.
  std::vector<Suggestion> closest(std::string_view word, std::size_t limit = SUGGESTION_COUNT,
                                  int max_edits = SUGGESTION_EDITS) const;
  std::size_t size() const { return indexed_ ? by_length_.size() : entries_.size(); }
  // The words in the table's order: as added, or grouped by length once indexed.
  std::vector<Headword> headwords() const;

 private:
  // A word while the table is filled: at offset in pool_, its folded form after it.
  struct Entry {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    int meanings = 0;
    std::uint64_t folded_bytes = 0;  // byte_set of the folded form
  };
  // A word of the index: its text, then its folded form, length bytes each.
  struct IndexedWord {
    const char* text = nullptr;
    std::uint32_t length = 0;
    int meanings = 0;
    std::uint64_t folded_bytes = 0;
    std::string_view word() const { return {text, length}; }
    std::string_view folded() const { return {text + length, length}; }
  };
  std::string pool_;            // each word as stored, then folded (folding keeps lengths)
  std::vector<Entry> entries_;  // in the order added
  bool indexed_ = false;
  std::vector<std::string> pools_;         // once indexed: the pools of the parts, kept whole
  std::vector<IndexedWord> by_length_;     // by length, in the order added within a length
  std::vector<std::size_t> length_start_;  // first word of each length; one more at the end
  std::array<char, 256> fold_{};           // text::fold_char of every byte, looked up per word
};

// True when a is to be suggested before b (the order described at the top).
bool ranks_before(const Suggestion& a, const Suggestion& b);

}  // namespace quilmar::dictionary
