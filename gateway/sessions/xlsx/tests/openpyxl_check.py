#!/usr/bin/env python3
"""Cross-checks the gateway's workbooks with openpyxl.

  check FILE  FILE was written by the gateway from the fixture of
              openpyxl_crosscheck_test.cpp: openpyxl must read its sheet
              titles, column widths, fills, bold, centring, frozen panes and
              values as below.
  export FILE TITLE...
              FILE is a names workbook the gateway exported: openpyxl must
              find these sheets in this order, each with a styled header of
              known titles and widths, panes frozen at B2, and data rows of
              integer numbers in alternating fills.
  write FILE  writes a workbook with openpyxl (inline strings and numbers),
              then moves one sheet's strings into a shared string table, as
              most other producers keep them.

Prints what differs and exits 1, or exits 0.
"""
import re
import sys
import zipfile

import openpyxl

HEADER = "FF9B3B96"
WHITE = "FFFFFFFF"
GREY = "FFC8C8C8"

# sheet, cell: value, fill, bold, centred
EXPECTED_CELLS = {
    ("PP", "A1"): ("Number", HEADER, True, True),
    ("PP", "B1"): ("Name 4", HEADER, True, True),
    ("PP", "C1"): ("Description 1", HEADER, True, True),
    ("PP", "A2"): (1, WHITE, True, True),
    ("PP", "B2"): ("PT 1", WHITE, False, False),
    ("PP", "C2"): ("", WHITE, False, False),
    ("PP", "A3"): (2, GREY, True, True),
    ("PP", "B3"): (" ", GREY, False, False),
    ("PP", "C3"): ("Y", GREY, False, True),
    ("PL", "A1"): ("Number", HEADER, True, True),
    ("PL", "A2"): (65536, WHITE, True, True),
    ("PL", "B2"): ("\u00c4\u00d6\u00dc \u20ac", WHITE, False, False),
}
EXPECTED_WIDTHS = {("PP", "A"): 6.14, ("PP", "B"): 7.86, ("PP", "C"): 38.6, ("PL", "A"): 6.14}


def check(path):
    problems = []
    book = openpyxl.load_workbook(path)
    if book.sheetnames != ["PP", "PL"]:
        problems.append(f"sheet titles {book.sheetnames}")
    for title in ("PP", "PL"):
        if title in book.sheetnames and book[title].freeze_panes != "B2":
            problems.append(f"{title} frozen at {book[title].freeze_panes}")
    for (title, column), width in EXPECTED_WIDTHS.items():
        found = book[title].column_dimensions[column].width
        if abs(found - width) > 1e-9:
            problems.append(f"{title} column {column} width {found}")
    for (title, name), (value, fill, bold, centred) in EXPECTED_CELLS.items():
        cell = book[title][name]
        found = (cell.value if cell.value is not None else "", cell.fill.fill_type, cell.fill.fgColor.rgb,
                 bool(cell.font.b), cell.alignment.horizontal == "center")
        if found != (value, "solid", fill, bold, centred):
            problems.append(f"{title}!{name}: {found}")
    return problems


TITLE_WIDTHS = {
    "Number": 6.14, "Name 4": 7.86, "Name 6": 11.21, "Name 8": 14.64, "Name 8U": 14.64,
    "Input 4": 7.86, "Input 6": 11.21, "Input 8": 14.64, "Input 8U": 14.64,
    "Description 1": 38.6, "Description 2": 38.6, "Local": 5.5, "R CL": 5.5, "R KP": 5.5, "Tramsel": 5.5,
    "Trunked 4": 7.86, "Trunked 6": 11.21, "Trunked 8": 14.64, "Trunked 8U": 14.64,
}


def style(cell):
    return (cell.fill.fill_type, cell.fill.fgColor.rgb, bool(cell.font.b), cell.alignment.horizontal == "center")


def check_export(path, titles):
    problems = []
    book = openpyxl.load_workbook(path)
    if book.sheetnames != titles:
        problems.append(f"sheet titles {book.sheetnames}")
    for sheet in book.worksheets:
        where = sheet.title
        if sheet.freeze_panes != "B2":
            problems.append(f"{where} frozen at {sheet.freeze_panes}")
        for cell in sheet[1]:
            if cell.value not in TITLE_WIDTHS:
                problems.append(f"{where}!{cell.coordinate} title {cell.value!r}")
                continue
            if style(cell) != ("solid", HEADER, True, True):
                problems.append(f"{where}!{cell.coordinate} header style {style(cell)}")
            width = sheet.column_dimensions[cell.column_letter].width
            if abs(width - TITLE_WIDTHS[cell.value]) > 1e-9:
                problems.append(f"{where} column {cell.column_letter} width {width}")
        if sheet.max_row < 2:
            problems.append(f"{where} has no rows")
        for row in sheet.iter_rows(min_row=2):
            fill = WHITE if row[0].row % 2 == 0 else GREY
            if not isinstance(row[0].value, int) or style(row[0]) != ("solid", fill, True, True):
                problems.append(f"{where}!{row[0].coordinate}: {row[0].value!r} {style(row[0])}")
            for cell in row[1:]:
                if not isinstance(cell.value, (str, type(None))) or style(cell)[:3] != ("solid", fill, False):
                    problems.append(f"{where}!{cell.coordinate}: {cell.value!r} {style(cell)}")
        if problems:
            break
    return problems


def write(path):
    book = openpyxl.Workbook()
    names = book.active
    names.title = "PP"
    names.append(["Number", "Name 4", "Name 6"])
    names.append([1, "ALPHA", "ALPHA 6"])
    names.append([2.5, "BETA", None])
    names.append([3, " ", "\u00e4\u00f6\u00fc"])
    other = book.create_sheet("Sheet1")
    other["B3"] = "inline"
    other["C3"] = 7
    book.save(path)

    # openpyxl writes inline strings only: move the strings of the first
    # sheet into a shared string table, as most other producers keep them.
    with zipfile.ZipFile(path) as package:
        parts = [(info, package.read(info.filename)) for info in package.infolist()]
    strings = []

    def share(match):
        strings.append(match.group(2))
        return b'<c r="' + match.group(1) + b'" t="s"><v>' + str(len(strings) - 1).encode() + b"</v></c>"

    shared_type = b"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings"
    content_type = b"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as package:
        for info, data in parts:
            if info.filename == "xl/worksheets/sheet1.xml":
                data = re.sub(rb'<c r="([A-Z]+[0-9]+)" t="inlineStr"><is><t[^>]*>(.*?)</t></is></c>', share, data)
            elif info.filename == "xl/_rels/workbook.xml.rels":
                data = data.replace(b"</Relationships>", b'<Relationship Id="rIdShared" Type="' + shared_type +
                                    b'" Target="sharedStrings.xml"/></Relationships>')
            elif info.filename == "[Content_Types].xml":
                data = data.replace(b"</Types>", b'<Override PartName="/xl/sharedStrings.xml" ContentType="' +
                                    content_type + b'"/></Types>')
            package.writestr(info, data)
        items = b"".join(b'<si><t xml:space="preserve">' + text + b"</t></si>" for text in strings)
        package.writestr("xl/sharedStrings.xml",
                         b'<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="' +
                         str(len(strings)).encode() + b'">' + items + b"</sst>")
    return [] if len(strings) == 8 else [f"{len(strings)} strings of PP became shared strings, not 8"]


def main():
    if sys.argv[1:2] == ["export"] and len(sys.argv) > 3:
        problems = check_export(sys.argv[2], sys.argv[3:])
    elif len(sys.argv) == 3 and sys.argv[1] in ("check", "write"):
        problems = check(sys.argv[2]) if sys.argv[1] == "check" else write(sys.argv[2])
    else:
        print(__doc__)
        return 2
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
