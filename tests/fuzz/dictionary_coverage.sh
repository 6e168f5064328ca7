#!/usr/bin/env bash
# How much of the engine (dictionary/) the dictionary fuzz targets reach: each target is
# run for SECONDS from its corpus in tests/fuzz/corpus, all at once, then its corpus is
# replayed with -print_coverage=1 and the edges in dictionary/ are summed, per target and
# for the targets together (each function's best count over the targets, a lower bound
# of their union).
#
#   tests/fuzz/dictionary_coverage.sh SANITIZE_BUILD [SECONDS]     (default 120)
set -euo pipefail

build="${1:?usage: $0 SANITIZE_BUILD [SECONDS]}"
seconds="${2:-120}"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
targets="fuzz_dictionary fuzz_dict_listing fuzz_compiled_dictionary fuzz_bundled_dictionary"

for t in $targets; do
  mkdir -p "$work/$t"
  cp "$source_dir/tests/fuzz/corpus/$t/"* "$work/$t/" 2>/dev/null || true
  (ASAN_OPTIONS=detect_leaks=0 "$build/fuzz/$t" -max_total_time="$seconds" "$work/$t" >"$work/$t.log" 2>&1
   ASAN_OPTIONS=detect_leaks=0 "$build/fuzz/$t" -runs=0 -print_coverage=1 "$work/$t" >"$work/$t.cov" 2>&1) &
done
wait

python3 - "$work" "$source_dir/dictionary/" $targets <<'PY'
import re, sys
work, engine, targets = sys.argv[1], sys.argv[2], sys.argv[3:]
line_re = re.compile(r'^(?:UN)?COVERED_FUNC: hits: \d+ edges: (\d+)/(\d+) (.*) (/\S+):(\d+)$')
def load(target):
    found = {}
    for line in open(f'{work}/{target}.cov', errors='replace'):
        m = line_re.match(line.strip())
        if m and m.group(4).startswith(engine):
            key = (m.group(4), m.group(5), m.group(3))
            found[key] = (max(int(m.group(1)), found.get(key, (0, 0))[0]), int(m.group(2)))
    return found
data = {t: load(t) for t in targets}
def together(ts):
    best = {}
    for t in ts:
        for key, (covered, edges) in data[t].items():
            best[key] = (max(covered, best.get(key, (0, edges))[0]), edges)
    return sum(v[0] for v in best.values()), sum(v[1] for v in best.values())
for t in targets:
    c, n = together([t])
    print(f'{t}: {c}/{n} edges of dictionary/ ({100 * c / max(n, 1):.1f}%)')
for name, ts in (('fuzz_dictionary + fuzz_dict_listing', targets[:2]), ('all four', targets)):
    c, n = together(ts)
    print(f'{name}: {c}/{n} ({100 * c / max(n, 1):.1f}%)')
PY
