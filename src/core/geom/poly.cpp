#include "poly.h"

#include <algorithm>
#include <cmath>

#include "panic.h"

namespace vq {

void order_vertices_by_distance(std::vector<std::size_t>& indices, std::span<const Point2> vertices,
                                Point2 reference) {
    for (std::size_t index : indices) {
        if (index >= vertices.size()) panic("vertex index out of range");
    }
    auto key = [&](std::size_t index) {
        const double dx = vertices[index].x - reference.x;
        const double dy = vertices[index].y - reference.y;
        const double xx = dx * dx;
        const double yy = dy * dy;
        return xx + yy;
    };
    // NaN keys (NaN coordinates) would break the sort's ordering contract;
    // they are put after every number so that the order stays consistent.
    std::stable_sort(indices.begin(), indices.end(), [&](std::size_t a, std::size_t b) {
        const double ka = key(a);
        const double kb = key(b);
        return ka < kb || (!std::isnan(ka) && std::isnan(kb));
    });
}

}  // namespace vq
