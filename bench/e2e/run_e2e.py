"""Whole-process comparison: quillaro-keys against GMP (gmp_tasks.c) and Python's decimal
(decimal_tasks.py) on the tasks T1-T6, each program a process of its own that reads its operands
as text and prints the whole result, timed in turns in one run. Every program must print the same
digits. Writes the ratio table into the results file, between its markers.

    run_e2e.py --keys KEYS --gmp GMP --residues RESIDUES --measure MEASURE [--max-digits N]
               [--results bench/RESULTS.md]

Sizes are 10^4 up to --max-digits (10^8 and 10^9 run only when asked for). Each program runs
under MEASURE (measure.c), which gives its time and its peak memory as the system counts it (the
maximum resident set). At 10^9 digits only T1, T4, T5 and T6
run, and only Quillaro: no peer finishes in time, so the results are checked by their residues
modulo a few primes (RESIDUES, residues.c), computed from the inputs.
"""
import argparse
import decimal
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import textwrap
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent

TASKS = {
    "T1": "product of two n-digit numbers",
    "T2a": "1/7 to n digits",
    "T2b": "2n-digit / n-digit to n fraction digits",
    "T3": "n!",
    "T4": "2^n",
    "T5": "sqrt of an n-digit integer, 50 fraction digits",
    "T6": "read and print n digits",
}
# n! of 10^8 has 7.6 10^8 digits: beyond what the comparison is for.
TASK_CAPS = {"T2a": 10**8, "T2b": 10**8, "T3": 10**7}
# From here on only Quillaro runs, checked by residues (--residues-from sets it lower, to try the
# checks at sizes the peers can confirm).
RESIDUE_DIGITS = 10**9
# The checks' primes: residues.c's.
CHECK_PRIMES = (4294967291, 4294967279, 4294967231, 4294967197)

BEGIN = "<!-- bench-e2e begin: make bench-e2e rewrites what stands from here to its end mark -->"
END = "<!-- bench-e2e end -->"

DIGITS = bytes((b % 10) + ord("0") for b in range(256))


def random_digits(rng, n, first=range(1, 10)):
    """n random decimal digits, the first from first."""
    text = bytearray()
    while len(text) < n:  # randbytes takes at most 2^28 bytes at a time
        text += rng.randbytes(min(n - len(text), 1 << 26)).translate(DIGITS)
    text[0] = ord("0") + rng.choice(first)
    return text


def operands(task, n, rng):
    if task == "T1":
        return [random_digits(rng, n), random_digits(rng, n)]
    if task == "T2b":
        return [random_digits(rng, 2 * n), random_digits(rng, n)]
    if task in ("T5", "T6"):
        return [random_digits(rng, n)]
    return []


def keys_line(task, n, numbers):
    """The quillaro-keys --batch line of the task."""
    if task == "T1":
        line = b"%s * %s =" % tuple(numbers)
    elif task == "T2a":
        line = b"precision=%d 1 / 7 =" % n
    elif task == "T2b":
        line = b"precision=%d %s / %s =" % (n, *numbers)
    elif task == "T3":
        line = b"%d !" % n
    elif task == "T4":
        line = b"2 ^ %d =" % n
    elif task == "T5":
        line = b"%s sqrt" % numbers[0]
    else:
        line = b"%s Trunc" % numbers[0]
    return line + b"\n"


def canonical(text):
    """A printed number without its display conventions: no leading zeros, no trailing fraction
    zeros, no trailing point."""
    text = text.strip()
    integer, _, fraction = text.partition(b".")
    return integer.lstrip(b"0") + b"." + fraction.rstrip(b"0")


MEASURE = None  # quillaro_e2e_measure


def run(command, stdin_path, stdout_path, limit=None):
    """The program's time and peak resident memory in MB (measured by MEASURE), or None when it
    was stopped at limit seconds."""
    # Every run starts on a clean page cache: the dirty pages of the inputs and outputs written
    # before it would otherwise be written back under it, and throttle its own writes (a 2 GB
    # result took 0.5 s to write on a clean cache, 4 s beside the previous turn's).
    os.sync()
    with open(stdin_path, "rb") as stdin, open(stdout_path, "wb") as stdout, \
            tempfile.NamedTemporaryFile() as result:
        # A session of its own, so that a stop reaches the program under the launcher too.
        process = subprocess.Popen([MEASURE, result.name, *command], stdin=stdin, stdout=stdout,
                                   stderr=subprocess.PIPE, start_new_session=True)
        try:
            _, errors = process.communicate(timeout=limit)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            return None
        if process.returncode != 0 or errors:
            sys.exit(f"{command[0]} failed ({process.returncode}): {errors.decode()[:500]}")
        seconds, peak = result.read().split()
    return float(seconds), int(peak) / 1024


def residues(helper, path):
    """Per line of the file: (digits after the point, residues of its digits)."""
    done = subprocess.run([helper, str(path)], capture_output=True, text=True, check=True)
    lines = [list(map(int, line.split())) for line in done.stdout.splitlines()]
    return [(line[0], line[1:]) for line in lines]


def top_operands(task, n, rng, keys, helper, work):
    """The operands at RESIDUE_DIGITS, and what the result's residues must be. T5's radicand is
    x^2 + r with r < x, made by Quillaro and checked by residues, so that its root to 50 places is
    x + r / (sqrt(x^2 + r) + x), known from the leading digits of x and r."""
    if task == "T1":
        numbers = operands(task, n, rng)
        return numbers, lambda inputs: [a * b % p for a, b, p in zip(*inputs, CHECK_PRIMES)]
    if task == "T4":
        return [], lambda inputs: [pow(2, n, p) for p in CHECK_PRIMES]
    if task == "T6":
        numbers = operands(task, n, rng)
        return numbers, lambda inputs: inputs[0]
    x = random_digits(rng, n // 2, range(5, 10))
    r = random_digits(rng, n // 2, range(1, 5))
    decimal.getcontext().prec = 200
    head = 150
    xt, rt = decimal.Decimal(int(x[:head])), decimal.Decimal(int(r[:head]))
    fraction = int(rt / ((xt * xt + rt * decimal.Decimal(10) ** (head - n // 2)).sqrt() + xt)
                   * decimal.Decimal(10) ** 50)
    (work / "made.txt").write_bytes(x + b"\n" + r + b"\n")
    (work / "make.txt").write_bytes(b"%s * %s + %s =\n" % (x, x, r))
    del r
    made = work / "radicand.txt"
    run([keys, "--batch"], work / "make.txt", made)
    (_, xr), (_, rr) = residues(helper, work / "made.txt")
    (_, ar), = residues(helper, made)
    if ar != [(a * a + b) % p for a, b, p in zip(xr, rr, CHECK_PRIMES)]:
        sys.exit("T5: the radicand made for the check has the wrong residues")
    radicand = bytearray(made.read_bytes().strip())
    return [radicand], lambda inputs: [(a * 10**50 + fraction) % p
                                       for a, p in zip(xr, CHECK_PRIMES)]


def check_residues(task, n, helper, operand_file, out_path, expected):
    """Whether the printed result has the residues the inputs give."""
    inputs = [r for _, r in residues(helper, operand_file)] if operand_file.stat().st_size else []
    (places, got), = residues(helper, out_path)
    want = expected(inputs)
    wanted_places = 50 if task == "T5" else 0
    # A display that drops a fraction's trailing zeros prints fewer places: scale back up.
    got = [g * pow(10, wanted_places - places, p) % p for g, p in zip(got, CHECK_PRIMES)]
    return got == want


class Slower(float):
    """A time known only to be above this many seconds: a run stopped at the limit."""


def seconds_text(seconds):
    if seconds is None:
        return "not run"
    return f"> {seconds:.0f}" if isinstance(seconds, Slower) else f"{seconds:.4f}"


def ratio_text(quillaro, peer):
    if peer is None:
        return ""
    return f"{'< ' if isinstance(peer, Slower) else ''}{quillaro / peer:.3f}"


def mb_text(megabytes):
    return "" if megabytes is None else f"{megabytes:.1f}"


def repeats(n):
    # A process at 10^4 digits takes about a millisecond, where one turn in seven can land on a
    # busy core of a loaded machine: many turns, so that the best of them is the program's own.
    return 21 if n <= 10**4 else 9 if n <= 10**5 else 3 if n <= 10**6 else 1


def extra_turns(seconds):
    # A single run is at the mercy of one busy core or of memory the system has to back afresh
    # (a 10^7-digit read and print: 60 ms first, 20-30 ms after; at 10^8 digits 0.63 s first and
    # 0.29 s after, a root 2.0 s in one table and 1.1-1.3 s in the next runs): a program gets as
    # many turns as fit in about five seconds, up to 9.
    return min(9, int(5.0 / max(seconds, 1e-9)))


def target(n, quillaro, gmp, best):
    """The issue's target for the size, and whether it is met."""
    if n <= 10**4:
        return "<= 1.2 GMP", quillaro <= 1.2 * gmp
    if n >= RESIDUE_DIGITS:
        return "residues", True
    if n >= 10**7 and n < 10**8:
        return "<= 0.5 best", quillaro <= 0.5 * best
    return "< best", quillaro < best


def growth(rows, task, n):
    """Quillaro's time at n over its time at n / 10, with whether it keeps to the issue's 11x
    per decade (counted from 10^6 on; 12x to 10^9, where T6 has none); None where the smaller
    size was not run."""
    times = {size: seconds for name, size, seconds, *_ in rows if name == task}
    if n // 10 not in times:
        return None, True
    factor = times[n] / times[n // 10]
    if n >= RESIDUE_DIGITS:
        return factor, task == "T6" or factor <= 12
    return factor, n <= 10**6 or factor <= 11


def machine():
    model = "unknown CPU"
    try:
        for line in Path("/proc/cpuinfo").read_text().splitlines():
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    except OSError:
        pass
    memory = os.sysconf("SC_PAGE_SIZE") * os.sysconf("SC_PHYS_PAGES") / 2**30
    return f"{model}, {os.cpu_count()} cores, {memory:.0f} GiB"


def load():
    return " ".join(f"{x:.1f}" for x in os.getloadavg())


def commit():
    done = subprocess.run(["git", "-C", str(HERE), "rev-parse", "--short", "HEAD"],
                          capture_output=True, text=True)
    return done.stdout.strip() or "unknown"


def main():
    global RESIDUE_DIGITS, MEASURE
    parser = argparse.ArgumentParser()
    parser.add_argument("--keys", required=True)
    parser.add_argument("--gmp", required=True)
    parser.add_argument("--residues", required=True)
    parser.add_argument("--residues-from", type=int, default=RESIDUE_DIGITS)
    parser.add_argument("--measure", required=True)
    parser.add_argument("--python", default="/usr/bin/python3")
    parser.add_argument("--max-digits", type=int, default=10**6)
    parser.add_argument("--tasks", default=",".join(TASKS))
    parser.add_argument("--results", default=str(HERE.parent / "RESULTS.md"))
    parser.add_argument("--seed", type=int, default=20261222)
    parser.add_argument("--peer-limit", type=float, default=None,
                        help="seconds after which a peer's run is stopped and counted as longer")
    args = parser.parse_args()
    RESIDUE_DIGITS = args.residues_from
    MEASURE = args.measure

    sizes = [10**k for k in range(4, 10) if 10**k <= args.max_digits]
    peers = {
        "quillaro": lambda task, n, operand_file: [args.keys, "--batch"],
        "gmp": lambda task, n, operand_file: [args.gmp, task, str(n), operand_file],
        "decimal": lambda task, n, operand_file: [args.python, str(HERE / "decimal_tasks.py"),
                                                  task, str(n), operand_file],
    }
    rows = []
    load_before = load()
    started = time.strftime("%d %b %Y, %H:%M UTC", time.gmtime())
    with tempfile.TemporaryDirectory(prefix="quillaro-e2e-") as work:
        work = Path(work)
        for task in args.tasks.split(","):
            for n in sizes:
                if n > TASK_CAPS.get(task, n):
                    continue
                rng = random.Random(f"{args.seed}-{task}-{n}")
                if n >= RESIDUE_DIGITS:
                    if task not in ("T1", "T4", "T5", "T6"):
                        continue
                    numbers, expected = top_operands(task, n, rng, args.keys, args.residues, work)
                else:
                    numbers = operands(task, n, rng)
                keys_input = work / "keys.txt"
                keys_input.write_bytes(keys_line(task, n, numbers))
                operand_file = work / "operands.txt"
                operand_file.write_bytes(b"".join(x + b"\n" for x in numbers))
                del numbers
                best = {}
                peaks = {}
                printed = {}
                names = list(peers) if n < RESIDUE_DIGITS else ["quillaro"]
                turns = dict.fromkeys(names, repeats(n))
                turn = 0
                while any(turn < wanted for wanted in turns.values()):
                    # In turns, so that the machine's load falls on all of them alike, and in an
                    # order that rotates: a process started just after the 20 ms of Python's
                    # start-up took 0.3-0.5 ms longer at 10^4 digits, whichever program it was.
                    for name in names[turn % len(names):] + names[:turn % len(names)]:
                        if turn >= turns[name]:
                            continue
                        command = peers[name]
                        out = work / f"{name}.out"
                        stdin = keys_input if name == "quillaro" else os.devnull
                        limit = None if name == "quillaro" else args.peer_limit
                        done = run(command(task, n, str(operand_file)), stdin, out, limit)
                        if done is None:
                            # Stopped: it takes longer than the limit, which stands as its time,
                            # and it gets no further turns.
                            best.setdefault(name, Slower(limit))
                            turns[name] = 0
                            print(f"{task} n={n}: {name} stopped after {limit:.0f} s", flush=True)
                            continue
                        seconds, peak = done
                        peaks[name] = max(peaks.get(name, 0), peak)
                        if turn == 0:
                            turns[name] = max(turns[name], extra_turns(seconds))
                        best[name] = min(best.get(name, seconds), seconds)
                        if n >= RESIDUE_DIGITS:
                            if not check_residues(task, n, args.residues, operand_file, out,
                                                  expected):
                                sys.exit(f"{task} n={n}: the result has the wrong residues")
                        else:
                            printed[name] = canonical(out.read_bytes())
                    turn += 1
                if n < RESIDUE_DIGITS and (len(set(printed.values())) != 1 or len(printed) < 2):
                    sys.exit(f"{task} n={n}: the programs print different digits, or only one "
                             "finished")
                del printed
                row = (task, n, best["quillaro"], best.get("gmp"), best.get("decimal"),
                       peaks.get("quillaro"), peaks.get("gmp"))
                rows.append(row)
                print(f"{task:4} {n:10d}  quillaro {seconds_text(row[2])} {mb_text(row[5])}  "
                      f"gmp {seconds_text(row[3])} {mb_text(row[6])}  "
                      f"decimal {seconds_text(row[4])}  q/gmp {ratio_text(row[2], row[3])}  "
                      f"q/decimal {ratio_text(row[2], row[4])}", flush=True)
    write_results(args.results, rows, started, load_before, load())


def replace_section(path, begin, end, section):
    """Puts section (its marks included) in place of what stands from begin to end in the file
    at path, or at its end where the marks are not found."""
    text = Path(path).read_text() if Path(path).exists() else "# Benchmark results\n"
    pattern = re.compile(re.escape(begin) + ".*?" + re.escape(end), re.S)
    if pattern.search(text):
        text = pattern.sub(lambda _: section, text)
    else:
        text = text.rstrip("\n") + "\n\n" + section + "\n"
    Path(path).write_text(text)
    print(f"table written to {path}")


def write_results(path, rows, started, load_before, load_after):
    intro = (
        f"Run at commit {commit()}, {started}, on {machine()}; load average "
        f"(1, 5, 15 min) {load_before} before and {load_after} after the run. Each program is a "
        "process of its own that reads its operands as decimal text from a file and prints the "
        "whole result; the times are the best of 21 (10^4), 9 (10^5), 3 (10^6) or 1 runs taken in "
        "turns in a rotating order (a program that runs in under five seconds: of up to 9, as many "
        "as fit in about five seconds), and every program printed the same digits. GMP is "
        "`bench/e2e/gmp_tasks.c`, decimal is `/usr/bin/python3 bench/e2e/decimal_tasks.py` "
        "(libmpdec), Quillaro is `quillaro-keys --batch`. The ratios are Quillaro's time over the "
        "peer's; the target is the issue's for the size (a peer stopped at the time limit counts "
        "as taking that long, shown as \"> limit\"; its digits are not compared); growth is "
        "Quillaro's time over its time at a tenth of the size, at most 11x from 10^6 to 10^8 and "
        "12x to 10^9. The memory columns are each program's peak resident set in MB, the most of "
        "its turns, as the system counts it. At 10^9 digits no peer runs and the result is checked "
        "by its residues modulo four primes near 2^32, computed from the inputs (T5's radicand is "
        "x^2 + r with r < x, made by Quillaro and checked so, whose root's 50 places follow from "
        "the leading digits of x and r); T6's output is compared with its input.")
    lines = [
        BEGIN,
        "## Whole processes against GMP and Python's decimal (`make bench-e2e`)",
        "",
        *textwrap.wrap(intro, 100),
        "",
        "| task | n | Quillaro s | GMP s | decimal s | / GMP | / decimal | Quillaro MB | GMP MB "
        "| / GMP mem | target | growth | meets |",
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|",
    ]
    for task, n, quillaro, gmp, decimal_seconds, peak, gmp_peak in rows:
        best = None if gmp is None else min(gmp, decimal_seconds)
        goal, met = target(n, quillaro, gmp, best)
        factor, kept = growth(rows, task, n)
        shown = "" if factor is None else f"{factor:.1f}x"
        memory_ratio = "" if gmp_peak is None else f"{peak / gmp_peak:.2f}"
        lines.append(f"| {task} | 10^{len(str(n)) - 1} | {quillaro:.4f} | {seconds_text(gmp)} | "
                     f"{seconds_text(decimal_seconds)} | {ratio_text(quillaro, gmp)} | "
                     f"{ratio_text(quillaro, decimal_seconds)} | {mb_text(peak)} | "
                     f"{mb_text(gmp_peak)} | {memory_ratio} | {goal} | {shown} | "
                     f"{'yes' if met and kept else 'no'} |")
    lines.append("")
    lines += textwrap.wrap("Tasks: " + "; ".join(f"{k} {v}" for k, v in TASKS.items()) + ".", 100)
    lines.append(END)
    replace_section(path, BEGIN, END, "\n".join(lines))


if __name__ == "__main__":
    main()
