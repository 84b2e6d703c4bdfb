#!/usr/bin/env bash
# Evolution cycles per second of whole example runs: a single run, islands under mpirun, islands
# inside one process, or the example as shipped; the sides run in turns.
# Usage: bench/island_scaling.sh BIN_DIR EXAMPLE WARMUP WINDOW ROUNDS SIDE...
#   SIDE is one of
#     NxT      N processes under mpirun, each one island (`islands    :1`) with `threads    :T`;
#              N=0 the single run without a launcher (`islands    :1`, as without the line);
#     pNxT     one process with N islands inside it (`islands    :N`, each in island-K) with
#              `threads    :T` each; N=1 is the single run in the working directory, N=0 one
#              island per core of the processor set, divided by T when T is above 0;
#     example  the example's Tessaro.ini as shipped, whatever its `islands` and `threads` say.
#   Each side is pinned with taskset to the first C cores (0 to C-1), C being N*T (N=0 counts as
#   one) or the count given after an '@': `example@15`, `p0x1@15`, `2x0@8`. `example`, `p0xT` and
#   a side with T=0 use as many cores as the settings find, so they need the '@'.
#   Each side runs in a fresh copy of examples/EXAMPLE; the cycles are the sum of evo.ini in the
#   working directory and in every island-* (each written at the island's admissions), read after
#   WARMUP seconds and again WINDOW seconds later, so the start (an empty hill filling) is not
#   counted. The last lines give each side's mean over the rounds.
#   FIRST_CORE=K (default 0) pins to cores K to K+C-1 instead, to leave the first cores to other work.
set -euo pipefail
usage() { sed -n '4,19s/^# \{0,1\}//p' "$0" >&2; exit 2; }
[ $# -ge 6 ] || usage
bin=$(cd "$1" && pwd); example=$2; warmup=$3; window=$4; rounds=$5; shift 5
here=$(cd "$(dirname "$0")/.." && pwd)
[ -d "$here/examples/$example" ] || { echo "no example $example in $here/examples" >&2; exit 2; }
export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1
first_core=${FIRST_CORE:-0}

# What a side is: sets kind (mpi, process or example), n, t and cores, or stops with the reason.
parse_side() {
    local side=$1 body given=""
    body=${side%@*}
    if [ "$body" != "$side" ]; then
        given=${side##*@}
        [[ $given =~ ^[1-9][0-9]*$ ]] || { echo "side $side: the cores after '@' must be a number above 0" >&2; exit 2; }
    fi
    if [ "$body" = example ]; then
        kind=example; n=""; t=""
    elif [[ $body =~ ^(p?)([0-9]+)x([0-9]+)$ ]]; then
        kind=$([ -n "${BASH_REMATCH[1]}" ] && echo process || echo mpi)
        n=$((10#${BASH_REMATCH[2]})); t=$((10#${BASH_REMATCH[3]}))
    else
        echo "side $side is none of NxT, pNxT and example (each with @C for its cores)" >&2; exit 2
    fi
    if [ -n "$given" ]; then
        cores=$given
    elif [ "$kind" = example ] || [ "$t" = 0 ] || { [ "$kind" = process ] && [ "$n" = 0 ]; }; then
        echo "side $side: say how many cores it is pinned to, as in $side@15" >&2; exit 2
    else
        cores=$(( (n == 0 ? 1 : n) * t ))
    fi
}

# set_setting FILE LABEL VALUE
source "$here/bench/settings_line.sh"

cycles_now() {  # sum of the islands' total cycles in directory $1
    local total=0 f
    for f in "$1"/evo.ini "$1"/island-*/evo.ini; do
        [ -f "$f" ] && total=$((total + $(tr -d ' \r\n' < "$f")))
    done
    echo "$total"
}

for side in "$@"; do parse_side "$side"; done  # every side checked before the first runs
work=$(mktemp -d /tmp/island-scaling-XXXX)
declare -A rates
for round in $(seq 1 "$rounds"); do
    for side in "$@"; do
        parse_side "$side"
        d=$work/$side-$round
        cp -R "$here/examples/$example/." "$d/"
        case $kind in
            mpi) set_setting "$d/Tessaro.ini" 'islands    :' 1; set_setting "$d/Tessaro.ini" 'threads    :' "$t" ;;
            process) set_setting "$d/Tessaro.ini" 'islands    :' "$n"; set_setting "$d/Tessaro.ini" 'threads    :' "$t" ;;
        esac
        mkfifo "$d/keys"
        if [ "$kind" = mpi ] && [ "$n" != 0 ]; then
            (cd "$d" && exec taskset -c $first_core-$((first_core + cores - 1)) mpirun --bind-to none --oversubscribe -np "$n" \
                "$bin/tessaro" < keys > console.txt 2>&1) &
        else
            (cd "$d" && exec taskset -c $first_core-$((first_core + cores - 1)) "$bin/tessaro" < keys > console.txt 2>&1) &
        fi
        pid=$!
        exec 9> "$d/keys"
        sleep "$warmup"; first=$(cycles_now "$d"); t0=$(date +%s.%N)
        sleep "$window"; last=$(cycles_now "$d"); t1=$(date +%s.%N)
        printf 'q\n' >&9; exec 9>&-
        wait "$pid" || true
        rate=$(echo "scale=1; ($last - $first) / ($t1 - $t0)" | bc)
        rates[$side]="${rates[$side]:-} $rate"
        echo "round $round  $example  side $side  cores $cores  cycles $((last - first)) in $(echo "scale=1; ($t1 - $t0)/1" | bc) s  ->  $rate cycles/s"
    done
done
for side in "$@"; do
    [ -n "${rates[$side]:-}" ] || continue
    mean=$(echo "${rates[$side]}" | awk '{ for (i = 1; i <= NF; i++) s += $i; printf "%.1f", s / NF }')
    echo "side $side  mean $mean cycles/s over $(echo "${rates[$side]}" | wc -w | tr -d ' ') rounds:${rates[$side]}"
    unset "rates[$side]"  # a side given twice is summed up once
done
echo "runs kept in $work"
