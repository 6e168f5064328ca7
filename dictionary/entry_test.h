// What a search does with the entries of the streams it scans: the match rules of the
// word search (match_rules.h), the nearby-key collection (collect_nearby.cpp). A search
// hands the test each stream's prefix, then each of the stream's entries in order; the
// test says when the search is to stop, at the entry it was given.
#pragma once

#include <string_view>

namespace quilmar::dictionary {

class EntryTest {
 public:
  // A stream begins whose every entry begins with prefix.
  virtual void begin_stream(std::string_view prefix) = 0;
  // One complete entry (its text up to its NUL); true stops the search here.
  virtual bool test(std::string_view entry) = 0;

 protected:
  ~EntryTest() = default;
};

}  // namespace quilmar::dictionary
