# SPDX-License-Identifier: MIT
"""The walks and listings area of bench/compare: tessel's walker and
listing beside find, std::filesystem, plain readdir loops, scandir and ls,
and its read-ahead beside bfs and fd with a cold and a warm page cache, in
one run on the same data.

section(bin_dir, data_dir, quick) makes the data when it is missing (a tree
of 100 000 files in nested directories and one directory of 100 000
entries), checks that every program reports the same entries, times the
whole programs with hyperfine (rounds in alternating order), measures peak
memory with /usr/bin/time, runs the in-process listing loops with Google
Benchmark, and returns the section's lines.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

TREE_FILES = 100_000
FLAT_FILES = 100_000

# The programs bench/CMakeLists.txt builds for this area.
TARGETS = ["walk_tessel", "walk_stdfs", "walk_plain", "list_tessel", "list_scandir",
           "listing_bench"]


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, **kw)


def make_data(data):
    """A tree of 100 000 files (10 x 10 x 10 directories of 100 files, one
    in five a *.h, sizes and stamps varied) and a flat directory."""
    tree = os.path.join(data, "tree")
    flat = os.path.join(data, "flat")
    if not os.path.isdir(tree):
        made = 0
        for a in range(10):
            for b in range(10):
                for c in range(10):
                    d = os.path.join(tree + ".part", f"a{a}", f"b{b}", f"c{c}")
                    os.makedirs(d)
                    for f in range(TREE_FILES // 1000):
                        name = os.path.join(d, f"file{f:03d}." + ("h" if f % 5 == 0 else "c"))
                        with open(name, "wb") as out:
                            out.write(b"x" * (made % 64))
                        stamp = 473385600 + made * 7001
                        os.utime(name, (stamp, stamp))
                        made += 1
        os.rename(tree + ".part", tree)
    if not os.path.isdir(flat):
        os.makedirs(flat + ".part")
        for f in range(FLAT_FILES):
            with open(os.path.join(flat + ".part", f"Entry{f * 7919 % FLAT_FILES:06d}.dat"), "wb"):
                pass
        os.rename(flat + ".part", flat)
    return tree, flat


def walk_commands(b, where):
    return {
        "h": [
            ("tessel FileTreeWalker", f"{b}/walk_tessel h {where}"),
            ("find -iname -printf", f"find {where} -iname '*.h' -printf '%p %s\\n'"),
            ("std::filesystem", f"{b}/walk_stdfs h {where}"),
            ("readdir+fstatat every entry", f"{b}/walk_plain stat h {where}"),
            ("readdir type-aware", f"{b}/walk_plain type h {where}"),
        ],
        "all": [
            ("tessel FileTreeWalker", f"{b}/walk_tessel all {where}"),
            ("find -printf", f"find {where} -mindepth 1 -printf '%p %s %T@\\n'"),
            ("std::filesystem", f"{b}/walk_stdfs all {where}"),
            ("readdir+fstatat every entry", f"{b}/walk_plain stat all {where}"),
        ],
    }


def readahead_commands(b, where, workload):
    """tessel with and without read-ahead beside find and the two walkers
    that read directories on several threads, with the number of numbers
    each prints after the path (fd prints paths only: it has no way to
    print sizes or times without running a program per entry)."""
    out = [("tessel without read-ahead", f"{b}/walk_tessel {workload} {where}")]
    out += [(f"tessel read-ahead {n}", f"{b}/walk_tessel {workload} {where} {n}")
            for n in READ_AHEAD_WORKERS]
    if workload == "h":
        out += [("find", f"find {where} -iname '*.h' -printf '%p %s\\n'"),
                ("bfs", f"bfs {where} -iname '*.h' -printf '%p %s\\n'"),
                ("fdfind", f"fdfind -HI -i -g '*.h' {where}")]
        fields = {label: 1 for label, _ in out}
    else:
        out += [("find", f"find {where} -mindepth 1 -printf '%p %s %T@\\n'"),
                ("bfs", f"bfs {where} -mindepth 1 -printf '%p %s %T@\\n'"),
                ("fdfind", f"fdfind -HI . {where}")]
        fields = {label: 3 if label.startswith("tessel") else 2 for label, _ in out}
    fields["fdfind"] = 0
    return out, fields


READ_AHEAD_WORKERS = (1, 2, 4)
DROP_CACHES = "sync; echo 3 > /proc/sys/vm/drop_caches"


def can_drop_caches():
    try:
        subprocess.run(["sh", "-c", DROP_CACHES], check=True, stderr=subprocess.DEVNULL)
        return True
    except subprocess.CalledProcessError:
        return False


def cold_runs(commands, runs):
    """Per command, the median wall and CPU time of runs each made after
    the page cache was dropped; the order of the commands is reversed every
    other run."""
    return hyperfine_rounds(commands, runs,
                            ["--runs", "1", "--prepare", f"sh -c '{DROP_CACHES}'"])


def readahead_table(results, cold, missed, where):
    """Rows of wall and CPU times, each against tessel without read-ahead and
    against fd. Targets: cold, wall at most fd's; warm, CPU at most 1.15x
    and wall at most 0.90x tessel's without read-ahead."""
    plain_wall, plain_cpu = results["tessel without read-ahead"]
    fd_wall, _ = results["fdfind"]
    lines = ["| program | wall (median) | CPU (user+sys) | wall / tessel without "
             "| CPU / tessel without | wall / fdfind | target |",
             "|---|---:|---:|---:|---:|---:|---|"]
    for label, (wall, cpu) in results.items():
        target = ""
        if label.startswith("tessel read-ahead"):
            if cold:
                met = wall <= fd_wall
                target = "wall <= fdfind's " + ("met" if met else "**missed**")
            else:
                met = cpu / plain_cpu <= 1.15 and wall / plain_wall <= 0.90
                target = ("CPU <= 1.15x, wall <= 0.90x " + ("met" if met else "**missed**"))
            if not met:
                missed.append(f"{label} ({'cold' if cold else 'warm'}, {where})")
        lines.append(f"| {label} | {fmt_s(wall)} | {fmt_s(cpu)} | {wall / plain_wall:.2f}x "
                     f"| {cpu / plain_cpu:.2f}x | {wall / fd_wall:.2f}x | {target} |")
    return lines


def readahead_section(b, places, rounds, runs, cold_count):
    """The read-ahead tables: cold cache (when the page cache may be
    dropped) and warm, on each place and workload."""
    out = ["### Read-ahead on worker threads", "",
           "tessel's walker with `setReadAhead(N)` (N = 1, 2, 4 worker threads) and without, "
           "beside `find`, `bfs` and `fdfind`, which read directories on several threads (fd "
           "on as many as there are cores; it prints paths only, as it cannot print sizes or "
           "times without running a program per entry, so it makes fewer look-ups than the "
           "others). Every program reports the same entries (checked before timing). Cold: "
           f"the page cache dropped (`{DROP_CACHES}`) before each run, {cold_count} run(s) "
           "of each program, the order reversed every other run; warm: as above. Ratios "
           "are this program's time divided by tessel's without read-ahead, and by fd's.", ""]
    dropping = can_drop_caches()
    if not dropping:
        out += ["Cold-cache runs skipped: the page cache cannot be dropped here (writing "
                "/proc/sys/vm/drop_caches needs root on a system that permits it).", ""]
    missed = []
    for where_label, where in places:
        for workload, title in (("h", "full name and size of every `*.h`"),
                                ("all", "name, size, date and time of every entry")):
            commands, fields = readahead_commands(b, where, workload)
            sets = {label: entries_of_fields(cmd, fields[label]) for label, cmd in commands}
            first = sets["tessel without read-ahead"][0]
            for label, (names, _) in sets.items():
                if names != first:
                    missing = sorted(first - names)[:5]
                    extra = sorted(names - first)[:5]
                    sys.exit(f"{label} finds other entries: missing {missing}, extra {extra}")
            for cold in ((True, False) if dropping else (False,)):
                results = (cold_runs(commands, cold_count) if cold
                           else hyperfine(commands, rounds, runs))
                out.append(f"**{'Cold' if cold else 'Warm'} cache, walk of {where_label}: "
                           f"{title}** ({len(first)} entries reported by each)")
                out.append("")
                out += readahead_table(results, cold, missed, f"{workload} walk of {where_label}")
                out.append("")
    out += ["Read-ahead targets missed in this run: %s." % (", ".join(missed) if missed
                                                             else "none"), ""]
    return out, missed


def list_commands(b, flat):
    return [
        ("tessel Directory fill+sort", f"{b}/list_tessel {flat}"),
        ("scandir+alphasort+fstatat", f"{b}/list_scandir {flat}"),
        ("ls -f", f"ls -f {flat}"),
        ("ls -l", f"ls -l {flat}"),
    ]


def check_same(commands, fields):
    """The number of entries every program reports, and of the names left
    out; ends the run when two programs find other entries. tessel prints
    the date and the time as two numbers, the others one stamp."""
    sets = {}
    for label, cmd in commands:
        extra = 1 if fields > 1 and label.startswith("tessel") else 0
        sets[label] = entries_of_fields(cmd, fields + extra)
    first = next(iter(sets.values()))
    for label, (names, odd) in sets.items():
        if names != first[0]:
            missing = sorted(first[0] - names)[:5]
            extra = sorted(names - first[0])[:5]
            sys.exit(f"{label} finds other entries: missing {missing}, extra {extra}")
    return len(first[0]), max(odd for _, odd in sets.values())


def entries_of_fields(cmd, fields):
    """Paths printed by a program whose lines end with `fields` numbers, in
    POSIX form. tessel's wildcard * never matches a name holding ':' or
    '\\' (nor can such a name be addressed through a path with
    separators), so those names are left out of every program's set; the
    count of them is returned beside."""
    out = subprocess.run(cmd, shell=True, check=True, stdout=subprocess.PIPE).stdout
    names = set()
    odd = 0
    for line in out.decode("utf-8", "surrogateescape").splitlines():
        path = line.rsplit(" ", fields)[0] if fields > 0 else line
        if path.startswith("C:"):
            path = path[2:].replace("\\", "/")
        if ":" in path or "\\" in path:
            odd += 1
            continue
        names.add(path.rstrip("/") if path != "/" else path)
    return names, odd


def hyperfine(commands, rounds, runs):
    """Per command, the median wall time of all runs and the median over the
    rounds of the mean CPU time (user + system); the order of the commands
    is reversed every other round."""
    return hyperfine_rounds(commands, rounds, ["--warmup", "1", "--runs", str(runs)])


def hyperfine_rounds(commands, rounds, options):
    """Runs hyperfine with options once per round over commands, in their
    order and reversed every other round; per command, the median wall time
    of all runs and the median over the rounds of the mean CPU time."""
    wall = {label: [] for label, _ in commands}
    cpu = {label: [] for label, _ in commands}
    for r in range(rounds):
        order = commands if r % 2 == 0 else list(reversed(commands))
        with tempfile.NamedTemporaryFile(suffix=".json") as js:
            args = ["hyperfine", "-N", "--style", "none"] + options + ["--export-json", js.name]
            for label, cmd in order:
                args += ["-n", label, cmd]
            run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for result in json.load(open(js.name))["results"]:
                wall[result["command"]] += result["times"]
                cpu[result["command"]].append(result["user"] + result["system"])
    return {label: (statistics.median(wall[label]), statistics.median(cpu[label]))
            for label in wall}


def peak_kib(cmd):
    res = subprocess.run(["/usr/bin/time", "-f", "%M", "sh", "-c", f"exec {cmd} > /dev/null"],
                         check=True, stderr=subprocess.PIPE)
    return int(res.stderr.decode().strip().splitlines()[-1])


def google_benchmark(b, flat, reps):
    """Median real and CPU time of each loop, in seconds."""
    env = dict(os.environ, TESSEL_BENCH_DIR=flat)
    out = subprocess.run([f"{b}/listing_bench", "--benchmark_format=json",
                          f"--benchmark_repetitions={reps}",
                          "--benchmark_report_aggregates_only=true"],
                         check=True, env=env, stdout=subprocess.PIPE).stdout
    medians = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("error_occurred"):
            sys.exit("bench/walks: %s: %s" % (b["name"], b.get("error_message")))
        # One repetition gives no aggregates: its own run is the median.
        if b.get("aggregate_name") == "median" or reps == 1:
            medians[b.get("run_name", b["name"])] = (b["real_time"] / 1000, b["cpu_time"] / 1000)
    return medians


def fmt_s(t):
    return f"{t * 1000:.0f} ms" if t >= 0.1 else f"{t * 1000:.1f} ms"


def table(title, results, reference, targets, missed, where=""):
    """Rows of wall and CPU times with tessel's ratio to each; the target,
    where there is one, is checked against the CPU ratio."""
    lines = [f"| {title} | wall (median) | CPU (user+sys) | tessel / this, wall "
             "| tessel / this, CPU | target (CPU) |",
             "|---|---:|---:|---:|---:|---|"]
    mine_wall, mine_cpu = results[reference]
    for label, (wall, cpu) in results.items():
        if label == reference:
            lines.append(f"| {label} | {fmt_s(wall)} | {fmt_s(cpu)} | | | |")
            continue
        target = targets.get(label, "")
        if target:
            limit = float(target.split()[-1].rstrip("x"))
            met = mine_cpu / cpu <= limit
            target += " met" if met else " **missed**"
            if not met:
                missed.append(f"{reference} against {label}{where}")
        lines.append(f"| {label} | {fmt_s(wall)} | {fmt_s(cpu)} | {mine_wall / wall:.2f}x "
                     f"| {mine_cpu / cpu:.2f}x | {target} |")
    return lines


def section(bin_dir, data_dir, quick):
    """The lines of the walks section (without its heading and context)."""
    rounds, runs, reps = (1, 3, 1) if quick else (3, 5, 5)
    env_locale = os.environ.get("LC_ALL")
    os.environ["LC_ALL"] = "C"
    os.makedirs(data_dir, exist_ok=True)
    tree, flat = make_data(data_dir)
    b = bin_dir
    out = [f"Whole programs timed with hyperfine: {rounds} round(s) of {runs} runs after one "
           "warm-up, the order of the programs reversed every other round; wall: median of "
           "all runs; CPU: median over the rounds of the mean user + system time; warm cache. "
           "In-process loops with Google Benchmark. Ratios are tessel's time divided by the "
           "other program's: below 1.00x tessel is faster. Targets are judged on CPU time, "
           "which waiting for a shared machine's cores does not inflate.", ""]
    places = [("generated tree", tree)]
    if os.path.isdir("/usr"):
        places.insert(0, ("/usr", "/usr"))
    targets = {
        "h": {"find -iname -printf": "<= 1.00x", "readdir type-aware": "<= 1.25x",
              "std::filesystem": "<= 0.71x"},
        "all": {"readdir+fstatat every entry": "<= 1.15x", "std::filesystem": "<= 0.71x"},
    }
    missed = []
    for where_label, where in places:
        for workload, fields, title in (("h", 1, "full name and size of every `*.h`"),
                                        ("all", 2, "name, size, date and time of every entry")):
            commands = walk_commands(b, where)[workload]
            count, odd = check_same(commands, fields)
            results = hyperfine(commands, rounds, runs)
            out.append(f"**Walk of {where_label}: {title}** ({count} entries reported by each; "
                       f"{odd} names holding `:` or `\\` left out of the check)")
            out.append("")
            out += table("program", results, "tessel FileTreeWalker", targets[workload], missed,
                         f" ({workload} walk of {where_label})")
            out.append("")

    ra, ra_missed = readahead_section(b, places, rounds, runs, 1 if quick else 3)
    out += ra
    missed += ra_missed

    where_label, where = places[0]
    mem = [(label, peak_kib(cmd)) for label, cmd in walk_commands(b, where)["all"][:2]]
    out.append(f"**Peak memory, walk of {where_label} reporting every entry** (maximum resident "
               "set, /usr/bin/time)")
    out.append("")
    out += ["| program | peak |", "|---|---:|"]
    out += [f"| {label} | {kib} KiB |" for label, kib in mem]
    if mem[0][1] > mem[1][1]:
        missed.append("peak memory against find")
    out.append("")

    # tessel and scandir list the same entries, "." and ".." included.
    listed = {}
    for label, cmd in list_commands(b, flat)[:2]:
        lines = subprocess.run(cmd, shell=True, check=True, stdout=subprocess.PIPE).stdout
        listed[label] = sorted(line.rsplit(b" ", 1)[0] for line in lines.splitlines())
    if len(set(map(tuple, listed.values()))) != 1:
        sys.exit("bench/walks: the listings differ")
    results = hyperfine(list_commands(b, flat), rounds, runs)
    out.append(f"**Listing: fill of `*` and sort of one directory of {FLAT_FILES} entries, "
               "whole process** (each prints name and size; \".\" and \"..\" are listed by "
               "all but `ls -l`)")
    out.append("")
    out += table("program", results, "tessel Directory fill+sort",
                 {"scandir+alphasort+fstatat": "<= 1.00x"}, missed)
    out.append("")
    gb = google_benchmark(b, flat, reps)
    out.append(f"**Listing in process** (Google Benchmark, median of {reps} repetition(s); CPU "
               "is the thread's time)")
    out.append("")
    out += table("loop", {"tessel fill+sort": gb["BM_TesselFillSort"],
                          "scandir+alphasort+fstatat": gb["BM_ScandirAlphasortStat"],
                          "scandir+alphasort": gb["BM_ScandirAlphasort"]},
                 "tessel fill+sort", {"scandir+alphasort+fstatat": "<= 1.00x"}, missed)
    out += ["", "Targets missed in this run: %s." % (", ".join(missed) if missed else "none")]
    if env_locale is None:
        del os.environ["LC_ALL"]
    else:
        os.environ["LC_ALL"] = env_locale
    return out
