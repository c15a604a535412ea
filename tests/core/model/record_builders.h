#pragma once
// Records of the document written in one call, for the tests that walk or
// check a project: sheet materials and the zones of a cabinet's interior.
// Every member a builder does not take keeps the default of a new record.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/materials.h"
#include "model/zone.h"

namespace vq::test {

// A sheet material known by its name alone.
inline PanelMaterial panel(std::string name, bool excluded = false) {
    PanelMaterial p;
    p.name = std::move(name);
    p.excluded = excluded;
    return p;
}

// A sheet material of the given kind and colour, as the edge-band matching sees it.
inline PanelMaterial panel(std::string name, PanelKind kind, Rgb color) {
    PanelMaterial p;
    p.name = std::move(name);
    p.kind = kind;
    p.color = color;
    return p;
}

// A sheet material by name and thickness.
inline PanelMaterial sheet(std::string name, double thickness, PanelKind kind = PanelKind::Melamine,
                           bool excluded = false) {
    PanelMaterial p;
    p.name = std::move(name);
    p.thickness = thickness;
    p.kind = kind;
    p.excluded = excluded;
    return p;
}

// A compartment closed by the given front.
inline Zone leaf(LeafFront front) {
    Leaf content;
    content.front = std::move(front);
    Zone zone;
    zone.content = std::move(content);
    return zone;
}

// A compartment closed by a door of its own material, or of the cabinet's.
inline Zone door(std::optional<std::string> material) {
    Door d;
    d.material = std::move(material);
    return leaf({d});
}

// A compartment closed by a sliding door of its own material, or of the cabinet's.
inline Zone sliding(std::optional<std::string> material) {
    Sliding s;
    s.material = std::move(material);
    return leaf({s});
}

// The zones side by side, each in a part of default size.
inline Zone split(std::vector<Zone> zones) {
    Split s;
    for (Zone& zone : zones) s.parts.push_back({PartSize{}, std::move(zone)});
    Zone node;
    node.content = std::move(s);
    return node;
}

}  // namespace vq::test
