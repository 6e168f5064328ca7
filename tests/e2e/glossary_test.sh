# The user's glossary on a real terminal: a meaning added with quilmar-dict add is shown
# first by the look-up program, labelled as the user's, and by quilmar-dict lookup; a
# glossary with a syntax error is named on the message row, and house still finds maison.
# The program directory is a temporary copy, so the user's own files are never touched.
source "$(dirname "$0")/lib.sh" "$1"

PROG="$E2E_TMP/prog"
e2e_quilmar_dir "$PROG"
cp "$E2E_BUILD/quilmar-dict" "$PROG/quilmar-dict"
# English typed, French marked; no first-run choice.
printf '\005\000\000\000\001\000\001\000\001\000\000\000' > "$PROG/QUILMAR.CFG"

"$PROG/quilmar-dict" add --en "ice cream" --fr glace --es helado --de Speiseeis --it gelato >/dev/null ||
  e2e_fail "quilmar-dict add failed"
"$PROG/quilmar-dict" add --en house --fr bicoque >/dev/null || e2e_fail "quilmar-dict add failed"
[ -f "$PROG/GLOSSARY.DCT" ] || e2e_fail "add wrote no GLOSSARY.DCT"

out=$("$PROG/quilmar-dict" lookup house)
first=$(printf '%s\n' "$out" | sed -n 1p)
[ "$first" = "house: result 1 of 2, meaning 1 of your glossary" ] || e2e_fail "lookup house began with: $first"
printf '%s\n' "$out" | grep -q "maison" || e2e_fail "lookup house lost maison: $out"

e2e_start main
e2e_run main "cd '$PROG' && ./quilmar"
e2e_wait_for main "F1 Help"
e2e_type main "ice cream"
e2e_keys main Enter
e2e_wait_for main "[your glossary]" 10 "the glossary's meaning labelled"
e2e_wait_for main "glace"
e2e_capture main | grep -q "Speiseeis" || e2e_fail "the German row is missing"
# house: the glossary's meaning first, then the bundled one after Enter.
e2e_type main "house"
e2e_keys main Enter
e2e_wait_for main "bicoque"
e2e_keys main Enter
e2e_wait_for main "maison"
# A word neither has: the glossary's headwords are among the nearby words offered.
e2e_type main "icezzz"
e2e_keys main Enter
e2e_wait_for main "ice cream" 10 "the glossary's word in the nearby list"
e2e_keys main Escape
e2e_wait_gone main "ice cream"
e2e_keys main F6
e2e_wait_exit main 0

# A syntax error: one line on the message row, the bundled dictionary as before.
printf '2\tbroken\n' >> "$PROG/glossary/meanings.tsv"
e2e_run main "./quilmar"
e2e_wait_for main "Glossary not used:" 10 "the glossary's problem on the message row"
e2e_capture main | grep -q "meanings.tsv:4" || e2e_fail "the problem does not name the line"
e2e_type main "house"
e2e_keys main Enter
e2e_wait_for main "maison"
e2e_capture main | grep -q "bicoque" && e2e_fail "a glossary that did not compile was used"
e2e_keys main F6
e2e_wait_exit main 0

out=$("$PROG/quilmar-dict" lookup house 2>&1)
printf '%s\n' "$out" | grep -q "your glossary is not used: .*meanings.tsv:4" || e2e_fail "lookup named no problem: $out"
printf '%s\n' "$out" | grep -q "maison" || e2e_fail "lookup house lost maison: $out"
echo "glossary end-to-end: ok"
