// The key filter: which keys the look-up program takes at all. A key with a character
// that is not a control character (32 to 126, 128 to 255) is accepted, and so are the
// sixteen editing and command keys of ACCEPTED_KEYS; every other key (Up, Home, End,
// PgUp, PgDn, Ctrl and Alt combinations without a character, ...) is refused.
#pragma once

#include <array>

#include "screen/key_code.h"

namespace quilmar::lookup {

inline constexpr std::array<screen::KeyCode, 16> ACCEPTED_KEYS{{
    screen::keys::ESC, screen::keys::BACKSPACE, screen::keys::TAB, screen::keys::ENTER,
    screen::keys::F1, screen::keys::F2, screen::keys::F3, screen::keys::F4,
    screen::keys::F5, screen::keys::F6, screen::keys::LEFT, screen::keys::RIGHT,
    screen::keys::DOWN, screen::keys::INS, screen::keys::DEL, screen::keys::ALT_F1,
}};

// 1 for an accepted key, else 0.
int key_accepted(screen::KeyCode key);

}  // namespace quilmar::lookup
