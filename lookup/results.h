// The translation display: from a look-up key to the lines of the language rows.
//
// collect_results gathers the entry numbers of every record of the key by the look-up
// rules (lookup_rules/result_collection.h): the typed word's own first, at most 24 for a
// one-letter word and 80 otherwise, each once. show_next_result then fills the result
// tables from one entry after another: per language the translation, two blanks and the note in the
// prompt language (result_lines, cut at 79 characters), and the translation alone
// (result_words, what F4 inserts). A meaning of the user's glossary has a label behind the
// source language's line. more_results says whether an entry is left.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lookup/lookup_context.h"
#include "lookup_rules/result_collection.h"
#include "lookup_rules/slot_order.h"

namespace quilmar::lookup {

using lookup_rules::RESULT_PLACES;
using lookup_rules::SHORT_KEY_RESULTS;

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

  std::size_t count() const { return entries_.size(); }
  std::size_t limit() const { return limit_; }
  std::int32_t entry(std::size_t place) const { return place < entries_.size() ? entries_[place].number : -1; }

 private:
  std::vector<lookup_rules::ResultRef> entries_;  // the glossary's first (slot_order.h)
  std::size_t limit_ = RESULT_PLACES;
  std::size_t next_ = 0;
};

// Fills both tables from entry `random_entry`, without notes; when its record is
// missing, beeps three times and leaves the tables as they are.
void decode_random_entry(LookupContext& context);

// input_word becomes the source language's result line.
void take_source_word(LookupContext& context);

}  // namespace quilmar::lookup
