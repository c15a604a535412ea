/*
 * Exercises the worktop, finishing and handle tools against a demo kitchen. Refusals go straight
 * to a handler, which must return an exact text and leave the project as it was; accepted calls go
 * through `reply`, after which both the JSON answer and `app.project` are checked. Within a test
 * the calls build on one another: settings, generated pieces and undo steps left by one call are
 * what the next one starts from, so reordering them changes the expected values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/state/app.h"
#include "app/tools/dispatcher.h"
#include "app/tools/finishing_tools.h"
#include "app/tools/tool_fixture.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"
#include "platform/test_environment.h"

namespace finishing_tools_test {

using nlohmann::json;
using vq::mcp::ToolResult;

class FinishingTools : public vq::test::ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        // The base set-up comes first because the project is then overwritten. Assigning
        // `app.project` directly bypasses the tools, so the edit is committed here, before a test
        // counts undo steps or undoes anything.
        app.project = vq::demo_kitchen_in_room();
        vq::commit_edit(app);
    }
    // Refused by the handler itself (behind the dispatcher's own checks), the project unchanged.
    void expect_refused(vq::mcp::ToolResult (*handler)(vq::App&, json&), json arguments, const std::string& text) {
        // A full copy, since the handler works on the live `app`. `arguments` is taken by value
        // for a similar reason: the handler receives it by non-const reference, and each caller
        // passes a temporary.
        const vq::Project before = app.project;
        EXPECT_EQ(handler(app, arguments), ToolResult::fail(text)) << arguments.dump();
        EXPECT_TRUE(vq::eq_project(app.project, before)) << arguments.dump();
    }
};

TEST_F(FinishingTools, WorktopsOverTheBaseRowsWithTheirJoints) {
    using vq::mcp::generate_worktop_tool;
    expect_refused(generate_worktop_tool, {{"material", "Chêne massif inconnu"}},
                   "Matériau « Chêne massif inconnu » absent de la bibliothèque.");
    // 200.5 and -1 fall just outside either end of the range, and both overhangs share one
    // message.
    expect_refused(generate_worktop_tool, {{"front_overhang", 200.5}}, "Débords : 0 à 200 mm.");
    expect_refused(generate_worktop_tool, {{"side_overhang", -1}}, "Débords : 0 à 200 mm.");
    expect_refused(generate_worktop_tool, {{"front_overhang", "20"}}, "« front_overhang » doit être un nombre.");
    expect_refused(generate_worktop_tool, {{"corner_joint", "onglet45°"}},
                   "Jonction « onglet45° » inconnue : butt (joint droit), miter (onglet 45°) ou bolted (assemblage "
                   "fraisé).");
    // The panel length is valid here, yet the whole call is refused for its other argument and the
    // 2000 is not stored.
    expect_refused(generate_worktop_tool, {{"panel_length", 2000}, {"depth_tolerance", 0.4}},
                   "« depth_tolerance » : 0,5 à 50 mm.");
    expect_refused(generate_worktop_tool, {{"panel_length", 999}},
                   "Longueur de panneau de 999 mm : 1 000 à 6 000 mm (4 100 en général).");

    // The kitchen's worktop laid by hand stands where a generated one goes.
    expect_refused(generate_worktop_tool, {{"replace", false}},
                   "Plan de travail déjà présent à cet endroit : « Plan de travail ». Rien n'a été généré, pour ne pas "
                   "compter le plan deux fois. Le supprimer, ou relancer avec replace: true pour le remplacer par le "
                   "plan généré.");

    // Counted after the refusals, so the difference checked below belongs to the one accepted
    // call.
    const std::size_t steps = app.history.undo_steps().size();
    // Surrounding spaces and the capital are tolerated in the joint's name, but the inner space
    // matters: "onglet45°" was refused above. A null overhang is accepted like an absent one, and
    // the setting reads 20 afterwards.
    const json worktop = reply("generate_worktop", {{"corner_joint", " Onglet 45° "}, {"front_overhang", nullptr}});
    EXPECT_EQ(worktop["corner_joint"], "miter");
    EXPECT_GT(worktop["generated"].get<int>(), 0);
    // With `replace` left out, the worktop laid by hand gives way, where an explicit false was
    // refused.
    EXPECT_EQ(worktop["replaced"], json::array({"Plan de travail"}));
    EXPECT_EQ(worktop["panel_length_setting"], 4100);
    EXPECT_EQ(app.project.plan_travail.debord_avant, 20);
    EXPECT_EQ(app.project.plan_travail.jonction, vq::JonctionPlan::Onglet);
    // Changing the settings, removing the old worktop and adding the new pieces make a single undo
    // step.
    EXPECT_EQ(app.history.undo_steps().size(), steps + 1);
    for (const json& joint : worktop["joints"]) {
        // The threshold is inclusive: a joint of 450 mm takes 3 bolts, one of 449 mm takes 2.
        EXPECT_EQ(joint["bolts"], joint["length"].get<double>() >= 450 ? 3 : 2) << joint.dump();
    }

    // The guard passes over generated pieces: they are simply replaced.
    const json again = reply("generate_worktop", {{"front_overhang", 30}, {"replace", false}});
    EXPECT_EQ(again["replaced"], json::array());
    EXPECT_EQ(again["generated"], worktop["generated"]);
    EXPECT_EQ(app.project.plan_travail.debord_avant, 30);
    // No accepted call has set the side overhang, and the refused -1 left no trace.
    EXPECT_EQ(app.project.plan_travail.debord_cotes, 0);
}

// The tool names a generated piece whose change by hand it replaces, as the
// window's button does; undo brings the change back.
TEST_F(FinishingTools, RegeneratingWorktopsNamesThePiecesChangedByHand) {
    reply("generate_worktop");
    // A non-zero `auto_signature` tells a generated piece from one laid by hand.
    const auto first =
        std::ranges::find_if(app.project.panels, [](const vq::SimplePanel& p) { return p.auto_signature != 0; });
    ASSERT_NE(first, app.project.panels.end());
    // Name and length are copied out because regenerating replaces the piece that `first` points
    // to.
    const std::string name = first->name;
    const double made = first->length;
    // Only the length changes; `auto_signature` stays, so the piece still counts as generated when
    // the tool runs again.
    first->length = made - 100;
    // Committed as a step of its own, so that the later undo stops at the shortened piece instead
    // of going back past it.
    vq::commit_edit(app);

    const json notes = reply("generate_worktop")["notes"];
    ASSERT_FALSE(notes.empty());
    EXPECT_TRUE(notes.back().get<std::string>().starts_with("« " + name + " » a été régénéré")) << notes;
    reply("undo");
    // Looked up again by name, as the panels have been regenerated and then restored since `first`
    // was found.
    const auto piece =
        std::ranges::find_if(app.project.panels, [&](const vq::SimplePanel& p) { return p.name == name; });
    ASSERT_NE(piece, app.project.panels.end());
    EXPECT_EQ(piece->length, made - 100);
}

// The pieces a call generates are parts of the project: named in the
// interface's language, as the window's button and the refresh name them,
// whatever the call's language; the reply's notes speak the call's.
TEST_F(FinishingTools, GeneratedWorktopsAreNamedInTheInterfacesLanguage) {
    // Must be a named object: a temporary would be destroyed at the end of this statement, before
    // the call below.
    const vq::LanguageOverride english(vq::Language::English);
    // Sheets shorter than the kitchen's run: two pieces and a note on their joint.
    const json worktop = reply("generate_worktop", {{"panel_length", 1500}});
    std::vector<std::string> names;
    for (const vq::SimplePanel& panel : app.project.panels) {
        if (panel.auto_signature != 0) names.push_back(panel.name);
    }
    // The comparison covers order as well as names, so the pieces must be stored in the order they
    // are numbered.
    EXPECT_EQ(names, (std::vector<std::string>{"Plan de travail 1", "Plan de travail 2"}));
    ASSERT_FALSE(worktop["notes"].empty());
    EXPECT_TRUE(worktop["notes"][0].get<std::string>().starts_with("Worktop of ")) << worktop["notes"];
}

TEST_F(FinishingTools, FinishingPartsAreGeneratedAndRemoved) {
    using vq::mcp::generate_finishes_tool;
    expect_refused(generate_finishes_tool, {{"socket_spacing", 5000.5}},
                   "« socket_spacing » = 5000.5 : de 0 à 5000 mm (0 = aucune prise).");
    expect_refused(generate_finishes_tool, {{"light_rail_height", 9}, {"end_panel_thickness", 5.9}},
                   "« end_panel_thickness » = 5.9 : de 6 à 40 mm.");
    expect_refused(generate_finishes_tool, {{"cornice_overhang", true}}, "« cornice_overhang » doit être un nombre.");
    const std::string material = app.project.library.panels.front().name;
    std::string other_case = material;
    // Flips the case of the first letter to show that materials are matched case-sensitively:
    // "Blanc" would become "blanc" and be unknown. This needs a library name that starts with an
    // unaccented letter. The casts avoid passing a negative `char` to the character functions,
    // which is undefined.
    other_case[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(other_case[0])) ==
                                              other_case[0]
                                          ? std::tolower(static_cast<unsigned char>(other_case[0]))
                                          : std::toupper(static_cast<unsigned char>(other_case[0])));
    expect_refused(generate_finishes_tool, {{"backsplash_material", other_case}},
                   "Matériau « " + other_case + " » absent de la bibliothèque.");

    // A flag may be given as the word "yes", whereas the numeric settings refuse other types. 0
    // and 40 are the inclusive ends of their ranges.
    const json finishes = reply("generate_finishes",
                                {{"fillers", "yes"}, {"socket_spacing", 0}, {"end_panel_thickness", 40},
                                 {"backsplash_material", material}});
    EXPECT_TRUE(app.project.finitions.actif);
    EXPECT_TRUE(app.project.finitions.fileurs);
    EXPECT_EQ(app.project.finitions.epaisseur_joue, 40);
    EXPECT_EQ(app.project.finitions.materiau_credence, material);
    json kinds = json::object();
    // Every count is set to zero so that the comparison checks which kinds are reported, not how
    // many pieces this kitchen yields.
    for (const auto& [kind, count] : finishes["counts"].items()) kinds[kind] = 0;
    EXPECT_EQ(kinds, json({{"backsplash", 0}, {"cornice", 0}, {"end_panel", 0}, {"filler", 0}, {"light_rail", 0},
                           {"plinth_return", 0}}));
    int total = 0;
    for (const auto& [kind, count] : finishes["counts"].items()) total += count.get<int>();
    EXPECT_EQ(finishes["elements"].size(), static_cast<std::size_t>(total));
    // Stops the test on an empty result, which would leave the loop below and the removal further
    // down with nothing to check.
    ASSERT_GT(total, 0);
    for (const json& element : finishes["elements"]) EXPECT_EQ(element["sockets"], 0) << element.dump();

    // An empty name clears the stored material, while settings not mentioned, such as the
    // thickness of 40, are kept.
    reply("generate_finishes", {{"backsplash_material", ""}});
    EXPECT_FALSE(app.project.finitions.materiau_credence);

    // Removal ignores the other arguments, keeps the settings and stops following.
    EXPECT_EQ(reply("generate_finishes", {{"remove", true}, {"socket_spacing", "x"}}), json({{"removed", total}}));
    EXPECT_FALSE(app.project.finitions.actif);
    EXPECT_EQ(app.project.finitions.epaisseur_joue, 40);
    // Removing when nothing is left is answered with zero, not refused.
    EXPECT_EQ(reply("generate_finishes", {{"remove", true}}), json({{"removed", 0}}));
}

TEST_F(FinishingTools, HandlesOfTheProjectACabinetAndAFront) {
    using vq::mcp::set_handles_tool;
    const std::size_t steps = app.history.undo_steps().size();
    // Without arguments the tool only reports, so no undo step may appear.
    const json current = reply("set_handles", json::object());
    EXPECT_EQ(app.history.undo_steps().size(), steps);
    ASSERT_FALSE(current["catalogue"].empty());
    ASSERT_FALSE(current["placed"].empty());
    const std::string model = current["catalogue"][0]["name"];
    const json& first = current["catalogue"][0];
    EXPECT_EQ(first["per_metre"], first["kind"] == "Profile");

    std::string names;
    // Rebuilds the list in catalogue order, since the refusal quotes all the names in that order.
    for (const json& entry : current["catalogue"]) names += (names.empty() ? "" : ", ") + entry["name"].get<std::string>();
    expect_refused(set_handles_tool, {{"handle", "Bouton laiton"}},
                   "Poignée « Bouton laiton » absente du catalogue : " + names + ".");
    expect_refused(set_handles_tool, {{"handle", 5}}, "« handle » doit être un nom, \"\" (aucune) ou null (hériter).");
    expect_refused(set_handles_tool, {{"edge_distance", 9.99}}, "edge_distance = 9.99 mm : valeur admise de 10 à 200 mm.");
    expect_refused(set_handles_tool, {{"edge_distance", 50}, {"hole_diameter", 10.5}},
                   "hole_diameter = 10.5 mm : valeur admise de 3 à 10 mm.");
    // Orientation words are case-sensitive, unlike the worktop's joint names.
    expect_refused(set_handles_tool, {{"door_orientation", "Vertical"}}, "door_orientation « Vertical » : vertical ou horizontal.");

    // The drawer base and its drawer zone.
    const auto drawers = std::ranges::find_if(app.project.cabinets, [](const vq::Cabinet& c) {
        const auto* leaf = std::get_if<vq::Leaf>(&c.root.content);
        return leaf != nullptr && std::holds_alternative<std::vector<vq::Drawer>>(leaf->front.value);
    });
    ASSERT_NE(drawers, app.project.cabinets.end());
    const std::uint32_t id = drawers->id;
    const std::uint32_t zone = drawers->root.id;
    // Drawers are numbered from 1, so 0 is refused just as a number past the last would be.
    expect_refused(set_handles_tool, {{"handle", model}, {"cabinet_id", id}, {"zone_id", zone}, {"drawer", 0}},
                   "Tiroir 0 : la zone " + std::to_string(zone) + " compte 3 tiroir(s).");
    expect_refused(set_handles_tool, {{"handle", model}, {"cabinet_id", id}, {"zone_id", 999}},
                   "Zone 999 introuvable dans le meuble " + std::to_string(id) + ".");
    expect_refused(set_handles_tool, {{"handle", model}, {"cabinet_id", 999999}}, "Meuble 999999 introuvable.");

    reply("set_handles", {{"handle", model}, {"cabinet_id", id}, {"zone_id", zone}, {"drawer", 3}});
    const auto& stored = std::get<std::vector<vq::Drawer>>(std::get<vq::Leaf>(app.project.cabinets[drawers - app.project.cabinets.begin()].root.content).front.value);
    // Drawer 3 of the call is index 2 here; its neighbours keep no handle of their own.
    EXPECT_EQ(stored[2].handle, model);
    EXPECT_FALSE(stored[0].handle);

    // The empty name: no handle on the cabinet, the project keeps its model.
    const json cabinet_none = reply("set_handles", {{"handle", ""}, {"cabinet_id", id}, {"edge_distance", 40}});
    const vq::Cabinet& cabinet = *std::ranges::find(app.project.cabinets, id, &vq::Cabinet::id);
    // The field has three states: a name, an empty string for no handle, and no value for
    // inheriting. Comparing with an empty string separates the second from the third.
    EXPECT_EQ(cabinet.fittings.handle, std::string());
    EXPECT_NE(cabinet_none["project_handle"], nullptr);
    EXPECT_EQ(cabinet_none["edge_distance"], 40);
    reply("set_handles", {{"handle", nullptr}, {"cabinet_id", id}});
    EXPECT_FALSE(std::ranges::find(app.project.cabinets, id, &vq::Cabinet::id)->fittings.handle);
    // Without `handle` the cabinet is not read.
    EXPECT_EQ(reply("set_handles", {{"cabinet_id", 999999}, {"edge_distance", 200}})["edge_distance"], 200);
    // Without a cabinet the handle is the project's own, and an empty name is reported back as
    // null.
    EXPECT_EQ(reply("set_handles", {{"handle", ""}})["project_handle"], nullptr);
}

}  // namespace finishing_tools_test
