#!/usr/bin/env bash
# Hover latency of quilmar-lsp over a pipe, beside one quilmar-dict lookup process per
# word (see lsp_hover.py), on the prose texts of tests/quality.
#   bench/lsp_hover.sh [BUILD_DIR]      (default build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
exec python3 "$root/bench/lsp_hover.py" "$build/quilmar-lsp" "$build/quilmar-dict" "$build/QUILMAR.DCT" \
  "$root"/tests/quality/prose-*.txt
