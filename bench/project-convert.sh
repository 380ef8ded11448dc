#!/usr/bin/env bash
# The conversion of a large EpiData 4 project: a generated .epx of N records (1 000 000 by
# default; 12 fields of every kind, texts with quotes and semicolons, a few deleted records)
# converted by selvio-cli convert, with its peak memory (/usr/bin/time -v) and its time, and
# the time of reading the project once (cat to /dev/null) beside it. Also the same as .epz,
# and the same project with its records before its sections (as EpiData 4.0 writes them,
# which the converter reads twice). The peer is a Python parse of the same XML that writes
# nothing (bench/epx-iterparse.py: xml.etree's iterparse, each element cleared); the goal is
# the conversion in at most half its time, in either order.
#   bench/project-convert.sh [RECORDS] [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
records=${1:-1000000}
build=${2:-$root/build-bench}
. "$root/bench/common.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$records" "$work/big.epx" "$work/first.epx" <<'PY'
import sys
n, path, first = int(sys.argv[1]), sys.argv[2], sys.argv[3]
with open(path, "w", encoding="utf-8") as f:
    f.write('<?xml version="1.0" encoding="UTF-8"?>\n<EpiData xmlns="http://www.epidata.dk/XML/2.1" version="5">\n')
    f.write('<Settings decimalSeparator="," dateSeparator="/"/>\n<ValueLabelSets><ValueLabelSet id="s"><Internal>')
    f.write('<ValueLabel value="1"><Label>one</Label></ValueLabel><ValueLabel value="9" missing="true"><Label>none</Label></ValueLabel>')
    f.write('</Internal></ValueLabelSet></ValueLabelSets>\n<DataFiles><DataFile id="big"><Sections><Section id="a"><Fields>\n')
    kinds = [("id", "ftAutoInc", 8, 0), ("code", "ftInteger", 2, 0), ("w", "ftFloat", 7, 2), ("name", "ftString", 30, 0),
             ("city", "ftUpperString", 12, 0), ("born", "ftDMYDate", 10, 0), ("seen", "ftYMDDate", 10, 0),
             ("at", "ftTime", 8, 0), ("yes", "ftBoolean", 1, 0), ("note", "ftString", 60, 0),
             ("n2", "ftInteger", 5, 0), ("x", "ftFloat", 9, 3)]
    for fid, t, l, d in kinds:
        ref = ' valueLabelRef="s"' if fid == "code" else ""
        f.write(f'<Field id="{fid}" type="{t}" length="{l}" decimals="{d}"{ref}><Question><Text>{fid} question</Text></Question></Field>\n')
    f.write('</Fields></Section></Sections><Records>\n')
    for i in range(1, n + 1):
        status = "rsDeleted" if i % 97 == 0 else "rsNormal"
        f.write(f'<Record status="{status}">id={i};code={i % 10};w={i % 1000},{i % 100:02d};name="Name {i}; ""q"" {i * 7 % 1000}";'
                f'city="CITY{i % 50}";born={1 + i % 28:02d}/{1 + i % 12:02d}/{1950 + i % 60};seen={2000 + i % 20}/{1 + i % 12:02d}/{1 + i % 28:02d};'
                f'at=12:{i % 60:02d}:00;yes={i % 2};note="note number {i} with some text";n2={i % 99999};x={i % 1000},{i % 1000:03d}</Record>\n')
    f.write('</Records></DataFile></DataFiles></EpiData>\n')
# The same with the records first: the sections moved after them.
with open(path, encoding="utf-8") as f:
    text = f.read()
start, end = text.index("<Sections>"), text.index("</Sections>") + len("</Sections>")
records_start, records_end = text.index("<Records>"), text.index("</Records>") + len("</Records>")
with open(first, "w", encoding="utf-8") as f:
    f.write(text[:start] + text[records_start:records_end] + text[end:records_start] + text[start:end] + text[records_end:])
PY
gzip -c "$work/big.epx" > "$work/big.epz"
echo "project: $(stat -c %s "$work/big.epx") bytes, $records records; .epz $(stat -c %s "$work/big.epz") bytes"
for project in "$work/big.epx" "$work/big.epz" "$work/first.epx"; do
    echo "$(basename "$project"):"
    /usr/bin/time -v "$build/cli/selvio-cli" convert "$project" -o "$work/big.rec" 2> "$work/time.txt"
    grep -E "Maximum resident|Elapsed" "$work/time.txt"
done
cmp <("$build/cli/selvio-cli" convert "$work/first.epx" -o "$work/first.rec" && cat "$work/first.rec") \
    <("$build/cli/selvio-cli" convert "$work/big.epx" -o "$work/big.rec" && cat "$work/big.rec") \
    || { echo "the two orders give different .rec files" >&2; exit 1; }
hyperfine --warmup 1 --runs 3 --export-json "$work/times.json" \
    "cat $work/big.epx > /dev/null" \
    "python3 $root/bench/epx-iterparse.py $work/big.epx" \
    "$build/cli/selvio-cli convert $work/big.epx -o $work/big.rec" \
    "$build/cli/selvio-cli convert $work/first.epx -o $work/big.rec"
python3 - "$work/times.json" <<'PY'
import json, sys
r = [x["mean"] for x in json.load(open(sys.argv[1]))["results"]]
for name, t in (("records after the sections", r[2]), ("records before the sections", r[3])):
    ratio = t / r[1]
    print(f"convert, {name}: {ratio:.2f}x the Python parse (goal at most 0.50: {'met' if ratio <= 0.5 else 'not met'})")
PY
