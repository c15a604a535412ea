/*
 * Checks that a full quote equals its separately computed parts: the cost lines of the built
 * items, the labour lines, and the hardware that joins neighbouring cabinets. The second test
 * moves one cabinet from 5 mm away to touching and sees the joining screws appear. It also checks
 * that neither the language nor the calling thread upsets the result.
 */
#include <gtest/gtest.h>

#include <future>

#include "costing/compute_quote.h"
#include "costing/cost_lines.h"
#include "costing/labor.h"
#include "format/language.h"
#include "model/project.h"

namespace compute_quote_test {

TEST(ComputeQuote, EmptyProject) {
    vq::Project project;
    // An empty project has no work to measure, so the forced quantity is the sole source of a
    // labour line.
    vq::labour_post_setting(project.library.pricing.labor.posts, vq::LaborPost::cutting).forced_qty = 10;
    const vq::QuoteCosting costing = vq::compute_quote(project, {}, 0);
    EXPECT_TRUE(costing.panel_lines.empty() && costing.edge_lines.empty() && costing.hardware_lines.empty() &&
                costing.fitting_lines.empty() && costing.machining_lines.empty());
    ASSERT_EQ(costing.labor_lines.size(), 1u);  // no delivery; the forced post still counts
    EXPECT_EQ(costing.labor_lines[0].post, vq::LaborPost::cutting);
    EXPECT_EQ(costing.margin_pct, 25);
    EXPECT_EQ(costing.labor_margin_pct, 25);
    EXPECT_EQ(costing.vat_pct, 20);
    EXPECT_EQ(vq::compute_quote(project, {}), costing);  // no worktop piece: no joint to find
}

TEST(ComputeQuote, RowHardwareJoinsTheBuiltItemsHardware) {
    vq::Project project;
    project.nesting.effort = 1;
    std::vector<vq::CabinetBuild> items(2);
    for (std::uint32_t i = 0; i < 2; ++i) {
        vq::Cabinet c;
        c.id = i + 1;
        c.width = 600;
        c.height = 720;
        c.depth = 560;
        c.placement.position = {600.0 * i + (i == 1 ? 5 : 0), 0, 0};  // 5 mm apart: no junction
        project.cabinets.push_back(c);
        items[i].cabinet_id = c.id;
        items[i].hardware = {{"Charnière", 2}};
    }
    vq::QuoteCosting apart = vq::compute_quote(project, items, 0);
    // The last argument is the extra hardware, empty here because cabinets set apart add none.
    vq::QuoteCosting expected = vq::build_cost_lines(items, project.library, project.nesting, {});
    expected.labor_lines = vq::build_labor_lines(project, items, 0);
    EXPECT_EQ(apart, expected);
    // The labour, counted beside the nesting, is named in the caller's language.
    vq::set_language_override(static_cast<std::uint8_t>(vq::Language::German));
    const vq::QuoteCosting german = vq::compute_quote(project, items, 0);
    const std::vector<vq::LaborLine> german_labor = vq::build_labor_lines(project, items, 0);
    // Cleared before the assertions: a failing ASSERT leaves the test at once and would otherwise
    // leave German set for later tests.
    vq::set_language_override(vq::no_language_override);
    ASSERT_FALSE(german_labor.empty());
    EXPECT_NE(german_labor.front().label, expected.labor_lines.front().label);
    EXPECT_EQ(german.labor_lines, german_labor);

    // The first cabinet spans x 0 to 600, so the two now touch.
    project.cabinets[1].placement.position.x = 600;
    const vq::QuoteCosting joined = vq::compute_quote(project, items, 0);
    // The same costing made on a background thread.
    auto background = std::async(std::launch::async, [&] { return vq::compute_quote(project, items, 0); });
    EXPECT_EQ(background.get(), joined);
    ASSERT_EQ(joined.hardware_lines.size(), 2u);
    EXPECT_EQ(joined.hardware_lines[1].label, "Vis de liaison entre meubles");
    EXPECT_EQ(joined.hardware_lines[1].quantity, 3);
}

}  // namespace compute_quote_test
