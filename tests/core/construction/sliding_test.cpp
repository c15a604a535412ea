/*
 * Checks the layout of sliding doors: leaf widths and positions, the track each leaf runs on, the
 * kits counted, and the cases where the doors are refused. Most tests call build_sliding_doors
 * directly on a bare opening through a fixture, which isolates the arithmetic from the carcass.
 * The last one builds a whole cabinet, because the room left in front of the back panel depends on
 * the other parts. Refusals show up as messages in the build's warnings, with no leaves among the
 * parts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "construction/build_cabinet.h"
#include "construction/construction_steps.h"
#include "construction/part_making.h"
#include "materials/default_library.h"
#include "model/default_catalogue.h"
#include "templates/new_cabinet.h"

namespace vq {
namespace sliding_test {

struct Fixture {
    Cabinet cabinet;
    MaterialLibrary library;
    Fixture() {
        cabinet.id = 7;
        cabinet.materials.faces = "Façade";
        PanelMaterial face;
        face.name = "Façade";
        face.thickness = 19;
        library.panels = {face};
        // The built-in kit: top 25, bottom 15, tracks 21 apart, 2 mm behind the carcass front.
        library.hardware = default_hardware_library();
    }
    BuildState build(Sliding sliding, double width, double height = 2000) {
        BuildState s(cabinet, library, BuildSettings{});
        // Set by hand because no carcass is built here; the tracks are placed from this depth, so
        // it must be set before the doors are built.
        s.inner_depth = 600;
        const SpaceBorder border{19, BorderKind::Carcass};
        // The opening starts at 100 in both directions rather than at 0, so a position computed
        // without the opening's offset would show up.
        build_sliding_doors(s, 1, sliding, {100, 100 + width, 100, 100 + height, border, border, border, border}, "z1");
        return s;
    }
};

std::vector<std::string> messages(const BuildState& s) {
    std::vector<std::string> out;
    for (const BilanFinding& f : s.warnings) out.push_back(f.message);
    return out;
}

TEST(SlidingDoors, LeavesOnAlternatingTracks) {
    struct Case {
        std::uint32_t panels;
        double overlap, opening;
        std::vector<double> starts;  // from the opening's left edge
        double width;
    };
    // The leaf width is (opening + (panels − 1) × overlap) / panels, rounded up to the next half
    // millimetre, so the overlap is never less than requested. For three leaves, 1240 / 3 = 413.33
    // becomes 413.5. The starts then share the remainder evenly, (1200 − 413.5) / 2 = 393.25, and
    // the last leaf ends exactly at 1200.
    const std::vector<Case> cases{
        {2, 20, 1200, {0, 590}, 610},
        {3, 20, 1200, {0, 393.25, 786.5}, 413.5},  // ceil(2 × 1240 / 3) / 2
        {3, 100, 600, {0, 166.5, 333}, 267},
    };
    for (const Case& c : cases) {
        Fixture f;
        const BuildState s = f.build(Sliding{c.panels, c.overlap, std::nullopt, std::nullopt}, c.opening);
        EXPECT_TRUE(s.warnings.empty());
        ASSERT_EQ(s.parts.size(), c.starts.size());
        for (std::size_t i = 0; i < c.starts.size(); ++i) {
            const auto [lo, hi] = part_bounds(s.parts[i]);
            EXPECT_NEAR(lo[0], 100 + c.starts[i], 1e-9) << c.opening;
            EXPECT_NEAR(hi[0] - lo[0], c.width, 1e-9);
            // Front track 600 − 2, the rear one 21 further back; 19 thick; 15 above the bottom, 25 below the top.
            EXPECT_EQ(hi[2], i % 2 == 0 ? 598 : 577);
            EXPECT_EQ(lo[1], 115);
            EXPECT_EQ(hi[1], 2075);
            EXPECT_EQ(s.parts[i].id, "7/z1/coulissante" + std::to_string(i + 1));
            EXPECT_EQ(s.parts[i].hinge_side, 2);
        }
        // One kit is counted per leaf, and nothing else goes into the hardware.
        EXPECT_EQ(s.hardware, (std::vector<HardwareLine>{{"Kit porte coulissante (rails + roulettes)", c.panels}}));
    }
}

TEST(SlidingDoors, CountsKitsAndImpossibleOpenings) {
    Fixture f;
    EXPECT_EQ(messages(f.build(Sliding{1, 20, std::nullopt, std::nullopt}, 1200)),
              (std::vector<std::string>{"Le nombre de vantaux (1) a été ramené à 2 (2 à 4)."}));
    // An out-of-range count is corrected with a warning and the doors are still built, unlike the
    // refusals below.
    const BuildState six = f.build(Sliding{6, 20, std::nullopt, std::nullopt}, 1200);
    EXPECT_EQ(messages(six), (std::vector<std::string>{"Le nombre de vantaux (6) a été ramené à 4 (2 à 4)."}));
    EXPECT_EQ(six.parts.size(), 4u);
    const std::string impossible =
        "Portes coulissantes impossibles : ouverture trop petite pour le nombre de vantaux, le recouvrement et les "
        "rails.";
    // 3 leaves of 300 in 600 with 150 overlap: the middle one would vanish; allowances eating the height.
    EXPECT_EQ(messages(f.build(Sliding{3, 150, std::nullopt, std::nullopt}, 600)),
              (std::vector<std::string>{impossible}));
    // The kit takes 25 above and 15 below, which leaves a leaf height of 40 − 40 = 0.
    EXPECT_EQ(messages(f.build(Sliding{2, 20, std::nullopt, std::nullopt}, 1200, 40)),
              (std::vector<std::string>{impossible}));
    // An overlap that is not a finite number is refused, never sized.
    for (double overlap : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        const BuildState endless = f.build(Sliding{2, overlap, std::nullopt, std::nullopt}, 1200);
        EXPECT_EQ(messages(endless), (std::vector<std::string>{impossible})) << overlap;
        EXPECT_TRUE(endless.parts.empty());
    }
    // A kit asked for by name is not replaced by another one from the library: with no match,
    // neither leaves nor hardware are produced.
    const BuildState unknown = f.build(Sliding{2, 20, std::nullopt, "Autre kit"}, 1200);
    EXPECT_EQ(messages(unknown),
              (std::vector<std::string>{"Aucun kit de porte coulissante dans la bibliothèque de quincaillerie."}));
    EXPECT_TRUE(unknown.parts.empty());
    EXPECT_TRUE(unknown.hardware.empty());
}

// A cabinet too shallow for the two tracks: the rear leaves would stand
// behind its back panel; the doors are refused. 60 mm deep, the rear leaves
// touch the back and are built.
TEST(SlidingDoors, RefusedWhenTheTracksDoNotFitInFrontOfTheBack) {
    MaterialLibrary lib = default_material_library();
    lib.hardware = default_hardware_library();
    // The tracks need 2 in front, 21 between them and 19 for the rear leaf, 42 in all. The back's
    // front face is at 18, so a depth of 40 offers 22 and a depth of 60 offers exactly 42, the
    // smallest that fits.
    for (const double depth : {40.0, 60.0}) {
        Cabinet c = new_cabinet("C", 1000, 720, depth);
        Leaf leaf;
        leaf.front.value = Sliding{2, 20, std::nullopt, std::nullopt};
        c.root.content = leaf;
        const CabinetBuild b = build_cabinet(c, lib, BuildSettings{});
        std::vector<const BuiltPart*> leaves;
        double back_face = -INFINITY;
        for (const BuiltPart& p : b.parts) {
            if (p.id.find("coulissante") != std::string::npos) leaves.push_back(&p);
            if (p.role == PartRole::Back) back_face = std::max(back_face, part_bounds(p).max[2]);
        }
        std::vector<std::string> errors;
        for (const BilanFinding& f : b.warnings) {
            // Keeps errors only, so that other findings about such a shallow cabinet do not
            // disturb the comparison.
            if (f.level == BilanLevel::Error) errors.push_back(f.message);
        }
        if (depth == 40) {
            EXPECT_EQ(errors, (std::vector<std::string>{
                                  "Portes coulissantes impossibles : les rails et les vantaux demandent 42 mm de "
                                  "profondeur devant le fond, le meuble n'en offre que 22 mm."}));
            EXPECT_TRUE(leaves.empty());
        } else {
            EXPECT_TRUE(errors.empty());
            ASSERT_EQ(leaves.size(), 2u);
            EXPECT_EQ(back_face, 18);
            // Equality is the expected case for the rear leaf: its front is at 60 − 2 − 21 = 37
            // and its rear at 37 − 19 = 18, right against the back.
            for (const BuiltPart* p : leaves) EXPECT_GE(part_bounds(*p).min[2], back_face) << p->id;
        }
    }
}

}  // namespace sliding_test
}  // namespace vq
