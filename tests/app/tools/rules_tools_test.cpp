/*
 * Exercises the assistant's tools for business rules, project checks, clearances, plinths and
 * drawer heights, mostly through their JSON answers. Three promises recur: a successful change is
 * one undo step, a call that changes nothing records none, and a refusal comes with an exact text.
 * Many tests therefore count undo steps around a call, which makes the order of commits and calls
 * matter. Another group sets a language for the duration of a call and separates what is told to
 * the caller from what is stored in the project.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/mcp/handover.h"
#include "app/tools/assistant_edit_fixture.h"
#include "app/tools/rules_tools.h"
#include "app/wide_bookcase_kitchen.h"
#include "bilan/business_rules.h"
#include "finishing/signatures.h"
#include "model/project.h"

namespace rules_tools_test {

using nlohmann::json;

using vq::test::kitchen_with_wide_bookcase;

class RulesTools : public vq::test::AssistantEdit {};

TEST_F(RulesTools, GetRulesListsEveryRuleOrOneFamily) {
    const json all = reply("get_rules");
    // The count and the first and last keys pin the list and its order. Adding a rule means
    // updating this number and the other two places in this file that expect 33.
    ASSERT_EQ(all["rules"].size(), 33u);
    EXPECT_EQ(all["rules"].front()["key"], "portee.fleche");
    EXPECT_EQ(all["rules"].back()["key"], "ergonomie.tiroir_bas");
    for (const json& rule : all["rules"]) {
        EXPECT_EQ(rule["value"], rule["default"]) << rule;
        EXPECT_EQ(rule["modified"], false);
        EXPECT_EQ(rule["source"], "usage courant");
    }
    const json ergonomics = reply("get_rules", {{"group", "ergonomics"}});
    EXPECT_EQ(ergonomics["rules"].size(), 7u);
    // The ergonomics block comes back whole whichever family is asked for. The group only filters
    // the list of rules.
    EXPECT_EQ(ergonomics["ergonomics"], all["ergonomics"]);
    EXPECT_EQ(ergonomics["ergonomics"]["zones"].size(), 3u);
    // An unmatched group gives an empty list and not a failure.
    EXPECT_EQ(reply("get_rules", {{"group", "Spans"}})["rules"], json::array());

    app.project.library.hardware.ergonomie.taille = 1001;
    app.project.library.hardware.ergonomie.coef_plan = 0.5;
    // 1001 × 0.5 = 500.5, reported as 501, so the recommended height is rounded to a whole
    // millimetre with the half going up.
    EXPECT_EQ(reply("get_rules")["ergonomics"]["recommended_worktop"], 501.0);
}

TEST_F(RulesTools, SetRulesAppliesAllOrNothingAsOneUndoStep) {
    const vq::Project before = app.project;
    // The same key is both reset and given a value. The reset is applied first, since 1850 is what
    // remains afterwards. The count of 2 is one reset plus one value; the number 12 in the reset
    // list is no key and adds nothing, not even to ignored_keys.
    const json changed =
        reply(&vq::mcp::set_rules_tool, {{"values", {{"ergonomie.taille", 1850}}}, {"reset", {"ergonomie.taille", 12}}});
    EXPECT_EQ(changed["changed"], 2);
    EXPECT_EQ(changed["undo"], "annulable par undo");
    EXPECT_EQ(changed["ignored_keys"], json::array());
    EXPECT_EQ(changed["rules"].size(), 33u);
    const json read = reply("get_rules", {{"group", "ergonomics"}});
    const auto taille = std::ranges::find_if(read["rules"], [](const json& r) { return r["key"] == "ergonomie.taille"; });
    EXPECT_EQ((*taille)["value"], 1850.0);
    EXPECT_EQ((*taille)["modified"], true);
    // The reset and the value together make a single step, so the one undo below restores the
    // starting project.
    EXPECT_EQ(undo_steps(), 1u);
    reply("undo");
    EXPECT_TRUE(vq::eq_project(app.project, before));
    EXPECT_EQ(reply("set_rules", {{"values", {{"ergonomie.taille", 1850}}}})["changed"], 1);

    struct Case {
        json arguments;
        std::string text;
    };
    // As a bare string, "ALL" is not the word "all" and counts as no request. Inside a list, "all"
    // is looked up as a rule key and refused. In the last case a valid value precedes one of the
    // wrong type, and the whole call is refused.
    const Case cases[] = {
        {json::object(), "Donnez au moins values, reset ou import_json."},
        {{{"values", json::object()}}, "Donnez au moins values, reset ou import_json."},
        {{{"reset", "ALL"}}, "Donnez au moins values, reset ou import_json."},
        {{{"reset", {"all"}}}, "Règle « all » inconnue. Consultez la liste dans Options → Règles métier."},
        {{{"values", {{"ergonomie.taille", 1850}, {"ergonomie.coef_plan", "0.55"}}}},
         "Règle « ergonomie.coef_plan » : nombre attendu."},
    };
    for (const Case& c : cases) EXPECT_EQ(refusal(&vq::mcp::set_rules_tool, c.arguments), c.text) << c.arguments;
    EXPECT_TRUE(refusal("set_rules", {{"import_json", ""}}).starts_with("Fichier de règles illisible"));
}

TEST_F(RulesTools, ResettingEveryRuleCountsThemAllYetRecordsNothingWhenNothingChanged) {
    const json reset = reply("set_rules", {{"reset", "all"}});
    // The count is the number of rules reset, not the number that differed. All of them were at
    // their defaults already, so the history stays empty.
    EXPECT_EQ(reset["changed"], 33);
    EXPECT_EQ(undo_steps(), 0u);
    const json imported = reply("set_rules", {{"import_json", R"({"format":"corvalinde-regles","version":1,"regles":{"inconnue.x":3}})"}});
    EXPECT_EQ(imported["changed"], 0);
    // An unknown key in an imported file does not refuse the import. It is handed back, so the
    // caller can see what was left out.
    EXPECT_EQ(imported["ignored_keys"], json::array({"inconnue.x"}));
}

TEST_F(RulesTools, ChecksKeepTheirIdsAndEachFixIsOneUndoStep) {
    open(kitchen_with_wide_bookcase());
    const json first = reply("get_checks");
    // The caller passes these ids back to fix_check in a later call, so they must not change
    // between two reads of the same project.
    EXPECT_EQ(reply("get_checks"), first) << "same ids, same order";
    EXPECT_EQ(first["count"], first["checks"].size());
    const json errors = reply("get_checks", {{"level", "error"}});
    for (const json& check : errors["checks"]) EXPECT_EQ(check["level"], "error");

    // The ids are gathered before any correction is applied, because each success changes the list
    // of findings.
    std::vector<std::string> fixable;
    for (const json& check : first["checks"]) {
        if (!check["fixes"].empty()) fixable.push_back(check["id"]);
    }
    ASSERT_FALSE(fixable.empty()) << first;
    int applied = 0;
    for (const std::string& id : fixable) {
        // Taken again for each id, so the check below measures this correction alone.
        const std::size_t steps = undo_steps();
        // The added spaces show that the id is trimmed before it is looked up.
        const vq::mcp::ToolResult result = call("fix_check", {{"id", " " + id + " "}});
        if (!result.ok()) {
            // Another correction may already have cleared it; a failure records nothing.
            EXPECT_EQ(undo_steps(), steps) << result.failure;
            continue;
        }
        const json answer = json::parse(result.contents.front().text);
        EXPECT_EQ(answer["still_present"], false);
        EXPECT_EQ(answer["remaining"], app.findings.size());
        EXPECT_EQ(undo_steps(), steps + 1) << id;
        ++applied;
    }
    // Failures are tolerated in the loop, so without this the test would pass even if no
    // correction ever worked.
    EXPECT_GT(applied, 0);
}

TEST_F(RulesTools, FixCheckRefusals) {
    open(kitchen_with_wide_bookcase());
    const json checks = reply("get_checks");
    std::string plain;
    std::string fixable;
    std::size_t fixes = 0;
    // Keeps the first alert of each sort: one without a correction and one with at least one,
    // along with how many it offers.
    for (const json& check : checks["checks"]) {
        if (check["fixes"].empty() && plain.empty()) plain = check["id"];
        if (!check["fixes"].empty() && fixable.empty()) {
            fixable = check["id"];
            fixes = check["fixes"].size();
        }
    }
    ASSERT_FALSE(fixable.empty());
    EXPECT_EQ(refusal(&vq::mcp::fix_check_tool, {{"id", "  "}}), "id : identifiant d'alerte (get_checks) ou \"all\" attendu.");
    // Only the lower-case word "all" is special. In capitals it is searched for as an ordinary id.
    EXPECT_EQ(refusal("fix_check", {{"id", "ALL"}}),
              "Alerte « ALL » introuvable : elle est peut-être déjà corrigée ; relancez get_checks.");
    // Corrections count from 0, so their number is itself the first index out of range. With 2
    // corrections, index 2 is refused and the text offers 0 to 1. The alert was chosen with at
    // least one, so fixes - 1 cannot wrap below zero.
    EXPECT_EQ(refusal("fix_check", {{"id", fixable}, {"fix", fixes}}),
              "Correction " + std::to_string(fixes) + " inexistante : l'alerte « " + fixable + " » en propose " +
                  std::to_string(fixes) + " (0 à " + std::to_string(fixes - 1) + ").");
    // The kitchen need not contain an alert without a correction, so this part runs only if one
    // was found.
    if (!plain.empty()) {
        EXPECT_TRUE(refusal("fix_check", {{"id", plain}}).starts_with("L'alerte « " + plain + " » n'a pas de correction"));
    }
}

// Needs no project, since the translation works on the text alone. The sentence is translated
// around its variable parts: the title of the correction stays in French, and the reason at the
// end, already in English, is kept as it is.
TEST(FixCheckTexts, AFixThatLeavesItsAlertIsToldInTheCallsLanguage) {
    EXPECT_EQ(vq::mcp::translated_failure("La correction « Ajouter une hotte » n'a pas fait disparaître l'alerte ; le "
                                          "projet est laissé tel quel. Hob without a hood.",
                                          vq::Language::English),
              "Fix “Ajouter une hotte” did not make the alert go away; the project is left as it was. Hob without a hood.");
}

TEST_F(RulesTools, DrawerHeightRefusalsReachAnAssistantInTheLanguageOfItsCall) {
    vq::Project project = vq::new_named_project("Tiroirs");
    project.cabinets.push_back(vq::example_drawer_base(1));
    open(std::move(project));
    const std::pair<json, std::string> cases[] = {
        {{{"cabinet_id", 1}, {"preset", "quatre"}},
         "Unknown drawer preset “quatre”: casserolier, equal3 or graduated4."},
        {{{"cabinet_id", 1}, {"heights", json::array()}},
         "drawer_heights: 0 values; give 1 to 20 front heights (null = share of the rest)."},
    };
    for (const auto& [arguments, english] : cases) {
        // The refusal is produced in French and translated afterwards from its text, so the French
        // wording and its translation pattern have to be changed together.
        const std::string french = refusal(&vq::mcp::set_drawer_heights_tool, arguments);
        EXPECT_EQ(vq::mcp::translated_failure(french, vq::Language::English), english) << arguments;
    }
}

// A height or preset that the cabinet's description does not read is told in
// the words of the call's language, as the other cabinet tools tell it.
TEST_F(RulesTools, DrawerHeightsOfTheWrongKindAreToldInTheCallsWords) {
    vq::Project project = vq::new_named_project("Tiroirs");
    project.cabinets.push_back(vq::example_drawer_base(1));
    open(std::move(project));
    const struct {
        json arguments;
        std::string french;
        std::string english;
    } cases[] = {
        {{{"cabinet_id", 1}, {"heights", {150, "a"}}},
         "Paramètres invalides : type incorrect : texte a reçu, nombre attendu",
         "Invalid parameters: wrong type: text a received, number expected"},
        {{{"cabinet_id", 1}, {"preset", 5}},
         "Paramètres invalides : type incorrect : nombre 5 reçu, texte attendu",
         "Invalid parameters: wrong type: number 5 received, text expected"},
    };
    for (const auto& [arguments, french, english] : cases) {
        // Asked for in French first, before the override exists. The override then lasts until the
        // end of this pass, so the next case starts in French again. Unlike the test above, the
        // English text comes straight from the call, without translated_failure.
        EXPECT_EQ(refusal("set_drawer_heights", arguments), french) << arguments;
        const vq::LanguageOverride call_language(vq::Language::English);
        EXPECT_EQ(refusal("set_drawer_heights", arguments), english) << arguments;
    }
}

// Fronts that leave height over are told among the drawer messages in every
// language of the call, not only when the report is in French.
TEST_F(RulesTools, DrawerMessagesListTheGapLeftInTheCallsLanguage) {
    vq::Project project = vq::new_named_project("Tiroirs");
    project.cabinets.push_back(vq::example_drawer_base(1));
    open(std::move(project));
    // The first height differs from case to case (150, 160, 170), so every call asks for heights
    // other than those set by the one before. The sums of 450, 460 and 470 all leave part of the
    // front uncovered.
    const struct {
        vq::Language language;
        std::vector<double> heights;
        std::string opening;
    } cases[] = {
        {vq::Language::French, {150, 150, 150}, "Les façades de tiroir ("},
        {vq::Language::English, {160, 150, 150}, "The drawer fronts ("},
        {vq::Language::German, {170, 150, 150}, "Die Schubkastenfronten ("},
    };
    for (const auto& [language, heights, opening] : cases) {
        const vq::LanguageOverride call_language(language);
        const json answer = reply("set_drawer_heights", {{"cabinet_id", 1}, {"heights", heights}});
        // Checked before the first message is read, because [] on a const json array does not
        // check the index.
        ASSERT_EQ(answer["drawer_messages"].size(), 1u) << answer;
        EXPECT_TRUE(answer["drawer_messages"][0].get<std::string>().starts_with(opening)) << answer["drawer_messages"];
    }
}

TEST_F(RulesTools, FixingEverythingIsOneStepPerCorrection) {
    open(kitchen_with_wide_bookcase());
    const json answer = reply("fix_check", {{"id", "all"}});
    EXPECT_GT(answer["applied"].get<int>(), 0);
    // The count of steps equals the number applied because the freshly opened project has no steps
    // of its own.
    EXPECT_EQ(undo_steps(), answer["applied"].get<std::size_t>());
    EXPECT_EQ(answer["remaining"], app.findings.size());
}

// A correction that changes nothing is not counted: as many undo steps as
// counted take back the corrections only, never the edit before them.
TEST_F(RulesTools, ACorrectionThatChangesNothingIsNotCounted) {
    open(vq::test::bookcases_beside_appliances());
    // A visible edit placed just before the corrections. If the answer counted one correction too
    // many, undoing that many steps would take this name back too.
    app.project.name = "Édité avant";
    ASSERT_TRUE(vq::commit_edit(app));
    const std::size_t steps = undo_steps();
    const json answer = reply("fix_check", {{"id", "all"}});
    const std::size_t applied = answer["applied"].get<std::size_t>();
    EXPECT_EQ(undo_steps(), steps + applied);
    // Undoes exactly as many steps as were reported, which is what a caller relying on the count
    // would do.
    for (std::size_t i = 0; i < applied; ++i) ASSERT_TRUE(vq::undo_edit(app));
    EXPECT_EQ(app.project.name, "Édité avant");
}

TEST_F(RulesTools, ClearancesAreSetPerCabinetAndShelfPlayPerProject) {
    const std::uint32_t first = app.project.cabinets.front().id;
    const json doors = reply("set_clearances", {{"doors", 2}, {"drawers", 3}});
    // Without cabinet_ids the clearances go to every cabinet. The single doors value fills the
    // overlay, inset and leaf gaps together.
    for (const vq::Cabinet& cabinet : app.project.cabinets) {
        EXPECT_EQ(cabinet.doors.overlay_gap, 2);
        EXPECT_EQ(cabinet.doors.inset_gap, 2);
        EXPECT_EQ(cabinet.doors.leaf_gap, 2);
        EXPECT_EQ(cabinet.drawer_fronts.between_gap, 3);
    }
    // The reply gives 1.5 where the stored gap between drawer fronts is 3, so this figure must not
    // be read as the stored field.
    EXPECT_EQ(doors["cabinets"][0]["drawers"], 1.5);
    EXPECT_EQ(undo_steps(), 1u);

    // With cabinet_ids the shelf play becomes the cabinet's own and the project's value stays at
    // 1. Without them the next call changes the project's value, and this cabinet still keeps its
    // 2.
    const json own = reply("set_clearances", {{"cabinet_ids", {first}}, {"shelves", 2}});
    EXPECT_EQ(own["shelves"]["overridden_by"], json::array({first}));
    EXPECT_EQ(own["shelves"]["project"], 1.0);
    const json project = reply("set_clearances", {{"shelves", 0.5}});
    EXPECT_EQ(project["shelves"]["project"], 0.5);
    EXPECT_EQ(project["cabinets"][0]["shelves"], 2.0) << "a cabinet's own play stays";

    // A null clearance counts as not given, so this call asks for nothing. The string in the next
    // one is given but of the wrong type, which is a different refusal.
    EXPECT_EQ(refusal("set_clearances", {{"doors", nullptr}}),
              "Donnez au moins un jeu : doors, door_leaves, drawers ou shelves (mm).");
    EXPECT_EQ(refusal(&vq::mcp::set_clearances_tool, {{"doors", "2"}}), "« doors » doit être un nombre.");
    // Fronts that no longer fit refuse the whole call and restore the project.
    const std::string refused = refusal(&vq::mcp::set_clearances_tool, {{"drawers", 400}});
    EXPECT_TRUE(refused.starts_with("Jeux refusés : le meuble ")) << refused;
}

TEST_F(RulesTools, GeneratedPlinthsReplaceTheGeneratedOneOnly) {
    // Its signature is left at the default. The loop below tells generated plinths by a signature
    // other than 0, so this one must not be counted or replaced.
    vq::Plinth by_hand;
    by_hand.id = 77;
    by_hand.name = "À la main";
    app.project.plinths.push_back(by_hand);
    vq::commit_edit(app);
    // Counted after the hand-made plinth is committed, so only the steps made by the tool are
    // measured.
    const std::size_t steps = undo_steps();
    const json first = reply("generate_plinths");
    EXPECT_EQ(first["undo"], "annulable par undo");
    EXPECT_FALSE(first.contains("unchanged"));
    // The same call on the same cabinets finds the same plinth: its number
    // stays, and nothing is recorded for an undo to take back.
    const json again = reply("generate_plinths");
    EXPECT_EQ(undo_steps(), steps + 1);
    EXPECT_EQ(again["plinth"], first["plinth"]);
    EXPECT_EQ(again["unchanged"], true);
    EXPECT_FALSE(again.contains("undo"));
    const json second = reply("generate_plinths", {{"setback", 30}});
    EXPECT_EQ(undo_steps(), steps + 2);
    // The run is made anew with another setback but takes over the number of the one it replaces,
    // so an id the caller already holds stays valid.
    EXPECT_EQ(second["plinth"]["id"], first["plinth"]["id"]) << "a changed run keeps its number too";
    EXPECT_GT(second["plinth"]["length_mm"].get<double>(), 0);
    EXPECT_EQ(second["plinth"]["height"], first["plinth"]["height"]) << "the cabinets keep their plinth height";
    // No setback was given in the first call, so 50 is the default.
    EXPECT_EQ(first["plinth"]["setback"], 50.0);
    EXPECT_EQ(second["plinth"]["setback"], 30.0);
    std::size_t generated = 0;
    for (const vq::Plinth& plinth : app.project.plinths) {
        if (plinth.signature != 0) {
            ++generated;
            // The reply's id is the plinth's own id plus 1000000, so it has to be converted before
            // it is compared with the project's list.
            EXPECT_EQ(second["plinth"]["id"], 1000000 + plinth.id);
        }
    }
    EXPECT_EQ(generated, 1u);
    EXPECT_EQ(app.project.plinths.front().name, "À la main");
    EXPECT_FALSE(first["cabinets"].empty());
    EXPECT_EQ(app.status_line, "Plinthes générées le long des meubles surélevés.");
    EXPECT_EQ(refusal("generate_plinths", {{"material", "Nulle part"}}), "Matériau « Nulle part » absent de la bibliothèque.");
    // A height some cabinet cannot stand on is refused with every raised height put back.
    EXPECT_TRUE(refusal("generate_plinths", {{"height", 300}}).starts_with("Plinthe impossible : le meuble "));
}

// A plinth generated for some of the base cabinets is made for the project
// as it stands: the window does not call it outdated at once, nor offers to
// replace it with one along every cabinet.
TEST_F(RulesTools, APlinthForSomeCabinetsIsNotOutdatedAtOnce) {
    std::vector<std::uint32_t> bases;
    for (const vq::Cabinet& cabinet : app.project.cabinets) {
        if (vq::is_plinth_cabinet(cabinet)) bases.push_back(cabinet.id);
    }
    // At least two are needed, or a plinth along one cabinet would already cover them all and
    // prove nothing.
    ASSERT_GE(bases.size(), 2u);
    const json made = reply("generate_plinths", {{"cabinet_ids", {bases.front()}}});
    EXPECT_EQ(made["cabinets"], json::array({bases.front()}));
    // The outdated flag is read after a commit, both here and after the move below.
    vq::commit_edit(app);
    EXPECT_FALSE(app.plinths_outdated);
    // Shows that the flag can still be raised: a plinth made for a selection has to go out of date
    // when the cabinets change.
    app.project.cabinets.front().placement.position.x += 100;  // a cabinet moved afterwards
    vq::commit_edit(app);
    EXPECT_TRUE(app.plinths_outdated);
}

// The plinth a call generates is part of the project: it is named in the
// interface's language, as the window names it, whatever the call's language;
// the reply and the status line speak the call's.
TEST_F(RulesTools, AGeneratedPlinthIsNamedInTheInterfacesLanguage) {
    for (const vq::Language call : {vq::Language::English, vq::Language::German}) {
        const vq::LanguageOverride call_language(call);
        // The setbacks differ so that the second call really generates a plinth. With the same one
        // it would find the existing plinth unchanged, and the name would not be written under the
        // German call.
        reply("generate_plinths", {{"setback", call == vq::Language::English ? 40 : 30}});
        const auto generated =
            std::ranges::find_if(app.project.plinths, [](const vq::Plinth& p) { return p.signature != 0; });
        // The iterator is dereferenced next, so the test must stop here if no plinth was
        // generated.
        ASSERT_NE(generated, app.project.plinths.end());
        EXPECT_EQ(generated->name, "Plinthe");
        EXPECT_NE(app.status_line, "Plinthes générées le long des meubles surélevés.");
    }
}

TEST_F(RulesTools, DrawerHeightsFollowTheListAndRefuseWhatDoesNotFit) {
    vq::Project project = vq::new_named_project("Tiroirs");
    project.cabinets.push_back(vq::example_drawer_base(1));
    // A wall unit without any drawer compartment, there for the refusal near the end of the test.
    project.cabinets.push_back(vq::cabinet_from_template(vq::CabinetTemplate::wall, 2, "Haut", 600, 700, 320, 0));
    open(std::move(project));
    // The null lets the third front take what the first two, 400 mm together, leave over.
    const json updated = reply("set_drawer_heights", {{"cabinet_id", 1}, {"heights", {150, 250, nullptr}}});
    EXPECT_EQ(updated["updated"]["id"], 1);
    EXPECT_EQ(updated["undo"], "annulable par undo");
    EXPECT_EQ(undo_steps(), 1u);
    EXPECT_EQ(reply("set_drawer_heights", {{"cabinet_id", 1}, {"preset", "casserolier"}})["updated"]["id"], 1);

    // The id must be a JSON integer. 3.0 is refused for its type, before any search for a cabinet
    // of that number.
    EXPECT_EQ(refusal(&vq::mcp::set_drawer_heights_tool, {{"cabinet_id", 3.0}, {"heights", {200}}}),
              "« cabinet_id » (entier) est obligatoire.");
    EXPECT_EQ(refusal("set_drawer_heights", {{"cabinet_id", 1}}),
              "heights (hauteurs de façade de haut en bas, en mm) ou preset attendu.");
    EXPECT_EQ(refusal("set_drawer_heights", {{"cabinet_id", 9}, {"heights", {200}}}), "Meuble 9 introuvable.");
    EXPECT_EQ(refusal(&vq::mcp::set_drawer_heights_tool, {{"cabinet_id", 1}, {"heights", json::array()}}),
              "drawer_heights : 0 valeurs ; donner de 1 à 20 hauteurs de façade (null = part du reste).");
    EXPECT_EQ(refusal(&vq::mcp::set_drawer_heights_tool, {{"cabinet_id", 1}, {"preset", "quatre"}}),
              "Modèle de tiroirs « quatre » inconnu : casserolier, equal3 ou graduated4.");
    EXPECT_EQ(refusal("set_drawer_heights", {{"cabinet_id", 2}, {"heights", {200}}}),
              "drawer_heights : ce meuble n'a aucun compartiment à tiroirs ; donner aussi front = drawers (ou le "
              "modèle base_drawers).");
    // Two fronts of 700 make 1400 mm, more than this base can hold. Only the heading is compared,
    // since the reasons follow it on further lines.
    EXPECT_TRUE(refusal("set_drawer_heights", {{"cabinet_id", 1}, {"heights", {700, 700}}})
                    .starts_with("Le meuble est impossible à fabriquer :\n"));
}

}  // namespace rules_tools_test
