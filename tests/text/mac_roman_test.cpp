// The Macintosh Roman to CP437 table and its inverse.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "iconv_oracle.h"
#include "text/codepage.h"

namespace quilmar::text {
namespace {

// The upper half as rows of hexadecimal values, one row per 16 Macintosh bytes.
const char* const HIGH_ROWS[8] = {
    "8E 8F 80 90 A5 99 9A A0 85 83 84 20 86 87 82 8A",  // 0x80
    "88 89 A1 8D 8C 8B A4 A2 95 93 94 20 A3 97 96 81",  // 0x90
    "20 F8 9B 9C 15 FA 14 E1 20 20 20 20 22 20 92 ED",  // 0xA0
    "EC F1 F3 F2 9D E6 EB E4 E3 E3 20 A6 A7 EA 91 ED",  // 0xB0
    "A8 AD AA FB 9F F7 20 AE AF 2E 20 20 20 20 20 20",  // 0xC0
    "2D 2D 22 22 27 27 F6 20 98 20 2F 20 3C 3E 20 20",  // 0xD0
    "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20",  // 0xE0
    "20 20 20 20 20 20 5E 7E 20 20 27 F8 20 22 20 20",  // 0xF0
};

TEST(MacToPc, MatchesTheRows) {
  // The lower half is plain ASCII in both sets, control codes included, and must map to itself.
  for (int b = 0; b < 0x80; ++b) EXPECT_EQ(mac_to_pc(static_cast<unsigned char>(b)), b) << "byte " << b;
  for (int row = 0; row < 8; ++row) {
    std::istringstream in(HIGH_ROWS[row]);
    for (int i = 0; i < 16; ++i) {
      // Reading into an unsigned char would take a single character instead of a hexadecimal
      // number, hence the wider type.
      unsigned value = 0;
      ASSERT_TRUE(in >> std::hex >> value);
      // Row 2, entry 5 is Macintosh byte 0x80 + 32 + 5 = 0xA5, whose value in the rows is FA.
      const int mac = 0x80 + row * 16 + i;
      EXPECT_EQ(mac_to_pc(static_cast<unsigned char>(mac)), value) << "Macintosh byte " << mac;
    }
  }
  // The table and the function have to agree for each byte, so that code may use either one.
  for (std::size_t b = 0; b < 256; ++b)
    EXPECT_EQ(mac_to_pc_table()[b], mac_to_pc(static_cast<unsigned char>(b)));
}

TEST(MacToPc, TellingCases) {
  struct Case {
    unsigned char mac;
    unsigned char pc;
    const char* what;
  };
  // The conversion loses information. Four Macintosh bytes (0xAC, 0xD2, 0xD3, 0xFD) all become the
  // straight double quote 0x22, and letters CP437 lacks, such as a with tilde, become a space.
  const Case cases[] = {
      {0x00, 0x00, "the terminator"},       {0x13, 0x13, "the separator"},
      {0x7F, 0x7F, "DEL"},                  {0xA5, 0xFA, "bullet"},
      {0xAF, 0xED, "capital O with stroke"}, {0xBF, 0xED, "small o with stroke"},
      {0xB6, 0xEB, "partial differential"}, {0xB7, 0xE4, "n-ary summation"},
      {0xB8, 0xE3, "n-ary product"},        {0xB9, 0xE3, "pi"},
      {0xC9, 0x2E, "ellipsis"},             {0xD0, 0x2D, "en dash"},
      {0xD1, 0x2D, "em dash"},              {0xD2, 0x22, "left double quote"},
      {0xD3, 0x22, "right double quote"},   {0xAC, 0x22, "diaeresis"},
      {0xFD, 0x22, "double acute"},         {0xD4, 0x27, "left single quote"},
      {0xD5, 0x27, "right single quote"},   {0xFA, 0x27, "dot above"},
      {0xDA, 0x2F, "fraction slash"},       {0xDC, 0x3C, "single left angle quote"},
      {0xDD, 0x3E, "single right angle quote"}, {0xF6, 0x5E, "modifier circumflex"},
      {0xF7, 0x7E, "small tilde"},          {0xFB, 0xF8, "ring above"},
      {0xA4, 0x15, "section sign"},         {0xA6, 0x14, "pilcrow"},
      {0x8B, 0x20, "a with tilde"},         {0x9B, 0x20, "o with tilde"},
      {0xCC, 0x20, "capital A with tilde"}, {0xCE, 0x20, "ligature OE"},
      {0xCF, 0x20, "ligature oe"},          {0xCA, 0x20, "no-break space"},
      {0x8E, 0x82, "e acute"},              {0xA7, 0xE1, "sharp s"},
  };
  for (const Case& c : cases) EXPECT_EQ(mac_to_pc(c.mac), c.pc) << c.what;
}

// Where glibc's Macintosh table gives a character that CP437 has, the conversion must
// give that CP437 byte, apart from the deliberate look-alikes below.
TEST(MacToPc, AgreesWithIconvWhereCp437HasTheCharacter) {
  if (!testing::iconv_has("MACINTOSH")) GTEST_SKIP() << "glibc iconv lacks MACINTOSH";
  for (int mac = 0x80; mac < 0x100; ++mac) {
    const std::optional<char32_t> c = testing::iconv_one("MACINTOSH", static_cast<unsigned char>(mac));
    ASSERT_TRUE(c.has_value()) << mac;
    const std::optional<unsigned char> pc = unicode_to_cp437(*c);
    // A character without a CP437 byte has nothing to be compared with here; its replacement is
    // fixed by HIGH_ROWS.
    if (!pc) continue;
    // The reverse map sends the bullet to 0x07, a control code in text. This branch only confirms
    // that reason for the exception; the byte really used, 0xFA, is checked in TellingCases.
    if (mac == 0xA5) {  // bullet: the middle dot, not the control glyph 0x07
      EXPECT_EQ(*pc, 0x07);
    } else if (mac == 0xCA || mac == 0xE1) {  // no-break space and middle dot become a space
      EXPECT_EQ(mac_to_pc(static_cast<unsigned char>(mac)), 0x20);
    } else {
      EXPECT_EQ(mac_to_pc(static_cast<unsigned char>(mac)), *pc) << "Macintosh byte " << mac;
    }
  }
}

TEST(PcToMac, IsTheLowestInverse) {
  for (int pc = 0; pc < 256; ++pc) {
    std::optional<unsigned char> lowest;
    // Counting down lets each later match overwrite the one before, so the smallest Macintosh byte
    // remains. A CP437 byte that no Macintosh byte produces leaves the optional empty.
    for (int mac = 255; mac >= 0; --mac)
      if (mac_to_pc(static_cast<unsigned char>(mac)) == pc) lowest = static_cast<unsigned char>(mac);
    EXPECT_EQ(pc_to_mac(static_cast<unsigned char>(pc)), lowest) << "CP437 byte " << pc;
  }
}

TEST(PcToMac, Cases) {
  struct Case {
    unsigned char pc;
    std::optional<unsigned char> mac;
  };
  // Where several Macintosh bytes share a value, the lowest wins: 0x15 goes back to itself and not
  // to the section sign 0xA4, and 0xF8 gives 0xA1 rather than 0xFB.
  const Case cases[] = {
      {0x00, 0x00}, {0x13, 0x13}, {0x20, 0x20}, {'a', 'a'},   {0x15, 0x15}, {0x82, 0x8E},
      {0x80, 0x82}, {0xED, 0xAF}, {0xE3, 0xB8}, {0xFA, 0xA5}, {0xF8, 0xA1}, {0xE1, 0xA7},
      {0xB0, std::nullopt}, {0xFF, std::nullopt}, {0xDB, std::nullopt}, {0xF9, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pc_to_mac(c.pc), c.mac) << "CP437 byte " << int(c.pc);
    if (c.mac) {
      // Going to Macintosh and back must restore the CP437 byte. The opposite trip need not: 0xA4
      // becomes 0x15, which returns as 0x15.
      EXPECT_EQ(mac_to_pc(*c.mac), c.pc);
    }
  }
}

}  // namespace
}  // namespace quilmar::text
