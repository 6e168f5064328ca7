// Layouts and texts of the status window, the main window and the result boxes.
#include "swapsetup/setup_screens.h"

#include <array>

namespace quilmar::swapsetup {

namespace {

// Holds the fixed layouts of the configurator's screens. Two functions open the status and main
// windows and leave closing them to the caller, while result_box draws nothing and only hands back
// a box for open_message_box or show_message_box. Each MessageBox refers to a line array by span,
// and both have static storage, so the returned reference stays valid for the whole run.
constexpr std::array<BoxLine, 3> PATH_NOT_FOUND_LINES{{
    {1, "The Quilmar Program files were not found"},
    {2, " as entered. Please Re-Enter the Path.  "},
    {4, "         Press any Key to Continue.     "},
}};
constexpr std::array<BoxLine, 3> NOT_UPDATED_LINES{{
    {1, "The Quilmar Program files were NOT updated"},
    {2, "  due to an error in the Program Files.   "},
    {4, "         Press any Key to Continue.       "},
}};
constexpr std::array<BoxLine, 5> REMOVED_LINES{{
    {1, "      The Quilmar Program files have been     "},
    {2, "         updated to the new settings.         "},
    {4, "  The SWAP TSR has been removed from memory.  "},
    {5, "  To reload SWAP type SWAP and press <Enter>  "},
    {7, "            Press any Key to Continue.        "},
}};
constexpr std::array<BoxLine, 3> UPDATED_LINES{{
    {1, "  The Quilmar Program files have been   "},
    {2, "     updated to the new settings.       "},
    {4, "         Press any Key to Continue.     "},
}};

constexpr MessageBox PATH_NOT_FOUND_BOX{7, 14, 14, 63, ATTR_WHITE_ON_RED, PATH_NOT_FOUND_LINES};
constexpr MessageBox NOT_UPDATED_BOX{7, 14, 14, 63, ATTR_WHITE_ON_RED, NOT_UPDATED_LINES};
// Larger than the other boxes because its text reaches row 7 and its lines are 46 characters long.
constexpr MessageBox REMOVED_BOX{6, 14, 16, 66, ATTR_YELLOW_ON_BLUE, REMOVED_LINES};
constexpr MessageBox UPDATED_BOX{7, 14, 14, 63, ATTR_YELLOW_ON_BLUE, UPDATED_LINES};

}  // namespace

void open_status_window(screen::WindowKit& kit, const StatusFacts& facts) {
  const int top = facts.swap_resident ? 2 : 3;
  const int bottom = facts.swap_resident ? 20 : 18;
  // Row of the first label, from which the later rows are counted. The resident line on row 1
  // pushes it from 1 to 3, so the hot-key row r + 4 moves from 5 to 7 and the prompt from 10 to
  // 12.
  const int r = facts.swap_resident ? 3 : 1;
  kit.window_open({top, 9, bottom, 71}, screen::BorderKind::DOUBLE, ATTR_YELLOW_ON_BLUE, ATTR_YELLOW_ON_BLUE);
  kit.window_title("[ Current Configuration ]", screen::TitlePlace::CENTRE, ATTR_YELLOW_ON_BLUE);
  kit.window_shadow(ATTR_SHADOW);
  if (facts.swap_resident) kit.window_centre(1, ATTR_WHITE_ON_BLUE, "\"SWAP\" currently Installed.");
  kit.window_centre(r, ATTR_WHITE_ON_BLUE, "Program Path:");
  kit.window_centre(r + 1, ATTR_YELLOW_ON_BLUE, facts.program_dir_shown);
  kit.window_print(r + 4, 10, ATTR_WHITE_ON_BLUE, "Hot Key Setup = ");
  // The label starts at column 10 and is 16 characters long, so it ends at column 25 and two
  // columns stay free before the value.
  kit.window_print(r + 4, 28, ATTR_YELLOW_ON_BLUE, facts.hot_key);
  kit.window_centre(r + 6, ATTR_WHITE_ON_BLUE, "Current Program Selection:");
  kit.window_centre(r + 7, ATTR_YELLOW_ON_BLUE, facts.word_processor_name);
  kit.window_centre(r + 9, ATTR_WHITE_ON_BLUE, "Press [ENTER] to Continue or [ESCAPE] to Exit.");
}

void open_main_window(screen::WindowKit& kit) {
  kit.window_open({1, 9, 24, 73}, screen::BorderKind::DOUBLE, ATTR_YELLOW_ON_BLUE, ATTR_YELLOW_ON_BLUE);
  kit.window_title("[ SWAP Configuration Program ]", screen::TitlePlace::CENTRE, ATTR_YELLOW_ON_BLUE);
}

const MessageBox& result_box(ResultBox which) {
  switch (which) {
    case ResultBox::PATH_NOT_FOUND: return PATH_NOT_FOUND_BOX;
    case ResultBox::NOT_UPDATED: return NOT_UPDATED_BOX;
    case ResultBox::REMOVED_FROM_MEMORY: return REMOVED_BOX;
    // Leaves the switch so that the return below serves this case and also a value outside the
    // enumeration; no path ends without a box.
    case ResultBox::UPDATED: break;
  }
  return UPDATED_BOX;
}

}  // namespace quilmar::swapsetup
