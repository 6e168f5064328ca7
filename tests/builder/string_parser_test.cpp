// The string trie and the cheapest parse of a text into table strings.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "builder/string_parser.h"

namespace quilmar::builder {
namespace {

using Found = std::vector<std::tuple<int, int, int>>;  // length, cost, id

// Keeps the matches in the order they are reported, so comparing two lists also checks that
// shorter strings come first.
Found prefixes_of(const StringMatcher& matcher, std::string_view text) {
  Found found;
  matcher.for_each_prefix(text, [&](int length, int cost, int id) { found.emplace_back(length, cost, id); });
  return found;
}

TEST(StringMatcher, FindsEveryStringTheTextBeginsWithShortestFirst) {
  StringMatcher m;
  m.add("a", 8, 1);
  m.add("abc", 12, 3);
  m.add("ab", 10, 2);
  // The length is given because a plain literal would end at the zero byte. Zero and FF must work
  // as ordinary characters in the trie.
  m.add(std::string("\0", 1), 3, 4);
  m.add(std::string("x\0\xFF", 3), 9, 5);
  m.add("\x13y", 7, 6);
  m.add("a", 6, 7);  // a second add replaces cost and id
  m.add("abcdefghijklmnop", 1, 8);  // 16 characters: longer than any table string

  const struct {
    std::string text;
    Found expected;
  } cases[] = {
      {"abcd", {{1, 6, 7}, {2, 10, 2}, {3, 12, 3}}},
      {"ab", {{1, 6, 7}, {2, 10, 2}}},
      {"b", {}},
      {"", {}},
      {std::string("\0a", 2), {{1, 3, 4}}},
      {std::string("x\0\xFFz", 4), {{3, 9, 5}}},
      {std::string("x\0", 2), {}},
      {"\x13y\x13", {{2, 7, 6}}},
      {"abcdefghijklmnop", {{1, 6, 7}, {2, 10, 2}, {3, 12, 3}}},
  };
  // For "abcd" the expected list starts with cost 6 and id 7, from the second add of "a". The
  // 16-character text yields only its three short prefixes.
  for (const auto& c : cases) EXPECT_EQ(prefixes_of(m, c.text), c.expected) << c.text;
}

TEST(StringMatcher, ManyStringsAgreeWithAPlainMap) {
  // Enough strings for the edge table to grow several times.
  std::mt19937 random(11);
  // Holds the last cost and id for each string, just as a repeated add replaces them in the
  // matcher.
  std::map<std::string, std::pair<int, int>> added;
  StringMatcher m;
  for (int i = 0; i < 6000; ++i) {
    std::string s(1 + random() % 15, ' ');
    // One string in three draws on all 256 byte values, which spreads the edges widely. The others
    // use four letters, so many of them are prefixes of one another.
    for (char& c : s) c = static_cast<char>(i % 3 == 0 ? random() % 256 : 'a' + random() % 4);
    const int cost = static_cast<int>(random() % 40);
    m.add(s, cost, i);
    added[s] = {cost, i};
  }
  for (const auto& [s, payload] : added) {
    Found expected;
    // Tries each prefix of s in the map, shortest first. The full string is itself in the map, so
    // the expected list is never empty.
    for (std::size_t n = 1; n <= s.size(); ++n) {
      const auto hit = added.find(s.substr(0, n));
      if (hit != added.end()) expected.emplace_back(static_cast<int>(n), hit->second.first, hit->second.second);
    }
    ASSERT_EQ(prefixes_of(m, s), expected) << s;
  }
}

// Costs add up along the split. "ab" costs 9 against 5 + 5 for single letters, and "bab" is best
// as b + ab, 5 + 9 = 14, where three single letters would cost 15.
TEST(StringParse, TakesTheCheapestSplitAndTheLongerStringOnATie) {
  StringMatcher m;
  m.add("a", 5, symbol_id(1, 0));
  m.add("b", 5, symbol_id(1, 1));
  m.add("ab", 9, symbol_id(2, 0));
  m.add("abb", 14, symbol_id(3, 0));
  const struct {
    std::string text;
    long bits;
    std::vector<int> ids;
  } cases[] = {
      {"ab", 9, {symbol_id(2, 0)}},                   // cheaper than a + b
      {"abb", 14, {symbol_id(3, 0)}},                 // ab + b costs 14 too: the longer first string wins
      {"bab", 14, {symbol_id(1, 1), symbol_id(2, 0)}},
  };
  for (const auto& c : cases) {
    std::vector<int> ids;
    long bits = 0;
    ASSERT_TRUE(parse_text(m, c.text, ids, &bits)) << c.text;
    EXPECT_EQ(bits, c.bits) << c.text;
    EXPECT_EQ(ids, c.ids) << c.text;
  }
  std::vector<int> ids;
  // The text begins with strings that match, but no split reaches its end, so the parse must
  // report failure. The cost argument may be left out.
  EXPECT_FALSE(parse_text(m, "abc", ids));  // no string holds c
}

TEST(TextMatches, CostsBothWaysAgreeWithTheDirectParse) {
  std::mt19937 random(5);
  StringMatcher m;
  for (int i = 0; i < 300; ++i) {
    std::string s(1 + random() % 6, ' ');
    for (char& c : s) c = static_cast<char>('a' + random() % 3);
    // The id carries the string's length, which the walk at the end of this test reads back with
    // id_length.
    m.add(s, 1 + static_cast<int>(random() % 20), symbol_id(static_cast<int>(s.size()), static_cast<std::size_t>(i)));
  }
  // Added last so that each letter has a string of its own and every text of a, b and c can be
  // parsed. The cost of 9 replaces a random one given earlier.
  for (char c : {'a', 'b', 'c'}) m.add(std::string(1, c), 9, symbol_id(1, static_cast<std::size_t>(c)));
  // One object serves all the trials, so matches left over from a longer text would show up as
  // wrong costs.
  TextMatches matches;
  for (int trial = 0; trial < 200; ++trial) {
    // Lengths run from 0 to 39, so the empty text can come up as well.
    std::string text(random() % 40, ' ');
    for (char& c : text) c = static_cast<char>('a' + random() % 3);
    std::vector<long> best, direct_best, forward;
    std::vector<int> choice, direct_choice;
    matches.collect(m, text);
    const long bits = matches.parse_costs(best, choice);
    ASSERT_EQ(bits, parse_costs(m, text, direct_best, direct_choice)) << text;
    // best[i] is the cheapest cost from position i to the end, and choice records the string taken
    // there. Both must agree with the parse that works on the matcher directly.
    EXPECT_EQ(best, direct_best) << text;
    EXPECT_EQ(choice, direct_choice) << text;

    // The cheapest way to a position and on from it is never below the whole parse,
    // and meets it at every position the cheapest parse passes.
    matches.forward_costs(forward);
    ASSERT_EQ(forward.size(), text.size() + 1);
    EXPECT_EQ(forward[0], 0);
    EXPECT_EQ(forward[text.size()], bits) << text;
    // With the costs of the test above, "bab" has forward 0, 5, 10, 14 and best 14, 9, 5, 0. The
    // sums are 14, 14, 15, 14: only position 2, inside "ab", lies above the total.
    for (std::size_t i = 0; i <= text.size(); ++i) EXPECT_GE(forward[i] + best[i], bits) << text << " at " << i;
    std::vector<int> ids;
    ASSERT_TRUE(parse_text(m, text, ids));
    std::size_t at = 0;
    for (int id : ids) {
      EXPECT_EQ(forward[at] + best[at], bits) << text << " at " << at;
      // Steps to where the next string starts, so the check is made only at positions the parse
      // passes.
      at += static_cast<std::size_t>(id_length(id));
    }
    // The lengths of the chosen strings must add up to the whole text.
    EXPECT_EQ(at, text.size()) << text;
  }
}

}  // namespace
}  // namespace quilmar::builder
