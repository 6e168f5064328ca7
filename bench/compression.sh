#!/usr/bin/env bash
# Compression of compiled dictionaries against general-purpose compressors.
#
#   bench/compression.sh [BUILD_DIR] [REFERENCE_TOOL]      (default: build)
#
# For the sample source of the tests and for the largest dictionary source in the repo
# (the folder with the most bytes of meanings.tsv, notes.tsv and words.tsv), compiles
# QUILMAR.DCT with quilmar-dict, takes the same entry text (the output of
# `quilmar-dict dump`, one entry a line) and compresses it with gzip -9, xz -9e and
# dictzip. QUILMAR.DCT (the design's file, up to its total_size; the sections behind it
# are shown apart) keeps every entry reachable without decompressing the rest; the
# others do not. Goals: the compiled file at most 1.03 times the dictzip file, and at most
# 1.25 times the xz -9e file. The compiler's time and peak memory are shown for each
# source. With REFERENCE_TOOL (another build's quilmar-dict, say of main), each source is
# compiled with it too, its size and time shown, and bench/same_lookups.sh checks that
# both files answer 1,000 look-ups alike. For each source, build/bench/stream_costs shows
# where the bits of the entry streams go (by entry part, and against an ideal coder of
# the same parse; run it alone for the figures of each symbol class). Rerunnable; writes only into
# BUILD_DIR/bench-compression.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
work="$build/bench-compression"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$build" --target quilmar-dict stream_costs -j "$(nproc 2>/dev/null || echo 2)" > /dev/null
tool="$build/quilmar-dict"
reference="${2:-}"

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
# compile TOOL SOURCE OUT: compiles, and prints the elapsed seconds and peak memory.
compile() {
  /usr/bin/time -f '%e s, peak %M KB' -o "$3.time" "$1" build "$2" "$3" > /dev/null
  cat "$3.time"
}
status=0
for source in "${sources[@]}"; do
  name="${source#"$root"/}"
  out="$work/$(echo "$name" | tr '/' '_')"
  mkdir -p "$out"
  compile_figures=$(compile "$tool" "$source" "$out/QUILMAR.DCT")
  "$tool" dump "$out/QUILMAR.DCT" > "$out/entries.txt"
  entries=$(wc -l < "$out/entries.txt")
  text=$(wc -c < "$out/entries.txt")
  # The design's file ends at total_size (its first three bytes); the sections behind it
  # (checksums, the suggestions' trie) are no part of the entries' compression.
  whole=$(wc -c < "$out/QUILMAR.DCT")
  dct=$(od -An -tu1 -N3 "$out/QUILMAR.DCT" | awk '{ print $1 * 65536 + $2 * 256 + $3 }')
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
    goal_dz=$(awk -v a="$dct" -v b="$dz" 'BEGIN { print (a <= 1.03 * b) ? "met" : "missed" }')
  fi
  echo "    goals: within 1.25 x xz -9e: $goal_xz; within 1.03 x dictzip: $goal_dz"
  echo "    the whole file $whole bytes: $(( whole - dct )) of them the sections behind the design's file"
  echo "    compiled in $compile_figures"
  # Where the stream bits go: by entry part, and against an ideal coder of the same parse.
  "$build/bench/stream_costs" "$source" | sed -n '2,8p' | sed 's/^/    /'
  if [ -n "$reference" ]; then
    ref_figures=$(compile "$reference" "$source" "$out/REFERENCE.DCT")
    ref=$(wc -c < "$out/REFERENCE.DCT")
    echo "    reference: $ref bytes (this build $(( dct - ref )) bytes), compiled in $ref_figures"
    if same=$("$root/bench/same_lookups.sh" "$out/REFERENCE.DCT" "$out/QUILMAR.DCT" "$tool" 2>&1); then
      echo "    $same"
    else
      echo "    look-ups differ from the reference's: $same"
      status=1
    fi
  fi
done
echo "(text: the dump of every entry, one a line, separator as a tab; sizes in bytes; files in $work)"
exit $status
