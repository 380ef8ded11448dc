#!/bin/sh
# Times selvio-cli codebook of a generated file of 1 000 000 records (26 fields with data)
# against one selvio-cli freq of the same file, and against R computing the same figures
# (summary, table, sd, median over foreign::read.epiinfo: tests/support/codebook.R), in one
# run; then the codebook's peak memory (GNU time's maximum resident set). Goals: at most 3
# times the freq, at most 0.2 times R, under 100 MB. R is left out, saying so, where Rscript
# or its foreign package is missing.
#
#   bench/codebook.sh [RECORDS | FILE]
#
# Builds a Release selvio-cli and selvio-gen in build-bench/ when missing (as the other
# benchmarks do); the results go to build-bench/bench-data/.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build="$root/build-bench"
data="$build/bench-data"
arg=${1:-1000000}

. "$here/common.sh"
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed: apt-get install -y time" >&2; exit 1; }

bench_file "$arg"
cli="$build/cli/selvio-cli"
echo "file: $file ($(wc -c <"$file") bytes), cores: $(nproc), load: $(cut -d' ' -f1-3 /proc/loadavg)"

r=""
if command -v Rscript >/dev/null && Rscript --vanilla -e 'quit(status = !requireNamespace("foreign", quietly = TRUE))' 2>/dev/null; then
    r="LC_ALL=C Rscript --vanilla '$root/tests/support/codebook.R' '$file'"
else
    echo "R with its foreign package is not installed: the codebook is timed against freq only"
fi

hyperfine --output=pipe --warmup 1 --runs 7 --export-json "$data/codebook.json" \
    -n codebook "$cli codebook '$file' --tsv" \
    -n freq "$cli freq '$file' --y COMUNE"
if [ -n "$r" ]; then
    hyperfine --output=pipe --runs 2 --export-json "$data/codebook-r.json" -n R "$r"
fi

peak=$(/usr/bin/time -f %M "$cli" codebook "$file" --tsv 2>&1 >/dev/null | tail -n 1)
python3 - "$data/codebook.json" "$([ -n "$r" ] && echo "$data/codebook-r.json")" "$peak" <<'PY'
import json, sys
times = {x["command"]: x["mean"] for x in json.load(open(sys.argv[1]))["results"]}
if sys.argv[2]:
    times.update({x["command"]: x["mean"] for x in json.load(open(sys.argv[2]))["results"]})
print(" ".join(f"{k} {v * 1000:.0f} ms," for k, v in times.items()))
def goal(name, ratio, limit):
    print(f"{name} = {ratio:.3f}  (goal <= {limit}: {'met' if ratio <= limit else 'NOT met'})")
goal("codebook / freq", times["codebook"] / times["freq"], 3)
if "R" in times:
    goal("codebook / R", times["codebook"] / times["R"], 0.2)
mb = int(sys.argv[3]) / 1024
print(f"codebook peak memory {mb:.0f} MB  (goal < 100 MB: {'met' if mb < 100 else 'NOT met'})")
PY
