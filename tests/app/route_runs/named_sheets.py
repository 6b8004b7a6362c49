#!/usr/bin/python3
"""Writes one workbook holding several of the example tables, each on a sheet of its own after a
first sheet of notes, with Debian's openpyxl: every cell the CSV's text.

    named_sheets.py SOURCE_DIR OUT.xlsx
"""
import csv
import os
import sys

import openpyxl

source, out = sys.argv[1:3]
book = openpyxl.Workbook()
notes = book.active
notes.title = "说明"
notes["A1"] = "本工作簿各表见其余工作表"
sheets = {"断链": [["断链前桩号", "断链后桩号"], ["K1+500", "K1+480"]]}
for name, file in (("取值", "超高取值表.csv"), ("变坡点", "变坡点表.csv"), ("地面线", "地面线.csv")):
    with open(os.path.join(source, "examples", file), encoding="utf-8-sig", newline="") as f:
        sheets[name] = list(csv.reader(f))
for name, rows in sheets.items():
    sheet = book.create_sheet(name)
    for row in rows:
        sheet.append(row)
book.save(out)
