"""A long session's memory as the system counts it: quillaro-keys --batch runs one line of the
same key sequence repeated, and the table gives the process's peak resident set for each count of
repetitions. A session that holds only the history's bound, the numbers in use and a fixed
overhead keeps the same peak however many repetitions there are.

    session_memory.py --keys KEYS [--runner WINE] [--counts 1,8,16,24]

The sequences: 7^100000000 (84,509,804 digits, past the history's 64 MB) then Reset, and
20000000! (137,334,141 digits).
"""
import argparse
import os
import subprocess
import sys
import time

SEQUENCES = {
    "7 ^ 100000000 = Reset": "2 + 2 =",
    "20000000 !": "",
}


def peak_of(command, line):
    """The peak resident set in MB and the wall time of one run of command on line."""
    start = time.monotonic()
    process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    process.stdin.write(line.encode())
    process.stdin.close()
    _, status, usage = os.wait4(process.pid, 0)
    if status != 0:
        sys.exit(f"{command[-2]} ended with status {status}")
    # ru_maxrss is in kilobytes here; under a runner it is the largest of its waited-for children.
    return usage.ru_maxrss / 1024, time.monotonic() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--keys", required=True)
    parser.add_argument("--runner", default=None, help="a program to run the driver with (wine)")
    parser.add_argument("--counts", default="1,8,16,24")
    args = parser.parse_args()
    command = ([args.runner] if args.runner else []) + [args.keys, "--batch"]
    counts = [int(c) for c in args.counts.split(",")]
    print(f"load average before: {' '.join(f'{x:.1f}' for x in os.getloadavg())}")
    print("| sequence | repetitions | peak MB | s |")
    print("|---|---|---|---|")
    for sequence, tail in SEQUENCES.items():
        for count in counts:
            line = " ".join([sequence] * count + ([tail] if tail else [])) + "\n"
            peak, seconds = peak_of(command, line)
            print(f"| {sequence} | {count} | {peak:.0f} | {seconds:.2f} |", flush=True)
    print(f"load average after: {' '.join(f'{x:.1f}' for x in os.getloadavg())}")


if __name__ == "__main__":
    main()
