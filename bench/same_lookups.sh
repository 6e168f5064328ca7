#!/usr/bin/env bash
# Do two compiled dictionaries answer alike? Looks up the same 1,000 words in both and
# compares the output byte for byte, and compares the dumps of every entry.
#
#   bench/same_lookups.sh REFERENCE.DCT CANDIDATE.DCT [QUILMAR_DICT]
#
# The words come from the reference's dump: every k-th headword of each language (so
# that 1,000 are taken in all), each looked up from its language with a prompt language
# that changes from word to word, plus every 20th of them with an 'x' appended, which is
# absent and brings the nearby-word list. Exit status 0 when both answer the same.
set -euo pipefail

reference="$1"
candidate="$2"
tool="${3:-$(cd "$(dirname "$0")/.." && pwd)/build/quilmar-dict}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$tool" dump "$reference" > "$work/reference.dump"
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

run() {  # run DCT OUTPUT
  local i=0 key letter word
  : > "$2"
  while IFS= read -r key; do
    letter="${key:0:1}"
    word="${key:1}"
    lang=${languages[$(( $(printf '%d' "'$letter") - 65 ))]}
    prompt=${prompts[$(( i % 5 ))]}
    words=("$word")
    [ $(( i % 20 )) -eq 0 ] && words+=("${word}x")
    "$tool" lookup --dict "$1" --from "$lang" --prompt "$prompt" "${words[@]}" >> "$2" 2>&1 || true
    i=$(( i + 1 ))
  done < "$work/keys"
}
run "$reference" "$work/reference.out"
run "$candidate" "$work/candidate.out"
words=$(wc -l < "$work/keys")
if cmp -s "$work/reference.out" "$work/candidate.out"; then
  echo "same answers: $words words (and $(( (words + 19) / 20 )) absent ones), $(wc -c < "$work/reference.out") bytes of output; dumps equal"
else
  echo "same_lookups.sh: the look-ups differ:" >&2
  diff "$work/reference.out" "$work/candidate.out" | head -20 >&2
  exit 1
fi
