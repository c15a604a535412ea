// The real program under a virtual display: the Documents tab opened with
// Ctrl+8 on a project of some hundred thousand euros, the cost summary read from
// the texts the frame draws (VQ_TEXTES). Its tax is the nearest cent, as the
// priced documents and the assistant's quote write it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ui/display_run.h"
#include "app/ui/document_window.h"
#include "app/ui/drawn_frame.h"
#include "costing/compute_quote.h"
#include "costing/money.h"
#include "costing/quote_totals.h"
#include "room/project_build.h"

namespace cost_summary_window_test {

namespace fs = std::filesystem;
using vq::test::DrawnFrame;
using vq::test::FrameText;

// The amount drawn on the row of the caption `caption`: the text to its
// right whose height overlaps the caption's; empty when there is none.
std::string amount_beside(const DrawnFrame& frame, const std::string& caption) {
    for (const FrameText& label : frame.texts) {
        if (label.text != caption) continue;
        for (const FrameText& amount : frame.texts) {
            if (amount.x0 > label.x1 && amount.y0 < label.y1 && amount.y1 > label.y0) return amount.text;
        }
    }
    return {};
}

// "Cuisine Martin" priced by area at a price per m² that makes its selling
// price P (cents) leave 0.6 or 0.8 of a cent over an even cent of tax at 20 %:
// the nearest cent is then the one above, P / 5 + 1.
vq::Project large_kitchen(std::int64_t& price) {
    vq::Project kitchen = vq::new_project_document("Cuisine Martin", vq::MarketRegion::France);
    kitchen.cabinets.push_back(
        vq::cabinet_from_template(vq::CabinetTemplate::base_doors, 1, "Bas 600", 600, 820, 560, 100));
    kitchen.library.pricing.panel_mode = vq::PanelMode::AreaWithWaste;
    kitchen.library.pricing.vat_pct = 20;
    for (int step = 0; step < 200; ++step) {
        // Within the prices a project file keeps (100 000 a unit at most).
        for (vq::PanelMaterial& panel : kitchen.library.panels) panel.price_per_m2 = 90000 + step * 0.01;
        const std::vector<vq::CabinetBuild> items = vq::build_item_parts(kitchen);
        price = vq::quote_price_total(vq::compute_quote(kitchen, items));
        if ((price % 5 == 3 || price % 5 == 4) && (price / 5) % 2 == 0) return kitchen;
    }
    price = 0;
    return kitchen;
}

TEST(CostSummaryWindow, ALargeProjectsTaxIsTheNearestCent) {
    vq::test::ScratchFolder work{"cost_summary_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_test_folders(environment, work.path());
    vq::test::write_quiet_start_settings(work.path(), R"(, "niveau": "pro")");
    std::int64_t price = 0;
    const vq::Project kitchen = large_kitchen(price);
    ASSERT_GT(price, 25'000'000);  // above 250 000 €: 50 000 € of tax
    const fs::path project = work.path() / "documents" / "Corvalinde" / "Cuisine Martin.quorde";
    fs::create_directories(project.parent_path());
    ASSERT_TRUE(vq::write_project(kitchen, project));
    vq::test::use_project_file(environment, work.path(), project);

    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::documents_tab_prelude, R"sh(
start_on_project
documents_tab && echo "costed=yes"; settle
drawn "Prix de vente TTC"; settle
cp "$T" "$WORK/summary.txt"
kill -TERM "$pid"; wait "$pid"; echo "exit=$?"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "costed"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "exit"), "0");

    const DrawnFrame summary = vq::test::read_drawn_frame(work.path() / "summary.txt");
    const auto money = [](std::int64_t cents) {
        return vq::test::single_spaced(vq::format_money_cents(vq::Currency::Eur, cents));
    };
    const std::int64_t tax = price / 5 + 1;
    EXPECT_EQ(amount_beside(summary, "Prix de vente HT"), money(price));
    EXPECT_EQ(amount_beside(summary, "TVA"), money(tax));
    EXPECT_EQ(amount_beside(summary, "Prix de vente TTC"), money(price + tax));
}

}  // namespace cost_summary_window_test
