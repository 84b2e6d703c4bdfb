#!/usr/bin/env python3
"""How well a bench picks the best warrior among the best few: the top-end agreement of bench and judge.

Reads the CSV files that bench/rank_agreement.py --csv writes, one per run (its survivors scored on
the bench and on the judge set, both over every position). For each run it takes the N best warriors
by the bench (column bench_all), and gives the judge score of the bench's pick (the best of them by the
bench), the best judge score among the N, and the loss: the second less the first. The mean loss over
the runs is printed last.

Usage: bench/top_agreement.py [--top N] [--column bench_all] RUN.csv...   (default: the ten best)
"""
import argparse
import csv


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--top", type=int, default=10)
    p.add_argument("--column", default="bench_all", help="the bench score that ranks the warriors")
    p.add_argument("runs", nargs="+")
    a = p.parse_args()
    losses = []
    print(f"{'run':40s} {'warriors':>8s} {'pick: bench':>11s} {'judge':>7s} {'best judge of top':>17s} {'loss':>6s}")
    for path in a.runs:
        with open(path) as f:
            rows = [{"warrior": r["warrior"], "bench": float(r[a.column]), "judge": float(r["judge_all"])}
                    for r in csv.DictReader(f)]
        rows.sort(key=lambda r: -r["bench"])
        top = rows[:a.top]
        pick = top[0]
        best = max(r["judge"] for r in top)
        losses.append(best - pick["judge"])
        print(f"{path[-40:]:40s} {len(rows):8d} {pick['bench']:11.2f} {pick['judge']:7.2f} {best:17.2f} "
              f"{losses[-1]:6.2f}")
    print(f"mean loss over {len(losses)} runs, the {a.top} best by the bench: {sum(losses) / len(losses):.2f} points")


if __name__ == "__main__":
    main()
