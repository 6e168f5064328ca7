// The engine's look-up: pads a one-character key so that it reaches the first-level
// index, retries word keys in their y/ies form (city finds cities and the reverse), and
// splits the found entry. Word keys are searched once for all their matches, which are
// remembered for the next match numbers of the same key; found notes are remembered too.
#include <optional>
#include <string>

#include "dictionary/engine_state.h"
#include "dictionary/key_text.h"
#include "dictionary/match_tests.h"
#include "dictionary/split_entry.h"

namespace quilmar::dictionary {
namespace {

bool is_lookup_mode(int mode) {
  return mode == MODE_WORD || mode == MODE_NUMBER || mode == MODE_EXISTS || mode == MODE_TEXT;
}

// The y/ies form of a word key of the given typed length, or nullopt when it has none.
// The tests see the key as typed: only a lower-case y or ies is changed.
std::optional<std::string> retry_key(std::string local, std::size_t length) {
  if (length < 2) return std::nullopt;
  const std::size_t k = length - 1;
  if (local[k] == 'y' && !text::is_vowel(static_cast<unsigned char>(local[k - 1]))) {
    local[k] = 'i';
    local += "es";
    return local;
  }
  if (k > 2 && local.compare(k - 2, 3, "ies") == 0) {
    local.replace(k - 2, 3, "y");
    return local;
  }
  return std::nullopt;
}

// Every match of key under the word rule, in one scan, kept in list.
void collect_matches(Engine& engine, const std::string& key, MatchList& list) {
  list = MatchList{};
  list.key = key;
  engine.match_count = 0;
  EveryMatch every(engine, list);
  const int r = find_entry(engine, key, every);
  list.complete = r != FOUND;  // FOUND: the scan stopped with the list full
  list.end_code = r;
  list.valid = true;
}

// The n-th match of a word key and its retry form, from the remembered matches (found
// when they were searched for before). The code is find_entry's for the n-th match,
// with the matches counted on across the retry; nullopt when the lists cannot tell (more
// matches than they keep), so the caller searches as before.
std::optional<int> word_match(Engine& engine, const std::string& local, std::size_t length, int n,
                              std::string_view& entry) {
  MatchMemo& memo = engine.memo;
  if (!memo.words.valid || memo.words.key != local) {
    collect_matches(engine, local, memo.words);
    memo.retry = MatchList{};
  }
  const MatchList& first = memo.words;
  if (!first.complete) return std::nullopt;
  const auto wanted = static_cast<std::size_t>(n);
  if (wanted <= first.entries.size()) {
    entry = first.entries[wanted - 1];
    return FOUND;
  }
  const auto retry = retry_key(local, length);
  if (!retry) return first.end_code;
  if (!memo.retry.valid || memo.retry.key != *retry) collect_matches(engine, *retry, memo.retry);
  if (!memo.retry.complete) return std::nullopt;
  const std::size_t after = wanted - first.entries.size();
  if (after <= memo.retry.entries.size()) {
    entry = memo.retry.entries[after - 1];
    return FOUND;
  }
  return memo.retry.end_code;
}

// The search as it is defined: find_entry for the n-th match, then the retry form. The
// entry found is seen in the engine's entry buffer, until the next search.
int search(Engine& engine, std::string& local, std::size_t length, int n, int mode, std::string_view& entry) {
  engine.match_count = 0;
  int r = find_entry(engine, local, n, mode);
  if (r != FOUND && (mode == MODE_WORD || mode == MODE_EXISTS)) {
    if (const auto retry = retry_key(local, length)) r = find_entry(engine, *retry, n, mode);
  }
  if (r == FOUND) entry = engine.entry_text();
  return r;
}

}  // namespace

int lookup_entry(Engine& engine, std::string_view key, LookupResult* out, int n, int mode) {
  engine.match_count = 0;
  if (!is_lookup_mode(mode)) {
    if (out != nullptr) *out = LookupResult{};
    return NOT_FOUND;
  }
  std::string local(up_to_nul(key).substr(0, MAX_KEY_LENGTH));
  const std::size_t length = local.size();
  if (length == 1) local += ' ';

  // The entry found, seen where it is kept (the remembered matches or notes, or the entry
  // buffer) until it is split below.
  std::string_view entry;
  std::optional<int> r;
  const bool rememberable = engine.slot() != nullptr && n >= 1;
  if (!rememberable) {
    // Nothing to remember: no dictionary, or a match number that never matches.
  } else if (mode == MODE_WORD || mode == MODE_EXISTS) {
    r = word_match(engine, local, length, n, entry);
  } else if (mode == MODE_TEXT && n == 1) {
    if (const auto known = engine.memo.notes.find(local); known != engine.memo.notes.end()) {
      r = known->second.code;
      entry = known->second.entry;
    } else {
      r = search(engine, local, length, n, mode, entry);
      engine.memo.remember_note(local, RememberedNote{*r, std::string(entry)});
    }
  }
  if (!r) r = search(engine, local, length, n, mode, entry);

  if (mode == MODE_EXISTS) return *r;
  if (*r != FOUND) {
    if (out != nullptr) *out = LookupResult{};
    return NOT_FOUND;
  }
  if (out != nullptr) split_entry(entry, mode, *out);
  return FOUND;
}

}  // namespace quilmar::dictionary
