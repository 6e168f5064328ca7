// glibc's iconv as the oracle of the code-page tests: one byte of a named code page as
// the Unicode code point iconv gives for it.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace quilmar::text::testing {

// True when iconv converts from the code page.
inline bool iconv_has(const char* charset) {
  iconv_t cd = iconv_open("UTF-32LE", charset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(cd);
  return true;
}

// One byte through iconv into a code point, or nullopt when iconv refuses it.
inline std::optional<char32_t> iconv_one(const char* charset, unsigned char byte) {
  iconv_t cd = iconv_open("UTF-32LE", charset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  char in[1] = {static_cast<char>(byte)};
  unsigned char out[8] = {};
  char* inp = in;
  char* outp = reinterpret_cast<char*>(out);
  std::size_t in_left = 1;
  std::size_t out_left = sizeof out;
  const std::size_t r = iconv(cd, &inp, &in_left, &outp, &out_left);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1) || sizeof out - out_left != 4) return std::nullopt;
  return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

}  // namespace quilmar::text::testing
