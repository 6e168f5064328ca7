# The terminal backend on a real terminal (tmux): glyphs, colours, key codes, resize,
# and the terminal given back after a normal end, Ctrl-C, SIGTERM, SIGHUP, a crash and a
# stop; nothing of the terminal taken before the first picture.
source "$(dirname "$0")/lib.sh" "$1"

PROBE="$E2E_BUILD/tests/terminal_probe"
[ -x "$PROBE" ] || e2e_fail "$PROBE is not built"

ESC=$'\033'

probe_pid() {
  e2e_capture "$1" | sed -n 's/^TERMINAL PROBE PID \([0-9]*\).*/\1/p' | head -1
}

# True when, in a line captured with SGR escapes, the SGR parameter(s) PARAM are set by
# the run of escapes right before the character CH.
sgr_before() {
  local line=$1 param=$2 ch=$3
  printf '%s' "$line" | grep -qE "${ESC}\\[([0-9;]*;)?${param}m(${ESC}\\[[0-9;]*m)*${ch}"
}

expect_sgr() {
  local what=$1 line=$2 param=$3 ch=$4
  sgr_before "$line" "$param" "$ch" || e2e_fail "$what: no SGR $param before $ch in $(printf %q "$line")"
}

# Presses a key and waits for the probe to show its code as key number N.
expect_key() {
  local name=$1 n=$2 code=$3
  shift 3
  "$@"
  e2e_wait_for "$name" "LAST #$n $code"
}

# --- Not a terminal: one line, status 1.
out=$("$PROBE" </dev/null 2>&1)
status=$?
[ "$status" = 1 ] || e2e_fail "probe without a terminal ended with $status"
[ "$out" = "terminal_probe: standard input and output must be a terminal" ] || e2e_fail "probe said: $out"

# --- A normal run: picture, keys, resize, end on Esc.
e2e_start main
e2e_run main "$PROBE; echo PROBE-\"\"OVER"
e2e_wait_for main "TERMINAL PROBE PID"
[ "$(e2e_flag main '#{alternate_on}')" = 1 ] || e2e_fail "the probe does not use the alternate screen"
e2e_wait_for main "GLYPHS é ü ñ ╔═╗ ░ ☺ »"
e2e_wait_for main "MONO 0"
# The bottom-right cell is drawn without scrolling the screen up.
[ "$(e2e_capture main | sed -n 25p)" = "END$(printf '%76s' '')#" ] || e2e_fail "bottom row: $(e2e_capture main | sed -n 25p)"
[ "$(e2e_capture main | sed -n 1p | cut -c1-14)" = "TERMINAL PROBE" ] || e2e_fail "top row scrolled away"

# 16-colour SGR: white on blue, yellow on red, bright green, reverse as black on grey.
colours=$(e2e_capture_sgr main | sed -n 3p)
for want in 97:C 44:C 93:O 41:O 92:L 30:O 47:O; do
  expect_sgr "16 colours" "$colours" "${want%%:*}" "${want##*:}"
done

expect_key main 1 3D00 e2e_keys main F3
expect_key main 2 6800 e2e_keys main M-F1
expect_key main 3 0082 e2e_type main "é"
expect_key main 4 1E61 e2e_type main "a"
expect_key main 5 3920 e2e_type main " "
expect_key main 6 1C0D e2e_keys main Enter
expect_key main 7 1C0A e2e_keys main C-j
expect_key main 8 0E08 e2e_keys main BSpace
expect_key main 9 4800 e2e_keys main Up
expect_key main 10 5300 e2e_keys main DC
expect_key main 11 4400 e2e_keys main F10
expect_key main 12 7100 e2e_keys main M-F10
expect_key main 13 1000 e2e_keys main M-q
expect_key main 14 0F00 e2e_keys main BTab
expect_key main 15 0081 e2e_type main "ü"
# A character CP437 lacks is refused (the probe sees nothing), the next key comes through.
e2e_type main "€"
expect_key main 16 4700 e2e_keys main Home

# A key pressed while the program waits stays unread until it asks.
e2e_keys main w x
e2e_wait_for main "WAITED, KEY WAITING YES"
e2e_wait_for main "LAST #18 2D78"

# Too small: a notice instead of the picture; large enough again: the picture whole.
e2e_tmux resize-window -t main -x 60 -y 20
e2e_wait_for main "Please make the terminal at least 80 x 25 (it is 60 x 20)."
e2e_tmux resize-window -t main -x 100 -y 30
e2e_wait_for main "TERMINAL PROBE PID"
e2e_wait_for main "GLYPHS é ü ñ ╔═╗ ░ ☺ »"
e2e_tmux resize-window -t main -x 80 -y 25
e2e_wait_for main "LAST #18 2D78"

e2e_keys main Escape
e2e_wait_exit main 0
e2e_wait_for main "PROBE-END"
e2e_wait_gone main "TERMINAL PROBE PID"
e2e_check_terminal_restored main

# --- Ctrl-C arrives as a key (the interrupt key, Esc) and ends the program in order.
e2e_start ctrlc
e2e_run ctrlc "$PROBE"
e2e_wait_for ctrlc "TERMINAL PROBE PID"
e2e_keys ctrlc C-c
e2e_wait_exit ctrlc 0
e2e_check_terminal_restored ctrlc

# --- SIGTERM, SIGHUP and SIGINT ask for an end in order: the probe reads its interrupt key
# (Esc), ends as on Esc and prints its last line. A crash ends it by the signal. Both
# give the terminal back. Under the sanitizers their own SEGV handler, which the probe
# hands the signal on to, reports and exits with 1.
segv_status=139
grep -q '^QUILMAR_SANITIZE:BOOL=ON' "$E2E_BUILD/CMakeCache.txt" 2>/dev/null && segv_status=1
for signal in TERM:0 HUP:0 INT:0 SEGV:$segv_status; do
  name=kill-${signal%%:*}
  e2e_start "$name"
  e2e_run "$name" "$PROBE"
  e2e_wait_for "$name" "TERMINAL PROBE PID"
  pid=$(probe_pid "$name")
  [ -n "$pid" ] || e2e_fail "no process id on the probe's screen"
  kill "-${signal%%:*}" "$pid"
  e2e_wait_exit "$name" "${signal##*:}"
  [ "${signal##*:}" = 0 ] && e2e_wait_for "$name" "PROBE-END"
  e2e_check_terminal_restored "$name"
done

# --- What a program prints before its first picture stays readable: the terminal is
# taken (alternate screen) only when the picture comes.
e2e_start first
e2e_run first "$PROBE --print-first"
e2e_wait_for first "PRINTED FIRST, press a key"
[ "$(e2e_flag first '#{alternate_on}')" = 0 ] || e2e_fail "the alternate screen was taken before any picture"
e2e_type first "k"
e2e_wait_for first "TERMINAL PROBE PID"
[ "$(e2e_flag first '#{alternate_on}')" = 1 ] || e2e_fail "the picture is not on the alternate screen"
e2e_keys first Escape
e2e_wait_exit first 0
e2e_capture first | grep -qF "KEY BEFORE PICTURE 256B" || e2e_fail "the key read before the picture: $(e2e_capture first)"
e2e_check_terminal_restored first

# --- Stopped and continued: the shell gets a sane terminal, the probe its screen back.
e2e_start stop
e2e_run stop "$PROBE"
e2e_wait_for stop "TERMINAL PROBE PID"
pid=$(probe_pid stop)
kill -TSTP "$pid"
e2e_wait_for stop "EXIT=148"
e2e_check_terminal_restored stop
e2e_tmux send-keys -t stop fg Enter
e2e_wait_for stop "TERMINAL PROBE PID"
[ "$(e2e_flag stop '#{alternate_on}')" = 1 ] || e2e_fail "the probe did not take the screen again"
expect_key stop 1 3F00 e2e_keys stop F5
e2e_keys stop Escape
e2e_wait_for stop "PROBE-END"
e2e_check_terminal_restored stop

# --- The terminal goes away under a program that ignores SIGHUP: reading gives it the
# interrupt key (Esc ends the probe normally); a program that reads on regardless is
# ended with status 1 instead of spinning.
for mode in esc:0 until-q:1; do
  name=gone-${mode%%:*}
  status_file="$E2E_TMP/status-$name"
  args=""
  [ "${mode%%:*}" = until-q ] && args="--until-q"
  e2e_start "$name"
  e2e_type "$name" "sh -c 'trap \"\" HUP; \"\$0\" $args; echo \$? > $status_file' $PROBE"
  e2e_keys "$name" Enter
  e2e_wait_for "$name" "TERMINAL PROBE PID"
  e2e_tmux kill-session -t "$name"
  deadline=$((SECONDS + E2E_DEFAULT_WAIT))
  until [ -s "$status_file" ]; do
    [ "$SECONDS" -ge "$deadline" ] && e2e_fail "$name: the probe did not end after its terminal went away"
    sleep 0.05
  done
  [ "$(cat "$status_file")" = "${mode##*:}" ] || e2e_fail "$name: status $(cat "$status_file"), expected ${mode##*:}"
done

# --- True colour: the VGA palette exactly.
e2e_start rgb COLORTERM=truecolor
e2e_run rgb "$PROBE"
e2e_wait_for rgb "TERMINAL PROBE PID"
colours=$(e2e_capture_sgr rgb | sed -n 3p)
expect_sgr "true colour" "$colours" "38;2;255;255;255" C
expect_sgr "true colour" "$colours" "48;2;0;0;170" C
expect_sgr "true colour" "$colours" "38;2;255;255;85" O
expect_sgr "true colour" "$colours" "48;2;170;0;0" O
e2e_keys rgb Escape
e2e_wait_exit rgb 0

# --- NO_COLOR: monochrome attributes (bold, reverse, underline).
e2e_start mono NO_COLOR=1
e2e_run mono "$PROBE"
e2e_wait_for mono "MONO 1"
colours=$(e2e_capture_sgr mono | sed -n 3p)
for want in 1:C 7:O 1:R 4:S; do
  expect_sgr "monochrome" "$colours" "${want%%:*}" "${want##*:}"
done
sgr_before "$colours" 7 U && e2e_fail "monochrome: normal text shown reversed"
e2e_keys mono Escape
e2e_wait_exit mono 0

echo "terminal e2e: all checks passed"
