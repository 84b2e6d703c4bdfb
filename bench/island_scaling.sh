#!/usr/bin/env bash
# Evolution cycles per second of whole example runs, plain or as islands, the sides run in turns.
# Usage: bench/island_scaling.sh BIN_DIR EXAMPLE WARMUP WINDOW ROUNDS SIDE...
#   SIDE is NxT: N islands (0 = a plain run, no launcher) with `threads    :T` each, pinned to the
#   first N*T cores (N=0 counts as one). Each side runs in a fresh copy of examples/EXAMPLE; the
#   cycles are the sum of every island's evo.ini (written at each admission), read after WARMUP
#   seconds and again WINDOW seconds later, so the start (an empty hill filling) is not counted.
set -euo pipefail
bin=$(cd "$1" && pwd); example=$2; warmup=$3; window=$4; rounds=$5; shift 5
here=$(cd "$(dirname "$0")/.." && pwd)
export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1
work=$(mktemp -d /tmp/island-scaling-XXXX)

cycles_now() {  # sum of the islands' total cycles in directory $1
    local total=0 f
    for f in "$1"/evo.ini "$1"/island-*/evo.ini; do
        [ -f "$f" ] && total=$((total + $(tr -d ' \r\n' < "$f")))
    done
    echo "$total"
}

for round in $(seq 1 "$rounds"); do
    for side in "$@"; do
        n=${side%x*}; t=${side#*x}
        width=$(( (n == 0 ? 1 : n) * t ))
        d=$work/$side-$round
        cp -R "$here/examples/$example/." "$d/"
        sed -i "s/^threads    :.*/threads    :$t/" "$d/Tessaro.ini"
        mkfifo "$d/keys"
        if [ "$n" = 0 ]; then
            (cd "$d" && exec taskset -c 0-$((width - 1)) "$bin/tessaro" < keys > console.txt 2>&1) &
        else
            (cd "$d" && exec taskset -c 0-$((width - 1)) mpirun --bind-to none --oversubscribe -np "$n" \
                "$bin/tessaro" < keys > console.txt 2>&1) &
        fi
        pid=$!
        exec 9> "$d/keys"
        sleep "$warmup"; first=$(cycles_now "$d"); t0=$(date +%s.%N)
        sleep "$window"; last=$(cycles_now "$d"); t1=$(date +%s.%N)
        printf 'q\n' >&9; exec 9>&-
        wait "$pid" || true
        rate=$(echo "scale=1; ($last - $first) / ($t1 - $t0)" | bc)
        echo "round $round  $example  side $side  cores $width  cycles $((last - first)) in $(echo "scale=1; ($t1 - $t0)/1" | bc) s  ->  $rate cycles/s"
    done
done
echo "runs kept in $work"
