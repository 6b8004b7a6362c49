#!/usr/bin/python3
"""The route's and the check's tables written as .xlsx, read back by openpyxl (cell types,
number formats, the bold and frozen heading row, column widths, the heading block above) and by
LibreOffice converted to CSV (the same cells as the program's own CSV file).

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


def columns_of(text):
    return sum(2 if ord(c) > 0x7F else 1 for c in text)


for command, sheet_name, extra in (("route", "超高表", ["--width", "3.75", "--interval", "50"]),
                                   ("check", "检查", [])):
    xlsx = os.path.join(work, command + ".xlsx")
    own_csv = os.path.join(work, command + ".csv")
    run(command, "examples/route.csv", "--project", "示例项目", *extra, "--output", xlsx)
    run(command, "examples/route.csv", *extra, "--output", own_csv)
    with open(own_csv, encoding="utf-8-sig", newline="") as f:
        own_rows = list(csv.reader(f))
    book = openpyxl.load_workbook(xlsx)
    expect(book.sheetnames == [sheet_name], f"{command}: sheets {book.sheetnames}")
    sheet = book[sheet_name]
    # The heading block: the title in bold, the project's line, then the table's heading row.
    expect(sheet["A1"].value == "路线超高横坡表" and sheet["A1"].font.b, f"{command}: title")
    texts = [sheet.cell(row=r, column=1).value for r in range(1, sheet.max_row + 1)]
    expect("项目名称：示例项目" in texts, f"{command}: no project line in {texts[:14]}")
    heading = texts.index(own_rows[0][0]) + 1
    expect(sheet.freeze_panes == f"A{heading + 1}", f"{command}: frozen at {sheet.freeze_panes}")
    for column, text in enumerate(own_rows[0], start=1):
        cell = sheet.cell(row=heading, column=column)
        expect(cell.value == text and cell.font.b, f"{command}: heading {column} {cell.value!r}")
    expect(sheet.max_row - heading == len(own_rows) - 1, f"{command}: {sheet.max_row} rows")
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
                       f"{command} {cell.coordinate}: {cell.value!r} {cell.number_format} for {text}")
                numbers += 1
            elif text:
                expect(cell.data_type == "s" and cell.value == text,
                       f"{command} {cell.coordinate}: {cell.value!r} ({cell.data_type}) for {text}")
            else:
                expect(cell.value is None, f"{command} {cell.coordinate}: {cell.value!r} for blank")
    expect(numbers > 10, f"{command}: only {numbers} numbers")
    for c, text in enumerate(own_rows[0], start=1):
        letter = openpyxl.utils.get_column_letter(c)
        widest = max(columns_of(row[c - 1]) for row in own_rows if len(row) >= c)
        width = sheet.column_dimensions[letter].width
        expect(widest < width <= widest + 4, f"{command}: column {letter} {width} for {widest}")

    # LibreOffice shows the same cells: its CSV, from the heading row on, is the program's.
    profile = "file://" + os.path.join(work, "profile")
    done = subprocess.run(["soffice", f"-env:UserInstallation={profile}", "--headless",
                           "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1",
                           "--outdir", os.path.join(work, "lo"), xlsx],
                          env=dict(env, HOME=work), capture_output=True, timeout=180)
    converted = os.path.join(work, "lo", command + ".csv")
    if done.returncode != 0 or not os.path.exists(converted):
        sys.exit(f"LibreOffice could not convert {xlsx}: {done.stderr.decode()}")
    with open(converted, encoding="utf-8", newline="") as f:
        shown = [row for row in csv.reader(f)]
    table = [row[:len(own_rows[0])] for row in shown[heading - 1:]]
    table = [row + [""] * (len(own_rows[0]) - len(row)) for row in table]
    expect(table == own_rows, f"{command}: LibreOffice shows {table[:3]} for {own_rows[:3]}")

if failures:
    sys.exit("\n".join(failures))
print("ok")
