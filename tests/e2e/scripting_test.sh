# The programs for scripts and for misspelt words, on the bundled dictionary: --help and
# --version without a terminal, `quilmar-dict lookup --json` read back by a JSON parser,
# words from standard input, the "did you mean" line, and in tmux the pick list of a
# misspelt word offering the right word first.
source "$(dirname "$0")/lib.sh" "$1"

QUILMAR="$E2E_BUILD/quilmar"
DICT_TOOL="$E2E_BUILD/quilmar-dict"
for f in "$QUILMAR" "$DICT_TOOL" "$E2E_BUILD/swapsetup" "$E2E_BUILD/swap" "$E2E_BUILD/QUILMAR.DCT" "$E2E_BUILD/QUILMAR.TXT"; do
  [ -e "$f" ] || e2e_fail "$f is not built"
done
command -v python3 >/dev/null || e2e_fail "python3 is needed to read the JSON back"

# --- --help and --version print and exit 0 with no terminal at all (setsid: none to take).
for program in quilmar quilmar-dict swapsetup swap; do
  out=$(setsid "$E2E_BUILD/$program" --version </dev/null 2>&1) || e2e_fail "$program --version failed: $out"
  [ "$out" = "$program 1.10" ] || e2e_fail "$program --version printed: $out"
done
for program in quilmar swapsetup swap; do
  out=$(setsid "$E2E_BUILD/$program" --help </dev/null 2>&1) || e2e_fail "$program --help failed: $out"
  case "$out" in "usage: $program"*) ;; *) e2e_fail "$program --help printed: $out" ;; esac
done
for command in build lookup dump stats check; do
  "$DICT_TOOL" "$command" --help >/dev/null || e2e_fail "quilmar-dict $command --help failed"
done

# --- JSON Lines from standard input, parsed back.
echo house | "$DICT_TOOL" lookup --json > "$E2E_TMP/house.json" || e2e_fail "lookup --json of house failed"
python3 - "$E2E_TMP/house.json" <<'PY' || e2e_fail "the JSON of house: $(cat "$E2E_TMP/house.json")"
import json, sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
assert len(lines) == 1, lines
word = json.loads(lines[0])
assert word["word"] == "house" and word["found"] is True, word
french = [row["translation"] for result in word["results"] for row in result["rows"] if row["language"] == "fr"]
assert "maison" in french, french
PY

printf 'recieve\nHaus\n' | "$DICT_TOOL" lookup --from any --json > "$E2E_TMP/any.json"
[ $? -eq 1 ] || e2e_fail "an absent word among the lines should give exit status 1"
python3 - "$E2E_TMP/any.json" <<'PY' || e2e_fail "the JSON of --from any: $(cat "$E2E_TMP/any.json")"
import json, sys
recieve, haus = (json.loads(line) for line in open(sys.argv[1], encoding="utf-8"))
assert recieve["found"] is False and recieve["results"] == [], recieve
assert recieve["suggestions"][0] == {"word": "receive", "language": "en", "distance": 1}, recieve["suggestions"]
assert any(w["language"] == "fr" for w in recieve["nearby"]), "nearby words of every language"
assert haus["results"][0]["found_in"] == ["de"], haus
PY

# --- Exit codes of their own: standard output that cannot be written (5), a line that
# holds no word (4), a damaged dictionary (3), -V for the version.
"$DICT_TOOL" lookup house > /dev/full 2>/dev/null
status=$?
[ "$status" = 5 ] || e2e_fail "lookup into a full disk ended with $status"
printf '123\n' | "$DICT_TOOL" lookup > /dev/null 2>&1
status=$?
[ "$status" = 4 ] || e2e_fail "a line without a word ended with $status"
cp "$E2E_BUILD/QUILMAR.DCT" "$E2E_TMP/bad.DCT"
printf '\xbf' | dd of="$E2E_TMP/bad.DCT" bs=1 seek=450 conv=notrunc 2>/dev/null
out=$("$DICT_TOOL" lookup --dict "$E2E_TMP/bad.DCT" house 2>&1)
status=$?
[ "$status" = 3 ] && [[ "$out" == *"bad.DCT: is damaged"* ]] || e2e_fail "a damaged dictionary: status $status, $out"
"$DICT_TOOL" check "$E2E_BUILD/QUILMAR.DCT" > /dev/null || e2e_fail "check refuses the bundled dictionary"
"$DICT_TOOL" check "$E2E_TMP/bad.DCT" > /dev/null 2>&1 && e2e_fail "check passes a damaged dictionary"
[ "$("$DICT_TOOL" -V)" = "$("$DICT_TOOL" --version)" ] || e2e_fail "-V is not --version"

# --- The "did you mean" line.
out=$("$DICT_TOOL" lookup recieve)
[ $? -eq 1 ] || e2e_fail "recieve should be absent"
echo "$out" | grep -q '^  did you mean: receive' || e2e_fail "no suggestion of receive: $out"
echo "$out" | grep -q '^  nearby words: ' || e2e_fail "no nearby line: $out"
# Hauses is found as an inflected form, or else Haus is suggested.
"$DICT_TOOL" lookup --from de Hauses | grep -qE '^  (German +Haus |did you mean: .*\bHaus\b)' ||
  e2e_fail "Hauses neither finds nor suggests Haus"
"$DICT_TOOL" lookup --from fr maisn | grep -q '^  did you mean: .*\bmaison\b' || e2e_fail "maisn does not suggest maison"

# --- In the look-up program: recieve, Enter, and receive is offered first.
PROG="$E2E_TMP/prog"
mkdir -p "$PROG"
cp "$QUILMAR" "$E2E_BUILD/QUILMAR.DCT" "$E2E_BUILD/QUILMAR.TXT" "$PROG/"
# Prompts in English, English typed, French the target.
printf '\005\000\000\000\001\000\001\000\001\000\000\000' > "$PROG/QUILMAR.CFG"
e2e_start main
e2e_run main "cd '$PROG' && ./quilmar"
e2e_wait_for main "F1 Help"
e2e_type main "recieve"
e2e_wait_for main "recieve "
e2e_keys main Enter
e2e_wait_for main "receive"
screen=$(e2e_capture main)
first=$(echo "$screen" | grep -n '│ receive ' | head -1 | cut -d: -f1)
[ -n "$first" ] || e2e_fail "receive is not in the list"
# Up to five suggestions, the separator row, then the nearby words.
separator=$(echo "$screen" | grep -n '│─────────────────────────│' | head -1 | cut -d: -f1)
[ -n "$separator" ] && [ "$separator" -gt "$first" ] && [ "$separator" -le $((first + 5)) ] ||
  e2e_fail "no separator row below the suggestions"
echo "$screen" | sed -n "$((separator + 1))p" | grep -qE '│ [[:alpha:]]' || e2e_fail "the nearby words do not follow"
e2e_keys main Enter
# receive's first result, whatever the bundled dictionary's numbering makes it: its French word.
first_french=$("$DICT_TOOL" lookup --from en receive | sed -n 's/^  French  *\([^ ]*\).*/\1/p' | head -1)
[ -n "$first_french" ] || e2e_fail "receive has no French word in quilmar-dict lookup"
e2e_wait_for main "$first_french"
e2e_keys main F6
e2e_wait_exit main 0
e2e_check_terminal_restored main
echo "PASS"
