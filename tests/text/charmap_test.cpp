// Character classes, case maps, accent stripping, folding and prefix comparison.
#include "text/charmap.h"

#include <gtest/gtest.h>

#include <string>

namespace quilmar::text {
namespace {

using namespace std::string_literals;

// The class lists written out byte by byte, independently of the library's ranges.
const std::string LOWER_LETTERS =
    "abcdefghijklmnopqrstuvwxyz"
    "\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x91\x93\x94\x95\x96\x97\x98\x9B"
    "\xA0\xA1\xA2\xA3\xA4\xC1\xC2\xC6\xE1\xED";
// 0xB0 counts as an upper-case letter although it has no lower-case partner; the case and folding
// tests treat it specially for that reason. 0xA6 and 0xA7 stand in neither list.
const std::string UPPER_LETTERS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "\x80\x8E\x8F\x90\x92\x99\x9A\x9D\xA5\xB0\xC0\xC3\xC7";

// The search covers the string's own length and not its terminator, so byte 0 is found in neither
// letter list.
bool contains(const std::string& s, int b) { return s.find(static_cast<char>(b)) != std::string::npos; }

TEST(CharClasses, MatchTheLetterListsForEveryByte) {
  for (int b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    EXPECT_EQ(is_lower_char(c), contains(LOWER_LETTERS, b)) << "byte " << b;
    EXPECT_EQ(is_upper_char(c), contains(UPPER_LETTERS, b)) << "byte " << b;
    EXPECT_EQ(is_letter(c), contains(LOWER_LETTERS, b) || contains(UPPER_LETTERS, b)) << "byte " << b;
  }
}

// Independent rows: {from, lower, upper}; bytes absent here map to themselves both ways.
struct CaseRow {
  unsigned char from;
  unsigned char lower;
  unsigned char upper;
};

// Some rows work one way only. 0x83 has no capital of its own and upper-cases to plain 'A', but
// 'A' lower-cases to 'a', so the accent does not come back. Rows such as 0x82 and 0x90 form true
// pairs that map to each other.
constexpr CaseRow CASE_ROWS[] = {
    {0x80, 0x87, 0x80}, {0x81, 0x81, 0x9A}, {0x82, 0x82, 0x90}, {0x83, 0x83, 'A'},
    {0x84, 0x84, 0x8E}, {0x85, 0x85, 'A'},  {0x86, 0x86, 0x8F}, {0x87, 0x87, 0x80},
    {0x88, 0x88, 'E'},  {0x89, 0x89, 'E'},  {0x8A, 0x8A, 'E'},  {0x8B, 0x8B, 'I'},
    {0x8C, 0x8C, 'I'},  {0x8D, 0x8D, 'I'},  {0x8E, 0x84, 0x8E}, {0x8F, 0x86, 0x8F},
    {0x90, 0x82, 0x90}, {0x91, 0x91, 0x92}, {0x92, 0x91, 0x92}, {0x93, 0x93, 'O'},
    {0x94, 0x94, 0x99}, {0x95, 0x95, 'O'},  {0x96, 0x96, 'U'},  {0x97, 0x97, 'U'},
    {0x98, 0x98, 'Y'},  {0x99, 0x94, 0x99}, {0x9A, 0x81, 0x9A}, {0x9B, 0x9B, 0x9D},
    {0x9D, 0x9B, 0x9D}, {0xA0, 0xA0, 'A'},  {0xA1, 0xA1, 'I'},  {0xA2, 0xA2, 'O'},
    {0xA3, 0xA3, 'U'},  {0xA4, 0xA4, 0xA5}, {0xA5, 0xA4, 0xA5}, {0xA6, 0xA6, 'A'},
    {0xA7, 0xA7, 'O'},  {0xC0, 0xC1, 0xC0}, {0xC1, 0xC1, 0xC0}, {0xC2, 0xC2, 0xC3},
    {0xC3, 0xC2, 0xC3}, {0xC6, 0xC6, 0xC7}, {0xC7, 0xC6, 0xC7}, {0xED, 0xED, 'O'},
};

TEST(CaseMaps, MatchTheRowsForEveryByte) {
  for (int b = 0; b < 256; ++b) {
    // The expectation starts as the byte itself, is moved by 32 for ASCII letters and is then
    // replaced by a row if there is one. Bytes that should not change are therefore checked too.
    auto lower = static_cast<unsigned char>(b);
    auto upper = static_cast<unsigned char>(b);
    if (b >= 'A' && b <= 'Z') lower = static_cast<unsigned char>(b + 32);
    if (b >= 'a' && b <= 'z') upper = static_cast<unsigned char>(b - 32);
    for (const CaseRow& r : CASE_ROWS)
      if (r.from == b) lower = r.lower, upper = r.upper;
    const auto c = static_cast<unsigned char>(b);
    EXPECT_EQ(to_lower_char(c), lower) << "byte " << b;
    EXPECT_EQ(to_upper_char(c), upper) << "byte " << b;
  }
}

TEST(CaseMaps, PairsAreConsistentWithTheClasses) {
  for (int b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    if (to_lower_char(c) != c) {
      EXPECT_TRUE(is_upper_char(c)) << "byte " << b;
      EXPECT_TRUE(is_lower_char(to_lower_char(c))) << "byte " << b;
      // Lower-casing must be reversible. The opposite is not required of upper-casing: 0x8A
      // becomes 'E', which lower-cases to 'e' and not back to 0x8A.
      EXPECT_EQ(to_upper_char(to_lower_char(c)), c) << "byte " << b;
    }
    if (to_upper_char(c) != c) {
      // The ordinal indicators are not letters yet upper-case to A and O.
      if (b != 0xA6 && b != 0xA7) {
        EXPECT_TRUE(is_lower_char(c)) << "byte " << b;
      }
      EXPECT_TRUE(is_upper_char(to_upper_char(c))) << "byte " << b;
    }
  }
}

TEST(CaseMaps, EdgeCases) {
  struct Case {
    // The upper case stands before the lower case here, the other way round from CaseRow.
    unsigned char in, upper, lower;
  };
  // '@' and '[' are the neighbours of 'A' and 'Z' in ASCII, so they catch a range that is one too
  // wide.
  const Case cases[] = {
      {0x82, 0x90, 0x82},  // e acute has a capital
      {0x8A, 'E', 0x8A},   // e grave has none and loses its accent
      {0xE1, 0xE1, 0xE1},  // sharp s: no case mapping
      {'5', '5', '5'},     {'0', '0', '0'}, {0x00, 0x00, 0x00}, {0xB0, 0xB0, 0xB0},
      {'z', 'Z', 'z'},     {'@', '@', '@'}, {'[', '[', '['},    {0xFF, 0xFF, 0xFF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(to_upper_char(c.in), c.upper) << int(c.in);
    EXPECT_EQ(to_lower_char(c.in), c.lower) << int(c.in);
  }
}

TEST(StripAccent, MatchesTheRowsForEveryByte) {
  // Stripping an accent also lower-cases: both 0x80 and 0x87 give 'c'. Plain capitals have no row
  // and stay as they are, so 'A' remains 'A' until something else lowers it. 0x9D only changes to
  // its lower-case form 0x9B, which itself strips to 'c'; one call does not follow the chain.
  const std::pair<std::string, unsigned char> rows[] = {
      {"\x80\x87\x9B", 'c'},
      {"\x81\x96\x97\x9A\xA3", 'u'},
      {"\x82\x88\x89\x8A\x90", 'e'},
      {"\x83\x84\x85\x86\x8E\x8F\x91\x92\xA0", 'a'},
      {"\x8B\x8C\x8D\xA1", 'i'},
      {"\x93\x94\x95\x99\xA2\xED", 'o'},
      {"\x98", 'y'},
      {"\x9D", 0x9B},
      {"\xA4\xA5", 'n'},
      {"\xE1", 's'},
  };
  for (int b = 0; b < 256; ++b) {
    auto expected = static_cast<unsigned char>(b);
    for (const auto& [from, to] : rows)
      if (contains(from, b)) expected = to;
    EXPECT_EQ(strip_accent(static_cast<unsigned char>(b)), expected) << "byte " << b;
  }
}

TEST(CharClasses, WordBoundaries) {
  // The hyphen and the apostrophe are boundaries, so a name such as O'Neil counts as two words.
  // NUL is one as well, which lets the end of a string close a word. 0xB1 is a boundary while its
  // neighbour 0xB0 is a letter.
  const unsigned char boundaries[] = {0x00, ' ', 0x13, '{', 0x12, '.', '-', '\'', 0xFF, 0xB1, 0x7F};
  const unsigned char inside[] = {'a', 'Z', '0', '9', 0x82, 0x90, 0xB0, 0xE1, 0xED, 0xC0};
  for (unsigned char b : boundaries) EXPECT_TRUE(is_word_boundary(b)) << int(b);
  for (unsigned char b : inside) EXPECT_FALSE(is_word_boundary(b)) << int(b);
}

TEST(CharClasses, VowelsAreLowerCasePlainOnly) {
  for (int b = 0; b < 256; ++b) {
    // Only the five plain bytes qualify. 'A' and e acute (0x82) do not, so text has to be
    // lower-cased and stripped of accents before vowels are looked for.
    const bool expected = std::string("aeiou").find(static_cast<char>(b)) != std::string::npos && b != 0;
    EXPECT_EQ(is_vowel(static_cast<unsigned char>(b)), expected) << "byte " << b;
  }
}

struct StringCase {
  std::string in;
  std::string out;
};

TEST(FoldKey, Examples) {
  // Folding replaces byte for byte and keeps the length: accents are stripped, letters
  // lower-cased, and whatever is neither letter nor digit becomes a dot. 0x80, 'A', 0x8E, 0xA5
  // thus give "caan". Some literals are split because a hex escape takes in every hex digit after
  // it, so an 'e' directly after \xE1 would become part of the number.
  const StringCase cases[] = {
      {"\x99l", "ol"},                // Öl
      {"caf\x82", "cafe"},            // café
      {"O'Neil", "o.neil"},
      {"Stra\xE1" "e", "strase"},
      {"Acat\x13", "acat."},
      {" ", "."},
      {"\x13", "."},
      {"", ""},
      {"12", "12"},
      {"a-b", "a.b"},
      {"\x9D", "\x9B"},               // strips to a lower-case letter
      {"\xB0", "\xB0"},               // an upper-case letter without a lower case
      {"\xC0\xC3", "\xC1\xC2"},
      {"\x80" "A\x8E\xA5", "caan"},
      {"x\xFFy\x7F", "x.y."},
      {"A\0B"s, "a\0B"s},             // stops at an embedded NUL
  };
  for (const StringCase& c : cases) {
    std::string s = c.in;
    // The form that works in place and the one that returns a copy have to agree on each example.
    fold_key(s);
    EXPECT_EQ(s, c.out) << c.in;
    EXPECT_EQ(folded(c.in), c.out) << c.in;
  }
}

TEST(FoldKey, OneByteFoldsAsInAStringAndNulStays) {
  EXPECT_EQ(fold_char(0x00), 0x00);
  // The loop starts at 1 because folding a string stops at NUL; the single byte 0 is checked on
  // its own above.
  for (int b = 1; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    EXPECT_EQ(fold_char(c), static_cast<unsigned char>(folded(std::string(1, static_cast<char>(c)))[0])) << b;
  }
}

TEST(FoldKey, OutputIsAlwaysLowerLetterDigitOrDot) {
  for (int b = 1; b < 256; ++b) {
    const auto f = static_cast<unsigned char>(folded(std::string(1, static_cast<char>(b)))[0]);
    // 0xB0 needs its own exception: it is an upper-case letter that nothing lowers, so folding
    // passes it through. Otherwise no capital is left in a key, which is what makes keys
    // comparable without regard to case.
    const bool ok = f == '.' || (f >= '0' && f <= '9') || is_lower_char(f) || f == 0xB0;
    EXPECT_TRUE(ok) << "byte " << b << " folds to " << int(f);
  }
}

TEST(CaseStrings, LowerAndUpper) {
  // An accent survives only where the capital exists: 0x82 becomes 0x90, but 0x8A becomes plain
  // 'E'. Conversion ends at an embedded NUL, unlike ascii_upper, which goes on past it.
  const StringCase upper[] = {
      {"\x99l", "\x99L"},
      {"caf\x82", "CAF\x90"},
      {"cr\x8Ame", "CREME"},
      {"stra\xE1" "e", "STRA\xE1" "E"},
      {"", ""},
      {"a\0b"s, "A\0b"s},
  };
  for (const StringCase& c : upper) {
    std::string s = c.in;
    upper_string(s);
    EXPECT_EQ(s, c.out) << c.in;
  }
  const StringCase lower[] = {
      {"\x8E\x99\x9A", "\x84\x94\x81"},
      {"CAF\x90", "caf\x82"},
      {"ABC 12!", "abc 12!"},
      {"A\0B"s, "a\0B"s},
  };
  for (const StringCase& c : lower) {
    std::string s = c.in;
    lower_string(s);
    EXPECT_EQ(s, c.out) << c.in;
  }
}

TEST(ComparePrefix, Results) {
  struct Case {
    std::string a, b;
    std::size_t n;
    int expected;
  };
  // The result is the difference of the first two unlike bytes within the first n, taken as
  // unsigned, with the end of a string read as 0. For "ab" against "abc" and n = 3 the third step
  // gives 0 - 'c', that is -99. With n = 2, "abc" and "abd" are equal because the third byte is
  // not reached.
  const Case cases[] = {
      {"ab", "abc", 3, -'c'},
      {"abc", "ab", 3, 'c'},
      {"ab", "ab", 5, 0},
      {"abc", "abd", 2, 0},
      {"abc", "abd", 3, 'c' - 'd'},
      {"", "", 4, 0},
      {"x", "y", 0, 0},
      {"\x82", "a", 1, 0x82 - 'a'},   // unsigned bytes
      {"a", "\xFF", 1, 'a' - 0xFF},
      {"a\0x"s, "a\0y"s, 3, 0},       // both end at the NUL
      {"a\0x"s, "ab", 3, -'b'},       // a ends first at its NUL
      {"ab", "a", 2, 'b'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(compare_prefix(c.a, c.b, c.n), c.expected) << '"' << c.a << "\" vs \"" << c.b << "\" n=" << c.n;
}

TEST(AsciiCase, OnlyAsciiLettersChange) {
  for (int b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    const bool lower = b >= 'a' && b <= 'z';
    const bool upper = b >= 'A' && b <= 'Z';
    // Accented bytes must come back unchanged, which sets these functions apart from to_upper_char
    // and to_lower_char: 0x82 stays 0x82 here but becomes 0x90 there.
    EXPECT_EQ(to_ascii_upper(c), lower ? b - 32 : b) << "byte " << b;
    EXPECT_EQ(to_ascii_lower(c), upper ? b + 32 : b) << "byte " << b;
  }
  EXPECT_EQ(ascii_upper("c:\\quilmar\\caf\x82.exe"), "C:\\QUILMAR\\CAF\x82.EXE");
  EXPECT_EQ(ascii_upper("a\0b"s), "A\0B"s);  // an embedded NUL does not end it
  EXPECT_EQ(ascii_upper(""), "");
}

TEST(AsciiCase, EqualIgnoringCase) {
  struct Case {
    std::string a, b;
    bool equal;
  };
  // '[' and '{' differ by 32, just as a letter differs from its other case, so a comparison that
  // merely ignores that bit would wrongly match them. Lengths must agree, and the bytes after an
  // embedded NUL still count.
  const Case cases[] = {
      {"nul:", "NUL:", true},   {"Quilmar", "qUILMAR", true}, {"", "", true},
      {"NUL", "NUL:", false},   {"\x82", "\x90", false},      // accented letters are not ASCII
      {"a\0b"s, "A\0B"s, true}, {"a\0b"s, "A\0C"s, false},  {"[", "{", false},
  };
  for (const Case& c : cases) EXPECT_EQ(equal_ignoring_ascii_case(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

}  // namespace
}  // namespace quilmar::text
