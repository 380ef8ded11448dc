#!/usr/bin/env bash
# Reads a .rec made by `selvio-cli convert` with R, as a user of the converted project would:
# foreign::read.epiinfo must give every column the kind of its type code (numbers numeric,
# day/month/year and month/day/year dates Date, texts character), and `export --format dta`
# of the same file, read back with haven::read_dta, must hold every value of the .rec (the
# year/month/day dates, which read.epiinfo reads as numbers, as dates).
# Not part of the tests: it needs R with r-cran-foreign and r-cran-haven.
# Usage: scripts/compare-epx-r.sh CONVERTED.rec [SELVIO_CLI]
# Exit 0 when everything matches, 1 when something differs, 2 when a tool is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rec=$1
cli=${2:-"$root/build/cli/selvio-cli"}
command -v Rscript >/dev/null || { echo "compare-epx-r: Rscript not found" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cli" export "$rec" --format dta -o "$work/d.dta" >/dev/null 2>"$work/notes" || { cat "$work/notes" >&2; exit 1; }

LC_ALL=C Rscript --vanilla - "$rec" "$work/d.dta" <<'RSCRIPT'
suppressPackageStartupMessages({library(foreign); library(haven)})
args <- commandArgs(trailingOnly = TRUE)
rec <- args[1]
# The .rec's own fields and values, read by position: names, codes, widths, the text of each cell.
lines <- readLines(rec, warn = FALSE)  # bytes: the C locale
n <- as.integer(strsplit(trimws(lines[1]), " +")[[1]][1])
defs <- lines[2:(n + 1)]
names <- tolower(trimws(substr(defs, 2, 11)))
codes <- as.integer(substr(defs, 34, 36))
widths <- as.integer(substr(defs, 38, 40))
keep <- widths > 0
length <- sum(widths)
body <- lines[-(1:(n + 1))]
records <- character(0); current <- ""
for (l in body) {
  if (!nzchar(l)) next
  current <- paste0(current, substr(l, 1, nchar(l) - 1))
  if (nchar(current) >= length) { records <- c(records, current); current <- "" }
}
starts <- cumsum(c(1, widths))[seq_along(widths)]
cell <- function(k, f) iconv(trimws(substr(records[k], starts[f], starts[f] + widths[f] - 1)), "CP1252", "UTF-8")

epi <- suppressWarnings(read.epiinfo(rec))
dta <- read_dta(args[2])
problems <- 0
tagged <- 0
say <- function(...) { cat(..., "\n", sep = ""); problems <<- problems + 1 }
kinds <- character(0)
for (f in which(keep)) {
  name <- names[f]
  code <- codes[f]
  want <- if (code %in% c(2, 11) && widths[f] == 10) "date" else if (code == 19) "ymd" else
          if (code %in% c(0) || code > 100) "number" else "text"
  r <- epi[[name]]
  got <- if (inherits(r, "Date")) "date" else if (is.numeric(r)) "number" else "text"
  if (want == "ymd") want <- "number"  # read.epiinfo reads code 19 as a number
  kinds <- c(kinds, paste0(name, "=", got))
  if (got != want) say("read.epiinfo: ", name, " (code ", code, ") read as ", got, ", not ", want)
  d <- dta[[name]]
  for (k in seq_along(records)) {
    v <- cell(k, f)
    x <- d[k]
    # A missing-value code of the check file is Stata's .a, .b ...: a code the .rec holds.
    if (is_tagged_na(x)) { tagged <- tagged + 1; if (nzchar(v)) next }
    shown <- if (is.na(x)) "" else if (inherits(d, "Date")) {
      format(x, if (code == 19) "%Y/%m/%d" else if (code == 2) "%m/%d/%Y" else "%d/%m/%Y")
    } else if (is.numeric(x)) format(as.numeric(x), digits = 15) else trimws(as.character(x))
    same <- if (is.numeric(x) && !is.na(x) && nzchar(v)) abs(as.numeric(v) - as.numeric(x)) < 1e-9 else shown == v
    if (!same) say("dta: record ", k, ", field ", name, ": the .rec holds '", v, "', the .dta '", shown, "'")
  }
}
cat(basename(rec), ": ", length(records), " records, ", sum(keep), " fields; read.epiinfo kinds: ",
    paste(kinds, collapse = " "), "; ", tagged, " missing-value codes as Stata's .a, .b; ", if (problems == 0) "equal" else paste(problems, "differences"), "\n", sep = "")
quit(status = if (problems == 0) 0 else 1)
RSCRIPT
