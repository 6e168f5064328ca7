#!/bin/sh
# Measures the bundled dictionary of a build tree against the yardsticks of tests/quality/.
# usage: tests/quality/measure.sh [BUILD_DIR] [measure.py options, e.g. --misses 20]
here=$(dirname "$0")
build=${1:-build}
[ $# -gt 0 ] && shift
exec python3 "$here/measure.py" --program "$build/quilmar-dict" --dict "$build/QUILMAR.DCT" "$@"
