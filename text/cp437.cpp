// Code page 437 as the IBM PC shows it: every byte has a glyph, the control bytes
// included, and the reverse map from Unicode for typed text and UTF-8 sources.
#include <algorithm>
#include <array>
#include <string_view>

#include "text/codepage.h"

namespace quilmar::text {
namespace {

// Glyph rows of 16 bytes each. 0x00 is drawn blank; 0x20 to 0x7E are ASCII.
constexpr std::u32string_view CONTROL_ROWS[] = {
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼",  // 0x00
    U"►◄↕‼¶§▬↨↑↓→←∟↔▲▼",  // 0x10
};
constexpr char32_t HOUSE = U'⌂';  // 0x7F
constexpr std::u32string_view HIGH_ROWS[] = {
    U"ÇüéâäàåçêëèïîìÄÅ",         // 0x80
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",         // 0x90
    U"áíóúñÑªº¿⌐¬½¼¡«»",         // 0xA0
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",         // 0xB0
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧",         // 0xC0
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",         // 0xD0
    U"αßΓπΣσµτΦΘΩδ∞φε∩",         // 0xE0
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0",    // 0xF0 (0xFF is the no-break space)
};

constexpr std::array<char32_t, 256> make_glyphs() {
  std::array<char32_t, 256> g{};
  for (std::size_t row = 0; row < 2; ++row)
    for (std::size_t i = 0; i < 16; ++i) g[row * 16 + i] = CONTROL_ROWS[row].at(i);
  for (char32_t c = 0x20; c < 0x7F; ++c) g[c] = c;
  g[0x7F] = HOUSE;
  for (std::size_t row = 0; row < 8; ++row)
    for (std::size_t i = 0; i < 16; ++i) g[0x80 + row * 16 + i] = HIGH_ROWS[row].at(i);
  return g;
}

constexpr std::array<char32_t, 256> GLYPHS = make_glyphs();
constexpr bool ascii_shows_as_itself() {
  for (char32_t c = 0x20; c <= 0x7E; ++c)
    if (GLYPHS[c] != c) return false;
  return true;
}
static_assert(ascii_shows_as_itself());

static_assert(CONTROL_ROWS[0].size() == 16 && CONTROL_ROWS[1].size() == 16);
static_assert(std::all_of(std::begin(HIGH_ROWS), std::end(HIGH_ROWS),
                          [](std::u32string_view r) { return r.size() == 16; }));

struct Reverse {
  char32_t code_point;
  unsigned char byte;
};

// Other code points that read the way a CP437 glyph is drawn.
constexpr Reverse ALIASES[] = {
    {U'β', 0xE1},       // 0xE1 serves as both sharp s and beta
    {U'\u2126', 0xEA},  // ohm sign
};

constexpr std::size_t CONTROL_COUNT = 33;  // 0x00 to 0x1F and 0x7F
constexpr std::size_t REVERSE_SIZE = 255 + CONTROL_COUNT + std::size(ALIASES);

constexpr std::array<Reverse, REVERSE_SIZE> make_reverse() {
  std::array<Reverse, REVERSE_SIZE> r{};
  std::size_t n = 0;
  // Byte 0x00 is left out: its blank glyph belongs to the space 0x20.
  for (std::size_t b = 1; b < 256; ++b) r[n++] = {GLYPHS[b], static_cast<unsigned char>(b)};
  for (int b = 0; b < 0x20; ++b) r[n++] = {static_cast<char32_t>(b), static_cast<unsigned char>(b)};
  r[n++] = {0x7F, 0x7F};
  for (const Reverse& a : ALIASES) r[n++] = a;
  std::sort(r.begin(), r.end(), [](Reverse x, Reverse y) { return x.code_point < y.code_point; });
  return r;
}

constexpr std::array<Reverse, REVERSE_SIZE> REVERSE = make_reverse();

constexpr bool unique_code_points() {
  for (std::size_t i = 1; i < REVERSE.size(); ++i)
    if (REVERSE[i - 1].code_point == REVERSE[i].code_point) return false;
  return true;
}
static_assert(unique_code_points(), "every code point names one CP437 byte");

bool is_control(unsigned char b) { return b < 0x20 || b == 0x7F; }

constexpr std::array<Utf8Bytes, 256> make_glyphs_utf8() {
  std::array<Utf8Bytes, 256> t{};
  for (std::size_t b = 0; b < t.size(); ++b) t[b] = utf8_bytes(GLYPHS[b]);
  return t;
}

// Every glyph as its UTF-8 bytes.
constexpr std::array<Utf8Bytes, 256> GLYPHS_UTF8 = make_glyphs_utf8();

}  // namespace

char32_t cp437_to_unicode(unsigned char b) { return GLYPHS[b]; }

std::optional<unsigned char> unicode_to_cp437(char32_t c) {
  const auto it = std::lower_bound(REVERSE.begin(), REVERSE.end(), c,
                                   [](Reverse r, char32_t v) { return r.code_point < v; });
  if (it == REVERSE.end() || it->code_point != c) return std::nullopt;
  return it->byte;
}

std::string cp437_to_utf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char ch : cp437) {
    const auto b = static_cast<unsigned char>(ch);
    append_utf8(out, is_control(b) ? static_cast<char32_t>(b) : GLYPHS[b]);
  }
  return out;
}

void append_cp437_glyphs_utf8(std::string& out, std::string_view cp437) {
  // Runs of printable ASCII, which shows as itself, are copied whole; every other byte
  // takes its glyph's UTF-8 bytes from the table.
  const auto plain = [](char ch) { return ch >= 0x20 && ch <= 0x7E; };
  for (std::size_t i = 0; i < cp437.size();) {
    std::size_t end = i;
    while (end < cp437.size() && plain(cp437[end])) ++end;
    out.append(cp437, i, end - i);
    if (end < cp437.size()) {
      const Utf8Bytes& glyph = GLYPHS_UTF8[static_cast<unsigned char>(cp437[end++])];
      out.append(glyph.bytes.data(), glyph.size);
    }
    i = end;
  }
}

std::string cp437_glyphs_to_utf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() + cp437.size() / 2);
  append_cp437_glyphs_utf8(out, cp437);
  return out;
}

}  // namespace quilmar::text
