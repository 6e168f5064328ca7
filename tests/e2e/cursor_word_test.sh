# The word at the cursor on a real tmux server: the hot key over a pane holding "we
# bought a house" with the cursor after it opens quilmar with house looked up (maison
# shown), and F4 types the translation into the pane; a selection in copy mode is taken
# instead; a cursor on a blank opens the field empty; and the pane's text, shell syntax
# included, is only ever looked up.
#
# lib.sh's private server is the one swap serves, with a client attached through a
# second one whose screen shows the popup (swap_client.sh).
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/swap_client.sh"

# The program directory (swap_client.sh) with a QUILMAR.CFG (prompts in English, English
# typed, French the target), so that no first-run choice comes first.
PROG="$E2E_TMP/prog"
swap_program_dir "$PROG" swap quilmar
printf '\005\000\000\000\001\000\001\000\001\000\000\000' > "$PROG/QUILMAR.CFG"

RUN="$E2E_TMP/run"
mkdir -m 700 "$RUN"
export XDG_RUNTIME_DIR="$RUN"
export LANG=C.UTF-8

swap_client_start "$PROG" "$RUN"
e2e_tmux set -g mode-keys emacs
# The input field on the client's screen (the popup sits over the pane's top left): the
# row of the source language, English, after its name and up to the window's border.
input_field() { outer_capture | sed -n 8p | sed -E 's/^[^│]*│ {4}English {7}//; s/ *│.*$//'; }

e2e_run work "./swap"
e2e_wait_for work "SWAP resident: M-q"
e2e_wait_exit work 0

# --- A pane holding "we bought a house", the cursor after it: house is looked up at once.
e2e_run work "clear; cat > '$E2E_TMP/typed.txt'"
e2e_wait_gone work "clear"
e2e_type work "we bought a house"
e2e_wait_for work "we bought a house"
outer_keys M-q
outer_wait_for "maison"
outer_wait_for "F1 Help"
[ "$(input_field)" = house ] || e2e_fail "the field holds \"$(input_field)\", not house"
# F4 types the highlighted translation (French) into the pane, and the popup closes.
outer_keys F4
outer_wait_gone "F1 Help"
e2e_wait_for work "we bought a housemaison"
e2e_keys work Enter C-d
e2e_wait_exit work 0
[ "$(cat "$E2E_TMP/typed.txt")" = "we bought a housemaison" ] || e2e_fail "the file holds: $(cat "$E2E_TMP/typed.txt")"

# --- A cursor on a blank after a blank: the field opens empty.
e2e_run work "clear; cat > /dev/null"
e2e_wait_gone work "clear"
e2e_type work "house  "
outer_keys M-q
outer_wait_for "F1 Help"
[ "$(input_field)" = "" ] || e2e_fail "on a blank the field holds \"$(input_field)\""
outer_capture | grep -qF maison && e2e_fail "a word was looked up on a blank"
outer_keys F6
outer_wait_gone "F1 Help"

# --- Shell syntax around the word is text to look at, never run.
e2e_type work " \$(touch ran)\`touch ran\`;'(cheese)',"
outer_keys M-q
outer_wait_for "fromage"
[ "$(input_field)" = cheese ] || e2e_fail "the field holds \"$(input_field)\", not cheese"
outer_keys F6
outer_wait_gone "F1 Help"
[ ! -e "$PROG/ran" ] || e2e_fail "the pane's text was run"
e2e_keys work Enter C-d
e2e_wait_exit work 0

# --- Copy mode with a selection: the selection is taken instead of the cursor's word.
e2e_run work "clear; echo 'the (window) is open'; echo 'last line'"
e2e_wait_for work "last line"
e2e_tmux copy-mode -t work
e2e_tmux send-keys -t work -X search-backward "window"
e2e_tmux send-keys -t work -X begin-selection
for i in 1 2 3 4 5 6; do e2e_tmux send-keys -t work -X cursor-right; done
[ "$(e2e_flag work '#{selection_present}')" = 1 ] || e2e_fail "no selection in copy mode"
outer_keys M-q
outer_wait_for "fenêtre"
[ "$(input_field)" = window ] || e2e_fail "the field holds \"$(input_field)\", not window"
outer_keys F6
outer_wait_gone "F1 Help"
e2e_tmux send-keys -t work -X cancel

e2e_run work "./swap"
e2e_wait_for work "SWAP removed from memory."
echo "cursor word e2e: ok"
