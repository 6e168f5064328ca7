// The colour schemes of the look-up program: nine PC text attributes each. Every screen
// reads its attributes from the scheme selected at start-up, never from the table.
#pragma once

#include <array>
#include <cstdint>

#include "screen/kit_types.h"

namespace quilmar::lookup {

struct ColourScheme {
  std::uint8_t attr_spare0 = 0;
  std::uint8_t attr_normal = 0;
  std::uint8_t attr_spare2 = 0;
  std::uint8_t attr_bar = 0;
  std::uint8_t attr_field = 0;
  std::uint8_t attr_field_edit = 0;
  std::uint8_t attr_spare6 = 0;
  std::uint8_t attr_highlight = 0;
  std::uint8_t attr_alert = 0;
};

inline constexpr std::array<ColourScheme, 5> COLOUR_SCHEMES{{
    {0x0F, 0x0F, 0x70, 0x70, 0x78, 0x0F, 0x78, 0x70, 0x0F},
    {0x1F, 0x1F, 0x1C, 0x71, 0x07, 0x0E, 0x17, 0x1E, 0x34},
    {0x70, 0x70, 0x78, 0x74, 0x70, 0x0C, 0x78, 0x1E, 0x74},
    {0x19, 0x1F, 0x17, 0x1C, 0x17, 0x1E, 0x17, 0x1E, 0x34},
    {0x19, 0x1F, 0x17, 0x1E, 0x17, 0x14, 0x17, 0x1E, 0x14},
}};

// The look of every pick list of the program: a single border, items in the normal
// attribute, the bar in the bar attribute.
inline screen::PickListStyle pick_list_style(const ColourScheme& colours) {
  return {screen::BorderKind::SINGLE, colours.attr_normal, colours.attr_normal, colours.attr_bar};
}

// Shadows are drawn in dark grey on black, outside the schemes.
inline constexpr std::uint8_t SHADOW_ATTRIBUTE = 0x08;

// The scheme of that number (0 to 4; another number gives scheme 1, the one in use).
inline ColourScheme select_colour_scheme(int scheme) {
  return (scheme >= 0 && scheme < static_cast<int>(COLOUR_SCHEMES.size())) ? COLOUR_SCHEMES[static_cast<std::size_t>(scheme)]
                                                                            : COLOUR_SCHEMES[1];
}

}  // namespace quilmar::lookup
