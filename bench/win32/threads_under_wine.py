#!/usr/bin/python3
"""The Windows build's quillaro-keys.exe under Wine on all threads against one (QUILLARO_THREADS=1),
on the tasks T1-T6 and 30000000!, as whole processes.

  threads_under_wine.py --keys build-windows/bin/quillaro-keys.exe [--digits 1000000,10000000]
                        [--turns 5]

Run it under cmake/with-wine.sh (make bench-windows does). Each time is the best of the turns
(wall clock, Wine's start included); both outputs of a task must be the same. Prints a table of
the times and of one thread's time over all threads' (the target: at least 1 everywhere).
"""

import argparse
import os
import random
import subprocess
import sys
import tempfile
import time

DIGITS = bytes.maketrans(bytes(range(256)), bytes(b"0123456789"[i % 10] for i in range(256)))


def random_digits(rng, n):
    text = bytearray(rng.randbytes(n).translate(DIGITS))
    text[0] = ord("1") + rng.randrange(9)
    return bytes(text)


def task_line(task, n, rng):
    """The --batch line of the task at n digits."""
    if task == "T1":
        return b"%s * %s =" % (random_digits(rng, n), random_digits(rng, n))
    if task == "T2a":
        return b"precision=%d 1 / 7 =" % n
    if task == "T2b":
        return b"precision=%d %s / %s =" % (n, random_digits(rng, 2 * n), random_digits(rng, n))
    if task == "T3":
        return b"%d !" % n
    if task == "T4":
        return b"2 ^ %d =" % n
    if task == "T5":
        return b"%s sqrt" % random_digits(rng, n)
    return b"%s Trunc" % random_digits(rng, n)  # T6: read and print


def best_time(keys, threads, line_path, out_path, turns):
    environment = dict(os.environ, QUILLARO_THREADS=str(threads))
    best = None
    for _ in range(turns):
        start = time.perf_counter()
        subprocess.run(["wine", keys, "--quiet", "--batch", line_path, "--output", out_path],
                       env=environment, check=True, stdin=subprocess.DEVNULL)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--keys", required=True)
    parser.add_argument("--digits", default="1000000,10000000")
    parser.add_argument("--turns", type=int, default=5)
    args = parser.parse_args()
    rng = random.Random(22)
    jobs = [(task, int(n)) for n in args.digits.split(",")
            for task in ("T1", "T2a", "T2b", "T3", "T4", "T5", "T6")]
    jobs.append(("n!", 30_000_000))
    cores = os.cpu_count()
    print(f"| task | digits | all threads ({cores}) s | one thread s | one / all |")
    print("|---|---|---|---|---|")
    slower = []
    with tempfile.TemporaryDirectory() as folder:
        line_path = os.path.join(folder, "line.txt")
        outputs = [os.path.join(folder, name) for name in ("all.txt", "one.txt")]
        for task, n in jobs:
            with open(line_path, "wb") as line:
                line.write((b"%d !" % n if task == "n!" else task_line(task, n, rng)) + b"\n")
            times = [best_time(args.keys, threads, line_path, out, args.turns)
                     for threads, out in ((cores, outputs[0]), (1, outputs[1]))]
            with open(outputs[0], "rb") as all_text, open(outputs[1], "rb") as one_text:
                if all_text.read() != one_text.read():
                    sys.exit(f"{task} at {n}: the outputs on all threads and on one differ")
            ratio = times[1] / times[0]
            if ratio < 1:
                slower.append(f"{task} {n}")
            print(f"| {task} | {n} | {times[0]:.2f} | {times[1]:.2f} | {ratio:.2f} |", flush=True)
    print("\nslower on all threads: " + (", ".join(slower) if slower else "none"))


if __name__ == "__main__":
    main()
