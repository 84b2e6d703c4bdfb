#!/usr/bin/env bash
# Configures Tessaro, builds the programs a run uses and starts the evolver in a working directory
# made from an example.
# Usage: tools/run-example.sh [nano|tiny|standard] [--islands N]   (default nano)
# The nano example runs in run/, the others in run-NAME/; each is copied from examples/NAME
# when it does not exist, and an existing one is never touched, so a stopped run continues.
# With --islands N, N islands run on this machine under mpirun (in island-1 to island-N of the
# working directory); MPIRUN_FLAGS adds options of your own (as root: --allow-run-as-root).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
example="${1:-nano}"
islands=""
if [ $# -ge 2 ]; then
  if [ "$2" != "--islands" ] || [ $# -ne 3 ] || ! [[ "$3" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: tools/run-example.sh [nano|tiny|standard] [--islands N]" >&2
    exit 2
  fi
  islands="$3"
fi

if [ ! -d "$root/examples/$example" ] || [ "$example" != "$(basename "$example")" ]; then
  echo "no such example: $example (choose one of: $(ls "$root/examples" | tr '\n' ' '))" >&2
  exit 2
fi
if [ "$example" = nano ]; then
  dir="$root/run"
else
  dir="$root/run-$example"
fi

"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release
# Only the programs a run uses, not the tests and benchmarks; tessaro-bench once the project has it.
targets=(tessaro tessaro-mars)
known="$(cmake --build "$root/build" --target help)"
if grep -Eq '(^|[ .])tessaro-bench(:| |$)' <<<"$known"; then
  targets+=(tessaro-bench)
fi
cmake --build "$root/build" -j "$jobs" --target "${targets[@]}"

if [ ! -e "$dir" ]; then
  cp -R "$root/examples/$example" "$dir"
  echo "created $(basename "$dir")/ from examples/$example"
fi
export PATH="$root/build/bin:$PATH"
cd "$dir"
if [ -n "$islands" ]; then
  # Each island shares the cores with the others (threads 0); the launcher's own binding of
  # each process to a core is switched off.
  # shellcheck disable=SC2086
  exec mpirun --bind-to none --oversubscribe ${MPIRUN_FLAGS:-} -np "$islands" "$root/build/bin/tessaro"
fi
exec "$root/build/bin/tessaro"
