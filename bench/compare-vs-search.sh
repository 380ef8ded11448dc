#!/bin/sh
# Times selvio-cli compare of two generated files of 1 000 000 records, the second a copy
# with 1 % of its values changed (selvio-gen --copy), against the search of the same file
# and against diff of the two files, whole processes, warm cache, with hyperfine, in one run:
# compare by the key ID on every core and on one, by record number on every core, the search
# on every core, diff. Then the peak memory of each compare (/usr/bin/time -v).
# The goal: compare --key on every core in at most 2 x the search, peak memory under 200 MB.
# diff cannot match records by key, but sets the pace of reading two files.
#
#   bench/compare-vs-search.sh [RECORDS]
#
# Builds a Release selvio-cli and selvio-gen in build-bench/ when missing; the data files
# and the results go to build-bench/bench-data/.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build="$root/build-bench"
records=${1:-1000000}
data="$build/bench-data"
a="$data/survey-$records.rec"
b="$data/survey-$records-changed.rec"
# SELVIO_THREADS=0 takes every core the machine has, whatever nproc is told.
cores=$(getconf _NPROCESSORS_ONLN)

. "$here/common.sh"
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed: apt-get install -y time" >&2; exit 1; }

mkdir -p "$data"
if [ ! -f "$a" ] || [ ! -f "$b" ] || [ ! -f "$b.changes" ]; then
    # The same seed as the other benches: A is their file, byte for byte.
    "$build/data/selvio-gen" --records "$records" --seed 1 --output "$a" --copy "$b" --change 1 2>"$b.changes"
fi
cli="$build/cli/selvio-cli"
cat "$a" "$b" >/dev/null  # warm the cache

# The report must count exactly the changes the generator made.
changes=$(sed 's/.*: \([0-9]*\) values changed in \([0-9]*\) records/\1 \2/' "$b.changes")
SELVIO_THREADS=0 "$cli" compare "$a" "$b" --key ID >"$data/compare.txt" || [ $? -eq 1 ]
counted="$(sed -n 's/^values differing: //p' "$data/compare.txt") $(sed -n 's/^records differing: //p' "$data/compare.txt")"
echo "file: $a ($(wc -c <"$a") bytes, $records records), B with $changes (values, records) changed; cores: $cores"
echo "compare --key ID counts $counted (values, records differing)"
if [ "$counted" != "$changes" ]; then
    echo "selvio-cli compare counts $counted, the generator changed $changes" >&2
    exit 1
fi
SELVIO_THREADS=1 "$cli" compare "$a" "$b" --key ID >"$data/compare-1.txt" || [ $? -eq 1 ]
if ! cmp -s "$data/compare.txt" "$data/compare-1.txt"; then
    echo "selvio-cli compare reports otherwise on one core than on every core" >&2
    exit 1
fi

compare="$cli compare '$a' '$b'"
hyperfine --output=pipe --warmup 1 --runs 7 -i --export-json "$data/compare-vs-search.json" \
    -n compare-key-all "SELVIO_THREADS=0 $compare --key ID" \
    -n compare-key-1 "SELVIO_THREADS=1 $compare --key ID" \
    -n compare-number-all "SELVIO_THREADS=0 $compare" \
    -n search-all "SELVIO_THREADS=0 $cli search '$a' --kind 4 --field COGNOME=Rossi" \
    -n diff "diff '$a' '$b'"

peak() {
    SELVIO_THREADS=$1 /usr/bin/time -v sh -c "$2 >/dev/null" 2>"$data/time.txt" || true
    awk -F: '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$data/time.txt"
}
key_all=$(peak 0 "$compare --key ID")
key_1=$(peak 1 "$compare --key ID")
number_all=$(peak 0 "$compare")
diff_peak=$(peak 0 "diff '$a' '$b'")

python3 - "$data/compare-vs-search.json" "$cores" "$key_all" "$key_1" "$number_all" "$diff_peak" <<'PY'
import json, sys
r = {x["command"]: x["mean"] for x in json.load(open(sys.argv[1]))["results"]}
cores, key_all, key_1, number_all, diff_peak = sys.argv[2:]
s, d = r["search-all"], r["diff"]
print(f"cores: {cores}; search {s*1000:.0f} ms, diff {d*1000:.0f} ms (peak {diff_peak} MiB)")
for name, label, peak in (("compare-key-all", f"--key ID, {cores} threads", key_all),
                          ("compare-key-1", "--key ID, 1 thread", key_1),
                          ("compare-number-all", f"by number, {cores} threads", number_all)):
    t = r[name]
    print(f"compare {label:>24}: {t*1000:7.0f} ms = {t/s:5.2f} x search, {t/d:5.2f} x diff, peak {peak} MiB")
t = r["compare-key-all"]
print("goal, --key ID on every core at most 2 x search: " + ("met" if t <= 2 * s else "NOT met") +
      "; peak under 200 MB: " + ("met" if float(key_all) * 1.048576 < 200 else "NOT met"))
PY
