#!/usr/bin/env bash
# The warriors of whole example runs, judged on the example's held-out judge set: several runs side
# by side, each on cores of its own, copied at the given minutes; afterwards every hill warrior of
# every copy (every island's, or the single run's) and its topscore.red are scored with
# `tessaro-bench --all-positions` against judge/.
# Usage: bench/island_warriors.sh BIN_DIR EXAMPLE CORES_PER_RUN MINUTES SIDE...
#   MINUTES is a comma list (10,20,30): the copies, the last one when the runs are stopped with q.
#   SIDE is `example` (the example's Tessaro.ini as shipped), `single` (the same with
#   `islands    :1` and `threads    :0`, the single run in the working directory) or
#   `confirm-off` or `confirm-on` (the example with `ConfirmTop :0` or `:1`). Every side
#   given is one run; all of them run at once, run R pinned to CORES_PER_RUN cores from
#   FIRST_CORE + (R-1) * CORES_PER_RUN (FIRST_CORE default 0).
# Prints each run's resident size at every copy, then per run and minute the best hill warrior's
# judge score, topscore.red's, the number of hill warriors scored and the minute of the run's last
# new top score so far (of all its islands); then each side's means. The runs and scores are kept in the printed directory.
set -euo pipefail
usage() { sed -n '6,16s/^# \{0,1\}//p' "$0" >&2; exit 2; }
[ $# -ge 5 ] || usage
bin=$(cd "$1" && pwd); example=$2; per_run=$3; minutes=$4; shift 4
here=$(cd "$(dirname "$0")/.." && pwd)
first_core=${FIRST_CORE:-0}
[ -d "$here/examples/$example/judge" ] || { echo "no judge set in examples/$example" >&2; exit 2; }
[[ $per_run =~ ^[1-9][0-9]*$ ]] || usage
IFS=, read -r -a marks <<< "$minutes"
for side in "$@"; do case $side in example|single|confirm-off|confirm-on) ;; *) usage ;; esac; done
work=$(mktemp -d /tmp/island-warriors-XXXX)

# set_setting FILE LABEL VALUE
source "$here/bench/settings_line.sh"

pids=()
run=0
for side in "$@"; do
    run=$((run + 1))
    d=$work/run-$run-$side
    cp -R "$here/examples/$example/." "$d/"
    if [ "$side" = single ]; then
        set_setting "$d/Tessaro.ini" "islands    :" 1
        set_setting "$d/Tessaro.ini" "threads    :" 0
    elif [ "$side" = confirm-off ]; then
        set_setting "$d/Tessaro.ini" "ConfirmTop :" 0
    elif [ "$side" = confirm-on ]; then
        set_setting "$d/Tessaro.ini" "ConfirmTop :" 1
    fi
    mkfifo "$d/keys"
    lo=$((first_core + (run - 1) * per_run)); hi=$((lo + per_run - 1))
    (cd "$d" && exec taskset -c "$lo-$hi" "$bin/tessaro" < keys > console.txt 2>&1) &
    pids+=($!)
    eval "exec $((10 + run))> \"$d/keys\""
    echo "run $run: $side on cores $lo-$hi in $d"
done

start=$(date +%s)
for mark in "${marks[@]}"; do
    sleep $(( start + mark * 60 - $(date +%s) ))
    run=0
    for side in "$@"; do
        run=$((run + 1))
        d=$work/run-$run-$side
        # A running run replaces files while they are copied: what vanished meanwhile is left out.
        cp -R "$d" "$work/copy-$run-$side-$mark" 2>/dev/null || true
        rss=$(ps -o rss= -p "${pids[$((run - 1))]}" | tr -d ' ')
        echo "run $run $side minute $mark resident ${rss:-?} kB" | tee -a "$work/resident"
    done
    echo "copied at minute $mark"
done
run=0
for side in "$@"; do
    run=$((run + 1))
    eval "printf 'q' >&$((10 + run)); exec $((10 + run))>&-"
done
for pid in "${pids[@]}"; do wait "$pid" || true; done

# The hill warriors of a copy: every name in warrior.ini of the copy and of each island-K.
hill_files() {
    local c=$1 dir name
    for dir in "$c" "$c"/island-*; do
        [ -f "$dir/warrior.ini" ] || continue
        while IFS= read -r name; do
            name=${name%$'\r'}
            [ -n "$name" ] && [ -f "$dir/$name" ] && echo "$dir/$name"
        done < "$dir/warrior.ini"
    done
}

# The minute (after START) of the last rise of the best top score of a copy's progress.csv files.
last_new_top() {
    python3 - "$start" "$@" <<'PY'
import csv, sys
from datetime import datetime
start, rows = float(sys.argv[1]), []
for path in sys.argv[2:]:
    with open(path) as f:
        rows += [(datetime.fromisoformat(r["time"]).timestamp(), float(r["top score"]))
                 for r in csv.DictReader(f) if r["top score"]]
best, when = None, None
for t, top in sorted(rows):
    if best is None or top > best:
        best, when = top, t
print("-" if when is None else f"{(when - start) / 60:.1f}")
PY
}

printf '%-6s %-11s %6s %10s %10s %8s %9s\n' run side minute best-hill topscore warriors last-top
run=0
for side in "$@"; do
    run=$((run + 1))
    for mark in "${marks[@]}"; do
        c=$work/copy-$run-$side-$mark
        mapfile -t files < <(hill_files "$c")
        [ -f "$c/topscore.red" ] && files+=("$c/topscore.red")
        (cd "$here/examples/$example" && "$bin/tessaro-bench" --all-positions judge "${files[@]}") > "$c.scores" 2>&1 || true
        # The closing list: "  SCORE  PATH" lines after the "scores" heading.
        best=$(awk -v top="$c/topscore.red" '/^scores/ {s=1; next} s && $2 != top {print $1}' "$c.scores" | sort -g | tail -1)
        top=$(awk -v top="$c/topscore.red" '/^scores/ {s=1; next} s && $2 == top {print $1}' "$c.scores")
        mapfile -t csvs < <(ls "$c"/progress.csv "$c"/island-*/progress.csv 2>/dev/null)
        last=$(last_new_top "${csvs[@]}")
        printf '%-6s %-11s %6s %10s %10s %8s %9s\n' "$run" "$side" "$mark" "${best:--}" "${top:--}" "${#files[@]}" "$last"
        echo "$side $mark ${best:-} ${top:-}" >> "$work/summary"
    done
done
echo "means over the runs of each side:"
awk '{n[$1" "$2]++; b[$1" "$2]+=$3; t[$1" "$2]+=$4}
     END {for (k in n) printf "  %-14s best hill %7.2f  topscore.red %7.2f  (%d runs)\n", k, b[k]/n[k], t[k]/n[k], n[k]}' \
    "$work/summary" | sort
echo "runs, copies and scores kept in $work"
