#!/usr/bin/env python3
# Scores warriors against a bench and a judge set with tessaro-bench and says how far the two
# rankings agree. For each warrior: the bench score as the run's benchmark fights it (hill rounds,
# the bench warrior at core size / 2), the bench score and the judge score over every start position
# and both orders (--all-positions), then the Spearman rank correlations between them and how often
# the warriors win against each bench warrior (one that every warrior beats, or that beats every
# warrior, tells nothing).
#
# Usage: bench/rank_agreement.py [--settings Tessaro.ini] [--bench-command tessaro-bench]
#            [--csv OUT.csv] [--no-fixed] BENCH_DIR JUDGE_DIR WARRIOR...
#        bench/rank_agreement.py --from-csv OUT.csv      (the figures again, without fighting)
# A WARRIOR may also be a directory: each of its warrior files is scored. The fight settings
# (and the width, "threads    :") come from the settings file; pin with taskset. Scores are points
# per 100 rounds (3 per win, 1 per tie), averaged over the warriors of the set, 0 to 300.
import argparse
import csv
import os
import re
import subprocess
import sys

MASKS = (".red", ".war", ".rc", ".RED", ".WAR", ".RC")


def warrior_files(directory):
    if not os.path.isdir(directory):
        sys.exit(f"no directory {directory}")
    files = sorted(os.path.join(directory, n) for n in os.listdir(directory)
                   if n.endswith(MASKS) and os.path.isfile(os.path.join(directory, n)))
    if not files:
        sys.exit(f"no warriors in {directory}")
    return files


def score(command, settings, all_positions, set_dir, warriors):
    """{warrior: (score, {set warrior: (wins, ties, losses)})} from tessaro-bench's tables."""
    results = {}
    for start in range(0, len(warriors), 200):
        batch = warriors[start:start + 200]
        argv = [command, "--settings", settings] + (["--all-positions"] if all_positions else []) + [set_dir] + batch
        out = subprocess.run(argv, capture_output=True, text=True)
        if out.returncode != 0:
            sys.exit(f"{' '.join(argv[:5])} ...: {out.stderr.strip()}")
        current = None
        for line in out.stdout.splitlines():
            header = re.match(r"(\S+) against ", line)
            row = re.match(r"\s+(\S+)\s+(\d+)\s+(\d+)\s+(\d+)\s+([\d.]+)$", line)
            if header and header.group(1) in batch:
                current = header.group(1)
                results[current] = [0.0, {}]
            elif row and current is not None:
                name, w, t, l, points = row.groups()
                if name == "total":
                    results[current][0] = float(points)
                    current = None
                else:
                    results[current][1][os.path.basename(name)] = (int(w), int(t), int(l))
    missing = [w for w in warriors if w not in results]
    if missing:
        sys.exit(f"tessaro-bench printed no table for {missing[0]}")
    return results


def spearman(xs, ys):
    def ranks(v):
        order = sorted(range(len(v)), key=lambda i: v[i])
        r = [0.0] * len(v)
        i = 0
        while i < len(order):
            j = i
            while j + 1 < len(order) and v[order[j + 1]] == v[order[i]]:
                j += 1
            for k in range(i, j + 1):
                r[order[k]] = (i + j) / 2.0 + 1
            i = j + 1
        return r
    rx, ry = ranks(xs), ranks(ys)
    n = len(xs)
    mx, my = sum(rx) / n, sum(ry) / n
    cov = sum((a - mx) * (b - my) for a, b in zip(rx, ry))
    vx = sum((a - mx) ** 2 for a in rx)
    vy = sum((b - my) ** 2 for b in ry)
    return cov / (vx * vy) ** 0.5 if vx > 0 and vy > 0 else float("nan")


def report(rows, bench_names):
    n = len(rows)
    print(f"warriors scored: {n}")
    if n == 0:
        return
    for key in ("bench_fixed", "bench_all", "judge_all"):
        if key in rows[0]:
            v = [r[key] for r in rows]
            print(f"{key:12s} mean {sum(v) / n:7.2f}  min {min(v):7.2f}  max {max(v):7.2f}")
    if n >= 3:
        print(f"Spearman bench (all positions) vs judge (all positions): "
              f"{spearman([r['bench_all'] for r in rows], [r['judge_all'] for r in rows]):.3f}")
        if "bench_fixed" in rows[0]:
            print(f"Spearman bench (its own fights) vs bench (all positions): "
                  f"{spearman([r['bench_fixed'] for r in rows], [r['bench_all'] for r in rows]):.3f}")
    print("wins per round of the warriors against each bench warrior (all positions), mean over warriors:")
    for name in bench_names:
        v = [r["win:" + name] for r in rows]
        mean = sum(v) / n
        flag = "" if 0.10 <= mean <= 0.90 else "   <- outside 10-90 %"
        print(f"  {name:28s} {100 * mean:5.1f} %{flag}")


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--settings", default="Tessaro.ini")
    p.add_argument("--bench-command", default="tessaro-bench")
    p.add_argument("--csv")
    p.add_argument("--from-csv")
    p.add_argument("--no-fixed", action="store_true", help="skip the bench's own fight settings")
    p.add_argument("dirs", nargs="*")
    a = p.parse_args()

    if a.from_csv:
        with open(a.from_csv) as f:
            rows = [{k: (v if k == "warrior" else float(v)) for k, v in r.items()} for r in csv.DictReader(f)]
        report(rows, [k[4:] for k in rows[0] if k.startswith("win:")] if rows else [])
        return
    if len(a.dirs) < 3:
        p.error("give BENCH_DIR JUDGE_DIR and at least one WARRIOR")
    bench_dir, judge_dir = a.dirs[0], a.dirs[1]
    bench_names = [os.path.basename(b) for b in warrior_files(bench_dir)]
    warrior_files(judge_dir)
    targets = []
    for w in a.dirs[2:]:
        targets += warrior_files(w) if os.path.isdir(w) else [w]

    bench_all = score(a.bench_command, a.settings, True, bench_dir, targets)
    judge_all = score(a.bench_command, a.settings, True, judge_dir, targets)
    bench_fixed = None if a.no_fixed else score(a.bench_command, a.settings, False, bench_dir, targets)
    rows = []
    for w in targets:
        row = {"warrior": w}
        if bench_fixed is not None:
            row["bench_fixed"] = bench_fixed[w][0]
        row["bench_all"] = bench_all[w][0]
        row["judge_all"] = judge_all[w][0]
        for name in bench_names:
            wins, ties, losses = bench_all[w][1][name]
            row["win:" + name] = wins / (wins + ties + losses)
        rows.append(row)
    if a.csv:
        with open(a.csv, "w", newline="") as f:
            out = csv.DictWriter(f, fieldnames=list(rows[0]))
            out.writeheader()
            out.writerows(rows)
    report(rows, bench_names)


if __name__ == "__main__":
    main()
