#!/usr/bin/env bash
# Cross-checks Selvio's reading of a .rec file against an outside reader, R's
# foreign::read.epiinfo: every record, every field R reads, compared with `selvio-cli record`.
# Texts are compared trimmed, numbers as numbers, dates as dates; deleted marks as R reports
# them with read.deleted = TRUE. R drops width-0 fields (the mask's text lines).
# scripts/crosscheck-r.sh --export cross-checks a file the export wrote (see below).
# Not part of the tests: it needs R and r-cran-foreign (apt-get install -y r-cran-foreign).
# Usage: scripts/crosscheck-r.sh [FILE] [SELVIO_CLI]
# Exit 0 when everything matches, 1 when there are differences, 2 when a tool is missing.
#
# scripts/crosscheck-r.sh --golden [FILE] prints what R reads, without selvio-cli: one line
# per record and field (record, field, type, value; types text, number, date, missing) and
# one per record with its deleted mark. Its output for the sample file is kept as
# tests/fixtures/indagine-r.tsv, which the command-line tests compare with selvio-cli, so
# the tests need no R:
#   scripts/crosscheck-r.sh --golden > tests/fixtures/indagine-r.tsv
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" = "--golden" ]; then
  file=${2:-"$root/data/indagine.rec"}
  command -v Rscript >/dev/null || { echo "crosscheck: Rscript not found" >&2; exit 2; }
  LC_ALL=C exec Rscript --vanilla - "$file" "$(basename "$file")" <<'RSCRIPT'
suppressPackageStartupMessages(library(foreign))
args <- commandArgs(trailingOnly = TRUE)
all <- read.epiinfo(args[1], read.deleted = TRUE)
deleted <- attr(all, "deleted")
if (is.null(deleted)) deleted <- rep(FALSE, nrow(all))
cell <- function(v) {
  if (is.na(v)) c("missing", "")
  else if (inherits(v, "Date")) c("date", format(v, "%d/%m/%Y"))
  else if (is.numeric(v)) c("number", as.character(v))
  else c("text", iconv(trimws(as.character(v)), "CP1252", "UTF-8"))
}
lines <- character(nrow(all) * (ncol(all) + 1))
n <- 0
for (k in seq_len(nrow(all))) {
  for (name in names(all)) {
    n <- n + 1
    lines[n] <- paste(c(k, name, cell(all[[name]][k])), collapse = "\t")
  }
  n <- n + 1
  lines[n] <- paste(k, "-", "deleted", if (isTRUE(deleted[k])) "yes" else "no", sep = "\t")
}
writeLines(c(sprintf("# %s as R's foreign::read.epiinfo reads it (read.deleted = TRUE), by scripts/crosscheck-r.sh --golden",
                     args[2]),
             "record\tfield\ttype\tvalue", lines), useBytes = TRUE)
RSCRIPT
fi
# scripts/crosscheck-r.sh --export [FILE] [SELVIO_CLI] first writes a new file with
# `selvio-cli export --mode all`, the town of the women replaced and the men marked deleted,
# and cross-checks that file: what the writers produce, read by the outside reader.
if [ "${1:-}" = "--export" ]; then
  source=${2:-"$root/data/indagine.rec"}
  cli=${3:-"$root/build-data/cli/selvio-cli"}
  [ -x "$cli" ] || { echo "crosscheck: $cli not built" >&2; exit 2; }
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  "$cli" export "$source" --mode all --deleted -o "$scratch/women.rec" --field SESSO=F --kind 1 \
    --replace COMUNE="Forlì" >/dev/null
  "$cli" export "$scratch/women.rec" --mode all --deleted -o "$scratch/export.rec" --field SESSO=M --kind 1 \
    --delete >/dev/null
  "$0" "$scratch/export.rec" "$cli"
  exit $?
fi
file=${1:-"$root/data/indagine.rec"}
cli=${2:-"$root/build-data/cli/selvio-cli"}

command -v Rscript >/dev/null || { echo "crosscheck: Rscript not found" >&2; exit 2; }
[ -x "$cli" ] || { echo "crosscheck: $cli not built" >&2; exit 2; }

# The C locale makes R read the Windows-1252 bytes one byte per character, as the format counts.
LC_ALL=C Rscript --vanilla - "$file" "$cli" <<'RSCRIPT'
suppressPackageStartupMessages(library(foreign))
args <- commandArgs(trailingOnly = TRUE)
path <- args[1]; cli <- args[2]

all <- read.epiinfo(path, read.deleted = TRUE)
kept <- read.epiinfo(path)
deletedByR <- attr(all, "deleted")
if (is.null(deletedByR)) deletedByR <- rep(FALSE, nrow(all))

info <- system2(cli, c("info", shQuote(path)), stdout = TRUE)
selvioCount <- as.integer(sub("^records: ", "", grep("^records: ", info, value = TRUE)))
cat(sprintf("records: R %d (%d without the deleted), selvio-cli %d\n",
            nrow(all), nrow(kept), selvioCount))

# Plain bytes without an encoding mark, so that they compare with what read.epiinfo gives.
to1252 <- function(x) vapply(iconv(x, "UTF-8", "CP1252", toRaw = TRUE), rawToChar, "")
toUtf8 <- function(x) iconv(x, "CP1252", "UTF-8")
show <- function(x) if (is.na(x)) "NA" else paste0("\"", toUtf8(x), "\"")

values <- 0; matched <- 0; records <- 0; differences <- character()
deletedMatch <- 0
# The type codes of the header: R reads codes 2 and 10 as month/day/year dates.
header <- readLines(path, warn = FALSE)
defs <- header[2:(as.integer(strsplit(trimws(header[1]), " +")[[1]][1]) + 1)]
codes <- setNames(as.integer(substr(defs, 34, 36)), tolower(trimws(substr(defs, 2, 11))))
dateFormat <- function(name) if (isTRUE(codes[tolower(name)] %in% c(2, 10))) "%m/%d/%Y" else "%d/%m/%Y"
for (k in seq_len(nrow(all))) {
  out <- system2(cli, c("record", shQuote(path), k), stdout = TRUE)
  status <- grep("^deleted: ", out, value = TRUE)
  selvioDeleted <- identical(status, "deleted: yes")
  if (identical(selvioDeleted, isTRUE(deletedByR[k]))) deletedMatch <- deletedMatch + 1
  else differences <- c(differences, sprintf("record %d: deleted R %s, selvio %s", k, deletedByR[k], selvioDeleted))
  rows <- strsplit(to1252(grep("\t", out, value = TRUE)), "\t", fixed = TRUE)
  selvio <- setNames(vapply(rows, function(r) if (length(r) >= 3) r[3] else "", ""),
                     vapply(rows, `[`, "", 2))
  records <- records + 1
  for (name in names(all)) {
    values <- values + 1
    mine <- trimws(if (name %in% names(selvio)) selvio[[name]] else NA_character_)
    theirs <- all[[name]][k]
    same <- if (inherits(theirs, "Date")) {
      d <- as.Date(mine, format = dateFormat(name))
      (is.na(d) && is.na(theirs)) || (!is.na(d) && !is.na(theirs) && d == theirs)
    } else if (is.numeric(theirs)) {
      n <- suppressWarnings(as.numeric(mine))
      (is.na(n) && is.na(theirs)) || (!is.na(n) && !is.na(theirs) && n == theirs)
    } else if (is.logical(theirs)) {
      is.na(theirs) && (is.na(mine) || mine == "")
    } else {
      t <- trimws(as.character(theirs))
      if (is.na(t)) t <- ""
      if (is.na(mine)) mine <- ""
      identical(t, mine)
    }
    if (same) matched <- matched + 1
    else differences <- c(differences, sprintf("record %d %s: R %s, selvio %s", k, name,
                                               show(format(theirs)), show(mine)))
  }
}
cat(sprintf("fields read by R: %d of them, %s\n", ncol(all), paste(names(all), collapse = " ")))
cat(sprintf("deleted marks: %d of %d records agree (%d deleted)\n", deletedMatch, nrow(all), sum(deletedByR)))
cat(sprintf("values: %d of %d match over %d records\n", matched, values, records))
if (length(differences)) {
  cat("differences:\n")
  writeLines(paste0("  ", differences), useBytes = TRUE)
}
quit(status = if (length(differences) || nrow(all) != selvioCount) 1 else 0)
RSCRIPT
