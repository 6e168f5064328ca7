// The word at a tmux pane's cursor from what tmux reports: the commands asked, the state
// parsed from display-message, and the word chosen in each mode.
#include "swap/pane_word.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "swap_fakes.h"

namespace quilmar::swap {
namespace {

using testing::RecordingRunner;
using Command = std::vector<std::string>;

// display-message's line for a pane: mode, selection, cursor x y, copy x, selection
// start x y, end x y, history, mode keys, copy-mode line.
std::string state_line(const std::string& mode, const std::string& selection, int cursor_x, int cursor_y,
                       const std::string& copy_x, const std::string& selection_ends, int history,
                       const std::string& keys, const std::string& copy_line) {
  // The order of the fields is what parse_pane_state reads by, with a tab between each two.
  // selection_ends brings four fields in one string, its own tabs included, so it must hold
  // exactly three tabs or every later field shifts.
  return mode + "\t" + selection + "\t" + std::to_string(cursor_x) + "\t" + std::to_string(cursor_y) + "\t" + copy_x +
         "\t" + selection_ends + "\t" + std::to_string(history) + "\t" + keys + "\t" + copy_line + "\n";
}

// Four empty fields, start x, start y, end x and end y: what a pane without a selection reports.
const std::string NO_SELECTION = "\t\t\t";

TEST(ParsePaneState, ReadsEveryFieldAndRefusesWhatIsNoNumber) {
  // Every number differs, so two fields read in the wrong order cannot pass unnoticed.
  const auto state = parse_pane_state(state_line("copy-mode", "1", 17, 3, "5", "2\t40\t9\t41", 38, "vi", "a\tb c"));
  ASSERT_TRUE(state);
  EXPECT_EQ(state->mode, "copy-mode");
  EXPECT_TRUE(state->selection);
  EXPECT_EQ(state->cursor_x, 17);
  EXPECT_EQ(state->cursor_y, 3);
  EXPECT_EQ(state->copy_x, 5);
  EXPECT_EQ(state->start_x, 2);
  EXPECT_EQ(state->start_y, 40);
  EXPECT_EQ(state->end_x, 9);
  EXPECT_EQ(state->end_y, 41);
  EXPECT_EQ(state->history, 38);
  EXPECT_TRUE(state->vi_keys);
  EXPECT_EQ(state->copy_line, "a\tb c");  // the last field keeps its tabs

  // Outside copy mode the copy column and the selection's ends are empty, which is accepted; empty
  // is not the same as malformed.
  const auto plain = parse_pane_state(state_line("", "0", 0, 24, "", NO_SELECTION, 0, "emacs", ""));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->mode, "");
  EXPECT_FALSE(plain->selection);
  EXPECT_EQ(plain->cursor_y, 24);
  EXPECT_FALSE(plain->vi_keys);

  // Refused in turn: an empty answer, too few fields, a negative number, a letter, a number of
  // eight digits, and a selection flag that is neither 0 nor 1. One bad field spoils the whole
  // state.
  for (const std::string& bad : {std::string(""), std::string("copy-mode\t1\t2"),
                                 state_line("", "0", 0, 0, "-1", NO_SELECTION, 0, "vi", ""),
                                 state_line("", "0", 0, 0, "x", NO_SELECTION, 0, "vi", ""),
                                 state_line("", "0", 0, 0, "99999999", NO_SELECTION, 0, "vi", ""),
                                 state_line("", "yes", 0, 0, "", NO_SELECTION, 0, "vi", "")}) {
    EXPECT_FALSE(parse_pane_state(bad)) << bad;
  }
}

TEST(PaneCursorWord, EachModeAsksWhatItNeeds) {
  struct Case {
    const char* what;
    std::vector<std::string> answers;  // display-message, then capture-pane when asked
    std::vector<Command> asked_after_state;
    std::string word;
  };
  const Command capture_line_24{"capture-pane", "-p", "-t", "%3", "-S", "24", "-E", "24"};
  const Case cases[] = {
      {"no mode: the cursor's line",
       {state_line("", "0", 17, 24, "", NO_SELECTION, 100, "emacs", ""), "we bought a house\n"},
       {capture_line_24},
       "house"},
      {"no mode: the cursor on a blank after a blank",
       {state_line("", "0", 19, 24, "", NO_SELECTION, 100, "emacs", ""), "we bought a house\n"},
       {capture_line_24},
       ""},
      {"copy mode without a selection: the format's line at the copy cursor",
       {state_line("copy-mode", "0", 0, 24, "4", NO_SELECTION, 100, "emacs", "the (garden), here")},
       {},
       "garden"},
      {"copy mode, selection on one line, emacs keys: the later end is not selected",
       {state_line("copy-mode", "1", 0, 24, "9", "4\t110\t10\t110", 100, "emacs", ""), "the garden is\n"},
       {{"capture-pane", "-p", "-t", "%3", "-S", "10", "-E", "10"}},
       "garden"},
      {"copy mode, selection made backwards, vi keys: both ends selected",
       {state_line("copy-mode", "1", 0, 24, "4", "9\t110\t4\t110", 100, "vi", ""), "the garden is\n"},
       {{"capture-pane", "-p", "-t", "%3", "-S", "10", "-E", "10"}},
       "garden"},
      {"copy mode, selection over two lines in the history",
       {state_line("copy-mode", "1", 0, 24, "0", "8\t3\t5\t4", 10, "vi", ""), "ice ice cream\ncream cake\n"},
       {{"capture-pane", "-p", "-t", "%3", "-S", "-7", "-E", "-6"}},
       "cream cream"},
      {"copy mode, selection of many lines: its first eight",
       {state_line("copy-mode", "1", 0, 24, "0", "0\t0\t3\t20", 0, "vi", ""), "a\nb\nc\nd\ne\nf\ng\nh\n"},
       {{"capture-pane", "-p", "-t", "%3", "-S", "0", "-E", "7"}},
       "a b c d e f g h"},
      {"copy mode, fewer lines than the selection spans", 
       {state_line("copy-mode", "1", 0, 24, "0", "0\t0\t3\t2", 0, "vi", ""), "only\n"},
       {{"capture-pane", "-p", "-t", "%3", "-S", "0", "-E", "2"}},
       ""},
      {"view mode is read like copy mode",
       {state_line("view-mode", "0", 0, 24, "1", NO_SELECTION, 0, "emacs", "output line")},
       {},
       "output"},
      {"another mode: no word",
       {state_line("tree-mode", "0", 3, 4, "", NO_SELECTION, 0, "emacs", "")},
       {},
       ""},
      {"tmux does not answer the state", {}, {}, ""},
      {"tmux does not answer the capture",
       {state_line("", "0", 17, 24, "", NO_SELECTION, 0, "emacs", "")},
       {capture_line_24},
       ""},
      {"a state that is no state", {"garbage\n"}, {}, ""},
  };
  for (const Case& c : cases) {
    RecordingRunner tmux;
    tmux.answers = c.answers;
    EXPECT_EQ(pane_cursor_word(tmux, "%3").word, c.word) << c.what;
    ASSERT_FALSE(tmux.asked.empty()) << c.what;
    EXPECT_EQ(tmux.asked.front(), (Command{"display-message", "-p", "-t", "%3", std::string(PANE_STATE_FORMAT)}))
        << c.what;
    EXPECT_EQ(std::vector<Command>(tmux.asked.begin() + 1, tmux.asked.end()), c.asked_after_state) << c.what;
    EXPECT_TRUE(tmux.ran.empty() && tmux.spawned.empty()) << c.what << ": reading the pane changes nothing";
  }
}

}  // namespace
}  // namespace quilmar::swap
