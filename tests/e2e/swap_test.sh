# swap on a real tmux server: it becomes resident, its hot key opens quilmar in a popup
# over a pane, F4 types the chosen translation (accents intact) into that pane, `swap`
# again removes it; then swapsetup with a resident copy, unattended (command 07h: the new
# hot key works at once) and interactive ("SWAP > NUL" removes it).
#
# lib.sh's private tmux server is the one swap serves, with a client attached through a
# second one (swap_client.sh).
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/swap_client.sh"

# The program directory: the three programs, their data, and SWAP.COM pointing at this
# directory's look-up program.
PROG="$E2E_TMP/prog"
swap_program_dir "$PROG" swap swapsetup quilmar

# The swapper's private directory lives under the test's own runtime directory.
RUN="$E2E_TMP/run"
mkdir -m 700 "$RUN"
export XDG_RUNTIME_DIR="$RUN"
export LANG=C.UTF-8

# --- Outside tmux: one line, status 1.
out=$(env -u TMUX "$PROG/swap" </dev/null)
status=$?
[ "$status" = 1 ] || e2e_fail "swap outside tmux ended with $status"
[ "$(printf '%s\n' "$out" | wc -l)" = 1 ] && [[ "$out" == *"needs tmux"* ]] || e2e_fail "swap outside tmux said: $out"

# --- The served server: one session "work" with a shell that knows its tmux, and the
# client attached to it.
swap_client_start "$PROG" "$RUN"

bound_keys() { e2e_tmux list-keys -T root | grep -e '--popup' | awk '{print $4}' | tr '\n' ' '; }
swap_socket() { ls "$RUN/quilmar/" 2>/dev/null | grep '\.sock$'; }
swap_log() { cat "$RUN"/quilmar/*.log 2>/dev/null; }

# A key with nothing bound reaches the pane's shell, which echoes it as ^[ and the letter.
expect_key_unbound() {
  local key=$1 letter=$2
  e2e_keys work C-u
  e2e_type work "clear"
  e2e_keys work Enter
  e2e_wait_gone work "clear"
  outer_keys "$key"
  e2e_wait_for work "^[$letter" "$E2E_DEFAULT_WAIT" "$key should reach the pane, not open a popup"
  outer_capture | grep -qF "F1 Help" && e2e_fail "$key opened the look-up program"
  e2e_keys work C-u
}

# --- swap becomes resident: the key is bound, the socket and its directory are private.
e2e_run work "./swap"
e2e_wait_for work "SWAP resident: M-q opens the look-up program"
e2e_wait_exit work 0
[ "$(bound_keys)" = "M-q " ] || e2e_fail "bound keys: $(bound_keys)"
[ -n "$(swap_socket)" ] || e2e_fail "no socket in $RUN/quilmar"
[ "$(stat -c %a "$RUN/quilmar")" = 700 ] || e2e_fail "socket directory mode $(stat -c %a "$RUN/quilmar")"
[ "$(stat -c %a "$RUN/quilmar/$(swap_socket)")" = 600 ] || e2e_fail "socket mode $(stat -c %a "$RUN/quilmar/$(swap_socket)")"

# --- The hot key over a pane that runs cat: a word, F3 to Spanish, F4.
e2e_run work "clear; cat > '$E2E_TMP/typed.txt'"
e2e_wait_gone work "clear"
outer_keys M-q
outer_wait_for "Please Select Prompt Language"
outer_keys Enter
outer_wait_for "F1 Help"
outer_keys -l accordion
outer_keys Enter
outer_wait_for "acordeón"
outer_wait_for "» French"
outer_keys F3
outer_wait_for "» Spanish"
outer_keys F4
# The translation arrives in the pane the popup was opened from, and the popup closes.
e2e_wait_for work "acordeón"
outer_wait_gone "F1 Help"
e2e_keys work Enter C-d
e2e_wait_exit work 0
[ "$(cat "$E2E_TMP/typed.txt")" = "acordeón" ] || e2e_fail "the file holds: $(od -c "$E2E_TMP/typed.txt")"
[ -f "$PROG/QUILMAR.CFG" ] || e2e_fail "quilmar did not end in order (no QUILMAR.CFG)"

# --- swap again: removed, the key no longer opens anything.
e2e_run work "./swap"
e2e_wait_for work "SWAP removed from memory."
e2e_wait_exit work 0
[ -z "$(swap_socket)" ] || e2e_fail "the socket is still there"
[ -z "$(bound_keys)" ] || e2e_fail "still bound: $(bound_keys)"
expect_key_unbound M-q q
swap_log | grep -q "removed; hot key M-q unbound" || e2e_fail "log: $(swap_log)"

# --- A resident copy that was killed leaves its socket behind; the next swap takes
# its place instead of waiting for an answer.
e2e_run work "clear; ./swap"
e2e_wait_exit work 0
resident_pid=$(swap_log | sed -n 's/.*swap\[\([0-9]*\)\] resident; hot key M-q$/\1/p' | tail -1)
[ -n "$resident_pid" ] || e2e_fail "no resident in the log: $(swap_log)"
kill -KILL "$resident_pid"
deadline=$((SECONDS + E2E_DEFAULT_WAIT))
while kill -0 "$resident_pid" 2>/dev/null; do
  [ "$SECONDS" -ge "$deadline" ] && e2e_fail "the resident copy $resident_pid did not end"
  sleep 0.05
done
[ -n "$(swap_socket)" ] || e2e_fail "the killed copy left no socket behind"
# The hot key of the killed copy finds nobody: it unbinds itself and says so, once.
outer_keys M-q
deadline=$((SECONDS + E2E_DEFAULT_WAIT))
while [ -n "$(bound_keys)" ]; do
  [ "$SECONDS" -ge "$deadline" ] && e2e_fail "the stale key is still bound: $(bound_keys)"
  sleep 0.05
done
e2e_tmux show-messages | grep -qF "SWAP is no longer resident; M-q is unbound." ||
  e2e_fail "no message about the stale key: $(e2e_tmux show-messages | tail -3)"
expect_key_unbound M-q q
# (tmux's message log lists the command that showed the message as well.)
[ "$(e2e_tmux show-messages | grep -F "SWAP is no longer resident" | grep -cv "command: display-message")" = 1 ] ||
  e2e_fail "the stale key was not reported exactly once: $(e2e_tmux show-messages | grep -F "SWAP is no longer")"
e2e_run work "clear; ./swap"
e2e_wait_for work "SWAP resident: M-q"
e2e_wait_exit work 0

# --- Unattended swapsetup with a resident copy: the settings file now names Alt+W
# (changed behind the resident copy's back); command 07h rebinds at once.
[ "$(bound_keys)" = "M-q " ] || e2e_fail "bound keys: $(bound_keys)"
printf '\x11' | dd of="$PROG/SWAP.COM" bs=1 seek=19 conv=notrunc status=none
e2e_run work "clear; ./swapsetup 7294 '$PROG'"
# The confirmation has no line end of its own, so the status follows on its line.
e2e_wait_for work "SWAP TSR Configured !EXIT=1"
[ "$(bound_keys)" = "M-w " ] || e2e_fail "after command 07h, bound keys: $(bound_keys)"
swap_log | grep -q "new settings; hot key M-w" || e2e_fail "log: $(swap_log)"
outer_keys M-w
outer_wait_for "F1 Help"
outer_keys F6
outer_wait_gone "F1 Help"
expect_key_unbound M-q q

# --- Interactive swapsetup with a resident copy: the change is written, and
# "SWAP > NUL" removes the resident copy, as the box says.
e2e_run work "clear; ./swapsetup"
e2e_wait_for work "[ Current Configuration ]"
e2e_wait_for work '"SWAP" currently Installed.'
e2e_wait_for work "ALT-W"
e2e_keys work Enter
e2e_wait_for work "Select the Program to be supported"
e2e_keys work Enter
e2e_wait_for work "(options = ABCDEFGHIJKLMNOPQRSTUVWXYZ)"
e2e_keys work C-j
e2e_wait_for work "The SWAP TSR has been removed from memory."
e2e_keys work Space
e2e_wait_exit work 0
[ -z "$(swap_socket)" ] || e2e_fail "the socket is still there after swapsetup"
[ -z "$(bound_keys)" ] || e2e_fail "still bound after swapsetup: $(bound_keys)"
swap_log | grep -q "removed; hot key M-w unbound" || e2e_fail "log: $(swap_log)"
expect_key_unbound M-w w

echo "swap e2e: ok"
