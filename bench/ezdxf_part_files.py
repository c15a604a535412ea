# Writes the same per-part DXF files as the program's own export, with ezdxf:
# one document per part, its layers with their colours, the same entities.
#   ezdxf_part_files.py <entities.json> <folder>
# Prints the seconds spent building and saving the documents (reading the
# JSON is not counted).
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
    parts = json.load(open(sys.argv[1]))
    folder = sys.argv[2]
    start = time.perf_counter()
    for part in parts:
        sub = os.path.join(folder, part["folder"])
        os.makedirs(sub, exist_ok=True)
        write_part(part, os.path.join(sub, part["file"]))
    print(time.perf_counter() - start)


if __name__ == "__main__":
    main()
