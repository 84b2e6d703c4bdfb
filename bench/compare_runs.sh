#!/usr/bin/env bash
# Whole runs of one or more tessaro programs on a fresh copy of an example, S seconds each, in
# turns, stopped with q; prints evolution cycles per second, counted from the "After N evolution
# cycles" lines. For runs on a machine shared with other work:
#   BUSY=N    N busy loops run on the machine meanwhile (other programs keeping cores busy)
#   PAIR=1    each program runs twice at the same time (two runs on one machine)
#   EXTRA=... a settings line appended to Tessaro.ini, e.g. EXTRA='threads    :7'
# Usage: bench/compare_runs.sh SECONDS EXAMPLE PROGRAM...
#   e.g. BUSY=10 bench/compare_runs.sh 10 nano build/bin/tessaro /path/to/an/older/tessaro
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="$1"
example="$2"
shift 2

# One run in a fresh directory; prints its cycles per second.
run_once() {
  local program="$1" dir
  dir="$(mktemp -d /tmp/tessaro-compare-XXXXXX)"
  cp -R "$root/examples/$example/." "$dir/"
  if [ -n "${EXTRA:-}" ]; then printf '\r\n%s\r\n' "$EXTRA" >> "$dir/Tessaro.ini"; fi
  (cd "$dir" && (sleep "$seconds"; printf q; sleep 1) |
    PATH="$(dirname "$program"):$PATH" "$program" > out.txt 2> err.txt) || true
  awk -v s="$seconds" '/^After/ { n += $2 } END { printf "%.1f", n / s }' "$dir/out.txt"
  rm -rf "$dir"
}

busy_pids=()
stop_busy() { for pid in "${busy_pids[@]}"; do kill "$pid" 2> /dev/null || true; done; }
trap stop_busy EXIT
for _ in $(seq "${BUSY:-0}"); do
  (while :; do :; done) &
  busy_pids+=("$!")
done

for program in "$@"; do
  program="$(cd "$(dirname "$program")" && pwd)/$(basename "$program")"
  if [ "${PAIR:-0}" = 1 ]; then
    first="$(mktemp)"
    run_once "$program" > "$first" &
    pair_pid=$!
    second="$(run_once "$program")"
    wait "$pair_pid"
    echo "$program: two at once $(cat "$first") + $second cycles/s"
    rm -f "$first"
  else
    echo "$program: $(run_once "$program") cycles/s"
  fi
done
