#!/usr/bin/env python3
"""Runs the benchmark rows: each row times our command against a peer's, as whole processes taken in
turn (ours, peer, ours, ...), and reports medians. Time rows are in seconds; a row NAME also yields
NAME-peak, the peak resident memory of each side in MiB.

Rows are listed in bench/rows.py as Row(name, ours, peer, setup): ours and peer are argument lists
(strings are formatted with {build}, {work} and {top}); setup, when given, makes the inputs in work.
A row whose commands report their own time (reported=True: a line "seconds: S" on standard output,
for work whose setting-up within the process is left out) is timed by that report; its peak is the
whole process's still.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rows  # noqa: E402


# Peak memory comes from GNU time, which starts the command from its own small process: a child that
# Python forks itself keeps Python's resident size as the floor of its peak (Linux carries the peak
# across exec), which would hide every peak below some 14 MiB. The wrapper costs both sides alike.
PEAK_WRAPPER = ["/usr/bin/time", "-f", "%M", "-o"]


def run_once(argv, peak_file, reported=False):
    start = time.perf_counter()
    proc = subprocess.run(PEAK_WRAPPER + [peak_file] + argv,
                          stdout=subprocess.PIPE if reported else subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, text=reported)
    wall = time.perf_counter() - start
    if proc.returncode != 0:
        raise RuntimeError(f"{argv[0]} exited with {proc.returncode}")
    if reported:
        wall = reported_seconds(argv, proc.stdout)
    with open(peak_file) as report:
        peak_kib = int(report.read().split()[-1])
    return wall, peak_kib / 1024.0


def reported_seconds(argv, output):
    for line in reversed(output.splitlines()):
        if line.startswith("seconds:"):
            return float(line.split(":", 1)[1])
    raise RuntimeError(f"{argv[0]} reported no time")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--only", help="run only rows whose name contains this (or one of these, comma-separated)")
    args = parser.parse_args()
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    work = os.path.join(args.build, "bench-work")
    os.makedirs(work, exist_ok=True)
    peak_file = os.path.join(work, "peak.txt")
    fields = {"build": args.build, "work": work, "top": top}

    results = []
    for row in rows.ROWS:
        if args.only and not any(part and part in row.name for part in args.only.split(",")):
            continue
        if row.setup:
            row.setup(work)
        ours = [a.format(**fields) for a in row.ours]
        peer = [a.format(**fields) for a in row.peer]
        run_once(ours, peak_file, row.reported)  # warm-up, both sides
        run_once(peer, peak_file, row.reported)
        times = {"ours": [], "peer": []}
        peaks = {"ours": [], "peer": []}
        for _ in range(max(5, args.runs)):
            for side, argv in (("ours", ours), ("peer", peer)):
                wall, peak = run_once(argv, peak_file, row.reported)
                times[side].append(wall)
                peaks[side].append(peak)
        for name, unit, data in ((row.name, "s", times), (row.name + "-peak", "MiB", peaks)):
            o = statistics.median(data["ours"])
            p = statistics.median(data["peer"])
            results.append({"name": name, "ours": round(o, 4), "peer": round(p, 4),
                            "ratio": round(o / p, 3) if p else None, "unit": unit})
        print(f"{row.name}: peer is: {' '.join(peer)}")

    print(f"{'name':32} {'ours':>10} {'peer':>10} {'ratio':>7} unit")
    for r in results:
        print(f"{r['name']:32} {r['ours']:>10} {r['peer']:>10} {str(r['ratio']):>7} {r['unit']}")
    with open(os.path.join(args.build, "bench.json"), "w") as out:
        json.dump(results, out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    main()
