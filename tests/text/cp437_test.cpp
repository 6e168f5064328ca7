// Code page 437 glyphs checked against glibc's iconv tables and the Unicode names of
// the PC's control glyphs, and the reverse map for typed text.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "iconv_oracle.h"
#include "text/codepage.h"

namespace quilmar::text {
namespace {

using testing::iconv_has;
using testing::iconv_one;

TEST(Cp437, PrintableBytesMatchIconv) {
  // Either spelling of the name will do; the assertion then fails with a clear message if iconv
  // knows neither.
  const char* charset = iconv_has("IBM437") ? "IBM437" : "CP437";
  ASSERT_TRUE(iconv_has(charset)) << "glibc iconv lacks CP437";
  // Below 0x20 iconv gives control characters, where this table gives the glyphs a PC draws. Those
  // bytes and 0x7F are covered by CONTROL_GLYPHS, so the two tests together reach all 256 bytes.
  for (int b = 0x20; b < 0x100; ++b) {
    if (b == 0x7F) continue;  // a control to iconv, the house glyph on a PC
    const std::optional<char32_t> expected = iconv_one(charset, static_cast<unsigned char>(b));
    ASSERT_TRUE(expected.has_value()) << "byte " << b;
    EXPECT_EQ(static_cast<std::uint32_t>(cp437_to_unicode(static_cast<unsigned char>(b))),
              static_cast<std::uint32_t>(*expected))
        << "byte " << b;
  }
}

struct Glyph {
  unsigned char byte;
  char32_t code_point;
  // The name serves only the failure message.
  const char* name;
};

constexpr Glyph CONTROL_GLYPHS[] = {
    {0x01, 0x263A, "WHITE SMILING FACE"},
    {0x02, 0x263B, "BLACK SMILING FACE"},
    {0x03, 0x2665, "BLACK HEART SUIT"},
    {0x04, 0x2666, "BLACK DIAMOND SUIT"},
    {0x05, 0x2663, "BLACK CLUB SUIT"},
    {0x06, 0x2660, "BLACK SPADE SUIT"},
    {0x07, 0x2022, "BULLET"},
    {0x08, 0x25D8, "INVERSE BULLET"},
    {0x09, 0x25CB, "WHITE CIRCLE"},
    {0x0A, 0x25D9, "INVERSE WHITE CIRCLE"},
    {0x0B, 0x2642, "MALE SIGN"},
    {0x0C, 0x2640, "FEMALE SIGN"},
    {0x0D, 0x266A, "EIGHTH NOTE"},
    {0x0E, 0x266B, "BEAMED EIGHTH NOTES"},
    {0x0F, 0x263C, "WHITE SUN WITH RAYS"},
    {0x10, 0x25BA, "BLACK RIGHT-POINTING POINTER"},
    {0x11, 0x25C4, "BLACK LEFT-POINTING POINTER"},
    {0x12, 0x2195, "UP DOWN ARROW"},
    {0x13, 0x203C, "DOUBLE EXCLAMATION MARK"},
    {0x14, 0x00B6, "PILCROW SIGN"},
    {0x15, 0x00A7, "SECTION SIGN"},
    {0x16, 0x25AC, "BLACK RECTANGLE"},
    {0x17, 0x21A8, "UP DOWN ARROW WITH BASE"},
    {0x18, 0x2191, "UPWARDS ARROW"},
    {0x19, 0x2193, "DOWNWARDS ARROW"},
    {0x1A, 0x2192, "RIGHTWARDS ARROW"},
    {0x1B, 0x2190, "LEFTWARDS ARROW"},
    {0x1C, 0x221F, "RIGHT ANGLE"},
    {0x1D, 0x2194, "LEFT RIGHT ARROW"},
    {0x1E, 0x25B2, "BLACK UP-POINTING TRIANGLE"},
    {0x1F, 0x25BC, "BLACK DOWN-POINTING TRIANGLE"},
    {0x7F, 0x2302, "HOUSE"},
    {0x00, 0x0020, "SPACE (NUL is drawn blank)"},
};

TEST(Cp437, ControlBytesShowThePcGlyphs) {
  for (const Glyph& g : CONTROL_GLYPHS)
    EXPECT_EQ(static_cast<std::uint32_t>(cp437_to_unicode(g.byte)), static_cast<std::uint32_t>(g.code_point))
        << "byte " << int(g.byte) << " should be " << g.name;
}

TEST(Cp437, EveryByteButNulRoundTrips) {
  // NUL is left out because its glyph U+0020 belongs to byte 0x20, and a code point can lead back
  // to only one byte.
  for (int b = 1; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(byte)), std::optional<unsigned char>(byte)) << "byte " << b;
  }
  // NUL's glyph is a blank, which reads back as the space; the NUL code point itself
  // still maps to NUL.
  EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(0x00)), std::optional<unsigned char>(0x20));
  EXPECT_EQ(unicode_to_cp437(U'\0'), std::optional<unsigned char>(0x00));
}

TEST(Cp437, ControlCodePointsMapToThemselves) {
  // A control byte can be reached from two code points: U+0001 and the smiling face U+263A both
  // give 0x01. Typed control codes therefore pass through unchanged while pasted glyphs are still
  // understood.
  for (char32_t c = 0; c < 0x20; ++c)
    EXPECT_EQ(unicode_to_cp437(c), std::optional<unsigned char>(static_cast<unsigned char>(c))) << int(c);
  EXPECT_EQ(unicode_to_cp437(0x7F), std::optional<unsigned char>(0x7F));
}

TEST(Cp437, ReverseMapCases) {
  struct Case {
    char32_t c;
    std::optional<unsigned char> byte;
  };
  // Look-alikes share a byte where CP437 has just one shape: sharp s and beta are both 0xE1, Greek
  // omega and the ohm sign both 0xEA. The middle dot (0xFA) and the bullet operator (0xF9) stay
  // apart. Surrogates and values past U+10FFFF give no byte, like characters the code page lacks.
  const Case cases[] = {
      {U'A', 'A'},         {U'é', 0x82},       {U'ß', 0xE1},     {U'β', 0xE1},
      {U'Ω', 0xEA},        {U'\u2126', 0xEA},  {U'·', 0xFA},     {U'∙', 0xF9},
      {U'\u00A0', 0xFF},   {U'☺', 0x01},       {U'⌂', 0x7F},     {U'€', std::nullopt},
      {U'Ã', std::nullopt}, {U'œ', std::nullopt}, {0xFFFD, std::nullopt}, {0x110000, std::nullopt},
      {0xD800, std::nullopt}, {0xFFFFFFFF, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(unicode_to_cp437(c.c), c.byte) << "U+" << std::hex << static_cast<std::uint32_t>(c.c);
}

TEST(Cp437, Utf8OutputForStdoutAndScreen) {
  // The length is passed because the text holds a NUL, at which the constructor would otherwise
  // stop. cp437_to_utf8 leaves control bytes as they are and yields 10 bytes, with two for e acute
  // and three for the block; cp437_glyphs_to_utf8 draws them, turning the newline into its glyph
  // and NUL into a space.
  const std::string text("\x01" "A\x82\x7F\x0A\x00\xDB", 7);
  EXPECT_EQ(cp437_to_utf8(text), std::string("\x01" "A" "é" "\x7F\n\0" "█", 10));
  EXPECT_EQ(cp437_glyphs_to_utf8(text), "☺Aé⌂◙ █");
  EXPECT_EQ(cp437_to_utf8(""), "");
  EXPECT_EQ(cp437_glyphs_to_utf8(""), "");
}

TEST(Cp437, GlyphTableAgreesWithTheGlyphOfEveryByte) {
  // The text already in the string shows that the function appends and does not overwrite.
  std::string expected = "head:";
  std::string all;
  for (int b = 0; b < 256; ++b) {
    all += static_cast<char>(b);
    append_utf8(expected, cp437_to_unicode(static_cast<unsigned char>(b)));
  }
  std::string appended = "head:";
  append_cp437_glyphs_utf8(appended, all);
  EXPECT_EQ(appended, expected);
}

TEST(Cp437, AllBytesSurviveUtf8BothWays) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(all)), std::optional<std::string>(all));
  // NUL is dropped for the glyph form: it is drawn as a space and would read back as 0x20. The
  // plain form above keeps it.
  EXPECT_EQ(utf8_to_cp437(cp437_glyphs_to_utf8(all.substr(1))), std::optional<std::string>(all.substr(1)));
}

}  // namespace
}  // namespace quilmar::text
