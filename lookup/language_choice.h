// The language pick list that serves three choices, and the first-run choice.
//
// The list holds message lines 0 to 4 (the five language names; a missing line ends
// it) at screen rows 5 to 11 from column 35, and is run in one of three variants:
//   first run       (first_choice set): the prompt language, from section 0's names;
//   prompt language (choosing_prompt_language set, Alt-F1): the prompts are reloaded from
//                   the chosen section of QUILMAR.TXT;
//   source language (otherwise, F2).
// After the prompt or source language changed, both result tables are empty.
#pragma once

#include "lookup/command_context.h"

namespace quilmar::lookup {

// Message lines of the instructions shown on window rows 11 and 12.
inline constexpr int MSG_SOURCE_CHOICE_1 = 7;
inline constexpr int MSG_SOURCE_CHOICE_2 = 8;
inline constexpr int MSG_PROMPT_CHOICE_1 = 9;
inline constexpr int MSG_PROMPT_CHOICE_2 = 10;

inline constexpr std::string_view FIRST_RUN_INSTRUCTION = "Please Select Prompt Language, then Press <ENTER>";

// Runs the list in the variant the state's flags select. Returns 1 when a language was
// chosen, 0 when the list was left with Esc.
//
// A prompt language whose section cannot be loaded is not taken: the prompts of the
// language in use are loaded again, the choice counts as cancelled and the user hears a
// beep, so a language the file lacks never reaches QUILMAR.CFG.
int choose_language(CommandContext& context);

// The first start (no QUILMAR.CFG): the prompt language is chosen in a window in the
// main window's place. Returns what choose_language returned; on a choice the caller
// writes QUILMAR.CFG (and learns whether that worked).
int first_run_choice(CommandContext& context);

}  // namespace quilmar::lookup
