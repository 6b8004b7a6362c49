#!/usr/bin/python3
"""How long the browser page superelevation.html takes, in headless Chromium, to take a paste of
N curve rows into its curve table (the rows shown and the route recomputed), a criteria table
too large to be read, and a curve table over the size limit. A benchmark: it prints figures and
fails only when the page gives no answer or throws.

    bench/page_paste_bench.py --page build-web/superelevation.html [--rows 1000,10000,100000]"""
import argparse
import os
import shutil
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def open_page(page, profile):
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    driver_path = shutil.which("chromedriver")
    if not chromium or not driver_path:
        sys.exit("chromium and chromedriver are needed (apt-get install chromium chromium-driver)")
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1366,768",
                     "--user-data-dir=" + profile, "--force-device-scale-factor=1"):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service(driver_path), options=options)
    driver.set_script_timeout(900)
    driver.get("file://" + os.path.abspath(page))
    for _ in range(400):
        if driver.execute_script("return !!(window.Page && Page.ready)"):
            return driver
        time.sleep(0.05)
    sys.exit("the page did not start")


def curve_rows(count, spacing=90):
    """`count` valid curves one after another, tab-separated as WPS copies them."""
    rows = []
    for i in range(count):
        k1 = 100 + i * spacing
        rows.append("\t".join(["JD%d" % (i + 1), "右" if i % 2 else "左", str(k1), str(k1 + 20),
                               str(k1 + 40), str(k1 + 60), "-2", "4"]))
    return "\n".join(rows) + "\n"


# Pastes the text at the first cell as Ctrl+V does, timing the event's whole handling (the rows
# placed, shown and the route recomputed) and the first frame after it.
TIMED_PASTE = """
const done = arguments[arguments.length - 1];
Page.clear();
const input = Page.cell(0, 0);
input.focus();
const data = new DataTransfer();
data.setData('text/plain', arguments[0]);
const t = performance.now();
let error = '';
try {
  input.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
} catch (e) { error = String(e); }
const handled = performance.now() - t;
requestAnimationFrame(() => done([handled, performance.now() - t, document.getElementById('status').textContent, error]));
"""


# The same into the criteria box.
CRITERIA_PASTE = """
const done = arguments[arguments.length - 1];
const area = document.getElementById('criteria-text');
area.focus();
const data = new DataTransfer();
data.setData('text/plain', arguments[0]);
const t = performance.now();
let error = '';
try {
  area.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
} catch (e) { error = String(e); }
const handled = performance.now() - t;
requestAnimationFrame(() => done([handled, performance.now() - t, document.getElementById('status').textContent, error]));
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--rows", default="1000,10000,100000")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="superelevation-page-bench-")
    driver = open_page(args.page, os.path.join(work, "profile"))
    try:
        for count in [int(n) for n in args.rows.split(",")]:
            text = curve_rows(count)
            handled, shown, status, error = driver.execute_async_script(TIMED_PASTE, text)
            print("paste %7d rows (%.1f MB): %8.0f ms handled, %8.0f ms to the next frame; %s %s"
                  % (count, len(text.encode()) / 1e6, handled, shown, status[:60], error[:80]), flush=True)
        # A criteria table of 6 MB: refused by its size.
        big = "半径\t超高\n" + "250\t4\n" * (6 * 1024 * 1024 // 6)
        handled, shown, status, error = driver.execute_async_script(CRITERIA_PASTE, big)
        print("criteria 6 MB pasted: %.0f ms handled, %.0f ms to the next frame; %s %s"
              % (handled, shown, status[:80], error[:80]), flush=True)
        # A curve table of 9 MB: over the limit, refused.
        over = curve_rows(1) * (9 * 1024 * 1024 // len(curve_rows(1)))
        handled, shown, status, error = driver.execute_async_script(TIMED_PASTE, over)
        print("paste 9 MB: %.0f ms handled; %s %s" % (handled, status[:80], error[:80]), flush=True)
    finally:
        driver.quit()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
