# Reads a .rec file as the format says (header widths, the first 78 characters of each line,
# deleted records skipped) and prints the values of the fields named in `names` (NAME,NAME),
# in capitals and trimmed, tab-separated; a record whose last field is blank is left out.
# The bench scripts pipe it to sort | uniq -c as the peer of selvio-cli freq and table.
BEGIN { nf = split(names, want, ",") }
NR == 1 { n = $1 + 0; next }
NR <= n + 1 { f = substr($0, 2, 10); sub(/ +$/, "", f); w = substr($0, 38, 3) + 0
              for (i = 1; i <= nf; i++) if (f == want[i]) { start[i] = L; width[i] = w }
              L += w; next }
{ if (R == 0) R = int((L + 77) / 78)
  sub(/\r$/, ""); rec = rec substr($0, 1, 78)
  if (++line == R) {
      if (substr($0, length($0), 1) != "?") {
          out = ""
          for (i = 1; i <= nf; i++) {
              v = toupper(substr(rec, start[i] + 1, width[i])); gsub(/^ +| +$/, "", v)
              out = i == 1 ? v : out "\t" v
          }
          if (v != "") print out
      }
      rec = ""; line = 0
  } }
