// Match rules of the word search, and the tests the search applies with them.
#include "dictionary/match_rules.h"

#include <algorithm>

#include "dictionary/key_text.h"
#include "dictionary/match_tests.h"

namespace quilmar::dictionary {

std::string plural_key_of(std::string_view search_key) {
  std::string plural(search_key);
  const unsigned char last = byte_at(search_key, search_key.size() - 1);
  const unsigned char before = search_key.size() >= 2 ? byte_at(search_key, search_key.size() - 2) : 0;
  const bool sibilant = !search_key.empty() &&
                        (last == 's' || last == 'x' || last == 'z' || (last == 'h' && (before == 's' || before == 'c')));
  plural += sibilant ? "es" : "s";
  return plural;
}

bool number_rule(std::string_view entry, std::string_view search_key) {
  const std::size_t n = std::min(search_key.size(), up_to_nul(entry).size());
  return folded_prefix_equals(entry, search_key, n);
}

bool word_rule(std::string_view entry, std::string_view search_key, std::string_view plural_key, std::size_t known) {
  const std::size_t h = search_key.size();
  if (h == 0) return false;
  // Each of the three needs the key's first h - 1 bytes: most entries fail here, once.
  // The plural key begins with the search key, so the known bytes hold for it too.
  if (!folded_prefix_equals(entry, search_key, h - 1, known)) return false;
  const auto boundary = [&](std::size_t i) { return text::is_word_boundary(byte_at(entry, i)); };
  // The keys hold no NUL, so an equal prefix means the entry is at least that long.
  if (folded_prefix_equals(entry, search_key, h, h - 1) && (boundary(h) || boundary(h - 1))) return true;
  const std::size_t p = plural_key.size();
  if (p > 0 && folded_prefix_equals(entry, plural_key, p, std::min(h - 1, p)) && boundary(p)) return true;
  return search_key.back() == 's' && boundary(h - 1);
}

std::size_t known_prefix(std::string_view prefix, std::string_view search_key) {
  if (prefix.find('\0') != std::string_view::npos || search_key.empty()) return 0;
  const auto& fold = fold_table();
  const std::size_t limit = std::min(prefix.size(), search_key.size() - 1);
  std::size_t known = 0;
  while (known < limit && search_key[known] != '\0' &&
         fold[static_cast<unsigned char>(prefix[known])] == static_cast<unsigned char>(search_key[known]))
    ++known;
  return known;
}

void MatchRule::begin_stream(std::string_view prefix) {
  // Every entry begins with the prefix: what of it equals the key is compared once here.
  known_ = number_rule_ ? 0 : known_prefix(prefix, engine_.search_key);
}

bool MatchRule::counts(std::string_view entry) {
  const bool matched = number_rule_ ? number_rule(entry, engine_.search_key)
                                    : word_rule(entry, engine_.search_key, engine_.plural_key, known_);
  if (matched) ++engine_.match_count;
  return matched;
}

bool EveryMatch::test(std::string_view entry) {
  if (!counts(entry)) return false;
  list_.entries.emplace_back(entry);
  return list_.entries.size() >= MatchMemo::MAX_MATCHES;
}

}  // namespace quilmar::dictionary
