// Look-ups in the key-code and control-key tables, and the names of shift masks.
#include "swaplink/key_tables.h"

namespace quilmar::swaplink {

namespace {

// The character entries of KEY_TABLE, without its closing 0000h, which no look-up may match.
constexpr std::size_t CHARACTER_KEYS = KEY_TABLE.size() - 1;
static_assert(KEY_TABLE[CHARACTER_KEYS] == 0x0000);
static_assert(CHARACTER_KEYS == 94);

}  // namespace

std::optional<std::uint16_t> key_of_character(unsigned char c) {
  for (std::size_t i = 0; i < CHARACTER_KEYS; ++i) {
    if (key_ascii(KEY_TABLE[i]) == c) return KEY_TABLE[i];
  }
  return std::nullopt;
}

std::uint8_t letter_to_scan(unsigned char c) {
  const auto code = key_of_character(c);
  return code ? key_scan(*code) : NO_KEY;
}

std::uint8_t scan_to_letter(std::uint8_t scan) {
  for (std::size_t i = 0; i < CHARACTER_KEYS; ++i) {
    if (key_scan(KEY_TABLE[i]) == scan) return key_ascii(KEY_TABLE[i]);
  }
  return NO_KEY;
}

std::string shift_mask_name(std::uint8_t shift_mask) {
  struct Bit {
    std::uint8_t mask;
    const char* name;
  };
  constexpr Bit BITS[] = {{SHIFT_ALT, "ALT"}, {SHIFT_CTRL, "CTRL"}, {SHIFT_RIGHT, "RShift"}, {SHIFT_LEFT, "LShift"}};
  std::string name;
  for (const Bit& bit : BITS) {
    if ((shift_mask & bit.mask) == 0) continue;
    if (!name.empty()) name += '+';
    name += bit.name;
  }
  return name;
}

std::optional<std::uint8_t> control_key_mask(char code) {
  for (const ControlKey& control : CONTROL_KEYS) {
    if (control.code == code) return control.shift_mask;
  }
  return std::nullopt;
}

}  // namespace quilmar::swaplink
