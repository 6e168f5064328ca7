# The look-up program on a real terminal (tmux, 80 x 25): the main window and its texts,
# a look-up with its translations, F3 moving the mark, F6 and Ctrl-C ending in order,
# QUILMAR.CFG holding the languages, the first run, the start-up errors, and the terminal
# usable again after every end.
source "$(dirname "$0")/lib.sh" "$1"

# A program directory of its own (see e2e_quilmar_dir): house and cat.
PROG="$E2E_TMP/prog"
e2e_quilmar_dir "$PROG"

# The 12 bytes of QUILMAR.CFG as six decimal words.
config_words() { od -An -tu2 -v "$PROG/QUILMAR.CFG" | tr -s ' ' | sed 's/^ //; s/ $//'; }
write_config() { printf "$1" > "$PROG/QUILMAR.CFG"; }

# Line N (1-based) of the pane.
pane_line() { e2e_capture "$1" | sed -n "$2p"; }

expect_line() {
  local name=$1 n=$2 want=$3
  local got
  got=$(pane_line "$name" "$n")
  [ "$got" = "$want" ] || e2e_fail "line $n: expected \"$want\", got \"$got\""
}

# --- A normal run: the frame, a look-up, F3, F6.
write_config '\005\000\000\000\001\000\001\000\001\000\000\000'
e2e_start main
e2e_run main "cd '$PROG' && ./quilmar"
e2e_wait_for main "Quilmar Parlotex by Davenrow"
e2e_wait_for main "F1 Help"
BAR=$(printf '─%.0s' $(seq 73))
BLANK=$(printf '%73s' '')
expect_line main 4 "   ┌${BAR}┐"
expect_line main 5 "   │                      Quilmar Parlotex by Davenrow                       │"
expect_line main 7 "   ├${BAR}┤"
expect_line main 9 "   │${BLANK}│"
expect_line main 10 "   │    English                                                              │"
expect_line main 11 "   │  » French                                                               │"
expect_line main 14 "   │    Italian                                                              │"
expect_line main 15 "   ├${BAR}┤"
expect_line main 18 "   └${BAR}┘"
pane_line main 8 | grep -q "^   │    English  " || e2e_fail "source language label: $(pane_line main 8)"
pane_line main 16 | grep -qF "F1 Help" || e2e_fail "bottom line: $(pane_line main 16)"
# The marked row in attr_highlight: yellow on blue.
e2e_capture_sgr main | sed -n 11p | grep -qE $'\033\\[[0-9;]*(93|33;1|1;33)[0-9;]*m[^\033]*»' ||
  e2e_fail "the target mark is not yellow: $(e2e_capture_sgr main | sed -n 11p | cat -v)"

e2e_type main "house"
e2e_wait_for main "house "
e2e_keys main Enter
e2e_wait_for main "maison"
expect_line main 10 "   │    English       house                                                  │"
expect_line main 11 "   │  » French        maison  (building)                                     │"
expect_line main 12 "   │    Spanish       casa                                                   │"
expect_line main 13 "   │    German        Haus                                                   │"

e2e_keys main F3
e2e_wait_for main "» Spanish"
expect_line main 11 "   │    French        maison  (building)                                     │"

e2e_keys main F6
e2e_wait_exit main 0
[ "$(config_words)" = "5 0 2 1 1 0" ] || e2e_fail "QUILMAR.CFG after F3 and F6: $(config_words)"
e2e_check_terminal_restored main

# --- Ctrl-C ends in order: the choices are saved as by F6.
e2e_run main "clear; ./quilmar"
e2e_wait_for main "» Spanish"
e2e_keys main F3
e2e_wait_for main "» German"
e2e_keys main C-c
e2e_wait_exit main 0
[ "$(config_words)" = "5 0 3 1 1 0" ] || e2e_fail "QUILMAR.CFG after Ctrl-C: $(config_words)"
e2e_check_terminal_restored main

# --- First run: no QUILMAR.CFG, the prompt language chosen from the list.
rm -f "$PROG/QUILMAR.CFG"
e2e_run main "clear; ./quilmar"
e2e_wait_for main "Please Select Prompt Language, then Press <ENTER>"
e2e_wait_for main "│Italian│"
e2e_keys main Down
e2e_keys main Enter
e2e_wait_for main "Anglais"
[ "$(config_words)" = "5 0 1 1 1 1" ] || e2e_fail "QUILMAR.CFG after the first run's choice: $(config_words)"
# Notes come in the prompt language.
e2e_type main "house"
e2e_keys main Enter
e2e_wait_for main "maison"
expect_line main 11 "   │  » Français      maison  (bâtiment)                                     │"
e2e_keys main F6
e2e_wait_exit main 0
e2e_check_terminal_restored main

# --- Start-up errors: the message printed on the restored terminal.
# The message ends with the bell, not a new line: one is added here for the status line.
mv "$PROG/QUILMAR.TXT" "$PROG/QUILMAR.TXT.away"
e2e_run main "clear; ./quilmar || { s=\$?; echo; (exit \$s); }"
e2e_wait_exit main 1
e2e_capture main | grep -qxE "ERROR # 1 ?" || e2e_fail "no error number: $(e2e_capture main)"
e2e_capture main | grep -qx "FILE NOT FOUND" || e2e_fail "no error text: $(e2e_capture main)"
e2e_capture main | grep -qxE "Please reboot and re-install ! ?" || e2e_fail "no re-install line"
e2e_check_terminal_restored main
mv "$PROG/QUILMAR.TXT.away" "$PROG/QUILMAR.TXT"

write_config '\005\000\000\000\001\000\001\000\001\000\000\000'
mv "$PROG/QUILMAR.DCT" "$PROG/QUILMAR.DCT.away"
e2e_run main "clear; ./quilmar"
e2e_wait_for main "QUILMAR.DCT cannot be opened"
e2e_keys main x
e2e_wait_exit main 0
e2e_check_terminal_restored main

mv "$PROG/QUILMAR.DCT.away" "$PROG/QUILMAR.DCT"

# --- NO_COLOR: the input field is set off from the window's text, underlined while typed in.
e2e_start mono NO_COLOR=1
e2e_run mono "cd '$PROG' && ./quilmar"
e2e_wait_for mono "F1 Help"
e2e_type mono "house"
e2e_wait_for mono "house "
e2e_capture_sgr mono | sed -n 8p | grep -qE $'\033\\[([0-9]*;)*4(;[0-9]*)*m(\033\\[[0-9;]*m)*house' ||
  e2e_fail "the field is not underlined without colours: $(e2e_capture_sgr mono | sed -n 8p | cat -v)"
e2e_keys mono F6
e2e_wait_exit mono 0

echo "PASS quilmar"
