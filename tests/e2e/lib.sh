# End-to-end test helpers: programs run in a shell inside a detached tmux session of
# exactly 80 x 25, on a tmux server of the test's own (its own socket, its own
# configuration), so a test never touches the user's tmux. Source it with the build
# directory as argument:   source "$(dirname "$0")/lib.sh" "$1"
#
#   e2e_start NAME [VAR=value ...]   a session with bash in it (TERM=xterm-256color,
#                                    LANG=C.UTF-8, the given variables added)
#   e2e_run NAME COMMAND             types COMMAND; echo "EXIT=$?" after it, and Enter
#   e2e_keys NAME KEY...             tmux key names (F3, M-F1, Escape, C-c, Up, ...)
#   e2e_type NAME TEXT               literal text (UTF-8 as it stands)
#   e2e_wait_for NAME TEXT [SECS [WHY]]  waits until the pane shows TEXT (fixed string)
#   e2e_wait_gone NAME TEXT [SECS]   waits until the pane no longer shows TEXT
#   e2e_capture NAME                 the pane's text;  e2e_capture_sgr: with SGR escapes
#   e2e_flag NAME FORMAT             a tmux format of the pane (#{alternate_on}, ...)
#   e2e_wait_exit NAME STATUS        waits for the command to end with that status
#   e2e_check_terminal_restored NAME alternate screen left, cursor shown, keypad and
#                                    wrap reset, and stty shows echo and icanon
#   e2e_fail MESSAGE                 reports, shows the panes, ends the test
#   e2e_quilmar_dir DIR              a program directory for the look-up program: quilmar,
#                                    QUILMAR.TXT of the bundled sources, and a QUILMAR.DCT
#                                    of two meanings, house (note: building) and cat
#
# Every wait polls with a deadline; nothing sleeps for a fixed time. Programs tell a lone
# Esc from Alt with the next key by a pause of some 40 ms: after sending Escape, wait for
# its effect on the screen before sending the next key.

set -u

E2E_BUILD=${1:?usage: script BUILD_DIR}
E2E_BUILD=$(cd "$E2E_BUILD" && pwd)
E2E_SOCKET="quilmar-e2e-$$-$RANDOM"
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/quilmar-e2e.XXXXXX")
E2E_SESSIONS=()
E2E_DEFAULT_WAIT=${E2E_DEFAULT_WAIT:-10}

command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }

# The shell in the pane. dash leaves the terminal's modes as a program left them, so the
# stty check sees what the program restored; bash would put them back itself after a
# program killed by a signal.
if command -v dash >/dev/null; then
  E2E_SHELL=(dash -i)
else
  E2E_SHELL=(bash --norc --noprofile -i)
fi
unset TMUX TMUX_PANE

cat > "$E2E_TMP/tmux.conf" <<'EOF'
set -g status off
set -g default-terminal xterm-256color
set -g escape-time 0
set -g history-limit 200
EOF

e2e_tmux() { tmux -L "$E2E_SOCKET" -f "$E2E_TMP/tmux.conf" "$@"; }

e2e_cleanup() {
  e2e_tmux kill-server >/dev/null 2>&1
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

e2e_capture() { e2e_tmux capture-pane -p -t "$1"; }
e2e_capture_sgr() { e2e_tmux capture-pane -p -e -t "$1"; }
e2e_flag() { e2e_tmux display-message -p -t "$1" "$2"; }

e2e_fail() {
  echo "FAIL: $*"
  local s
  for s in "${E2E_SESSIONS[@]}"; do
    echo "---- pane $s ----"
    e2e_capture "$s" 2>/dev/null
  done
  exit 1
}

e2e_start() {
  local name=$1
  shift
  E2E_SESSIONS+=("$name")
  e2e_tmux new-session -d -s "$name" -x 80 -y 25 \
    env -i PATH="$PATH" HOME="${HOME:-/}" TERM=xterm-256color LANG=C.UTF-8 PS1='$ ' "$@" \
    "${E2E_SHELL[@]}" || e2e_fail "cannot start tmux session $name"
  local size
  size=$(e2e_flag "$name" '#{pane_width}x#{pane_height}')
  [ "$size" = 80x25 ] || e2e_fail "pane $name is $size, not 80x25"
  e2e_wait_for "$name" '$'
  # No core files from the crash tests.
  e2e_tmux send-keys -t "$name" "ulimit -c 0; printf '\\033[H\\033[2J'" Enter
}

e2e_run() {
  # "EXIT""=" so the typed line itself never reads as the result.
  e2e_tmux send-keys -t "$1" -l "$2; echo \"EXIT\"\"=\$?\""
  e2e_tmux send-keys -t "$1" Enter
}

e2e_keys() {
  local name=$1
  shift
  e2e_tmux send-keys -t "$name" "$@"
}

e2e_type() { e2e_tmux send-keys -t "$1" -l "$2"; }

e2e_wait_for() {
  local name=$1 text=$2 limit=${3:-$E2E_DEFAULT_WAIT} why=${4:-}
  local deadline=$((SECONDS + limit))
  while :; do
    e2e_capture "$name" | grep -qF -- "$text" && return 0
    [ "$SECONDS" -ge "$deadline" ] && e2e_fail "pane $name did not show \"$text\" within $limit s${why:+ ($why)}"
    sleep 0.05
  done
}

e2e_wait_gone() {
  local name=$1 text=$2 limit=${3:-$E2E_DEFAULT_WAIT}
  local deadline=$((SECONDS + limit))
  while :; do
    e2e_capture "$name" | grep -qF -- "$text" || return 0
    [ "$SECONDS" -ge "$deadline" ] && e2e_fail "pane $name still shows \"$text\" after $limit s"
    sleep 0.05
  done
}

e2e_wait_exit() {
  local name=$1 status=$2
  e2e_wait_for "$name" "EXIT="
  e2e_capture "$name" | grep -qx -- "EXIT=$status" ||
    e2e_fail "expected exit status $status, got: $(e2e_capture "$name" | grep 'EXIT=' | tail -1)"
}

e2e_check_terminal_restored() {
  local name=$1
  local flags
  flags=$(e2e_flag "$name" 'alt=#{alternate_on} cursor=#{cursor_flag} keypad=#{keypad_cursor_flag}#{keypad_flag} wrap=#{wrap_flag}')
  [ "$flags" = "alt=0 cursor=1 keypad=00 wrap=1" ] || e2e_fail "terminal modes not restored: $flags"
  local out="$E2E_TMP/stty-$name-$RANDOM"
  e2e_tmux send-keys -t "$name" -l "stty -a > $out; echo STTY-\"\"DONE"
  e2e_tmux send-keys -t "$name" Enter
  e2e_wait_for "$name" "STTY-DONE" "$E2E_DEFAULT_WAIT" "the shell cannot run a command: terminal left in raw mode?"
  local mode
  for mode in echo icanon isig icrnl; do
    grep -qE "(^| )$mode( |$)" "$out" || e2e_fail "stty after the program lacks $mode: $(cat "$out")"
  done
}

e2e_quilmar_dir() {
  local dir=$1 tool
  local messages
  messages="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../data/messages" && pwd)"
  for tool in quilmar quilmar-dict quilmar-messages; do
    [ -x "$E2E_BUILD/$tool" ] || e2e_fail "$E2E_BUILD/$tool is not built"
  done
  mkdir -p "$dir/source"
  cp "$E2E_BUILD/quilmar" "$dir/quilmar"
  "$E2E_BUILD/quilmar-messages" "$dir/QUILMAR.TXT" "$messages"/*.txt >/dev/null || e2e_fail "quilmar-messages failed"
  local tab=$'\t'
  cat > "$dir/source/meanings.tsv" <<TSV
0${tab}house${tab}0${tab}maison${tab}1${tab}casa${tab}0${tab}Haus${tab}0${tab}casa${tab}0
1${tab}cat${tab}0${tab}chat${tab}0${tab}gato${tab}0${tab}Katze${tab}0${tab}gatto${tab}0
TSV
  cat > "$dir/source/notes.tsv" <<TSV
1${tab}(building)${tab}(bâtiment)${tab}(edificio)${tab}(Gebäude)${tab}(edificio)
TSV
  "$E2E_BUILD/quilmar-dict" build "$dir/source" "$dir/QUILMAR.DCT" >/dev/null || e2e_fail "quilmar-dict build failed"
}
