#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "app/mcp/handover.h"
#include "app/session/project_files.h"
#include "app/shell/settings.h"
#include "app/state/app.h"
#include "app/tools/cutlist_tools.h"
#include "app/tools/dispatcher.h"
#include "app/tools/example_kitchen_fixture.h"
#include "app/tools/tool_result_print.h"
#include "format/display_steps.h"
#include "format/language.h"
#include "nesting/cut_list.h"
#include "platform/folders.h"
#include "platform/test_environment.h"

namespace cutlist_tools_test {


using nlohmann::json;
using vq::mcp::ToolResult;

// Restores the process-wide steps that a test changes.
struct StepGuard {
    vq::DimStep dim = vq::dimension_step();
    vq::CncStep cnc = vq::cnc_step();
    ~StepGuard() {
        vq::set_dimension_step(dim);
        vq::set_cnc_step(cnc);
    }
};

class CutListTools : public vq::test::ExampleKitchenTools {
protected:
    void SetUp() override {
        vq::set_dimension_step(vq::DimStep::HalfMm);
        vq::set_cnc_step(vq::CncStep::TenthMm);
        ExampleKitchenTools::SetUp();
        ASSERT_FALSE(app.cut_list_rows.empty());
        app.history.set_clock([this] { return now; });
    }

    ToolResult run(json arguments, std::string_view name = "get_cutlist") {
        return vq::mcp::dispatch_tool_call(app, name, std::move(arguments));
    }
    json reply(json arguments, std::string_view name = "get_cutlist") {
        return parsed_reply(name, std::move(arguments));
    }

    StepGuard steps;
    double now = 0;
};

TEST(CutListRowsJson, LengthsFollowTheStepAndExcludedRowsVanish) {
    const StepGuard guard;
    vq::CutListRow row;
    row.cabinet = "Bas 1";
    row.name = "Joue";
    row.material = "Chêne";
    row.edges.haut = "ABS 2";
    row.length = 596.3;
    row.width = 596.2;
    row.cut_length = 596.25;
    row.cut_width = -0.4;
    row.thickness = std::numeric_limits<double>::quiet_NaN();
    row.recut_oversize = 2.345;
    row.mark = 4;
    row.quantity = 2;
    row.grain = 1;
    vq::CutListRow excluded = row;
    excluded.excluded = true;
    const vq::CutListRow rows[] = {excluded, row};

    struct Case {
        vq::DimStep step;
        bool exact;
        json lengths;  // length, width, cut_length, cut_width, thickness, recut
    };
    const Case cases[] = {
        {vq::DimStep::HalfMm, false, {596.5, 596.0, 596.5, -0.5, nullptr, 2.5}},
        {vq::DimStep::HalfMm, true, {596.3, 596.2, 596.25, -0.4, nullptr, 2.35}},
        {vq::DimStep::OneMm, false, {596.0, 596.0, 596.0, 0.0, nullptr, 2.0}},
        {vq::DimStep::TenthMm, false, {596.3, 596.2, 596.3, -0.4, nullptr, 2.3}},
    };
    for (const Case& c : cases) {
        vq::set_dimension_step(c.step);
        const std::vector<json> full = vq::mcp::cut_list_rows_json(rows, true, c.exact);
        const std::vector<json> summary = vq::mcp::cut_list_rows_json(rows, false, c.exact);
        ASSERT_EQ(full.size(), 1u);
        ASSERT_EQ(summary.size(), 1u);
        const json& f = full[0];
        EXPECT_EQ((json{f["length"], f["width"], f["cut_length"], f["cut_width"], f["thickness"], f["recut"]}), c.lengths);
        EXPECT_EQ(summary[0], (json{4, "Joue", c.lengths[0], c.lengths[1], c.lengths[2], c.lengths[3], nullptr, 2,
                                    "Length", {"ABS 2", nullptr, nullptr, nullptr}, "Chêne", "Bas 1"}));
        EXPECT_EQ(f["edges"], (json{{"bottom", nullptr}, {"left", nullptr}, {"right", nullptr}, {"top", "ABS 2"}}));
        EXPECT_EQ(f["number"], 4);
    }
    vq::set_dimension_step(vq::DimStep::OneMm);
    row.length = 596.5;
    EXPECT_EQ(vq::mcp::cut_list_rows_json(std::span(&row, 1), true, false)[0]["length"], 597.0);
}

TEST_F(CutListTools, RepliesCarryTheSettingsAndOnlyTheTablesAsked) {
    std::uint64_t pieces = 0;
    for (const vq::CutListRow& row : app.cut_list_rows) pieces += row.excluded ? 0 : row.quantity;
    const vq::Project before = app.project;

    const json plain = reply(json::object());
    EXPECT_EQ(plain["total_pieces"], pieces);
    EXPECT_EQ(plain["dim_step"], "0.5");
    EXPECT_EQ(plain["cnc_step"], "0.1");
    EXPECT_EQ(plain["lines"]["columns"].size(), 12u);
    EXPECT_TRUE(plain.contains("units"));
    for (const char* table : {"edge_matching", "drawer_systems", "hinge_chart", "shelf_spans"}) {
        EXPECT_FALSE(plain.contains(table)) << table;
    }
    EXPECT_FALSE(app.history.can_undo());
    EXPECT_TRUE(vq::eq_project(app.project, before));

    const json spans = reply({{"shelf_spans", nullptr}});
    EXPECT_TRUE(spans.contains("shelf_spans"));
    EXPECT_FALSE(spans.contains("hinge_chart"));
    EXPECT_FALSE(app.history.can_undo());

    const json full = reply({{"detail", "full"}, {"limit", 0}});
    for (const char* table : {"edge_matching", "drawer_systems", "hinge_chart", "shelf_spans"}) {
        EXPECT_TRUE(full.contains(table)) << table;
    }
    EXPECT_FALSE(full.contains("units"));
    EXPECT_EQ(full["lines"].size(), full["page"]["total"]);
    EXPECT_EQ(full["lines"][0]["number"], plain["lines"]["rows"][0][0]);
}

TEST_F(CutListTools, SettingsApplyInOrderAndStopAtTheFirstRefusal) {
    vq::PanelMaterial& panel = app.project.library.panels.front();
    panel.thickness = 19;
    const std::string name = panel.name;
    struct Case {
        json arguments;
        std::string failure;
    };
    const Case cases[] = {
        {{{"dim_step", "0.25"}}, "dim_step « 0.25 » : valeurs possibles 0.5, 0.1 ou 1."},
        {{{"cnc_step", "0.01"}, {"edge_trim", "2"}}, "« edge_trim » doit être un nombre."},
        {{{"edge_matching", {{"hidden", 0}, {"front", "2"}}}}, "« front » doit être un nombre."},
        {{{"recut_oversize", true}}, "« recut_oversize » doit être un nombre."},
        {{{"groove_depths", {{name, 19}}}},
         "Rainure de 19 mm dans « " + name + " » (19 mm) : choisissez entre 1 et 18 mm, ou null pour la valeur d'atelier."},
        {{{"groove_depths", {{name + " ", 5}}}}, "Matériau « " + name + "  » introuvable dans la bibliothèque."},
        {{{"recut_materials", {{"inconnu", true}}}}, "Matériau « inconnu » introuvable dans la bibliothèque."},
        // Settings read before the refused one are not kept either.
        {{{"edge_trim", 0.5}, {"project_reference", "Réf. 12"}, {"recut_materials", {{"inconnu", true}}}},
         "Matériau « inconnu » introuvable dans la bibliothèque."},
        {{{"shelf_spans", {{"particle", json::array()}}}},
         "shelf_spans : lignes non vides, épaisseurs et portées positives, coefficients positifs, raidisseur et seuil "
         "d'erreur ≥ 1, flèche > 0."},
        {{{"shelf_spans", {{"stiffener_factor", 0.9}}}},
         "shelf_spans : lignes non vides, épaisseurs et portées positives, coefficients positifs, raidisseur et seuil "
         "d'erreur ≥ 1, flèche > 0."},
        {{{"hinge_chart", {{"by_height", {{900, 1}}}}}},
         "hinge_chart : paliers non vides, valeurs positives et au moins 2 charnières par palier ; grid_pitch ≥ 0 (0 = "
         "sans calage)."},
        {{{"drawer_systems",
           {{{"name", "Tiroir"}, {"metal_box", false}, {"side_clearance", 45}, {"length_deduction", 10},
             {"lengths", {450}}, {"side_heights", {86}}}}}},
         "Système de tiroir « Tiroir » : nom non vide, jeu latéral de 0 à 40 mm (reçu 45), longueurs et hauteurs "
         "positives requises."},
        {{{"drawer_systems",
           {{{"name", "Bois"}, {"metal_box", false}, {"side_clearance", 5}, {"length_deduction", 10},
             {"lengths", {450}}, {"side_heights", {86}}, {"back_width_deduction", 60}}}}},
         "Système de tiroir « Bois » : déductions du coffre métal de 0 à 200 mm, dos au moins aussi étroit que le "
         "fond (reçu fond = intérieur − 75, dos = intérieur − 60, fond = coulisse − 24)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.dump());
        const vq::Project before = app.project;
        // Straight to the handler: the dispatcher's bounds refuse some of these first.
        json arguments = c.arguments;
        EXPECT_EQ(vq::mcp::get_cutlist_tool(app, arguments), ToolResult::fail(c.failure));
        EXPECT_TRUE(vq::eq_project(app.project, before));
    }
    const auto handled = [&](json arguments) { return vq::mcp::get_cutlist_tool(app, arguments); };
    // The step given before the refused trim stays saved; a number is no step.
    EXPECT_EQ(app.settings.cnc_step, vq::CncStep::HundredthMm);
    EXPECT_EQ(vq::load_settings().cnc_step, vq::CncStep::HundredthMm);
    // `front` is read before `hidden`, so its refusal left `hidden` alone;
    // given alone, `hidden` changes and a text for `auto` is passed over.
    EXPECT_EQ(app.project.library.edge_matching.hidden, 0.4);
    EXPECT_TRUE(handled({{"edge_matching", {{"hidden", 0}, {"auto", "non"}}}}).ok());
    EXPECT_EQ(app.project.library.edge_matching, (vq::EdgeMatching{true, 2.0, 0.8, 0.0}));
    EXPECT_TRUE(handled({{"dim_step", 0.5}}).ok());

    // Tables that cannot be read are refused with the reader's own words.
    EXPECT_TRUE(handled({{"drawer_systems", nullptr}}).failure.starts_with("drawer_systems invalide : "));
    EXPECT_TRUE(handled({{"shelf_spans", {{"particle", {{{"thickness", 19}, {"spans", {900, 850}}}}}}}})
                    .failure.starts_with("shelf_spans invalide : "));
    EXPECT_TRUE(handled({{"hinge_chart", {{"by_weight", {{6, 2.5}}}}}}).failure.starts_with("hinge_chart invalide : "));
}

TEST_F(CutListTools, DrawerSystemRefusalsReachAnAssistantInTheLanguageOfItsCall) {
    const json wooden = {{"name", "Bois"},         {"metal_box", false}, {"side_clearance", 5},
                         {"length_deduction", 10}, {"lengths", {450}},   {"side_heights", {86}}};
    json deductions = wooden;
    deductions["back_width_deduction"] = 60;
    json runner = wooden;
    runner["runner"] = "Fantôme";
    json undermount = wooden;
    undermount["undermount"] = {
        {"notch_width", 0},        {"notch_height", 10},      {"hook_diameter", 6},           {"hook_depth", 10},
        {"hook_edge", 37},         {"hook_height", 11},       {"under_bottom_clearance", 12}, {"top_clearance", 7},
        {"screw_above_bottom", 6}, {"max_side_thickness", 16}};
    std::string known;
    for (const vq::RunnerDef& def : app.project.library.hardware.runners)
        known += (known.empty() ? "" : ", ") + def.name;
    const std::pair<json, std::string> cases[] = {
        {deductions,
         "Drawer system “Bois”: metal box deductions from 0 to 200 mm, back at least as narrow as the bottom (received "
         "bottom = interior − 75, back = interior − 60, bottom = runner − 24)."},
        {runner, "Drawer system “Bois”: runner “Fantôme” not in the hardware. Known runners: " + known + "."},
        {undermount,
         "Drawer system “Bois”: concealed runner dimensions from 0 to 80 mm (received notch 0 × 10, hook Ø6 × 10 at 37 "
         "from the side and 11 above the notch)."},
    };
    for (const auto& [system, english] : cases) {
        json arguments = {{"drawer_systems", {system}}};
        const std::string french = vq::mcp::get_cutlist_tool(app, arguments).failure;
        EXPECT_EQ(vq::mcp::translated_failure(french, vq::Language::English), english) << french;
    }
    json arguments = {{"drawer_systems", {runner}}};
    EXPECT_EQ(
        vq::mcp::translated_failure(vq::mcp::get_cutlist_tool(app, arguments).failure, vq::Language::German),
        "Schubkastensystem „Bois“: Führung „Fantôme“ fehlt in den Beschlägen. Bekannte Führungen: " + known + ".");
}

// A table that cannot be read is refused with the form it expects; the
// whole sentence is in the call's language, the form as JSON is not words.
TEST_F(CutListTools, UnreadableTablesAreRefusedWholeInTheLanguageOfTheCall) {
    const std::pair<json, std::string> cases[] = {
        {{{"drawer_systems", nullptr}},
         "Invalid drawer_systems: wrong type: null received, list expected. Expected: [{\"name\", \"metal_box\", "
         "\"side_clearance\", \"length_deduction\", \"lengths\", \"side_heights\"}]."},
        {{{"shelf_spans", {{"particle", {{{"thickness", 19}, {"spans", {900, 850}}}}}}}}, "Invalid shelf_spans: "},
        {{{"hinge_chart", {{"height_step", nullptr}}}}, "Invalid hinge_chart: "},
    };
    // As a call runs: its reading errors are worded in its language.
    const auto refusal = [&](const json& arguments, vq::Language language) {
        const vq::LanguageOverride during_call(language);
        json call = arguments;
        return vq::mcp::translated_failure(vq::mcp::get_cutlist_tool(app, call).failure, language);
    };
    for (const auto& [arguments, english] : cases) {
        const std::string translated = refusal(arguments, vq::Language::English);
        EXPECT_TRUE(translated.starts_with(english)) << translated;
        EXPECT_EQ(translated.find("Attendu"), std::string::npos) << translated;
        EXPECT_NE(translated.find(". Expected: "), std::string::npos) << translated;
        const std::string german = refusal(arguments, vq::Language::German);
        EXPECT_NE(german.find(" ungültig: "), std::string::npos) << german;
        EXPECT_NE(german.find(". Erwartet: "), std::string::npos) << german;
    }
}

TEST_F(CutListTools, AcceptedSettingsAreOneUndoStepAndShowInTheRows) {
    const std::string name = app.project.library.panels.front().name;
    const json drawers = {{{"name", "Nouveau"}, {"metal_box", true}, {"side_clearance", 13}, {"length_deduction", 10},
                           {"lengths", {450, 500}}, {"side_heights", {86}}}};
    const std::size_t systems = app.project.library.hardware.drawer_systems.size();
    const json result = reply({{"dim_step", "1"},
                               {"edge_trim", 0.5},
                               {"project_reference", "  D-12  "},
                               {"shelf_clearance", 2},
                               {"drawer_systems", drawers},
                               {"shelf_spans", {{"deflection", 250}}},
                               {"hinge_chart", {{"grid_pitch", 0}}},
                               {"groove_depths", {{name, 9.5}}},
                               {"recut_materials", {{name, "oui"}}}});
    EXPECT_EQ(result["dim_step"], "1");
    EXPECT_EQ(result["edge_trim"], 0.5);
    for (const json& row : result["lines"]["rows"]) EXPECT_EQ(row[2].get<double>(), std::round(row[2].get<double>()));
    EXPECT_EQ(result["shelf_spans"]["deflection"], 250.0);
    EXPECT_EQ(result["hinge_chart"]["grid_pitch"], 0.0);
    const vq::MaterialLibrary& library = app.project.library;
    EXPECT_EQ(app.project.info.reference, "D-12");
    ASSERT_EQ(library.hardware.drawer_systems.size(), systems + 1);
    EXPECT_EQ(library.hardware.drawer_systems.back().bottom_width_deduction, 75);
    EXPECT_EQ(library.panels.front().groove_depth, 9.5);
    EXPECT_FALSE(library.panels.front().recut);
    EXPECT_EQ(vq::dimension_step(), vq::DimStep::OneMm);
    EXPECT_TRUE(app.history.can_undo());

    // The same system again replaces it in place.
    now += 10;
    json changed = drawers;
    changed[0]["side_clearance"] = 12;
    reply({{"drawer_systems", changed}});
    EXPECT_EQ(library.hardware.drawer_systems.size(), systems + 1);
    EXPECT_EQ(library.hardware.drawer_systems.back().side_clearance, 12);

    // A refused detail comes after the commit: the clearance is recorded all the same.
    now += 10;
    EXPECT_EQ(run({{"shelf_clearance", 3}, {"detail", "all"}}),
              ToolResult::fail("[-32602] detail « all » : valeurs possibles summary (défaut) ou full."));
    ASSERT_TRUE(vq::mcp::dispatch_tool_call(app, "undo", json::object()).ok());
    EXPECT_EQ(app.project.library.shelf_clearance, 2);
}

TEST_F(CutListTools, MaterialsAreFilteredFoldedAndPaged) {
    vq::MaterialLibrary& library = app.project.library;
    library.panels.clear();
    library.edges.clear();
    vq::PanelMaterial oak;
    oak.name = "Chêne naturel";
    oak.kind = vq::PanelKind::Melamine;
    oak.color = {1.0f, 0.5f, 2.0f};
    vq::PanelMaterial mdf;
    mdf.name = "Médium";
    mdf.kind = vq::PanelKind::Mdf;
    mdf.reference = "REF-CHENE";
    vq::PanelMaterial hidden = oak;
    hidden.name = "Chêne décor";
    hidden.excluded = true;
    library.panels = {oak, mdf, hidden};
    vq::EdgeMaterial band;
    band.name = "chêne 2 mm";
    band.kind = vq::EdgeKind::Melamine;
    library.edges = {band};

    const auto names = [&](json arguments) {
        json listed = json::array();
        const json answer = reply(std::move(arguments), "list_materials");
        for (const json& row : answer["materials"]["rows"]) listed.push_back(row[1]);
        return listed;
    };
    struct Case {
        json arguments;
        json names;
    };
    const Case cases[] = {
        {json::object(), {"Chêne naturel", "Médium", "chêne 2 mm"}},
        {{{"query", "Chene"}}, {"Chêne naturel", "Médium", "chêne 2 mm"}},
        {{{"query", "naturel"}}, {"Chêne naturel"}},
        {{{"query", 3}}, {"Chêne naturel", "Médium", "chêne 2 mm"}},
        {{{"query", ""}}, {"Chêne naturel", "Médium", "chêne 2 mm"}},
        {{{"category", "Panels"}}, {"Chêne naturel", "Médium"}},
        {{{"category", "EDGES"}}, {"chêne 2 mm"}},
        {{{"category", "Mélaminé"}}, {"Chêne naturel", "chêne 2 mm"}},
        {{{"category", "MDF"}}, {"Médium"}},
        {{{"category", "contreplaqué"}}, json::array()},
        {{{"category", ""}}, json::array()},
    };
    for (const Case& c : cases) EXPECT_EQ(names(c.arguments), c.names) << c.arguments.dump();

    const json summary = reply(json::object(), "list_materials");
    EXPECT_EQ(summary["materials"]["rows"][2], (json{"edge", "chêne 2 mm", "melamine", 0.0, 0.0, nullptr, nullptr}));
    EXPECT_EQ(summary["price"], "panel : prix au m², edge : prix au mètre");
    EXPECT_EQ(summary["currency"], "EUR");
    const json full = reply({{"detail", "full"}}, "list_materials");
    EXPECT_EQ(full["materials"][0].size(), 15u);
    EXPECT_EQ(full["materials"][0]["color"], "#FF80FF");
    EXPECT_EQ(full["materials"][2].size(), 6u);
    EXPECT_FALSE(full.contains("price"));

    for (int i = 0; i < 100; ++i) {
        band.name = "Chant " + std::to_string(i);
        library.edges.push_back(band);
    }
    const json first = reply(json::object(), "list_materials");
    EXPECT_EQ(first["materials"]["rows"].size(), 60u);
    EXPECT_EQ(first["page"]["next_offset"], 60);
}

}  // namespace cutlist_tools_test
