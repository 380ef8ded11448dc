#!/bin/sh
# Times selvio-cli export of every record to a Stata .dta (and SPSS .sav, CSV) against the
# .rec export of the same records, in one hyperfine run on a generated file of 1 000 000
# records, and measures each one's peak memory (GNU time's maximum resident set).
#
#   bench/package-export.sh [RECORDS | FILE]
#
# Builds a Release selvio-cli and selvio-gen in build-bench/ when missing (as the other
# benchmarks do). The outputs go to a scratch folder, removed at the end.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build="$root/build-bench"
data="$build/bench-data"
arg=${1:-1000000}

. "$here/common.sh"

bench_file "$arg"
cli="$build/cli/selvio-cli"
bench_scratch package
echo "file: $file ($(wc -c <"$file") bytes), cores: $(nproc), load: $(cut -d' ' -f1-3 /proc/loadavg)"

hyperfine --warmup 1 --runs 5 --export-json "$data/package-export.json" \
    -n rec "$cli export '$file' --mode all -o '$scratch/out.rec'" \
    -n dta "$cli export '$file' --format dta -o '$scratch/out.dta' 2>/dev/null" \
    -n sav "$cli export '$file' --format sav -o '$scratch/out.sav' 2>/dev/null" \
    -n csv "$cli export '$file' --format csv -o '$scratch/out.csv' 2>/dev/null"

python3 - "$data/package-export.json" <<'PY'
import json, sys
r = {x["command"]: x["mean"] for x in json.load(open(sys.argv[1]))["results"]}
print(" ".join(f"{k} {v*1000:.0f} ms," for k, v in r.items()),
      f".dta / .rec = {r['dta']/r['rec']:.2f}, .sav / .rec = {r['sav']/r['rec']:.2f}")
PY

for format in rec dta sav csv; do
    if [ "$format" = rec ]; then args="--mode all"; else args="--format $format"; fi
    # shellcheck disable=SC2086  # args is a list of words
    peak=$(/usr/bin/time -f %M "$cli" export "$file" $args -o "$scratch/out.$format" 2>&1 >/dev/null | tail -n 1)
    echo "peak memory, $format: $((peak / 1024)) MB"
done
