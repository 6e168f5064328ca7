// Box-drawing characters of code page 437 as sets of arms: each character B3h to DAh has
// an arm up, down, left and right, each absent, single or double. Borders, horizontal
// lines and their junctions are all drawn by adding arms to a cell and looking up the
// character that has them.
#pragma once

#include <cstdint>
#include <optional>

#include "screen/kit_types.h"

namespace quilmar::screen {

enum class Arm : std::uint8_t { NONE, SINGLE, DOUBLE };

struct BoxArms {
  Arm up = Arm::NONE;
  Arm down = Arm::NONE;
  Arm left = Arm::NONE;
  Arm right = Arm::NONE;
  friend constexpr bool operator==(BoxArms, BoxArms) = default;
};

// The arms of a box-drawing character; nullopt for any other character.
std::optional<BoxArms> box_arms(unsigned char ch);

// The character with exactly these arms; nullopt when code page 437 has none (mixed
// single and double arms on one axis).
std::optional<unsigned char> box_char(BoxArms arms);

// The arm kind of a border or line kind.
Arm arm_of_kind(BorderKind kind);

struct BorderChars {
  unsigned char top_left;
  unsigned char top_right;
  unsigned char bottom_left;
  unsigned char bottom_right;
  unsigned char horizontal;
  unsigned char vertical;
};

BorderChars border_chars(BorderKind kind);

}  // namespace quilmar::screen
