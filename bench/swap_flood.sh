#!/usr/bin/env bash
# The resident swapper under load, measured on a private tmux server:
#
#   bench/swap_flood.sh [BUILD [PEER_SWAP]]     (default: build)
#
# Starts a tmux server of its own, makes the build's swap resident in it, runs
# BUILD/bench/swap_flood inside that server (quiet checks, 500 callers at once, checks
# during a flood of 10,000 connections that send nothing), removes the swapper and ends
# the server. The goal: every check answered, none over 50 ms during the flood. With
# PEER_SWAP (another build's swap, such as an older one), the same is run on it too, in
# the same run, for a side-by-side comparison.
set -euo pipefail

build="${1:-build}"
for program in "$build/swap" "$build/bench/swap_flood" "$build/SWAP.COM"; do
  [ -e "$program" ] || { echo "$0: $program is missing (build first)" >&2; exit 2; }
done
build="$(cd "$build" && pwd)"
work="$(mktemp -d)"
trap 'tmux -S "$work/tmux.sock" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"

tmux -S "$work/tmux.sock" -f /dev/null new-session -d -s bench -x 80 -y 25
pid="$(tmux -S "$work/tmux.sock" display-message -p '#{pid}')"
export TMUX="$work/tmux.sock,$pid,0"
status=0
measure() {
  local swap="$1"
  echo "== $swap"
  [ -e "$(dirname "$swap")/SWAP.COM" ] || cp "$build/SWAP.COM" "$(dirname "$swap")/SWAP.COM"
  "$swap" </dev/null
  "$build/bench/swap_flood" || status=$?
  "$swap" </dev/null >/dev/null || true  # run again: removes the resident copy
}
measure "$build/swap"
if [ $# -ge 2 ]; then
  peer="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
  measure "$peer"
fi
exit "$status"
