#!/usr/bin/env python3
"""Sums a Ninja build log: the time every step took, by kind of step and by top folder.

Usage: report.py BUILD_DIR
Each line of .ninja_log is "start end mtime output hash" with milliseconds from the build's start;
a step run again (a restat) keeps its last line.  A compile step's duration is the compiler's wall
time, which on a machine that runs one job per core is its CPU time.
"""
import collections
import os
import sys


def main() -> int:
    build = sys.argv[1]
    steps = {}
    with open(os.path.join(build, ".ninja_log"), encoding="utf-8") as log:
        for line in log:
            if line.startswith("#"):
                continue
            parts = line.rstrip("\n").split("\t")
            if len(parts) < 4:
                continue
            start, end, output = int(parts[0]), int(parts[1]), parts[3]
            steps[output] = (start, end)
    kinds = collections.Counter()
    counts = collections.Counter()
    folders = collections.Counter()
    folder_counts = collections.Counter()
    longest = []
    for output, (start, end) in steps.items():
        secs = (end - start) / 1000.0
        if output.endswith(".o"):
            kind = "compile"
            # CMakeFiles/<target>.dir/<source path relative to the top>.o
            # (tests/CMakeFiles/<target>.dir/<path below tests>.o for the targets of tests/)
            rel = output.split(".dir/", 1)[1] if ".dir/" in output else output
            top = rel.split("/", 1)[0]
            target = output.split(".dir/", 1)[0].rsplit("/", 1)[-1]
            if top.endswith("_autogen") or "mocs_compilation" in rel:
                folder = "moc"
            elif top == "Unity":
                # a unity group: by the target it belongs to
                folder = ("tests" if output.startswith("tests/") else
                          "fleetsim" if target.startswith("fleetsim") else
                          "bench" if output.startswith("bench/") else "src")
            elif output.split("/", 1)[0] in ("tests", "bench"):
                folder = output.split("/", 1)[0]
            elif top in ("src", "fleetsim", "tools"):
                folder = top
            else:
                folder = "other"
            folders[folder] += secs
            folder_counts[folder] += 1
            longest.append((secs, rel))
        elif output.endswith((".gch", ".pch")):
            kind = "precompiled headers"
        elif output.endswith((".a", ".so")) or "/lib" in output and ".so" in output:
            kind = "libraries"
        elif "." not in os.path.basename(output) or output.endswith(".exe"):
            kind = "link"
        else:
            kind = "other"
        kinds[kind] += secs
        counts[kind] += 1
    total = sum(kinds.values())
    print(f"steps: {len(steps)}, summed step time {total:,.0f} s")
    for kind, secs in kinds.most_common():
        print(f"  {kind:20s} {counts[kind]:6d} steps {secs:10,.0f} s")
    print("compile time by folder:")
    for folder, secs in folders.most_common():
        n = folder_counts[folder]
        print(f"  {folder:20s} {n:6d} objects {secs:10,.0f} s  ({secs / n:5.1f} s each)")
    longest.sort(reverse=True)
    print("longest compiles:")
    for secs, rel in longest[:8]:
        print(f"  {secs:7.1f} s  {rel}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
