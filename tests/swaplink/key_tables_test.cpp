// The keyboard tables, the word-processor rows and the path helpers.
#include "swaplink/key_tables.h"

#include <gtest/gtest.h>

#include "swaplink/lookup_path.h"
#include "swaplink/word_processors.h"

namespace quilmar::swaplink {
namespace {

TEST(KeyTable, OrderAndScanCodes) {
  // Characters in table order, and the scan code of each pair.
  const std::string characters =
      "aAbBcCdDeEfFgGhHiIjJkKlLmMnNoOpPqQrRsStTuUvVwWxXyYzZ"
      "1!2@3#4$5%6^7&8*9(0)"
      ",<.>/?;:'\"[{]}`~-_=+\\|";
  const std::uint8_t scans[] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
                                0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B,
                                0x33, 0x34, 0x35, 0x27, 0x28, 0x1A, 0x1B, 0x29, 0x0C, 0x0D, 0x2B};
  ASSERT_EQ(characters.size(), 94u);
  ASSERT_EQ(std::size(scans) * 2, characters.size());
  for (std::size_t i = 0; i < characters.size(); ++i) {
    SCOPED_TRACE(characters[i]);
    EXPECT_EQ(KEY_TABLE[i], key(characters[i], scans[i / 2]));
  }
  EXPECT_EQ(KEY_TABLE.back(), 0x0000);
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
  EXPECT_EQ(letter_to_scan('|'), 0x2B);
  EXPECT_EQ(letter_to_scan(' '), NO_KEY);
  EXPECT_EQ(letter_to_scan(0), NO_KEY);
  EXPECT_EQ(letter_to_scan(0x82), NO_KEY);
}

TEST(KeyTable, ShiftMaskNames) {
  const std::pair<std::uint8_t, const char*> cases[] = {
      {0x08, "ALT"},  {0x04, "CTRL"},     {0x0A, "ALT+LShift"}, {0x0C, "ALT+CTRL"},
      {0x01, "RShift"}, {0x0F, "ALT+CTRL+RShift+LShift"}, {0x00, ""}, {0xF0, ""}, {0x19, "ALT+RShift"},
  };
  for (const auto& [mask, name] : cases) EXPECT_EQ(shift_mask_name(mask), name) << int(mask);
}

TEST(KeyTable, ControlKeys) {
  const std::pair<char, std::uint8_t> cases[] = {{'0', 0x08}, {'1', 0x04}, {'2', 0x0A}, {'3', 0x06},
                                                 {'4', 0x09}, {'5', 0x05}, {'6', 0x0C}};
  for (const auto& [code, mask] : cases) EXPECT_EQ(control_key_mask(code), mask) << code;
  EXPECT_FALSE(control_key_mask('7').has_value());
  EXPECT_FALSE(control_key_mask(' ').has_value());
}

TEST(WordProcessors, RowsInOrder) {
  using Bytes = std::vector<std::uint8_t>;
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
    EXPECT_EQ(row.macro_count, (cases[i].macro.size() - 6) / 2);
    EXPECT_EQ(Bytes(row.macro_bytes().begin(), row.macro_bytes().end()), cases[i].macro);
  }
  EXPECT_EQ(option_set(HOT_KEY_RULES[1].letter_options), "AKQY");
  EXPECT_EQ(word_processor_row(5), nullptr);
  EXPECT_EQ(word_processor_row(-1), nullptr);
}

TEST(LookupPath, FromDirectoryAndBack) {
  const std::pair<const char*, const char*> made[] = {
      {"c:\\quilmar", "C:\\QUILMAR\\QUILMAR.EXE"},
      {"C:\\QUILMAR\\", "C:\\QUILMAR\\QUILMAR.EXE"},
      {"", "\\QUILMAR.EXE"},
      {"/work/main/build", "/WORK/MAIN/BUILD\\QUILMAR.EXE"},
      {" d:\\x", " D:\\X\\QUILMAR.EXE"},
  };
  for (const auto& [dir, path] : made) EXPECT_EQ(make_lookup_path(dir), path) << dir;

  const std::pair<const char*, const char*> dirs[] = {
      {"c:\\quilmar\\quilmar.exe", "C:\\QUILMAR"},
      {"\\QUILMAR.EXE", ""},
      {"QUILMAR.EXE", "QUILMAR.EXE"},
      {"A\\B\\", "A\\B"},
  };
  for (const auto& [stored, dir] : dirs) EXPECT_EQ(lookup_dir_of(stored), dir) << stored;

  EXPECT_EQ(trim_trailing_space("C:\\Q \t\r\n\v\f "), "C:\\Q");
  EXPECT_EQ(trim_trailing_space("  C:\\Q"), "  C:\\Q");
  EXPECT_EQ(trim_trailing_space("   "), "");
}

}  // namespace
}  // namespace quilmar::swaplink
