#!/usr/bin/env bash
# Re-records the expected listings of tests/mars/fixtures/asm/*.red, and the listings and
# -k results of tests/mars/fixtures/hill/*.red (as .out), with the reference simulator
# (when present). A fixture's ';params ...' line gives its options.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
oracle=${REFERENCE_MARS:-$HOME/.cache/reference-mars/pmars}
[ -x "$oracle" ] || { echo "reference simulator not found at $oracle" >&2; exit 1; }
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
for red in "$here"/fixtures/asm/*.red; do
    params=$(sed -n 's/^;params[[:space:]]*//p' "$red" | head -1 | tr -d '\r')
    # shellcheck disable=SC2086
    # The warrior is run against itself; its listing is the first half of what precedes the scores.
    "$oracle" -r 1 -c 1 $params "$red" "$red" > "$tmp" 2>/dev/null || {
        echo "reference rejected $red" >&2; exit 1; }
    sed -i '/ scores /,$d' "$tmp"
    half=$(( $(wc -l < "$tmp") / 2 ))
    head -n "$half" "$tmp" > "${red%.red}.listing"
    echo "recorded ${red%.red}.listing"
done
for red in "$here"/fixtures/hill/*.red; do
    params=$(sed -n 's/^;params[[:space:]]*//p' "$red" | head -1 | tr -d '\r')
    # shellcheck disable=SC2086
    "$oracle" -k $params "$red" "$red" > "${red%.red}.out" 2>/dev/null || {
        echo "reference rejected $red" >&2; exit 1; }
    echo "recorded ${red%.red}.out"
done
