// The configurator's own windows: the status window with the stored settings, the main
// window the settings dialog draws into, and the result boxes.
#pragma once

#include <string>

#include "screen/window_kit.h"
#include "swapsetup/screen_helpers.h"

namespace quilmar::swapsetup {

// What the status window shows of the stored settings.
struct StatusFacts {
  bool swap_resident = false;
  std::string program_dir_shown;   // lookup_dir_of the stored path
  std::string hot_key;             // "ALT-Q": control-key name, '-', the letter
  std::string word_processor_name; // the row's name, or UNKNOWN_WORD_PROCESSOR
};

// Shown for a stored word-processor number that has no row.
inline constexpr std::string_view UNKNOWN_WORD_PROCESSOR = " (unknown) ";

// Opens "[ Current Configuration ]": rows 2-20 with the resident line when SWAP is
// resident, else rows 3-18; columns 9-71. The window stays open.
void open_status_window(screen::WindowKit& kit, const StatusFacts& facts);

// Opens "[ SWAP Configuration Program ]", rows 1-24, columns 9-73, no shadow.
void open_main_window(screen::WindowKit& kit);

enum class ResultBox { PATH_NOT_FOUND, NOT_UPDATED, REMOVED_FROM_MEMORY, UPDATED };
const MessageBox& result_box(ResultBox which);

}  // namespace quilmar::swapsetup
