// Mode 7: attributes mapped as the monochrome adapter shows them, at write time.
#include <gtest/gtest.h>

#include "kit_rig.h"

namespace quilmar::screen::testing {
namespace {

struct MapCase {
  Attribute colour;
  Attribute mono;
};

// Every row fits one rule: the top bit is kept; a background with bit 20 set gives 70; otherwise
// the result is 07, or 0F when the foreground is above 8. So 9F becomes 80 + 0F = 8F, 2A becomes
// 70, and 08 stays at 07.
constexpr MapCase MONO_TABLE[] = {
    {0x1F, 0x0F}, {0x0E, 0x0F}, {0x1E, 0x0F}, {0x71, 0x70}, {0x34, 0x70}, {0x07, 0x07}, {0x08, 0x07},
    {0x17, 0x07}, {0x70, 0x70}, {0x4F, 0x0F}, {0x2A, 0x70}, {0x6E, 0x70}, {0x9F, 0x8F}, {0xF0, 0xF0},
    {0x88, 0x87}, {0x00, 0x07}, {0x5C, 0x0F}, {0x0C, 0x0F},
};

TEST(Monochrome, MapsAttributesByTheAdapterRule) {
  KitRig rig(TextInput::ASCII, true);
  ASSERT_TRUE(rig.kit.monochrome_mode());
  for (const MapCase& c : MONO_TABLE) {
    EXPECT_EQ(rig.kit.map_attribute(c.colour), c.mono) << std::hex << int(c.colour);
    // The cell stores the mapped value, so screen dumps on a monochrome kit never show the colour
    // that was passed in.
    rig.kit.window_print(0, 0, c.colour, "x");
    EXPECT_EQ(rig.kit.screen().cell(0, 0).attr, c.mono) << std::hex << int(c.colour);
  }
}

TEST(Monochrome, WindowsShadowsAndTitlesAreMapped) {
  KitRig rig(TextInput::ASCII, true);
  rig.background(6, 10, '.', 0x70);
  // Border 1F maps to 0F, inside 34 to 70, the title's 71 to 70 and the shadow's 08 to 07. The
  // shadow is two columns wide on the right and starts two columns in below.
  ASSERT_TRUE(rig.kit.window_open({0, 0, 3, 6}, BorderKind::SINGLE, 0x1F, 0x34));
  rig.kit.window_shadow(0x08);
  rig.kit.window_title("T", TitlePlace::LEFT, 0x71);
  EXPECT_EQ(rig.attrs(0, 0, 4, 8),
            "0F 0F 70 0F 0F 0F 0F 70 70\n"
            "0F 70 70 70 70 70 0F 07 07\n"
            "0F 70 70 70 70 70 0F 07 07\n"
            "0F 0F 0F 0F 0F 0F 0F 07 07\n"
            "70 70 07 07 07 07 07 07 07\n");
}

TEST(Monochrome, ColourBackendsAndUnstartedScreensKeepAttributes) {
  KitRig colour;
  EXPECT_FALSE(colour.kit.monochrome_mode());
  EXPECT_EQ(colour.kit.map_attribute(0x1E), 0x1E);

  HeadlessBackend mono(true);
  // Built by hand because KitRig starts the screen in its constructor, which would hide the state
  // before the start.
  WindowKit kit(mono, TextInput::ASCII);
  EXPECT_EQ(kit.map_attribute(0x1E), 0x1E);  // mapping starts with screen_start
  kit.screen_start();
  EXPECT_EQ(kit.map_attribute(0x1E), 0x0F);
}

}  // namespace
}  // namespace quilmar::screen::testing
