#!/usr/bin/python3
"""Many small operations through quillaro-keys, as whole processes, against bc on the same input.

  small_ops_bench.py --keys build-bench/bin/quillaro-keys [--turns 5]

Each program gets the same sums, reads them from a file and writes its results to a file; both
outputs are checked against each other. The time is the best of the turns (wall clock), so that
the figures say what the programs can do on a busy machine. Targets: the additions within 3 times
bc's time, and 10^6 tokens on one line in under a second.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

ADDITIONS = 200_001
TOKENS = 1_000_000


def best_time(command, stdin_path, out_path, turns):
    best = None
    for _ in range(turns):
        with open(stdin_path, "rb") as source, open(out_path, "wb") as sink:
            start = time.perf_counter()
            subprocess.run(command, stdin=source, stdout=sink, check=True)
            elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best


def results(path, strip_point):
    with open(path) as f:
        lines = f.read().split("\n")
    return [line[:-1] if strip_point and line.endswith(".") else line for line in lines]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--keys", required=True)
    parser.add_argument("--turns", type=int, default=5)
    args = parser.parse_args()
    failed = False
    with tempfile.TemporaryDirectory() as scratch:
        def path(name):
            return os.path.join(scratch, name)

        pairs = [(i * 37 % 100_000, i * 91 % 1_000_000) for i in range(ADDITIONS)]
        terms = [str(i * 37 % 1000) for i in range(ADDITIONS + 1)]
        with open(path("lines.keys"), "w") as f:
            f.writelines(f"{a} + {b} =\n" for a, b in pairs)
        with open(path("lines.bc"), "w") as f:
            f.writelines(f"{a}+{b}\n" for a, b in pairs)
        with open(path("chain.keys"), "w") as f:
            f.write(" + ".join(terms) + " =\n")
        with open(path("chain.bc"), "w") as f:
            f.write("+".join(terms) + "\n")
        # 10^6 tokens: 500,000 operands, 499,999 "+" and the "=".
        with open(path("tokens.keys"), "w") as f:
            f.write(" + ".join(str(i % 1000) for i in range(TOKENS // 2)) + " =\n")

        print(f"Small operations, best of {args.turns} turns; load {os.getloadavg()[0]:.1f}")
        print(f"{'task':44} {'quillaro-keys':>14} {'bc':>9} {'ratio':>7}  target")
        for name, what in (("lines", f"{ADDITIONS:,} additions, one a line"),
                           ("chain", f"{ADDITIONS:,} additions on one line")):
            keys = best_time([args.keys, "--batch"], path(name + ".keys"), path("keys.out"),
                             args.turns)
            bc = best_time(["bc", "-q"], path(name + ".bc"), path("bc.out"), args.turns)
            same = results(path("keys.out"), True) == results(path("bc.out"), False)
            ratio = keys / bc
            met = same and ratio <= 3
            failed = failed or not met
            print(f"{what:44} {keys:13.3f}s {bc:8.3f}s {ratio:6.1f}x  <= 3x: "
                  f"{'met' if met else 'NOT met'}{'' if same else ' (outputs differ)'}")
        keys = best_time([args.keys, "--batch"], path("tokens.keys"), path("keys.out"), args.turns)
        met = keys < 1.0
        failed = failed or not met
        print(f"{f'{TOKENS:,} tokens on one line':44} {keys:13.3f}s {'':>9} {'':>7}  < 1 s: "
              f"{'met' if met else 'NOT met'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
