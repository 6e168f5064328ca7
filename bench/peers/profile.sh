#!/usr/bin/env bash
# Where quilmar-dict lookup spends its instructions and system calls: callgrind's
# inclusive instruction counts of the program's stages (start-up before main, static
# initialisers, opening the dictionary and its entry count, the look-ups with their index
# walk and symbol decoding, the output) and strace's count of file reads, for one word
# and for 1,000 words. Complements run.sh, whose times
# these counts explain.
#
# usage: bench/peers/profile.sh [BUILD_DIR] [SOURCE_DIR]   (defaults build/, data/dictionary/)
# Debian packages it needs (installed when run as root and missing):
PACKAGES="valgrind strace python3"
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:-$root/build}")
source_dir=$(realpath -m "${2:-$root/data/dictionary}")

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed' || missing="$missing $p"
done
if [ -n "$missing" ]; then
  [ "$(id -u)" = 0 ] || { echo "profile: install:$missing" >&2; exit 1; }
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
fi

[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target quilmar-dict >/dev/null

tmp=$(mktemp -d /tmp/quilmar-profile.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
"$build/quilmar-dict" build "$source_dir" "$tmp/QUILMAR.DCT" >/dev/null
python3 "$here/to_peers.py" "$source_dir" "$tmp/peers" 2>/dev/null
mapfile -t words <"$tmp/peers/words/found.txt"
one=$(cat "$tmp/peers/words/found1.txt")

qdict="$build/quilmar-dict"
runs=""
for count in 1 1000; do
  args=("$one"); [ "$count" = 1000 ] && args=("${words[@]}")
  key="words-$count"
  valgrind --tool=callgrind --callgrind-out-file="$tmp/$key.cg" \
    "$qdict" lookup --dict "$tmp/QUILMAR.DCT" "${args[@]}" >/dev/null 2>"$tmp/$key.vg" || true
  callgrind_annotate --inclusive=yes --auto=no --threshold=100 "$tmp/$key.cg" >"$tmp/$key.txt" 2>/dev/null
  strace -f -c -o "$tmp/$key.strace" "$qdict" lookup --dict "$tmp/QUILMAR.DCT" "${args[@]}" \
    >/dev/null 2>&1 || true
  runs="$runs $key"
done

python3 - "$tmp" "$one" $runs <<'EOF'
import re, sys
folder, word, runs = sys.argv[1], sys.argv[2], sys.argv[3:]

# (label, patterns): the first pattern found gives the stage's inclusive count.
STAGES = [
    ("whole process", [r"PROGRAM TOTALS"]),
    ("main", [r":main \["]),
    ("  static initialisers (iostream)", [r"ios_base::Init::Init\(\)"]),
    ("  opening the dictionary", [r"DictionaryEngine::open_dictionary\("]),
    ("    its entry count by probing", [r"probe_entry_count\(", r"numbered_entry_exists\("]),
    ("  look-ups (lookup command, opening excluded)", [r"run_lookup\("]),
    ("    meaning numbers (collect_meaning_numbers)", [r"collect_meaning_numbers\("]),
    ("    meanings and notes (fetch_meaning)", [r"fetch_meaning\("]),
    ("    output (ostream inserts)", [r"__ostream_insert<"]),
    ("  every search (find_entry, probing included)", [r"dictionary::find_entry\("]),
    ("    first-level records read (index_record)", [r"dictionary::index_record\("]),
    ("    stream decoding (scan_stream)", [r"dictionary::scan_stream\("]),
    ("      symbols (read_symbol)", [r"dictionary::read_symbol\("]),
    ("      match rules (test_match)", [r"dictionary::test_match\("]),
]


def counts(key):
    lines = open(f"{folder}/{key}.txt", encoding="utf-8", errors="replace").read().splitlines()
    out = {}
    for label, patterns in STAGES:
        for pattern in patterns:
            best = None
            for line in lines:
                m = re.match(r"^\s*([\d,]+) \(", line)
                if m and re.search(pattern, line):
                    value = int(m.group(1).replace(",", ""))
                    best = value if best is None else max(best, value)
            if best is not None:
                out[label] = best
                break
    look = "  look-ups (lookup command, opening excluded)"
    if look in out and "  opening the dictionary" in out:
        out[look] -= out["  opening the dictionary"]
    if "whole process" in out and "main" in out:
        out["before main (loader, libc start)"] = out["whole process"] - out["main"]
    return out


def preads(key):
    total = 0
    for line in open(f"{folder}/{key}.strace"):
        parts = line.split()
        if len(parts) >= 5 and parts[-1] in ("pread64", "read"):
            total += int(parts[3])
    return total


table = {key: counts(key) for key in runs}
labels = ["whole process", "before main (loader, libc start)"] + [s[0] for s in STAGES[1:]]
print(f"quilmar-dict lookup, instructions (callgrind, inclusive): one word \"{word}\", and 1,000 words")
print(f"  {'':<46}" + "".join(f"{k:>16}" for k in runs))
for label in labels:
    cells = []
    for key in runs:
        v = table[key].get(label)
        cells.append("-" if v is None else f"{v:,}")
    print(f"  {label:<46}" + "".join(f"{c:>16}" for c in cells))
print(f"  {'file reads (read + pread64 calls)':<46}" + "".join(f"{preads(k):>16,}" for k in runs))
EOF
