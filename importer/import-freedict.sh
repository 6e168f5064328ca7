#!/bin/sh
# Regenerates the bundled dictionary source data/dictionary/ (meanings.tsv, notes.tsv,
# words.tsv, common-words.tsv) from the FreeDict dictionaries of Debian's dict-freedict-*
# packages, the forms of Apertium's analysers and the hunspell dictionaries (and the
# reviewed list data/forms/irregular-forms.tsv), and gathers the Debian copyright files of every
# package it read into data/dictionary/COPYRIGHT-sources.
#   importer/import-freedict.sh [BUILD_DIR [PACKAGE...]]     (default build/; `make import`
#   passes the packages of the Makefile's IMPORT_PACKAGES)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
[ $# -gt 0 ] && shift
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target quilmar-import-freedict
"$build/quilmar-import-freedict" --forms-list "$root/data/forms/irregular-forms.tsv" \
  --allow-list "$root/data/importer/allowed-spellings.tsv" --sense-order "$root/data/importer/sense-order.tsv" \
  "$root/data/dictionary"
# The Files paragraphs of a package's copyright that cover what the importer reads: the
# FreeDict packages carry the copyright of every FreeDict dictionary, the hunspell ones of
# every LibreOffice dictionary. Packages not named here are kept whole.
read_files() {
  case "$1" in
    dict-freedict-*) echo "debian/* ${1#dict-freedict-}/*" ;;
    hunspell-es) echo "* debian/* dictionaries/es/*" ;;
    hunspell-it) echo "* debian/* dictionaries/it_IT/*" ;;
  esac
}

if [ $# -gt 0 ]; then
  out="$root/data/dictionary/COPYRIGHT-sources"
  {
    echo "Debian copyright files of the packages the dictionary source is made from,"
    echo "as installed under /usr/share/doc/PACKAGE/copyright (see README.md); of a file"
    echo "that covers many dictionaries, the paragraphs of the files read and their licences."
    for package in "$@"; do
      echo
      echo "======================================================================"
      echo "Package: $package $(dpkg-query -W -f='${Version}' "$package" 2>/dev/null || true)"
      echo "======================================================================"
      # The patterns are words of their own, not globs of the shell.
      set -f
      # shellcheck disable=SC2046
      python3 "$root/importer/copyright_excerpt.py" "/usr/share/doc/$package/copyright" $(read_files "$package")
      set +f
    done
  } > "$out.tmp"
  mv "$out.tmp" "$out"
fi
