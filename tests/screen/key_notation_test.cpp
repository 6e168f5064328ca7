// Key codes and their notation: US scan codes, named keys, raw codes, round trips.
#include <gtest/gtest.h>

#include "screen/key_code.h"

namespace quilmar::screen {
namespace {

TEST(KeyForAscii, UsLayoutScanCodes) {
  struct Case {
    unsigned char c;
    std::uint16_t code;
  };
  // The high byte is the scan code and the low byte the character. Shifted pairs share the scan
  // code: 'a' is 1E61 and 'A' 1E41, '1' is 0231 and '!' 0221.
  for (const Case& c : {Case{' ', 0x3920}, Case{'a', 0x1E61}, Case{'A', 0x1E41}, Case{'q', 0x1071}, Case{'z', 0x2C7A},
                        Case{'1', 0x0231}, Case{'!', 0x0221}, Case{'0', 0x0B30}, Case{')', 0x0B29}, Case{'@', 0x0340},
                        Case{',', 0x332C}, Case{'<', 0x333C}, Case{'?', 0x353F}, Case{'"', 0x2822}, Case{'{', 0x1A7B},
                        Case{'~', 0x297E}, Case{'_', 0x0C5F}, Case{'+', 0x0D2B}, Case{'|', 0x2B7C}, Case{'\\', 0x2B5C}}) {
    ASSERT_TRUE(key_for_ascii(c.c).has_value()) << c.c;
    EXPECT_EQ(key_for_ascii(c.c)->code, c.code) << c.c;
  }
  // Characters without a code in this table give no value rather than a code of 0, which is a key
  // code in its own right.
  EXPECT_FALSE(key_for_ascii('\r'));
  EXPECT_FALSE(key_for_ascii(0x7F));
  EXPECT_FALSE(key_for_ascii(0x82));
}

TEST(KeyNotation, ParsesCharactersAndNamedKeys) {
  // A bare '<' opens a name, so the character itself is written <Lt>. Alt-q keeps the scan code 10
  // of q over a low byte of 0, ctrl-a the 1E of a over 01. The lower-case ctrl shows that this
  // prefix need not be capitalised.
  const auto keys = parse_keys("ab<Enter><Esc><Tab><Shift-Tab><Ctrl-Enter><F1><F10><Alt-F1><Alt-F10><Left><Right>"
                               "<Up><Down><Home><End><PgUp><PgDn><Ins><Del><Backspace><Space><0x8300><Lt><Alt-q><ctrl-a>");
  ASSERT_TRUE(keys.has_value());
  const std::vector<std::uint16_t> expected{0x1E61, 0x3062, 0x1C0D, 0x011B, 0x0F09, 0x0F00, 0x1C0A, 0x3B00, 0x4400,
                                            0x6800, 0x7100, 0x4B00, 0x4D00, 0x4800, 0x5000, 0x4700, 0x4F00, 0x4900,
                                            0x5100, 0x5200, 0x5300, 0x0E08, 0x3920, 0x8300, 0x333C, 0x1000, 0x1E01};
  // Must stop the test on a mismatch, since the loop below indexes both vectors by the same
  // counter.
  ASSERT_EQ(keys->size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ((*keys)[i].code, expected[i]) << i;
}

TEST(KeyNotation, HighCharactersAsCp437BytesOrUtf8) {
  // The byte 82 cannot begin a UTF-8 sequence, so these are read as single CP437 bytes. The
  // two-byte UTF-8 é further down ends as the same code 0082, with no scan code in the high byte.
  const auto raw = parse_keys("\x82\x85");
  ASSERT_TRUE(raw.has_value());
  EXPECT_EQ(*raw, (std::vector<KeyCode>{KeyCode{0x0082}, KeyCode{0x0085}}));
  const auto utf8 = parse_keys("é");
  ASSERT_TRUE(utf8.has_value());
  EXPECT_EQ(*utf8, (std::vector<KeyCode>{KeyCode{0x0082}}));
}

TEST(KeyNotation, RefusesMalformedNotation) {
  // One bad part refuses the whole text, even after a good key as in "a\tb". Five hex digits do
  // not fit a 16-bit code.
  for (const char* bad : {"<Enter", "<>", "<Nope>", "<0x>", "<0x12345>", "<0xZZ>", "a\tb", "<Alt-1>"}) {
    EXPECT_FALSE(parse_keys(bad).has_value()) << bad;
  }
  // Empty text is valid and holds no keys, and a '>' outside a name is a plain character.
  EXPECT_TRUE(parse_keys("").has_value());
  EXPECT_TRUE(parse_keys(">")->size() == 1);
}

TEST(KeyNotation, NamesRoundTrip) {
  for (std::uint16_t code : std::initializer_list<std::uint16_t>{0x1E61, 0x3920, 0x1C0D, 0x1C0A, 0x011B, 0x6800, 0x7100,
                                                                 0x8300, 0x333C, 0x0082, 0x0000, 0x1000, 0x1E01, 0x3E00,
                                                                 0x5300}) {
    const std::string name = key_name(KeyCode{code});
    const auto back = parse_keys(name);
    ASSERT_TRUE(back.has_value()) << name;
    // A name must read back as exactly one key; a spelling taken apart into several characters
    // would fail here.
    ASSERT_EQ(back->size(), 1u) << name;
    EXPECT_EQ((*back)[0].code, code) << name;
  }
  // The round trip would also hold if every key were named by its raw code, so the preferred
  // spellings are pinned separately.
  EXPECT_EQ(key_name(keys::ENTER), "<Enter>");
  EXPECT_EQ(key_name(KeyCode{0x1E61}), "a");
  EXPECT_EQ(key_name(keys::CLEAR_FIELD), "<0x8300>");
  EXPECT_EQ(key_name(KeyCode{0x0061}), "<0x0061>");  // an 'a' without its scan code
}

}  // namespace
}  // namespace quilmar::screen
