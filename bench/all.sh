#!/bin/bash
# One table of every speed figure against its peer, measured in the same run on a generated
# file of 1 000 000 records (warm cache, whole processes, output to a pipe): the search
# against grep -c for the same text, the frequency and cross tables against
# awk | sort | uniq -c cutting the same columns, the export of every record against cp; each
# Selvio run with one thread (SELVIO_THREADS=1) and with every core, and the peak memory of
# each run (/usr/bin/time -v). Then the same four works on a file of 10 000 000 records
# (3 GB, made once and kept for the next runs), Selvio alone: its time and peak memory, to
# show that the memory of the command line stays flat as the file grows.
#
#   bench/all.sh [RECORDS]            SELVIO_BENCH_LARGE=N for another large file, 0 for none
#
# Builds a Release selvio-cli and selvio-gen in build-bench/ when missing; the data files and
# the results go to build-bench/bench-data/.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build="$root/build-bench"
records=${1:-1000000}
data="$build/bench-data"
file="$data/survey-$records.rec"

. "$here/common.sh"
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed: apt-get install -y time" >&2; exit 1; }

mkdir -p "$data"
[ -f "$file" ] || "$build/data/selvio-gen" --records "$records" --seed 1 --output "$file"
cli="$build/cli/selvio-cli"
scratch=$(mktemp -d "$data/all-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cat "$file" >/dev/null  # warm the cache

cores=$(nproc)
declare -A cmd
commands() {
    cmd[search]="$cli search '$file' --kind 4 --field COGNOME=Rossi"
    cmd[grep]="grep -c Rossi '$file'"
    cmd[freq]="$cli freq '$file' --y COMUNE"
    cmd[freq-pipeline]="LC_ALL=C awk -v names=COMUNE -f '$here/cut-fields.awk' '$file' | sort | uniq -c"
    cmd[table]="$cli table '$file' --x SESSO --y SALUTE"
    cmd[table-pipeline]="LC_ALL=C awk -v names=SESSO,SALUTE -f '$here/cut-fields.awk' '$file' | sort | uniq -c"
    cmd[export]="$cli export '$file' --mode all --deleted -o '$scratch/export.rec'"
    cmd[cp]="cp '$file' '$scratch/copy.rec'"
}
commands

# Mean seconds of one command over repeated runs, output to a pipe.
mean() {
    local name=$1 threads=$2 runs=${3:-7}
    SELVIO_THREADS=$threads hyperfine --output=pipe --warmup 1 --runs "$runs" --export-json "$scratch/$name-$threads.json" \
        -n "$name" "${cmd[$name]}" >/dev/null
    python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][0]["mean"])' "$scratch/$name-$threads.json"
}
# Peak resident memory in MiB of one run.
peak() {
    local name=$1 threads=$2
    SELVIO_THREADS=$threads /usr/bin/time -v bash -c "${cmd[$name]} >/dev/null" 2>"$scratch/time.txt"
    awk -F: '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$scratch/time.txt"
}

echo "file: $file ($(wc -c <"$file") bytes, $records records); $cores cores"
# The goals: the search on every core at most 0.4 times grep -c; the command line's memory
# flat as the file grows, at most 64 MiB on the large file.
printf '%-8s %-10s %10s %10s %8s %10s  %s\n' work threads selvio_ms peer_ms ratio peak_MiB goal
for pair in search:grep freq:freq-pipeline table:table-pipeline export:cp; do
    work=${pair%%:*} peer=${pair#*:}
    peer_s=$(mean "$peer" 1)
    for threads in 1 0; do
        s=$(mean "$work" "$threads")
        label=$([ "$threads" = 1 ] && echo 1 || echo "all ($cores)")
        goal=$([ "$work/$threads" = search/0 ] && echo 0.4 || echo -)
        python3 -c 'import sys; w,t,s,p,m,g=sys.argv[1:]; s=float(s); p=float(p)
verdict = "" if g == "-" else f"ratio <= {g}: " + ("met" if s / p <= float(g) else "NOT met")
print(f"{w:<8} {t:<10} {s*1000:10.1f} {p*1000:10.1f} {s/p:8.3f} {m:>10}  {verdict}")' \
            "$work" "$label" "$s" "$peer_s" "$(peak "$work" "$threads")" "$goal"
    done
done
echo "ratio = Selvio's time / the peer's (grep -c, awk | sort | uniq -c, cp)"

large=${SELVIO_BENCH_LARGE:-10000000}
[ "$large" -gt 0 ] || exit 0
file="$data/survey-$large.rec"
# About 320 bytes a record, and room for the export's copy.
need=$((large * 700 / 1024 / 1024))
if [ ! -f "$file" ] && [ "$(df -m --output=avail "$data" | tail -1)" -lt "$need" ]; then
    echo "large file skipped: $need MB of free disk needed in $data" >&2
    exit 0
fi
[ -f "$file" ] || "$build/data/selvio-gen" --records "$large" --seed 1 --output "$file"
commands
cat "$file" >/dev/null
echo
echo "file: $file ($(wc -c <"$file") bytes, $large records), Selvio alone, mean of 3 runs"
printf '%-8s %-10s %10s %10s  %s\n' work threads selvio_ms peak_MiB goal
for work in search freq table export; do
    for threads in 1 0; do
        s=$(mean "$work" "$threads" 3)
        label=$([ "$threads" = 1 ] && echo 1 || echo "all ($cores)")
        m=$(peak "$work" "$threads")
        verdict=$(python3 -c 'import sys; print("peak <= 64 MiB: " + ("met" if float(sys.argv[1]) <= 64 else "NOT met"))' "$m")
        printf '%-8s %-10s %10.1f %10s  %s\n' "$work" "$label" "$(python3 -c 'import sys; print(float(sys.argv[1]) * 1000)' "$s")" \
            "$m" "$verdict"
    done
done
