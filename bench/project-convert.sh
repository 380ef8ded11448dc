#!/usr/bin/env bash
# The conversion of a large EpiData 4 project: a generated .epx of N records (1 000 000 by
# default; 12 fields of every kind, texts with quotes and semicolons, a few deleted records)
# converted by selvio-cli convert, with its peak memory (/usr/bin/time -v) and its time, and
# the time of reading the project once (cat to /dev/null) beside it. Also the same as .epz.
#   bench/project-convert.sh [RECORDS] [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
records=${1:-1000000}
build=${2:-$root/build-bench}
. "$root/bench/common.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$records" "$work/big.epx" <<'PY'
import sys
n, path = int(sys.argv[1]), sys.argv[2]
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
PY
gzip -c "$work/big.epx" > "$work/big.epz"
echo "project: $(stat -c %s "$work/big.epx") bytes, $records records; .epz $(stat -c %s "$work/big.epz") bytes"
for project in "$work/big.epx" "$work/big.epz"; do
    /usr/bin/time -v "$build/cli/selvio-cli" convert "$project" -o "$work/big.rec" 2> "$work/time.txt"
    grep -E "Maximum resident|Elapsed" "$work/time.txt"
done
hyperfine --warmup 1 --runs 3 "cat $work/big.epx > /dev/null" "$build/cli/selvio-cli convert $work/big.epx -o $work/big.rec"
