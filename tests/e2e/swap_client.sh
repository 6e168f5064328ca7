# Helpers of the swapper's end-to-end tests (source after lib.sh). lib.sh's private tmux
# server is the one swap serves; popups need an attached client, so a second private
# server ("outer") runs a pane of 80 x 25 attached to it: keys for the client go to the
# outer pane, and the outer pane shows the client's screen, popup included.
#
#   swap_program_dir PROG PROGRAM...
#                                PROG made: copies of the programs (a program started
#                                through a link finds its files beside the file the
#                                link leads to), links to the data, and SWAP.COM naming
#                                PROG's look-up program
#   swap_client_start PROG RUN   session "work" in PROG with XDG_RUNTIME_DIR=RUN and a
#                                shell that knows its tmux; the outer client attached;
#                                at exit a copy of PROG/swap still resident is removed
#   outer_capture, outer_keys KEY..., outer_wait_for TEXT [SECS], outer_wait_gone TEXT
#                                the client's screen and keys

swap_program_dir() {
  local prog=$1 file
  shift
  for file in "$@" make-swap-com; do
    [ -x "$E2E_BUILD/$file" ] || e2e_fail "$E2E_BUILD/$file is not built"
  done
  for file in QUILMAR.DCT QUILMAR.TXT; do
    [ -f "$E2E_BUILD/$file" ] || e2e_fail "$E2E_BUILD/$file is not built (the dictionary and message files)"
  done
  mkdir -p "$prog"
  for file in "$@"; do cp "$E2E_BUILD/$file" "$prog/$file"; done
  for file in QUILMAR.DCT QUILMAR.TXT; do ln -s "$E2E_BUILD/$file" "$prog/$file"; done
  "$E2E_BUILD/make-swap-com" "$prog/SWAP.COM" "$prog" || e2e_fail "make-swap-com failed"
}

swap_client_start() {
  SWAP_CLIENT_PROG=$1
  SWAP_CLIENT_RUN=$2
  e2e_start work XDG_RUNTIME_DIR="$SWAP_CLIENT_RUN"
  INNER_SOCKET=$(e2e_tmux display-message -p '#{socket_path}')
  INNER_PID=$(e2e_tmux display-message -p '#{pid}')
  e2e_type work "export TMUX='$INNER_SOCKET,$INNER_PID,0'; cd '$SWAP_CLIENT_PROG'; clear"
  e2e_keys work Enter

  OUTER_SOCKET="quilmar-e2e-outer-$$-$RANDOM"
  trap swap_client_cleanup EXIT
  outer_tmux new-session -d -s term -x 80 -y 25 \
    "env -u TMUX tmux -S '$INNER_SOCKET' attach-session -t work" || e2e_fail "cannot start the outer terminal"
  local deadline=$((SECONDS + E2E_DEFAULT_WAIT))
  until [ "$(e2e_tmux list-clients -F x | wc -l)" = 1 ]; do
    [ "$SECONDS" -ge "$deadline" ] && e2e_fail "no client attached to the served server"
    sleep 0.05
  done
}

swap_client_cleanup() {
  # A copy still resident is removed; the servers go after it.
  if ls "$SWAP_CLIENT_RUN/quilmar" 2>/dev/null | grep -q '\.sock$'; then
    TMUX="$INNER_SOCKET,$INNER_PID,0" "$SWAP_CLIENT_PROG/swap" >/dev/null 2>&1
  fi
  outer_tmux kill-server >/dev/null 2>&1
  e2e_cleanup
}

outer_tmux() { tmux -L "$OUTER_SOCKET" -f "$E2E_TMP/tmux.conf" "$@"; }
outer_capture() { outer_tmux capture-pane -p -t term; }
outer_keys() { outer_tmux send-keys -t term "$@"; }
outer_wait_for() {
  local text=$1 limit=${2:-$E2E_DEFAULT_WAIT}
  local deadline=$((SECONDS + limit))
  while ! outer_capture | grep -qF -- "$text"; do
    [ "$SECONDS" -ge "$deadline" ] && { echo "---- client ----"; outer_capture; e2e_fail "the client did not show \"$text\" within $limit s"; }
    sleep 0.05
  done
}
outer_wait_gone() {
  local text=$1 deadline=$((SECONDS + E2E_DEFAULT_WAIT))
  while outer_capture | grep -qF -- "$text"; do
    [ "$SECONDS" -ge "$deadline" ] && { echo "---- client ----"; outer_capture; e2e_fail "the client still shows \"$text\""; }
    sleep 0.05
  done
}
