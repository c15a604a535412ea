#include "bilan/design_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/cabinet_build.h"
#include "model/project.h"

namespace vq::design_report_test {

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
    const Project project;
    const std::vector<BilanFinding> report = collect_bilan_findings(project, kitchen());
    // Errors first (cabinet 1's, then cabinet 2's), then warnings in the order
    // raised, then information; the repeated key and the repeated pair
    // (cabinet 1, "fond trop grand") are gone though the second had another code.
    EXPECT_EQ(messages(report), (std::vector<std::string>{"fond trop grand", "fond trop grand", "porte large",
                                                          "tablette longue", "conseil"}));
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
    builds.insert(builds.begin(), built(7, {finding("nouveau défaut", BilanLevel::Error, 7, "porte_mur")}));
    const std::vector<BilanFinding> after = collect_bilan_findings(Project{}, builds);
    ASSERT_EQ(after.size(), before.size() + 1);
    for (const BilanFinding& old : before) {
        const auto same = std::find(after.begin(), after.end(), old);
        ASSERT_NE(same, after.end()) << old.message;
        EXPECT_EQ(finding_key(*same), finding_key(old));
        EXPECT_EQ(finding_id(*same), finding_id(old));
    }
}

TEST(FindingKey, SpecificCodesByElementsGroupCodesByMessage) {
    BilanFinding door = finding("La porte touche le mur", BilanLevel::Warning, 12, "porte_mur");
    door.zone = 0;
    EXPECT_EQ(finding_key(door), "porte_mur|Some(12)|Some(0)|[]");
    const BilanFinding pair_a = finding("a", BilanLevel::Warning, 12, "portes_heurtees", {30, 4, 17});
    const BilanFinding pair_b = finding("b", BilanLevel::Warning, 12, "portes_heurtees", {17, 30, 4});
    EXPECT_EQ(finding_key(pair_a), "portes_heurtees|Some(12)|None|[4, 17, 30]");
    EXPECT_EQ(finding_key(pair_b), finding_key(pair_a));  // the message of a specific rule does not count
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
    EXPECT_EQ(finding_id(door), "cc83cbf11");
    door.message = "The door hits the wall";  // the language of the message does not change it
    EXPECT_EQ(finding_id(door), "cc83cbf11");
}

TEST(BuildBilan, KeepsOnlyFindingsWithAFirstCorrection) {
    BilanFinding with_fix = finding("porte trop large", BilanLevel::Warning, 1, "porte_large");
    with_fix.fix = BilanFix{FixAction::SplitDoor};
    with_fix.more_fixes = {BilanFix{FixAction::CentreUpright}};
    BilanFinding only_more = finding("tablette", BilanLevel::Error, 1, "etagere_portee");
    only_more.more_fixes = {BilanFix{FixAction::ShelfThickness, 0, 22}};
    const auto correctable = build_bilan(Project{}, std::vector{built(1, {with_fix, only_more})});
    ASSERT_EQ(correctable.size(), 1u);
    EXPECT_EQ(correctable[0].first.message, "porte trop large");
    EXPECT_EQ(correctable[0].second, BilanFix{FixAction::SplitDoor});
}

TEST(BilanLevelName, NamesOutsideTheProgram) {
    EXPECT_EQ(bilan_level_name(BilanLevel::Info), "info");
    EXPECT_EQ(bilan_level_name(BilanLevel::Warning), "warning");
    EXPECT_EQ(bilan_level_name(BilanLevel::Error), "error");
}

TEST(FindingFromNote, LevelBytesAndGroupCode) {
    const std::pair<std::uint8_t, BilanLevel> cases[] = {
        {0, BilanLevel::Warning}, {1, BilanLevel::Info}, {2, BilanLevel::Error}};
    for (const auto& [note, level] : cases) {
        const BilanFinding f = finding_from_note("m", note, 5, BilanFix{FixAction::SlopedTop, 2, 800, 1200},
                                                 room_fit_group_code);
        EXPECT_EQ(f.level, level) << int(note);
        EXPECT_EQ(f.rule, "implantation");
        EXPECT_EQ(f.object_id, 5u);
        EXPECT_FALSE(f.zone);
        EXPECT_TRUE(f.ids.empty());
        EXPECT_EQ(f.fix, (BilanFix{FixAction::SlopedTop, 2, 800, 1200}));
    }
}

}  // namespace vq::design_report_test
