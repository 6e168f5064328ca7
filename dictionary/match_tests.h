// The tests the word search applies to entries: the mode's match rule (the number rule
// for MODE_NUMBER, the word rule for the other modes) against the engine's search key.
// Each match raises the engine's match count; NthMatch stops at the n-th, EveryMatch
// keeps every match of one scan (a caller asks for match 1, 2, 3 ... of the same key).
#pragma once

#include <cstddef>
#include <string_view>

#include "dictionary/engine_state.h"
#include "dictionary/entry_test.h"
#include "dictionary/match_memo.h"

namespace quilmar::dictionary {

class MatchRule : public EntryTest {
 public:
  void begin_stream(std::string_view prefix) override;

 protected:
  MatchRule(Engine& engine, int mode) : engine_(engine), number_rule_(mode == MODE_NUMBER) {}
  ~MatchRule() = default;
  // Whether the entry matches; a match raises the match count.
  bool counts(std::string_view entry);

  Engine& engine_;

 private:
  bool number_rule_;
  std::size_t known_ = 0;  // leading bytes of the stream's prefix equal to the key's
};

class NthMatch final : public MatchRule {
 public:
  NthMatch(Engine& engine, int n, int mode) : MatchRule(engine, mode), n_(n) {}
  bool test(std::string_view entry) override { return counts(entry) && engine_.match_count == n_; }

 private:
  int n_;
};

// Word-rule matches go into list, whole; the scan stops when it holds MAX_MATCHES.
class EveryMatch final : public MatchRule {
 public:
  EveryMatch(Engine& engine, MatchList& list) : MatchRule(engine, MODE_WORD), list_(list) {}
  bool test(std::string_view entry) override;

 private:
  MatchList& list_;
};

}  // namespace quilmar::dictionary
