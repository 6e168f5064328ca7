# The install: `cmake --install --strip` (as `make install` runs it) into a staging directory (DESTDIR) for PREFIX /usr, then
# the installed copy run as a user would run it: the links in bin/ lead to the programs
# and their data in lib/quilmar/, the man pages read, and the user's files (SWAP.COM,
# QUILMAR.CFG) go to the user's configuration directory while the installed ones stay
# as they were.
source "$(dirname "$0")/lib.sh" "$1"

STAGE="$E2E_TMP/stage"
DESTDIR="$STAGE" cmake --install "$E2E_BUILD" --prefix /usr --strip > "$E2E_TMP/install.log" 2>&1 ||
  e2e_fail "cmake --install failed: $(cat "$E2E_TMP/install.log")"
LIB="$STAGE/usr/lib/quilmar"

# Each program keeps its name in lib/quilmar; the swapper and its configurator are
# quilmar-swap and quilmar-swapsetup in bin/ and as man pages.
for pair in quilmar:quilmar quilmar-dict:quilmar-dict quilmar-lsp:quilmar-lsp swapsetup:quilmar-swapsetup swap:quilmar-swap; do
  program=${pair%%:*} command=${pair##*:}
  [ -x "$LIB/$program" ] || e2e_fail "$LIB/$program is not installed"
  [ "$(readlink "$STAGE/usr/bin/$command")" = "../lib/quilmar/$program" ] ||
    e2e_fail "bin/$command links to $(readlink "$STAGE/usr/bin/$command")"
  [ -f "$STAGE/usr/share/man/man1/$command.1" ] || e2e_fail "no man page $command.1"
done
[ ! -e "$STAGE/usr/bin/swap" ] && [ ! -e "$STAGE/usr/bin/swapsetup" ] || e2e_fail "bin/ holds swap or swapsetup"
# make install strips the programs, as this install does.
for program in quilmar quilmar-dict quilmar-lsp swapsetup swap; do
  readelf -S "$LIB/$program" | grep -qF .symtab && e2e_fail "$program is not stripped"
done
for data in QUILMAR.DCT QUILMAR.TXT SWAP.COM INSTALLED; do
  [ -f "$LIB/$data" ] || e2e_fail "$LIB/$data is not installed"
done
[ ! -e "$LIB/QUILMAR.CFG" ] || e2e_fail "a QUILMAR.CFG was installed"

# The installed SWAP.COM names the look-up program where it will be: /usr/lib/quilmar.
path=$(od -An -v -tu1 -j 30 "$LIB/SWAP.COM" | tr -s ' \n' '\n' | sed '/^$/d' |
  awk 'NR % 2 == 1 { if ($1 == 13 || $1 == 0) exit; printf "%c", $1 + 0 }')
[ "$path" = '\USR\LIB\QUILMAR\QUILMAR.EXE' ] || e2e_fail "the installed SWAP.COM names $path"

# Through the link in bin/, from elsewhere: the dictionary beside the program is found.
out=$(cd / && "$STAGE/usr/bin/quilmar-dict" lookup house)
status=$?
[ "$status" = 0 ] || e2e_fail "installed quilmar-dict lookup house ended with $status: $out"
printf '%s\n' "$out" | grep -q "French      maison" || e2e_fail "installed lookup said: $out"

if command -v man >/dev/null; then
  for page in "$STAGE"/usr/share/man/man1/*.1; do
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || e2e_fail "$page: $warnings"
    MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "^NAME" || e2e_fail "$page does not read as a man page"
  done
fi

# A user's first write: swapsetup makes the user's SWAP.COM from the installed one.
before=$(od -An -v -tx1 "$LIB/SWAP.COM")
USER_HOME="$E2E_TMP/home"
mkdir -p "$USER_HOME"
out=$(cd / && env -u XDG_CONFIG_HOME HOME="$USER_HOME" "$STAGE/usr/bin/quilmar-swapsetup" 7294 /opt/elsewhere </dev/null)
[ "$out" = $'\nSWAP TSR Configured !' ] || e2e_fail "installed swapsetup said: $(printf %q "$out")"
[ "$(od -An -v -tx1 "$LIB/SWAP.COM")" = "$before" ] || e2e_fail "swapsetup wrote the installed SWAP.COM"
USER_SWAP="$USER_HOME/.config/quilmar/SWAP.COM"
[ -f "$USER_SWAP" ] || e2e_fail "no $USER_SWAP"
[ "$(stat -c %a "$USER_HOME/.config/quilmar")" = 700 ] || e2e_fail "the user's directory is not private"
path=$(od -An -v -tu1 -j 30 "$USER_SWAP" | tr -s ' \n' '\n' | sed '/^$/d' |
  awk 'NR % 2 == 1 { if ($1 == 13 || $1 == 0) exit; printf "%c", $1 + 0 }')
[ "$path" = '/OPT/ELSEWHERE\QUILMAR.EXE' ] || e2e_fail "the user's SWAP.COM names $path"

# XDG_CONFIG_HOME, when set, is where the user's files go; quilmar's first run writes
# the prompt language chosen there.
CONFIG="$E2E_TMP/xdg"
e2e_start user HOME="$USER_HOME" XDG_CONFIG_HOME="$CONFIG"
e2e_run user "cd / && $STAGE/usr/bin/quilmar"
e2e_wait_for user "Please Select Prompt Language"
e2e_keys user Enter
e2e_wait_for user "F1 Help"
e2e_type user "house"
e2e_keys user Enter
e2e_wait_for user "maison"
e2e_keys user F6
e2e_wait_exit user 0
[ -f "$CONFIG/quilmar/QUILMAR.CFG" ] || e2e_fail "quilmar did not write $CONFIG/quilmar/QUILMAR.CFG"
[ ! -e "$LIB/QUILMAR.CFG" ] || e2e_fail "quilmar wrote beside the installed program"

echo "install e2e: ok"
