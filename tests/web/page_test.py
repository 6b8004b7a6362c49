#!/usr/bin/env python3
"""The browser page superelevation.html in a real, headless Chromium: a designer's paste, the CSV
against the command line's bytes, a refused cell, the diagram's pixels (the edges' slopes and, with
a cross section, the three heights), the transition form against calc_replay, the printed report
read back from PDF, 100,000 rows computed and shown, the check of every transition against the
command line's, and a real-shaped curve table completed by the default I1 and a criteria table.
Fails (never skips) when Chromium or its driver is missing."""
import argparse
import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


def open_page(page, profile):
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    driver_path = shutil.which("chromedriver")
    if not chromium or not driver_path:
        sys.exit("FAIL: chromium and chromedriver are needed (apt-get install chromium chromium-driver)")
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                     "--window-size=1366,768", "--user-data-dir=" + profile,
                     "--force-device-scale-factor=1"):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service(driver_path), options=options)
    driver.get("file://" + os.path.abspath(page))
    wait_ready(driver)
    return driver


def wait_ready(driver):
    for _ in range(200):
        if driver.execute_script("return !!(window.Page && Page.ready)"):
            return
        time.sleep(0.05)
    sys.exit("FAIL: the page did not start")


# Pastes the text into the grid's cell as Ctrl+V does: a paste event carrying the copied text.
PASTE = """
const input = Page.cell(arguments[1], arguments[2]);
input.focus();
const data = new DataTransfer();
data.setData('text/plain', arguments[0]);
input.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
return Page.route().status;
"""


def paste(driver, text, row=0, column=0):
    return driver.execute_script(PASTE, text, row, column)


def run(command, stdin=None):
    return subprocess.run(command, input=stdin, capture_output=True, check=False)


def test_csv(driver, args, work):
    example = open(args.example, encoding="utf-8").read()
    driver.execute_script("Page.clear()")
    status = paste(driver, example)
    check("条曲线" in status, "the pasted example is read: " + status)
    page_bytes = bytes(driver.execute_script("return Page.csvBytes()"))
    output = os.path.join(work, "x.csv")
    result = run([args.cli, "route", args.example, "--output", output])
    check(result.returncode == 0, "the command line writes the example's table")
    expected = open(output, "rb").read()
    check(page_bytes == expected,
          "the page's CSV is the command line's bytes (%d and %d bytes)" % (len(page_bytes), len(expected)))
    return expected


def test_open(driver, args, expected_csv):
    # The example as WPS saves it on a Chinese Windows: GB18030, decoded by the core.
    gb18030 = open(args.example, encoding="utf-8").read().encode("gb18030")
    status = driver.execute_script("return Page.openFile(arguments[0], '直曲表.csv')", list(gb18030))
    check("直曲表.csv" in status and "5 条曲线" in status, "a GB18030 curve table file is opened: " + status)
    page_bytes = bytes(driver.execute_script("return Page.csvBytes()"))
    check(page_bytes == expected_csv, "the opened file gives the command line's CSV")
    broken = driver.execute_script("return Page.openFile(arguments[0], 'x.csv')", list(b"\xff\xfe\x00"))
    check(broken.startswith("无法打开曲线表："), "an unreadable file is refused with the core's message: " + broken)


def test_refusal(driver, args, work):
    # Row 3's K2 made unreadable, on the page and in a file for the command line.
    driver.execute_script("const i = Page.cell(2, 3); i.value = 'K1+38a'; i.dispatchEvent(new Event('input', {bubbles: true}));")
    title = driver.execute_script("return Page.cell(2, 3).title")
    refused = driver.execute_script("return Page.cell(2, 3).parentNode.classList.contains('refused')")
    bad = os.path.join(work, "bad.csv")
    with open(bad, "w", encoding="utf-8") as out:
        out.write("\n".join(["交点,转向,K1,K2,K3,K4,I1,I2"] + [
            ",".join(row) for row in driver.execute_script(
                "const r = []; for (let i = 0; i < 5; ++i) { const c = []; for (let j = 0; j < 8; ++j) c.push(Page.cell(i, j).value); r.push(c); } return r;")
        ]) + "\n")
    result = run([args.cli, "route", bad])
    message = result.stderr.decode("utf-8") + result.stdout.decode("utf-8")
    # The page numbers rows from 1; the file's header is its line 1, so its row 3 is line 4.
    check(refused and title.startswith("第 3 行 K2："), "the refused cell is marked with its message: " + title)
    check(title.split("：", 1)[1] in message, "the message is the command line's explanation")
    driver.execute_script("const i = Page.cell(2, 3); i.value = 'K1+381.017'; i.dispatchEvent(new Event('input', {bubbles: true}));")
    check(driver.execute_script("return Page.route().ok"), "the mended cell is accepted again")


def test_diagram(driver, csv_bytes):
    # Rows of full superelevation, where the edges differ: each edge's colour at its station.
    rows = [line.split(",") for line in csv_bytes.decode("utf-8-sig").split("\r\n")[1:] if line]
    full = [row for row in rows if row[7] == "全超高"][:3]
    check(len(full) == 3, "the example has rows of full superelevation")
    found = driver.execute_script("""
const canvas = document.getElementById('diagram'), g = canvas.getContext('2d');
const geo = Page.routeGeometry, ratio = window.devicePixelRatio || 1;
function near(x, y, colour) {
  for (let dx = -2; dx <= 2; ++dx) for (let dy = -3; dy <= 3; ++dy) {
    const p = g.getImageData(Math.round((x + dx) * ratio), Math.round((y + dy) * ratio), 1, 1).data;
    if (Math.abs(p[0] - colour[0]) < 40 && Math.abs(p[1] - colour[1]) < 40 && Math.abs(p[2] - colour[2]) < 40) return true;
  }
  return false;
}
return arguments[0].map(r => [near(geo.x(+r[2]), geo.y(+r[3]), [0, 80, 200]), near(geo.x(+r[2]), geo.y(+r[4]), [210, 40, 30]),
                              near(geo.x(+r[2]), geo.y(0), [85, 85, 85])]);
""", full)
    for row, (left, right, zero) in zip(full, found):
        check(left and right, "both edges drawn at %s (Ip(L) %s, Ip(R) %s)" % (row[1], row[3], row[4]))
        check(zero, "the 0 % line drawn at " + row[1])


TRANSITIONS = [
    # turn, position, K1, I1, K2, I2, KI, DL ("" for one section)
    ("1", "1", "100", "-2", "160", "6", "100", "15"),
    ("-1", "2", "1000", "-2", "1060", "4", "1000", "10"),
    ("1", "1", "100", "-2", "160", "6", "130", ""),
    ("-1", "1", "K0+500", "-1.5", "K0+570", "8", "K0+500", "7"),
    # slopes of the same sign: computed as typed, with the main window's note
    ("1", "1", "100", "2", "160", "6", "100", "15"),
]


def test_transitions(driver, args):
    driver.execute_script("Page.switchTab('transition')")
    for case in TRANSITIONS:
        driver.execute_script("""
const ids = ['t-turn', 't-position', 't-k1', 't-i1', 't-k2', 't-i2', 't-ki'];
ids.forEach((id, i) => document.getElementById(id).value = arguments[0][i]);
document.getElementById('t-mode').value = arguments[0][7] ? 'series' : 'single';
document.getElementById('t-dl').value = arguments[0][7];
Page.calculateTransition();""", list(case))
        answer = driver.execute_script("return Page.lastTransition")
        replies = []
        for value in case[:7]:
            replies += [value, ""]
        replies += (["Y", "", case[7], ""] if case[7] else ["N", ""]) + ["N", "", "⇲"]
        result = run([args.replay, "calculate", "table"], stdin=("\n".join(replies) + "\n").encode())
        expected = [line.split("\t")[1:] for line in result.stdout.decode("utf-8").splitlines()
                    if line.startswith("TABLE\t")]
        check(answer.get("table") == expected and expected,
              "the transition %s gives calc_replay's table (%d rows)" % (" ".join(case), len(expected)))
        check(answer["case"] != "" and answer["message"] == "", "its case is named: " + answer["case"])
        notes = [line.split("\t", 1)[1] for line in result.stdout.decode("utf-8").splitlines()
                 if line.startswith("NOTE\t")]
        shown = driver.execute_script("return document.getElementById('form-message').textContent")
        check(answer["note"] == (notes[-1] if notes else "") and shown == answer["note"],
              "its note line is calc_replay's: " + (answer["note"] or "none"))
    driver.execute_script("""
document.getElementById('t-k1').value = 'abc'; Page.calculateTransition();""")
    answer = driver.execute_script("return Page.lastTransition")
    check(answer["message"] != "" and "table" not in answer, "a refused K1 shows the dialogue's message: " + answer["message"])
    driver.execute_script("Page.switchTab('route')")


def printed_pages(driver, work):
    driver.execute_script("Page.prepareReport()")
    pdf = driver.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True, "printBackground": False})
    path = os.path.join(work, "report.pdf")
    with open(path, "wb") as out:
        out.write(base64.b64decode(pdf["data"]))
    text = run(["pdftotext", "-layout", path, "-"]).stdout.decode("utf-8")
    return [page for page in text.split("\f") if page.strip()]


def title_centre(pdf):
    """The printed title's middle and the page's, in points, on the first page."""
    xml = run(["pdftotext", "-f", "1", "-l", "1", "-bbox", pdf, "-"]).stdout.decode("utf-8")
    page = re.search(r'<page width="([\d.]+)"', xml)
    word = re.search(r'<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">路线超高横坡表</word>', xml)
    if not page or not word:
        return None, None
    return (float(word.group(1)) + float(word.group(2))) / 2, float(page.group(1)) / 2


def test_print(driver, work):
    set_fields(driver, {"h-reviewer": "王五", "h-drawing": "S3-2"})
    pages = printed_pages(driver, work)
    text = "\f".join(pages)
    check("路线超高横坡表" in text and "曲线表：" in text, "the printed report has its heading block")
    check("审核：王五" in text and "图号：S3-2" in text, "the title block names the reviewer and the drawing")
    title, middle = title_centre(os.path.join(work, "report.pdf"))
    check(title is not None and abs(title - middle) < 6 and "-路线超高横坡表" not in text.replace(" ", ""),
          "the title stands in the middle of the page without dashes (%s, page middle %s)" % (title, middle))
    set_fields(driver, {"h-reviewer": "", "h-drawing": ""})
    # The check and the stations table each begin a page; the stations' heading repeats on every
    # page from there on.
    first = next((i for i, page in enumerate(pages) if "左侧横坡" in page), len(pages))
    stations = pages[first:]
    check(len(stations) > 1 and all("左侧横坡" in page for page in stations),
          "the column heading is on every one of the %d pages of stations" % len(stations))
    check("超高渐变率检查" in "".join(pages[:first]), "the check is printed before the stations")
    check("K0+300.779" in "".join(stations), "the printed table holds the first curve's K1")
    # A negative slope prints its sign clearly: a dark bar of 4 pixels or more at 80 dpi, where
    # a Song face's hyphen leaves at most a pale dot.
    runs = minus_ink(os.path.join(work, "report.pdf"), first + 1)
    check("\u22122.000" in stations[0] and len(runs) >= 4 and min(runs) >= 4,
          "the minus signs of the stations' slopes print as clear bars: %s pixels" % runs)
    # The route diagram on the first page: both edges in their colours, the legend's texts.
    check("左侧 Ip(L)" in pages[0] and "右侧 Ip(R)" in pages[0], "the printed chart has its legend")
    left, right = coloured_pixels(os.path.join(work, "report.pdf"), 1, [(0, 80, 200), (210, 40, 30)])
    check(left > 200 and right > 200,
          "the printed chart draws both edges (%d pixels of the left's blue, %d of the right's red)" % (left, right))


def coloured_pixels(pdf, page, colours):
    """Pixels of the page (rendered at 60 dpi) near each of the colours."""
    image = run(["pdftoppm", "-r", "60", "-f", str(page), "-l", str(page), pdf]).stdout
    # A binary PPM: P6, width, height, 255, then RGB bytes.
    fields, at = [], 0
    while len(fields) < 4:
        while image[at:at + 1].isspace():
            at += 1
        end = at
        while not image[end:end + 1].isspace():
            end += 1
        fields.append(image[at:end])
        at = end
    pixels = image[at + 1:]
    counts = [0] * len(colours)
    for i in range(0, len(pixels) - 2, 3):
        r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
        for c, (cr, cg, cb) in enumerate(colours):
            if abs(r - cr) + abs(g - cg) + abs(b - cb) < 60:
                counts[c] += 1
    return counts


def test_many_rows(driver):
    # The example every 2 cm: about 100,000 rows.
    driver.execute_script("document.getElementById('dl').value = '0.02'")
    elapsed = driver.execute_script("const t = performance.now(); Page.recompute(); return performance.now() - t;")
    rows = driver.execute_script("return Page.route().rows")
    print("100,000 rows: %d rows computed and shown in %.0f ms" % (rows, elapsed), flush=True)
    check(rows >= 100000, "the route every 2 cm has %d rows" % rows)
    scrolled = driver.execute_script("""
const box = document.getElementById('rows-box');
const t = performance.now();
for (let i = 0; i < 50; ++i) { box.scrollTop = box.scrollHeight * i / 50; box.dispatchEvent(new Event('scroll')); }
const perScroll = (performance.now() - t) / 50;
return [document.querySelectorAll('.rows-line').length, perScroll,
        document.querySelector('.rows-line') ? document.querySelector('.rows-line').dataset.row : -1];""")
    print("100,000 rows: %.1f ms a scroll, %d rows in the page" % (scrolled[1], scrolled[0]), flush=True)
    check(0 < scrolled[0] < 100, "only the rows in view exist in the page (%d)" % scrolled[0])
    check(int(scrolled[2]) > 90000, "the table scrolls to its end (row %s)" % scrolled[2])
    driver.execute_script("document.getElementById('dl').value = '20'; Page.recompute();")


def set_fields(driver, fields):
    """Types each field's text as the designer does: the page recomputes on every input."""
    driver.execute_script("""
for (const [id, value] of Object.entries(arguments[0])) {
  const input = document.getElementById(id);
  input.value = value;
  input.dispatchEvent(new Event('input', {bubbles: true}));
}""", fields)


CHECKS = [
    # B′, largest gradient, smallest gradient: the states the command line's verdicts must show
    ("3.75", "1/175", "1/330"),
    ("3.75", "1/175", "1/200"),
    ("3.75", "", "1/330"),
    ("", "", "1/330"),
]
STATE_OF_VERDICT = {"满足": "pass", "超限（峰值）": "over", "超限（平均）": "over", "排水不足": "drain",
                    "未给出宽度": "none"}
# The check's colours: a row over the limit red, one that drains too little amber, a passing
# verdict green.
COLOUR_OF_STATE = {"over": "rgb(240, 150, 150)", "drain": "rgb(255, 210, 130)", "pass": "rgb(200, 236, 200)"}

CHECK_ROWS = """
// The rows in view, without the spacers standing for those out of view.
const rows = Array.from(document.querySelectorAll('#check-table tr:not(.space)'));
return rows.map(tr => ({state: tr.className, cells: Array.from(tr.cells).map(c => c.textContent),
                        verdictColour: tr.cells.length ? getComputedStyle(tr.cells[tr.cells.length - 1]).backgroundColor : ''}));
"""


def test_check(driver, args, work):
    driver.execute_script("Page.clear()")
    paste(driver, open(args.example, encoding="utf-8").read())
    driver.execute_script("Page.showPart('check')")
    for width, max_rate, min_rate in CHECKS:
        set_fields(driver, {"width": width, "max-rate": max_rate, "min-rate": min_rate})
        command = [args.cli, "check", args.example, "--min-rate", min_rate]
        command += ["--width", width] if width else []
        command += ["--max-rate", max_rate] if max_rate else []
        result = run(command)
        expected = [line.split("\t") for line in result.stdout.decode("utf-8").splitlines()]
        rows = driver.execute_script(CHECK_ROWS)
        what = "B′ %s, 最大 %s, 最小 %s" % (width or "-", max_rate or "-", min_rate)
        check([row["cells"] for row in rows] == expected and len(expected) == 11,
              "%s: the check table is the command line's (%d rows)" % (what, len(expected) - 1))
        states = [row["state"] for row in rows[1:]]
        check(states == [STATE_OF_VERDICT.get(cells[-1], "?") for cells in expected[1:]],
              "%s: each verdict is shown by its state: %s" % (what, " ".join(sorted(set(states)))))
        colours = [(row["state"], row["verdictColour"]) for row in rows[1:] if row["state"] in COLOUR_OF_STATE]
        check(all(colour == COLOUR_OF_STATE[state] for state, colour in colours) and
              (colours or not width),
              "%s: the verdicts are coloured as they judge (%s)" % (what, ", ".join(sorted(set(c for _, c in colours)))))
        failing = sum(1 for cells in expected[1:] if cells[-1] not in ("满足", "未给出宽度"))
        status = driver.execute_script("return Page.route().status")
        check(result.returncode == (3 if failing else 0) and
              (("%d 个超高渐变段未通过检查" % failing) in status if failing else "未通过检查" not in status),
              "%s: %d failing, the status says so: %s" % (what, failing, status))
    # The curve whose transitions fail is marked on its 交点, with the core's note.
    set_fields(driver, {"width": "3.75", "max-rate": "1/175", "min-rate": "1/330"})
    mark = driver.execute_script(
        "const c = Page.cell(0, 0); return [c.parentNode.classList.contains('failing'), c.title,"
        " Page.cell(1, 0).parentNode.classList.contains('failing')]")
    check(mark[0] and mark[1].startswith("检查：第一：超限（峰值）") and not mark[2],
          "the failing curve JD1 is marked on its 交点, JD2 is not: " + mark[1])
    # The failing transitions are underlined in red at the diagram's foot, the passing ones not.
    foot = driver.execute_script("""
const canvas = document.getElementById('diagram'), g = canvas.getContext('2d');
const geo = Page.routeGeometry, ratio = window.devicePixelRatio || 1;
return arguments[0].map(s => Array.from(g.getImageData(Math.round(geo.x(s) * ratio), Math.round((geo.h - 26 - 3) * ratio), 1, 1).data));
""", [335.779, 501.608, 845.743])
    red = [p[0] > 180 and p[1] < 80 and p[2] < 80 for p in foot]
    check(red == [True, True, False], "the diagram underlines JD1's transitions, not JD2's: %s" % foot)
    # With a width the stations table gains the edge heights: the command line's bytes.
    page_bytes = bytes(driver.execute_script("return Page.csvBytes()"))
    output = os.path.join(work, "width.csv")
    run([args.cli, "route", args.example, "--width", "3.75", "--output", output])
    expected = open(output, "rb").read()
    check(page_bytes == expected and "左侧边缘高差".encode() in expected,
          "with B′ the page's CSV, heights included, is the command line's (%d bytes)" % len(page_bytes))
    head = driver.execute_script("return Array.from(document.querySelectorAll('#rows-head div')).map(d => d.textContent)")
    check(head[-2:] == ["左侧边缘高差（m）", "右侧边缘高差（m）"], "the stations table shows the heights' columns")
    # A refused limit is marked on its field with the core's message.
    set_fields(driver, {"max-rate": "1/x"})
    refused = driver.execute_script(
        "const f = document.getElementById('max-rate'); return [f.classList.contains('refused'), f.title]")
    cli = run([args.cli, "check", args.example, "--width", "3.75", "--max-rate", "1/x"])
    check(refused[0] and refused[1].startswith("最大渐变率：") and cli.returncode == 2 and
          refused[1].split("：", 1)[1] in cli.stderr.decode("utf-8"),
          "a refused largest gradient is marked with the command line's reason: " + refused[1])
    set_fields(driver, {"max-rate": "1/175"})
    test_check_printed(driver, work)
    # Slopes of the same sign in a table of mixed signs: noted under the check and on the I1 cell,
    # as the command line notes them.
    same = os.path.join(work, "same.csv")
    with open(same, "w", encoding="utf-8") as out:
        out.write("交点,转向,K1,K2,K3,K4,I1,I2\nJD1,右,K0+300,K0+370,K0+466,K0+536,2,6\n"
                  "JD2,左,K0+805.743,K0+885.743,K1+159.79,K1+239.79,-2,4\n")
    driver.execute_script("Page.clear()")
    paste(driver, open(same, encoding="utf-8").read())
    notes = driver.execute_script("return Array.from(document.querySelectorAll('#sign-notes div')).map(d => d.textContent)")
    cli = run([args.cli, "check", same])
    i1 = driver.execute_script("const c = Page.cell(0, 6); return [c.parentNode.classList.contains('same-sign'), c.title]")
    # The page numbers rows from 1; the file's header is its line 1, so its row 1 is line 2.
    check(len(notes) == 1 and cli.returncode == 0 and notes[0].startswith("第 1 行 JD1：") and
          ("第 2 行 " + notes[0][len("第 1 行 "):]) in cli.stderr.decode("utf-8") and "同号" in notes[0],
          "the same-sign note is the command line's: " + (notes[0] if notes else "none"))
    check(i1[0] and "同号" in i1[1], "the I1 cell of that curve is marked: " + i1[1])
    set_fields(driver, {"width": "", "max-rate": "", "min-rate": "1/330"})
    driver.execute_script("Page.showPart('rows')")


def test_check_printed(driver, work):
    driver.execute_script("document.getElementById('h-project').value = '某某公路改建工程';"
                          "document.getElementById('h-designer').value = '张三';")
    pages = printed_pages(driver, work)
    check("某某公路改建工程" in pages[0] and "张三" in pages[0], "the heading block names the project and the designer typed")
    first = next((i for i, page in enumerate(pages) if "左侧横坡" in page), len(pages))
    checked = "".join(pages[:first])
    check("超高渐变率检查" in checked and "超限（峰值）" in checked and "满足" in checked and
          "B′" in pages[0] and "1/175" in pages[0],
          "the printed report has the check with its verdicts and names B′ and the limit")


def soffice_xlsx(source, work):
    """The CSV file saved as an .xlsx workbook by LibreOffice (UTF-8, commas)."""
    out = os.path.join(work, "xlsx")
    os.makedirs(out, exist_ok=True)
    result = run(["soffice", "--headless", "-env:UserInstallation=file://" + os.path.join(work, "lo"),
                  "--infilter=CSV:44,34,76,1", "--convert-to", "xlsx", "--outdir", out, source])
    path = os.path.join(out, os.path.splitext(os.path.basename(source))[0] + ".xlsx")
    check(result.returncode == 0 and os.path.exists(path), "LibreOffice saves %s as .xlsx" % os.path.basename(source))
    return open(path, "rb").read()


def test_workbooks_read(driver, args, work, expected_csv):
    """Each table's 打开 takes an .xlsx: a spreadsheet's own workbook gives the same route as the CSV,
    a workbook of several sheets asks which, a damaged one and an .xls are refused with the core's
    messages."""
    import openpyxl
    example = soffice_xlsx(args.example, work)
    driver.execute_script("Page.clear()")
    status = driver.execute_script("return Page.openFile(arguments[0], 'route.xlsx')", list(example))
    check("route.xlsx" in status and "5 条曲线" in status, "LibreOffice's workbook of the example is opened: " + status)
    check(bytes(driver.execute_script("return Page.csvBytes()")) == expected_csv,
          "the workbook gives the command line's CSV of the example")
    # Two sheets, the curve table the second, its heading merged over two columns above it.
    book = openpyxl.Workbook()
    book.active.title = "说明"
    book.active["A1"] = "本工作簿的第二个工作表是直曲表"
    sheet = book.create_sheet("直曲表")
    sheet["A1"] = "某某公路 直曲表"
    sheet.merge_cells("A1:D1")
    for r, line in enumerate(open(args.example, encoding="utf-8").read().splitlines(), start=2):
        for c, text in enumerate(line.split(","), start=1):
            try:
                value = float(text)
                sheet.cell(row=r, column=c, value=value).number_format = "0.000"
            except ValueError:
                sheet.cell(row=r, column=c, value=text)
    two = os.path.join(work, "two.xlsx")
    book.save(two)
    driver.execute_script("Page.clear()")
    driver.execute_script("return Page.openFile(arguments[0], 'two.xlsx')", list(open(two, "rb").read()))
    choices = driver.execute_script("return Page.sheetChoices()")
    check(choices == ["说明", "直曲表"], "a workbook of two sheets asks which: %s" % choices)
    status = driver.execute_script("return Page.chooseSheet('直曲表')")
    check("5 条曲线" in status and driver.execute_script("return Page.sheetChoices()") is None,
          "the chosen sheet is read: " + status)
    check(bytes(driver.execute_script("return Page.csvBytes()")) == expected_csv,
          "the chosen sheet, numbers stored as numbers under a merged title, gives the same CSV")
    damaged = driver.execute_script("return Page.openFile(arguments[0], 'x.xlsx')", list(example[:len(example) // 2]))
    check(damaged.startswith("无法打开曲线表：") and "损坏" in damaged, "a damaged workbook is refused: " + damaged)
    old = driver.execute_script("return Page.openFile(arguments[0], 'x.xls')",
                                list(b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1" + bytes(504)))
    check(".xlsx" in old and "另存为" in old, "an .xls is refused with how to save it: " + old)
    # The criteria table and the 断链 table as workbooks.
    examples = os.path.dirname(os.path.abspath(args.example))
    criteria = soffice_xlsx(os.path.join(examples, "超高取值表.csv"), work)
    caption = driver.execute_script("Page.openCriteria(arguments[0], '超高取值表.xlsx');"
                                    " return document.getElementById('criteria-caption').textContent", list(criteria))
    check(caption == "超高取值表：超高取值表.xlsx（6 行）", "the criteria table's workbook is read: " + caption)
    breaks = openpyxl.Workbook()
    breaks.active.append(["断链前桩号", "断链后桩号"])
    breaks.active.append(["K1+300", "K1+280"])
    path = os.path.join(work, "breaks.xlsx")
    breaks.save(path)
    status = driver.execute_script("return Page.openBreaks(arguments[0], 'breaks.xlsx')", list(open(path, "rb").read()))
    shown = driver.execute_script("return document.getElementById('breaks').value")
    check("K1+300" in shown and "K1+280" in shown and "breaks.xlsx" in status,
          "the 断链 table's workbook fills the 断链 box: " + status)
    driver.execute_script("document.getElementById('breaks').value = ''; Page.recompute()")


def test_workbooks_written(driver, args, work):
    """The 超高表 and the check as an .xlsx, read back by openpyxl; the 超高方式图 as a DXF, read back
    by ezdxf against the command line's drawing of the same route."""
    import ezdxf
    from ezdxf import recover
    import openpyxl
    driver.execute_script("Page.clear()")
    driver.execute_script("return Page.openFile(arguments[0], 'route.csv')", list(open(args.example, "rb").read()))
    written = driver.execute_async_script("Page.workbookBytes(arguments[0])")
    check(isinstance(written, list), "the page writes the workbook: %s" % str(written)[:200])
    path = os.path.join(work, "page.xlsx")
    with open(path, "wb") as out:
        out.write(bytes(written))
    book = openpyxl.load_workbook(path)
    check(book.sheetnames == ["超高表", "检查"], "the workbook's sheets: %s" % book.sheetnames)
    sheet = book["超高表"]
    csv_rows = [line.split(",") for line in open(os.path.join(work, "x.csv"), encoding="utf-8-sig").read().splitlines()]
    heading_row = next(r for r in range(1, 20) if sheet.cell(row=r, column=1).value == csv_rows[0][0])
    check(sheet["A1"].value == "路线超高横坡表" and sheet["A1"].font.b, "the title stands bold above the table")
    check(sheet.freeze_panes == "A%d" % (heading_row + 1), "the rows down to the heading are frozen: %s" % sheet.freeze_panes)
    check(all(cell.font.b for cell in sheet[heading_row] if cell.value), "the heading row is bold")
    numbers = [cell for row in sheet.iter_rows(min_row=heading_row + 1) for cell in row if isinstance(cell.value, float)]
    formats = set(cell.number_format for cell in numbers)
    check(numbers and formats <= {"0", "0.0", "0.00", "0.000", "0.0000"} and "0.000" in formats,
          "numbers are numbers with their decimals as format: %s" % sorted(formats))
    def shown_text(cell):
        if cell.value is None:
            return ""
        if not isinstance(cell.value, (int, float)):
            return str(cell.value)
        decimals = len(cell.number_format.split(".")[1]) if "." in cell.number_format else 0
        text = "%.*f" % (decimals, cell.value)
        return text[1:] if text.startswith("-") and not text.strip("-0.") else text
    width = len(csv_rows[0])
    shown = [[shown_text(c) for c in row][:width]
             for row in sheet.iter_rows(min_row=heading_row, max_row=heading_row + len(csv_rows) - 1, max_col=width)]
    wanted = [row + [""] * (width - len(row)) for row in csv_rows]
    differing = [(a, b) for a, b in zip(shown, wanted) if a != b]
    check(shown == wanted, "the sheet's cells show the CSV's texts: %s" % differing[:1])
    widths = [sheet.column_dimensions[openpyxl.utils.get_column_letter(c)].width for c in range(1, 4)]
    check(all(w and w >= 6 for w in widths), "the columns have widths: %s" % widths)
    check(book["检查"].max_row > 1, "the check's sheet has its rows")
    # The drawing, against the command line's of the same table.
    text = driver.execute_script("return Page.drawingText()")
    page_dxf = os.path.join(work, "page.dxf")
    with open(page_dxf, "w", encoding="utf-8") as out:
        out.write(text)
    cli_dxf = os.path.join(work, "cli.dxf")
    result = run([args.cli, "route", args.example, "--output", cli_dxf])
    check(result.returncode == 0, "the command line writes the drawing")
    # The command line's R2000 file writes its Chinese as \\U+ escapes, which the recovering
    # loader decodes as CAD programs do; the page's R2007 file is UTF-8.
    page_doc, cli_doc = ezdxf.readfile(page_dxf), recover.readfile(cli_dxf)[0]
    layers = {layer.dxf.name for layer in page_doc.layers}
    check({"左侧", "右侧", "0% 线", "标注"} <= layers, "the drawing's layers: %s" % sorted(layers))

    def outline(doc):
        shapes = {}
        for e in doc.modelspace():
            if e.dxftype() in ("LWPOLYLINE", "POLYLINE"):
                points = list(e.get_points("xy")) if e.dxftype() == "LWPOLYLINE" else [v.dxf.location[:2] for v in e.vertices]
                shapes.setdefault(e.dxf.layer, []).append(len(points))
        return shapes

    # A text's place is its alignment point where it is centred or right-aligned, as CAD
    # programs place it.
    def words(doc):
        def place(e):
            return e.dxf.align_point if e.dxf.get("halign", 0) else e.dxf.insert
        return sorted((e.dxf.layer, e.dxf.text, round(place(e)[0], 3), round(place(e)[1], 3))
                      for e in doc.modelspace() if e.dxftype() == "TEXT")
    check(outline(page_doc) == outline(cli_doc) and outline(page_doc).get("左侧"),
          "the page's polylines are the command line's, vertex for vertex: %s" % outline(page_doc))
    differing = sorted(set(words(page_doc)) ^ set(words(cli_doc)))
    check(words(page_doc) == words(cli_doc) and any("JD1" in w[1] for w in words(page_doc)),
          "the page's texts are the command line's, at the same places: %s" % differing[:4])
    style = page_doc.styles.get("Standard")
    check(style.dxf.font == "gbenor.shx" and style.dxf.bigfont == "gbcbig.shx", "the texts' SHX font and big font")


def test_real_table(driver, args, work):
    examples = os.path.dirname(os.path.abspath(args.example))
    table = os.path.join(examples, "直曲表.csv")
    criteria = os.path.join(examples, "超高取值表.csv")
    output = os.path.join(work, "real.csv")
    result = run([args.cli, "route", table, "--i1", "-2", "--criteria", criteria, "--output", output])
    check(result.returncode == 0, "the command line completes the real-shaped table")
    expected = open(output, "rb").read()
    driver.execute_script("Page.clear()")
    set_fields(driver, {"i1": ""})
    status = driver.execute_script("return Page.openFile(arguments[0], '直曲表.csv')",
                                   list(open(table, "rb").read().decode("utf-8").encode("gb18030")))
    check(not driver.execute_script("return Page.route().ok") and "I1" in status,
          "without the default I1 the table's missing I1 is refused: " + status)
    set_fields(driver, {"i1": "-2"})
    caption = driver.execute_script("Page.openCriteria(arguments[0], '超高取值表.csv');"
                                    " return document.getElementById('criteria-caption').textContent",
                                    list(open(criteria, "rb").read()))
    check(caption == "超高取值表：超高取值表.csv（6 行）", "the opened criteria table is named: " + caption)
    page_bytes = bytes(driver.execute_script("return Page.csvBytes()"))
    check(page_bytes == expected,
          "the default I1 and the opened criteria table give the command line's CSV (%d and %d bytes)"
          % (len(page_bytes), len(expected)))
    # What the criteria table gave is noted on the cell, as the command line notes it (its lines
    # counted in the file, the page's in the grid).
    i2 = driver.execute_script("const c = Page.cell(1, 7); return [Page.cell(1, 0).value, c.title]")
    given = i2[1].split("I2：", 1)[-1]
    check(i2[0] == "JD1" and i2[1].startswith("提示：第 2 行 I2：") and
          ("第 5 行 I2：" + given) in result.stderr.decode("utf-8") and "400" in given,
          "the I2 taken from the criteria table is noted on its cell: " + i2[1])
    pasted = driver.execute_script("return Page.pasteCriteria(arguments[0])",
                                   open(criteria, encoding="utf-8").read().replace(",", "\t"))
    page_bytes = bytes(driver.execute_script("return Page.csvBytes()"))
    check(page_bytes == expected and pasted == "超高取值表：粘贴的表（6 行）",
          "the pasted criteria table gives the same bytes: " + pasted)
    hidden = driver.execute_script("return document.getElementById('grid-box').classList.contains('narrow')")
    check(not hidden, "the table's R and Lc columns are shown once the table fills them")
    broken = driver.execute_script("return Page.pasteCriteria('半径,超高\\n250,x\\n')")
    refusal = driver.execute_script("const t = document.getElementById('criteria-text');"
                                    " return t.classList.contains('refused') ? t.title : 'not marked'")
    # Without a criteria table an empty I2 is refused on its cell, as the command line refuses it.
    blank = driver.execute_script("const c = Page.cell(1, 7); return [Page.route().ok, c.parentNode.classList.contains('refused'), c.title]")
    unused = not blank[0] and blank[1] and "超高横坡为空" in blank[2]
    check(refusal.startswith("无法打开超高取值表：第 2 行 超高：") and broken == "超高取值表：未选" and unused,
          "a criteria table that cannot be read is refused with the core's message and not used: " + refusal)
    # 打开超高取值表… as the designer uses it: the file chosen in the browser's file chooser.
    chooser = driver.find_element("id", "criteria-file")
    driver.execute_script("arguments[0].hidden = false", chooser)
    chooser.send_keys(criteria)
    driver.execute_script("arguments[0].hidden = true", chooser)
    for _ in range(100):
        if driver.execute_script("return document.getElementById('criteria-caption').textContent").endswith("（6 行）"):
            break
        time.sleep(0.05)
    page_bytes = bytes(driver.execute_script("return Page.csvBytes()"))
    check(page_bytes == expected, "the criteria table chosen with 打开超高取值表… gives the command line's CSV")


def test_equations(driver, args, work):
    """Station equations typed into 断链表: the rows numbered as the command line's --breaks numbers
    them, a refused equation named by its line, the diagram marking the equation."""
    breaks = os.path.join(work, "breaks.csv")
    with open(breaks, "w", encoding="utf-8") as out:
        out.write("断链前桩号,断链后桩号\nK1+300,K1+280\n")
    driver.execute_script("Page.clear()")
    paste(driver, open(args.example, encoding="utf-8").read())
    set_fields(driver, {"breaks": open(breaks, encoding="utf-8").read()})
    output = os.path.join(work, "breaks-out.csv")
    result = run([args.cli, "route", args.example, "--breaks", breaks, "--output", output])
    expected = open(output, "rb").read()
    page_bytes = bytes(driver.execute_script("return Page.csvBytes()"))
    check(result.returncode == 0 and page_bytes == expected and "长链".encode() in expected,
          "with 断链 the page's CSV is that of --breaks (%d and %d bytes)" % (len(page_bytes), len(expected)))
    head = driver.execute_script("return Array.from(document.querySelectorAll('#rows-head div')).map(d => d.textContent)")
    check(head[3] == "累距（米）" and head[-1] == "断链", "the stations table shows 累距 and 断链: " + " ".join(head))
    # The equation's line on the diagram, at its place along the road (1300 m).
    mark = driver.execute_script("""
const canvas = document.getElementById('diagram'), g = canvas.getContext('2d');
const geo = Page.routeGeometry, ratio = window.devicePixelRatio || 1;
const p = g.getImageData(Math.round(geo.x(1300) * ratio), Math.round((geo.h - 40) * ratio), 1, 1).data;
return Array.from(p);""")
    check(abs(mark[0] - 122) < 40 and abs(mark[1] - 61) < 40 and abs(mark[2] - 184) < 40,
          "the diagram marks the equation at its place: %s" % mark)
    # With B′ the stations table is too wide for an upright page: the report is printed across
    # A4, as the desktop's is, the chart as wide as the page.
    set_fields(driver, {"width": "3.75"})
    printed_pages(driver, work)
    size = run(["pdfinfo", os.path.join(work, "report.pdf")]).stdout.decode("utf-8")
    across = next((line for line in size.splitlines() if line.startswith("Page size:")), "")
    words = across.split()
    wide, high = (float(words[2]), float(words[4])) if len(words) > 4 else (0, 0)
    check(abs(wide - 842) < 2 and abs(high - 595) < 2,
          "with 断链 and B′ the report is printed across the page: " + across)
    set_fields(driver, {"width": ""})
    set_fields(driver, {"breaks": "断链前桩号,断链后桩号\nK1+300,K1+2x0\n"})
    refused = driver.execute_script(
        "const b = document.getElementById('breaks'); return [b.classList.contains('refused'), b.title, Page.route().status]")
    with open(breaks, "w", encoding="utf-8") as out:
        out.write("断链前桩号,断链后桩号\nK1+300,K1+2x0\n")
    cli = run([args.cli, "route", args.example, "--breaks", breaks])
    # The page numbers the equations from 1 below their header; the file's header is its line 1.
    check(refused[0] and refused[1].startswith("断链表第 1 行 断链后桩号：") and cli.returncode == 2 and
          ("第 2 行" + refused[1][len("断链表第 1 行"):]) in cli.stderr.decode("utf-8") and
          refused[2].startswith("1 处输入有误：断链表"),
          "a refused equation is marked with the command line's message: " + refused[1])
    # A curve table file whose second table holds the equations: they fill 断链表 when it opens.
    with_equations = os.path.join(work, "with-breaks.csv")
    with open(with_equations, "w", encoding="utf-8") as out:
        out.write(open(args.example, encoding="utf-8").read().rstrip("\n") +
                  "\n\n断链前桩号,断链后桩号\nK1+300,K1+280\n")
    status = driver.execute_script("return Page.openFile(arguments[0], 'with-breaks.csv')",
                                   list(open(with_equations, "rb").read()))
    shown = driver.execute_script("return document.getElementById('breaks').value")
    page_bytes = bytes(driver.execute_script("return Page.csvBytes()"))
    result = run([args.cli, "route", with_equations, "--output", output])
    check(result.returncode == 0 and page_bytes == open(output, "rb").read() and page_bytes == expected and
          "K1+300" in shown, "a file's own 断链 table fills 断链表 and gives the command line's CSV: " + status)
    set_fields(driver, {"breaks": ""})


def curve_rows(count, spacing=90):
    """`count` valid curves one after another, tab-separated as WPS copies them."""
    rows = []
    for i in range(count):
        k1 = 100 + i * spacing
        rows.append("\t".join(["JD%d" % (i + 1), "右" if i % 2 else "左", str(k1), str(k1 + 20),
                               str(k1 + 40), str(k1 + 60), "-2", "4"]))
    return "\n".join(rows) + "\n"


def test_unsuperelevated(driver, args):
    """A curve without superelevation (I2 0) is not shaded; the curves around it are."""
    rows = open(args.example, encoding="utf-8").read().splitlines()
    # JD3's I2, its last cell, made 0.
    rows[3] = rows[3].rsplit(",", 1)[0] + ",0"
    driver.execute_script("Page.clear()")
    status = paste(driver, "\n".join(rows) + "\n")
    check("5 条曲线" in status, "the example with JD3 without superelevation is read: " + status)
    colours = driver.execute_script("""
const canvas = document.getElementById('diagram'), g = canvas.getContext('2d');
const geo = Page.routeGeometry, ratio = window.devicePixelRatio || 1;
const y = geo.y(Page.route().diagram.slopeMin + 0.5);
return arguments[0].map(s => Array.from(g.getImageData(Math.round(geo.x(s) * ratio), Math.round(y * ratio), 1, 1).data));
""", [1000, 1500, 1950])
    # JD2's middle (K1+000) and JD4's (K1+950) in full superelevation's blue, JD3's (K1+500) white.
    full = [abs(p[0] - 214) < 12 and abs(p[1] - 232) < 12 and abs(p[2] - 255) < 12 for p in colours]
    # Unshaded: the canvas left clear (or white).
    white = [p[3] == 0 or (p[0] > 245 and p[1] > 245 and p[2] > 245) for p in colours]
    check(full == [True, False, True] and white[1],
          "JD2 and JD4 are shaded as full superelevation, JD3 without superelevation is not: %s" % colours)


def test_equation_labels(driver, args):
    """At a station equation two numbers stand at one place: the labels never overlap."""
    driver.execute_script("Page.clear()")
    paste(driver, open(args.example, encoding="utf-8").read())
    set_fields(driver, {"breaks": "断链前桩号,断链后桩号\nK1+300,K1+280\n"})
    for view in ([1240, 1360], [1290, 1310], [1000, 1600]):
        labels = driver.execute_script("Page.showView(arguments[0][0], arguments[0][1]); return Page.stationLabels", view)
        touching = [(a[2], b[2]) for a, b in zip(labels, labels[1:]) if b[0] < a[1] + 2]
        check(len(labels) >= 2 and not touching,
              "between %d and %d the %d station labels do not overlap: %s" % (view[0], view[1], len(labels), touching or
                                                                             " ".join(l[2] for l in labels)))
    set_fields(driver, {"breaks": ""})


def minus_ink(pdf, page):
    """For the first numbers printed with a minus sign on the page: the longest run of dark pixels
    across the sign, rendered at 80 dpi as a photocopier sees it."""
    xml = run(["pdftotext", "-f", str(page), "-l", str(page), "-bbox", pdf, "-"]).stdout.decode("utf-8")
    words = re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', xml)
    image = run(["pdftoppm", "-r", "80", "-gray", "-f", str(page), "-l", str(page), pdf]).stdout
    header = image.split(b"\n", 3)
    width = int(header[1].split()[0])
    pixels = header[3]
    scale = 80 / 72
    runs = []
    for x0, y0, x1, y1, text in words:
        # The sign alone (printed in a face of its own) or a number with it.
        if not re.match(r"^[-\u2212][0-9.]*$", text):
            continue
        x0, y0, x1, y1 = (float(v) * scale for v in (x0, y0, x1, y1))
        # The sign's own part of the word: one character of a number's, or all of a word of its own.
        right = x1 if len(text) == 1 else x0 + (x1 - x0) / len(text)
        middle = (y0 + y1) / 2
        longest = 0
        for y in range(int(middle - (y1 - y0) / 4), int(middle + (y1 - y0) / 4) + 1):
            length = 0
            for x in range(int(x0), int(right + 0.5) + 1):
                length = length + 1 if pixels[y * width + x] < 170 else 0
                longest = max(longest, length)
        runs.append(longest)
        if len(runs) == 8:
            break
    return runs


def test_large_pastes(driver, args):
    """A paste, a file and 断链 text far longer than the core's stack: taken, or refused with the
    route window's note; the page stays usable."""
    driver.execute_script("Page.clear()")
    paste(driver, open(args.example, encoding="utf-8").read())
    # The same equation 90,000 times: a long chain every 20 m from K1+300 on.
    equations = "断链前桩号,断链后桩号\n" + "K1+300,K1+280,\n" * 90000
    set_fields(driver, {"breaks": equations})
    breaks = driver.execute_script("return [Page.route().status, Page.route().columns.equations, Page.failures || 0]")
    check(breaks[0].startswith("5 条曲线") and breaks[1] and breaks[2] == 0,
          "断链 text of %d characters is read by the core: %s" % (len(equations), breaks[0]))
    set_fields(driver, {"breaks": ""})
    driver.execute_script("Page.clear()")
    text = curve_rows(30000)
    status = paste(driver, text)
    check(len(text.encode("utf-8")) > 1.4e6 and status.startswith("30000 条曲线") and
          driver.execute_script("return document.getElementById('status').textContent").startswith("已粘贴 30000 行"),
          "a paste of %.1f MB is taken: %s" % (len(text.encode("utf-8")) / 1e6, status))
    csv = driver.execute_script("return Page.csvBytes().length")
    check(csv > 1e6, "the CSV of the large paste is made (%d bytes)" % csv)
    # Scrolled to its end, the grid shows the last row, only the rows in view existing.
    last = driver.execute_script("const c = Page.cell(29999, 0); return [c.value, document.querySelectorAll('#grid tr:not(.space)').length]")
    check(last[0] == "JD30000" and last[1] < 80, "the grid shows the last pasted row with %d rows in the page" % last[1])
    header = "交点,转向,K1,K2,K3,K4,I1,I2\n"
    status = driver.execute_script("return Page.openFile(arguments[0], 'long.csv')",
                                   list((header + text.replace("\t", ",")).encode("utf-8")))
    check("已打开曲线表 long.csv（30000 行）" in status, "a file of 1.7 MB is opened: " + status[:80])
    big = curve_rows(1) * (9 * 1024 * 1024 // len(curve_rows(1)))
    paste(driver, big)
    refused = driver.execute_script("return document.getElementById('status').textContent")
    check(refused == "无法粘贴：粘贴的内容过大：曲线表不超过 8 MB，请分批粘贴" and
          driver.execute_script("return Page.cell(0, 0).value") == "JD1",
          "a paste of 9 MB is refused with the route window's note, the table unchanged: " + refused)
    criteria = "半径\t超高\n" + "250\t4\n" * 1100000
    caption = driver.execute_script("""
const area = document.getElementById('criteria-text'), data = new DataTransfer();
data.setData('text/plain', arguments[0]);
area.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
return [area.value.length, document.getElementById('status').textContent];""", criteria)
    check(caption[0] == 0 and caption[1].startswith("无法打开超高取值表：行数过多"),
          "a criteria table of too many lines is refused before it enters its box: " + caption[1])
    driver.execute_script("Page.clear()")


def route_csv(args, work, table_text, options):
    """The command line's CSV of a curve table's text with its options, and its status."""
    table = os.path.join(work, "table.csv")
    with open(table, "w", encoding="utf-8") as out:
        out.write(table_text)
    output = os.path.join(work, "table-out.csv")
    if os.path.exists(output):
        os.remove(output)
    result = run([args.cli, "route", table, "--output", output] + options)
    message = result.stderr.decode("utf-8")
    return (open(output, "rb").read() if result.returncode == 0 else b""), message


def crown_state(driver):
    return driver.execute_script("""
const kept = JSON.parse(localStorage.getItem('superelevation-page') || '{}');
return {shown: document.getElementById('crown').classList.contains('on'),
        question: document.getElementById('crown-question').textContent,
        readings: [document.getElementById('crown-magnitude').textContent, document.getElementById('crown-written').textContent],
        i1Title: Page.cell(0, 6).title, ok: Page.route().ok, kept: kept.crown, status: Page.route().status};""")


def test_crown(driver, args, work):
    """A table whose I1 are all positive is asked about once, with the two readings of the command
    line's message; the answer is kept with the table, across a reload, until another table is
    pasted whole or opened."""
    positive = open(args.example, encoding="utf-8").read().replace(",-2,", ",2,")
    # With the default I1 given, it takes the cells' place, as --i1 does.
    set_fields(driver, {"i1": "-2"})
    driver.execute_script("Page.clear()")
    paste(driver, positive)
    expected, _ = route_csv(args, work, positive, ["--i1", "-2"])
    check(not crown_state(driver)["shown"] and expected and bytes(driver.execute_script("return Page.csvBytes()")) == expected,
          "with the default I1 the positive cells are replaced as --i1 replaces them, nothing asked")
    set_fields(driver, {"i1": ""})
    _, refusal = route_csv(args, work, positive, [])
    readings = refusal[refusal.index("可有两种读法"):refusal.index("请用选项")]
    driver.execute_script("Page.clear()")
    paste(driver, positive)
    asked = crown_state(driver)
    check(asked["shown"] and not asked["ok"] and readings in asked["question"] and "--i1" not in asked["question"],
          "the page asks how to read I1 with the command line's two readings: " + asked["question"])
    check(asked["readings"] == ["按大小读取（路拱横坡 -2）", "照写为正值（边缘高于中线，2）"],
          "the two readings are offered as choices: %s" % asked["readings"])
    check(asked["i1Title"] == asked["question"] and asked["status"].endswith(asked["question"]),
          "the question stands on the I1 cell and in the status line")
    driver.execute_script("document.getElementById('crown-magnitude').click()")
    answered = crown_state(driver)
    expected, _ = route_csv(args, work, positive, ["--i1-magnitude"])
    page_bytes = bytes(driver.execute_script("return Page.csvBytes()"))
    check(answered["ok"] and not answered["shown"] and answered["kept"] == 2 and expected and page_bytes == expected,
          "read as the crown's magnitude: the command line's CSV with --i1-magnitude, the answer kept")
    # Kept with the table: the page opened again reads it as it was answered.
    driver.refresh()
    wait_ready(driver)
    again = crown_state(driver)
    check(again["ok"] and not again["shown"] and driver.execute_script("return Page.crown()") == 2,
          "the answer comes back with the table at the next visit: " + again["status"])
    # Another table pasted whole is asked about afresh; the other reading keeps the slopes as
    # written, each curve's I1 noted.
    paste(driver, positive)
    check(crown_state(driver)["shown"], "a table pasted whole is asked about again")
    driver.execute_script("document.getElementById('crown-written').click()")
    written = crown_state(driver)
    same = driver.execute_script("return Page.route().check.sameSign.length")
    check(written["ok"] and written["kept"] == 0 and same == 5 and
          driver.execute_script("return Page.cell(0, 6).parentNode.classList.contains('same-sign')"),
          "read as written: the slopes of the same sign noted on all %d curves" % same)
    # Editing a cell keeps the answer; opening a file asks again.
    driver.execute_script("const i = Page.cell(0, 0); i.value = 'JD01'; i.dispatchEvent(new Event('input', {bubbles: true}));")
    check(driver.execute_script("return Page.crown()") == 0 and not crown_state(driver)["shown"],
          "an edited cell keeps the answer")
    driver.execute_script("return Page.openFile(arguments[0], 'positive.csv')", list(positive.encode("utf-8")))
    check(crown_state(driver)["shown"], "an opened table is asked about again")
    driver.execute_script("Page.clear()")
    set_fields(driver, {"i1": "-2"})


SECTION_FIELDS = ["method", "shape", "pavement", "shoulder", "shoulder-slope", "widening", "widening-shape",
                  "design-line"]


def set_section(driver, fields):
    driver.execute_script("""
for (const [id, value] of Object.entries(arguments[0])) {
  const field = document.getElementById(id);
  field.value = value;
  field.dispatchEvent(new Event(field.tagName === 'SELECT' ? 'change' : 'input', {bubbles: true}));
}""", fields)


def test_section(driver, args, work):
    """The method and the cross section: the command line's CSV with the same options, the
    stations table's new columns, refused fields marked by their identity, each kept."""
    example = open(args.example, encoding="utf-8").read()
    driver.execute_script("Page.clear()")
    paste(driver, example)
    choices = driver.execute_script("return Array.from(document.getElementById('method').options).map(o => o.value)")
    check(choices == ["同步三次", "绕中线", "绕内边线", "绕外边线", "绕中央分隔带边缘"],
          "the methods offered are the program's: %s" % choices)
    default_bytes = bytes(driver.execute_script("return Page.csvBytes()"))
    expected, _ = route_csv(args, work, example, [])
    check(default_bytes == expected, "the default method's fields give the command line's table, byte for byte")
    cases = [
        ({"method": "绕内边线", "pavement": "7", "shoulder": "0.75", "shoulder-slope": "-3", "widening": "0.8"},
         ["--method", "绕内边线", "--pavement", "7", "--shoulder", "0.75", "--shoulder-slope", "-3", "--widening", "0.8"]),
        ({"method": "绕中线", "shape": "三次", "pavement": "7", "shoulder": "", "shoulder-slope": "", "widening": "",
          "design-line": "中线"},
         ["--method", "绕中线", "--shape", "三次", "--pavement", "7", "--design-line", "中线"]),
        ({"method": "绕中央分隔带边缘", "shape": "线性", "pavement": "11.25", "shoulder": "3", "widening": "0.6",
          "widening-shape": "三次", "design-line": "路基边缘"},
         ["--method", "绕中央分隔带边缘", "--pavement", "11.25", "--shoulder", "3", "--widening", "0.6",
          "--widening-shape", "三次"]),
    ]
    for fields, options in cases:
        set_section(driver, fields)
        expected, message = route_csv(args, work, example, options)
        page_bytes = bytes(driver.execute_script("return Page.csvBytes()"))
        heading = driver.execute_script("return Array.from(document.querySelectorAll('#rows-head div')).map(d => d.textContent)")
        check(expected and page_bytes == expected and heading[-5:] == [
            "左侧路基宽度（m）", "右侧路基宽度（m）", "左侧边缘与设计高之差（m）", "中线与设计高之差（m）", "右侧边缘与设计高之差（m）"],
              "%s: the command line's CSV, the stations table with the section's columns %s" % (" ".join(options), message))
    line = driver.execute_script("return Array.from(document.querySelectorAll('.rows-line')[0].children).map(d => d.textContent)")
    check(len(line) == len(heading), "a station's row has a cell under each of the %d headings" % len(heading))
    refusals = [("pavement", "120", "--pavement"), ("shoulder-slope", "3", "--shoulder-slope"),
                ("widening", "9", "--widening")]
    for field, text, option in refusals:
        before = driver.execute_script("return document.getElementById(arguments[0]).value", field)
        set_section(driver, {field: text})
        marked = driver.execute_script("""
return Array.from(document.querySelectorAll('#section-bar .refused, #page-route .bar input.refused')).map(e => [e.id, e.title]);""")
        values = driver.execute_script("return arguments[0].map(id => document.getElementById(id).value)", SECTION_FIELDS)
        options = sum([["--" + name, value] for name, value in zip(SECTION_FIELDS, values) if value], [])
        _, message = route_csv(args, work, example, options)
        check(len(marked) == 1 and marked[0][0] == field and
              marked[0][1].split("\n")[0].split("：", 1)[1].rstrip("。") in message,
              "%s %s is refused on its own field with the command line's reason: %s" % (option, text, marked))
        set_section(driver, {field: before})
    set_section(driver, {"method": "绕内边线", "pavement": "7"})
    kept = driver.execute_script("return JSON.parse(localStorage.getItem('superelevation-page')).fields")
    check(kept["method"] == "绕内边线" and kept["pavement"] == "7", "the method and the section are kept")
    set_section(driver, {"method": "同步三次", "shape": "线性", "pavement": "", "shoulder": "", "shoulder-slope": "",
                         "widening": "", "widening-shape": "线性", "design-line": "路基边缘"})
    check(bytes(driver.execute_script("return Page.csvBytes()")) == default_bytes, "the default method again")


def test_subgrade(driver, args, work):
    """The 变坡点表 and the 地面线 pasted beside the curve table: the stations table becomes the
    路基设计表, whose CSV is the command line's `subgrade` byte for byte; a refused cell is shown on
    its box; the profile panel is drawn; printed with its grouped headings on every page; the
    workbook's sheet has the groups in merged cells."""
    import openpyxl
    examples = os.path.dirname(os.path.abspath(args.example))
    profile_path = os.path.join(examples, "变坡点表.csv")
    ground_path = os.path.join(examples, "地面线.csv")
    driver.execute_script("Page.clear()")
    paste(driver, open(args.example, encoding="utf-8").read())
    set_section(driver, {"method": "绕内边线", "pavement": "7", "shoulder": "0.75"})
    set_fields(driver, {"profile": open(profile_path, encoding="utf-8").read(),
                        "ground": open(ground_path, encoding="utf-8").read()})
    answer = driver.execute_script("return Page.profile()")
    check(answer["ok"] and answer["given"] and answer["groundGiven"],
          "the pasted 变坡点表 and 地面线 are read along the route: %s" % answer.get("status"))
    output = os.path.join(work, "subgrade.csv")
    result = run([args.cli, "subgrade", args.example, "--profile", profile_path, "--ground", ground_path,
                  "--method", "绕内边线", "--pavement", "7", "--shoulder", "0.75", "--output", output])
    expected = open(output, "rb").read() if result.returncode == 0 else b""
    page_bytes = bytes(driver.execute_script("return Page.csvBytes()"))
    check(expected and page_bytes == expected,
          "the page's 路基设计表 CSV is the command line's subgrade, byte for byte (%d and %d bytes) %s" %
          (len(page_bytes), len(expected), result.stderr.decode("utf-8")[:200]))
    heading = driver.execute_script("return Array.from(document.querySelectorAll('#rows-head div')).map(d => d.textContent)")
    tab = driver.execute_script("return document.getElementById('show-rows').textContent")
    check(heading[-6:] == ["设计高程（m）", "地面高程（m）", "填挖高度（m）", "左侧边缘设计高程（m）",
                           "中线设计高程（m）", "右侧边缘设计高程（m）"] and tab == "路基设计表",
          "the stations table shows the elevation columns under the tab 路基设计表: %s" % heading[-6:])
    rows = [line.split(",") for line in expected.decode("utf-8-sig").splitlines()]
    pvi = next((r for r in rows if "变坡点" in r[6]), None)
    shown = driver.execute_script("""
const row = Page.stationRow(arguments[0]);
return row ? Array.from(row.children).map(d => d.textContent) : null;""", int(pvi[0]) - 1 if pvi else 0)
    check(pvi is not None and shown == pvi, "a PVI's row in the stations table is the CSV's: %s" % shown)
    # The profile panel: the design line in its colour at a station's design elevation.
    drawn = driver.execute_script("""
const box = document.getElementById('profile-diagram-box'), canvas = document.getElementById('profile-diagram');
const g = canvas.getContext('2d'), geo = Page.profileGeometry, ratio = window.devicePixelRatio || 1;
if (box.hidden || !geo) return null;
const x = geo.x(+arguments[0]), y = geo.y(+arguments[1]);
for (let dx = -2; dx <= 2; ++dx) for (let dy = -3; dy <= 3; ++dy) {
  const p = g.getImageData(Math.round((x + dx) * ratio), Math.round((y + dy) * ratio), 1, 1).data;
  if (p[0] > 110 && p[1] < 70 && p[2] < 70) return true;
}
return false;""", rows[5][2], rows[5][-6])
    check(drawn is True, "the profile panel draws the design line at %s's design elevation %s" % (rows[5][1], rows[5][-6]))
    # Printed: the report across the page, the groups' captions over the heading on every page.
    pages = printed_pages(driver, work)
    stations = [page for page in pages if "左侧横坡" in page]
    check(len(stations) > 1 and all("纵坡及竖曲线" in page and "与设计高之差" in page for page in stations) and
          "路基设计表" in pages[0],
          "the printed 路基设计表 repeats its grouped headings on each of its %d pages" % len(stations))
    # The workbook: the sheet 路基设计表 with the groups merged over their columns, then the check.
    written = driver.execute_async_script("Page.workbookBytes(arguments[0])")
    path = os.path.join(work, "subgrade.xlsx")
    with open(path, "wb") as out:
        out.write(bytes(written) if isinstance(written, list) else b"")
    book = openpyxl.load_workbook(path)
    sheet = book["路基设计表"] if "路基设计表" in book.sheetnames else None
    merged = sorted(str(r) for r in sheet.merged_cells.ranges) if sheet else []
    captions = {sheet.cell(row=r.min_row, column=r.min_col).value for r in sheet.merged_cells.ranges} if sheet else set()
    check(book.sheetnames == ["路基设计表", "检查"] and {"平曲线", "纵坡及竖曲线", "高程", "与设计高之差"} <= captions,
          "the workbook's 路基设计表 has its groups in merged cells: %s %s" % (book.sheetnames, merged))
    # A refused cell: the box marked, its row and column named as the status line says.
    bad = open(profile_path, encoding="utf-8").read().replace("119.500", "119.5x0")
    set_fields(driver, {"profile": bad})
    refused = driver.execute_script(
        "const b = document.getElementById('profile'); return [b.classList.contains('refused'), b.title, "
        "document.getElementById('status').textContent, document.getElementById('show-rows').textContent]")
    check(refused[0] and refused[1].startswith("变坡点表第 2 行 高程") and
          refused[2].startswith("1 处输入有误：变坡点表第 2 行 高程") and refused[3] == "超高表",
          "a refused 高程 is shown on the 变坡点表 box and in the status line: %s" % refused[:3])
    check(bytes(driver.execute_script("return Page.csvBytes()")) != expected, "refused, the CSV is the route's again")
    # Without the cross section the 路基设计表 is refused as the route window and the command line
    # refuse it: the pavement's field marked, the status line saying why, the route's table shown.
    set_fields(driver, {"profile": open(profile_path, encoding="utf-8").read()})
    set_section(driver, {"method": "同步三次", "pavement": "", "shoulder": ""})
    lacking = driver.execute_script(
        "const p = document.getElementById('pavement'); return [p.classList.contains('refused'), p.title, "
        "document.getElementById('status').textContent, document.getElementById('show-rows').textContent]")
    check(lacking[0] and lacking[1].startswith("路基设计表须给出路基横断面") and
          lacking[2].startswith("1 处输入有误：路基设计表须给出路基横断面") and lacking[3] == "超高表",
          "a 路基设计表 without the cross section is refused on the pavement's field and in the status line: %s" %
          lacking[:3])
    set_fields(driver, {"profile": "", "ground": ""})
    set_section(driver, {"method": "同步三次", "pavement": "", "shoulder": ""})


HEIGHTS_PIXELS = """
const canvas = document.getElementById('diagram'), g = canvas.getContext('2d');
const geo = Page.routeGeometry, ratio = window.devicePixelRatio || 1;
function near(x, y, colour) {
  for (let dx = -2; dx <= 2; ++dx) for (let dy = -3; dy <= 3; ++dy) {
    const p = g.getImageData(Math.round((x + dx) * ratio), Math.round((y + dy) * ratio), 1, 1).data;
    if (Math.abs(p[0] - colour[0]) < 40 && Math.abs(p[1] - colour[1]) < 40 && Math.abs(p[2] - colour[2]) < 40) return true;
  }
  return false;
}
return arguments[0].map(r => [near(geo.x(+r[2]), geo.y(+r[r.length - 3]), [0, 80, 200]),
                              near(geo.x(+r[2]), geo.y(+r[r.length - 2]), [34, 34, 34]),
                              near(geo.x(+r[2]), geo.y(+r[r.length - 1]), [210, 40, 30])]);
"""


def test_heights(driver, args):
    """The diagram's switch to the three heights: offered only with a cross section, named as
    the window names it, and the left edge, centre line and right edge drawn at the table's
    heights."""
    example = open(args.example, encoding="utf-8").read()
    driver.execute_script("Page.clear()")
    paste(driver, example)
    hidden = driver.execute_script("return document.getElementById('diagram-switch').hidden")
    check(hidden, "no switch to the heights without a cross section")
    set_section(driver, {"method": "绕内边线", "pavement": "7", "shoulder": "0.75", "widening": "0.8"})
    state = driver.execute_script("""
const box = document.getElementById('diagram-switch');
return [box.hidden, box.offsetWidth > 0, document.getElementById('show-slopes').textContent,
        document.getElementById('show-heights').textContent];""")
    check(state == [False, True, "横坡", "高差（m）"], "the switch is shown with a cross section: %s" % state)
    driver.execute_script("document.getElementById('show-heights').click()")
    csv_bytes = bytes(driver.execute_script("return Page.csvBytes()"))
    rows = [line.split(",") for line in csv_bytes.decode("utf-8-sig").split("\r\n")[1:] if line]
    full = [row for row in rows if row[7] == "全超高"][:3]
    check(len(full) == 3, "the example has rows of full superelevation")
    axis = driver.execute_script("const h = Page.route().heightsDiagram; return [h.heightMin, h.heightMax]")
    geo_axis = driver.execute_script("const geo = Page.routeGeometry; return [geo.y(arguments[0]), geo.y(arguments[1])]",
                                     axis[1], axis[0])
    check(abs(geo_axis[0] - 26) < 0.5, "the plot's top is the heights axis's high end: %s" % geo_axis)
    for row, (left, centre, right) in zip(full, driver.execute_script(HEIGHTS_PIXELS, full)):
        check(left and centre and right, "the three heights drawn at %s (%s, %s, %s): %s" % (
            row[1], row[-3], row[-2], row[-1], [left, centre, right]))
    set_section(driver, {"method": "同步三次", "pavement": "", "shoulder": "", "widening": ""})
    state = driver.execute_script("return [document.getElementById('diagram-switch').hidden,"
                                  " document.getElementById('show-slopes').classList.contains('on')]")
    check(state == [True, True], "without the cross section again the diagram shows the slopes: %s" % state)


def test_two_line_header(driver, args, work):
    """A two-line header pasted: its upper line's names and I2 kept, the status naming its lines and
    columns, the table the command line reads from the same cells."""
    text = ("交点号\t转角值\t\t主点桩号\t\t\t\t超高（%）\n"
            "\t左偏角\t右偏角\tZH\tHY\tYH\tHZ\t\n"
            "JD1\t\t23°45′12″\tK0+300.779\tK0+370.779\tK0+466.608\tK0+536.608\t6\n"
            "JD2\t31°12′30″\t\tK0+805.743\tK0+885.743\tK1+159.790\tK1+239.790\t4\n")
    driver.execute_script("Page.clear()")
    set_fields(driver, {"i1": "-2"})
    paste(driver, text)
    status = driver.execute_script("return document.getElementById('status').textContent")
    names = driver.execute_script("return [Page.cell(0, 0).value, Page.cell(1, 0).value, Page.cell(0, 7).value]")
    expected, _ = route_csv(args, work, text.replace("\t", ","), ["--i1", "-2"])
    page_bytes = bytes(driver.execute_script("return Page.csvBytes()"))
    check(status.startswith("已粘贴 2 行，表头 2 行，列 交点") and names == ["JD1", "JD2", "6"],
          "a two-line header is read as one: %s, %s" % (status, names))
    check(expected and page_bytes == expected, "the pasted two-line table gives the command line's CSV")
    driver.execute_script("Page.clear()")


def test_core_failure(driver, args):
    """A failure of the core (a trap of the WebAssembly module) is said in Chinese and marks the
    results out of date; the next change is computed again."""
    driver.execute_script("Page.clear()")
    paste(driver, open(args.example, encoding="utf-8").read())
    texts = driver.execute_script("return JSON.parse(Module.UTF8ToString(Module._page_texts()))")
    shown = driver.execute_script("""
const route = Module._page_route;
Module._page_route = function () { throw new WebAssembly.RuntimeError('memory access out of bounds'); };
const dl = document.getElementById('dl');
dl.value = '10';
dl.dispatchEvent(new Event('input', {bubbles: true}));
Module._page_route = route;
return [document.getElementById('status').textContent, document.getElementById('caption').textContent];""")
    check(shown[0] == texts["coreFailed"] and shown[1].endswith(texts["coreFailedCaption"]),
          "a failure of the core is said and the results marked out of date: %s / %s" % tuple(shown))
    set_fields(driver, {"dl": "20"})
    after = driver.execute_script("return [document.getElementById('status').textContent, document.getElementById('caption').textContent]")
    check(after[0].startswith("5 条曲线") and "已过期" not in after[1],
          "the next change is computed again: %s / %s" % tuple(after))


def test_storage(args, profile, names):
    # What the user typed comes back at the next visit, in the same browser profile.
    driver = open_page(args.page, profile)
    try:
        rows = driver.execute_script("return Page.route().rows")
        restored = driver.execute_script("return arguments[0].map((_, r) => Page.cell(r, 0).value)", names)
        check(rows and rows > 0 and restored == names and "JD1" in names,
              "the curve table is restored from the browser's storage: " + " ".join(restored))
        kept = driver.execute_script("return [document.getElementById('i1').value,"
                                     " document.getElementById('criteria-caption').textContent, Page.route().ok]")
        check(kept == ["-2", "超高取值表：超高取值表.csv（6 行）", True],
              "the default I1 and the criteria table are restored with it: %s" % kept)
    finally:
        driver.quit()


def main():
    parser = argparse.ArgumentParser()
    for name in ("page", "cli", "replay", "example"):
        parser.add_argument("--" + name, required=True)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="superelevation-page-")
    profile = os.path.join(work, "profile")
    size = os.path.getsize(args.page)
    print("page: %s, %d bytes" % (args.page, size), flush=True)
    check(size < 3 * 1024 * 1024, "the page is under 3 MB")
    driver = open_page(args.page, profile)
    try:
        csv_bytes = test_csv(driver, args, work)
        test_open(driver, args, csv_bytes)
        test_workbooks_read(driver, args, work, csv_bytes)
        test_workbooks_written(driver, args, work)
        test_refusal(driver, args, work)
        test_diagram(driver, csv_bytes)
        test_transitions(driver, args)
        test_print(driver, work)
        test_many_rows(driver)
        test_check(driver, args, work)
        test_equations(driver, args, work)
        test_real_table(driver, args, work)
        test_unsuperelevated(driver, args)
        test_equation_labels(driver, args)
        test_large_pastes(driver, args)
        test_crown(driver, args, work)
        test_section(driver, args, work)
        test_heights(driver, args)
        test_subgrade(driver, args, work)
        test_two_line_header(driver, args, work)
        test_core_failure(driver, args)
        errors = [entry for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
        check(not errors, "no script errors: " + json.dumps(errors, ensure_ascii=False)[:300])
        names = driver.execute_script("return [0, 1, 2, 3, 4, 5, 6].map(r => Page.cell(r, 0).value)")
    finally:
        driver.quit()
    test_storage(args, profile, names)
    shutil.rmtree(work, ignore_errors=True)
    if failures:
        sys.exit("%d checks failed" % len(failures))


if __name__ == "__main__":
    main()
