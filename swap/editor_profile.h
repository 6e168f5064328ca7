// Editor profiles: how the swapper types a translation into the program of a pane so that
// it takes the place of the word the look-up started from.
//
// The look-up program hands over the translation alone (host mode 1: no keystroke text
// of a word processor). The swapper knows the word it looked up at the pane's cursor and
// where it stands from the cursor (swap/cursor_word.h), so it sends the keys that move
// there, take the word out and type the translation, in the way the pane's program wants
// them, and leaves that program in the mode it was in:
//
//   vim, neovim  normal mode: CTRL-\ CTRL-N (a no-op there, and out of visual or
//                operator-pending mode), a count and h or l onto the word, "_Ns over
//                its N characters (the unnamed register keeps what it held), the text,
//                CTRL-\ CTRL-N (Esc without the wait for a key sequence): one change,
//                one u takes it back.
//                insert mode (the mode line shows "-- INSERT --"): CTRL-G u (the text
//                typed so far is one change, the replacement another), Left or Right
//                onto the word, Delete over it, the text, CTRL-G u again (what is typed
//                next is a change of its own): insert mode goes on.
//   Emacs        C-b or C-f onto the word, the mark, C-f over it, C-x r t with the
//                text (string-rectangle over the one line): one command, one undo.
//   nano         Left or Right onto the word, Delete over it, the text. nano keeps a
//                deletion and a typing as two undo steps; its one-step Replace would
//                hang on its search toggles and on a mark the swapper cannot see.
//   shell        bash or zsh at a readline prompt: Left or Right behind the word,
//                Backspace over it, the text.
//   plain        the text typed at the cursor, as the design's swapper does; for any
//                other program.
// Without a word (the cursor on a blank, a selection of copy mode) every profile types
// the text at the cursor: vim in normal mode through i ... CTRL-\ CTRL-N, in insert mode between
// two CTRL-G u.
//
// The profile comes from the pane's command (tmux pane_current_command), unless the
// user fixed one with `swap --editor NAME`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "swap/cursor_word.h"

namespace quilmar::swap {

enum class EditorProfile { PLAIN, VIM, EMACS, NANO, SHELL };

// The names `swap --editor` takes: plain, vim, emacs, nano, shell; "auto" is no profile
// (chosen from the command) and gives nullopt like an unknown name, which
// editor_name_known tells apart.
std::optional<EditorProfile> profile_named(std::string_view name);
bool editor_name_known(std::string_view name);
std::string_view profile_name(EditorProfile profile);

// The profile of a pane's command: vi, vim (vim.basic, vim.tiny, ...), view, nvim; emacs
// (emacs-nox, emacs-gtk, emacsclient, ...); nano, rnano; bash, zsh; plain for the rest.
EditorProfile profile_for_command(std::string_view command);

// Whether vim's mode line, the pane's last line, says insert (or replace) mode: it starts
// with "-- " and names neither VISUAL nor SELECT. With 'noshowmode' nothing tells, and
// normal mode is taken: the word is replaced still, and vim is left in normal mode.
bool vim_line_says_insert(std::string_view last_line);

// One send-keys order: tmux key names (sent `repeat` times), or one literal text.
struct KeyOrder {
  std::vector<std::string> keys;
  std::string text;
  bool literal = false;
  int repeat = 1;

  static KeyOrder named(std::vector<std::string> names, int times = 1) { return {std::move(names), {}, false, times}; }
  static KeyOrder typed(std::string text) { return {{}, std::move(text), true, 1}; }
  bool operator==(const KeyOrder&) const = default;
};

// What the pane's program is and does at the moment of typing.
struct PaneEditor {
  EditorProfile profile = EditorProfile::PLAIN;
  bool insert_mode = false;  // vim and neovim only
};

// The orders that put utf8_text in place of the word at `place` (nullopt, or a word of
// no characters: at the cursor). utf8_text must hold no control character.
std::vector<KeyOrder> typing_orders(const PaneEditor& editor, const std::optional<WordPlace>& place,
                                    std::string_view utf8_text);

}  // namespace quilmar::swap
