// The mode-7 attribute rule: a monochrome adapter knows normal, bright, reverse, underline
// and blink.
#include "screen/attribute_map.h"

namespace quilmar::screen {
namespace {
constexpr Attribute BLINK = 0x80;
constexpr Attribute INTENSITY = 0x08;
constexpr Attribute NORMAL = 0x07;
constexpr Attribute REVERSE = 0x70;
}  // namespace

Attribute monochrome_attribute(Attribute attr) {
  const Attribute blink = attr & BLINK;
  const int background = (attr >> 4) & 0x07;
  const int foreground = attr & 0x0F;
  // Reverse video drops the foreground and its intensity: B4h has background 3 and the blink bit,
  // so it becomes F0h.
  if (background == 2 || background == 3 || background == 6 || background == 7) {
    return static_cast<Attribute>(REVERSE | blink);
  }
  // Without this case the intensity bit of 08h would turn dark grey into bright 0Fh.
  if (foreground == INTENSITY) return static_cast<Attribute>(NORMAL | blink);
  return static_cast<Attribute>(NORMAL | (attr & INTENSITY) | blink);
}

Attribute monochrome_reverse(Attribute attr) {
  const Attribute blink = attr & BLINK;
  // Brightness is not kept: 0Fh becomes 70h, and reversing that gives 07h.
  const bool reverse = (attr & 0x70) == REVERSE;
  return static_cast<Attribute>((reverse ? NORMAL : REVERSE) | blink);
}

Attribute monochrome_underline(Attribute attr) {
  // The background is dropped: 0Fh gives 09h, 70h gives 01h.
  return static_cast<Attribute>(0x01 | (attr & INTENSITY) | (attr & BLINK));
}

}  // namespace quilmar::screen
