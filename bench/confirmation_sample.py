#!/usr/bin/env python3
"""How many position/order pairs the confirmed top score needs where every position is too many.

Scores each warrior against a bench on samples of the every-position fights: `tessaro-mars -P -F S -r N`
plays the first N pairs of the permutation seeded from S, the same N pairs for every fight. For every
sample size N it scores each warrior on two samples (two seeds) and prints how far apart the two scores
are: the mean, the 95th percentile and the largest difference, and the share of warriors within 1 point.

Usage: bench/confirmation_sample.py [--settings INI] [--mars PATH] [--sizes 1000,2000,...]
                                    [--seeds 4000,2345] [--jobs J] BENCH_DIR WARRIOR...
(defaults: Tessaro.ini of the current directory, tessaro-mars on the PATH, sizes 500 to 8000,
seeds 4000 and 2345, jobs 6). A warrior may be a directory: its *.red files are taken.
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys


def read_settings(path):
    """The simulator settings of a Tessaro.ini: the 12-character labels and their values."""
    labels = {"coresize   :": "-s", "max. cycle :": "-c", "max. proc  :": "-p", "max. len   :": "-l",
              "min. dist  :": "-d"}
    options = {}
    with open(path, encoding="latin-1") as f:
        for line in f:
            label = line[:12]
            if label in labels:
                options[labels[label]] = line[12:].strip().split(",")[0]
    return options


def warrior_files(names):
    files = []
    for name in names:
        if os.path.isdir(name):
            files += sorted(os.path.join(name, f) for f in os.listdir(name) if f.endswith(".red"))
        else:
            files.append(name)
    return files


def fight(mars, options, rounds, seed, warrior, bench_warrior):
    args = [mars]
    for key, value in options.items():
        args += [key, value]
    args += ["-b", "-k", "-r", str(rounds), "-P", "-F", str(seed), warrior, bench_warrior]
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout.split()
    wins, ties = int(out[0]), int(out[1])
    return 3 * wins + ties


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--settings", default="Tessaro.ini")
    parser.add_argument("--mars", default="tessaro-mars")
    parser.add_argument("--sizes", default="500,1000,2000,4000,8000")
    parser.add_argument("--seeds", default="4000,2345")
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("bench")
    parser.add_argument("warriors", nargs="+")
    a = parser.parse_args()
    options = read_settings(a.settings)
    sizes = [int(s) for s in a.sizes.split(",")]
    seeds = [int(s) for s in a.seeds.split(",")]
    if len(seeds) != 2:
        sys.exit("give two seeds")
    bench = sorted(os.path.join(a.bench, f) for f in os.listdir(a.bench) if f.lower().endswith((".red", ".war", ".rc")))
    warriors = warrior_files(a.warriors)
    points = {}
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        futures = {}
        for n in sizes:
            for seed in seeds:
                for w in warriors:
                    for b in bench:
                        futures[pool.submit(fight, a.mars, options, n, seed, w, b)] = (n, seed, w)
        for future in concurrent.futures.as_completed(futures):
            key = futures[future]
            points[key] = points.get(key, 0) + future.result()
    print(f"{len(warriors)} warriors, {len(bench)} bench warriors, seeds {seeds[0]} and {seeds[1]}")
    print("    rounds   mean |diff|   95th pct   largest   within 1 point   mean score")
    for n in sizes:
        diffs, scores = [], []
        for w in warriors:
            s = [points[(n, seed, w)] * 100.0 / (n * len(bench)) for seed in seeds]
            diffs.append(abs(s[0] - s[1]))
            scores.append(s[0])
        diffs.sort()
        p95 = diffs[min(len(diffs) - 1, int(round(0.95 * (len(diffs) - 1))))]
        within = sum(d <= 1.0 for d in diffs) / len(diffs)
        print(f"{n:10d} {sum(diffs) / len(diffs):13.2f} {p95:10.2f} {diffs[-1]:9.2f} {100 * within:15.0f} % "
              f"{sum(scores) / len(scores):11.1f}")


if __name__ == "__main__":
    main()
