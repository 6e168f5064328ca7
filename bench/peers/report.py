#!/usr/bin/env python3
"""Prints the table of bench/peers/run.sh from its results folder: absolute figures of
quilmar-dict (as built), the dict client (with
dictd) and sdcv; the ratios peer / quilmar-dict (above 1: Quilmar is faster or smaller);
and whether each goal is met.

usage: report.py RESULTS_DIR "DATASET..." "PROGRAM..."
"""
import datetime
import glob
import json
import os
import platform
import statistics
import sys

GOAL_ABSENT_FOUND = 1.5  # a whole-process look-up of an absent word within this many times a found one
GOAL_ABSENT_DICT = 2.0   # a whole-process look-up of an absent word this many times faster than dict
GOAL_BATCH = 1.0    # 1,000 look-ups in one process faster than sdcv
GOAL_MANY = 2.0     # 10,000 look-ups in one process this many times faster than sdcv
GOAL_FLOOR = 1.15   # a whole-process look-up of a found word within this many times an empty static process
GOAL_OPEN_US = 100  # opening the dictionary (with its accelerator) within this many microseconds
GOAL_GROWTH = 1.15  # the time per look-up grows at most this much from the smaller source to the given one

TITLES = {"quilmar": "quilmar-dict", "dict": "dict+dictd", "sdcv": "sdcv"}
OURS = ("quilmar",)
PEERS = ("dict", "sdcv")


def machine():
    cpu = "unknown CPU"
    try:
        with open("/proc/cpuinfo") as f:
            cpu = next(line.split(":", 1)[1].strip() for line in f if line.startswith("model name"))
    except (OSError, StopIteration):
        pass
    try:
        load = os.getloadavg()[0]
        load_text = f", load average {load:.1f} at the end"
    except OSError:
        load_text = ""
    return f"{cpu}, {os.cpu_count()} cores, Linux {platform.release()}{load_text}"


class Results:
    def __init__(self, folder):
        self.folder = folder

    def path(self, name):
        return os.path.join(self.folder, name)

    def times(self, key):
        """Every run of a command, over all rounds, in seconds; None when not measured."""
        files = glob.glob(self.path(key + ".*.json")) + glob.glob(self.path(key + ".json"))
        runs = []
        for name in files:
            with open(name) as f:
                for result in json.load(f)["results"]:
                    runs += result["times"]
        return runs or None

    def exit_codes(self):
        """(file name, exit codes) of every timing file."""
        for name in sorted(glob.glob(self.path("*.json"))):
            with open(name) as f:
                for result in json.load(f)["results"]:
                    yield os.path.basename(name), result.get("exit_codes") or []

    def median_ms(self, key):
        runs = self.times(key)
        return None if runs is None else statistics.median(runs) * 1000

    def total_ms(self, key):
        """The sum of every benchmark of a parameter list (one process per word)."""
        try:
            with open(self.path(key + ".json")) as f:
                return sum(r["mean"] for r in json.load(f)["results"]) * 1000
        except OSError:
            return None

    def rss_kb(self, key):
        try:
            with open(self.path(key + ".rss")) as f:
                return int(f.read().split()[0])
        except (OSError, IndexError, ValueError):
            return None

    def sizes(self, name):
        with open(self.path(name + ".sizes")) as f:
            return {k: int(v) for k, v in (line.split() for line in f if line.strip())}

    def open_us(self, name):
        """Median time of a benchmark of bench_dictionary, in microseconds."""
        try:
            with open(self.path("open.benchmark")) as f:
                for b in json.load(f)["benchmarks"]:
                    if b["name"] == name + "_median":
                        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
                        return b["real_time"] * scale
        except (OSError, KeyError, ValueError):
            pass
        return None

    def words(self, name):
        with open(self.path(name + ".words")) as f:
            return f.read().split("\n")[:2]


def ms(value):
    if value is None:
        return "-"
    return f"{value:.3f} ms" if value < 1 else f"{value:.2f} ms" if value < 100 else f"{value:.0f} ms"


def mb(kb):
    return "-" if kb is None else f"{kb / 1024:.2f} MB"


def size(n):
    return "-" if n is None else f"{n:,} B"


def ratio(peer, ours):
    return "-" if not ours or peer is None else f"{peer / ours:.1f}x"


class Table:
    """Rows of one figure per program, then the ratios of each peer to each of ours."""

    def __init__(self, programs):
        self.ours = [p for p in OURS if p in programs]
        self.peers = [p for p in PEERS if p in programs]
        self.lines = []
        pairs = [f"{TITLES[p].split('+')[0]}/q" for o in self.ours for p in self.peers]
        self.add_text("", [TITLES[p] for p in self.ours + self.peers], pairs)

    def add_text(self, label, cells, ratios):
        self.lines.append(f"  {label:<33}" + "".join(f"{c:>14}" for c in cells) + "  " +
                          "".join(f"{r:>9}" for r in ratios))

    def add(self, label, values, show, ratio_values=None):
        """values: program -> figure (None when not measured)."""
        ratio_values = ratio_values or values
        cells = [show(values.get(p)) for p in self.ours + self.peers]
        ratios = [ratio(ratio_values.get(p), ratio_values.get(o)) for o in self.ours for p in self.peers]
        self.add_text(label, cells, ratios)


def dataset(r, name, programs, goals):
    sizes = r.sizes(name)
    found, absent = r.words(name)
    out = [f"{name}: {sizes['meanings']:,} meanings, {sizes['headwords']:,} English headwords "
           f"(look-ups of \"{found}\" and \"{absent}\")"]
    t = Table(programs)
    single = {}
    for kind in ("found", "absent"):
        single[kind] = {p: r.median_ms(f"{name}-{p}-{kind}") for p in programs}
        t.add(f"one look-up, {kind} (median)", single[kind], ms)
    batch = {p: r.median_ms(f"{name}-{p}-1000") for p in programs if p != "dict"}
    batch["dict"] = r.total_ms(f"{name}-dict-1000")
    t.add("1,000 look-ups (median) [1]", batch, ms)
    ten = r.median_ms(f"{name}-dict-10args")
    per_word = {p: (v / 1000 if v else None) for p, v in batch.items()}
    per_word["dict"] = ten / 10 if ten else None
    t.add("  per word in one process [2]", per_word, ms)
    many = {p: r.median_ms(f"{name}-{p}-10000") for p in programs if p != "dict"}
    t.add("10,000 look-ups (median)", many, ms)
    memory = {p: r.rss_kb(f"{name}-{p}-found") for p in programs}
    t.add("peak memory, one look-up", memory, mb)
    memory_1000 = {p: r.rss_kb(f"{name}-{p}-1000") for p in programs}
    t.add("peak memory, 1,000 look-ups", memory_1000, mb)
    files = {"quilmar": sizes["quilmar"],
             "dict": sizes["dictd-index"] + sizes["dictd-dictdz"],
             "sdcv": sizes["stardict-ifo"] + sizes["stardict-idx"] + sizes["stardict-dictdz"]}
    t.add("files read, all of them", files, size)
    t.add("  the .dict.dz alone", {"dict": sizes["dictd-dictdz"], "sdcv": sizes["stardict-dictdz"]}, size,
          dict(files, dict=sizes["dictd-dictdz"], sdcv=sizes["stardict-dictdz"]))
    every = dict(files, dict=sizes["all-dictd"], sdcv=sizes["all-stardict"])
    t.add("  for every direction [3]", every, size)
    out += t.lines
    out.append("  [1] dict: one process per word, summed (see [2])   [2] dict: ten words on one command line")
    out.append("  [3] peers: one database of the headwords of all languages, as QUILMAR.DCT serves them")
    if sizes.get("stardict-cache"):
        out.append(f"  sdcv also writes a cache beside the .idx: {size(sizes['stardict-cache'])}")
    if name == "eng-fra" and os.path.exists(r.path("freedict-eng-fra.dictdz")):
        with open(r.path("freedict-eng-fra.dictdz")) as f:
            out.append(f"  FreeDict's own freedict-eng-fra.dict.dz (with pronunciations): {size(int(f.read()))}")

    ours = [p for p in OURS if p in programs]

    def goal(label, measure, threshold):
        values = {o: measure(o) for o in ours}
        goals.append((f"{name}: {label}", values, {o: v is not None and v >= threshold for o, v in values.items()}))

    goal(f"one look-up (absent) within {GOAL_ABSENT_FOUND:g}x a found one (found/absent)",
         lambda o: single["found"][o] / single["absent"][o] if single["absent"][o] else None, 1 / GOAL_ABSENT_FOUND)
    goal(f"one look-up (absent) >= {GOAL_ABSENT_DICT:g}x faster than dict",
         lambda o: single["absent"]["dict"] / single["absent"][o] if single["absent"][o] else None, GOAL_ABSENT_DICT)
    goal("1,000 look-ups faster than sdcv", lambda o: batch["sdcv"] / batch[o], GOAL_BATCH + 1e-9)
    goal(f"10,000 look-ups >= {GOAL_MANY:g}x faster than sdcv",
         lambda o: many["sdcv"] / many[o] if many.get("sdcv") and many.get(o) else None, GOAL_MANY)
    bare = r.median_ms("bare-static")
    goal(f"one look-up (found) within {GOAL_FLOOR:g}x an empty static process (bare/ours)",
         lambda o: bare / single["found"][o] if bare and single["found"][o] else None, 1 / GOAL_FLOOR)
    goal("peak memory below the dict client's", lambda o: memory["dict"] / memory[o] if memory[o] else None,
         1.0 + 1e-9)
    return out


def growth(r, goals):
    """The time per look-up on the source given and on the smaller one, taken as
    (t(10,000) - t(1)) / 10,000 with t the median whole-process time of 10,000 look-ups and
    of one, beside what those look-ups print, and the goal on their ratio."""
    try:
        with open(r.path("growth.names")) as f:
            names = f.read().split()
    except OSError:
        return []
    rows = {}
    for name in names:
        with open(r.path(f"growth-{name}.sizes")) as f:
            sizes = {k: int(v) for k, v in (line.split() for line in f if line.strip())}
        one, many = r.median_ms(f"{name}-quilmar-found"), r.median_ms(f"{name}-quilmar-10000")
        lookups = sizes["lookups"]
        per = (many - one) / lookups * 1000 if one is not None and many is not None else None
        rows[name] = dict(sizes, per_us=per)
    out = ["Time per look-up and the dictionary's size (quilmar-dict, 10,000 look-ups in one process)",
           f"  {'':<10}{'meanings':>10}{'file':>13}{'distinct words':>16}{'results/look-up':>17}"
           f"{'bytes/look-up':>15}{'us/look-up':>12}{'ns/byte':>9}"]
    for name, row in rows.items():
        per = row["per_us"]
        out.append(f"  {name:<10}{row['meanings']:>10,}{row['file']:>11,} B{row['distinct']:>16,}"
                   f"{row['results'] / row['lookups']:>17.2f}{row['bytes'] / row['lookups']:>15.0f}"
                   + (f"{per:>12.2f}{per * 1000 / (row['bytes'] / row['lookups']):>9.2f}" if per else f"{'-':>12}"))
    larger, smaller = (rows[n] for n in names)
    if larger["per_us"] and smaller["per_us"]:
        grown = larger["per_us"] / smaller["per_us"]
        out.append(f"  {names[0]} / {names[1]}: time per look-up {grown:.2f}x, bytes printed per look-up "
                   f"{(larger['bytes'] / larger['lookups']) / (smaller['bytes'] / smaller['lookups']):.2f}x, "
                   f"results per look-up {(larger['results'] / larger['lookups']) / (smaller['results'] / smaller['lookups']):.2f}x")
        out.append("  (us/look-up: (t(10,000) - t(1)) / 10,000, medians of whole processes; a source with fewer "
                   "headwords than 10,000 repeats them)")
        goals.append((f"time per look-up grows at most {GOAL_GROWTH:g}x, {names[1]} -> {names[0]} (goal / measured)",
                      {"quilmar": GOAL_GROWTH / grown}, {"quilmar": grown <= GOAL_GROWTH}))
    return out


def expected_codes(file_name):
    """The exit codes a timed command may end with, by its results file name."""
    if "-absent." in file_name:
        if "-dict-" in file_name:
            return {20, 21}  # no match; no match but suggestions
        if "-sdcv-" in file_name:
            return {0}
        return {1}  # quilmar-dict: not found, nearby words listed
    return {0}


def wrong_exits(r):
    """A line per timing whose runs ended otherwise than the command should: a crash or a
    lost server would make its times meaningless."""
    out = []
    for name, codes in r.exit_codes():
        bad = sorted({c for c in codes if c not in expected_codes(name)}, key=str)
        if bad:
            out.append(f"WARNING: {name}: exit codes {bad}; its times do not count")
    return out


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__.split("\n\n")[-1])
    r = Results(sys.argv[1])
    programs = sys.argv[3].split()
    lines = [f"Quilmar beside its peers, {datetime.date.today().isoformat()}, {machine()}",
             "bare process int main(){} (median; peak memory): " + ", ".join(
                 f"{label} {ms(r.median_ms(key))} ({mb(r.rss_kb(key))})"
                 for key, label in (("bare-static", "static"), ("bare-dynamic", "dynamic, libc only"),
                                    ("bare-libstdcxx", "dynamic with libstdc++")))]
    dictd = r.rss_kb("dictd-server")
    if dictd:
        lines.append(f"dictd server, peak memory over the run: {mb(dictd)} (not in dict's figures)")
    goals = []
    for name in sys.argv[2].split():
        lines.append("")
        lines += dataset(r, name, programs, goals)
    grown = growth(r, goals)
    if grown:
        lines.append("")
        lines += grown
    opening = r.open_us("BM_OpenDictionary")
    counting = r.open_us("BM_OpenDictionaryAndCountEntries")
    if opening is not None:
        lines.append("")
        lines.append(f"Opening the dictionary (bench_dictionary, median of 5): {opening:.1f} us"
                     + (f"; with the entry count: {counting:.1f} us" if counting is not None else ""))
        goals.append((f"opening within {GOAL_OPEN_US} us (goal / measured)", {"quilmar": GOAL_OPEN_US / opening},
                      {"quilmar": opening <= GOAL_OPEN_US}))
    lines.append("")
    lines.append("Goals (ratio peer / quilmar-dict)")
    for label, values, met in goals:
        cells = "".join(f"{'-' if v is None else f'{v:.2f}x':>7} {'met' if met[o] else 'NOT met':<8}"
                        for o, v in values.items())
        lines.append(f"  {label:<68}{cells}")
    warnings = wrong_exits(r)
    print("\n".join(lines + warnings))
    return 1 if warnings else 0


if __name__ == "__main__":
    sys.exit(main())
