// The keyboard encoding of hot keys and typed paths.
//
// A key code is the 16-bit BIOS keyboard value: scan code in the high byte, the ASCII
// character in the low byte. A shift mask has the bits of the BIOS shift-state byte:
// 01h right Shift, 02h left Shift, 04h Ctrl, 08h Alt. A hot key is a shift mask plus the
// scan code of one letter key.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace quilmar::swaplink {

inline constexpr std::uint8_t SHIFT_RIGHT = 0x01;
inline constexpr std::uint8_t SHIFT_LEFT = 0x02;
inline constexpr std::uint8_t SHIFT_CTRL = 0x04;
inline constexpr std::uint8_t SHIFT_ALT = 0x08;

// What letter_to_scan and scan_to_letter give when the table has no entry.
inline constexpr std::uint8_t NO_KEY = 0xFF;

constexpr std::uint16_t key(char ascii, std::uint8_t scan) {
  return static_cast<std::uint16_t>((scan << 8) | static_cast<unsigned char>(ascii));
}
constexpr std::uint8_t key_ascii(std::uint16_t code) { return static_cast<std::uint8_t>(code & 0xFF); }
constexpr std::uint8_t key_scan(std::uint16_t code) { return static_cast<std::uint8_t>(code >> 8); }

// One key code per character that the US keyboard types without Ctrl or Alt, ending
// with 0000h. The order matters: the first match wins, so the lower-case letter comes
// before the upper-case one that shares its scan code.
inline constexpr std::array<std::uint16_t, 95> KEY_TABLE{{
    key('a', 0x1E), key('A', 0x1E), key('b', 0x30), key('B', 0x30), key('c', 0x2E), key('C', 0x2E),
    key('d', 0x20), key('D', 0x20), key('e', 0x12), key('E', 0x12), key('f', 0x21), key('F', 0x21),
    key('g', 0x22), key('G', 0x22), key('h', 0x23), key('H', 0x23), key('i', 0x17), key('I', 0x17),
    key('j', 0x24), key('J', 0x24), key('k', 0x25), key('K', 0x25), key('l', 0x26), key('L', 0x26),
    key('m', 0x32), key('M', 0x32), key('n', 0x31), key('N', 0x31), key('o', 0x18), key('O', 0x18),
    key('p', 0x19), key('P', 0x19), key('q', 0x10), key('Q', 0x10), key('r', 0x13), key('R', 0x13),
    key('s', 0x1F), key('S', 0x1F), key('t', 0x14), key('T', 0x14), key('u', 0x16), key('U', 0x16),
    key('v', 0x2F), key('V', 0x2F), key('w', 0x11), key('W', 0x11), key('x', 0x2D), key('X', 0x2D),
    key('y', 0x15), key('Y', 0x15), key('z', 0x2C), key('Z', 0x2C),
    key('1', 0x02), key('!', 0x02), key('2', 0x03), key('@', 0x03), key('3', 0x04), key('#', 0x04),
    key('4', 0x05), key('$', 0x05), key('5', 0x06), key('%', 0x06), key('6', 0x07), key('^', 0x07),
    key('7', 0x08), key('&', 0x08), key('8', 0x09), key('*', 0x09), key('9', 0x0A), key('(', 0x0A),
    key('0', 0x0B), key(')', 0x0B),
    key(',', 0x33), key('<', 0x33), key('.', 0x34), key('>', 0x34), key('/', 0x35), key('?', 0x35),
    key(';', 0x27), key(':', 0x27), key('\'', 0x28), key('"', 0x28), key('[', 0x1A), key('{', 0x1A),
    key(']', 0x1B), key('}', 0x1B), key('`', 0x29), key('~', 0x29), key('-', 0x0C), key('_', 0x0C),
    key('=', 0x0D), key('+', 0x0D), key('\\', 0x2B), key('|', 0x2B),
    0x0000,
}};

// The control-key codes: the digit kept in control_field and the shift mask it stands for.
struct ControlKey {
  char code;
  std::uint8_t shift_mask;
  const char* combination;
};

inline constexpr std::array<ControlKey, 7> CONTROL_KEYS{{
    {'0', 0x08, "Alt"},
    {'1', 0x04, "Ctrl"},
    {'2', 0x0A, "Alt + left Shift"},
    {'3', 0x06, "Ctrl + left Shift"},
    {'4', 0x09, "Alt + right Shift"},
    {'5', 0x05, "Ctrl + right Shift"},
    {'6', 0x0C, "Alt + Ctrl"},
}};

// The scan code of the first KEY_TABLE entry whose character is c; NO_KEY when none.
std::uint8_t letter_to_scan(unsigned char c);
// The character of the first KEY_TABLE entry whose scan code is scan (the lower-case
// letter for a letter key); NO_KEY when none.
std::uint8_t scan_to_letter(std::uint8_t scan);
// The two key-code bytes (character, then scan code) of the first KEY_TABLE entry for c.
std::optional<std::uint16_t> key_of_character(unsigned char c);

// The names of the set bits in the order ALT, CTRL, RShift, LShift joined by '+'
// (0Ah gives "ALT+LShift"); empty when none of the four bits is set.
std::string shift_mask_name(std::uint8_t shift_mask);

// The shift mask of a control-key code; nullopt for a code not in CONTROL_KEYS.
std::optional<std::uint8_t> control_key_mask(char code);

}  // namespace quilmar::swaplink
