// The input field's key function: keys refused by the key filter beep, Tab and Down open
// the character picker for accented letters, and Esc empties the field (or, while the
// program is quitting or a random word is pending, ends it).
#pragma once

#include <array>

#include "lookup/command_context.h"
#include "screen/key_code.h"

namespace quilmar::lookup {

// The picker's items, code page 437: u e a a a c e e e i i i A o o o u u O U a i o u n
// with their accents, and the sharp s.
inline constexpr std::array<unsigned char, 26> PICKER_CHARACTERS{
    0x81, 0x82, 0x83, 0x84, 0x85, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E,
    0x93, 0x94, 0x95, 0x96, 0x97, 0x99, 0x9A, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xE1,
};

// Returns the key the input form is to process; never sets accept.
screen::KeyCode input_key(CommandContext& context, bool& accept);

}  // namespace quilmar::lookup
