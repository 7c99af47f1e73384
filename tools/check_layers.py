#!/usr/bin/env python3
"""Fails when a folder includes a folder above it in the layering.

Each folder may include its own headers and those of folders on lower layers; folders on one
layer may not include each other. Tests, benchmarks and fuzzers sit outside the layering, as do
folders not listed here (a new folder joins the table when it is made).
"""

import re
import sys
from pathlib import Path

# Lowest first. The order follows the real includes: files/ and res/ build on calc/, frontend/
# on both, and the windows and the driver on frontend/.
LAYERS = [
    ["engine/base"],
    ["engine/natural"],
    ["engine"],
    ["calc"],
    ["files", "res"],
    ["frontend"],
    ["ui", "win32", "keys"],
]

LEVEL = {folder: level for level, folders in enumerate(LAYERS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def folder_of(path):
    """The longest listed folder that path lies in, or None."""
    parts = Path(path).parts
    for length in range(len(parts) - 1, 0, -1):
        folder = "/".join(parts[:length])
        if folder in LEVEL:
            return folder
    return None


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    faults = []
    for folder in LEVEL:
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in (".h", ".cpp") or not source.is_file():
                continue
            own = folder_of(source.relative_to(root))
            if own != folder:
                continue
            text = source.read_text(encoding="utf-8", errors="replace")
            for match in INCLUDE.finditer(text):
                included = folder_of(match.group(1))
                if included is None or included == own:
                    continue
                if LEVEL[included] >= LEVEL[own]:
                    line = text.count("\n", 0, match.start()) + 1
                    faults.append(
                        f"{source.relative_to(root)}:{line}: {own}/ includes {match.group(1)},"
                        f" on {'its own layer' if LEVEL[included] == LEVEL[own] else 'a layer above'}"
                    )
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layering (tools/check_layers.py)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
