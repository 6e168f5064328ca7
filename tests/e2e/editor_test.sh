# F4 in the writer's own editor: with the swapper resident, the hot key over vim (normal
# and insert mode), neovim, Emacs and nano, F3 to French and F4 put "maison" where
# "house" was; the editor stays in its mode and its undo takes the replacement back. A
# French word at the cursor is looked up as French without the saved source language
# changing.
#
# Each editor runs in a tmux window of its own on lib.sh's private server, the one swap
# serves; the client that shows the popup is attached through a second one
# (swap_client.sh).
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/swap_client.sh"

for editor in vim nvim emacs nano; do
  command -v "$editor" >/dev/null || e2e_fail "$editor is not installed (make deps installs it)"
done

PROG="$E2E_TMP/prog"
swap_program_dir "$PROG" swap quilmar
# QUILMAR.CFG: prompts in English, English typed, English the target (F3 goes to French).
printf '\005\000\000\000\000\000\000\000\001\000\000\000' > "$PROG/QUILMAR.CFG"
saved_source() { od -An -tu2 -j2 -N2 "$PROG/QUILMAR.CFG" | tr -d ' '; }

RUN="$E2E_TMP/run"
mkdir -m 700 "$RUN"
export XDG_RUNTIME_DIR="$RUN"
export LANG=C.UTF-8

swap_client_start "$PROG" "$RUN"
e2e_run work "./swap"
e2e_wait_for work "SWAP resident: M-q"
e2e_wait_exit work 0

TEXT="$E2E_TMP/text.txt"

# editor_window NAME COMMAND...: a window running the editor on a fresh copy of the text.
editor_window() {
  local name=$1
  shift
  printf 'we bought a house today\n' > "$TEXT"
  e2e_tmux new-window -t work -n "$name" -- env TERM=xterm-256color LANG=C.UTF-8 "$@" "$TEXT" ||
    e2e_fail "cannot start $name"
  E2E_SESSIONS+=("work:$name")
  e2e_wait_for "work:$name" "we bought a house today"
}

# Waits until the window's cursor is at that column.
wait_cursor_x() {
  local target=$1 column=$2 deadline=$((SECONDS + E2E_DEFAULT_WAIT))
  until [ "$(e2e_flag "$target" '#{cursor_x}')" = "$column" ]; do
    [ "$SECONDS" -ge "$deadline" ] && e2e_fail "the cursor of $target is at $(e2e_flag "$target" '#{cursor_x}'), not $column"
    sleep 0.05
  done
}

# The hot key, F3 until French is the target, F4.
popup_to_french() {
  outer_keys M-q
  outer_wait_for "maison"
  outer_wait_for "F1 Help"
  local tries=0
  until outer_capture | grep -qF "» French"; do
    outer_keys F3
    tries=$((tries + 1))
    [ "$tries" -gt 5 ] && e2e_fail "F3 never made French the target"
    sleep 0.1
  done
  outer_keys F4
  outer_wait_gone "F1 Help"
}

# The same over the window; then its text must show "maison" where "house" was.
translate_house() {
  popup_to_french
  e2e_wait_for "$1" "we bought a maison today"
}

close_window() {
  e2e_tmux kill-window -t "$1"
  unset 'E2E_SESSIONS[${#E2E_SESSIONS[@]}-1]'
}

# --- vim and neovim in normal mode, the cursor inside "house": the word is replaced,
# normal mode goes on (u is undo, not text), one u brings house back.
for vim in vim nvim; do
  editor_window "$vim-normal" "$vim" --clean
  e2e_keys "work:$vim-normal" 0 1 4 l
  wait_cursor_x "work:$vim-normal" 14
  translate_house "work:$vim-normal"
  e2e_wait_gone "work:$vim-normal" "-- INSERT --"
  e2e_keys "work:$vim-normal" u
  e2e_wait_for "work:$vim-normal" "we bought a house today" "$E2E_DEFAULT_WAIT" "one u after F4 in $vim's normal mode"
  close_window "work:$vim-normal"
done

# --- vim and neovim in insert mode, the cursor after "house" (A on "we bought a house"):
# still in insert mode afterwards, and after Esc one u brings house back.
for vim in vim nvim; do
  editor_window "$vim-insert" "$vim" --clean
  e2e_keys "work:$vim-insert" 0 1 6 l i
  e2e_wait_for "work:$vim-insert" "-- INSERT --"
  wait_cursor_x "work:$vim-insert" 16
  e2e_keys "work:$vim-insert" Right
  wait_cursor_x "work:$vim-insert" 17
  translate_house "work:$vim-insert"
  e2e_capture "work:$vim-insert" | grep -qF -- "-- INSERT --" || e2e_fail "$vim left insert mode"
  # Still typing where the translation ends.
  e2e_type "work:$vim-insert" "!"
  e2e_wait_for "work:$vim-insert" "we bought a maison! today"
  e2e_keys "work:$vim-insert" Escape
  e2e_wait_gone "work:$vim-insert" "-- INSERT --"
  e2e_keys "work:$vim-insert" u
  e2e_wait_for "work:$vim-insert" "we bought a maison today" "$E2E_DEFAULT_WAIT" "the typed ! is a change of its own"
  e2e_keys "work:$vim-insert" u
  e2e_wait_for "work:$vim-insert" "we bought a house today" "$E2E_DEFAULT_WAIT" "one u takes the replacement back"
  close_window "work:$vim-insert"
done

# --- Emacs: the cursor on the "u" of house; one undo (C-_) brings it back.
editor_window emacs emacs -nw -Q
e2e_keys work:emacs -N 14 C-f
wait_cursor_x work:emacs 14
translate_house work:emacs
e2e_keys work:emacs C-_
e2e_wait_for work:emacs "we bought a house today" "$E2E_DEFAULT_WAIT" "one undo after F4 in Emacs"
close_window work:emacs

# --- nano: the cursor on the "o" of house. nano keeps the deletion and the typing as two
# undo steps: M-u twice brings house back.
editor_window nano nano -I
e2e_keys work:nano -N 13 Right
wait_cursor_x work:nano 13
translate_house work:nano
e2e_keys work:nano M-u
e2e_wait_for work:nano "we bought a  today"
e2e_keys work:nano M-u
e2e_wait_for work:nano "we bought a house today" "$E2E_DEFAULT_WAIT" "undo after F4 in nano"
close_window work:nano

# --- A bash prompt, the cursor inside "house" of a line not entered yet.
e2e_tmux new-window -t work -n bash -- env TERM=xterm-256color LANG=C.UTF-8 PS1='$ ' bash --norc --noprofile -i
E2E_SESSIONS+=("work:bash")
e2e_wait_for work:bash '$'
e2e_type work:bash "echo we bought a house today"
e2e_keys work:bash -N 8 Left
wait_cursor_x work:bash 22
translate_house work:bash
e2e_keys work:bash Enter
deadline=$((SECONDS + E2E_DEFAULT_WAIT))
until e2e_capture work:bash | grep -qx "we bought a maison today"; do
  [ "$SECONDS" -ge "$deadline" ] && e2e_fail "bash did not run the line with maison in it"
  sleep 0.05
done
close_window work:bash

# --- A French word in vim: looked up as French (the label says so), the five rows are
# house / maison / casa / Haus / casa, and the source saved stays English.
printf 'une maison blanche\n' > "$TEXT"
e2e_tmux new-window -t work -n french -- env TERM=xterm-256color LANG=C.UTF-8 vim --clean "$TEXT"
E2E_SESSIONS+=("work:french")
e2e_wait_for work:french "une maison blanche"
e2e_keys work:french 0 5 l
wait_cursor_x work:french 5
[ "$(saved_source)" = 0 ] || e2e_fail "the saved source language is $(saved_source) before the test"
outer_keys M-q
outer_wait_for "F1 Help"
outer_wait_for "Haus"
screen=$(outer_capture)
for row in "French +maison" "English +house" "Spanish +casa" "German +Haus" "Italian +casa"; do
  grep -qE "$row" <<<"$screen" || { echo "$screen"; e2e_fail "no row \"$row\" for maison"; }
done
# The label of the field's row names French.
sed -n 8p <<<"$screen" | grep -qE "^[^│]*│ +French +maison" || { echo "$screen"; e2e_fail "the source label is not French"; }
outer_keys F6
outer_wait_gone "F1 Help"
[ "$(saved_source)" = 0 ] || e2e_fail "the look-up of maison saved source language $(saved_source)"
close_window work:french

e2e_run work "./swap"
e2e_wait_for work "SWAP removed from memory."

# --- swap --editor fixes the profile: over cat (no profile of its own) the shell's keys
# replace the word on the line cat's terminal is editing.
e2e_run work "clear; ./swap --editor shell"
e2e_wait_for work "SWAP resident: M-q"
e2e_wait_exit work 0
e2e_run work "clear; cat > '$E2E_TMP/typed.txt'"
e2e_wait_gone work "clear"
e2e_type work "we bought a house"
popup_to_french
e2e_wait_for work "we bought a maison"
e2e_keys work Enter C-d
e2e_wait_exit work 0
[ "$(cat "$E2E_TMP/typed.txt")" = "we bought a maison" ] || e2e_fail "cat read: $(cat "$E2E_TMP/typed.txt")"
e2e_run work "./swap"
e2e_wait_for work "SWAP removed from memory."
echo "editor e2e: ok"
