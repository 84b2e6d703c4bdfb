#!/bin/sh
# Differential check of tessaro-mars against the reference simulator (not run by CI).
# Runs N fresh generated fights (nano, tiny and standard in turn) through both and
# prints every difference with the command that repeats it.
# Usage: tests/mars/differential.sh [N] [FIRST-SEED] [BUILD-DIR]
set -e
N=${1:-20000}
FIRST=${2:-$(date +%s)}
BUILD=${3:-build}
ORACLE=${MARS_ORACLE:-$HOME/.cache/reference-mars/pmars}
if [ ! -x "$ORACLE" ]; then
    echo "reference simulator not found at $ORACLE (build pMARS without its display and put it there, or set MARS_ORACLE)" >&2
    exit 2
fi
cmake --build "$BUILD" --target bench_mars_differential >/dev/null
exec "$BUILD/bin/bench_mars_differential" --oracle "$ORACLE" --count "$N" --first "$FIRST" --jobs "${JOBS:-4}"
