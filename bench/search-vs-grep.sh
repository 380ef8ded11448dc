#!/bin/sh
# Times selvio-cli search against grep -c and wc -l on a generated file of 1 000 000
# records, whole processes, warm cache, with hyperfine, in one run: the search on one thread
# (SELVIO_THREADS=1), on two and on every core; a text of many matches on one and on every
# core; then the cost of listing 100 000 matches.
# Prints each time with its ratio to grep -c and to wc -l, and the core count.
#
#   bench/search-vs-grep.sh [RECORDS]
#
# Builds a Release selvio-cli and selvio-gen in build-bench/ when missing. The data file
# and the results go to build-bench/bench-data/ (SELVIO_BENCH_FILE names another data file
# of that many records, read only).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build="$root/build-bench"
records=${1:-1000000}
data="$build/bench-data"
file=${SELVIO_BENCH_FILE:-"$data/survey-$records.rec"}
cores=$(nproc)

. "$here/common.sh"

mkdir -p "$data"
[ -f "$file" ] || "$build/data/selvio-gen" --records "$records" --seed 1 --output "$file"
cli="$build/cli/selvio-cli"
cat "$file" >/dev/null  # warm the cache

# The surname as stored; the search prepares it to capitals and compares without case.
text=Rossi
echo "file: $file ($(wc -c <"$file") bytes, $records records); cores: $cores"

# The same search done slowly by awk from the format itself: header widths, the first 78
# characters of each line, the status mark at the end of the last line (deleted records
# skipped), the field in capitals. A faster search must find exactly as many records.
reference=$(LC_ALL=C awk -v name=COGNOME -v text="$(echo "$text" | tr '[:lower:]' '[:upper:]')" '
NR == 1 { n = $1 + 0; next }
NR <= n + 1 { f = substr($0, 2, 10); sub(/ +$/, "", f); w = substr($0, 38, 3) + 0
              if (f == name) { start = L; width = w }; L += w; next }
{ if (R == 0) R = int((L + 77) / 78)
  sub(/\r$/, ""); rec = rec substr($0, 1, 78)
  if (++line == R) {
      if (substr($0, length($0), 1) != "?" && index(toupper(substr(rec, start + 1, width)), text) > 0) found++
      rec = ""; line = 0
  } }
END { print found + 0 }' "$file")
found=$("$cli" search "$file" --kind 4 --field COGNOME=$text | tail -n 1 | sed 's/^found: //')
echo "search finds $found, awk reference $reference; grep -c counts $(grep -c "$text" "$file") lines"
if [ "$found" != "$reference" ]; then
    echo "selvio-cli found $found records, the reference $reference: the search gives a wrong result" >&2
    exit 1
fi

for threads in 1 2 0; do
    again=$(SELVIO_THREADS=$threads "$cli" search "$file" --kind 4 --field COGNOME=$text | tail -n 1 | sed 's/^found: //')
    if [ "$again" != "$found" ]; then
        echo "selvio-cli with SELVIO_THREADS=$threads found $again records, one core $found" >&2
        exit 1
    fi
done

# Output goes to a pipe: GNU grep stops at the first match when its output is /dev/null.
search="$cli search '$file' --kind 4 --field COGNOME=$text"
hyperfine --output=pipe --warmup 3 --runs 15 --export-json "$data/search-vs-grep.json" \
    -n selvio-1 "SELVIO_THREADS=1 $search" \
    -n selvio-2 "SELVIO_THREADS=2 $search" \
    -n selvio-all "SELVIO_THREADS=0 $search" \
    -n grep "grep -c '$text' '$file'" \
    -n wc "wc -l '$file'"

# A text in about 8 % of the surnames (78 233 of the 1 000 000 generated records): the
# list's items weigh more. Every core must print exactly the list of one core.
many=on
SELVIO_THREADS=1 "$cli" search "$file" --kind 4 --field COGNOME=$many >"$data/many-1.txt"
SELVIO_THREADS=0 "$cli" search "$file" --kind 4 --field COGNOME=$many >"$data/many-all.txt"
if ! cmp -s "$data/many-1.txt" "$data/many-all.txt"; then
    echo "selvio-cli lists other items on every core than on one for COGNOME=$many" >&2
    exit 1
fi
echo "search for $many lists $(tail -n 1 "$data/many-1.txt" | sed 's/^found: //'); grep -c counts $(grep -c "$many" "$file") lines"
hyperfine --output=pipe --warmup 3 --runs 15 --export-json "$data/search-many.json" \
    -n selvio-1 "SELVIO_THREADS=1 $cli search '$file' --kind 4 --field COGNOME=$many" \
    -n selvio-all "SELVIO_THREADS=0 $cli search '$file' --kind 4 --field COGNOME=$many" \
    -n grep "grep -c '$many' '$file'"

# Listing: a search matching most records, cut to 100 000 matches by the range, against the
# same range with a search that lists nothing.
last=$((records < 100000 ? records : 100000))
hyperfine --warmup 2 --runs 10 --export-json "$data/listing.json" \
    -n list-100000 "$cli search '$file' --range 1-$last --field ID=' ' >/dev/null" \
    -n list-none "$cli search '$file' --range 1-$last --field ID=nessuno >/dev/null" \
    -n sorted-100000 "$cli search '$file' --range 1-$last --sorted --field ID=' ' >/dev/null"

python3 - "$data/search-vs-grep.json" "$data/listing.json" "$cores" "$data/search-many.json" "$many" <<'PY'
import json, sys
def means(path):
    return {r["command"]: r["mean"] for r in json.load(open(path))["results"]}
s = means(sys.argv[1])
print(f"cores: {sys.argv[3]}; grep -c {s['grep']*1000:.1f} ms, wc -l {s['wc']*1000:.1f} ms")
for name, label in (("selvio-1", "1 thread"), ("selvio-2", "2 threads"), ("selvio-all", f"{sys.argv[3]} threads")):
    t = s[name]
    print(f"search, {label:>10}: {t*1000:7.1f} ms = {t/s['grep']:.2f} x grep -c, {t/s['wc']:.2f} x wc -l")
m = means(sys.argv[4])
for name, label in (("selvio-1", "1 thread"), ("selvio-all", f"{sys.argv[3]} threads")):
    print(f"search for {sys.argv[5]}, {label:>10}: {m[name]*1000:7.1f} ms = {m[name]/m['grep']:.2f} x grep -c {sys.argv[5]}")
l = means(sys.argv[2])
print(f"listing 100000 matches: {l['list-100000']*1000:.1f} ms, sorted {l['sorted-100000']*1000:.1f} ms, "
      f"same range listing nothing {l['list-none']*1000:.1f} ms")
PY
