// The word at the cursor of a tmux pane, read through tmux's own commands: one
// display-message for where the cursor and the selection are, one capture-pane for the
// text when the format does not carry it.
//
//   pane in copy or view mode, with a selection   the selected text (selection_word);
//                                                 a selection of more than 8 lines is
//                                                 taken up to its 8th line
//   pane in copy or view mode, no selection       the word at the copy-mode cursor
//   pane in no mode                               the word at the pane's cursor
//   pane in another mode (a chooser, the clock)   no word
//
// tmux reports a selection by its two ends: in vi keys both end cells are selected, in
// emacs keys the later end is where the selection stops, not a selected cell. A
// rectangle selection is taken as the lines it spans.
//
// The pane's text is only ever read: it reaches no command line and no shell; the
// commands hold fixed text, the pane id (checked by the caller) and numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "swap/tmux_host.h"

namespace quilmar::swap {

inline constexpr int SELECTION_LINE_LIMIT = 8;

// What display-message tells of a pane (PANE_STATE_FORMAT, fields split by tabs).
struct PaneState {
  std::string mode;         // pane_mode: empty, "copy-mode", "view-mode", ...
  bool selection = false;   // selection_present
  int cursor_x = 0;         // the pane's cursor
  int cursor_y = 0;
  int copy_x = 0;           // the copy-mode cursor's column
  int start_x = 0;          // the selection's ends, lines counted from the top of the history
  int start_y = 0;
  int end_x = 0;
  int end_y = 0;
  int history = 0;          // history_size: lines above the visible screen
  bool vi_keys = false;     // mode-keys is vi
  std::string copy_line;    // copy_cursor_line: the text of the copy-mode cursor's line
};

inline constexpr std::string_view PANE_STATE_FORMAT =
    "#{pane_mode}\t#{selection_present}\t#{cursor_x}\t#{cursor_y}\t#{copy_cursor_x}\t#{selection_start_x}\t"
    "#{selection_start_y}\t#{selection_end_x}\t#{selection_end_y}\t#{history_size}\t#{mode-keys}\t"
    "#{copy_cursor_line}";

// The state from display-message's output; nullopt when a field is missing or a number
// is not one (negative, or above 10^6).
std::optional<PaneState> parse_pane_state(std::string_view output);

// The word at the pane's cursor (UTF-8), with its place when it was read at the cursor (not
// from a selection); an empty word when there is none or tmux does not tell.
CursorWord pane_cursor_word(TmuxRunner& tmux, const std::string& pane);

// What display-message and capture-pane tell of a pane before typing into it
// (PANE_NOW_FORMAT, then its last line); nullopt when tmux does not tell.
inline constexpr std::string_view PANE_NOW_FORMAT =
    "#{cursor_x}\t#{cursor_y}\t#{pane_height}\t#{pane_mode}\t#{pane_current_command}";
std::optional<PaneNow> pane_now_of(TmuxRunner& tmux, const std::string& pane);

}  // namespace quilmar::swap
