/*
 * Drives the currency, market, catalogue and library file tools on the project held by `app`, then
 * compares the JSON answer, the resulting library and the undo history. A tool given by name
 * passes through the dispatcher, which may refuse an argument before the handler sees it; a tool
 * given as a function pointer is read by its handler directly, which lets a test reach the
 * handler's own checks. GoogleTest builds a new fixture for each test, but inside a test the calls
 * build on one another, so their order decides the current currency, the catalogue prices in force
 * and the number of undo steps expected.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/tools/assistant_edit_fixture.h"
#include "app/tools/library_tools.h"
#include "core/project/utf16_text.h"
#include "materials/catalogue_values.h"
#include "materials/library_updates.h"
#include "materials/market_catalogue.h"
#include "model/project.h"

namespace library_tools_test {

using nlohmann::json;

class LibraryTools : public vq::test::AssistantEdit {
protected:
    // Gives the path without creating the folder. A test that writes a file here by hand must
    // create the directories first, or run after an export that has done so.
    std::filesystem::path libraries() const { return scratch.path() / "documents" / "Corvalinde" / "Bibliothèques"; }
};

TEST_F(LibraryTools, ACurrencyRoundTripGivesBackEveryPriceExactly) {
    // A copy, since the tools change the library inside `app.project` and the comparisons below
    // need the state before them.
    const vq::MaterialLibrary original = app.project.library;
    // The expected rates and the null entry at the end hold only for a project that starts in
    // euros with no price entry recorded.
    ASSERT_EQ(original.pricing.currency, vq::Currency::Eur);
    ASSERT_FALSE(original.price_entry);

    const json to_dollars = reply("set_currency", {{"currency", "USD"}});
    EXPECT_EQ(to_dollars["converted"], true);
    EXPECT_EQ(to_dollars["rate"], 1.1);
    EXPECT_EQ(to_dollars["entry"]["currency"], "EUR");
    EXPECT_NE(app.project.library.panels.front().price_per_m2, original.panels.front().price_per_m2);
    // Lower case and a trailing space are accepted: the handler reads "eur " as EUR.
    const json back = reply(&vq::mcp::set_currency_tool, {{"currency", "eur "}});
    // The inverse of 1.1 is 0.90909…, answered with six decimals as 0.909091.
    EXPECT_EQ(back["rate"], 0.909091);
    // Once the prices are back in the currency they were entered in, there is nothing left to
    // remember, so the entry returns to null. In dollars it named EUR.
    EXPECT_TRUE(back["entry"].is_null());
    EXPECT_EQ(app.project.library, original);

    // Going through several currencies must not add up rounding: a price rounded to cents at each
    // stop could end a cent away from where it began, and the equality below would fail.
    for (const char* code : {"USD", "GBP", "CHF", "EUR"}) ASSERT_TRUE(reply("set_currency", {{"currency", code}}).is_object());
    EXPECT_EQ(app.project.library, original) << "every price back, and no price entry left";
    // Two conversions above and four in the loop, each recorded as its own step.
    EXPECT_EQ(undo_steps(), 6u);
}

TEST_F(LibraryTools, SetCurrencyWithoutConversionOrWithAGivenRate) {
    const double price = app.project.library.panels.front().price_per_m2;
    // Without conversion the project only changes its currency label. The figures stay, there is
    // no rate and no entry to report, and a date made of spaces is answered as an empty string.
    const json kept = reply("set_currency", {{"currency", "GBP"}, {"convert", false}, {"rate_date", "  "}});
    EXPECT_EQ(kept, (json{{"converted", false}, {"currency", "GBP"}, {"entry", nullptr}, {"rate", nullptr}, {"rate_date", ""}}));
    EXPECT_EQ(app.project.library.panels.front().price_per_m2, price);

    // Asking for the currency already in force converts nothing, yet the date given is still
    // reported.
    const json same = reply("set_currency", {{"currency", "GBP"}, {"rate_date", "2026-10-18"}});
    EXPECT_EQ(same["converted"], false);
    EXPECT_EQ(same["rate_date"], "2026-10-18");

    // A null rate counts as a given value and is refused. It does not fall back to the default
    // rate as a missing one does.
    EXPECT_EQ(refusal("set_currency", {{"currency", "USD"}, {"rate", nullptr}}), "« rate » doit être un nombre positif.");
    // A rate that takes a price beyond what a saved project keeps converts nothing: the
    // next opening would cut the price back.
    const std::string beyond = refusal("set_currency", {{"currency", "USD"}, {"rate", 10000}});
    // Only the start and the end are compared, because the middle of the message depends on what
    // the library holds.
    EXPECT_TRUE(beyond.starts_with("Conversion au taux 10000 refusée : « ")) << beyond;
    EXPECT_TRUE(beyond.ends_with(" qu'un projet enregistré garde au plus. Vérifiez le taux.")) << beyond;
    EXPECT_EQ(refusal("set_currency", json::object()), "« currency » est obligatoire.");
    EXPECT_EQ(refusal(&vq::mcp::set_currency_tool, {{"currency", "YEN"}}),
              "Devise inconnue « YEN » : EUR, USD, GBP, CAD, AUD ou CHF.");
}

TEST_F(LibraryTools, SwitchingMarketAndBackRestoresThePrices) {
    const vq::MaterialLibrary original = app.project.library;
    const json to_us = reply("switch_market", {{"region", "us"}});
    EXPECT_EQ(to_us["region"], "us");
    EXPECT_EQ(to_us["currency"], "USD");
    EXPECT_EQ(to_us["result"]["from"], "fr");
    EXPECT_EQ(to_us["result"]["to"], "us");
    const json to_fr = reply("switch_market", {{"region", "fr"}});
    EXPECT_EQ(to_fr["currency"], "EUR");
    // How many prices are restored depends on the library, so the test asks only for more than
    // zero; the loop below checks the prices themselves.
    EXPECT_GT(to_fr["result"]["restored"].get<int>(), 0);
    // Comparing by index also requires that a market switch keeps the panels in their order.
    for (std::size_t i = 0; i < original.panels.size(); ++i) {
        EXPECT_EQ(app.project.library.panels[i].price_per_m2, original.panels[i].price_per_m2) << original.panels[i].name;
    }
    EXPECT_EQ(app.project.library.panels.size(), original.panels.size()) << "no material is replaced";
    EXPECT_EQ(refusal(&vq::mcp::switch_market_tool, {{"region", "de"}}), "Marché inconnu : fr ou us.");
    EXPECT_EQ(refusal("switch_market", {{"rate", 1.2}}), "« region » est obligatoire.");
    // The project is back in France and in euros here, so going to the American market needs a
    // conversion again and the excessive rate is met.
    const std::string beyond = refusal("switch_market", {{"region", "us"}, {"rate", 10000}});
    EXPECT_TRUE(beyond.starts_with("Conversion au taux 10000 refusée : « ")) << beyond;
}

TEST_F(LibraryTools, SearchCatalogueFiltersCountsAndConverts) {
    // The expected counts come from the catalogue itself, so adding an entry to it does not break
    // this test.
    const auto france = vq::market_panel_catalogue(vq::MarketRegion::France);
    const json all = reply("search_catalogue");
    EXPECT_EQ(all["region"], "fr");
    EXPECT_EQ(all["currency"], "EUR");
    EXPECT_EQ(all["price_date"], "2026-10");
    EXPECT_EQ(all["total_matches"], france.size());
    // Without "max" at most 40 rows are listed, while the total counts every match: 55 matches
    // would show 40, 12 would show 12.
    EXPECT_EQ(all["shown"], std::min<std::size_t>(40, france.size()));
    // Counts the dispatcher's bounds refuse first: the handler's own reading.
    EXPECT_EQ(reply(&vq::mcp::search_catalogue_tool, {{"max", -3}})["shown"], all["shown"]);
    // Zero is a real limit, unlike the negative count above, which gives the same rows as no limit
    // at all. The total is unaffected by either.
    const json none = reply(&vq::mcp::search_catalogue_tool, {{"max", 0}});
    EXPECT_EQ(none["shown"], 0);
    EXPECT_EQ(none["total_matches"], france.size());
    // A category without any match is a normal answer with a count of zero, not a refusal.
    EXPECT_EQ(reply("search_catalogue", {{"category", "mdf"}})["total_matches"], 0);

    const json american = reply("search_catalogue", {{"region", "us"}, {"max", 1}});
    ASSERT_EQ(american["materials"].size(), 1u);
    const json& row = american["materials"][0];
    EXPECT_EQ(row["currency"], "USD");
    // The row is priced in dollars and the project in euros, so the price is divided by the 1.1
    // rate and rounded to cents: 22.00 USD gives 20.00 EUR.
    EXPECT_EQ(row["price_in_project_currency"], vq::round_to_cents(row["price_per_m2"].get<double>() / 1.1));

    const json lower = reply("search_catalogue", {{"query", "chêne"}});
    EXPECT_GT(lower["total_matches"].get<int>(), 0);
    // Case is ignored for accented letters too; lowering only the ASCII letters would leave "Ê"
    // different from "ê".
    EXPECT_EQ(reply("search_catalogue", {{"query", "CHÊNE"}})["total_matches"], lower["total_matches"]);
    EXPECT_EQ(refusal(&vq::mcp::search_catalogue_tool, {{"kind", "bois"}}), "Nature inconnue « bois ».");
    // With both arguments wrong, the region is the one reported.
    EXPECT_EQ(refusal(&vq::mcp::search_catalogue_tool, {{"region", "de"}, {"kind", "bois"}}),
              "Marché inconnu « de » : fr ou us.");
}

TEST_F(LibraryTools, AddFromCatalogueAddsEachNameOnceInTheProjectCurrency) {
    const auto usa = vq::market_panel_catalogue(vq::MarketRegion::Usa);
    // Takes the first American entry whose name the library lacks, since a name already present
    // would only be reported and not added.
    std::string fresh;
    for (const vq::CatalogueEntry& entry : usa) {
        if (!vq::find_panel_material(app.project.library.panels, entry.material.name)) {
            fresh = entry.material.name;
            break;
        }
    }
    ASSERT_FALSE(fresh.empty());
    // The second `fresh` finds the panel that the first one has just added, so it is reported as
    // already present. The number 3 is not a name and appears in none of the three lists.
    const json added = reply(&vq::mcp::add_from_catalogue_tool, {{"region", "us"}, {"names", {fresh, fresh, "Nulle part", 3}}});
    EXPECT_EQ(added, (json{{"added", {fresh}}, {"already_in_library", {fresh}}, {"unknown", {"Nulle part"}}}));
    const vq::PanelMaterial* panel = vq::find_panel_material(app.project.library.panels, fresh);
    ASSERT_NE(panel, nullptr);
    const auto entry = std::ranges::find_if(usa, [&](const vq::CatalogueEntry& e) { return e.material.name == fresh; });
    // The panel is stored in the project's euros, not at its dollar price from the catalogue.
    EXPECT_EQ(panel->price_per_m2, vq::round_to_cents(entry->material.price_per_m2 / 1.1));
    EXPECT_EQ(undo_steps(), 1u);

    reply("add_from_catalogue", {{"region", "us"}, {"names", {fresh}}});
    EXPECT_EQ(undo_steps(), 1u) << "nothing added, nothing recorded";
    // An empty list and a value that is not a list have separate messages.
    EXPECT_EQ(refusal("add_from_catalogue", {{"names", json::array()}}), "« names » est vide.");
    EXPECT_EQ(refusal(&vq::mcp::add_from_catalogue_tool, {{"names", "x"}}), "« names » (liste) est obligatoire.");
}

TEST_F(LibraryTools, AMarketEquivalentsPreviewChangesNothingAndApplyingFollowsIt) {
    // Changing market replaces no material, so the library still holds its earlier panels and
    // there are equivalents to propose.
    reply("switch_market", {{"region", "us"}});
    const vq::Project before = app.project;
    const std::size_t steps = undo_steps();
    const json preview = reply("replace_with_market_equivalents");
    EXPECT_EQ(preview["preview"], true);
    EXPECT_EQ(preview["region"], "us");
    // An empty preview would make the later comparisons pass without showing anything, so the test
    // stops here in that case.
    ASSERT_FALSE(preview["lines"].empty());
    EXPECT_TRUE(vq::eq_project(app.project, before));
    EXPECT_EQ(undo_steps(), steps);

    // A filter that matches no material yields an empty list rather than a refusal.
    EXPECT_EQ(reply("replace_with_market_equivalents", {{"only", {"Nulle part"}}})["lines"], json::array());
    const json applied = reply("replace_with_market_equivalents", {{"preview", false}});
    EXPECT_EQ(applied["preview"], false);
    // Each line of the preview ends up either applied or refused: 12 lines could give 10 applied
    // and 2 refused, with none lost between the two calls.
    EXPECT_EQ(applied["applied"].get<std::size_t>() + applied["refused"].size(), preview["lines"].size());
    // However many lines are applied they form one step, which is why the single undo below
    // restores the whole project.
    EXPECT_EQ(undo_steps(), steps + 1);
    reply("undo");
    EXPECT_TRUE(vq::eq_project(app.project, before));
}

TEST_F(LibraryTools, LibraryFilesStayInTheLibrariesFolder) {
    // An extension given twice is written once.
    const json written = reply("export_library", {{"file", "atelier.qdlib.qdlib"}});
    const std::filesystem::path qdlib = libraries() / "atelier.qdlib";
    EXPECT_EQ(written["written"], qdlib.string());
    ASSERT_TRUE(std::filesystem::exists(qdlib));
    EXPECT_EQ(written["bytes"], std::filesystem::file_size(qdlib));
    // An empty name falls back to "projet", and the extension follows the format.
    EXPECT_EQ(reply("export_library", {{"file", ""}, {"format", "edges_csv"}})["written"], (libraries() / "projet.csv").string());

    // Covers the parent folder, a subfolder, a drive prefix, a backslash and the bare "..".
    // Writing and reading must refuse them alike.
    for (const char* name : {"../atelier", "sous/atelier", "c:atelier", "a\\b", ".."}) {
        EXPECT_EQ(refusal("export_library", {{"file", name}}), "« file » doit être un simple nom de fichier (sans dossier).")
            << name;
        EXPECT_EQ(refusal("import_library", {{"file", name}}), "« file » doit être un simple nom de fichier (sans dossier).")
            << name;
    }
    // A link in the folder that leads out of it is refused too, one that
    // leads to no file yet as well: the file would be written where it leads.
    std::filesystem::create_directory_symlink(scratch.path(), libraries() / "dehors.qdlib");
    EXPECT_EQ(refusal("import_library", {{"file", "dehors"}}), "« file » doit être un simple nom de fichier (sans dossier).");
    std::filesystem::create_symlink(scratch.path() / "echappe.qdlib", libraries() / "piege.qdlib");
    EXPECT_EQ(refusal("export_library", {{"file", "piege"}}),
              "« file » doit être un simple nom de fichier (sans dossier).");
    // The refusal alone is not enough: nothing may have been created at the link's target.
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "echappe.qdlib"));
    // The format is reported before the file name, which is wrong as well.
    EXPECT_EQ(refusal(&vq::mcp::export_library_tool, {{"file", "../x"}, {"format", "pdf"}}),
              "Format « pdf » inconnu : qdlib, panels_csv ou edges_csv.");
    EXPECT_TRUE(refusal("import_library", {{"file", "absent"}}).starts_with("Lecture impossible ("));
}

TEST_F(LibraryTools, ImportMergesKeepingOrOverwritingSameNames) {
    reply("export_library", {{"file", "atelier"}});
    // Excluded panels are left out of the expected count, since the import reports no line for
    // them.
    const auto panels = std::ranges::count_if(app.project.library.panels, [](const vq::PanelMaterial& p) { return !p.excluded; });
    const json kept = reply("import_library", {{"file", "atelier"}, {"rate", 3}});
    EXPECT_EQ(kept["price_factor"], 1) << "a file in the project's currency is taken at par";
    EXPECT_EQ(kept["file_currency"], "EUR");
    EXPECT_EQ(kept["panels"]["skipped"], panels);
    EXPECT_EQ(kept["panels"]["added"], 0);
    EXPECT_EQ(kept["corrections_at_open"], json::array());
    // The name works with its extension as well as without, as in the import above.
    const json replaced = reply("import_library", {{"file", "atelier.qdlib"}, {"mode", "overwrite"}});
    EXPECT_EQ(replaced["panels"]["replaced"], panels);

    // The same file in dollars, taken at a rate that puts a price beyond what a
    // saved project keeps: nothing is imported.
    reply("set_currency", {{"currency", "USD"}, {"convert", false}});
    reply("export_library", {{"file", "dollars"}});
    // Neither change of currency touches the figures, so the file and the project hold the same
    // numbers and differ only by their currency.
    reply("set_currency", {{"currency", "EUR"}, {"convert", false}});
    const vq::MaterialLibrary before = app.project.library;
    const std::size_t steps = undo_steps();
    const std::string beyond = refusal("import_library", {{"file", "dollars"}, {"mode", "overwrite"}, {"rate", 10000}});
    EXPECT_TRUE(beyond.starts_with("Conversion au taux 10000 refusée : « ")) << beyond;
    EXPECT_EQ(app.project.library, before);
    EXPECT_EQ(undo_steps(), steps);
    // A rate that keeps the prices within range is used as given: 10 in the file becomes 20 in the
    // project.
    EXPECT_EQ(reply("import_library", {{"file", "dollars"}, {"mode", "overwrite"}, {"rate", 2}})["price_factor"], 2);

    // A CSV of sheet materials, its header in capitals, saved by a spreadsheet
    // in Windows-1252: its apostrophe and its euro sign read as the materials
    // window reads them.
    std::filesystem::create_directories(libraries());
    // In Windows-1252, \xea is "ê", \x92 the curly apostrophe and \x80 the euro sign. The literal
    // is split after \x92 because a hexadecimal escape takes every hex digit that follows, and the
    // "E" of "Europe" is one.
    std::ofstream(libraries() / "neufs.csv")
        << "name;thickness_mm;PRICE_PER_M2;note\nH\xeatre d\x92" "Europe 19;19;42.5;\x80 HT\n";
    const json csv = reply("import_library", {{"file", "neufs.csv"}});
    EXPECT_EQ(csv["panels"]["added"], 1);
    const vq::PanelMaterial* beech = vq::find_panel_material(app.project.library.panels, "Hêtre d’Europe 19");
    ASSERT_NE(beech, nullptr);
    EXPECT_EQ(beech->note, "€ HT");
    std::ofstream(libraries() / "vide.csv") << "name;thickness_mm\n";
    EXPECT_FALSE(refusal("import_library", {{"file", "vide.csv"}}).empty());
    // The same sheet saved as "Unicode text" is refused for its encoding, not
    // for a header it seems to lack.
    std::ofstream(libraries() / "unicode.csv", std::ios::binary)
        << vq::test::utf16_bytes("name;thickness_mm;price_per_m2\r\nHêtre 19;19;42.5\r\n", false);
    // The file is written in binary mode so that no newline translation inserts a single byte
    // among the two-byte units. Only the name of the encoding is looked for, wherever it stands in
    // the message.
    const std::string utf16 = refusal("import_library", {{"file", "unicode.csv"}});
    EXPECT_NE(utf16.find("UTF-16"), std::string::npos) << utf16;
}

}  // namespace library_tools_test
