#!/usr/bin/python3
"""The route's, the check's and the 路基设计表's tables written as .xlsx, read back by openpyxl
(the sheets, cell types, number formats, the bold and frozen heading rows, the 路基设计表's
grouped headings merged over their columns, column widths, the heading block above each sheet)
and by LibreOffice converted to CSV (the same cells as the program's own CSV file, or as the
sheet's numbers show with their formats).

    workbook_written.py PROGRAM SOURCE_DIR WORK_DIR
"""
import csv
import os
import shutil
import subprocess
import sys

import openpyxl

program, source, work = sys.argv[1:4]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)


def run(*args):
    done = subprocess.run([program, *args], cwd=source, env=env, capture_output=True, timeout=60)
    if done.returncode not in (0, 3):
        sys.exit(f"{args} exited with {done.returncode}: {done.stderr.decode()}")


def own_csv(*args):
    path = os.path.join(work, "own.csv")
    run(*args, "--output", path)
    with open(path, encoding="utf-8-sig", newline="") as f:
        return list(csv.reader(f))


def columns_of(text):
    return sum(2 if ord(c) > 0x7F else 1 for c in text)


def shown(cell):
    """The text a number shows with its format, a text as it is, an empty cell as ""."""
    if cell.value is None:
        return ""
    if cell.data_type == "n":
        decimals = len(cell.number_format.split(".")[1]) if "." in cell.number_format else 0
        return f"{cell.value:.{decimals}f}"
    return cell.value


def libreoffice_rows(xlsx):
    """The workbook's first sheet as LibreOffice shows it, converted to CSV."""
    profile = "file://" + os.path.join(work, "profile")
    out = os.path.join(work, "lo")
    done = subprocess.run(["soffice", f"-env:UserInstallation={profile}", "--headless",
                           "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1",
                           "--outdir", out, xlsx],
                          env=dict(env, HOME=work), capture_output=True, timeout=180)
    converted = os.path.join(out, os.path.splitext(os.path.basename(xlsx))[0] + ".csv")
    if done.returncode != 0 or not os.path.exists(converted):
        sys.exit(f"LibreOffice could not convert {xlsx}: {done.stderr.decode()}")
    with open(converted, encoding="utf-8", newline="") as f:
        return list(csv.reader(f))


def check_table(name, sheet, own_rows, title, heading, widths=True):
    """The sheet's table from row `heading` on against the program's own rows: the heading bold,
    numbers as numbers with their decimals as format, texts as texts, columns as wide as their
    texts."""
    expect(sheet["A1"].value == title and sheet["A1"].font.b, f"{name}: title {sheet['A1'].value}")
    for column, text in enumerate(own_rows[0], start=1):
        cell = sheet.cell(row=heading, column=column)
        expect(cell.value == text and cell.font.b, f"{name}: heading {column} {cell.value!r}")
    expect(sheet.max_row - heading == len(own_rows) - 1, f"{name}: {sheet.max_row} rows")
    numbers = 0
    for r, own in enumerate(own_rows[1:], start=heading + 1):
        for c, text in enumerate(own, start=1):
            cell = sheet.cell(row=r, column=c)
            plain = text.lstrip("-").replace(".", "", 1)
            if text and plain.isdigit():
                decimals = len(text.split(".")[1]) if "." in text else 0
                fmt = "0." + "0" * decimals if decimals else "0"
                expect(cell.data_type == "n" and cell.value == float(text) and
                       cell.number_format == fmt,
                       f"{name} {cell.coordinate}: {cell.value!r} {cell.number_format} for {text}")
                numbers += 1
            elif text:
                expect(cell.data_type == "s" and cell.value == text,
                       f"{name} {cell.coordinate}: {cell.value!r} ({cell.data_type}) for {text}")
            else:
                expect(cell.value is None, f"{name} {cell.coordinate}: {cell.value!r} for blank")
    expect(numbers > 10, f"{name}: only {numbers} numbers")
    if widths:
        for c in range(1, len(own_rows[0]) + 1):
            letter = openpyxl.utils.get_column_letter(c)
            widest = max(columns_of(row[c - 1]) for row in own_rows if len(row) >= c)
            width = sheet.column_dimensions[letter].width
            expect(widest < width <= widest + 4, f"{name}: column {letter} {width} for {widest}")


def heading_row(sheet, first_heading):
    texts = [sheet.cell(row=r, column=1).value for r in range(1, sheet.max_row + 1)]
    return texts.index(first_heading) + 1 if first_heading in texts else 0


# The route: 超高表 then 检查; the check: 检查 alone. Each under the report's heading block.
for command, sheets, extra in (("route", ["超高表", "检查"], ["--width", "3.75", "--interval", "50"]),
                               ("check", ["检查"], [])):
    xlsx = os.path.join(work, command + ".xlsx")
    run(command, "examples/route.csv", "--project", "示例项目", *extra, "--output", xlsx)
    own_rows = own_csv(command, "examples/route.csv", *extra)
    check_rows = own_csv("check", "examples/route.csv", *extra)
    book = openpyxl.load_workbook(xlsx)
    expect(book.sheetnames == sheets, f"{command}: sheets {book.sheetnames}")
    for name, rows in zip(sheets, (own_rows, check_rows) if command == "route" else (check_rows,)):
        sheet = book[name]
        texts = [sheet.cell(row=r, column=1).value for r in range(1, sheet.max_row + 1)]
        expect("项目名称：示例项目" in texts, f"{command} {name}: no project line in {texts[:14]}")
        heading = heading_row(sheet, rows[0][0])
        expect(sheet.freeze_panes == f"A{heading + 1}", f"{command} {name}: frozen at {sheet.freeze_panes}")
        check_table(f"{command} {name}", sheet, rows, "路线超高横坡表", heading)

    # LibreOffice shows the same cells: its CSV, from the heading row on, is the program's.
    shown_rows = libreoffice_rows(xlsx)
    heading = heading_row(book[sheets[0]], own_rows[0][0])
    table = [row[:len(own_rows[0])] for row in shown_rows[heading - 1:]]
    table = [row + [""] * (len(own_rows[0]) - len(row)) for row in table]
    expect(table == own_rows, f"{command}: LibreOffice shows {table[:3]} for {own_rows[:3]}")

# The 路基设计表: the report's grouped headings merged over their columns in the row above the
# column headings, both rows bold and frozen, its figures numbers; then 检查.
subgrade = ["subgrade", "examples/route.csv", "--profile", "examples/变坡点表.csv", "--ground",
            "examples/地面线.csv", "--pavement", "7", "--shoulder", "0.75", "--method", "绕内边线",
            "--interval", "50"]
xlsx = os.path.join(work, "路基设计表.xlsx")
run(*subgrade, "--project", "示例项目", "--output", xlsx)
book = openpyxl.load_workbook(xlsx)
expect(book.sheetnames == ["路基设计表", "检查"], f"subgrade: sheets {book.sheetnames}")
sheet = book["路基设计表"]
heading = heading_row(sheet, "交点")
groups = heading - 1
expect(heading > 2 and sheet.freeze_panes == f"A{heading + 1}",
       f"subgrade: heading at {heading}, frozen at {sheet.freeze_panes}")
expect(sheet["A1"].value == "路基设计表" and sheet["A1"].font.b, "subgrade: title")
merged = {str(r): sheet.cell(row=r.min_row, column=r.min_col).value for r in sheet.merged_cells.ranges}
captions = {}
for c in range(1, sheet.max_column + 1):
    cell = sheet.cell(row=groups, column=c)
    if cell.value:
        captions[cell.value] = c
        expect(cell.font.b, f"subgrade: caption {cell.value} not bold")
expect(list(captions) == ["平曲线", "纵坡及竖曲线", "桩号", "高程", "填挖", "路基宽度", "超高", "与设计高之差"],
       f"subgrade: captions {captions}")
letter = openpyxl.utils.get_column_letter
for caption, span in (("平曲线", ("交点", "主点")), ("高程", ("地面（m）", "右侧边缘（m）")),
                      ("与设计高之差", ("左侧边缘（m）", "右侧边缘（m）"))):
    first = captions.get(caption, 0)
    headings = [sheet.cell(row=heading, column=c).value for c in range(1, sheet.max_column + 1)]
    last = len(headings) - headings[::-1].index(span[1]) if caption == "与设计高之差" else \
        headings.index(span[1], first - 1) + 1
    expect(headings[first - 1] == span[0], f"subgrade: {caption} over {headings[first - 1]}")
    ref = f"{letter(first)}{groups}:{letter(last)}{groups}"
    expect(merged.get(ref) == caption, f"subgrade: {caption} not merged over {ref}: {merged}")
for c in range(1, sheet.max_column + 1):
    expect(sheet.cell(row=heading, column=c).font.b, f"subgrade: heading {c} not bold")
rows = [[shown(sheet.cell(row=r, column=c)) for c in range(1, sheet.max_column + 1)]
        for r in range(heading, sheet.max_row + 1)]
own = own_csv(*subgrade)
expect(len(rows) == len(own), f"subgrade: {len(rows)} rows, the CSV {len(own)}")
stations = [row[rows[0].index("桩号")] for row in rows[1:]]
expect(stations == [row[own[0].index("桩号")] for row in own[1:]], "subgrade: stations differ")
for name, own_name in (("设计（m）", "设计高程（m）"), ("地面（m）", "地面高程（m）")):
    if name in rows[0] and own_name in own[0]:
        expect([row[rows[0].index(name)] for row in rows[1:]] ==
               [row[own[0].index(own_name)] for row in own[1:]], f"subgrade: {name} differs")
    else:
        expect(False, f"subgrade: no column {name} / {own_name}")
numbers = sum(1 for r in range(heading + 1, sheet.max_row + 1) for c in range(1, sheet.max_column + 1)
              if sheet.cell(row=r, column=c).data_type == "n" and sheet.cell(row=r, column=c).value is not None)
expect(numbers > 100, f"subgrade: only {numbers} numbers")
expect(all(sheet.cell(row=r, column=rows[0].index("桩号") + 1).data_type == "s"
           for r in range(heading + 1, sheet.max_row + 1)), "subgrade: a station not a text")
check_rows = own_csv("check", "examples/route.csv", *subgrade[6:])
check_sheet = book["检查"]
expect(check_sheet["A1"].value == "路基设计表", "subgrade 检查: title")
check_table("subgrade 检查", check_sheet, check_rows, "路基设计表", heading_row(check_sheet, check_rows[0][0]))
# LibreOffice shows the same cells as openpyxl reads with their formats.
shown_rows = libreoffice_rows(xlsx)
table = [row[:len(rows[0])] for row in shown_rows[heading - 1:]]
table = [row + [""] * (len(rows[0]) - len(row)) for row in table]
expect(table == rows, f"subgrade: LibreOffice shows {table[:3]} for {rows[:3]}")
expect(shown_rows[groups - 1][:3] == ["平曲线", "", "纵坡及竖曲线"], f"subgrade: LibreOffice groups {shown_rows[groups - 1][:3]}")

if failures:
    sys.exit("\n".join(failures))
print("ok")
