// KeyCode: the 16-bit BIOS keyboard value, scan code in the high byte and character in
// the low byte (0 for function keys and Alt combinations).
//
// A readable notation serves tests and logs: plain characters stand for themselves
// (with US-layout scan codes), named keys are written in angle brackets, for example
// "cat<Enter><F3><Alt-F1><Ctrl-Enter><Esc>", and "<0x8300>" gives any raw code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilmar::screen {

struct KeyCode {
  std::uint16_t code = 0;

  constexpr KeyCode() = default;
  constexpr explicit KeyCode(std::uint16_t value) : code(value) {}

  constexpr std::uint8_t scan() const { return static_cast<std::uint8_t>(code >> 8); }
  constexpr std::uint8_t character() const { return static_cast<std::uint8_t>(code & 0xFF); }
  constexpr bool is_none() const { return code == 0; }

  friend constexpr bool operator==(KeyCode, KeyCode) = default;
};

namespace keys {
inline constexpr KeyCode NONE{0x0000};
inline constexpr KeyCode ESC{0x011B};
inline constexpr KeyCode BACKSPACE{0x0E08};
inline constexpr KeyCode TAB{0x0F09};
inline constexpr KeyCode SHIFT_TAB{0x0F00};
inline constexpr KeyCode ENTER{0x1C0D};
inline constexpr KeyCode CTRL_ENTER{0x1C0A};
inline constexpr KeyCode SPACE{0x3920};
inline constexpr KeyCode F1{0x3B00};
inline constexpr KeyCode F2{0x3C00};
inline constexpr KeyCode F3{0x3D00};
inline constexpr KeyCode F4{0x3E00};
inline constexpr KeyCode F5{0x3F00};
inline constexpr KeyCode F6{0x4000};
inline constexpr KeyCode F7{0x4100};
inline constexpr KeyCode F8{0x4200};
inline constexpr KeyCode F9{0x4300};
inline constexpr KeyCode F10{0x4400};
inline constexpr KeyCode HOME{0x4700};
inline constexpr KeyCode UP{0x4800};
inline constexpr KeyCode PGUP{0x4900};
inline constexpr KeyCode LEFT{0x4B00};
inline constexpr KeyCode RIGHT{0x4D00};
inline constexpr KeyCode END{0x4F00};
inline constexpr KeyCode DOWN{0x5000};
inline constexpr KeyCode PGDN{0x5100};
inline constexpr KeyCode INS{0x5200};
inline constexpr KeyCode DEL{0x5300};
inline constexpr KeyCode ALT_F1{0x6800};
inline constexpr KeyCode ALT_F10{0x7100};
// Not a keyboard key: handed to an input form, it blanks the field and homes the cursor.
inline constexpr KeyCode CLEAR_FIELD{0x8300};
}  // namespace keys

// The key a US keyboard gives for a printable ASCII character (its scan code and the
// character), or nullopt for other bytes.
std::optional<KeyCode> key_for_ascii(unsigned char c);

// Parses the notation above; a CP437 byte from 0x80 up stands for itself with scan code 0.
// Returns nullopt on an unknown name or a malformed bracket.
std::optional<std::vector<KeyCode>> parse_keys(std::string_view notation);

// The notation of one key ("a", "<Enter>", "<F3>", "<0x8300>").
std::string key_name(KeyCode key);

}  // namespace quilmar::screen
