#!/bin/sh
# What a glossary in the engine's first slot costs a look-up: runs bench_glossary_slots
# (the same look-ups with the bundled dictionary alone and with a glossary opened before
# it, in one run) and prints each pair's times and ratio.
# Usage: bench/glossary_slots.sh [BUILD_DIR]   (default build)
set -eu
BUILD=${1:-build}
"$BUILD/bench/bench_glossary_slots" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null | awk -F, '
  /_median"/ { name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); t[name] = $3 }
  END {
    split("Words SameWord", pairs, " ")
    for (i = 1; i <= 2; i++) {
      p = pairs[i]; a = t["BM_" p "BundledAlone"]; g = t["BM_" p "WithGlossary"]
      printf "%-9s bundled alone %9.0f ns   with glossary %9.0f ns   ratio %.2f\n", p, a, g, g / a
    }
  }'
