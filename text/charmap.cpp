// Character classes, case maps and accent stripping of code page 437, and the string
// operations built on them. The tables are written as rows of {from, to} pairs and
// byte ranges and expanded into 256-entry arrays at compile time; an entry of 0 means
// "no mapping" (the byte maps to itself) or "not in the class".
#include "text/charmap.h"

#include <array>
#include <cstdint>

namespace quilmar::text {
namespace {

using Table = std::array<unsigned char, 256>;

struct Pair {
  unsigned char from;
  unsigned char to;
};

struct Range {
  unsigned char first;
  unsigned char last;
};

// Case maps beyond the ASCII letters, which every case table shifts by 0x20.
constexpr Pair LOWER_ROWS[] = {
    {0x80, 0x87}, {0x8E, 0x84}, {0x8F, 0x86}, {0x90, 0x82}, {0x92, 0x91},
    {0x99, 0x94}, {0x9A, 0x81}, {0x9D, 0x9B}, {0xA5, 0xA4}, {0xC0, 0xC1},
    {0xC3, 0xC2}, {0xC7, 0xC6},
};

// Lower-case letters without a capital in code page 437 map to the plain capital.
constexpr Pair UPPER_ROWS[] = {
    {0x81, 0x9A},
    {0x82, 0x90},
    {0x83, 'A'}, {0x85, 'A'}, {0xA0, 'A'}, {0xA6, 'A'},
    {0x84, 0x8E},
    {0x86, 0x8F},
    {0x87, 0x80},
    {0x88, 'E'}, {0x89, 'E'}, {0x8A, 'E'},
    {0x8B, 'I'}, {0x8C, 'I'}, {0x8D, 'I'}, {0xA1, 'I'},
    {0x91, 0x92},
    {0x93, 'O'}, {0x95, 'O'}, {0xA2, 'O'}, {0xA7, 'O'}, {0xED, 'O'},
    {0x94, 0x99},
    {0x96, 'U'}, {0x97, 'U'}, {0xA3, 'U'},
    {0x98, 'Y'},
    {0x9B, 0x9D},
    {0xA4, 0xA5},
    {0xC1, 0xC0},
    {0xC2, 0xC3},
    {0xC6, 0xC7},
};

constexpr Range LOWER_CLASS_ROWS[] = {
    {0x61, 0x7A}, {0x81, 0x8D}, {0x91, 0x91}, {0x93, 0x98}, {0x9B, 0x9B},
    {0xA0, 0xA4}, {0xC1, 0xC2}, {0xC6, 0xC6}, {0xE1, 0xE1}, {0xED, 0xED},
};

constexpr Range UPPER_CLASS_ROWS[] = {
    {0x41, 0x5A}, {0x80, 0x80}, {0x8E, 0x90}, {0x92, 0x92}, {0x99, 0x9A},
    {0x9D, 0x9D}, {0xA5, 0xA5}, {0xB0, 0xB0}, {0xC0, 0xC0}, {0xC3, 0xC3},
    {0xC7, 0xC7},
};

// Accent stripping, for the bytes from 0x80 up only.
constexpr Pair STRIP_ROWS[] = {
    {0x80, 'c'}, {0x87, 'c'}, {0x9B, 'c'},
    {0x81, 'u'}, {0x96, 'u'}, {0x97, 'u'}, {0x9A, 'u'}, {0xA3, 'u'},
    {0x82, 'e'}, {0x88, 'e'}, {0x89, 'e'}, {0x8A, 'e'}, {0x90, 'e'},
    {0x83, 'a'}, {0x84, 'a'}, {0x85, 'a'}, {0x86, 'a'}, {0x8E, 'a'}, {0x8F, 'a'},
    {0x91, 'a'}, {0x92, 'a'}, {0xA0, 'a'},
    {0x8B, 'i'}, {0x8C, 'i'}, {0x8D, 'i'}, {0xA1, 'i'},
    {0x93, 'o'}, {0x94, 'o'}, {0x95, 'o'}, {0x99, 'o'}, {0xA2, 'o'}, {0xED, 'o'},
    {0x98, 'y'},
    {0x9D, 0x9B},
    {0xA4, 'n'}, {0xA5, 'n'},
    {0xE1, 's'},
};

template <std::size_t N>
constexpr Table case_table(const Pair (&rows)[N], unsigned char ascii_first, int shift) {
  Table t{};
  for (int b = ascii_first; b < ascii_first + 26; ++b) t[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b + shift);
  for (const Pair& p : rows) t[p.from] = p.to;
  return t;
}

template <std::size_t N>
constexpr Table class_table(const Range (&rows)[N]) {
  Table t{};
  for (const Range& r : rows)
    for (std::size_t b = r.first; b <= r.last; ++b) t[b] = 1;
  return t;
}

template <std::size_t N>
constexpr Table pair_table(const Pair (&rows)[N]) {
  Table t{};
  for (const Pair& p : rows) t[p.from] = p.to;
  return t;
}

constexpr Table to_lower_table = case_table(LOWER_ROWS, 'A', 'a' - 'A');
constexpr Table to_upper_table = case_table(UPPER_ROWS, 'a', 'A' - 'a');
constexpr Table lower_class = class_table(LOWER_CLASS_ROWS);
constexpr Table upper_class = class_table(UPPER_CLASS_ROWS);
constexpr Table strip_table = pair_table(STRIP_ROWS);  // indexed by the byte itself, 0x80 up

constexpr unsigned char mapped(const Table& t, unsigned char b) { return t[b] != 0 ? t[b] : b; }

static_assert(to_lower_table['Q'] == 'q' && to_upper_table['q'] == 'Q');
static_assert(mapped(to_upper_table, 0x8A) == 'E' && mapped(to_lower_table, 0xE1) == 0xE1);

bool is_digit(unsigned char b) { return b >= '0' && b <= '9'; }

// Applies f to every byte up to the end of s or its first NUL.
template <typename F>
void map_string(std::string& s, F f) {
  for (char& c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b == 0) break;
    c = static_cast<char>(f(b));
  }
}

}  // namespace

unsigned char to_lower_char(unsigned char b) { return mapped(to_lower_table, b); }
unsigned char to_upper_char(unsigned char b) { return mapped(to_upper_table, b); }
bool is_lower_char(unsigned char b) { return lower_class[b] != 0; }
bool is_upper_char(unsigned char b) { return upper_class[b] != 0; }
bool is_letter(unsigned char b) { return is_upper_char(b) || is_lower_char(b); }

unsigned char strip_accent(unsigned char b) { return b < 0x80 ? b : mapped(strip_table, b); }

bool is_word_boundary(unsigned char b) { return !(is_letter(b) || is_digit(b)); }

bool is_vowel(unsigned char b) {
  return b == 'a' || b == 'e' || b == 'i' || b == 'o' || b == 'u';
}

void lower_string(std::string& s) { map_string(s, to_lower_char); }
void upper_string(std::string& s) { map_string(s, to_upper_char); }
void fold_key(std::string& s) { map_string(s, fold_char); }

unsigned char fold_char(unsigned char b) {
  if (b == 0) return 0;
  const unsigned char s = strip_accent(b);
  return (is_letter(s) || is_digit(s)) ? to_lower_char(s) : static_cast<unsigned char>('.');
}

std::string folded(std::string_view s) {
  std::string out(s);
  fold_key(out);
  return out;
}

int compare_prefix(std::string_view a, std::string_view b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const int ca = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    const int cb = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    if (ca != cb) return ca - cb;
    if (ca == 0) return 0;
  }
  return 0;
}

unsigned char to_ascii_upper(unsigned char b) {
  return b >= 'a' && b <= 'z' ? static_cast<unsigned char>(b - ('a' - 'A')) : b;
}

unsigned char to_ascii_lower(unsigned char b) {
  return b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b + ('a' - 'A')) : b;
}

std::string ascii_upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(to_ascii_upper(static_cast<unsigned char>(c)));
  return out;
}

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (to_ascii_upper(x) != to_ascii_upper(y)) return false;
  }
  return true;
}

}  // namespace quilmar::text
