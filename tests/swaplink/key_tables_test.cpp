// The keyboard tables, checked for what they must guarantee, the word-processor rows and
// the path helpers.
#include "swaplink/key_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "swaplink/lookup_path.h"
#include "swaplink/word_processors.h"

namespace quilmar::swaplink {
namespace {

// The characters of the table in the order its first-match rule needs: each letter in
// lower then upper case, then the digits and the punctuation keys, each unshifted
// character before its shifted one.
std::string design_order() {
  std::string order;
  // Gives aAbBcC and so on. Lower case must come first because a search by scan code stops at the
  // first match and should return the unshifted letter.
  for (char c = 'a'; c <= 'z'; ++c) {
    order += c;
    order += static_cast<char>(c - 'a' + 'A');
  }
  // Ten digit keys and eleven punctuation keys, two characters each. With the 26 letters that
  // makes 47 keys and 94 characters.
  return order + "1!2@3#4$5%6^7&8*9(0)" + ",<.>/?;:'\"[{]}`~-_=+\\|";
}

// Leaves out the last element, the closing zero, so the tests below walk over real keys only.
std::vector<std::uint16_t> entries() { return {KEY_TABLE.begin(), KEY_TABLE.end() - 1}; }

TEST(KeyTable, EndsWithZeroAndHoldsNoOtherZero) {
  EXPECT_EQ(KEY_TABLE.back(), 0x0000);
  for (std::uint16_t code : entries()) EXPECT_NE(code, 0x0000);
}

TEST(KeyTable, CharactersFollowTheDesignOrder) {
  std::string characters;
  // Joining the characters into one string checks order, completeness and duplicates in a single
  // comparison.
  for (std::uint16_t code : entries()) characters += static_cast<char>(key_ascii(code));
  EXPECT_EQ(characters, design_order());
}

TEST(KeyTable, EachKeyIsOnePairOfUnshiftedAndShiftedCharacterWithAScanCodeOfItsOwn) {
  const std::vector<std::uint16_t> codes = entries();
  // The loop below reads entries i and i + 1, so an odd count must stop the test before it reads
  // past the end.
  ASSERT_EQ(codes.size() % 2, 0u);
  std::set<std::uint8_t> scans;
  for (std::size_t i = 0; i < codes.size(); i += 2) {
    SCOPED_TRACE(static_cast<char>(key_ascii(codes[i])));
    EXPECT_EQ(key_scan(codes[i]), key_scan(codes[i + 1]));  // both characters come from one key
    // insert reports false when the scan code is already in the set, which means that an earlier
    // pair has claimed it.
    EXPECT_TRUE(scans.insert(key_scan(codes[i])).second) << "scan code used by two keys";
  }
  EXPECT_EQ(scans.size(), 47u);
}

TEST(KeyTable, ScanCodesAreThoseOfTheUsKeyboardRows) {
  // Each row of the US keyboard, unshifted, with the scan code of its first key; the keys
  // of a row have consecutive scan codes.
  const std::pair<std::string_view, std::uint8_t> rows[] = {
      {"1234567890-=", 0x02}, {"qwertyuiop[]", 0x10}, {"asdfghjkl;'`", 0x1E}, {"\\zxcvbnm,./", 0x2B}};
  std::size_t keys = 0;
  // The scan code expected for a character is its row's first code plus its position: "m" is at
  // position 7 of the last row, so 2Bh + 7 = 32h. The rows have 12, 12, 12 and 11 keys, 47
  // together.
  for (const auto& [row, first] : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      SCOPED_TRACE(row[i]);
      EXPECT_EQ(letter_to_scan(static_cast<unsigned char>(row[i])), first + i);
      ++keys;
    }
  }
  EXPECT_EQ(keys, 47u);  // every key of the table is on one of the rows
}

TEST(KeyTable, LettersMapBothWays) {
  for (char lower = 'a'; lower <= 'z'; ++lower) {
    SCOPED_TRACE(lower);
    const char upper = static_cast<char>(lower - 'a' + 'A');
    const std::uint8_t scan = letter_to_scan(static_cast<unsigned char>(lower));
    // The checks below look the scan code up again, which makes no sense for NO_KEY, so a missing
    // letter ends the test here.
    ASSERT_NE(scan, NO_KEY);
    EXPECT_EQ(letter_to_scan(static_cast<unsigned char>(upper)), scan);
    // Both cases of a letter share one scan code, so the way back loses the case. key_of_character
    // keeps it, as the next check shows.
    EXPECT_EQ(scan_to_letter(scan), lower);  // the first match: the lower-case letter
    EXPECT_EQ(key_of_character(static_cast<unsigned char>(upper)), key(upper, scan));
  }
}

TEST(KeyTable, CharactersWithoutAKeyHaveNoEntry) {
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
  // never end.
  for (int c = 0; c < 256; ++c) {
    // 21h to 7Eh are 94 characters, as many as the table holds. The space is left out, so it has
    // no key here either.
    const bool typed = c > 0x20 && c < 0x7F;
    SCOPED_TRACE(c);
    EXPECT_EQ(letter_to_scan(static_cast<unsigned char>(c)) != NO_KEY, typed);
    EXPECT_EQ(key_of_character(static_cast<unsigned char>(c)).has_value(), typed);
  }
}

TEST(KeyTable, LookUps) {
  EXPECT_EQ(scan_to_letter(0x1E), 'a');
  EXPECT_EQ(scan_to_letter(0x10), 'q');
  EXPECT_EQ(scan_to_letter(0x02), '1');
  EXPECT_EQ(scan_to_letter(0x2B), '\\');
  EXPECT_EQ(scan_to_letter(0x00), NO_KEY);  // the closing 0000h is no entry
  EXPECT_EQ(scan_to_letter(0x39), NO_KEY);
  EXPECT_EQ(letter_to_scan('Q'), 0x10);
  EXPECT_EQ(letter_to_scan('q'), 0x10);
  EXPECT_EQ(letter_to_scan('B'), 0x30);
  // A shifted character is found as well and gives the scan code of the key it shares, here that
  // of the backslash.
  EXPECT_EQ(letter_to_scan('|'), 0x2B);
  EXPECT_EQ(letter_to_scan(' '), NO_KEY);
  EXPECT_EQ(letter_to_scan(0), NO_KEY);
  EXPECT_EQ(letter_to_scan(0x82), NO_KEY);
}

TEST(KeyTable, ShiftMaskNames) {
  // Names are joined in the fixed order ALT, CTRL, RShift, LShift, whatever the bit values. Bits
  // above the low four are ignored: 19h is 10h + 08h + 01h and gives "ALT+RShift", while F0h gives
  // an empty name.
  const std::pair<std::uint8_t, const char*> cases[] = {
      {0x08, "ALT"},  {0x04, "CTRL"},     {0x0A, "ALT+LShift"}, {0x0C, "ALT+CTRL"},
      {0x01, "RShift"}, {0x0F, "ALT+CTRL+RShift+LShift"}, {0x00, ""}, {0xF0, ""}, {0x19, "ALT+RShift"},
  };
  for (const auto& [mask, name] : cases) EXPECT_EQ(shift_mask_name(mask), name) << int(mask);
}

TEST(KeyTable, ControlKeys) {
  // The codes are the characters '0' to '6', not the numbers. For example '2' gives 0Ah, which is
  // Alt (08h) with left Shift (02h). Other characters give no value instead of a mask of 0.
  const std::pair<char, std::uint8_t> cases[] = {{'0', 0x08}, {'1', 0x04}, {'2', 0x0A}, {'3', 0x06},
                                                 {'4', 0x09}, {'5', 0x05}, {'6', 0x0C}};
  for (const auto& [code, mask] : cases) EXPECT_EQ(control_key_mask(code), mask) << code;
  EXPECT_FALSE(control_key_mask('7').has_value());
  EXPECT_FALSE(control_key_mask(' ').has_value());
}

TEST(WordProcessors, RowsInOrder) {
  using Bytes = std::vector<std::uint8_t>;
  // A row's macro bytes begin with the six bytes of the marker, so the expected values are built
  // the same way.
  auto with_marker = [](Bytes keys) {
    Bytes bytes{'B', 'P', 'A', 'T', 'H', '='};
    bytes.insert(bytes.end(), keys.begin(), keys.end());
    return bytes;
  };
  struct Case {
    const char* name;
    Bytes macro;
  };
  const Case cases[] = {
      {" Microsoft Works ", with_marker({0x1B, 0x01, 0x1B, 0x01, 0x00, 0x21, 0x52, 0x13, 0x00, 0x18})},
      {" LotusWorks ", with_marker({0x00, 0x6D, 0x0D, 0x1C})},
      {" Brief ", with_marker({0x00, 0x2C})},
      {" Word Perfect ", with_marker({0x00, 0x5E, 0x31, 0x02})},
      {" Microsoft Word ", with_marker({0x1B, 0x01, 0x6C, 0x26, 0x52, 0x13})},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const WordProcessorEntry& row = WORD_PROCESSORS[i];
    EXPECT_EQ(row.name, cases[i].name);
    EXPECT_EQ(row.macro_length, cases[i].macro.size());
    // The length counts the marker, the count does not. For Microsoft Works that is (16 - 6) / 2 =
    // 5 keys of two bytes each.
    EXPECT_EQ(row.macro_count, (cases[i].macro.size() - 6) / 2);
    EXPECT_EQ(Bytes(row.macro_bytes().begin(), row.macro_bytes().end()), cases[i].macro);
  }
  EXPECT_EQ(option_set(HOT_KEY_RULES[1].letter_options), "AKQY");
  // The five rows are numbered 0 to 4. A number outside them, on either side, gives a null pointer
  // that callers have to test for.
  EXPECT_EQ(word_processor_row(5), nullptr);
  EXPECT_EQ(word_processor_row(-1), nullptr);
}

TEST(LookupPath, FromDirectoryAndBack) {
  // The directory is put in upper case and the program name added with one backslash, which is not
  // doubled when already there. An empty directory still gets the backslash, forward slashes are
  // not converted, and a leading space stays.
  const std::pair<const char*, const char*> made[] = {
      {"c:\\quilmar", "C:\\QUILMAR\\QUILMAR.EXE"},
      {"C:\\QUILMAR\\", "C:\\QUILMAR\\QUILMAR.EXE"},
      {"", "\\QUILMAR.EXE"},
      {"/work/main/build", "/WORK/MAIN/BUILD\\QUILMAR.EXE"},
      {" d:\\x", " D:\\X\\QUILMAR.EXE"},
  };
  for (const auto& [dir, path] : made) EXPECT_EQ(make_lookup_path(dir), path) << dir;

  // The text is cut at its last backslash, whatever follows it: "A\B\" gives "A\B". Without a
  // backslash the whole text comes back, so the result can be a file name and not a directory.
  const std::pair<const char*, const char*> dirs[] = {
      {"c:\\quilmar\\quilmar.exe", "C:\\QUILMAR"},
      {"\\QUILMAR.EXE", ""},
      {"QUILMAR.EXE", "QUILMAR.EXE"},
      {"A\\B\\", "A\\B"},
  };
  for (const auto& [stored, dir] : dirs) EXPECT_EQ(lookup_dir_of(stored), dir) << stored;

  // All six white space characters are removed, but at the end only. The leading spaces in the
  // next check must survive.
  EXPECT_EQ(trim_trailing_space("C:\\Q \t\r\n\v\f "), "C:\\Q");
  EXPECT_EQ(trim_trailing_space("  C:\\Q"), "  C:\\Q");
  EXPECT_EQ(trim_trailing_space("   "), "");
}

}  // namespace
}  // namespace quilmar::swaplink
