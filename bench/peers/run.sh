#!/usr/bin/env bash
# Quilmar's dictionary beside the dictionaries writers use today, in one run: the same
# content as a dictd database (dictfmt, dictzip) served by dictd on 127.0.0.1 and read by
# the dict client, as a StarDict dictionary read by sdcv, and as QUILMAR.DCT read by
# quilmar-dict lookup. Measures whole-process look-ups, 1,000 look-ups, peak memory and
# file sizes, on the dictionary source given and on FreeDict eng-fra imported as a
# two-language source, and prints one table with the figures and their ratios. Also
# 10,000 look-ups in one process, and the engine's opening time (bench_dictionary, on the
# source given). Given a smaller source too, also the time per look-up on both and how
# much it grows with the dictionary.
#
# usage: bench/peers/run.sh [BUILD_DIR] [SOURCE_DIR] [SMALLER_SOURCE_DIR]
#   BUILD_DIR   CMake build folder holding (or to hold) quilmar-dict; default build/
#   SOURCE_DIR  dictionary source (meanings.tsv, notes.tsv, words.tsv); default data/dictionary/
#   SMALLER_SOURCE_DIR  a smaller source (for instance an older one) whose time per look-up
#               is set beside SOURCE_DIR's; none by default
# Environment: RUNS (runs per single look-up, default 300), BATCH_RUNS (runs per 1,000
# look-ups, default 20), MANY_RUNS (runs per 10,000 look-ups, default 10), ROUNDS (the runs are spread over this many rounds, default 10),
# JOBS (build jobs, default nproc), KEEP=1 keeps the temporary folder, FREEDICT (folder of the FreeDict files, default
# /usr/share/dictd).
#
# Debian packages it needs (installed when run as root and missing):
PACKAGES="dictd dict dictfmt dictzip sdcv hyperfine time python3 g++ cmake make dict-freedict-eng-fra"
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:-$root/build}")
source_dir=$(realpath -m "${2:-$root/data/dictionary}")
smaller_dir=${3:+$(realpath -m "$3")}
RUNS=${RUNS:-300}
BATCH_RUNS=${BATCH_RUNS:-20}
MANY_RUNS=${MANY_RUNS:-10}
JOBS=${JOBS:-$(nproc)}
FREEDICT=${FREEDICT:-/usr/share/dictd}

say() { echo "peers: $*" >&2; }

install_packages() {
  local missing=""
  for p in $PACKAGES; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed' || missing="$missing $p"
  done
  [ -z "$missing" ] && return
  if [ "$(id -u)" = 0 ]; then
    say "installing$missing"
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
  else
    say "missing Debian packages; install them with: sudo apt-get install -y$missing"
    exit 1
  fi
}

build_quilmar_dict() {
  if [ ! -f "$build/CMakeCache.txt" ]; then
    say "configuring $build"
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$build" -j "$JOBS" --target quilmar-dict >/dev/null
  qdict="$build/quilmar-dict"
  # The engine's own benchmarks, for the opening time; left out when Google Benchmark is
  # missing.
  qbench=""
  if cmake --build "$build" -j "$JOBS" --target bench_dictionary >/dev/null 2>&1 &&
     [ -x "$build/bench/bench_dictionary" ]; then
    qbench="$build/bench/bench_dictionary"
  fi
  [ -x "$qdict" ] || { say "no $qdict"; exit 1; }
}

install_packages
[ -f "$source_dir/meanings.tsv" ] || { say "$source_dir holds no meanings.tsv"; exit 1; }
[ -z "$smaller_dir" ] || [ -f "$smaller_dir/meanings.tsv" ] || { say "$smaller_dir holds no meanings.tsv"; exit 1; }
build_quilmar_dict

tmp=$(mktemp -d /tmp/quilmar-peers.XXXXXX)
chmod 755 "$tmp"  # dictd gives up root and reads its files as the user dictd
dictd_pid=""
cleanup() {
  if [ -n "$dictd_pid" ]; then kill "$dictd_pid" 2>/dev/null || true; wait "$dictd_pid" 2>/dev/null || true; fi
  if [ "${KEEP:-0}" = 1 ]; then say "kept $tmp"; else rm -rf "$tmp"; fi
}
trap cleanup EXIT
results="$tmp/results"
mkdir -p "$results" "$tmp/home"
# sdcv and dict read and write their files under HOME; keep them away from the user's.
export HOME="$tmp/home" SDCV_PAGER=""
export LC_ALL=C.UTF-8

# ---- The bare process: the floor under every whole-process figure ----
printf 'int main() {}\n' >"$tmp/bare.cpp"
g++ -O2 -static -o "$tmp/bare-static" "$tmp/bare.cpp"
g++ -O2 -o "$tmp/bare-dynamic" "$tmp/bare.cpp"  # libc only: g++ leaves out what is unused
g++ -O2 -Wl,--no-as-needed -o "$tmp/bare-libstdcxx" "$tmp/bare.cpp" -lstdc++  # and libstdc++ loaded

# ---- The databases ----
# make_dataset NAME SOURCE: QUILMAR.DCT, the dictd and StarDict databases, word lists.
make_dataset() {
  local name=$1 src=$2 d="$tmp/$1"
  mkdir -p "$d"
  "$qdict" build "$src" "$d/QUILMAR.DCT" >/dev/null
  python3 "$here/to_peers.py" "$src" "$d"
  for db in "$d/dictd/quilmar" "$d/all/dictd/quilmar-all"; do
    (cd "$(dirname "$db")" && dictfmt --utf8 --columns 0 --headword-separator '%%%' --quiet \
      -s "Quilmar bench $name" -u "bench/peers" -c5 "$(basename "$db")" <"$db.c5" && dictzip "$(basename "$db").dict")
  done
  for db in "$d/stardict/quilmar" "$d/all/stardict/quilmar-all"; do dictzip "$db.dict"; done
  chmod -R a+rX "$d"
}

datasets="bundled eng-fra"
declare -A sources=([bundled]="$source_dir" [eng-fra]="$tmp/eng-fra-source")
mkdir -p "$tmp/eng-fra-source"
python3 "$here/from_freedict.py" "$FREEDICT/freedict-eng-fra.index" "$FREEDICT/freedict-eng-fra.dict.dz" \
  "$tmp/eng-fra-source"
for name in $datasets; do make_dataset "$name" "${sources[$name]}"; done
# The smaller source: only quilmar-dict is timed on it (its peers' databases go unused).
growth=""
if [ -n "$smaller_dir" ]; then
  sources[smaller]="$smaller_dir"
  make_dataset smaller "$smaller_dir"
  growth="bundled smaller"
fi

# ---- dictd on a free port of 127.0.0.1, with its own configuration ----
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
{
  printf 'global {\n  listen_to 127.0.0.1\n  port %s\n  pid_file %s\n}\n' "$port" "$tmp/dictd.pid"
  for name in $datasets; do
    printf 'database %s {\n  data "%s"\n  index "%s"\n}\n' "$name" "$tmp/$name/dictd/quilmar.dict.dz" \
      "$tmp/$name/dictd/quilmar.index"
  done
} >"$tmp/dictd.conf"
dictd -c "$tmp/dictd.conf" -d nodetach --locale C.UTF-8 >"$tmp/dictd.log" 2>&1 &
dictd_pid=$!
for _ in $(seq 100); do
  dict -h 127.0.0.1 -p "$port" -D >/dev/null 2>&1 && break
  kill -0 "$dictd_pid" 2>/dev/null || { cat "$tmp/dictd.log" >&2; say "dictd did not start"; exit 1; }
  sleep 0.1
done

# ---- Checks: every program finds the words and misses the absent one ----
check() {  # check WHAT EXPECTED ACTUAL
  [ "$2" = "$3" ] || { say "check failed: $1 (expected $2, got $3)"; exit 1; }
}
for name in $datasets; do
  d="$tmp/$name"
  found1=$(cat "$d/words/found1.txt"); absent1=$(cat "$d/words/absent1.txt")
  mapfile -t words <"$d/words/found.txt"
  printf '%s\n' "$found1" "$absent1" >"$results/$name.words"
  rc=0; "$qdict" lookup --dict "$d/QUILMAR.DCT" "${words[@]}" >/dev/null || rc=$?
  check "$name: quilmar-dict finds the 1,000 words" 0 "$rc"
  mapfile -t many <"$d/words/found10k.txt"
  rc=0; "$qdict" lookup --dict "$d/QUILMAR.DCT" "${many[@]}" >/dev/null || rc=$?
  check "$name: quilmar-dict finds the 10,000 words" 0 "$rc"
  rc=0; "$qdict" lookup --dict "$d/QUILMAR.DCT" "$absent1" >/dev/null || rc=$?
  check "$name: quilmar-dict misses $absent1" 1 "$rc"
  missed=$(sdcv -n -x -e --data-dir "$d/stardict" "${words[@]}" 2>/dev/null | grep -c '^Nothing similar' || true)
  check "$name: sdcv finds the 1,000 words" 0 "$missed"
  sdcv -n -x --data-dir "$d/stardict" "$absent1" 2>/dev/null | grep -q "similar to $absent1" ||
    { say "$name: sdcv answers nothing for $absent1"; exit 1; }
  sdcv -n -x -e --data-dir "$d/stardict" "$absent1" 2>/dev/null | grep -q '^Nothing similar' ||
    { say "$name: sdcv finds $absent1"; exit 1; }
  rc=0; dict -h 127.0.0.1 -p "$port" -d "$name" "$found1" >/dev/null 2>&1 || rc=$?
  check "$name: dict finds $found1" 0 "$rc"
  rc=0; dict -h 127.0.0.1 -p "$port" -d "$name" "$absent1" >/dev/null 2>&1 || rc=$?
  [ "$rc" = 20 ] || [ "$rc" = 21 ] || { say "$name: dict does not miss $absent1 (exit $rc)"; exit 1; }
done
# What the 10,000 look-ups of each source print: bytes and results, so that the time per
# look-up can be judged by the work in it.
for name in $growth; do
  d="$tmp/$name"
  rc=0; "$qdict" lookup --dict "$d/QUILMAR.DCT" - <"$d/words/found10k.txt" >"$tmp/$name.10000.out" || rc=$?
  check "$name: quilmar-dict finds the 10,000 words" 0 "$rc"
  {
    echo "lookups $(wc -l <"$d/words/found10k.txt")"
    echo "distinct $(sort -u "$d/words/found10k.txt" | wc -l)"
    echo "bytes $(wc -c <"$tmp/$name.10000.out")"
    echo "results $(grep -c ': result [0-9]* of ' "$tmp/$name.10000.out")"
    echo "meanings $(grep -vc '^#' "${sources[$name]}/meanings.tsv")"
    echo "file $(stat -c %s "$d/QUILMAR.DCT")"
  } >"$results/growth-$name.sizes"
done
[ -z "$growth" ] || echo "$growth" >"$results/growth.names"
say "checks passed; measuring (RUNS=$RUNS, BATCH_RUNS=$BATCH_RUNS)"

# ---- Measurements ----
# Every timing is taken in ROUNDS rounds, the programs in turn within each round, so that
# a change of load on the machine falls on all of them alike; the report takes the median
# of all the runs of a command.
ROUNDS=${ROUNDS:-10}
jobs=()     # "KEY<TAB>RUNS<TAB>COMMAND" per timing
add_job() { jobs+=("$1"$'\t'"$2"$'\t'"$3"); }
run_jobs() {
  local round job key runs command
  for round in $(seq "$ROUNDS"); do
    say "round $round of $ROUNDS"
    for job in "${jobs[@]}"; do
      IFS=$'\t' read -r key runs command <<<"$job"
      hyperfine -N -i --style none --warmup 3 --runs "$(( (runs + ROUNDS - 1) / ROUNDS ))" \
        --export-json "$results/$key.$round.json" "$command" >/dev/null 2>&1
    done
  done
}
# peak KEY COMMAND...: maximum resident set size in kB, the median of five runs.
peak() {
  local key=$1; shift
  for _ in 1 2 3 4 5; do /usr/bin/time -f '%M' -o "$tmp/rss" "$@" >/dev/null 2>&1 || true; cat "$tmp/rss"; done |
    sort -n | sed -n 3p >"$results/$key.rss"
}

for bare in bare-static bare-dynamic bare-libstdcxx; do
  add_job "$bare" "$RUNS" "$tmp/$bare"
  peak "$bare" "$tmp/$bare"
done
programs="quilmar sdcv dict"
for name in $datasets; do
  d="$tmp/$name"
  found1=$(cat "$d/words/found1.txt"); absent1=$(cat "$d/words/absent1.txt")
  mapfile -t words <"$d/words/found.txt"
  mapfile -t many <"$d/words/found10k.txt"
  declare -A cmd=([quilmar]="$qdict lookup --dict $d/QUILMAR.DCT"
                  [sdcv]="sdcv -n -x --data-dir $d/stardict" [dict]="dict -h 127.0.0.1 -p $port -d $name")
  for p in $programs; do
    add_job "$name-$p-found" "$RUNS" "${cmd[$p]} $found1"
    add_job "$name-$p-absent" "$RUNS" "${cmd[$p]} $absent1"
    [ "$p" = dict ] && continue
    add_job "$name-$p-1000" "$BATCH_RUNS" "${cmd[$p]} ${words[*]}"
    add_job "$name-$p-10000" "$MANY_RUNS" "${cmd[$p]} ${many[*]}"
  done
  # dict waits for a delayed acknowledgement (about 40 ms) after each word of a command
  # line, so it is timed with ten words once, and for 1,000 words one process per word, as
  # an editor calling it for each word would.
  add_job "$name-dict-10args" 5 "${cmd[dict]} ${words[*]:0:10}"
  say "$name: peak memory"
  for p in $programs; do
    peak "$name-$p-found" ${cmd[$p]} "$found1"
    [ "$p" = dict ] || peak "$name-$p-1000" ${cmd[$p]} "${words[@]}"
  done
  # Sizes of the files each program reads.
  {
    echo "quilmar $(stat -c %s "$d/QUILMAR.DCT")"
    echo "dictd-index $(stat -c %s "$d/dictd/quilmar.index")"
    echo "dictd-dictdz $(stat -c %s "$d/dictd/quilmar.dict.dz")"
    echo "stardict-ifo $(stat -c %s "$d/stardict/quilmar.ifo")"
    echo "stardict-idx $(stat -c %s "$d/stardict/quilmar.idx")"
    echo "stardict-dictdz $(stat -c %s "$d/stardict/quilmar.dict.dz")"
    echo "stardict-cache $(cat "$d"/stardict/*.oft 2>/dev/null | wc -c)"
    echo "all-dictd $(cat "$d/all/dictd/quilmar-all.index" "$d/all/dictd/quilmar-all.dict.dz" | wc -c)"
    echo "all-stardict $(cat "$d"/all/stardict/quilmar-all.{ifo,idx,dict.dz} | wc -c)"
    echo "headwords $(sed -n 's/^wordcount=//p' "$d/stardict/quilmar.ifo")"
    echo "meanings $(grep -vc '^#' "${sources[$name]}/meanings.tsv")"
  } >"$results/$name.sizes"
done
if [ -n "$smaller_dir" ]; then
  d="$tmp/smaller"
  found1=$(cat "$d/words/found1.txt")
  mapfile -t many <"$d/words/found10k.txt"
  add_job "smaller-quilmar-found" "$RUNS" "$qdict lookup --dict $d/QUILMAR.DCT $found1"
  add_job "smaller-quilmar-10000" "$MANY_RUNS" "$qdict lookup --dict $d/QUILMAR.DCT ${many[*]}"
fi
run_jobs
if [ -n "$qbench" ]; then
  say "opening the dictionary (bench_dictionary on $source_dir)"
  QUILMAR_BENCH_SOURCE="$source_dir" "$qbench" --benchmark_filter='BM_OpenDictionary' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=json \
    >"$results/open.benchmark" 2>/dev/null || rm -f "$results/open.benchmark"
fi
for name in $datasets; do
  say "$name: 1,000 dict processes"
  mapfile -t words <"$tmp/$name/words/found.txt"
  hyperfine -N --style none --runs 1 --export-json "$results/$name-dict-1000.json" \
    -L word "$(IFS=,; echo "${words[*]}")" "dict -h 127.0.0.1 -p $port -d $name {word}" >/dev/null 2>&1
done
grep VmHWM "/proc/$dictd_pid/status" | awk '{print $2}' >"$results/dictd-server.rss" || true
stat -c %s "$FREEDICT/freedict-eng-fra.dict.dz" >"$results/freedict-eng-fra.dictdz"

python3 "$here/report.py" "$results" "$datasets" "$programs"
