#!/usr/bin/python3
"""The 超高方式图 written as DXF (route --output X.dxf) read back by Debian's ezdxf: the version,
the file all ASCII with its Chinese as \\U+ escapes (ezdxf's recovering loader decodes them as CAD
programs do), the layers and text style, both edges' polylines against the table's slopes, the
main points' names and stations and the edges' figures at each, the station ticks, the 断链 mark,
the title block with its scale, and the drawing's extents; with a cross section the three heights
(route and subgrade --output X.dxf) against the table's, the same vertices on each, their figures at the
main points; and LibreOffice's DXF import drawing the heights as an image.

    route_drawing.py PROGRAM SOURCE_DIR WORK_DIR
"""
import csv
import os
import re
import shutil
import subprocess
import sys

import ezdxf
from ezdxf import bbox, recover
from PIL import Image, ImageOps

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
    if done.returncode != 0:
        sys.exit(f"{args} exited with {done.returncode}: {done.stderr.decode()}")


breaks = os.path.join(work, "断链.csv")
with open(breaks, "w", encoding="utf-8") as f:
    f.write("断链前桩号,断链后桩号\nK1+500,K1+480\n")
drawing_file = os.path.join(work, "超高方式图.dxf")
rows_file = os.path.join(work, "超高表.csv")
common = ["route", "examples/route.csv", "--breaks", breaks, "--interval", "20"]
run(*common, "--project", "示例项目", "--designer", "张三", "--output", drawing_file)
run(*common, "--output", rows_file)
with open(rows_file, encoding="utf-8-sig", newline="") as f:
    rows = list(csv.DictReader(f))

def read(path):
    with open(path, "rb") as f:
        raw = f.read()
    expect(all(b < 0x80 for b in raw), f"{path}: bytes beyond ASCII")
    doc, auditor = recover.readfile(path)
    expect(not auditor.has_errors, f"{path}: {[e.message for e in auditor.errors]}")
    return doc


doc = read(drawing_file)
expect(doc.dxfversion == "AC1015", f"version {doc.dxfversion}")
expect(doc.header.get("$DWGCODEPAGE") == "ANSI_936", f"code page {doc.header.get('$DWGCODEPAGE')}")
layers = {layer.dxf.name for layer in doc.layers}
for name in ("左侧", "右侧", "中线", "0% 线", "标注"):
    expect(name in layers, f"no layer {name} in {layers}")
style = doc.styles.get("HZ")
expect(style.dxf.font == "gbenor.shx" and style.dxf.bigfont == "gbcbig.shx",
       f"style HZ: {style.dxf.font} {style.dxf.bigfont}")
msp = doc.modelspace()
texts = list(msp.query("TEXT"))
expect(all(t.dxf.style == "HZ" for t in texts), "a text not in style HZ")

# The scale the title block states: metres of drawing per percent of slope.
scale_texts = [t.dxf.text for t in texts if t.dxf.text.startswith("比例：")]
expect(len(scale_texts) == 1, f"scale line: {scale_texts}")
per_percent = float(re.search(r"横坡 1% = ([0-9.]+) m", scale_texts[0]).group(1))
expect("超高方式图" in [t.dxf.text for t in texts], "no title")
expect(any("示例项目" in t.dxf.text for t in texts), "no project")
expect(any("设计：张三" in t.dxf.text for t in texts), "no designer")

# Both edges against the table: at every row's distance (累距) the polyline reads its slope.
distance_column = "累距（米）"
for layer, column in (("左侧", "左侧横坡 Ip(L)（%）"), ("右侧", "右侧横坡 Ip(R)（%）")):
    lines = msp.query(f'LWPOLYLINE[layer=="{layer}"]')
    expect(len(lines) == 1, f"{layer}: {len(lines)} polylines")
    points = [(p[0], p[1]) for p in lines[0].get_points("xy")]
    xs = [p[0] for p in points]
    expect(xs == sorted(xs), f"{layer}: vertices out of order")
    first, last = float(rows[0][distance_column]), float(rows[-1][distance_column])
    expect(abs(xs[0] - first) < 1e-6 and abs(xs[-1] - last) < 1e-6,
           f"{layer}: from {xs[0]} to {xs[-1]}, the table {first} to {last}")
    # A vertex a metre along, and one at every main point.
    expect(len(points) >= last - first, f"{layer}: {len(points)} vertices over {last - first} m")
    for row in rows:
        x = float(row[distance_column])
        slope = float(row[column])
        at = min(range(len(xs)), key=lambda i: abs(xs[i] - x))
        if row["主点"]:
            expect(abs(xs[at] - x) < 1e-6, f"{layer}: no vertex at {row['桩号']} ({row['主点']})")
        # Linear between vertices a metre apart or less.
        j = max(0, min(len(xs) - 2, at if xs[at] <= x else at - 1))
        x0, y0 = points[j]
        x1, y1 = points[j + 1]
        y = y0 if x1 == x0 else y0 + (y1 - y0) * (x - x0) / (x1 - x0)
        expect(abs(y / per_percent - slope) < 0.02,
               f"{layer} at {row['桩号']}: {y / per_percent:.3f} %, the table {slope}")

# Each main point: its name and station on 标注, both edges' figures beside it (within two
# text heights of its station).
notes = [t for t in texts if t.dxf.layer == "标注"]
for row in rows:
    if not row["主点"]:
        continue
    x = float(row[distance_column])
    label = f"{row['主点']} {row['桩号']}"
    expect(any(t.dxf.text == label and abs(t.dxf.insert[0] - x) < 2 * t.dxf.height for t in notes),
           f"no label {label}")
    for layer, column in (("左侧", "左侧横坡 Ip(L)（%）"), ("右侧", "右侧横坡 Ip(R)（%）")):
        expect(any(t.dxf.layer == layer and t.dxf.text == row[column] and
                   abs(t.dxf.insert[0] - x) < 2 * t.dxf.height for t in texts),
               f"no {layer} figure {row[column]} at {label}")

# Station ticks: evenly spaced labels of round stations, 20, 50 or 100 m apart.
ticks = sorted(t.dxf.align_point[0] for t in notes
               if re.fullmatch(r"K\d+\+\d{3}", t.dxf.text) and t.dxf.rotation == 0)
steps = {round(b - a, 6) for a, b in zip(ticks, ticks[1:])}
expect(len(ticks) >= 10 and len(steps - {20.0, 50.0, 100.0}) <= 2,
       f"ticks {ticks[:5]}… steps {steps}")
expect(any(t.dxf.text.startswith("断链 K1+500.000 = K1+480.000") and
           abs(t.dxf.insert[0] - 1500) < 2 * t.dxf.height for t in notes), "no 断链 mark at 1500 m")

# The header's extents hold everything drawn.
box = bbox.extents(msp.query("LINE LWPOLYLINE"))
low, high = doc.header["$EXTMIN"], doc.header["$EXTMAX"]
expect(low[0] <= box.extmin.x and low[1] <= box.extmin.y and
       high[0] >= box.extmax.x and high[1] >= box.extmax.y,
       f"extents {low} {high} do not hold {box.extmin} {box.extmax}")
expect(box.extmax.x - box.extmin.x >= float(rows[-1][distance_column]) - float(rows[0][distance_column]),
       "the drawing is shorter than the route")

# With a cross section: the heights of the left edge, the centre line and the right edge against
# the design line, in metres, on 左侧, 中线 and 右侧, read against the 路基设计表's columns.
heights_file = os.path.join(work, "高差.dxf")
heights_rows_file = os.path.join(work, "高差.csv")
section = ["--method", "绕内边线", "--pavement", "7", "--shoulder", "0.75", "--widening", "0.6"]
run(*common, *section, "--output", heights_file)
run(*common, *section, "--output", heights_rows_file)
with open(heights_rows_file, encoding="utf-8-sig", newline="") as f:
    rows = list(csv.DictReader(f))
# The 路基设计表's command draws the same drawing of the same route.
subgrade_file = os.path.join(work, "路基.dxf")
run("subgrade", *common[1:], *section, "--profile", "examples/变坡点表.csv", "--output", subgrade_file)
with open(heights_file, "rb") as a, open(subgrade_file, "rb") as b:
    expect(a.read() == b.read(), "subgrade --output X.dxf is not the route's drawing")
doc = read(heights_file)
msp = doc.modelspace()
texts = list(msp.query("TEXT"))
scale_texts = [t.dxf.text for t in texts if t.dxf.text.startswith("比例：")]
match = re.search(r"高差 1 m = ([0-9.]+) m", scale_texts[0]) if len(scale_texts) == 1 else None
expect(match is not None, f"heights scale line: {scale_texts}")
per_metre = float(match.group(1)) if match else 1
expect(any(t.dxf.text == "高差（m）" for t in texts), "no heights axis title")
counts = set()
for layer, column in (("左侧", "左侧边缘与设计高之差（m）"), ("中线", "中线与设计高之差（m）"),
                      ("右侧", "右侧边缘与设计高之差（m）")):
    lines = msp.query(f'LWPOLYLINE[layer=="{layer}"]')
    expect(len(lines) == 1, f"heights {layer}: {len(lines)} polylines")
    if len(lines) != 1:
        continue
    points = [(p[0], p[1]) for p in lines[0].get_points("xy")]
    xs = [p[0] for p in points]
    counts.add(len(points))
    expect(len(points) >= float(rows[-1][distance_column]) - float(rows[0][distance_column]),
           f"heights {layer}: {len(points)} vertices")
    for row in rows:
        x = float(row[distance_column])
        at = min(range(len(xs)), key=lambda i: abs(xs[i] - x))
        if row["主点"]:
            expect(abs(xs[at] - x) < 1e-6, f"heights {layer}: no vertex at {row['桩号']}")
            expect(any(t.dxf.layer == layer and t.dxf.text == row[column] and
                       abs(t.dxf.insert[0] - x) < 2 * t.dxf.height for t in texts),
                   f"heights {layer}: no figure {row[column]} at {row['桩号']}")
        j = max(0, min(len(xs) - 2, at if xs[at] <= x else at - 1))
        x0, y0 = points[j]
        x1, y1 = points[j + 1]
        y = y0 if x1 == x0 else y0 + (y1 - y0) * (x - x0) / (x1 - x0)
        expect(abs(y / per_metre - float(row[column])) < 0.002,
               f"heights {layer} at {row['桩号']}: {y / per_metre:.4f}, the table {row[column]}")
expect(len(counts) == 1, f"heights: vertex counts {counts}")
expect(not msp.query('LWPOLYLINE[layer=="左侧"]') or
       not any(t.dxf.text == "横坡（%）" for t in texts), "a slopes axis on the heights drawing")

# LibreOffice's DXF import, an independent reader, draws the heights: each layer's lines in its
# colour (左侧 blue, 中线 green, 右侧 red), the picture wider than high as the route runs.
profile = "file://" + os.path.join(work, "profile")
done = subprocess.run(["soffice", f"-env:UserInstallation={profile}", "--headless", "--convert-to",
                       'png:draw_png_Export:{"PixelWidth":{"type":"long","value":"4000"},'
                       '"PixelHeight":{"type":"long","value":"5657"}}',
                       "--outdir", os.path.join(work, "png"), heights_file],
                      env=dict(env, HOME=work), capture_output=True, timeout=180)
picture = os.path.join(work, "png", "高差.png")
if done.returncode != 0 or not os.path.exists(picture):
    sys.exit(f"LibreOffice could not draw {heights_file}: {done.stderr.decode()}")
image = Image.open(picture).convert("RGB")
box = ImageOps.invert(image).getbbox()
expect(box is not None and box[2] - box[0] > 2 * (box[3] - box[1]), f"the picture's drawing {box}")
pixels = image.getdata()
for name, channel in (("red", 0), ("green", 1), ("blue", 2)):
    def test(p, channel=channel):
        others = [p[i] for i in range(3) if i != channel]
        return p[channel] >= 200 and max(others) <= p[channel] - 120
    expect(sum(1 for p in pixels if test(p)) > 300, f"LibreOffice's picture has no {name} line")

if failures:
    sys.exit("\n".join(failures))
print("ok")
