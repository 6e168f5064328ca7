#!/usr/bin/env bash
# Do two builds of quilmar-dict suggest alike? Makes misspellings of headwords of every
# language of a dictionary (a neighbour swap, a dropped letter, a doubled letter or a
# changed letter, in turn), looks each up with both programs from its language and
# compares the output byte for byte.
#
#   bench/same_suggestions.sh REFERENCE_TOOL [CANDIDATE_TOOL] [DICTIONARY.DCT] [PER_LANGUAGE]
#
# The candidate defaults to build/quilmar-dict, the dictionary to build/QUILMAR.DCT and
# the count to 100 words a language. Exit status 0 when both answer the same.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
reference="$1"
candidate="${2:-$root/build/quilmar-dict}"
dictionary="${3:-$root/build/QUILMAR.DCT}"
per_language="${4:-100}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$reference" dump "$dictionary" > "$work/dump"
languages=(en fr es de it)

# Only ASCII letters are edited (byte by byte), so the words stay valid UTF-8.
for index in 0 1 2 3 4; do
  letter=$(printf "\\$(printf '%03o' $(( 65 + index )))")
  LC_ALL=C awk -F'\t' -v letter="$letter" -v want="$per_language" '
    substr($1, 1, 1) == letter && length($1) > 4 && $1 !~ / / { words[n++] = substr($1, 2) }
    END {
      if (n == 0) exit
      step = int(n / want); if (step < 1) step = 1
      made = 0
      for (i = 0; i < n && made < want; i += step) {
        w = words[i]; len = length(w); p = (i % (len - 1)) + 1
        a = substr(w, p, 1); b = substr(w, p + 1, 1)
        if (a !~ /[a-z]/ || b !~ /[a-z]/) continue
        kind = made % 4
        if (kind == 0) out = substr(w, 1, p - 1) b a substr(w, p + 2)
        else if (kind == 1) out = substr(w, 1, p - 1) substr(w, p + 1)
        else if (kind == 2) out = substr(w, 1, p) a substr(w, p + 1)
        else out = substr(w, 1, p - 1) (a == "e" ? "a" : "e") substr(w, p + 1)
        print out; made++
      }
    }' "$work/dump" > "$work/words.$index"
done

run() {  # run TOOL OUTPUT
  : > "$2"
  for index in 0 1 2 3 4; do
    [ -s "$work/words.$index" ] || continue
    "$1" lookup --dict "$dictionary" --from "${languages[$index]}" - < "$work/words.$index" >> "$2" 2>&1 || true
  done
}
run "$reference" "$work/reference.out"
run "$candidate" "$work/candidate.out"
words=$(cat "$work"/words.* | wc -l)
suggested=$(grep -c 'did you mean' "$work/reference.out" || true)
if cmp -s "$work/reference.out" "$work/candidate.out"; then
  echo "same suggestions: $words misspelt words ($suggested with suggestions), $(wc -c < "$work/reference.out") bytes of output"
else
  echo "same_suggestions.sh: the suggestions differ:" >&2
  diff "$work/reference.out" "$work/candidate.out" | head -20 >&2
  exit 1
fi
