#!/usr/bin/env bash
# Configures and builds Tessaro, then starts it in the working directory run/.
# run/ is made from examples/nano when it does not exist; an existing run/ is never touched.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"

"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build" -j "$jobs"

if [ ! -e "$root/run" ]; then
  cp -R "$root/examples/nano" "$root/run"
  echo "created run/ from examples/nano"
fi
export PATH="$root/build/bin:$PATH"
cd "$root/run"
exec "$root/build/bin/tessaro"
