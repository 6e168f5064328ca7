#!/usr/bin/env bash
# Compression of compiled dictionaries against general-purpose compressors.
#
#   bench/compression.sh [BUILD_DIR]      (default: build)
#
# For the sample source of the tests and for the largest dictionary source in the repo
# (the folder with the most bytes of meanings.tsv, notes.tsv and words.tsv), compiles
# QUILMAR.DCT with quilmar-dict, takes the same entry text (the output of
# `quilmar-dict dump`, one entry a line) and compresses it with gzip -9, xz -9e and
# dictzip. QUILMAR.DCT keeps every entry reachable without decompressing the rest; the
# others do not. Goals: the compiled file smaller than the dictzip file, and at most
# 1.25 times the xz -9e file. Rerunnable; writes only into BUILD_DIR/bench-compression.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
work="$build/bench-compression"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$build" --target quilmar-dict -j "$(nproc 2>/dev/null || echo 2)" > /dev/null
tool="$build/quilmar-dict"

for program in gzip xz; do
  command -v "$program" > /dev/null || { echo "compression.sh: $program is missing" >&2; exit 1; }
done
have_dictzip=1
command -v dictzip > /dev/null || have_dictzip=0

# The largest source folder of the repo.
largest=""
largest_bytes=0
while IFS= read -r meanings; do
  folder="$(dirname "$meanings")"
  bytes=$(cat "$folder"/meanings.tsv "$folder"/notes.tsv "$folder"/words.tsv 2> /dev/null | wc -c)
  if [ "$bytes" -gt "$largest_bytes" ]; then
    largest="$folder"
    largest_bytes=$bytes
  fi
done < <(find "$root" -name meanings.tsv -not -path "*/build*" -not -path "*/.git/*" | sort)

sources=("$root/tests/builder/sample")
[ -n "$largest" ] && [ "$largest" != "${sources[0]}" ] && sources+=("$largest")

rm -rf "$work"
mkdir -p "$work"
printf '%-24s %8s %9s %9s %9s %9s %9s %8s %12s\n' \
  source entries text QUILMAR.DCT "gzip -9" "xz -9e" dictzip "DCT/xz" "DCT/dictzip"
status=0
for source in "${sources[@]}"; do
  name="${source#"$root"/}"
  out="$work/$(echo "$name" | tr '/' '_')"
  mkdir -p "$out"
  "$tool" build "$source" "$out/QUILMAR.DCT" > /dev/null
  "$tool" dump "$out/QUILMAR.DCT" > "$out/entries.txt"
  entries=$(wc -l < "$out/entries.txt")
  text=$(wc -c < "$out/entries.txt")
  dct=$(wc -c < "$out/QUILMAR.DCT")
  gz=$(gzip -9 -c "$out/entries.txt" | wc -c)
  xzs=$(xz -9e -c "$out/entries.txt" | wc -c)
  if [ "$have_dictzip" = 1 ]; then
    cp "$out/entries.txt" "$out/dictzip.txt"
    dictzip "$out/dictzip.txt"
    dz=$(wc -c < "$out/dictzip.txt.dz")
    dz_ratio=$(awk -v a="$dct" -v b="$dz" 'BEGIN { printf "%.3f", a / b }')
  else
    dz="-"
    dz_ratio="-"
  fi
  xz_ratio=$(awk -v a="$dct" -v b="$xzs" 'BEGIN { printf "%.3f", a / b }')
  printf '%-24s %8s %9s %9s %9s %9s %9s %8s %12s\n' \
    "$name" "$entries" "$text" "$dct" "$gz" "$xzs" "$dz" "$xz_ratio" "$dz_ratio"
  goal_xz=$(awk -v r="$xz_ratio" 'BEGIN { print (r <= 1.25) ? "met" : "missed" }')
  goal_dz="unknown (dictzip missing: apt-get install dictzip)"
  if [ "$have_dictzip" = 1 ]; then
    goal_dz=$(awk -v a="$dct" -v b="$dz" 'BEGIN { print (a < b) ? "met" : "missed" }')
  fi
  echo "    goals: within 1.25 x xz -9e: $goal_xz; smaller than dictzip: $goal_dz"
done
echo "(text: the dump of every entry, one a line, separator as a tab; sizes in bytes; files in $work)"
exit $status
