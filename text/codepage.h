// Code pages: CP437 to Unicode for the terminal and back for typed text, UTF-8 to CP437
// for dictionary and message sources, and the Macintosh Roman to CP437 table with which
// the dictionary's alphabet is converted when it is loaded.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quilmar::text {

// The glyph a PC shows for a CP437 byte, controls included (0x01 is a smiling face,
// 0x7F a house); 0x00 shows as a blank (U+0020), so it is the one byte that
// unicode_to_cp437 does not give back: the blank reads back as the space 0x20.
char32_t cp437_to_unicode(unsigned char b);

// The CP437 byte that shows the character, if CP437 has it. Controls below 0x20 and
// 0x7F map to themselves, so typed text and sources can carry them.
std::optional<unsigned char> unicode_to_cp437(char32_t c);

// CP437 text as UTF-8 (controls as themselves, not as glyphs): for printing on stdout.
std::string cp437_to_utf8(std::string_view cp437);

// The CP437 byte string as its glyphs in UTF-8 (controls as glyphs): for the screen.
std::string cp437_glyphs_to_utf8(std::string_view cp437);
// The same, appended to out (no string of its own: for output built in one buffer).
void append_cp437_glyphs_utf8(std::string& out, std::string_view cp437);

// Decodes one UTF-8 sequence from the front of s. On success returns the character and
// sets length; malformed input returns nullopt with length set to the bytes to skip (>= 1):
// the lead byte and the continuation bytes that fit it before the sequence broke.
// Overlong forms, surrogates and code points past U+10FFFF are malformed. An empty s
// returns nullopt with length 0.
std::optional<char32_t> decode_utf8(std::string_view s, std::size_t& length);

// The UTF-8 bytes of c; a surrogate or a value past U+10FFFF is written as U+FFFD.
struct Utf8Bytes {
  std::array<char, 4> bytes{};
  std::size_t size = 0;
};
constexpr Utf8Bytes utf8_bytes(char32_t c) {
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
  Utf8Bytes u;
  const auto put = [&u](char32_t byte) { u.bytes[u.size++] = static_cast<char>(byte); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
  return u;
}

// Appends c as UTF-8 (utf8_bytes).
void append_utf8(std::string& out, char32_t c);

// UTF-8 to CP437. Fails on malformed UTF-8 or a character CP437 lacks, reporting the
// byte offset of the offending character in error_offset.
std::optional<std::string> utf8_to_cp437(std::string_view utf8, std::size_t* error_offset = nullptr);

// UTF-8 from outside (a terminal's text) as the printable CP437 it can be shown as: the
// characters CP437 lacks, controls (below 20h, and 7Fh) and malformed sequences are left out.
std::string utf8_to_cp437_printable(std::string_view utf8);

// Macintosh Roman to CP437, as the dictionary loader converts the alphabet.
const std::array<unsigned char, 256>& mac_to_pc_table();
unsigned char mac_to_pc(unsigned char mac);

// The Macintosh Roman byte that mac_to_pc turns into this CP437 byte; the lowest such
// byte when there are several. nullopt when no byte converts to it.
std::optional<unsigned char> pc_to_mac(unsigned char pc);

}  // namespace quilmar::text
