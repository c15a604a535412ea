/*
 * Checks how the findings raised while cabinets are built become one report: sorted by level,
 * stripped of repeats, and each given a key from which a short identifier is hashed. Most tests
 * hand collect_bilan_findings invented builds beside an empty project, so that nothing but those
 * findings can appear. One test builds a real project in three languages to show that identifiers
 * do not depend on the wording. The last ones cover the narrowing to findings that can be
 * corrected and the conversion of notes into findings.
 */
#include "bilan/design_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "../room/placement_fixtures.h"
#include "format/language.h"
#include "materials/default_library.h"
#include "model/cabinet_build.h"
#include "model/default_catalogue.h"
#include "model/project.h"
#include "room/project_build.h"
#include "templates/new_cabinet.h"

namespace vq::design_report_test {

// Zone and corrections are left unset, for the tests that need them to fill in. A finding without
// a rule gets the code "conception" in the report.
BilanFinding finding(std::string message, BilanLevel level, std::optional<std::uint32_t> object_id,
                     std::string rule = "", std::vector<std::uint32_t> ids = {}) {
    BilanFinding f;
    f.message = std::move(message);
    f.level = level;
    f.object_id = object_id;
    f.rule = std::move(rule);
    f.ids = std::move(ids);
    return f;
}

// Fills in just the id, a name and the findings; no parts are needed, since the report is made
// from the warnings.
CabinetBuild built(std::uint32_t id, std::vector<BilanFinding> warnings) {
    CabinetBuild build;
    build.cabinet_id = id;
    build.name = "Meuble " + std::to_string(id);
    build.warnings = std::move(warnings);
    return build;
}

std::vector<std::string> messages(const std::vector<BilanFinding>& report) {
    std::vector<std::string> out;
    for (const BilanFinding& f : report) out.push_back(f.message);
    return out;
}

// Two cabinets whose construction raised five findings, two of them repeats.
std::vector<CabinetBuild> kitchen() {
    // Seven entries go in and five come out. The second cabinet's build also raises a finding
    // about element 1: repeats are judged by the element a finding names, not by the build that
    // raised it. The same message about element 2 therefore stays.
    return {
        built(1, {finding("porte large", BilanLevel::Warning, 1, "porte_large"),
                  finding("fond trop grand", BilanLevel::Error, 1),
                  finding("porte large", BilanLevel::Warning, 1, "porte_large"),  // same key
                  finding("conseil", BilanLevel::Info, 1, "conseil")}),
        built(2, {finding("tablette longue", BilanLevel::Warning, 2, "etagere_portee"),
                  finding("fond trop grand", BilanLevel::Warning, 1, "autre_code"),  // same element and message
                  finding("fond trop grand", BilanLevel::Error, 2)}),
    };
}

TEST(DesignReportPass, OrdersByLevelThenCheckOrderAndDropsRepeats) {
    // An empty project has no room and no appliances, so the report holds nothing but what the
    // builds raised.
    const Project project;
    const std::vector<BilanFinding> report = collect_bilan_findings(project, kitchen());
    // Errors first (cabinet 1's, then cabinet 2's), then warnings in the order
    // raised, then information; the repeated key and the repeated pair
    // (cabinet 1, "fond trop grand") are gone though the second had another code.
    EXPECT_EQ(messages(report), (std::vector<std::string>{"fond trop grand", "fond trop grand", "porte large",
                                                          "tablette longue", "conseil"}));
    // The first two messages are identical, so only the element shows that cabinet 1's error comes
    // before cabinet 2's.
    EXPECT_EQ(report[0].object_id, 1u);
    EXPECT_EQ(report[1].object_id, 2u);
    EXPECT_EQ(report[0].rule, "conception");  // no code of its own
    EXPECT_EQ(report[2].rule, "porte_large");
}

TEST(DesignReportPass, EmptyProjectGivesEmptyReport) {
    EXPECT_TRUE(collect_bilan_findings(Project{}, {}).empty());
    EXPECT_TRUE(build_bilan(Project{}, {}).empty());
}

TEST(DesignReportPass, GroupCodeFindingsAreToldApartByMessage) {
    // All three share the code, the level and appliance 4, written 3'000'004. With a group code
    // the message is part of the key, so the second entry is a repeat of the first while the third
    // remains.
    const std::vector<CabinetBuild> builds = {built(
        1, {finding_from_note("Four contre le mur", 0, 3'000'004, std::nullopt, appliance_group_code),
            finding_from_note("Four contre le mur", 0, 3'000'004, std::nullopt, appliance_group_code),
            finding_from_note("Four trop proche du réfrigérateur", 0, 3'000'004, std::nullopt, appliance_group_code)})};
    EXPECT_EQ(messages(collect_bilan_findings(Project{}, builds)),
              (std::vector<std::string>{"Four contre le mur", "Four trop proche du réfrigérateur"}));
}

TEST(DesignReportPass, KeysAndIdsSurviveAnUnrelatedElement) {
    std::vector<CabinetBuild> builds = kitchen();
    const std::vector<BilanFinding> before = collect_bilan_findings(Project{}, builds);
    // Inserted at the front so that the other builds all move by one place: a key or identifier
    // built from a position in the list would change here.
    builds.insert(builds.begin(), built(7, {finding("nouveau défaut", BilanLevel::Error, 7, "porte_mur")}));
    const std::vector<BilanFinding> after = collect_bilan_findings(Project{}, builds);
    ASSERT_EQ(after.size(), before.size() + 1);
    for (const BilanFinding& old : before) {
        // std::find compares whole findings, so this also shows that the old ones come through
        // unaltered; the key and identifier are then computed afresh from the copy in the new
        // report.
        const auto same = std::find(after.begin(), after.end(), old);
        ASSERT_NE(same, after.end()) << old.message;
        EXPECT_EQ(finding_key(*same), finding_key(old));
        EXPECT_EQ(finding_id(*same), finding_id(old));
    }
}

TEST(FindingKey, SpecificCodesByElementsGroupCodesByMessage) {
    BilanFinding door = finding("La porte touche le mur", BilanLevel::Warning, 12, "porte_mur");
    // Zone 0 is a zone like the others and is written Some(0), not None. Testing the number
    // instead of the optional would merge the two.
    door.zone = 0;
    EXPECT_EQ(finding_key(door), "porte_mur|Some(12)|Some(0)|[]");
    const BilanFinding pair_a = finding("a", BilanLevel::Warning, 12, "portes_heurtees", {30, 4, 17});
    const BilanFinding pair_b = finding("b", BilanLevel::Warning, 12, "portes_heurtees", {17, 30, 4});
    // The ids are sorted before they are written, so {30, 4, 17} and {17, 30, 4} give the same key
    // and a pair reported from either side counts once.
    EXPECT_EQ(finding_key(pair_a), "portes_heurtees|Some(12)|None|[4, 17, 30]");
    EXPECT_EQ(finding_key(pair_b), finding_key(pair_a));  // the message of a specific rule does not count
    // For a group code, or none, neither the code nor the ids enter the key: the 5 given here is
    // absent, and the message tells findings apart instead.
    for (const char* group : {"electromenager", "implantation", "conception", ""}) {
        EXPECT_EQ(finding_key(finding("Hors de la pièce", BilanLevel::Error, std::nullopt, group, {5})),
                  "None|None|Hors de la pièce")
            << group;
    }
}

TEST(FindingKey, IdIsFnv1aOfTheKey) {
    // FNV-1a 32 over the bytes of "porte_mur|Some(12)|Some(0)|[]" (basis
    // 2166136261, prime 16777619), worked outside the program: 0xc83cbf11.
    BilanFinding door = finding("La porte touche le mur", BilanLevel::Warning, 12, "porte_mur");
    door.zone = 0;
    // The identifier is the letter c followed by the hash in hexadecimal. Changing the key's
    // format, even a space in it, would change the identifiers.
    EXPECT_EQ(finding_id(door), "cc83cbf11");
    door.message = "The door hits the wall";  // the language of the message does not change it
    EXPECT_EQ(finding_id(door), "cc83cbf11");
}

// A cabinet with six sliding leaves asked (a construction finding of its
// own), an appliance across its side with 1 200 mm asked behind it (grouped
// appliance findings) and a cabinet standing out of the room (room fit).
Project mixed_report_project() {
    Project p;
    p.library = default_material_library();
    p.library.hardware = default_hardware_library();
    p.room = Room{};
    // The second cabinet starts at x = 2700 and is 600 wide, so it reaches 3300 and stands 300 mm
    // outside this width.
    p.room->width = 3000;
    p.room->depth = 3000;
    p.room->height = 2500;
    Cabinet wardrobe = new_cabinet("Armoire", 1200, 2000, 600);
    wardrobe.id = 1;
    Leaf leaf;
    leaf.front.value = Sliding{6, 20, std::nullopt, std::nullopt};
    wardrobe.root.content = leaf;
    Cabinet outside = new_cabinet("Bas", 600, 720, 560);
    outside.id = 2;
    outside.placement.position = {2700, 0, 1000};
    p.cabinets = {wardrobe, outside};
    // Starting at x = 900, the appliance cuts into the wardrobe, which is 1200 wide. At z = 0
    // nothing like the 1200 mm asked behind it is left.
    Appliance app = placement_fixtures::appliance(1, ApplianceKind::Other, "Appareil", 600, 600, 850, {900, 0, 0});
    app.clearance.back = 1200;
    p.appliances = {app};
    return p;
}

// The identifiers of a report made in another language are those it has in
// French, grouped findings included; in French a grouped finding's key still
// holds its message.
TEST(FindingKey, GroupedFindingsKeepTheirIdentifiersInEveryLanguage) {
    const Project p = mixed_report_project();
    const auto report_in = [&](Language language) {
        // The override lasts until the lambda returns, so both the building and the collecting,
        // where messages are worded, must happen inside it. The identifiers are computed later,
        // once it has ended.
        const LanguageOverride in(language);
        return collect_bilan_findings(p, build_item_parts(p));
    };
    const std::vector<BilanFinding> french = report_in(Language::French);
    std::vector<std::string> french_ids;
    std::set<std::string> groups;
    for (const BilanFinding& f : french) {
        french_ids.push_back(finding_id(f));
        if (f.rule == appliance_group_code || f.rule == room_fit_group_code || f.rule == design_group_code) {
            groups.insert(f.rule);
            EXPECT_EQ(finding_key(f), (f.object_id ? "Some(" + std::to_string(*f.object_id) + ")" : "None") + "|" +
                                          (f.zone ? "Some(" + std::to_string(*f.zone) + ")" : "None") + "|" +
                                          f.message);
        }
    }
    // Proves that the project raised findings of all three groups; without this, the loop above
    // could pass having compared no key at all.
    EXPECT_EQ(groups, (std::set<std::string>{"conception", "electromenager", "implantation"}));
    for (const Language language : {Language::English, Language::German}) {
        const std::vector<BilanFinding> other = report_in(language);
        // The reports are compared index by index below, so a difference in length has to stop the
        // test here.
        ASSERT_EQ(other.size(), french.size()) << static_cast<int>(language);
        std::vector<std::string> ids;
        for (std::size_t i = 0; i < other.size(); ++i) {
            ids.push_back(finding_id(other[i]));
            if (other[i].rule == appliance_group_code) {
                // Shows that the message really was translated. Otherwise equal identifiers would
                // prove nothing about the language.
                EXPECT_NE(other[i].message, french[i].message);
            }
        }
        // The vectors are compared in order, so the language must not change the sorting of the
        // report either.
        EXPECT_EQ(ids, french_ids) << static_cast<int>(language);
    }
}

TEST(BuildBilan, KeepsOnlyFindingsWithAFirstCorrection) {
    BilanFinding with_fix = finding("porte trop large", BilanLevel::Warning, 1, "porte_large");
    with_fix.fix = BilanFix{FixAction::SplitDoor};
    with_fix.more_fixes = {BilanFix{FixAction::CentreUpright}};
    // An error with nothing but further corrections: it is left out because fix is empty, whatever
    // its level and whatever more_fixes holds.
    BilanFinding only_more = finding("tablette", BilanLevel::Error, 1, "etagere_portee");
    only_more.more_fixes = {BilanFix{FixAction::ShelfThickness, 0, 22}};
    const auto correctable = build_bilan(Project{}, std::vector{built(1, {with_fix, only_more})});
    ASSERT_EQ(correctable.size(), 1u);
    EXPECT_EQ(correctable[0].first.message, "porte trop large");
    // Each entry pairs the finding with its first correction; the CentreUpright in more_fixes does
    // not get an entry of its own.
    EXPECT_EQ(correctable[0].second, BilanFix{FixAction::SplitDoor});
}

TEST(BilanLevelName, NamesOutsideTheProgram) {
    EXPECT_EQ(bilan_level_name(BilanLevel::Info), "info");
    EXPECT_EQ(bilan_level_name(BilanLevel::Warning), "warning");
    EXPECT_EQ(bilan_level_name(BilanLevel::Error), "error");
}

TEST(FindingFromNote, LevelBytesAndGroupCode) {
    // The bytes do not rise with severity: 0 is a warning and 1 mere information, so a note's byte
    // cannot be used as a level without this mapping.
    const std::pair<std::uint8_t, BilanLevel> cases[] = {
        {0, BilanLevel::Warning}, {1, BilanLevel::Info}, {2, BilanLevel::Error}};
    for (const auto& [note, level] : cases) {
        const BilanFinding f = finding_from_note("m", note, 5, BilanFix{FixAction::SlopedTop, 2, 800, 1200},
                                                 room_fit_group_code);
        // The byte is converted to int because a std::uint8_t would be printed as a character.
        EXPECT_EQ(f.level, level) << int(note);
        EXPECT_EQ(f.rule, "implantation");
        EXPECT_EQ(f.object_id, 5u);
        // A note carries neither a zone nor other elements, so both stay empty.
        EXPECT_FALSE(f.zone);
        EXPECT_TRUE(f.ids.empty());
        EXPECT_EQ(f.fix, (BilanFix{FixAction::SlopedTop, 2, 800, 1200}));
    }
}

}  // namespace vq::design_report_test
