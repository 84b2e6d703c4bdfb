#!/usr/bin/env bash
# Configures Tessaro, builds the programs a run uses and starts the evolver in a working directory
# made from an example.
# Usage: tools/run-example.sh [nano|tiny|standard]   (default nano)
# The nano example runs in run/, the others in run-NAME/; each is copied from examples/NAME
# when it does not exist, and an existing one is never touched, so a stopped run continues.
# The examples run as islands in one process on every core (their setting 'islands    :0');
# how many islands and threads is the working directory's Tessaro.ini to say.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
example="${1:-nano}"
if [ $# -ge 2 ]; then
  echo "usage: tools/run-example.sh [nano|tiny|standard]" >&2
  echo "(islands are a setting: 'islands    :N' in the working directory's Tessaro.ini)" >&2
  exit 2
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
exec "$root/build/bin/tessaro"
