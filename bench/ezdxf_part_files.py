# Writes the same per-part DXF files as the program's own export, with ezdxf:
# one document per part, its layers with their colours, the same entities.
#   ezdxf_part_files.py <entities.json>
# Reads the entities once, then for each line read on its input (a folder),
# writes every part's file into that folder and answers with the seconds it
# took on a line of its own; ends at the end of its input.
import json
import os
import sys
import time

import ezdxf


def write_part(part, path):
    doc = ezdxf.new("R2000")
    doc.header["$INSUNITS"] = 4
    msp = doc.modelspace()
    for e in part["entities"]:
        layer = e["layer"]
        if layer not in doc.layers:
            doc.layers.add(layer, color=e.get("colour", 7))
        attribs = {"layer": layer}
        if "colour" in e:
            attribs["color"] = e["colour"]
        kind = e["kind"]
        if kind == "polyline":
            attribs["thickness"] = -e["depth"]
            msp.add_polyline2d(e["vertices"], close=e["closed"], dxfattribs=attribs)
        elif kind == "lwpolyline":
            attribs["thickness"] = -e["depth"]
            points = [(x, y, b) for (x, y), b in zip(e["vertices"], e["bulges"])]
            msp.add_lwpolyline(points, format="xyb", close=e["closed"], dxfattribs=attribs)
        elif kind == "circle":
            attribs["thickness"] = -e["depth"]
            msp.add_circle(e["center"], e["radius"], dxfattribs=attribs)
        elif kind == "line":
            msp.add_line(e["start"], e["end"], dxfattribs=attribs)
    doc.saveas(path)


def main():
    with open(sys.argv[1]) as source:
        parts = json.load(source)
    for line in sys.stdin:
        folder = line.rstrip("\n")
        if not folder:
            break
        start = time.perf_counter()
        os.makedirs(folder, exist_ok=True)
        for part in parts:
            write_part(part, os.path.join(folder, part["file"]))
        print(time.perf_counter() - start, flush=True)


if __name__ == "__main__":
    main()
