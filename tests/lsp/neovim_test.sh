# Neovim's built-in LSP client, headless, hovers a word through quilmar-lsp and applies
# its code action: the buffer then holds the translation (see neovim/init.lua).
# Usage: neovim_test.sh QUILMAR_LSP QUILMAR.DCT
set -u
command -v nvim >/dev/null || { echo "neovim is not installed"; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/quilmar-nvim.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export QUILMAR_LSP=$1 QUILMAR_DCT=$2 XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
       XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache
timeout 60 nvim --headless -n -i NONE -u "$here/neovim/init.lua" notes.md
status=$?
[ $status -eq 0 ] || { echo "FAIL: nvim ended with status $status"; cat "$work"/cache/nvim/lsp.log 2>/dev/null | tail -20; }
exit $status
