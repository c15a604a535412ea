/*
 * Builds 3000 pseudo-random cabinets and checks rules that must hold for any input, however odd,
 * instead of comparing against expected parts. One Random engine is handed through random_cabinet,
 * random_zone and random_leaf, so each draw depends on the number of draws before it. The
 * generators deliberately mix plausible sizes with degenerate ones: empty splits, zero weights,
 * negative heights and an unknown panel name. The test also counts the roles, holes and corner
 * doors it met, so that a generator which stops reaching them fails too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "construction/build_cabinet.h"
#include "construction/part_making.h"
#include "model/default_catalogue.h"

#include "construction_test_support.h"

namespace vq {
namespace build_cabinet_property_test {

using construction_test_support::panel;

struct Random {
    // The fixed seed makes a failing cabinet number reproducible on the same standard library.
    // Adding, removing or reordering a draw anywhere changes the cabinets that follow.
    std::mt19937 engine{20261217};
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(engine); }
    int integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine); }
    bool coin(double p = 0.5) { return real(0, 1) < p; }
};

// The names must match those random_cabinet writes into the materials, since a cabinet refers to
// its panels by name. "Inconnu" is left out on purpose, to exercise a body panel that cannot be
// found.
MaterialLibrary library() {
    MaterialLibrary lib;
    lib.panels = {panel("Corps 19", 19),
                  panel("Corps 16", 16),
                  panel("Fond 8", 8),
                  panel("Façade 19", 19),
                  panel("Mélaminé blanc 16mm", 16),
                  panel("Mélaminé blanc 10mm", 10)};
    lib.hardware = default_hardware_library();
    return lib;
}

Leaf random_leaf(Random& r) {
    Leaf leaf;
    leaf.mobile_shelves = static_cast<std::uint32_t>(r.integer(0, 4));
    leaf.inner_back = r.coin(0.2);
    if (r.coin(0.2))
        leaf.rail = HangingRail{r.coin() ? std::optional<double>(r.real(0, 2500)) : std::nullopt, r.coin()};
    if (r.coin(0.2)) leaf.shelf_depth = r.real(0, 600);
    // Both bounds are inclusive, so each front kind gets a quarter of the leaves; case 0 keeps the
    // default front.
    switch (r.integer(0, 3)) {
        case 0:
            break;
        case 3:
            leaf.front.value =
                Sliding{static_cast<std::uint32_t>(r.integer(0, 6)), r.real(-5, 200), std::nullopt, std::nullopt};
            break;
        case 1: {
            Door door;
            door.double_door = r.coin();
            door.mount = r.coin(0.8) ? DoorMount::Overlay : DoorMount::Inset;
            door.hinge_side = r.coin() ? HingeSide::Left : HingeSide::Right;
            leaf.front.value = door;
            break;
        }
        default: {
            // Zero drawers is a possible draw, which gives a drawer front with an empty list.
            std::vector<Drawer> drawers(static_cast<std::size_t>(r.integer(0, 5)));
            for (Drawer& d : drawers) {
                if (r.coin(0.3)) d.front_height = r.real(0, 400);
                if (r.coin()) d.system.value = DrawerSystem::Built{r.coin() ? 16.0 : 12.0, 10, 0, 0};
                if (r.coin(0.3)) d.slide_system = r.coin() ? "Coulisse invisible sous tiroir" : "Coulisse à billes";
                // The range starts below zero so that negative box heights reach the builder as
                // well.
                if (r.coin(0.1)) d.box_height = r.real(-10, 300);
                if (r.coin(0.1)) d.slide_length = r.real(0, 700);
            }
            leaf.front.value = std::move(drawers);
        }
    }
    return leaf;
}

// next_id is shared by reference through the recursion, so ids are unique within a cabinet and a
// parent is numbered before its children. Splits stop at depth 2 and leaves at depth 3, which
// bounds a tree to 1 + 3 + 9 + 27 = 40 zones.
Zone random_zone(Random& r, std::uint32_t& next_id, int depth) {
    Zone zone;
    zone.id = next_id++;
    zone.label = "Z" + std::to_string(zone.id);
    if (depth > 2 || r.coin(0.55)) {
        zone.content = random_leaf(r);
        return zone;
    }
    Split split;
    split.axis = r.coin() ? SplitAxis::Stacked : SplitAxis::SideBySide;
    split.divider_thickness = r.coin(0.8) ? 0 : r.real(5, 30);
    if (r.coin(0.1))
        split.sliding =
            Sliding{static_cast<std::uint32_t>(r.integer(0, 6)), r.real(0, 100), std::nullopt, std::nullopt};
    // n may be 0, so a split without parts is generated too.
    const int n = r.integer(0, 3);
    for (int i = 0; i < n; ++i) {
        Part part;
        if (r.coin(0.4)) {
            // Fixed sizes ignore the space available: three parts can ask for nearly 2100 inside a
            // cabinet only 10 wide.
            part.size.value = PartSize::Fixed{r.real(0, 700)};
        } else {
            // One weight in ten is 0, so a split can have weights that sum to 0.
            part.size.value = PartSize::Weight{r.coin(0.9) ? r.real(0.1, 3) : 0};
        }
        part.zone = random_zone(r, next_id, depth + 1);
        split.parts.push_back(std::move(part));
    }
    zone.content = std::move(split);
    return zone;
}

Cabinet random_cabinet(Random& r, std::uint32_t id) {
    Cabinet c;
    c.id = id;
    c.name = "C";
    // The lower bound of 10 is less than the thickness of one "Corps 19" panel, so some carcasses
    // have no room inside; their parts must still come out with sizes of at least 0.
    c.width = r.real(10, 2600);
    c.height = r.real(10, 2600);
    c.depth = r.real(10, 800);
    c.plinth_elevation = r.coin(0.5) ? 0 : r.real(-10, 200);
    c.front_recess = r.real(0, 40);
    // The cast is unchecked: a priority with a value above 2 would not be generated until this
    // range is widened.
    c.priority = static_cast<CarcassPriority>(r.integer(0, 2));
    c.materials.body = r.coin(0.9) ? (r.coin() ? "Corps 19" : "Corps 16") : "Inconnu";
    c.materials.back = "Fond 8";
    c.materials.faces = "Façade 19";
    c.materials.drawer_inner = "Corps 19";
    c.edges.body_front = "Chant";
    switch (r.integer(0, 3)) {
        case 0:
            c.back.value = BackStyle::None{};
            break;
        case 1:
            c.back.value = BackStyle::Applied{};
            break;
        case 2:
            c.back.value = BackStyle::Grooved{r.real(0, 20), r.real(0, 1), r.real(1, 12), r.coin()};
            break;
        default:
            c.back.value = BackStyle::Rebated{r.real(1, 12), r.real(0, 1)};
            break;
    }
    if (r.coin(0.25)) {
        // The height must be drawn before this line, as it caps the slope's second value; the
        // corner sizes below depend on depth and width in the same way.
        c.roof.value = Roof::Slope{static_cast<RoofLowSide>(r.integer(0, 3)), r.real(0, c.height)};
    }
    c.drawer_fronts.bottom_fixing = r.coin() ? DrawerBottomFixing::Grooved : DrawerBottomFixing::ScrewedUnder;
    c.fittings.alignment_dowel = r.coin();
    if (r.coin(0.3)) c.fittings.fastener = "Vis d'assemblage Ø7×50";
    c.back_split = r.coin(0.2);
    c.back_grain_across = r.coin(0.2);
    c.reserve_front = r.coin(0.1);
    if (r.coin(0.1)) {
        // Braced initialisers are evaluated left to right, which keeps the order of these draws
        // fixed; plain function arguments would not guarantee it.
        c.corner = CornerSpec{r.real(0, c.depth), r.real(0, c.width), static_cast<std::uint32_t>(r.integer(0, 4)),
                              r.coin(), r.coin()};
    }
    std::uint32_t next_id = 1;
    c.root = random_zone(r, next_id, 0);
    return c;
}

bool finite3(const Vec3& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

TEST(BuildCabinetProperties, RandomCabinetsKeepTheirInvariants) {
    Random r;
    const MaterialLibrary lib = library();
    // The random cabinets must reach the later steps, or the invariants prove little.
    std::set<PartRole> roles;
    std::size_t drilled = 0;
    std::size_t corner_doors = 0;
    for (std::uint32_t n = 0; n < 3000; ++n) {
        // The loop index doubles as the cabinet id, which is what lets the warnings be checked
        // against n further down.
        const Cabinet c = random_cabinet(r, n);
        const CabinetBuild b = build_cabinet(c, lib, BuildSettings{});
        std::set<std::string> ids;
        for (const BuiltPart& p : b.parts) {
            SCOPED_TRACE(p.id + " of cabinet " + std::to_string(n));
            EXPECT_TRUE(ids.insert(p.id).second) << "duplicate id";
            roles.insert(p.role);
            if (p.id.ends_with("/porte-diag") || p.id.ends_with("/porte-b")) ++corner_doors;
            // Finiteness is checked separately because positive infinity would pass the
            // comparisons with 0 that follow.
            EXPECT_TRUE(std::isfinite(p.length) && std::isfinite(p.width) && std::isfinite(p.thickness));
            EXPECT_GE(p.length, 0);
            EXPECT_GE(p.width, 0);
            EXPECT_GE(p.thickness, 0);
            EXPECT_TRUE(finite3(p.origin) && finite3(p.length_axis) && finite3(p.width_axis));
            for (const Machining& m : p.machining) {
                // Machining is a variant; get_if gives null for the other kinds, which are
                // skipped.
                const auto* d = std::get_if<Drilling>(&m);
                if (!d) continue;
                ++drilled;
                EXPECT_TRUE(std::isfinite(d->u) && std::isfinite(d->v) && std::isfinite(d->level));
                EXPECT_GE(d->depth, 0);
                // A hole into a face goes at most through the part.
                if (d->face < 2) {
                    EXPECT_LE(d->depth, p.thickness + 1e-6) << d->label;
                }
                // Hole positions are measured in the part's own axes, with a little slack for
                // rounding: on a length of 600, u may run from −0.001 to 600.001.
                const double tol = 1e-3;
                EXPECT_GE(d->u, -tol) << d->label;
                EXPECT_LE(d->u, p.length + tol) << d->label;
                EXPECT_GE(d->v, -tol) << d->label;
                EXPECT_LE(d->v, p.width + tol) << d->label;
                EXPECT_GE(d->level, -tol) << d->label;
                EXPECT_LE(d->level, p.thickness + tol) << d->label;
            }
            // EXPECT carries on after a failure, so this return keeps one bad part from being
            // followed by thousands of messages. A failure in the checks after this loop is picked
            // up here at the next cabinet's first part.
            if (::testing::Test::HasFailure()) return;
        }
        for (const BilanFinding& f : b.warnings) EXPECT_EQ(f.object_id, n);
        // Sliding leaves stand in front of the back, never through it or behind the cabinet.
        double back_face = 0;
        // The frontmost z of the back parts; it stays 0 for a cabinet without any, so the leaves
        // must then simply not reach behind z = 0.
        for (const BuiltPart& p : b.parts) {
            if (p.role == PartRole::Back) back_face = std::max(back_face, part_bounds(p).max[2]);
        }
        for (const BuiltPart& p : b.parts) {
            if (p.id.find("/coulissante") != std::string::npos) {
                EXPECT_GE(part_bounds(p).min[2], back_face - 1e-6) << p.id << " of cabinet " << n;
            }
        }
    }
    for (PartRole role :
         {PartRole::Door, PartRole::DrawerFront, PartRole::Back, PartRole::DrawerSide, PartRole::DrawerInnerFront,
          PartRole::FixedShelf, PartRole::Upright, PartRole::MobileShelf, PartRole::UpperBack}) {
        EXPECT_TRUE(roles.contains(role)) << static_cast<int>(role);
    }
    // About 3.3 holes per cabinet on average, enough to show that the hole checks above really
    // ran.
    EXPECT_GT(drilled, 10000u);
    EXPECT_GT(corner_doors, 0u);
}

}  // namespace build_cabinet_property_test
}  // namespace vq
