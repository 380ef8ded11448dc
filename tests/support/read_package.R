# Reads a file the export wrote, as R users do (haven::read_dta, haven::read_sav with the
# user-missing values kept, read.csv), and prints what R holds, one fact a line, tab-separated:
#   col  NAME  number|date|text  LABEL
#   lab  NAME  CODE  TEXT        (CODE "NA(a)" for a tagged missing value)
#   na   NAME  CODE              (a user-missing code of a .sav)
#   val  ROW   NAME  VALUE       (VALUE "NA", "NA(a)", a number, yyyy-mm-dd or the text)
# Usage: Rscript read_package.R FORMAT FILE
args <- commandArgs(trailingOnly = TRUE)
format <- args[1]
file <- args[2]
suppressPackageStartupMessages(library(haven))
data <- switch(format,
  dta = read_dta(file),
  sav = read_sav(file, user_na = TRUE),
  csv = read.csv(file, colClasses = "character", na.strings = character(0), check.names = FALSE,
                 encoding = "UTF-8"))
clean <- function(s) gsub("[\t\r\n]", " ", enc2utf8(as.character(s)))
number <- function(x) formatC(x, digits = 15, format = "g")
cell <- function(x) {
  if (inherits(x, "Date")) return(ifelse(is.na(x), "NA", format(x, "%Y-%m-%d")))
  if (is.character(x)) return(clean(x))
  tags <- na_tag(x)
  v <- unclass(x)
  ifelse(!is.na(tags), paste0("NA(", tags, ")"), ifelse(is.na(v), "NA", number(v)))
}
out <- character(0)
for (name in names(data)) {
  x <- data[[name]]
  kind <- if (inherits(x, "Date")) "date" else if (is.character(x)) "text" else "number"
  label <- attr(x, "label", exact = TRUE)
  out <- c(out, paste("col", name, kind, clean(if (is.null(label)) "" else label), sep = "\t"))
  labels <- attr(x, "labels", exact = TRUE)
  if (!is.null(labels)) {
    codes <- if (is.character(labels)) labels else cell(labels)
    out <- c(out, paste("lab", name, codes, clean(names(labels)), sep = "\t"))
  }
  missing <- attr(x, "na_values", exact = TRUE)
  if (!is.null(missing))
    out <- c(out, paste("na", name, if (is.character(missing)) missing else number(missing), sep = "\t"))
  out <- c(out, paste("val", seq_along(x), name, cell(x), sep = "\t"))
}
writeLines(out, useBytes = TRUE)
