#!/usr/bin/env bash
# Do two compiled dictionaries, or two builds of quilmar-dict, answer alike? Looks up the
# same 1,000 words in both, as text and as JSON, and compares the output byte for byte,
# and compares the dumps of every entry.
#
#   bench/same_lookups.sh REFERENCE.DCT CANDIDATE.DCT [QUILMAR_DICT [REFERENCE_QUILMAR_DICT]]
#
# The words come from the reference's dump: every k-th headword of each language (so
# that 1,000 are taken in all), each looked up from its language with a prompt language
# that changes from word to word, plus every 20th of them with an 'x' appended, which is
# absent and brings the nearby-word list; every 7th word is also looked up from any
# language. The reference dictionary is read by REFERENCE_QUILMAR_DICT (default: the
# same program as the candidate), so that a change of the program is checked on one
# dictionary given twice. Exit status 0 when both answer the same.
set -euo pipefail

reference="$1"
candidate="$2"
tool="${3:-$(cd "$(dirname "$0")/.." && pwd)/build/quilmar-dict}"
reference_tool="${4:-$tool}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$reference_tool" dump "$reference" > "$work/reference.dump"
"$tool" dump "$candidate" > "$work/candidate.dump"
if ! cmp -s "$work/reference.dump" "$work/candidate.dump"; then
  echo "same_lookups.sh: the dumps differ" >&2
  exit 1
fi

# Headwords by language letter A to E (tab ends the key in a dump line).
languages=(en fr es de it)
prompts=(en fr es de it)
total=$(awk -F'\t' '$1 ~ /^[A-E]/' "$work/reference.dump" | wc -l)
step=$(( total / 1000 > 0 ? total / 1000 : 1 ))
awk -F'\t' -v step="$step" '$1 ~ /^[A-E]/ { if (n++ % step == 0) print $1 }' "$work/reference.dump" |
  head -n 1000 > "$work/keys"

run() {  # run DCT OUTPUT TOOL
  local i=0 key letter word
  : > "$2"
  while IFS= read -r key; do
    letter="${key:0:1}"
    word="${key:1}"
    lang=${languages[$(( $(printf '%d' "'$letter") - 65 ))]}
    prompt=${prompts[$(( i % 5 ))]}
    words=("$word")
    [ $(( i % 20 )) -eq 0 ] && words+=("${word}x")
    for form in text json; do
      json=(); [ "$form" = json ] && json=(--json)
      "$3" lookup --dict "$1" "${json[@]}" --from "$lang" --prompt "$prompt" "${words[@]}" >> "$2" 2>&1 || true
      [ $(( i % 7 )) -eq 0 ] &&
        { "$3" lookup --dict "$1" "${json[@]}" --from any --prompt "$prompt" "${words[@]}" >> "$2" 2>&1 || true; }
    done
    i=$(( i + 1 ))
  done < "$work/keys"
}
run "$reference" "$work/reference.out" "$reference_tool"
run "$candidate" "$work/candidate.out" "$tool"
words=$(wc -l < "$work/keys")
if cmp -s "$work/reference.out" "$work/candidate.out"; then
  echo "same answers: $words words (and $(( (words + 19) / 20 )) absent ones), $(wc -c < "$work/reference.out") bytes of output; dumps equal"
else
  echo "same_lookups.sh: the look-ups differ:" >&2
  diff "$work/reference.out" "$work/candidate.out" | head -20 >&2
  exit 1
fi
