#!/usr/bin/env bash
# How fast do two builds of quilmar-dict look words up? Both read the same headwords of
# one language (every k-th of the reference dictionary's dump, as lines of standard
# input) in one process each, timed side by side by hyperfine in one run; prints both
# medians and their ratio (reference / candidate: above 1 means the candidate is faster).
#
#   bench/lookup_speed.sh REFERENCE_TOOL REFERENCE.DCT [CANDIDATE_TOOL [CANDIDATE.DCT [LANGUAGE [WORDS]]]]
#
# The candidate defaults to build/quilmar-dict and build/QUILMAR.DCT, the language to fr,
# the count to 5,000 words. A word that is absent or holds no word ends the run with a
# status of 1 or 2, which is no failure here. Needs hyperfine (Debian package hyperfine).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
reference_tool="$1"
reference_dict="$2"
candidate_tool="${3:-$root/build/quilmar-dict}"
candidate_dict="${4:-$root/build/QUILMAR.DCT}"
language="${5:-fr}"
count="${6:-5000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

languages=(en fr es de it)
letter=""
for i in "${!languages[@]}"; do [ "${languages[$i]}" = "$language" ] && letter=$(printf "\\$(printf '%03o' $(( 65 + i )))"); done
[ -n "$letter" ] || { echo "lookup_speed.sh: unknown language $language" >&2; exit 2; }

"$reference_tool" dump "$reference_dict" |
  LC_ALL=C awk -F'\t' -v letter="$letter" 'substr($1, 1, 1) == letter { print substr($1, 2) }' > "$work/all"
total=$(wc -l < "$work/all")
step=$(( total / count > 0 ? total / count : 1 ))
awk -v step="$step" -v count="$count" 'NR % step == 0 && taken++ < count' "$work/all" > "$work/words"

hyperfine --ignore-failure --warmup 2 --runs 20 --export-json "$work/times.json" \
  -n reference "$reference_tool lookup --dict $reference_dict --from $language - < $work/words" \
  -n candidate "$candidate_tool lookup --dict $candidate_dict --from $language - < $work/words" > /dev/null
python3 - "$work/times.json" "$(wc -l < "$work/words")" <<'PY'
import json, sys
runs = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
words = sys.argv[2]
print(f"{words} look-ups in one process: reference {runs['reference'] * 1000:.1f} ms, "
      f"candidate {runs['candidate'] * 1000:.1f} ms, ratio {runs['reference'] / runs['candidate']:.2f}")
PY
