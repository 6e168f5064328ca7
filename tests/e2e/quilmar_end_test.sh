# The look-up program ends in order however it is ended: its terminal closed (the tmux
# session killed), SIGTERM, SIGINT. QUILMAR.CFG then holds the choices of the run, is never
# left empty or half written, and no new file is left beside it; a save that cannot be
# made is told on the restored terminal, with exit status 2.
source "$(dirname "$0")/lib.sh" "$1"

PROG="$E2E_TMP/prog"
e2e_quilmar_dir "$PROG"

config_words() { od -An -tu2 -v "$PROG/QUILMAR.CFG" | tr -s ' ' | sed 's/^ //; s/ $//'; }
# English typed, French the target, prompts of section 0.
write_config() { printf '\005\000\000\000\001\000\001\000\001\000\000\000' > "$PROG/QUILMAR.CFG"; }

# Starts quilmar in the session's shell; its process id goes to $PROG/pid.
start_quilmar() {
  rm -f "$PROG/pid"
  e2e_run "$1" "cd '$PROG' && sh -c 'echo \$\$ > pid; exec ./quilmar'"
  e2e_wait_for "$1" "F1 Help"
}

wait_ended() {
  local pid deadline=$((SECONDS + E2E_DEFAULT_WAIT))
  pid=$(cat "$PROG/pid")
  while kill -0 "$pid" 2>/dev/null; do
    [ "$SECONDS" -ge "$deadline" ] && e2e_fail "quilmar ($pid) did not end: $1"
    sleep 0.05
  done
}

expect_config() {
  [ "$(config_words)" = "$1" ] || e2e_fail "QUILMAR.CFG after $2: \"$(config_words)\", expected \"$1\""
  local extra
  extra=$(cd "$PROG" && ls -A | grep '^QUILMAR\.CFG.' || true)
  [ -z "$extra" ] || e2e_fail "left beside QUILMAR.CFG after $2: $extra"
}

# --- The terminal closed under it: F2 chooses the source language, then the session is
# killed. Several times, since the save once raced the hang-up.
for round in 1 2 3 4 1 2; do
  write_config
  name=closed-$round-$RANDOM
  e2e_start "$name"
  start_quilmar "$name"
  e2e_keys "$name" F2
  e2e_wait_for "$name" "│Italian│"
  # Down as many times as the round says: that language becomes the source.
  for _ in $(seq "$round"); do e2e_keys "$name" Down; done
  e2e_keys "$name" Enter
  e2e_wait_gone "$name" "│Italian│"
  e2e_tmux kill-session -t "$name"
  wait_ended "the session was killed"
  expect_config "5 $round 1 1 1 0" "F2 and a closed terminal (round $round)"
done

# --- SIGTERM: ended in order on a terminal still there, which is given back.
write_config
e2e_start term
start_quilmar term
e2e_keys term F3
e2e_wait_for term "» Spanish"
kill -TERM "$(cat "$PROG/pid")"
e2e_wait_exit term 0
expect_config "5 0 2 1 1 0" "F3 and SIGTERM"
e2e_check_terminal_restored term

# --- SIGINT (kill -INT, not the Ctrl-C key) saves alike.
write_config
e2e_start int
start_quilmar int
e2e_keys int F3
e2e_wait_for int "» Spanish"
kill -INT "$(cat "$PROG/pid")"
e2e_wait_exit int 0
expect_config "5 0 2 1 1 0" "F3 and SIGINT"
e2e_check_terminal_restored int

# --- A save that cannot be made: QUILMAR.CFG a link, which is neither followed nor
# replaced. One line on the restored terminal says so; the exit status is 2.
write_config
mv "$PROG/QUILMAR.CFG" "$PROG/real.cfg"
ln -s real.cfg "$PROG/QUILMAR.CFG"
e2e_start refused
start_quilmar refused
e2e_keys refused F3
e2e_wait_for refused "» Spanish"
e2e_keys refused F6
e2e_wait_exit refused 2
# The program names its directory as it found it, links followed; the line may wrap.
e2e_tmux capture-pane -p -J -t refused |
  grep -qF "quilmar: your choices were not saved to $(cd "$PROG" && pwd -P)/QUILMAR.CFG (it is a symbolic link" ||
  e2e_fail "no line about the failed save: $(e2e_capture refused)"
[ -L "$PROG/QUILMAR.CFG" ] || e2e_fail "the link was replaced"
[ "$(od -An -tu2 -v "$PROG/real.cfg" | tr -s ' ' | sed 's/^ //; s/ $//')" = "5 0 1 1 1 0" ] ||
  e2e_fail "the link's target was written"
e2e_check_terminal_restored refused

echo "PASS quilmar_end"
