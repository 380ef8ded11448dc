#!/usr/bin/env bash
# Builds the Debian package from a build folder, unpacks it into a scratch root and checks it
# as a desktop would use it: the programs, the menu entry and what it names (program, icon,
# file type), the file type's entry, the manual pages, and the package's dependencies.
# Usage: check-package.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; exit 1; }
deb=$(ls "$scratch"/out/*.deb)
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
echo "package: $(basename "$deb")"

# The programs run from where the package puts them.
version=$(sed -n 's/^CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p; s/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' \
  "$build/CPackConfig.cmake" | awk 'NR == 1')
for program in selvio selvio-cli; do
  [ -x "$root/usr/bin/$program" ] || { fail "no usr/bin/$program"; continue; }
  got=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$program" --version)
  [ "$got" = "$program (Selvio) $version" ] || fail "$program --version printed '$got'"
done

# selvio-cli links no Qt; its chart picture and PDF come from the Qt output module it opens
# from its own folder, which the package ships where the program looks for it.
module=$(find "$root/usr/lib" -name selvio-qt-outputs.so | awk 'NR == 1')
[ -n "$module" ] || fail "no selvio-qt-outputs.so under usr/lib"
! readelf -d "$root/usr/bin/selvio-cli" | grep -q 'NEEDED.*libQt' || fail "selvio-cli links a Qt library"
sample="$(dirname "$0")/../../data/indagine.rec"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/selvio-cli" freq "$sample" --y SESSO \
  --chart "$scratch/chart.png" >/dev/null 2>"$scratch/chart.err" || fail "--chart failed: $(cat "$scratch/chart.err")"
[ "$(head -c 4 "$scratch/chart.png" 2>/dev/null | tail -c 3)" = "PNG" ] || fail "--chart wrote no PNG picture"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/selvio-cli" print "$sample" --records 1-3 \
  --pdf "$scratch/print.pdf" >/dev/null 2>"$scratch/pdf.err" || fail "--pdf failed: $(cat "$scratch/pdf.err")"
[ "$(head -c 5 "$scratch/print.pdf" 2>/dev/null)" = "%PDF-" ] || fail "--pdf wrote no PDF"

# The menu entry: valid, and what it names is in the package.
entry="$root/usr/share/applications/selvio.desktop"
[ -f "$entry" ] || { fail "no usr/share/applications/selvio.desktop"; exit 1; }
desktop-file-validate "$entry" || fail "desktop-file-validate refused the menu entry"
key() { sed -n "s/^$1=//p" "$entry" | awk 'NR == 1'; }
exec_line=$(key Exec)
[ "$exec_line" = "selvio %f" ] || fail "Exec is '$exec_line'"
[ -x "$root/usr/bin/${exec_line%% *}" ] || fail "Exec names ${exec_line%% *}, not in usr/bin"
icon=$(key Icon)
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
pngs=0
for png in "$root"/usr/share/icons/hicolor/*x*/apps/"$icon".png; do
  [ -f "$png" ] || continue
  pngs=$((pngs + 1))
  size=$(basename "$(dirname "$(dirname "$png")")")
  # Width and height stand in the PNG header as two big-endian 32-bit numbers at byte 16.
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "${w}x${h}" = "$size" ] || fail "$size/apps/$icon.png is ${w}x${h}"
done
[ "$pngs" -ge 4 ] || fail "only $pngs PNG sizes of the icon"
for category in Science Office; do
  [[ ";$(key Categories)" == *";$category;"* ]] || fail "category $category missing"
done
grep -q '^Comment\[it\]=' "$entry" || fail "no Italian comment"
grep -q '^Comment=' "$entry" || fail "no English comment"

# The file type: the entry's MIME type, as shared-mime-info builds its database from the package.
mime_types=$(key MimeType)
[ "$mime_types" = "application/x-epidata-rec;application/x-epidata-project;" ] || fail "MimeType is '$mime_types'"
mime_type=application/x-epidata-rec
cp -r "$root/usr/share/mime" "$scratch/mime"
update-mime-database "$scratch/mime" >"$scratch/mime.log" 2>&1 ||
  { cat "$scratch/mime.log" >&2; fail "update-mime-database refused the entry"; }
grep -qx "[0-9]*:$mime_type:\*\.rec" "$scratch/mime/globs2" || fail "no glob *.rec for $mime_type"
grep -qx "$mime_type text/plain" "$scratch/mime/subclasses" || fail "$mime_type is not a sub-class of text/plain"
[ -f "$scratch/mime/application/x-epidata-rec.xml" ] || fail "no database entry for $mime_type"
for glob in epx epz; do
  grep -qx "[0-9]*:application/x-epidata-project:\*\.$glob" "$scratch/mime/globs2" ||
    fail "no glob *.$glob for application/x-epidata-project"
done

# The manual pages: clean for groff, and one block for every command selvio-cli lists.
for page in selvio selvio-cli; do
  man="$root/usr/share/man/man1/$page.1.gz"
  [ -f "$man" ] || { fail "no $page.1.gz"; continue; }
  warnings=$(zcat "$man" | groff -man -ww -z 2>&1) || true
  [ -z "$warnings" ] || fail "$page.1: $warnings"
  zcat "$man" | grep -q "^\.TH .* \"Selvio $version\" " || fail "$page.1 does not name version $version"
  # The source page reads as it is (man -l): nothing left to fill in, and it says what the
  # environment sets.
  source="$(dirname "$0")/../../desktop/$page.1"
  ! grep -n "@[A-Z_]*@" "$source" || fail "$source has a placeholder left"
  for variable in SELVIO_THREADS SELVIO_EPIDATA QT_QPA_PLATFORM; do
    sed -n '/^\.SH ENVIRONMENT/,/^\.SH [^E]/p' "$source" | grep -q "^\.B $variable" ||
      fail "$page.1 has no $variable under ENVIRONMENT"
  done
done
for command in $("$root/usr/bin/selvio-cli" --help | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p'); do
  zcat "$root/usr/share/man/man1/selvio-cli.1.gz" | grep -q "^\.SS $command\b" ||
    fail "selvio-cli.1 has no block for the command '$command' (add a .SS $command block under COMMANDS)"
done

# Dependencies: the package that holds each library the programs and the module link or open is
# among them.
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
[[ ", $depends," == *", qt6-translations-l10n"[\ ,]* ]] || fail "no dependency on qt6-translations-l10n (Qt's Italian texts)"
# The programs open libxlsxwriter when they write a workbook: its soname stands in them.
opened=$(strings "$root/usr/bin/selvio-cli" | grep -x 'libxlsxwriter\.so\.[0-9]*' | awk 'NR == 1') || true
[ -n "$opened" ] || fail "selvio-cli names no libxlsxwriter to open"
for library in $({ for program in "$root/usr/bin/selvio" "$root/usr/bin/selvio-cli" $module; do
                     readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'
                   done; echo "$opened"; } | sort -u); do
  # awk reads to the end: a reader that stops early would kill ldconfig with SIGPIPE, which
  # pipefail then turns into a failure of the whole check.
  path=$(ldconfig -p | awk -v lib="$library" '$1 == lib && /x86-64|x86_64|64bit/ && !found++ {print $NF}')
  [ -n "$path" ] || path=$(ldconfig -p | awk -v lib="$library" '$1 == lib && !found++ {print $NF}')
  owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | awk -F: 'NR == 1 {print $1}') || true
  [ -n "$owner" ] || owner=$(dpkg -S "$path" 2>/dev/null | awk -F: 'NR == 1 {print $1}') || true
  [ -n "$owner" ] || { fail "no package holds $library"; continue; }
  [[ ", $depends," == *", $owner "* || ", $depends," == *", $owner,"* ]] ||
    fail "$library comes from $owner, which the package does not depend on"
done

[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "package checked"
