#!/usr/bin/env bash
# Hot key to answer: the time from pressing the swapper's hot key over a tmux pane whose
# cursor is after "house" to the popup showing the answer ("maison"), measured on a real
# tmux server with a client attached, for this build and, side by side in the same run,
# a peer build (another checkout's build directory, such as the main branch before a
# change). Prints each build's median and mean over RUNS popups and the peer/ours ratio.
#
#   bench/popup_glance.sh BUILD [PEER_BUILD] [RUNS]      (RUNS: 20 by default)
#
# Both builds look up in BUILD's QUILMAR.DCT and QUILMAR.TXT, so that only the programs
# differ. Each build gets a tmux server of its own (its own socket and configuration),
# a swapper made resident from its own program directory, and a client attached through
# a second server whose pane shows the client's screen. The answer is seen by polling
# that screen (capture-pane) every few milliseconds, which adds its own few ms.
set -u

BUILD=$(cd "${1:?usage: bench/popup_glance.sh BUILD [PEER_BUILD] [RUNS]}" && pwd)
PEER=${2:-}
[ -n "$PEER" ] && PEER=$(cd "$PEER" && pwd)
RUNS=${3:-20}
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }

TMP=$(mktemp -d "${TMPDIR:-/tmp}/quilmar-glance.XXXXXX")
SERVERS=()
cleanup() {
  local s
  for s in "${SERVERS[@]}"; do tmux -L "$s" kill-server >/dev/null 2>&1; done
  rm -rf "$TMP"
}
trap cleanup EXIT

cat > "$TMP/tmux.conf" <<'EOF'
set -g status off
set -g default-terminal xterm-256color
set -g escape-time 0
EOF

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# wait_screen SERVER TEXT PRESENT: polls the client's screen until TEXT is shown
# (PRESENT=1) or gone (0); fails after 20 s.
wait_screen() {
  local server=$1 text=$2 present=$3 deadline=$((SECONDS + 20))
  while :; do
    if tmux -L "$server" capture-pane -p -t term | grep -qF -- "$text"; then
      [ "$present" = 1 ] && return 0
    else
      [ "$present" = 0 ] && return 0
    fi
    [ "$SECONDS" -ge "$deadline" ] && { echo "timed out waiting for \"$text\""; return 1; }
    sleep 0.002
  done
}

# measure NAME BUILD_DIR: prints RUNS times in ms, one a line.
measure() {
  local name=$1 build=$2
  local prog="$TMP/$name/prog" run="$TMP/$name/run"
  mkdir -p "$prog" && mkdir -m 700 "$run"
  cp "$build/quilmar" "$build/swap" "$prog/" || return 1
  ln -s "$BUILD/QUILMAR.DCT" "$prog/QUILMAR.DCT"
  ln -s "$BUILD/QUILMAR.TXT" "$prog/QUILMAR.TXT"
  "$build/make-swap-com" "$prog/SWAP.COM" "$prog" || return 1
  # Prompts in English, English typed, French the target.
  printf '\005\000\000\000\001\000\001\000\001\000\000\000' > "$prog/QUILMAR.CFG"

  local inner="glance-$name-$$" outer="glance-$name-outer-$$"
  SERVERS+=("$inner" "$outer")
  tmux -L "$inner" -f "$TMP/tmux.conf" new-session -d -s work -x 80 -y 25 \
    env -i PATH="$PATH" HOME="${HOME:-/}" TERM=xterm-256color LANG=C.UTF-8 XDG_RUNTIME_DIR="$run" cat || return 1
  local socket pid
  socket=$(tmux -L "$inner" display-message -p '#{socket_path}')
  pid=$(tmux -L "$inner" display-message -p '#{pid}')
  tmux -L "$outer" -f "$TMP/tmux.conf" new-session -d -s term -x 80 -y 25 \
    "env -u TMUX tmux -S '$socket' attach-session -t work" || return 1
  until [ "$(tmux -L "$inner" list-clients -F x | wc -l)" = 1 ]; do sleep 0.02; done
  TMUX="$socket,$pid,0" XDG_RUNTIME_DIR="$run" "$prog/swap" >/dev/null || { echo "swap did not become resident"; return 1; }
  tmux -L "$inner" send-keys -t work -l "we bought a house"

  local i t0 t1
  for ((i = 0; i < RUNS; i++)); do
    t0=$(now_ms)
    tmux -L "$outer" send-keys -t term M-q
    wait_screen "$outer" maison 1 || return 1
    t1=$(now_ms)
    echo $((t1 - t0))
    tmux -L "$outer" send-keys -t term F6
    wait_screen "$outer" "F1 Help" 0 || return 1
  done
  TMUX="$socket,$pid,0" XDG_RUNTIME_DIR="$run" "$prog/swap" >/dev/null
}

# summary FILE: "median N ms, mean N ms"
summary() {
  sort -n "$1" | awk '{v[NR] = $1; s += $1} END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "median %.0f ms, mean %.0f ms (%d popups)", m, s / NR, NR }'
}
median() { sort -n "$1" | awk '{v[NR] = $1} END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure ours "$BUILD" > "$TMP/ours.txt" || { cat "$TMP/ours.txt"; exit 1; }
echo "hot key to answer, $BUILD: $(summary "$TMP/ours.txt")"
if [ -n "$PEER" ]; then
  measure peer "$PEER" > "$TMP/peer.txt" || { cat "$TMP/peer.txt"; exit 1; }
  echo "hot key to answer, $PEER: $(summary "$TMP/peer.txt")"
  awk -v p="$(median "$TMP/peer.txt")" -v o="$(median "$TMP/ours.txt")" \
    'BEGIN { printf "peer / ours (medians): %.1f\n", (o > 0) ? p / o : 0 }'
fi
