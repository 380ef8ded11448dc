# Prints every cell of one sheet (the first, or the one of 0-based index argv[2]) of an .xlsx workbook as read by openpyxl, one a line:
# address, kind (n number, s text), bold (0/1), fill RRGGBB or -, border RRGGBB or -, value
# (tabs, line ends and backslashes escaped). Then one line per set column width: "width" letter value.
import sys
import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[int(sys.argv[2]) if len(sys.argv) > 2 else 0]
print(f"name\t{sheet.title}")


def colour(c):
    return c.rgb[-6:] if c is not None and isinstance(c.rgb, str) else "-"


for row in sheet.iter_rows():
    for cell in row:
        if cell.value is None and not cell.has_style:
            continue
        kind = "n" if cell.data_type == "n" and cell.value is not None else "s"
        fill = colour(cell.fill.fgColor) if cell.fill.fill_type == "solid" else "-"
        border = colour(cell.border.left.color) if cell.border.left.style else "-"
        value = "" if cell.value is None else str(cell.value)
        value = value.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")
        print(f"{cell.coordinate}\t{kind}\t{int(bool(cell.font.b))}\t{fill}\t{border}\t{value}")
for letter, dimension in sorted(sheet.column_dimensions.items()):
    if dimension.customWidth:
        print(f"width\t{letter}\t{dimension.width}")
