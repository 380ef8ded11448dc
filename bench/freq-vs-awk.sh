#!/bin/sh
# Times selvio-cli freq and table against awk cutting the same fields out of the records,
# piped to sort | uniq -c, on a generated file of 1 000 000 records: whole processes, warm
# cache, output to a pipe, every process pinned to one core (selvio-cli only while
# SELVIO_THREADS is unset or 1), with hyperfine.
#
#   bench/freq-vs-awk.sh [RECORDS]
#
# Builds a Release selvio-cli and selvio-gen in build-bench/ when missing. The data file
# and the results go to build-bench/bench-data/.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build="$root/build-bench"
records=${1:-1000000}
data="$build/bench-data"
file="$data/survey-$records.rec"

. "$here/common.sh"

mkdir -p "$data"
[ -f "$file" ] || "$build/data/selvio-gen" --records "$records" --seed 1 --output "$file"
cli="$build/cli/selvio-cli"
cat "$file" >/dev/null  # warm the cache
one=""
command -v taskset >/dev/null && one="taskset -c 0"
# selvio-cli is pinned too when it runs on one thread; SELVIO_THREADS=N lets it use N cores.
selvio_cores=$one
[ "${SELVIO_THREADS-1}" = 1 ] || selvio_cores=""
echo "file: $file ($(wc -c <"$file") bytes, $records records); $(nproc) cores, timed on one"

# The pipeline: awk reads the format itself (bench/cut-fields.awk), sort | uniq -c counts.
pipeline() {  # FIELDS (X,Y or Y)
    echo "LC_ALL=C $one awk -v names=$1 -f '$here/cut-fields.awk' '$file' | LC_ALL=C $one sort | $one uniq -c"
}

# The counts must agree: selvio's rows "value<TAB>count" (UTF-8) against uniq's "count value".
check() {  # FIELDS SELVIO-ARGS...
    fields=$1; shift
    sh -c "$(pipeline "$fields")" | iconv -f CP1252 -t UTF-8 |
        awk '{ c = $1; sub(/^ *[0-9]+ /, ""); print $0 "\t" c }' | LC_ALL=C sort >"$data/awk.txt"
    "$cli" "$@" | awk -F '\t' -v cross="$(echo "$fields" | grep -c ,)" '
        NR == 1 { for (j = 2; j < NF; j++) x[j] = $j; next }
        $1 == "ZX TOT." { exit }
        !cross { print $1 "\t" $2; next }
        { for (j = 2; j < NF; j++) if ($j != "") print x[j] "\t" $1 "\t" $j }' | LC_ALL=C sort >"$data/selvio.txt"
    # awk's toupper leaves the accented letters alone; the core's capitals cover them.
    python3 - "$data/awk.txt" "$data/selvio.txt" <<'PY' || { echo "selvio-cli $* and the awk pipeline count differently (see $data/*.txt)" >&2; exit 1; }
import collections, sys
def counts(path):
    c = collections.Counter()
    for line in open(path, encoding="utf-8"):
        *key, n = line.rstrip("\n").split("\t")
        c["\t".join(key).upper()] += int(n)
    return c
sys.exit(counts(sys.argv[1]) != counts(sys.argv[2]))
PY
}
check COMUNE freq "$file" --y COMUNE
check SESSO,SALUTE table "$file" --x SESSO --y SALUTE
echo "counts agree with the pipeline"

hyperfine --output=pipe --warmup 2 --runs 10 --export-json "$data/freq-vs-awk.json" \
    -n freq "$selvio_cores $cli freq '$file' --y COMUNE" \
    -n freq-pipeline "$(pipeline COMUNE)" \
    -n table "$selvio_cores $cli table '$file' --x SESSO --y SALUTE" \
    -n table-pipeline "$(pipeline SESSO,SALUTE)"

python3 - "$data/freq-vs-awk.json" <<'PY'
import json, sys
m = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
for name in ("freq", "table"):
    p = m[name + "-pipeline"]
    print(f"{name}: selvio {m[name]*1000:.1f} ms, awk | sort | uniq -c {p*1000:.1f} ms: pipeline / selvio = {p/m[name]:.1f}")
PY
