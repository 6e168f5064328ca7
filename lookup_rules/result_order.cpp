// Ranking a word's matching records.
#include "lookup_rules/result_order.h"

#include <algorithm>
#include <string>

#include "text/charmap.h"

namespace quilmar::lookup_rules {
namespace {

// Folded text has '.' wherever a word ends (blanks, punctuation).
std::size_t word_breaks(std::string_view folded_text) {
  return static_cast<std::size_t>(std::count(folded_text.begin(), folded_text.end(), '.'));
}

}  // namespace

MatchRank match_rank(std::string_view headword, std::string_view typed) {
  if (headword == typed) return MatchRank::same;
  std::string lower_headword(headword);
  std::string lower_typed(typed);
  text::lower_string(lower_headword);
  text::lower_string(lower_typed);
  if (lower_headword == lower_typed) return MatchRank::other_case;
  const std::string folded_headword = text::folded(headword);
  const std::string folded_typed = text::folded(typed);
  if (folded_headword == folded_typed) return MatchRank::same_folded;
  if (word_breaks(folded_headword) <= word_breaks(folded_typed)) return MatchRank::other_form;
  return MatchRank::longer;
}

}  // namespace quilmar::lookup_rules
