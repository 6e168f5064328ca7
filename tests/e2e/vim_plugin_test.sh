# The vim/neovim plugin as `make install` puts it (a staged install for PREFIX /usr):
# in vim and in neovim, in tmux, :QuilmarLookup on "house" shows its rows in a popup or
# floating window, <Leader>qr replaces the word with the French translation, and one
# `u` brings "house" back.
source "$(dirname "$0")/lib.sh" "$1"

STAGE="$E2E_TMP/stage"
DESTDIR="$STAGE" cmake --install "$E2E_BUILD" --prefix /usr > "$E2E_TMP/install.log" 2>&1 ||
  e2e_fail "cmake --install failed: $(cat "$E2E_TMP/install.log")"
for dir in share/vim/vimfiles share/nvim/site; do
  for file in plugin/quilmar.vim autoload/quilmar.vim; do
    [ -f "$STAGE/usr/$dir/$file" ] || e2e_fail "$dir/$file is not installed"
  done
done
[ "$(readlink "$STAGE/usr/bin/quilmar-lsp")" = "../lib/quilmar/quilmar-lsp" ] || e2e_fail "bin/quilmar-lsp is not installed"

printf 'The old house by the river.\nA second line.\n' > "$E2E_TMP/notes.txt"

check_editor() {  # check_editor SESSION COMMAND RUNTIME_DIR
  local name=$1 editor=$2 runtime=$3
  # A user of their own, without a vimrc or init file: the editor's defaults and the
  # plugins of its runtime path (--clean would load no plugins at all).
  mkdir -p "$E2E_TMP/home-$name"
  e2e_start "$name" HOME="$E2E_TMP/home-$name"
  e2e_run "$name" "$editor -i NONE --cmd 'set rtp^=$runtime' --cmd \"let g:quilmar_dict_program = '$STAGE/usr/bin/quilmar-dict'\" $E2E_TMP/notes.txt"
  e2e_wait_for "$name" "The old house by the river."
  e2e_type "$name" ":call cursor(1, 10)"
  e2e_keys "$name" Enter
  e2e_type "$name" ":QuilmarLookup"
  e2e_keys "$name" Enter
  e2e_wait_for "$name" "house (English)  result 1 of" 10 "the popup of $editor"
  e2e_wait_for "$name" "French   maison  (noun, feminine)"
  e2e_type "$name" '\qr'
  e2e_wait_for "$name" "The old maison by the river." 10 "the replacement in $editor"
  e2e_wait_gone "$name" "result 1 of"
  e2e_type "$name" "u"
  e2e_wait_for "$name" "The old house by the river." 10 "one undo in $editor"
  # The capital of a word at a sentence's start is kept.
  e2e_type "$name" ":call cursor(1, 1)"
  e2e_keys "$name" Enter
  e2e_type "$name" ":QuilmarReplace es"
  e2e_keys "$name" Enter
  e2e_wait_for "$name" "El old house by the river." 10 "The in Spanish"
  e2e_type "$name" ":q!"
  e2e_keys "$name" Enter
  e2e_wait_exit "$name" 0
}

check_editor vim vim "$STAGE/usr/share/vim/vimfiles"
check_editor nvim nvim "$STAGE/usr/share/nvim/site"
echo "PASS"
