#!/usr/bin/env python3
"""Compares an EpiData 4 project with the .rec and .chk that `selvio-cli convert` made of it.

Usage: scripts/compare-epx.py PROJECT.epx|.epz CONVERTED.rec [--lang xx] [--dataset N]

Reads the project on its own (xml.etree, no code of Selvio's) and checks that the .rec has
every field of the dataset in its sections' order, every record, and every value as the
project holds it (a decimal comma as a point, the time's separator as ":", each character
Windows-1252 lacks as "?"), and that the check file beside it holds every label set the fields
use, with its codes, texts and missing values. Prints what differs and a summary line; exits 1
when anything differs.
"""

import argparse
import gzip
import os
import re
import sys
import xml.etree.ElementTree as ET
import zipfile

TYPE_NUMBERS = {
    "0": "ftBoolean", "1": "ftInteger", "2": "ftAutoInc", "3": "ftFloat", "4": "ftDMYDate",
    "5": "ftMDYDate", "6": "ftYMDDate", "7": "ftDMYAuto", "8": "ftMDYAuto", "9": "ftYMDAuto",
    "10": "ftTime", "11": "ftTimeAuto", "12": "ftString", "13": "ftUpperString",
}


def project_xml(path):
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"PK"):
        with zipfile.ZipFile(path) as z:
            names = [n for n in z.namelist() if n.lower().endswith(".epx")]
            data = z.read(names[0])
    elif data.startswith(b"\x1f\x8b"):
        data = gzip.decompress(data)
    return ET.fromstring(data)


def local(tag):
    return tag.rsplit("}", 1)[-1]


def child(el, name):
    for c in el:
        if local(c.tag) == name:
            return c
    return None


def prop(el, name):
    """A property given as an attribute (any case of its first letter) or as a child element."""
    for key, value in el.attrib.items():
        if local(key).lower() == name.lower():
            return value
    c = child(el, name[0].upper() + name[1:])
    return c.text.strip() if c is not None and c.text else None


def text_in(el, lang):
    """The text of a Question, Caption or Label element in `lang`, or the only one."""
    if el is None:
        return ""
    texts = [c for c in el if local(c.tag) == "Text"]
    if not texts:
        return (el.text or "").strip()
    for t in texts:
        if t.get("{http://www.w3.org/XML/1998/namespace}lang", "") == lang:
            return (t.text or "").strip()
    return (texts[0].text or "").strip()


def split_record(text, quoted):
    """ID=value pairs of a record's text, in either syntax."""
    pairs = {}
    at = 0
    sep = ";" if quoted else ","
    while at < len(text):
        eq = text.find("=", at)
        if eq < 0:
            break
        end = text.find(sep, at)
        if 0 <= end < eq:
            at = end + 1
            continue
        key = text[at:eq].strip()
        at = eq + 1
        value = []
        if quoted:
            while at < len(text) and text[at] in " \t\r\n":
                at += 1
            if at < len(text) and text[at] == '"':
                at += 1
                while at < len(text):
                    c = text[at]
                    if c == '"' and text[at + 1:at + 2] == '"':
                        value.append('"')
                        at += 2
                    elif c == '"' and (at + 1 == len(text) or text[at + 1] == ";"):
                        at += 1
                        break
                    else:
                        value.append(c)
                        at += 1
                nxt = text.find(";", at)
                at = len(text) if nxt < 0 else nxt + 1
            else:
                stop = text.find(";", at)
                stop = len(text) if stop < 0 else stop
                value.append(text[at:stop])
                at = stop + 1
        else:
            while at < len(text) and text[at] != ",":
                if text[at] == "\\" and text[at + 1:at + 2] == ",":
                    value.append(",")
                    at += 2
                else:
                    value.append(text[at])
                    at += 1
            at += 1
        pairs[key] = "".join(value)
    return pairs


def cp1252(text):
    out = []
    for ch in text:
        try:
            out.append(ch.encode("cp1252").decode("cp1252"))
        except UnicodeEncodeError:
            out.append("?")
    return "".join(out)


def expected_value(raw, ftype, settings):
    raw = "".join(" " if ord(c) < 32 else c for c in raw)
    v = raw.strip()
    if ftype == "ftFloat":
        return v.replace(settings["decimal"], ".", 1)
    if ftype.startswith("ftTime"):
        return v.replace(settings["time"], ":")
    if ftype == "ftBoolean":
        return {"1": "Y", "0": "N", "true": "Y", "false": "N"}.get(v, v)
    if ftype in ("ftString", "ftUpperString"):
        return cp1252(raw)
    return v


def read_rec(path):
    with open(path, "rb") as f:
        data = f.read().decode("cp1252")
    lines = data.split("\r\n")
    count = int(lines[0].split()[0])
    fields = []
    for line in lines[1:1 + count]:
        width = int(line[37:40])
        fields.append((line[1:11].strip(), int(line[33:36]), width))
    length = sum(w for _, _, w in fields)
    records, current = [], ""
    for line in lines[1 + count:]:
        if not line:
            continue
        current += line[:-1]
        if len(current) >= length:
            records.append((current, line[-1] == "?"))
            current = ""
    return fields, records


def read_chk(path):
    """Label sets by name, and each field's set and missing values."""
    sets, fields = {}, {}
    if not os.path.exists(path):
        return sets, fields
    with open(path, "rb") as f:
        lines = f.read().decode("cp1252").split("\r\n")
    current_set, current_field = None, None
    for line in lines:
        words = line.strip()
        if not words:
            continue
        m = re.match(r'LABEL\s+(\S+)$', words)
        if m:
            current_set = sets.setdefault(m.group(1), {})
            continue
        if current_set is not None:
            if words == "END":
                current_set = None
                continue
            m = re.match(r'("[^"]*"|\S+)\s+"(.*)"$', words)
            current_set[m.group(1).strip('"')] = m.group(2)
            continue
        if words in ("LABELBLOCK", "END"):
            current_field = None
            continue
        m = re.match(r'COMMENT LEGAL USE\s+(\S+)', words)
        if m and current_field is not None:
            fields[current_field]["set"] = m.group(1)
            continue
        if words.startswith("MISSINGVALUE") and current_field is not None:
            fields[current_field]["missing"] = words.split()[1:]
            continue
        current_field = words.lower()
        fields[current_field] = {"set": None, "missing": []}
    return sets, fields


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("project")
    parser.add_argument("rec")
    parser.add_argument("--lang", default="")
    parser.add_argument("--dataset", type=int, default=1)
    args = parser.parse_args()

    root = project_xml(args.project)
    ns = root.tag[1:].split("}")[0] if root.tag.startswith("{") else ""
    quoted = bool(ns) and not re.search(r"/XML/1\.0", ns)
    settings = {"decimal": ".", "time": ":"}
    for el in [root] + [c for c in root if local(c.tag) == "Settings"]:
        for key, name in (("decimal", "decimalSeparator"), ("time", "timeSeparator")):
            v = prop(el, name)
            if v:
                settings[key] = v[0]
    lang = args.lang or root.get("{http://www.w3.org/XML/1998/namespace}lang", "")

    label_sets = {}
    for s in root.iter():
        if local(s.tag) != "ValueLabelSet":
            continue
        labels = []
        for v in s.iter():
            if local(v.tag) == "ValueLabel":
                missing = (prop(v, "missing") or "").lower() in ("true", "1")
                labels.append((prop(v, "value") or "", text_in(child(v, "Label"), lang), missing))
        label_sets[s.get("id") or prop(s, "name")] = (prop(s, "type") or "", labels)

    datafiles = [d for d in root.iter() if local(d.tag) == "DataFile"]
    dataset = datafiles[args.dataset - 1]
    fields = []
    for f in dataset.iter():
        if local(f.tag) == "Field":
            ftype = prop(f, "type") or ""
            ftype = TYPE_NUMBERS.get(ftype, ftype)
            ref = prop(f, "valueLabelRef") or prop(f, "valueLabelId")
            fields.append((prop(f, "name") or f.get("id"), f.get("id"), ftype, ref))
    records = [r for r in dataset.iter() if local(r.tag) == "Record"]

    problems = []
    rec_fields, rec_records = read_rec(args.rec)
    data_fields = [(n, code, w) for n, code, w in rec_fields if w > 0]
    if len(data_fields) != len(fields):
        problems.append(f"fields: the project has {len(fields)}, the .rec {len(data_fields)}")
    for (name, _, _, _), (rec_name, _, _) in zip(fields, data_fields):
        if re.sub(r"[^a-z0-9]", "", name.lower())[:10] != rec_name.lower()[:10]:
            problems.append(f"field {name}: named {rec_name} in the .rec")
    if len(records) != len(rec_records):
        problems.append(f"records: the project has {len(records)}, the .rec {len(rec_records)}")

    offsets, at = [], 0
    for _, _, width in rec_fields:
        offsets.append((at, width))
        at += width
    data_offsets = [o for o, (_, _, w) in zip(offsets, rec_fields) if w > 0]
    values = 0
    for k, (record, (line, deleted)) in enumerate(zip(records, rec_records), start=1):
        pairs = split_record(record.text or "", quoted)
        for (name, fid, ftype, _), (start, width) in zip(fields, data_offsets):
            want = expected_value(pairs.get(fid, ""), ftype, settings)[:width].strip()
            got = line[start:start + width].strip()
            values += 1
            if want != got:
                problems.append(f"record {k}, field {name}: the project holds {want!r}, the .rec {got!r}")
        if deleted != ("delet" in (record.get("status") or "").lower()):
            problems.append(f"record {k}: deleted mark differs")

    chk = os.path.splitext(args.rec)[0] + ".chk"
    chk_sets, chk_fields = read_chk(chk)
    sets_checked = set()
    for (name, _, ftype, ref), (rec_name, _, _) in zip(fields, data_fields):
        if not ref or ref not in label_sets:
            continue
        sets_checked.add(ref)
        entry = chk_fields.get(rec_name.lower())
        if not entry or not entry["set"]:
            problems.append(f"field {name}: no label set in the check file")
            continue
        written = chk_sets.get(entry["set"], {})
        missing = []
        for value, text, is_missing in label_sets[ref][1]:
            code = value.replace(settings["decimal"], ".") if ftype == "ftFloat" else value
            if written.get(code) != cp1252(text).replace('"', "'"):
                problems.append(f"set {ref}, code {code}: {text!r} in the project, {written.get(code)!r} in the check file")
            if is_missing:
                missing.append(code)
        if missing != entry["missing"]:
            problems.append(f"field {name}: missing values {missing} in the project, {entry['missing']} in the check file")

    for p in problems:
        print(p)
    print(f"{os.path.basename(args.project)}: {len(fields)} fields, {len(records)} records, {values} values, "
          f"{len(sets_checked)} label sets: {'equal' if not problems else str(len(problems)) + ' differences'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
