// The box-drawing characters of code page 437 with their arms, one row per character.
#include <array>

#include "screen/box_chars.h"

namespace quilmar::screen {
namespace {

constexpr Arm o = Arm::NONE;
constexpr Arm s = Arm::SINGLE;
constexpr Arm d = Arm::DOUBLE;

struct BoxRow {
  unsigned char ch;
  BoxArms arms;  // up, down, left, right
};

// The 40 rows are B3h to DAh without a gap, and no two have the same arms, so a lookup in either
// direction has at most one answer. The size must match the number of rows: a row left out would
// be filled with zeros, and character 0 and the empty set of arms would then be found.
constexpr std::array<BoxRow, 40> BOX_CHARS{{
    {0xB3, {s, s, o, o}},  // │
    {0xB4, {s, s, s, o}},  // ┤
    {0xB5, {s, s, d, o}},  // ╡
    {0xB6, {d, d, s, o}},  // ╢
    {0xB7, {o, d, s, o}},  // ╖
    {0xB8, {o, s, d, o}},  // ╕
    {0xB9, {d, d, d, o}},  // ╣
    {0xBA, {d, d, o, o}},  // ║
    {0xBB, {o, d, d, o}},  // ╗
    {0xBC, {d, o, d, o}},  // ╝
    {0xBD, {d, o, s, o}},  // ╜
    {0xBE, {s, o, d, o}},  // ╛
    {0xBF, {o, s, s, o}},  // ┐
    {0xC0, {s, o, o, s}},  // └
    {0xC1, {s, o, s, s}},  // ┴
    {0xC2, {o, s, s, s}},  // ┬
    {0xC3, {s, s, o, s}},  // ├
    {0xC4, {o, o, s, s}},  // ─
    {0xC5, {s, s, s, s}},  // ┼
    {0xC6, {s, s, o, d}},  // ╞
    {0xC7, {d, d, o, s}},  // ╟
    {0xC8, {d, o, o, d}},  // ╚
    {0xC9, {o, d, o, d}},  // ╔
    {0xCA, {d, o, d, d}},  // ╩
    {0xCB, {o, d, d, d}},  // ╦
    {0xCC, {d, d, o, d}},  // ╠
    {0xCD, {o, o, d, d}},  // ═
    {0xCE, {d, d, d, d}},  // ╬
    {0xCF, {s, o, d, d}},  // ╧
    {0xD0, {d, o, s, s}},  // ╨
    {0xD1, {o, s, d, d}},  // ╤
    {0xD2, {o, d, s, s}},  // ╥
    {0xD3, {d, o, o, s}},  // ╙
    {0xD4, {s, o, o, d}},  // ╘
    {0xD5, {o, s, o, d}},  // ╒
    {0xD6, {o, d, o, s}},  // ╓
    {0xD7, {d, d, s, s}},  // ╫
    {0xD8, {s, s, d, d}},  // ╪
    {0xD9, {s, o, s, o}},  // ┘
    {0xDA, {o, s, o, s}},  // ┌
}};

}  // namespace

std::optional<BoxArms> box_arms(unsigned char ch) {
  for (const BoxRow& row : BOX_CHARS) {
    if (row.ch == ch) return row.arms;
  }
  return std::nullopt;
}

// Adding a single arm down to C4h, {o, o, s, s}, gives {o, s, s, s}, which is found as C2h. No
// arms at all, or one arm alone, has no row and gives nullopt.
std::optional<unsigned char> box_char(BoxArms arms) {
  for (const BoxRow& row : BOX_CHARS) {
    if (row.arms == arms) return row.ch;
  }
  return std::nullopt;
}

// Every kind other than DOUBLE is taken as single.
Arm arm_of_kind(BorderKind kind) { return kind == BorderKind::DOUBLE ? Arm::DOUBLE : Arm::SINGLE; }

BorderChars border_chars(BorderKind kind) {
  // The values are matched by position, so they must keep the order of BorderChars: the four
  // corners, then horizontal and vertical.
  if (arm_of_kind(kind) == Arm::DOUBLE) return BorderChars{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
  return BorderChars{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
}

}  // namespace quilmar::screen
