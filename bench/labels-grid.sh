#!/bin/sh
# Times the record grid with value labels against the same grid without them, on a generated
# file of 1 000 000 records whose postcode field CAP has a list of 8 000 labels (and, for
# comparison, of 500): whole processes, warm cache, output to a pipe, with hyperfine. Every
# found record is a row (--kind 5, "different", against a sex that no record has); the grid
# shows ID, CAP and COMUNE. The goal: the grid with 8 000 labels at most 1.5 times the grid
# without labels.
#
#   bench/labels-grid.sh [RECORDS | FILE]
#
# Builds a Release selvio-cli and selvio-gen in build-bench/ when missing. The data file
# goes to build-bench/bench-data/ (an existing FILE is only read); the check files go to a
# scratch folder beside it, with a link to the data file, and are removed at the end.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build="$root/build-bench"
data="$build/bench-data"
arg=${1:-1000000}

. "$here/common.sh"

bench_file "$arg"
cli="$build/cli/selvio-cli"
bench_scratch labels

# A check file of COUNT postcodes: every CAP of the file among others, in code order.
"$cli" freq "$file" --y CAP | awk -F '\t' 'NR > 1 && $1 ~ /^[0-9]+$/ { print $1 }' >"$scratch/caps.txt"
for count in 500 8000; do
    ln -s "$file" "$scratch/cap$count.rec"
    python3 - "$scratch/caps.txt" "$count" "$scratch/cap$count.chk" <<'PY'
import random, sys
codes = {line.strip() for line in open(sys.argv[1])}
count = int(sys.argv[2])
random.seed(count)
while len(codes) < count:
    codes.add("%05d" % random.randrange(100000))
with open(sys.argv[3], "w", newline="") as out:
    out.write("CAP\r\n  COMMENT LEGAL\r\n")
    for code in sorted(codes):
        out.write(f'    {code}  "Zona {code}"\r\n')
    out.write("  END\r\nEND\r\n")
PY
done

grid() {  # FILE [--labels]
    echo "$cli search '$1' --field SESSO=X --kind 5 --grid --matrix ID,CAP,COMUNE ${2-}"
}
# Every row's postcode shows its label.
unlabelled=$(sh -c "$(grid "$scratch/cap8000.rec" --labels)" | awk -F '\t' 'NR > 1 && !/^found:/ && $3 !~ / Zona / { n++ } END { print n + 0 }')
[ "$unlabelled" = 0 ] || { echo "$unlabelled grid rows show no label for their CAP" >&2; exit 1; }

hyperfine --output=pipe --warmup 1 --runs 10 --export-json "$scratch/labels.json" \
    -n none "$(grid "$scratch/cap8000.rec")" \
    -n 500 "$(grid "$scratch/cap500.rec" --labels)" \
    -n 8000 "$(grid "$scratch/cap8000.rec" --labels)" >/dev/null

echo "file: $file ($(wc -c <"$file") bytes); the grid of every record, ID, CAP and COMUNE"
python3 - "$scratch/labels.json" <<'PY'
import json, sys
m = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
none = m["none"]
print(f"without labels: {none*1000:.1f} ms")
for n in ("500", "8000"):
    verdict = ("; goal <= 1.5: " + ("met" if m[n] / none <= 1.5 else "NOT met")) if n == "8000" else ""
    print(f"{n:>5} CAP labels: {m[n]*1000:.1f} ms, {m[n]/none:.2f} times the grid without labels{verdict}")
PY
