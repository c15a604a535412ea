/*
 * Checks the warnings given when a cabinet's edge band does not match its panel. One library and
 * one cabinet are set up so that both fronts and carcass warn, then copies are changed one
 * condition at a time until nothing is left to report.
 */
#include "materials/edge_band_warnings.h"

#include <gtest/gtest.h>

#include "../model/record_builders.h"
#include "format/language.h"

namespace vq {
namespace edge_band_warnings_test {

using test::panel;

// Builds the exact French text expected, so a change of wording or punctuation in the message
// fails these tests.
std::string warning(const std::string& material, const std::string& band) {
    return "Pas de chant assorti à « " + material + " » au catalogue : chant « " + band +
           " » conservé. Ajoutez un chant de même décor dans Matériaux → Chants.";
}

TEST(EdgeBandWarnings, ReportsFrontsThenCarcassBandsThatNothingMatches) {
    LanguageOverride french(Language::French);
    MaterialLibrary library;
    // Red and green have no near band in the catalogue, while the last panel has exactly the
    // colour of the library's white band.
    library.panels = {panel("Rouge", PanelKind::Melamine, {1, 0, 0}), panel("Vert", PanelKind::Mdf, {0, 1, 0}),
                      panel("Verre rouge", PanelKind::Glass, {1, 0, 0}),
                      panel("Blanc", PanelKind::Melamine, {0.945f, 0.94f, 0.925f})};
    EdgeMaterial white;
    white.name = "Chant blanc";
    white.color = {0.945f, 0.94f, 0.925f};
    library.edges = {white};

    Cabinet cabinet;
    cabinet.materials.faces = "Rouge";
    cabinet.materials.body = "Vert";
    cabinet.edges.faces = "Chant blanc";
    cabinet.edges.body_front = "Chant blanc";
    EXPECT_EQ(edge_band_warnings(cabinet, library),
              (std::vector<std::string>{warning("Rouge", "Chant blanc"), warning("Vert", "Chant blanc")}));

    Cabinet skipped = cabinet;
    skipped.materials.faces = "Verre rouge";  // never banded
    skipped.materials.body = "Blanc";         // its band matches
    EXPECT_TRUE(edge_band_warnings(skipped, library).empty());
    skipped = cabinet;
    skipped.edges.faces = "Chant absent";  // not in the library
    // With no band assigned to the carcass front there is nothing to compare, so that part gives
    // no warning either.
    skipped.edges.body_front.reset();
    EXPECT_TRUE(edge_band_warnings(skipped, library).empty());

    // The same panel and band for fronts and carcass: one warning.
    Cabinet same = cabinet;
    same.materials.body = "Rouge";
    EXPECT_EQ(edge_band_warnings(same, library), (std::vector<std::string>{warning("Rouge", "Chant blanc")}));

    // Turning automatic matching off silences the check, even for the cabinet that gave two
    // warnings above.
    library.edge_matching.auto_match = false;
    EXPECT_TRUE(edge_band_warnings(cabinet, library).empty());
}

}  // namespace
}  // namespace vq
