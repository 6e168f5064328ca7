// The key filter: characters and sixteen named keys pass, everything else is refused.
#include "lookup/key_filter.h"

#include <gtest/gtest.h>

namespace quilmar::lookup {
namespace {

using screen::KeyCode;
namespace keys = screen::keys;

TEST(KeyFilter, AcceptsCharactersAndTheSixteenKeys) {
  struct Case {
    KeyCode key;
    int accepted;
  };
  const Case cases[] = {
      {KeyCode(0x1E61), 1},  // a
      {keys::SPACE, 1},
      {KeyCode(0x0B7E), 1},  // ~ (126)
      {KeyCode(0x0080), 1},  // C cedilla (128)
      {KeyCode(0x00FF), 1},
      {KeyCode(0x007F), 0},  // DEL character
      {KeyCode(0x0E7F), 0},
      {KeyCode(0x2E03), 0},  // Ctrl-C
      {KeyCode(0x001F), 0},  // character 31 is a control character
      {keys::ESC, 1},       {keys::BACKSPACE, 1}, {keys::TAB, 1},   {keys::ENTER, 1},  {keys::F1, 1},
      {keys::F2, 1},        {keys::F3, 1},        {keys::F4, 1},    {keys::F5, 1},     {keys::F6, 1},
      {keys::LEFT, 1},      {keys::RIGHT, 1},     {keys::DOWN, 1},  {keys::INS, 1},    {keys::DEL, 1},
      {keys::ALT_F1, 1},
      {keys::UP, 0},        {keys::HOME, 0},      {keys::END, 0},   {keys::PGUP, 0},   {keys::PGDN, 0},
      {keys::F7, 0},        {keys::F10, 0},       {keys::ALT_F10, 0}, {keys::SHIFT_TAB, 0},
      {keys::CTRL_ENTER, 0}, {keys::NONE, 0},     {KeyCode(0x1C00), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(key_accepted(c.key), c.accepted) << screen::key_name(c.key);
}

}  // namespace
}  // namespace quilmar::lookup
