// UTF-8 encoding and strict decoding (no overlong forms, no surrogates, nothing past
// U+10FFFF), and the conversion of UTF-8 text into code page 437.
#include "text/codepage.h"

namespace quilmar::text {
namespace {

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The bytes that may follow a lead byte: the second byte's range rules out overlong
// forms, surrogates and code points past U+10FFFF.
struct Lead {
  std::size_t length;       // 0: not a lead byte
  unsigned char second_lo;  // allowed range of the second byte
  unsigned char second_hi;
};

Lead lead_of(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

std::optional<char32_t> decode_utf8(std::string_view s, std::size_t& length) {
  length = 0;
  if (s.empty()) return std::nullopt;
  const auto b0 = static_cast<unsigned char>(s[0]);
  length = 1;
  if (b0 < 0x80) return b0;
  const Lead lead = lead_of(b0);
  if (lead.length == 0) return std::nullopt;

  char32_t c = b0 & (0xFF >> (lead.length + 1));
  for (std::size_t i = 1; i < lead.length; ++i) {
    // A malformed sequence is skipped up to the byte that breaks it, so that byte
    // is read again as the start of the next character.
    if (i >= s.size()) return std::nullopt;
    const auto b = static_cast<unsigned char>(s[i]);
    const bool ok = i == 1 ? (b >= lead.second_lo && b <= lead.second_hi) : is_continuation(b);
    if (!ok) return std::nullopt;
    c = (c << 6) | (b & 0x3F);
    length = i + 1;
  }
  return c;
}

void append_utf8(std::string& out, char32_t c) {
  const Utf8Bytes u = utf8_bytes(c);
  out.append(u.bytes.data(), u.size);
}

std::optional<std::string> utf8_to_cp437(std::string_view utf8, std::size_t* error_offset) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // ASCII is one byte in both and stands for itself in CP437 (controls included).
    if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
      out += utf8[pos++];
      continue;
    }
    std::size_t length = 0;
    const std::optional<char32_t> c = decode_utf8(utf8.substr(pos), length);
    const std::optional<unsigned char> b = c ? unicode_to_cp437(*c) : std::nullopt;
    if (!b) {
      if (error_offset) *error_offset = pos;
      return std::nullopt;
    }
    out += static_cast<char>(*b);
    pos += length;
  }
  return out;
}

std::string utf8_to_cp437_printable(std::string_view utf8) {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    std::size_t length = 0;
    const std::optional<char32_t> c = decode_utf8(utf8.substr(pos), length);
    const std::optional<unsigned char> b = c ? unicode_to_cp437(*c) : std::nullopt;
    if (b && *b >= 0x20 && *b != 0x7F) out += static_cast<char>(*b);
    pos += length;
  }
  return out;
}

}  // namespace quilmar::text
