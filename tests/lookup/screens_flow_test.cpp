// The main loop with the screens it calls: the nearby-word list for a word the
// dictionary lacks, and the help screen over the input field and the result loop.
#include <gtest/gtest.h>

#include "program_rig.h"

namespace quilmar::lookup {
namespace {


using FlowRig = testing::ConfiguredRig;

TEST(ScreensFlow, NearbyWordChosenIsLookedUp) {
  FlowRig rig;
  // "hous" is not in the dictionary: the list of nearby words opens; 'h' moves the bar
  // to "house" and Enter takes it.
  ASSERT_EQ(rig.run("hous<Enter>h<Enter><F6>"), 0);
  EXPECT_FALSE(rig.program->data().pick_list_open);
  EXPECT_EQ(rig.field(-1), "house");
  EXPECT_EQ(rig.row(-1, 6), "  \xAF French        maison  note-17");
  EXPECT_EQ(rig.backend.beeps(), 0);
}

TEST(ScreensFlow, NearbyListLeftWithEscReopensTheField) {
  FlowRig rig;
  ASSERT_EQ(rig.run("hous<Enter><Esc><F6>"), 0);
  EXPECT_EQ(rig.field(-1), "hous");
  EXPECT_EQ(rig.row(-1, 6), "  \xAF French");
}

TEST(ScreensFlow, CommandsInsideTheNearbyListBeepAndQuitCloses) {
  FlowRig rig;
  ASSERT_EQ(rig.run("hous<Enter><F3><F2><F6>"), 0);
  EXPECT_EQ(rig.backend.beeps(), 2);
  EXPECT_EQ(rig.backend.keys_left(), 0u);
  EXPECT_EQ(rig.kit.open_window_count(), 0);
}

TEST(ScreensFlow, HelpOverTheFieldAndTheResultLoop) {
  FlowRig rig;
  // F1 in the field, F5 and F1 on the help screen (F5 beeps, F1 does nothing), Esc
  // closes it; then F1 in the result loop, closed with Space; Enter goes on there.
  ASSERT_EQ(rig.run("ca<F1><F5><F1><Esc>t<Enter><F1><Space><Enter><F6>"), 0);
  EXPECT_EQ(rig.backend.beeps(), 1);
  // Read 3 (F5): the help window at screen rows 2 to 19 with its first line.
  EXPECT_EQ(rig.seen(3).row_text(3, 4, 73), std::string(32, ' ') + "HELP ONE");
  EXPECT_EQ(rig.field(6), "ca");  // read 6 ('t'): back in the field as it was
  EXPECT_EQ(rig.seen(6).cursor(), (screen::CursorPosition{7, 24}));
  EXPECT_EQ(rig.row(-1, 8), "    German        Kater");
  EXPECT_FALSE(rig.program->data().state.help_open);
}

TEST(ScreensFlow, QuitFromTheHelpScreen) {
  for (const char* keys : {"<F1><F6>", "cat<Enter><F1><F6>"}) {
    SCOPED_TRACE(keys);
    FlowRig rig;
    ASSERT_EQ(rig.run(keys), 0);
    EXPECT_EQ(rig.backend.keys_left(), 0u);
    EXPECT_EQ(rig.kit.open_window_count(), 0);
  }
}

}  // namespace
}  // namespace quilmar::lookup
