#!/usr/bin/env python3
"""Chooses a bench for the top end: the bench whose pick among a run's best warriors the judge set
agrees with.

Every survivor of every run given (its species/ and its hill) is fought at every position against
every warrior of the starting bench and of the candidate directories, and against the judge set,
with tessaro-bench --all-positions. A bench's score of a survivor is then the mean of its points
against the bench's warriors, exactly what tessaro-bench would give, so any bench made of these
warriors is judged without fighting again. For a run, the loss of a bench is the best judge score
among the TOP survivors by the bench, less the judge score of the bench's pick (its best).

Starting from the starting bench, warriors are added or removed one at a time, each time the move
that most lowers the mean loss over the training runs (averaged over the 5, 10 and 20 best, which is
smoother than the 10 best alone), while the training runs' rank agreement over all survivors stays
within 0.02 of the start's. The checking runs never decide anything: the figures on them are printed
for the bench chosen. Judge warriors are only ever fought against, never candidates.

How low a loss is within reach: the judge set is split at random into halves, and half A (a set
of the judge's own kind) picks among the best by it for half B to judge; --halves N gives that
loss, the mean over N splits and every run. A bench cannot be expected to beat it by much.

Usage: bench/choose_bench.py --start BENCH_DIR --candidates DIR [DIR...] --judge JUDGE_DIR
           --train RUN... --check RUN... [--settings Tessaro.ini] [--bench-command tessaro-bench]
           [--top 10] [--moves 12] [--halves 20] [--out DIR] [--cache FILE.json]
--out copies the chosen bench's warriors to DIR. --cache keeps the fights' points, so that a second
call (other moves, other runs of the same warriors) fights nothing again.
"""
import argparse
import heapq
import json
import random
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rank_agreement import score, spearman, warrior_files  # noqa: E402


def survivors(run):
    """The warriors a run kept: species/ and the hill of warrior.ini, each file once."""
    found = []
    species = os.path.join(run, "species")
    if os.path.isdir(species):
        found += warrior_files(species)
    hill = os.path.join(run, "warrior.ini")
    if os.path.isfile(hill):
        with open(hill) as f:
            for name in f.read().split():
                path = os.path.join(run, name)
                if os.path.isfile(path):
                    found.append(path)
    return sorted(set(found))


def points(wins, ties, losses):
    return (3 * wins + ties) * 100.0 / (wins + ties + losses)


def fight(command, settings, pool_dir, warriors, cache):
    """{warrior: {set warrior: points}} for the warriors not in the cache yet, added to it."""
    members = [os.path.basename(p) for p in warrior_files(pool_dir)]
    todo = [w for w in warriors if w not in cache or any(m not in cache[w] for m in members)]
    if todo:
        for w, (_, table) in score(command, settings, True, pool_dir, todo).items():
            cache.setdefault(w, {}).update({name: points(*wlt) for name, wlt in table.items()})
    return cache


def bench_sums(bench, run):
    """Each survivor's summed points against the bench: its bench score times the bench's size."""
    sums = [0.0] * len(run["judge"])
    for b in bench:
        column = run["columns"][b]
        sums = [x + y for x, y in zip(sums, column)]
    return sums


def loss(sums, judge, top):
    """Judge loss of the bench's pick among its TOP best of one run."""
    ranked = heapq.nlargest(top, range(len(sums)), key=sums.__getitem__)
    return max(judge[i] for i in ranked) - judge[ranked[0]]


def figures(bench, runs, top):
    losses, smooth, rho = [], [], []
    for run in runs:
        sums = bench_sums(bench, run)
        losses.append(loss(sums, run["judge"], top))
        smooth.append(sum(loss(sums, run["judge"], t) for t in (5, 10, 20)) / 3)
        rho.append(spearman(sums, run["judge"]))
    return sum(losses) / len(losses), sum(smooth) / len(smooth), sum(rho) / len(rho), losses


def halves_loss(runs, judge_names, top, splits):
    """Mean loss when half of the judge set picks and the other half judges."""
    rng = random.Random(1)
    total = 0.0
    for _ in range(splits):
        picking = set(rng.sample(judge_names, len(judge_names) // 2))
        for run in runs:
            ranks = [sum(p[n] for n in picking) for p in run["judge_points"]]
            judged = [sum(v for n, v in p.items() if n not in picking) for p in run["judge_points"]]
            total += loss(ranks, judged, top) / (len(judge_names) - len(picking))
    return total / (splits * len(runs))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--start", required=True)
    p.add_argument("--candidates", nargs="+", required=True)
    p.add_argument("--judge", required=True)
    p.add_argument("--train", nargs="+", required=True)
    p.add_argument("--check", nargs="+", required=True)
    p.add_argument("--settings", default="Tessaro.ini")
    p.add_argument("--bench-command", default="tessaro-bench")
    p.add_argument("--top", type=int, default=10)
    p.add_argument("--moves", type=int, default=12)
    p.add_argument("--halves", type=int, default=20)
    p.add_argument("--out")
    p.add_argument("--cache")
    a = p.parse_args()

    # One directory holding the starting bench and every candidate under names of their own.
    pool = tempfile.mkdtemp(prefix="choose-bench-")
    start = []
    origin = {}
    for path in warrior_files(a.start):
        name = os.path.basename(path)
        shutil.copy(path, os.path.join(pool, name))
        start.append(name)
        origin[name] = path
    for directory in a.candidates:
        tag = os.path.basename(os.path.normpath(directory))
        for path in warrior_files(directory):
            name = f"{tag}-{os.path.basename(path)}"
            if name not in origin:
                shutil.copy(path, os.path.join(pool, name))
                origin[name] = path
    names = sorted(origin)

    cache = {"pool": {}, "judge": {}}
    if a.cache and os.path.exists(a.cache):
        with open(a.cache) as f:
            cache = json.load(f)
    run_rows = {}
    for run in a.train + a.check:
        warriors = survivors(run)
        if not warriors:
            sys.exit(f"no survivors in {run}")
        fight(a.bench_command, a.settings, pool, warriors, cache["pool"])
        fight(a.bench_command, a.settings, a.judge, warriors, cache["judge"])
        judge_points = [cache["judge"][w] for w in warriors]
        run_rows[run] = {"judge": [sum(p.values()) / len(p) for p in judge_points], "judge_points": judge_points,
                         "columns": {n: [cache["pool"][w][n] for w in warriors] for n in names}}
        print(f"{run}: {len(warriors)} survivors scored", flush=True)
    if a.cache:
        with open(a.cache, "w") as f:
            json.dump(cache, f)
    shutil.rmtree(pool)

    train = [run_rows[r] for r in a.train]
    check = [run_rows[r] for r in a.check]
    bench = list(start)
    _, best_smooth, start_rho, _ = figures(bench, train, a.top)
    for move in range(a.moves):
        choice = None
        for name in names:
            trial = [b for b in bench if b != name] if name in bench else bench + [name]
            if len(trial) < 5:
                continue
            _, smooth, rho, _ = figures(trial, train, a.top)
            if rho >= start_rho - 0.02 and smooth < best_smooth - 1e-9:
                best_smooth, choice = smooth, (name, trial)
        if choice is None:
            break
        name, bench = choice
        print(f"move {move + 1}: {'remove' if name not in bench else 'add'} {name}  "
              f"(training runs, mean loss over the 5, 10 and 20 best: {best_smooth:.2f})", flush=True)

    for label, chosen in (("starting bench", start), ("chosen bench", bench)):
        for part, runs in (("training", train), ("checking", check)):
            mean, smooth, rho, losses = figures(chosen, runs, a.top)
            print(f"{label:15s} {part:9s} runs: loss of the pick among the {a.top} best {mean:5.2f} "
                  f"({', '.join(f'{x:.2f}' for x in losses)}); Spearman {rho:.3f}")
    if a.halves > 0:
        judge_names = [os.path.basename(p) for p in warrior_files(a.judge)]
        print(f"half of the judge set picking for the other half: loss {halves_loss(train + check, judge_names, a.top, a.halves):5.2f} "
              f"(mean over {a.halves} random splits and all {len(train) + len(check)} runs)")
    print(f"chosen bench, {len(bench)} warriors: {' '.join(sorted(bench))}")
    if a.out:
        os.makedirs(a.out, exist_ok=True)
        for name in bench:
            shutil.copy(origin[name], os.path.join(a.out, name))


if __name__ == "__main__":
    main()
