#!/bin/bash
# The start-up of selvio-cli, where every call of a script waits: `--version` and `info` on the
# sample file, whole processes, warm cache, output to a pipe, with hyperfine. Other builds of
# the program given as arguments run in the same hyperfine run, side by side (for example the
# program of an earlier commit, copied aside before the build).
#
#   bench/startup.sh [OTHER_SELVIO_CLI...]
#
# Times build/cli/selvio-cli, the program as scripts/build.sh builds it with the window (so
# with the Qt output module beside it), and prints each mean with the shared libraries the
# program loads at start and the goal of 3 ms, after the time of /bin/true as the floor.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
command -v hyperfine >/dev/null || { echo "hyperfine is needed: apt-get install -y hyperfine" >&2; exit 1; }
cli="$root/build/cli/selvio-cli"
[ -x "$cli" ] || { echo "no $cli: build it first with scripts/build.sh" >&2; exit 1; }
sample="$root/data/indagine.rec"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

programs=("$cli" "$@")
# The floor: a process that does nothing, on the same machine at the same time.
args=(-n "/bin/true floor" /bin/true)
for program in "${programs[@]}"; do
    args+=(-n "$program --version" "$program --version")
    args+=(-n "$program info" "$program info '$sample'")
done
env -u DISPLAY -u WAYLAND_DISPLAY hyperfine -N --output=pipe --warmup 20 --min-runs 200 \
    --export-json "$scratch/startup.json" "${args[@]}" >/dev/null 2>"$scratch/hyperfine.err" ||
    { cat "$scratch/hyperfine.err" >&2; exit 1; }

echo "selvio-cli start-up, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-9s %9s %9s %9s %10s  %s\n' command median_ms mean_ms sigma_ms libraries program
python3 - "$scratch/startup.json" <<'PY' | while read -r name median mean sigma program; do
import json, sys
for result in json.load(open(sys.argv[1]))["results"]:
    program, name = result["command"].rsplit(" ", 1)
    print(name, *(f'{result[key] * 1000:.2f}' for key in ("median", "mean", "stddev")), program)
PY
    libraries=$(ldd "$program" | grep -c '=>' || true)
    printf '%-9s %9s %9s %9s %10s  %s\n' "$name" "$median" "$mean" "$sigma" "$libraries" "$program"
done
echo "goal: --version and info at most 3 ms"
