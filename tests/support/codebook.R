# The codebook figures of a .rec file as R computes them over foreign::read.epiinfo: one line
# a field (those R reads: it drops the mask's text lines), tab-separated: field, kind (number,
# date, text as R holds the column), records, blank, distinct, min, max, mean, sd, median.
# Numbers in 17 significant digits, dates as yyyy-mm-dd, empty where a figure does not apply.
# Used by tests/cli/CodebookAgainstRTest.cpp and bench/codebook.sh:
#   Rscript --vanilla tests/support/codebook.R FILE
suppressPackageStartupMessages(library(foreign))
args <- commandArgs(trailingOnly = TRUE)
d <- read.epiinfo(args[1])
num <- function(x) if (length(x) == 0 || is.na(x)) "" else formatC(x, digits = 17, format = "g")
lines <- character(0)
for (name in names(d)) {
  v <- d[[name]]
  if (is.character(v) || is.factor(v)) {
    v <- trimws(as.character(v))
    v[!is.na(v) & v == ""] <- NA
  }
  filled <- v[!is.na(v)]
  distinct <- length(table(filled))
  kind <- if (inherits(v, "Date")) "date" else if (is.numeric(v)) "number" else "text"
  mn <- mx <- me <- s <- md <- ""
  if (kind == "number" && length(filled) > 0) {
    s5 <- summary(filled)
    mn <- num(s5[["Min."]]); mx <- num(s5[["Max."]]); me <- num(s5[["Mean"]])
    s <- if (length(filled) > 1) num(sd(filled)) else ""
    md <- num(median(filled))
  } else if (kind == "date" && length(filled) > 0) {
    mn <- format(min(filled), "%Y-%m-%d"); mx <- format(max(filled), "%Y-%m-%d")
  }
  lines <- c(lines, paste(name, kind, length(v), sum(is.na(v)), distinct, mn, mx, me, s, md, sep = "\t"))
}
writeLines(lines)
