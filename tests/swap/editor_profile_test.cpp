// Editor profiles: the profile of a pane's command, vim's mode line, and the keys each
// profile sends to put a translation in place of the word (or at the cursor).
#include "swap/editor_profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quilmar::swap {
namespace {

using Orders = std::vector<KeyOrder>;

KeyOrder keys(std::vector<std::string> names, int times = 1) { return KeyOrder::named(std::move(names), times); }
KeyOrder typed(std::string text) { return KeyOrder::typed(std::move(text)); }

TEST(EditorProfile, ChosenFromThePanesCommand) {
  struct Case {
    const char* command;
    EditorProfile profile;
  };
  const Case cases[] = {
      {"vim", EditorProfile::VIM},       {"vi", EditorProfile::VIM},         {"vim.basic", EditorProfile::VIM},
      {"vim.tiny", EditorProfile::VIM},  {"nvim", EditorProfile::VIM},       {"view", EditorProfile::VIM},
      {"emacs", EditorProfile::EMACS},   {"emacs-nox", EditorProfile::EMACS}, {"emacs-28.2", EditorProfile::EMACS},
      {"emacsclient", EditorProfile::EMACS}, {"nano", EditorProfile::NANO}, {"rnano", EditorProfile::NANO},
      {"bash", EditorProfile::SHELL},    {"zsh", EditorProfile::SHELL},      {"-bash", EditorProfile::SHELL},
      // Programs of no profile, and names that only look alike.
      {"cat", EditorProfile::PLAIN},     {"dash", EditorProfile::PLAIN},     {"sh", EditorProfile::PLAIN},
      {"vimtutor-like", EditorProfile::PLAIN}, {"nanox", EditorProfile::PLAIN}, {"", EditorProfile::PLAIN},
      {"emacsen", EditorProfile::PLAIN},
  };
  for (const Case& c : cases) EXPECT_EQ(profile_for_command(c.command), c.profile) << c.command;
}

TEST(EditorProfile, NamesOfTheSwapOption) {
  for (EditorProfile p : {EditorProfile::PLAIN, EditorProfile::VIM, EditorProfile::EMACS, EditorProfile::NANO,
                          EditorProfile::SHELL}) {
    EXPECT_EQ(profile_named(profile_name(p)), p) << profile_name(p);
  }
  EXPECT_TRUE(editor_name_known("auto"));
  EXPECT_FALSE(profile_named("auto"));
  EXPECT_FALSE(editor_name_known("Vim"));
  EXPECT_FALSE(editor_name_known(""));
}

TEST(EditorProfile, VimsModeLine) {
  EXPECT_TRUE(vim_line_says_insert("-- INSERT --                                  1,13   All"));
  EXPECT_TRUE(vim_line_says_insert("-- REPLACE --"));
  EXPECT_TRUE(vim_line_says_insert("-- INSERT --recording @q"));
  EXPECT_TRUE(vim_line_says_insert("-- EINF\xC3\x9CGEN --"));  // another language's insert mode
  EXPECT_FALSE(vim_line_says_insert("-- VISUAL --"));
  EXPECT_FALSE(vim_line_says_insert("-- VISUAL LINE --"));
  EXPECT_FALSE(vim_line_says_insert("-- SELECT --"));
  EXPECT_FALSE(vim_line_says_insert("\"notes.txt\" 3L, 40B                            1,1   All"));
  EXPECT_FALSE(vim_line_says_insert(""));
  EXPECT_FALSE(vim_line_says_insert("--INSERT--"));
}

// The word "house" from the cursor: on its first letter (start 0), two characters into
// it (start -2), or the cursor on the "(" before it (start 1).
TEST(EditorProfile, KeysThatReplaceTheWord) {
  struct Case {
    const char* what;
    PaneEditor editor;
    WordPlace place;
    Orders orders;
  };
  const Case cases[] = {
      {"vim, normal mode, cursor on the word's first letter",
       {EditorProfile::VIM, false},
       {0, 5},
       {keys({"C-\\", "C-n"}), typed("\"_5s"), typed("maison"), keys({"C-\\", "C-n"})}},
      {"vim, normal mode, cursor inside the word",
       {EditorProfile::VIM, false},
       {-2, 5},
       {keys({"C-\\", "C-n"}), typed("2h"), typed("\"_5s"), typed("maison"), keys({"C-\\", "C-n"})}},
      {"vim, normal mode, word after the cursor",
       {EditorProfile::VIM, false},
       {1, 5},
       {keys({"C-\\", "C-n"}), typed("1l"), typed("\"_5s"), typed("maison"), keys({"C-\\", "C-n"})}},
      {"vim, insert mode: an undo break, then moves and deletes",
       {EditorProfile::VIM, true},
       {-5, 5},
       {keys({"C-g", "u"}), keys({"Left"}, 5), keys({"Delete"}, 5), typed("maison"), keys({"C-g", "u"})}},
      {"vim, insert mode, cursor on the first letter",
       {EditorProfile::VIM, true},
       {0, 5},
       {keys({"C-g", "u"}), keys({"Delete"}, 5), typed("maison"), keys({"C-g", "u"})}},
      {"emacs: mark over the word, string-rectangle",
       {EditorProfile::EMACS, false},
       {-2, 5},
       {keys({"C-b"}, 2), keys({"C-Space"}), keys({"C-f"}, 5), keys({"C-x", "r", "t"}), typed("maison"),
        keys({"Enter"})}},
      {"emacs, word after the cursor",
       {EditorProfile::EMACS, false},
       {1, 5},
       {keys({"C-f"}, 1), keys({"C-Space"}), keys({"C-f"}, 5), keys({"C-x", "r", "t"}), typed("maison"),
        keys({"Enter"})}},
      {"nano", {EditorProfile::NANO, false}, {-2, 5}, {keys({"Left"}, 2), keys({"Delete"}, 5), typed("maison")}},
      {"shell: behind the word, backspace over it",
       {EditorProfile::SHELL, false},
       {-5, 5},
       {keys({"BSpace"}, 5), typed("maison")}},
      {"shell, cursor on the first letter",
       {EditorProfile::SHELL, false},
       {0, 5},
       {keys({"Right"}, 5), keys({"BSpace"}, 5), typed("maison")}},
      {"plain: at the cursor, the word left alone", {EditorProfile::PLAIN, false}, {-2, 5}, {typed("maison")}},
  };
  for (const Case& c : cases) EXPECT_EQ(typing_orders(c.editor, c.place, "maison"), c.orders) << c.what;
}

TEST(EditorProfile, WithoutAWordTheTextGoesAtTheCursor) {
  struct Case {
    const char* what;
    PaneEditor editor;
    Orders orders;
  };
  const Case cases[] = {
      {"vim, normal mode: i, the text, out of insert mode", {EditorProfile::VIM, false},
       {keys({"C-\\", "C-n"}), typed("i"), typed("caf\xC3\xA9"), keys({"C-\\", "C-n"})}},
      {"vim, insert mode: an undo break first", {EditorProfile::VIM, true}, {keys({"C-g", "u"}), typed("caf\xC3\xA9"), keys({"C-g", "u"})}},
      {"emacs", {EditorProfile::EMACS, false}, {typed("caf\xC3\xA9")}},
      {"nano", {EditorProfile::NANO, false}, {typed("caf\xC3\xA9")}},
      {"shell", {EditorProfile::SHELL, false}, {typed("caf\xC3\xA9")}},
      {"plain", {EditorProfile::PLAIN, false}, {typed("caf\xC3\xA9")}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(typing_orders(c.editor, std::nullopt, "caf\xC3\xA9"), c.orders) << c.what;
    // A word of no characters is no word.
    EXPECT_EQ(typing_orders(c.editor, WordPlace{0, 0}, "caf\xC3\xA9"), c.orders) << c.what;
  }
}

}  // namespace
}  // namespace quilmar::swap
