// The translation display: from a look-up key to the lines of the language rows.
//
// collect_results gathers the entry numbers of every record of the key (each record's
// number and the numbers its continuation text steps to), at most 24 for a one-letter
// word and 80 otherwise, each once. show_next_result then fills the result tables from
// one entry after another: per language the translation, two blanks and the note in the
// prompt language (result_lines, cut at 79 characters), and the translation alone
// (result_words, what F4 inserts). more_results says whether an entry is left.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "lookup/lookup_context.h"

namespace quilmar::lookup {

inline constexpr std::size_t RESULT_PLACES = 80;
inline constexpr std::size_t SHORT_KEY_RESULTS = 24;  // keys of fewer than 3 characters

// `result_entries` with `result_limit` and `next_result`: the current look-up.
class ResultList {
 public:
  // Collects the entries of `key` from match `start` on. Returns 1 when at least one was
  // found, with more_results set when there is a second; else beeps, clears
  // more_results and returns 0.
  int collect_results(LookupContext& context, int start, std::string_view key);

  // Fills the result tables from the next collected entry, the notes taken in
  // `prompt_language` with match index `found` (what collect_results returned). Returns
  // 0 when no entry was left, else `found`; clears more_results after the last entry.
  // An entry whose record is missing leaves the tables as they are.
  int show_next_result(LookupContext& context, int found, int prompt_language);

  std::size_t count() const { return count_; }
  std::size_t limit() const { return limit_; }
  std::int32_t entry(std::size_t place) const { return place < count_ ? entries_[place] : -1; }

 private:
  bool holds(std::int32_t number) const;

  std::array<std::int32_t, RESULT_PLACES> entries_{};
  std::size_t count_ = 0;
  std::size_t limit_ = RESULT_PLACES;
  std::size_t next_ = 0;
};

// Fills both tables from entry `random_entry`, without notes; when its record is
// missing, beeps three times and leaves the tables as they are.
void decode_random_entry(LookupContext& context);

// input_word becomes the source language's result line.
void take_source_word(LookupContext& context);

}  // namespace quilmar::lookup
