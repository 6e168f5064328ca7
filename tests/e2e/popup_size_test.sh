# The popup in terminals of every size the look-up program fits: a client of 80 x 24
# opens it (with and without tmux's status line), sized to the client; a client of
# 60 x 20 is told on its own screen that it is too small.
#
# lib.sh's private server is the one swap serves; the client that shows the popup is
# attached through a second one (swap_client.sh), whose window is resized.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/swap_client.sh"

PROG="$E2E_TMP/prog"
swap_program_dir "$PROG" swap quilmar
printf '\005\000\000\000\001\000\001\000\001\000\000\000' > "$PROG/QUILMAR.CFG"

RUN="$E2E_TMP/run"
mkdir -m 700 "$RUN"
export XDG_RUNTIME_DIR="$RUN"
export LANG=C.UTF-8

swap_client_start "$PROG" "$RUN"
# Messages stay long enough for the test to read them.
e2e_tmux set -g display-time 5000

e2e_run work "./swap"
e2e_wait_for work "SWAP resident: M-q"
e2e_wait_exit work 0
e2e_run work "clear; cat > /dev/null"
e2e_wait_gone work "clear"
e2e_type work "we bought a house"
e2e_wait_for work "we bought a house"

# resize_client WIDTH HEIGHT: the outer window, and with it the served client, at that size.
resize_client() {
  outer_tmux resize-window -t term -x "$1" -y "$2" || e2e_fail "cannot resize the outer window"
  local deadline=$((SECONDS + E2E_DEFAULT_WAIT))
  until [ "$(e2e_tmux list-clients -F '#{client_width}x#{client_height}')" = "$1x$2" ]; do
    [ "$SECONDS" -ge "$deadline" ] && e2e_fail "the client is $(e2e_tmux list-clients -F '#{client_width}x#{client_height}'), not $1x$2"
    sleep 0.05
  done
}

# The popup's look-up answered and its window whole: the frame's bottom line is shown.
popup_opens() {
  outer_keys M-q
  outer_wait_for "maison"
  outer_wait_for "F1 Help"
  outer_capture | grep -qF "└" || e2e_fail "the main window's bottom is not shown ($1)"
  outer_keys F6
  outer_wait_gone "F1 Help"
}

resize_client 80 24
popup_opens "80 x 24, no status line"

e2e_tmux set -g status on
e2e_wait_for work "we bought a house"
popup_opens "80 x 24 with the status line"
e2e_tmux set -g status off

resize_client 60 20
outer_keys M-q
outer_wait_for "the popup needs 80 x 24; this terminal is 60 x 20"
outer_capture | grep -qF "F1 Help" && e2e_fail "a popup opened on a client of 60 x 20"

resize_client 80 25
popup_opens "80 x 25"

e2e_keys work Enter C-d
e2e_wait_exit work 0
e2e_run work "clear; ./swap"
e2e_wait_for work "SWAP removed from memory."
echo "popup size e2e: ok"
