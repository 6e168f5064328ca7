#!/bin/sh
# Regenerates the bundled dictionary source data/dictionary/{meanings,notes,words}.tsv
# from the FreeDict dictionaries of Debian's dict-freedict-* packages.
#   tools/import-freedict.sh [BUILD_DIR]     (default build/)
# Needs the packages dict-freedict-eng-fra dict-freedict-fra-eng dict-freedict-eng-spa
# dict-freedict-spa-eng dict-freedict-eng-deu dict-freedict-deu-eng dict-freedict-eng-ita
# dict-freedict-ita-eng (and zlib1g-dev to build the importer).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target quilmar-import-freedict
"$build/quilmar-import-freedict" "$root/data/dictionary"
