// Hot keys of the settings (shift mask and scan code) as tmux key names.
#include "swap/tmux_key.h"

#include <gtest/gtest.h>

namespace quilmar::swap {
namespace {

constexpr std::uint8_t SCAN_Q = 0x10;
constexpr std::uint8_t SCAN_B = 0x30;
constexpr std::uint8_t SCAN_1 = 0x02;

struct Mapped {
  std::uint8_t shift_mask;
  std::uint8_t scan_code;
  const char* key;
};

TEST(TmuxKeyTest, CombinationsAreSpelledAsTmuxBindsThem) {
  const Mapped cases[] = {
      {0x08, SCAN_Q, "M-q"},      // Alt (Word Perfect, Microsoft Works)
      {0x04, SCAN_Q, "C-q"},      // Ctrl (LotusWorks, Brief)
      {0x0A, SCAN_B, "M-B"},      // Alt + left Shift (Microsoft Word)
      {0x09, SCAN_B, "M-B"},      // Alt + right Shift
      {0x0B, SCAN_B, "M-B"},      // Alt + both Shift keys
      {0x06, SCAN_Q, "C-S-q"},    // Ctrl + left Shift
      {0x05, SCAN_Q, "C-S-q"},    // Ctrl + right Shift
      {0x0C, SCAN_Q, "C-M-q"},    // Alt + Ctrl
      {0x0E, SCAN_Q, "C-M-S-q"},  // Alt + Ctrl + Shift
      {0x08, 0x2C, "M-z"},
      {0x04, 0x1E, "C-a"},
      {0x08, SCAN_1, "M-1"},
      {0x0C, 0x0B, "C-M-0"},
  };
  for (const Mapped& c : cases) {
    const TmuxKey key = tmux_key(c.shift_mask, c.scan_code);
    EXPECT_EQ(key.name, c.key) << std::hex << int(c.shift_mask) << " " << int(c.scan_code) << ": " << key.problem;
  }
}

TEST(TmuxKeyTest, KeysATerminalCannotTellOrThatWouldTakeTypingAreRefused) {
  const std::pair<std::uint8_t, std::uint8_t> cases[] = {
      {0x00, SCAN_Q},  // no modifier: every q typed would open the popup
      {0x02, SCAN_Q},  // Shift alone
      {0x18, SCAN_Q},  // a bit beyond the four
      {0x80, SCAN_Q},
      {0x08, 0x1C},    // Enter's scan code has no character
      {0x08, 0x00},
      {0x08, 0xFF},
      {0x08, 0x33},    // comma: not a letter or digit
      {0x0A, SCAN_1},  // Alt + Shift + 1 is a punctuation key
      {0x04, 0x32},    // Ctrl-M is Enter
      {0x04, 0x17},    // Ctrl-I is Tab
      {0x0C, 0x24},    // Ctrl-J is Ctrl-Enter
      {0x06, 0x23},    // Ctrl-H is Backspace
  };
  for (const auto& [mask, scan] : cases) {
    const TmuxKey key = tmux_key(mask, scan);
    EXPECT_FALSE(key.ok()) << std::hex << int(mask) << " " << int(scan) << " gave " << key.name;
    EXPECT_FALSE(key.problem.empty());
  }
}

}  // namespace
}  // namespace quilmar::swap
