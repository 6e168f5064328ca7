// The settings dialog: the user picks the word processor, then edits the look-up
// program's directory and the hot-key letter in a form inside the main window.
#pragma once

#include "screen/window_kit.h"
#include "swapsetup/swapsetup_state.h"

namespace quilmar::swapsetup {

inline constexpr int DIALOG_ACCEPTED = 0;
inline constexpr int DIALOG_PICK_LIST_ESC = -1;
inline constexpr int DIALOG_FORM_ESC = 1;

// The pick list of the five word processors is offered only when first_pass is set; its
// bar starts on state.word_processor (row 0 when that number has no row). Enter moves to
// the next field and never accepts; Ctrl-Enter accepts from any field. A letter outside
// the chosen word processor's options rings the bell and shows the form again with every
// field as it was. On acceptance sets word_processor, path_field, letter_field,
// control_field, shift_mask, scan_code, and reload_needed when SWAP is resident.
// Expects the main window to be the active window. Returns DIALOG_ACCEPTED,
// DIALOG_PICK_LIST_ESC or DIALOG_FORM_ESC.
int run_settings_dialog(screen::WindowKit& kit, SwapSetupState& state, bool first_pass);

}  // namespace quilmar::swapsetup
