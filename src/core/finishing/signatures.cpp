/*
 * Picks out the cabinets and appliances that bear on worktops or plinths and condenses their
 * layout into one number. Each signature filters its items with a predicate, orders pointers to
 * them by id and feeds their fields to a hash in a fixed order. The result therefore changes with
 * a selected item's size or place, but not with the order of items that have distinct ids.
 */
#include "finishing/signatures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace vq {

void Fnv1a64::feed(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash_ ^= (value >> (8 * i)) & 0xFF;
        hash_ *= 1099511628211ull;
    }
}

void Fnv1a64::feed_hundredths(double value) {
    const double scaled = std::round(value * 100);
    std::int64_t q = 0;
    // NaN fails both range comparisons below, and casting it to an integer is undefined, so it is
    // caught first.
    if (std::isnan(scaled)) {
        q = 0;
    } else if (scaled >= 9223372036854775807.0) {
        q = std::numeric_limits<std::int64_t>::max();
    } else if (scaled <= -9223372036854775808.0) {
        q = std::numeric_limits<std::int64_t>::min();
    } else {
        q = static_cast<std::int64_t>(scaled);
    }
    feed(static_cast<std::uint64_t>(q));
}

bool is_worktop_base_unit(const Cabinet& c) {
    if (c.corner && c.corner->diagonal) return false;
    const double y = c.placement.position.y;
    return y < 300 && y + c.height <= 1200;
}

bool is_under_counter_appliance(const Appliance& a) {
    switch (a.kind) {
        case ApplianceKind::Fridge:
        case ApplianceKind::Freezer:
        case ApplianceKind::Dishwasher:
        case ApplianceKind::WashingMachine:
        case ApplianceKind::Dryer:
        case ApplianceKind::Other:
            break;
        default:
            return false;
    }
    return a.position.y < 300 && a.position.y + a.height <= 1200;
}

namespace {

template <class T, class Keep>
std::vector<const T*> selected_by_id(std::span<const T> items, Keep keep) {
    std::vector<const T*> kept;
    for (const T& item : items) {
        if (keep(item)) kept.push_back(&item);
    }
    // Items sharing an id keep their input order, so for duplicates the signature still depends on
    // that order.
    std::stable_sort(kept.begin(), kept.end(), [](const T* a, const T* b) { return a->id < b->id; });
    return kept;
}

void feed_cabinet_layout(Fnv1a64& hash, const Cabinet& c) {
    hash.feed(c.id);
    const V3& p = c.placement.position;
    for (const double v : {p.x, p.y, p.z, c.placement.rotation_y_deg, c.width, c.depth, c.height, c.plinth_elevation})
        hash.feed_hundredths(v);
}

}  // namespace

std::uint64_t worktop_signature(std::span<const Cabinet> cabinets, std::span<const Appliance> appliances) {
    Fnv1a64 cabinet_part;
    // The plinth signature starts from 1 instead, so the same cabinets enter the two hashes from
    // different states.
    cabinet_part.feed(2);
    for (const Cabinet* c : selected_by_id(cabinets, is_worktop_base_unit)) feed_cabinet_layout(cabinet_part, *c);
    Fnv1a64 signature;
    signature.feed(cabinet_part.value());
    // Only the top height enters: an appliance at y 0 and 850 high hashes like one at y 50 and 800
    // high.
    for (const Appliance* a : selected_by_id(appliances, is_under_counter_appliance)) {
        signature.feed(a->id);
        for (const double v : {a->position.x, a->position.z, a->rotation_y_deg, a->width, a->depth,
                               a->position.y + a->height})
            signature.feed_hundredths(v);
    }
    return signature.value();
}

bool is_plinth_cabinet(const Cabinet& c) {
    // Written as negated comparisons so that a NaN elevation or height is rejected too.
    if (!(c.plinth_elevation > 0) || !(c.placement.position.y < 300)) return false;
    double r = std::fmod(c.placement.rotation_y_deg, 90.0);
    // fmod keeps the sign: −30 becomes 60 and is refused, while a hair under 0 becomes almost 90
    // and passes the second test.
    if (r < 0) r += 90;
    return r < 0.000001 || 90 - r < 0.000001;
}

std::uint64_t plinth_signature(std::span<const Cabinet> cabinets) {
    Fnv1a64 hash;
    hash.feed(1);
    for (const Cabinet* c : selected_by_id(cabinets, is_plinth_cabinet)) feed_cabinet_layout(hash, *c);
    return hash.value();
}

}  // namespace vq
