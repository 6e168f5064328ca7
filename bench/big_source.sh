#!/usr/bin/env bash
# Writes a dictionary source far too big for QUILMAR.DCT, to measure how quickly and in how
# little memory `quilmar-dict build` refuses it:
#
#   bench/big_source.sh DIR [MEANINGS] [LETTERS]     (defaults: 12000 meanings, 380 letters)
#   /usr/bin/time -v build/quilmar-dict build DIR /tmp/big.DCT
#
# Every meaning has a word of LETTERS random lower-case letters in each of the five
# languages, no notes; the defaults give a meanings.tsv of about 23 MB. Random letters
# barely compress, so the compiled entries would need far more than the 16,777,215 bytes
# that the file's 24-bit offsets reach. The letters come from a fixed seed: the same
# arguments always write the same files. Goal: refused within 10 s, under 1 GB of memory.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 3 ]; then
  echo "usage: $0 DIR [MEANINGS] [LETTERS]" >&2
  exit 2
fi
dir="$1"
meanings="${2:-12000}"
letters="${3:-380}"
mkdir -p "$dir"

printf '# number, then the note in English, French, Spanish, German, Italian\n' > "$dir/notes.tsv"
rm -f "$dir/words.tsv"
LC_ALL=C awk -v meanings="$meanings" -v letters="$letters" 'BEGIN {
  srand(13)
  alphabet = "abcdefghijklmnopqrstuvwxyz"
  print "# number, then English, note, French, note, Spanish, note, German, note, Italian, note"
  for (m = 0; m < meanings; m++) {
    line = m
    for (l = 0; l < 5; l++) {
      word = ""
      for (i = 0; i < letters; i++) word = word substr(alphabet, int(rand() * 26) + 1, 1)
      line = line "\t" word "\t"
    }
    print line
  }
}' > "$dir/meanings.tsv"
echo "wrote $dir: $(wc -c < "$dir/meanings.tsv") bytes of meanings.tsv"
