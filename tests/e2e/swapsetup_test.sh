# swapsetup on a real terminal (tmux): the status window, a change accepted with
# Ctrl-Enter and the bytes it writes into SWAP.COM, Esc at the status window, and the
# unattended run from a shell.
source "$(dirname "$0")/lib.sh" "$1"

SWAPSETUP="$E2E_BUILD/swapsetup"
MAKE_SWAP_COM="$E2E_BUILD/make-swap-com"
[ -x "$SWAPSETUP" ] || e2e_fail "$SWAPSETUP is not built"
[ -x "$MAKE_SWAP_COM" ] || e2e_fail "$MAKE_SWAP_COM is not built"

# The program directory: swapsetup (a copy: through a link it would find the SWAP.COM
# beside the file the link leads to), SWAP.COM pointing at this directory, and a
# stand-in look-up program for the path test.
PROGRAM_DIR="$E2E_TMP/setup"
mkdir -p "$PROGRAM_DIR" "$E2E_TMP/elsewhere"
cp "$SWAPSETUP" "$PROGRAM_DIR/swapsetup"
"$MAKE_SWAP_COM" "$PROGRAM_DIR/SWAP.COM" "$PROGRAM_DIR" || e2e_fail "make-swap-com failed"
echo "stand-in" > "$PROGRAM_DIR/quilmar"
SWAP_COM="$PROGRAM_DIR/SWAP.COM"
# The directory as the settings hold it: upper case, '\' separators.
DOS_DIR=$(printf '%s' "$PROGRAM_DIR" | tr 'a-z/' 'A-Z\\')

# Hex bytes of SWAP.COM from offset $1, $2 bytes, as one string.
bytes_at() { od -An -v -tx1 -j "$1" -N "$2" "$SWAP_COM" | tr -d ' \n'; }

# The characters of the stored path: every other byte behind the marker and the macro
# ($1 = offset of the first path key), up to Enter.
stored_path() {
  od -An -v -tu1 -j "$1" "$SWAP_COM" | tr -s ' \n' '\n' | sed '/^$/d' | awk '
    NR % 2 == 1 { if ($1 == 13 || $1 == 0) exit; printf "%c", $1 + 0 }'
}

# The default file: Word Perfect (3), 2 macro keys, Alt (08h) + Q (10h), at offset 16.
[ "$(bytes_at 16 14)" = "0302081042504154483d005e3102" ] || e2e_fail "default SWAP.COM: $(bytes_at 16 14)"
[ "$(stored_path 30)" = "$DOS_DIR\\QUILMAR.EXE" ] || e2e_fail "default path: $(stored_path 30)"

# --- Interactive: Brief with Ctrl+Z, accepted with Ctrl-Enter (Ctrl-J on a terminal).
e2e_start main
e2e_run main "cd $E2E_TMP/elsewhere && $PROGRAM_DIR/swapsetup"
e2e_wait_for main "[ Current Configuration ]"
e2e_wait_for main "Hot Key Setup =   ALT-Q"
e2e_wait_for main " Word Perfect "
[ "$(e2e_flag main '#{alternate_on}')" = 1 ] || e2e_fail "swapsetup does not use the alternate screen"
e2e_keys main Enter
e2e_wait_for main "[ SWAP Configuration Program ]"
e2e_wait_for main "Select the Program to be supported"
e2e_keys main Up Enter
e2e_wait_for main "(options = AEFGHIJKLMOQSVXYZ)"
e2e_wait_for main "Control Key:      CTRL"
e2e_keys main Tab
e2e_type main "z"
e2e_keys main C-j
e2e_wait_for main "updated to the new settings."
e2e_keys main Space
e2e_wait_exit main 0
e2e_check_terminal_restored main

# Brief (2), 1 macro key, Ctrl (04h) + Z (2Ch); the marker; Alt-Z; the path; Enter; end.
[ "$(bytes_at 16 12)" = "0201042c42504154483d002c" ] || e2e_fail "block after the change: $(bytes_at 16 12)"
[ "$(stored_path 28)" = "$DOS_DIR\\QUILMAR.EXE" ] || e2e_fail "path after the change: $(stored_path 28)"
path_length=$(( ${#DOS_DIR} + 12 ))
[ "$(bytes_at $((28 + 2 * path_length)) 6)" = "0d1c00000000" ] || e2e_fail "block end: $(bytes_at $((28 + 2 * path_length)) 6)"
# The bytes behind the new end keep the end of the old, longer block.
[ "$(bytes_at $((34 + 2 * path_length)) 2)" = "0000" ] || e2e_fail "behind the block"

# --- Esc at the status window: exit 1, nothing written.
before=$(bytes_at 0 512)
e2e_run main "$PROGRAM_DIR/swapsetup"
e2e_wait_for main "[ Current Configuration ]"
e2e_wait_for main "CTRL-Z"
e2e_keys main Escape
e2e_wait_exit main 1
e2e_check_terminal_restored main
[ "$(bytes_at 0 512)" = "$before" ] || e2e_fail "Esc changed SWAP.COM"

# --- Unattended: a new directory, the word processor and hot key kept; status 1.
out=$("$PROGRAM_DIR/swapsetup" 7294 /opt/Quilmar </dev/null)
status=$?
[ "$status" = 1 ] || e2e_fail "unattended run ended with $status"
[ "$out" = $'\nSWAP TSR Configured !' ] || e2e_fail "unattended run said: $(printf %q "$out")"
[ "$(bytes_at 16 12)" = "0201042c42504154483d002c" ] || e2e_fail "unattended block: $(bytes_at 16 12)"
[ "$(stored_path 28)" = '/OPT/QUILMAR\QUILMAR.EXE' ] || e2e_fail "unattended path: $(stored_path 28)"

# Unattended, a directory the settings cannot hold (a blank): refused, nothing written.
before=$(bytes_at 0 512)
out=$("$PROGRAM_DIR/swapsetup" 7294 '/opt/a dir' </dev/null)
status=$?
[ "$status" = 1 ] && [ "$out" = "SWAP program file not updated!" ] || e2e_fail "blank in the directory: $status $(printf %q "$out")"
[ "$(bytes_at 0 512)" = "$before" ] || e2e_fail "a refused directory changed SWAP.COM"

# --- Interactive: the directory typed as a Linux path, '/' and all, accepted with F10.
e2e_run main "cd $E2E_TMP/elsewhere && $PROGRAM_DIR/swapsetup"
e2e_wait_for main "[ Current Configuration ]"
e2e_keys main Enter
e2e_wait_for main "Select the Program to be supported"
e2e_keys main Enter
e2e_wait_for main "Full Path to Quilmar Program file:"
e2e_type main "$PROGRAM_DIR"
e2e_wait_for main "$DOS_DIR"
e2e_keys main F10
e2e_wait_for main "updated to the new settings."
e2e_keys main Space
e2e_wait_exit main 0
[ "$(stored_path 28)" = "$DOS_DIR\\QUILMAR.EXE" ] || e2e_fail "path typed with '/': $(stored_path 28)"

# Without SWAP.COM beside it: one line, status 1, in both modes.
mkdir -p "$E2E_TMP/bare"
cp "$SWAPSETUP" "$E2E_TMP/bare/swapsetup"
out=$("$E2E_TMP/bare/swapsetup" 7294 /opt </dev/null)
status=$?
[ "$status" = 1 ] && [ "$out" = "SWAP program file not found!" ] || e2e_fail "no SWAP.COM: $status $(printf %q "$out")"
e2e_run main "$E2E_TMP/bare/swapsetup"
e2e_wait_for main "SWAP program file not found!"
e2e_wait_exit main 1
e2e_check_terminal_restored main

echo "swapsetup e2e: ok"
