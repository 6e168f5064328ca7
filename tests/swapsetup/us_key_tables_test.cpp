// The window kit's US keyboard (the keys a typed character stands for) and the settings'
// key table (the keys a stored path is typed with) must give every character the same
// scan code, or swapsetup would store a path that the swapper types differently.
#include <gtest/gtest.h>

#include <optional>

#include "screen/key_code.h"
#include "swaplink/key_tables.h"

namespace quilmar {
namespace {

TEST(UsKeyTables, EveryCharacterHasTheSameKeyInBothTables) {
  int shared = 0;
  for (unsigned c = 0; c < 256; ++c) {
    const auto character = static_cast<unsigned char>(c);
    const std::optional<screen::KeyCode> typed = screen::key_for_ascii(character);
    const std::optional<std::uint16_t> stored = swaplink::key_of_character(character);
    if (!stored) {
      // The settings hold no blanks; the kit knows the space bar. Nothing else differs.
      EXPECT_EQ(typed.has_value(), character == ' ') << "character " << c;
      continue;
    }
    ASSERT_TRUE(typed.has_value()) << "character " << c << " is in the key table only";
    EXPECT_EQ(typed->code, *stored) << "character " << c;
    EXPECT_EQ(typed->scan(), swaplink::letter_to_scan(character)) << "character " << c;
    ++shared;
  }
  // Both are the US keyboard's printable characters, the space left out.
  EXPECT_EQ(shared, 0x7E - 0x20);
}

TEST(UsKeyTables, AScanCodeGivesBackACharacterOfItsOwnKey) {
  for (unsigned c = 0x21; c < 0x7F; ++c) {
    const auto character = static_cast<unsigned char>(c);
    const std::uint8_t scan = swaplink::letter_to_scan(character);
    const std::uint8_t back = swaplink::scan_to_letter(scan);
    ASSERT_NE(back, swaplink::NO_KEY) << "character " << c;
    EXPECT_EQ(screen::key_for_ascii(back)->scan(), scan) << "character " << c;
  }
}

}  // namespace
}  // namespace quilmar
