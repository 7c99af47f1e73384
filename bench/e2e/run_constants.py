"""Whole-process comparison of the constants: quillaro-keys against arb (arb_constants.c) for pi
and e to n decimals, each program a process of its own that prints the whole constant, timed in
turns in one run. Both must print the same digits. Writes its table into the results file,
between its markers.

    run_constants.py --keys KEYS --arb ARB [--max-digits N] [--results bench/RESULTS.md]

Sizes are 10^4 up to --max-digits.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import textwrap
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import run_e2e  # noqa: E402  (its turns, machine and load)

# The button of each constant, and arb_constants.c's name for it.
CONSTANTS = {"pi": "Pi", "e": "e"}
# Pi to 10^8 digits as a whole process, at most: the published 8-core record time.
PI_1E8_SECONDS = 4.45
MAX_GROWTH = 12

BEGIN = "<!-- bench-constants begin: make bench-e2e rewrites what stands from here to its end mark -->"
END = "<!-- bench-constants end -->"


def timed(command, stdin_path, stdout_path):
    """The process's seconds and its standard error."""
    with open(stdin_path, "rb") as stdin, open(stdout_path, "wb") as stdout:
        start = time.perf_counter()
        done = subprocess.run(command, stdin=stdin, stdout=stdout, stderr=subprocess.PIPE)
        seconds = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"{command[0]} failed ({done.returncode}): {done.stderr.decode()[:500]}")
    return seconds, done.stderr.decode()


def target(name, n, quillaro, arb):
    """The issue's targets for the row, and whether they are met."""
    goals, met = [], True
    if n >= 10**5:
        goals.append("< arb")
        met = met and quillaro < arb
    if name == "pi" and n == 10**8:
        goals.append(f"<= {PI_1E8_SECONDS} s")
        met = met and quillaro <= PI_1E8_SECONDS
    return ", ".join(goals), met


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--keys", required=True)
    parser.add_argument("--arb", required=True)
    parser.add_argument("--max-digits", type=int, default=10**6)
    parser.add_argument("--results", default=str(HERE.parent / "RESULTS.md"))
    args = parser.parse_args()

    sizes = [10**k for k in range(4, 9) if 10**k <= args.max_digits]
    rows = []
    load_before = run_e2e.load()
    started = time.strftime("%d %b %Y, %H:%M UTC", time.gmtime())
    with tempfile.TemporaryDirectory(prefix="quillaro-constants-") as work:
        work = Path(work)
        keys_input = work / "keys.txt"
        for name, button in CONSTANTS.items():
            for n in sizes:
                keys_input.write_bytes(b"precision=%d %s\n" % (n, button.encode()))
                commands = {"quillaro": [args.keys, "--batch"], "arb": [args.arb, name, str(n)]}
                best = {}
                printed = {}
                turns = dict.fromkeys(commands, run_e2e.repeats(n))
                turn = 0
                while any(turn < wanted for wanted in turns.values()):
                    names = list(commands)
                    for program in names[turn % 2:] + names[:turn % 2]:
                        if turn >= turns[program]:
                            continue
                        out = work / f"{program}.out"
                        stdin = keys_input if program == "quillaro" else os.devnull
                        seconds, err = timed(commands[program], stdin, out)
                        if program == "arb":
                            compute = float(re.search(r"compute ([0-9.]+)", err).group(1))
                            best["arb_compute"] = min(best.get("arb_compute", compute), compute)
                        elif err:
                            sys.exit(f"quillaro-keys: {err[:500]}")
                        if turn == 0:
                            turns[program] = max(turns[program], run_e2e.extra_turns(seconds))
                        best[program] = min(best.get(program, seconds), seconds)
                        printed[program] = out.read_bytes().strip()
                    turn += 1
                # Up to the built-in text's decimals the calculator shows that text, which is
                # longer: its first n decimals are compared.
                builtin = len(printed["quillaro"]) > n + 2
                if printed["quillaro"][:n + 2] != printed["arb"] or len(printed["arb"]) != n + 2:
                    sys.exit(f"{name} n={n}: the programs print different digits")
                del printed
                row = (name + " (built-in text)" if builtin else name, n, best["quillaro"],
                       best["arb"], best["arb_compute"])
                rows.append(row)
                print(f"{name:3} {n:10d}  quillaro {row[2]:.4f}  arb {row[3]:.4f} "
                      f"(arb_const alone {row[4]:.4f})  q/arb {row[2] / row[4]:.3f}", flush=True)
    write_results(args.results, rows, started, load_before, run_e2e.load())


def write_results(path, rows, started, load_before, load_after):
    intro = (
        f"Run at commit {run_e2e.commit()}, {started}, on {run_e2e.machine()}; load average "
        f"(1, 5, 15 min) {load_before} before and {load_after} after the run. Each program is a "
        "process of its own that prints the constant to n decimals, truncated; the times are the "
        "best of as many turns as `make bench-e2e` gives its other tasks, taken in turns, and "
        "both programs printed the same digits. arb is `bench/e2e/arb_constants.c` (Debian's "
        "libflint-arb, `arb_const_pi` / `arb_const_e` on as many threads as there are cores); "
        "the target compares whole processes, as the other tasks do (Quillaro's is "
        "`quillaro-keys --batch`), and the table also gives the time of `arb_const_pi` / "
        "`arb_const_e` alone, without arb's conversion to decimal text, and Quillaro's whole "
        "process over that. e to 10^4 decimals is the built-in text. Growth is Quillaro's time "
        f"over its time at a tenth of the size, at most {MAX_GROWTH}x from 10^6 to 10^8.")
    lines = [
        BEGIN,
        "## The constants against arb (`make bench-e2e`)",
        "",
        *textwrap.wrap(intro, 100),
        "",
        "| constant | n | Quillaro s | arb s | arb_const alone s | / arb | / arb_const alone "
        "| target | growth | meets |",
        "|---|---|---|---|---|---|---|---|---|---|",
    ]
    times = {(name, n): quillaro for name, n, quillaro, *_ in rows}
    for name, n, quillaro, arb, arb_compute in rows:
        goal, met = target(name, n, quillaro, arb)
        shown = ""
        if (name, n // 10) in times:
            factor = quillaro / times[name, n // 10]
            shown = f"{factor:.1f}x"
            met = met and (n <= 10**6 or factor <= MAX_GROWTH)
        lines.append(f"| {name} | 10^{len(str(n)) - 1} | {quillaro:.4f} | {arb:.4f} | "
                     f"{arb_compute:.4f} | {quillaro / arb:.3f} | {quillaro / arb_compute:.3f} | "
                     f"{goal} | {shown} | "
                     f"{'yes' if met else 'no'} |")
    lines.append(END)
    run_e2e.replace_section(path, BEGIN, END, "\n".join(lines))


if __name__ == "__main__":
    main()
