// UTF-8 decoding and encoding, and UTF-8 to CP437 with its error offsets.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "text/codepage.h"

namespace quilmar::text {
namespace {

// A heap copy of exactly the bytes, so that a read past the end is caught by ASan.
class ExactBuffer {
 public:
  // An empty input still gets a one-byte block, but the view keeps length 0.
  explicit ExactBuffer(std::string_view s) : size_(s.size()), data_(new char[s.size() ? s.size() : 1]) {
    // An empty string_view may hold a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (!s.empty()) std::memcpy(data_.get(), s.data(), s.size());
  }
  // The view points into this object's block, so the buffer must outlive it.
  std::string_view view() const { return {data_.get(), size_}; }

 private:
  std::size_t size_;
  std::unique_ptr<char[]> data_;
};

struct DecodeCase {
  const char* what;
  std::string bytes;
  std::optional<char32_t> c;
  // On success this is the number of bytes the character takes, on failure the number to skip
  // before decoding again. It is 0 only for empty input.
  std::size_t length;
};

TEST(DecodeUtf8, Cases) {
  // After an error the skip covers the part that could still have begun a valid character, and at
  // least one byte. E2 82 followed by 'A' skips 2, so the 'A' is decoded next. E0 80 AF skips only
  // 1, because 80 may not follow E0. In F0 9F C3 A9 the skip of 2 leaves the complete e acute to
  // be read.
  const DecodeCase cases[] = {
      {"ASCII", "A", U'A', 1},
      {"NUL", std::string(1, '\0'), U'\0', 1},
      {"two bytes", "\xC3\xA9", U'é', 2},
      {"three bytes", "\xE2\x82\xAC", U'€', 3},
      {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
      {"last code point", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"below surrogates", "\xED\x9F\xBF", 0xD7FF, 3},
      {"above surrogates", "\xEE\x80\x80", 0xE000, 3},
      {"only the first character", "\xC3\xA9\xC3\xA9", U'é', 2},
      {"empty", "", std::nullopt, 0},
      {"lone continuation", "\x80", std::nullopt, 1},
      {"overlong two bytes", "\xC0\xAF", std::nullopt, 1},
      {"overlong two bytes C1", "\xC1\xBF", std::nullopt, 1},
      {"overlong three bytes", "\xE0\x80\xAF", std::nullopt, 1},
      {"overlong four bytes", "\xF0\x82\x82\xAC", std::nullopt, 1},
      {"surrogate", "\xED\xA0\x80", std::nullopt, 1},
      {"past U+10FFFF", "\xF4\x90\x80\x80", std::nullopt, 1},
      {"F5 lead", "\xF5\x80\x80\x80", std::nullopt, 1},
      {"FF", "\xFF", std::nullopt, 1},
      {"truncated two bytes", "\xC3", std::nullopt, 1},
      {"truncated three bytes", "\xE2\x82", std::nullopt, 2},
      {"truncated four bytes", "\xF0\x9F\x98", std::nullopt, 3},
      {"broken by ASCII", "\xE2\x82" "A", std::nullopt, 2},
      {"broken by a lead byte", "\xF0\x9F\xC3\xA9", std::nullopt, 2},
  };
  for (const DecodeCase& c : cases) {
    const ExactBuffer buf(c.bytes);
    // No case expects 99, so a decoder that fails to write the length is noticed.
    std::size_t length = 99;
    EXPECT_EQ(decode_utf8(buf.view(), length), c.c) << c.what;
    EXPECT_EQ(length, c.length) << c.what;
  }
}

TEST(DecodeUtf8, EveryScalarValueRoundTrips) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    // Surrogates are not scalar values; append_utf8 would write the replacement character for them
    // and the round trip would not match.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string s;
    append_utf8(s, c);
    std::size_t length = 0;
    const std::optional<char32_t> back = decode_utf8(s, length);
    ASSERT_EQ(back, std::optional<char32_t>(c)) << std::hex << static_cast<std::uint32_t>(c);
    ASSERT_EQ(length, s.size());
  }
}

TEST(AppendUtf8, InvalidValuesBecomeReplacementCharacter) {
  for (char32_t c : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}}) {
    std::string s;
    append_utf8(s, c);
    // These three bytes are U+FFFD in UTF-8. Invalid values thus still leave well-formed output.
    EXPECT_EQ(s, "\xEF\xBF\xBD");
  }
}

// Every lead byte with tails drawn from the bytes at the edges of the valid ranges:
// decoding stays inside the input, skips at least one byte, and accepts only the
// shortest form of a scalar value.
TEST(DecodeUtf8, MalformedInputIsContained) {
  const unsigned char edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC3, 0xF4, 0xFF};
  for (int lead = 0x80; lead < 0x100; ++lead)
    for (unsigned char b1 : edges)
      for (unsigned char b2 : edges)
        for (unsigned char b3 : edges)
          for (std::size_t n = 1; n <= 4; ++n) {
            const char all[4] = {static_cast<char>(lead), static_cast<char>(b1), static_cast<char>(b2),
                                 static_cast<char>(b3)};
            // Taking only the first n bytes cuts sequences off at each possible point, and the
            // exact buffer exposes a decoder that reads on past the cut.
            const ExactBuffer buf(std::string_view(all, n));
            std::size_t length = 0;
            const std::optional<char32_t> c = decode_utf8(buf.view(), length);
            // A caller that loops over its input relies on this: a length of 0 for non-empty input
            // would keep it in place for good.
            ASSERT_GE(length, 1u);
            ASSERT_LE(length, n);
            if (c) {
              std::string again;
              append_utf8(again, *c);
              // Encoding again must give the very bytes that were read. An overlong form would
              // come back shorter and fail here.
              ASSERT_EQ(again, std::string(all, length)) << "lead " << lead;
            }
          }
}

TEST(Utf8ToCp437, ConvertsOrReportsTheOffendingOffset) {
  struct Case {
    const char* what;
    std::string utf8;
    std::optional<std::string> cp437;
    std::size_t offset;
  };
  // The offset counts bytes of the UTF-8 input, not characters: two e acutes take four bytes, so
  // the bad byte after them is at 4. It marks the start of the offending sequence, which is why
  // the cut-off one in "abc" plus E2 82 is reported at 3.
  const Case cases[] = {
      {"plain", "cat", "cat", 0},
      {"accented", "caf\xC3\xA9 \xC3\x96l", "caf\x82 \x99l", 0},
      {"glyphs and controls", "\xE2\x98\xBA\x01\x13", "\x01\x01\x13", 0},
      {"empty", "", "", 0},
      {"character CP437 lacks", "ab\xE2\x82\xAC" "c", std::nullopt, 2},
      {"overlong", "x\xC0\xAF", std::nullopt, 1},
      {"surrogate", "xy\xED\xA0\x80", std::nullopt, 2},
      {"truncated at end", "abc\xE2\x82", std::nullopt, 3},
      {"lone continuation", "\x80", std::nullopt, 0},
      {"error after a wide character", "\xC3\xA9\xC3\xA9\xFF", std::nullopt, 4},
  };
  for (const Case& c : cases) {
    const ExactBuffer buf(c.utf8);
    std::size_t offset = 0;
    EXPECT_EQ(utf8_to_cp437(buf.view(), &offset), c.cp437) << c.what;
    // The offset is checked only after a failure; for a successful conversion this test asks
    // nothing of it.
    if (!c.cp437) {
      EXPECT_EQ(offset, c.offset) << c.what;
    }
    EXPECT_EQ(utf8_to_cp437(buf.view()).has_value(), c.cp437.has_value()) << c.what << " without offset";
  }
}

// Text from a terminal keeps what CP437 can show as a printable character, nothing else.
TEST(Utf8ToCp437Printable, LeavesOutWhatCp437CannotShow) {
  struct Case {
    const char* what;
    std::string utf8;
    std::string cp437;
  };
  // Unlike utf8_to_cp437, this conversion does not fail; it drops what it cannot use and goes on.
  // The smiling face is dropped although CP437 has it, because its byte 0x01 is a control code. Of
  // an escape sequence only the ESC byte goes, so "[1m" stays behind as ordinary text.
  const Case cases[] = {
      {"plain", "house", "house"},
      {"accented", "caf\xC3\xA9 \xC3\x96l \xC3\x9F", "caf\x82 \x99l \xE1"},
      {"character CP437 lacks, inside a word", "Gda\xC5\x84sk", "Gdask"},
      {"euro sign and smiling face", "\xE2\x82\xAC" "5\xE2\x98\xBA", "5"},
      {"controls", "a\tb\x1B[1m\x7F" "c\r\n", "ab[1mc"},
      {"malformed sequences", "x\xC0\xAFy\xED\xA0\x80z\xE2\x82", "xyz"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    const ExactBuffer buf(c.utf8);
    EXPECT_EQ(utf8_to_cp437_printable(buf.view()), c.cp437) << c.what;
  }
}

}  // namespace
}  // namespace quilmar::text
