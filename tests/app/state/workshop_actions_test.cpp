// The offcut stock window, the offcuts of a cutting plan and production
// tracking, driven without a window through the application state.

#include "app/state/workshop_actions.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/shell/workshop_stock.h"
#include "app/state/app.h"
#include "core/project/temp_folder.h"
#include "format/language.h"
#include "materials/production_tracking.h"
#include "platform/test_environment.h"

namespace vq {
namespace workshop_actions_test {

using vq::test::ScopedEnvironment;
using vq::test::ScratchFolder;

// Each test gets its own App. LOCALAPPDATA points at a scratch folder before the test body runs,
// so what a test saves stays out of the user's own data. Members are built in the order written,
// so French is chosen before the App exists.
class WorkshopActions : public ::testing::Test {
protected:
    void SetUp() override {
        environment.set("LOCALAPPDATA", scratch.path().string());
        app.project.name = "Cuisine Martin";
    }
    ScratchFolder scratch{"workshop_actions"};
    ScopedEnvironment environment;
    LanguageOverride french{Language::French};
    App app;
};

TEST_F(WorkshopActions, StockTotalsAndDimensions) {
    EXPECT_EQ(offcut_stock_totals({}), "0 chute(s), 0 m²");
    // 1000 × 500 is 0.5 m² and 333 × 333 is 0.110889 m²; the sum 0.610889 is shown with two
    // decimals and a comma.
    const std::vector<Offcut> stock{{1, "Chêne", 1000, 500, "", ""}, {2, "Chêne", 333, 333, "", ""}};
    EXPECT_EQ(offcut_stock_totals(stock), "2 chute(s), 0,61 m²");
    // Rounded to whole millimetres, with 1234.5 going up. The thousands separator is a no-break
    // space, so a plain one would not match.
    EXPECT_EQ(offcut_dimensions_text({3, "Chêne", 1234.5, 600.4, "", ""}), "1\u00A0235 × 600");
}

TEST_F(WorkshopActions, AddingByHandNumbersOrRefuses) {
    // The only offcut has number 4, so the next must be 5: one above the highest, where counting
    // the stock would give 2.
    app.project.nesting.stock = {{4, "Chêne", 800, 400, "", ""}};
    app.offcut_form_material = "Mélaminé";
    // Half a millimetre short of 300 is refused although the width is ample, so nothing is rounded
    // up first. Exactly 300 on both sides passes below.
    app.offcut_form_length = 299.5;
    app.offcut_form_width = 2000;
    add_form_offcut(app);
    EXPECT_TRUE(app.stock_message.starts_with("Chute de ")) << app.stock_message;
    EXPECT_EQ(app.project.nesting.stock.size(), 1u);
    app.offcut_form_length = 300;
    app.offcut_form_width = 300;
    app.offcut_form_location = "rack 1";
    add_form_offcut(app);
    EXPECT_EQ(app.stock_message, "Chute n° 5 ajoutée");
    ASSERT_EQ(app.project.nesting.stock.size(), 2u);
    EXPECT_EQ(app.project.nesting.stock[1], (Offcut{5, "Mélaminé", 300, 300, "rack 1", "Cuisine Martin"}));
    EXPECT_EQ(app.offcut_form_length, 300);  // the form keeps its values
}

TEST_F(WorkshopActions, WorkshopStockSavedAndTakenBackOrRefused) {
    app.project.nesting.stock = {{1, "Chêne", 800, 400, "rack 2", "Dressing"}};
    save_workshop_stock(app);
    EXPECT_EQ(app.stock_message, "Stock de l'atelier enregistré");
    const std::vector<Offcut> saved = app.project.nesting.stock;
    app.project.nesting.stock.clear();
    app.stock_message.clear();
    take_back_workshop_stock(app);
    EXPECT_EQ(app.project.nesting.stock, saved);
    EXPECT_TRUE(app.stock_message.empty());

    // Valid JSON, but the entry has no length or width: the file must be refused, not read with
    // sizes of zero.
    std::ofstream(offcut_stock_path(), std::ios::binary) << R"([{"id": 1, "material": "Chêne"}])";
    app.project.nesting.stock.push_back({2, "Chêne", 900, 500, "", ""});
    const std::vector<Offcut> before = app.project.nesting.stock;
    take_back_workshop_stock(app);
    EXPECT_EQ(app.project.nesting.stock, before);
    EXPECT_TRUE(app.stock_message.starts_with("Stock de l'atelier illisible")) << app.stock_message;

    // Taken back once the file reads again: the refusal is no longer said.
    ASSERT_EQ(save_offcut_stock(saved), "Stock de l'atelier enregistré");
    // save_offcut_stock was not given the app, so the old refusal still stands in stock_message;
    // taking back the stock has to clear it.
    take_back_workshop_stock(app);
    EXPECT_EQ(app.project.nesting.stock, saved);
    EXPECT_TRUE(app.stock_message.empty()) << app.stock_message;
}

TEST_F(WorkshopActions, KeptOffcutsGoToTheStockOnce) {
    app.project.nesting.stock = {{7, "Chêne", 800, 400, "", ""}};
    // Names the material before the ticks are made, because a change of material empties them.
    keep_offcut_ticks_for(app, "Chêne");
    const std::vector<UsableOffcut> offered{{"Chêne", 900, 500}, {"Chêne", 700, 400}, {"Chêne", 650, 350}};
    // Ticks are positions in the offered list: 0 is the 900 × 500 piece, 2 the 650 × 350 one.
    // Position 9 is skipped and not counted, hence a result of 2.
    app.kept_offcuts = {0, 2, 9};  // 9: beyond a list that shrank
    app.offcut_location = "rack 2";
    EXPECT_EQ(put_kept_offcuts_in_stock(app, offered), 2u);
    EXPECT_TRUE(app.kept_offcuts.empty());
    ASSERT_EQ(app.project.nesting.stock.size(), 3u);
    EXPECT_EQ(app.project.nesting.stock[1], (Offcut{8, "Chêne", 900, 500, "rack 2", "Cuisine Martin"}));
    EXPECT_EQ(app.project.nesting.stock[2], (Offcut{9, "Chêne", 650, 350, "rack 2", "Cuisine Martin"}));
    EXPECT_EQ(app.notices.back(), "2 chute(s) mises au stock");

    app.kept_offcuts = {1};
    // Asking again for the material already recorded keeps the tick; another material drops it,
    // since the position would then point into a different list.
    keep_offcut_ticks_for(app, "Chêne");
    EXPECT_EQ(app.kept_offcuts.size(), 1u);
    keep_offcut_ticks_for(app, "Mélaminé");  // another material shown
    EXPECT_TRUE(app.kept_offcuts.empty());
    EXPECT_EQ(app.kept_offcuts_material, "Mélaminé");
}

TEST_F(WorkshopActions, UsedOffcutsListedThenTakenOutOfTheStock) {
    const auto part = [](std::string mark) {
        PlacedPart p;
        p.label = std::move(mark);
        return p;
    };
    OffcutUse use;
    use.offcut_id = 3;
    use.length = 812.6;
    use.width = 400.2;
    // Only neighbouring repeats are merged: 4, 4, 5, 4 becomes "4, 5, 4".
    use.layout.parts = {part("4"), part("4"), part("5"), part("4")};
    EXPECT_EQ(used_offcut_line(use), "Chute n° 3 — 813 × 400 mm : pièces 4, 5, 4");
    use.location = "rack 2";
    EXPECT_EQ(used_offcut_line(use), "Chute n° 3 — 813 × 400 mm (rack 2) : pièces 4, 5, 4");

    // The three offcuts share their size, so the number must decide which ones go. Numbers 3 and 5
    // are used, in the results of two materials, and 4 stays.
    app.project.nesting.stock = {
        {3, "Chêne", 812.6, 400.2, "", ""}, {4, "Chêne", 812.6, 400.2, "", ""}, {5, "Verre", 812.6, 400.2, "", ""}};
    NestingResult oak;
    oak.material = "Chêne";
    oak.offcut_uses = {use};
    NestingResult glass;
    glass.material = "Verre";
    OffcutUse other = use;
    other.offcut_id = 5;
    glass.offcut_uses = {other};
    app.nesting_result = std::vector<NestingResult>{oak, glass};
    EXPECT_EQ(remove_used_offcuts_from_stock(app), 2u);
    EXPECT_EQ(app.project.nesting.stock, (std::vector<Offcut>{{4, "Chêne", 812.6, 400.2, "", ""}}));
    EXPECT_EQ(app.notices.back(), "2 chute(s) retirées du stock");
    // The plan still lists both offcuts, but the stock no longer holds them: a second run removes
    // nothing and still gives a notice.
    EXPECT_EQ(remove_used_offcuts_from_stock(app), 0u);
    EXPECT_EQ(app.notices.back(), "0 chute(s) retirées du stock");
}

TEST_F(WorkshopActions, TrackingTicksAndExport) {
    CutListRow row;
    row.cabinet = "Bas";
    row.name = "Côté";
    row.material = "Chêne";
    row.length = 720;
    row.width = 560;
    row.thickness = 19;
    row.mark = 1;
    row.quantity = 2;
    app.cut_list_rows = {row};
    Cabinet cabinet;
    cabinet.id = 1;
    cabinet.name = "Bas";
    app.project.cabinets = {cabinet};
    std::vector<TrackedPiece> pieces = tracked_pieces(app);
    ASSERT_EQ(pieces.size(), 2u);
    // The header button ticks every shown piece, then unticks them all.
    apply_tracking_changes(app, header_step_changes(pieces, ProductionStep::Cut));
    EXPECT_EQ(app.project.suivi.pieces.size(), 2u);
    // The list is read again because header_step_changes decides from the pieces it is given. Both
    // are now ticked, so it unticks them; the earlier list would tick them again.
    pieces = tracked_pieces(app);
    apply_tracking_changes(app, header_step_changes(pieces, ProductionStep::Cut));
    // A piece with no step left ticked is dropped from the project, not kept as an empty entry.
    EXPECT_TRUE(app.project.suivi.pieces.empty());
    apply_tracking_changes(app, std::vector<TrackingChange>{{"M1-1-2", ProductionStep::Machined, true}});

    const auto path = scratch.path() / "suivi.csv";
    export_tracking_csv(app, path);
    EXPECT_EQ(app.stock_message, "Suivi exporté : " + path.string());
    EXPECT_EQ(app.notices.back(), app.stock_message);
    EXPECT_EQ(test::read_file(path), tracking_csv_text(tracked_pieces(app)));
    // The key's last number picks the second of the row's two pieces. Of the four fields after the
    // material, the third holds the x for Machined.
    EXPECT_NE(test::read_file(path).find("M1-1-2;Bas;Côté;720;560;19;Chêne;;;x;\n"), std::string::npos);

    // The parent folder does not exist; the export must report a failure, not create it.
    export_tracking_csv(app, scratch.path() / "absent" / "suivi.csv");
    EXPECT_TRUE(app.stock_message.starts_with("Export impossible : ")) << app.stock_message;
}

}  // namespace workshop_actions_test
}  // namespace vq
