# Reads DXF files back with ezdxf, the way a CAM or CAD program would, and
# prints what the tests compare as one JSON document.
#   dxf_probe.py parts <folder>   every .dxf file under the folder
#   dxf_probe.py model <file>     a 3-D model drawing, its inserts exploded
import json
import os
import sys

import ezdxf
from ezdxf import bbox


def audit(doc):
    auditor = doc.audit()
    return [str(e.message) for e in auditor.errors]


def part_file(path):
    doc = ezdxf.readfile(path)
    entities = []
    for e in doc.modelspace():
        item = {"type": e.dxftype(), "layer": e.dxf.layer}
        if e.dxftype() == "LWPOLYLINE":
            item["bulges"] = [p[4] for p in e.get_points("xyseb")]
        if e.dxftype() == "CIRCLE":
            item["center"] = [e.dxf.center.x, e.dxf.center.y]
            item["radius"] = e.dxf.radius
        extents = bbox.extents([e])
        if extents.has_data:
            item["size"] = [extents.size.x, extents.size.y]
        entities.append(item)
    return {
        "errors": audit(doc),
        "layers": sorted(layer.dxf.name for layer in doc.layers),
        "units": doc.header.get("$INSUNITS"),
        "entities": entities,
    }


def parts(folder):
    files = {}
    for root, _, names in os.walk(folder):
        for name in names:
            if name.endswith(".dxf"):
                path = os.path.join(root, name)
                files[os.path.relpath(path, folder)] = part_file(path)
    return files


def model(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    inserts = msp.query("INSERT")
    faces = 0
    box = bbox.BoundingBox()
    for insert in inserts:
        for face in insert.virtual_entities():
            faces += 1
            box.extend(face.wcs_vertices())
    return {
        "errors": audit(doc),
        "inserts": len(inserts),
        "blocks": sorted(insert.dxf.name for insert in inserts),
        "faces": faces,
        "min": list(box.extmin) if box.has_data else [],
        "max": list(box.extmax) if box.has_data else [],
    }


if __name__ == "__main__":
    mode, target = sys.argv[1], sys.argv[2]
    print(json.dumps(parts(target) if mode == "parts" else model(target)))
