#!/bin/sh
# Times selvio-cli export of every record with all fields of a generated file of 1 000 000
# records against cp of the same file, whole processes, warm cache, with hyperfine.
#
#   bench/export-vs-cp.sh [RECORDS | FILE]
#
# Builds a Release selvio-cli and selvio-gen in build-bench/ when missing. The data file
# goes to build-bench/bench-data/ (an existing FILE is only read); the copies go to a
# scratch folder beside the results and are removed at the end.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build="$root/build-bench"
data="$build/bench-data"
arg=${1:-1000000}

. "$here/common.sh"

bench_file "$arg"
cli="$build/cli/selvio-cli"
bench_scratch export

# Every record, deleted ones included, with all fields: the new file is the old one.
"$cli" export "$file" --mode all --deleted -o "$scratch/export.rec" | tail -n 2
if cmp -s "$file" "$scratch/export.rec"; then
    echo "the export is byte for byte the file"
else
    echo "the export differs from the file (a header or record the writers normalise)"
fi
echo "file: $file ($(wc -c <"$file") bytes), cores: $(nproc)"

hyperfine --warmup 2 --runs 10 --export-json "$data/export-vs-cp.json" \
    -n selvio "$cli export '$file' --mode all --deleted -o '$scratch/export.rec'" \
    -n cp "cp '$file' '$scratch/copy.rec'" \
    -n 'cp+sync' "cp '$file' '$scratch/copy.rec' && sync '$scratch/copy.rec'"

python3 - "$data/export-vs-cp.json" <<'PY'
import json, sys
r = {x["command"]: x["mean"] for x in json.load(open(sys.argv[1]))["results"]}
print(f"export {r['selvio']*1000:.0f} ms, cp {r['cp']*1000:.0f} ms, cp and sync {r['cp+sync']*1000:.0f} ms: "
      f"export / cp = {r['selvio']/r['cp']:.2f}, export / (cp and sync) = {r['selvio']/r['cp+sync']:.2f}")
PY
