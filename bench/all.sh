#!/bin/bash
# Every speed figure with a goal, as a ratio against its peer measured in the same run, on
# generated files (warm cache, whole processes, output to a pipe), with the load of the
# machine (uptime) and its processors beside each table:
#
#   quiet, 1 000 000 records: the search against grep -c for the same text, the frequency
#     and cross tables against awk | sort | uniq -c cutting the same columns, the export of
#     every record (.rec, .dta, .sav and .csv) against cp && sync; each Selvio run with one thread
#     (SELVIO_THREADS=1) and with the default, and the peak memory of each (/usr/bin/time -v);
#   100 000 records: the default against one thread, in time and in processor time;
#   under load: the bench keeps half of the processors busy (busy loops it starts and stops,
#     each ended after 30 minutes at most) and times search, freq and table at 1 000 000
#     and 10 000 000 records with the default and with fixed thread counts (the median of 21
#     runs each), the default against the best of those;
#   quiet, 10 000 000 records (3 GB, made once and kept for the next runs): the search
#     against grep -c, the export against cp && sync, and the peak memory of each command.
#
#   bench/all.sh [RECORDS]            SELVIO_BENCH_LARGE=N for another large file, 0 for none
#                                     SELVIO_BENCH_CLI=PATH times another selvio-cli
#
# Builds a Release selvio-cli and selvio-gen in build-bench/ when missing; the data files go
# to build-bench/bench-data/, the outputs to a scratch folder there, removed at the end.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build="$root/build-bench"
records=${1:-1000000}
large=${SELVIO_BENCH_LARGE:-10000000}
data="$build/bench-data"

. "$here/common.sh"
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed: apt-get install -y time" >&2; exit 1; }

cli=${SELVIO_BENCH_CLI:-$build/cli/selvio-cli}
mkdir -p "$data"
scratch=$(mktemp -d "$data/all-XXXXXX")
busy=()
stop_load() {
    [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true
    [ ${#busy[@]} -eq 0 ] || wait "${busy[@]}" 2>/dev/null || true
    busy=()
}
trap 'stop_load; rm -rf "$scratch"' EXIT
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
    cmd[dta]="$cli export '$file' --format dta -o '$scratch/export.dta' 2>/dev/null"
    cmd[sav]="$cli export '$file' --format sav -o '$scratch/export.sav' 2>/dev/null"
    cmd[csv]="$cli export '$file' --format csv -o '$scratch/export.csv' 2>/dev/null"
    cmd[cp-sync]="cp '$file' '$scratch/copy.rec' && sync '$scratch/copy.rec'"
}

# Times one command over repeated runs, output to a pipe; THREADS is SELVIO_THREADS ("" for
# the default: unset). Prints its mean wall seconds, its mean processor seconds and its
# median wall seconds.
measure() {
    local name=$1 threads=$2 runs=${3:-7} json="$scratch/run.json"
    local setting=(env -u SELVIO_THREADS)
    [ -z "$threads" ] || setting=(env SELVIO_THREADS="$threads")
    # hyperfine's notes on outliers go to a log, shown only when it fails.
    "${setting[@]}" hyperfine --output=pipe --warmup 1 --runs "$runs" --export-json "$json" \
        -n "$name" "${cmd[$name]}" >/dev/null 2>"$scratch/hyperfine.log" || { cat "$scratch/hyperfine.log" >&2; return 1; }
    python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"][0]; print(r["mean"], r["user"] + r["system"], r["median"])' "$json"
}
mean() { measure "$@" | cut -d' ' -f1; }
median() { measure "$@" | cut -d' ' -f3; }
# Peak resident memory in MiB of one run.
peak() {
    local name=$1 threads=$2 setting=(env -u SELVIO_THREADS)
    [ -z "$threads" ] || setting=(env SELVIO_THREADS="$threads")
    "${setting[@]}" /usr/bin/time -v bash -c "${cmd[$name]} >/dev/null" 2>"$scratch/time.txt"
    awk -F: '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$scratch/time.txt"
}
load() { echo "load $(cut -d' ' -f1-3 /proc/loadavg), $cores processors"; }
# One line of a table: work, threads, Selvio's ms, the peer's ms, the ratio, the peak memory
# and, when there is a goal, whether the ratio is within it.
line() {
    python3 -c 'import sys; w,t,s,p,m,g=sys.argv[1:]; s=float(s); p=float(p)
verdict = "" if g == "-" else f"ratio <= {g}: " + ("met" if s / p <= float(g) else "NOT met")
print(f"{w:<8} {t:<10} {s*1000:10.1f} {p*1000:10.1f} {s/p:8.3f} {m:>10}  {verdict}")' "$@"
}
header() { printf '%-8s %-10s %10s %10s %8s %10s  %s\n' work threads selvio_ms peer_ms ratio peak_MiB goal; }
make_file() {
    file="$data/survey-$1.rec"
    [ -f "$file" ] || "$build/data/selvio-gen" --records "$1" --seed 1 --output "$file"
    commands
    cat "$file" >/dev/null  # warm the cache
}

# Quiet, the main file.
make_file "$records"
echo "file: $file ($(wc -c <"$file") bytes, $records records), $cli; $(load)"
header
for pair in search:grep:0.4 freq:freq-pipeline:- table:table-pipeline:- export:cp-sync:1.0 dta:cp-sync:2.5 sav:cp-sync:2.5 csv:cp-sync:2.5; do
    IFS=: read -r work peer goal <<<"$pair"
    peer_s=$(mean "$peer" "")
    for threads in 1 ""; do
        s=$(mean "$work" "$threads" 5)
        line "$work" "${threads:-default}" "$s" "$peer_s" "$(peak "$work" "$threads")" "$([ -z "$threads" ] && echo "$goal" || echo -)"
    done
done
# The EpiData 4 conversion against a Python parse of the same project has a line of its own
# here once its peer is in bench/.
echo "ratio = Selvio's time / the peer's (grep -c, awk | sort | uniq -c, cp && sync); $(load)"

# A small file: the threads must cost nothing.
echo
make_file 100000
echo "file: $file, the default against one thread, median times of 30 runs; $(load)"
printf '%-8s %10s %10s %8s %10s %10s %8s  %s\n' work default_ms one_ms ratio cpu_ms one_cpu_ms cpu_ratio goal
for work in search freq table export; do
    read -r _ c1 s1 < <(measure "$work" 1 30)
    read -r _ cd sd < <(measure "$work" "" 30)
    python3 -c 'import sys; w,s1,c1,sd,cd=sys.argv[1:]; s1,c1,sd,cd=map(float,(s1,c1,sd,cd))
met = sd <= s1 * 1.05 and cd <= 1.5 * c1
print(f"{w:<8} {sd*1000:10.1f} {s1*1000:10.1f} {sd/s1:8.3f} {cd*1000:10.1f} {c1*1000:10.1f} {cd/c1:8.3f}  "
      + "time <= one thread (5 % noise), cpu <= 1.5x: " + ("met" if met else "NOT met"))' "$work" "$s1" "$c1" "$sd" "$cd"
done

# Under load: half of the processors busy. A run at 1 000 000 records takes tens of
# milliseconds, which the load's swings move by as much: many runs, and their median.
echo
load_runs=21
fixed="1 2 4 8 $cores"
for size in "$records" "$large"; do
    [ "$size" -gt 0 ] || continue
    if [ "$size" != "$records" ] && [ ! -f "$data/survey-$size.rec" ] &&
        [ "$(df -m --output=avail "$data" | tail -1)" -lt $((size * 700 / 1024 / 1024)) ]; then
        echo "under load, $size records: skipped, $((size * 700 / 1024 / 1024)) MB of free disk needed in $data" >&2
        continue
    fi
    make_file "$size"
    for _ in $(seq $((cores / 2))); do
        timeout 1800 sh -c 'while :; do :; done' &
        busy+=($!)
    done
    sleep 1
    echo "under load, $size records: ${#busy[@]} busy loops; $(load)"
    echo "median times of $load_runs runs each"
    printf '%-8s %10s %10s %-10s %8s  %s\n' work default_ms best_ms best_at ratio goal
    for work in search freq table; do
        d=$(median "$work" "" "$load_runs")
        best=""
        at=""
        for threads in $fixed; do
            s=$(median "$work" "$threads" "$load_runs")
            if [ -z "$best" ] || python3 -c 'import sys; sys.exit(0 if float(sys.argv[1]) < float(sys.argv[2]) else 1)' "$s" "$best"; then
                best=$s
                at=$threads
            fi
        done
        python3 -c 'import sys; w,d,b,a=sys.argv[1:]; d=float(d); b=float(b)
print(f"{w:<8} {d*1000:10.1f} {b*1000:10.1f} {a:<10} {d/b:8.3f}  ratio <= 1.2: " + ("met" if d / b <= 1.2 else "NOT met"))' \
            "$work" "$d" "$best" "$at"
    done
    echo "fixed thread counts tried: $fixed; $(load)"
    stop_load
done

# Quiet, the large file.
[ "$large" -gt 0 ] && [ -f "$data/survey-$large.rec" ] || exit 0
echo
make_file "$large"
echo "file: $file ($(wc -c <"$file") bytes, $large records), mean of 3 runs; $(load)"
header
for pair in search:grep:0.3 freq:-:- table:-:- export:cp-sync:1.0; do
    IFS=: read -r work peer goal <<<"$pair"
    s=$(mean "$work" "" 3)
    if [ "$peer" = - ]; then
        printf '%-8s %-10s %10.1f %10s %8s %10s\n' "$work" default "$(python3 -c 'import sys; print(float(sys.argv[1]) * 1000)' "$s")" - - "$(peak "$work" "")"
    else
        line "$work" default "$s" "$(mean "$peer" "" 3)" "$(peak "$work" "")" "$goal"
    fi
done
echo "$(load)"
