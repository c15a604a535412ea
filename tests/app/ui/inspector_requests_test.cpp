/*
 * Checks what carry_out_cabinet_requests does to a session holding two cabinets. Each test fills a
 * CabinetRequests by hand, runs it against the fixture's session, finishes flag and scope, then
 * reads the result back from the cabinets, the selection and the status line. The fixture is
 * rebuilt for each test, so edits don't carry over, but within a test a second run starts from
 * what the first one left.
 */
#include <gtest/gtest.h>

#include "app/session/session.h"
#include "app/ui/inspector_edits.h"
#include "app/ui/inspector_requests.h"
#include "app/ui/inspector_test_cabinets.h"
#include "format/language.h"

namespace inspector_requests_test {

using namespace vq;

Cabinet cabinet(std::uint32_t id, std::string faces) {
    Cabinet c = test::inspector_cabinet(id, "Meuble " + std::to_string(id), 600, 720, 560);
    c.materials.faces = std::move(faces);
    return c;
}

struct Requests : ::testing::Test {
    void SetUp() override {
        // Off by default here, so that edge bands stay as a test sets them; the last test turns it
        // on itself.
        session.project.library.edge_matching.auto_match = false;
        session.project.cabinets = {cabinet(1, "Chêne"), cabinet(2, "Blanc")};
        // The root must still hold a Leaf at this point, or std::get throws. The door's own
        // "Noyer" differs from both cabinets' faces, so its removal can be seen.
        std::get<Leaf>(session.project.cabinets[1].root.content).front.value =
            Door{.material = "Noyer", .hinge = {}, .handle = {}};
        // A cabinet's id, not its index: 1 is cabinets[0].
        session.selection = 1;
    }
    Session session;
    bool finishes = false;
    CabinetSelection scope = CabinetSelection::TallUnits;  // another choice made in the finishes window before
};

TEST_F(Requests, FrontsForEveryCabinetCountOnlyChangedOnesAndClearOwnDoorMaterials) {
    const LanguageOverride french(Language::French);
    CabinetRequests requests{1, "", "Chêne", std::pair{MaterialRole::Fronts, std::string("Chêne")}, {}};
    carry_out_cabinet_requests(session, finishes, scope, requests);
    EXPECT_EQ(session.project.cabinets[1].materials.faces, "Chêne");
    const auto& door = std::get<Door>(std::get<Leaf>(session.project.cabinets[1].root.content).front.value);
    EXPECT_FALSE(door.material);
    // Cabinet 1 already has "Chêne" faces, so only cabinet 2 counts, going from "Blanc" to
    // "Chêne". The second run finds both equal and reports 0.
    EXPECT_EQ(session.status_line, "« Chêne » appliqué à Façades (portes, tiroirs) : 1 meuble(s) modifié(s).");

    carry_out_cabinet_requests(session, finishes, scope, requests);
    EXPECT_EQ(session.status_line, "« Chêne » appliqué à Façades (portes, tiroirs) : 0 meuble(s) modifié(s).");
}

TEST_F(Requests, TheReportNamesTheMaterialInTheInterfaceLanguage) {
    const LanguageOverride english(Language::English);
    CabinetRequests requests{
        1, "", "Chêne", std::pair{MaterialRole::Fronts, std::string("Mélaminé blanc 19mm")}, {}};
    carry_out_cabinet_requests(session, finishes, scope, requests);
    // Neither cabinet starts with this material, so both count. Only the report is translated.
    EXPECT_EQ(session.status_line, "“Melamine white 19\u00a0mm” applied to Fronts (doors, drawers): 2 cabinet(s) changed.");
    EXPECT_EQ(session.project.cabinets[0].materials.faces, "Mélaminé blanc 19mm") << "the name as stored";
}

TEST_F(Requests, TheRoleIsAppliedBeforeTheActionsInTheirOrder) {
    CabinetRequests requests{1, "", "Chêne", std::pair{MaterialRole::Plinth, std::string("Noir")}, {"finishes", "del"}};
    carry_out_cabinet_requests(session, finishes, scope, requests);
    EXPECT_TRUE(finishes);
    EXPECT_EQ(scope, CabinetSelection::Selected);
    // An assertion that ends the test, since the next lines index the first cabinet.
    ASSERT_EQ(session.project.cabinets.size(), 1u);  // the selected cabinet deleted
    EXPECT_EQ(session.project.cabinets[0].id, 2u);
    EXPECT_EQ(session.project.cabinets[0].materials.plinth, "Noir");
    EXPECT_FALSE(session.selection);
}

TEST_F(Requests, ABodyChangeRematchesEdgesOnlyWhenMatchingIsOn) {
    session.project.cabinets[0].edges.body_front = "Chant manuel";
    PanelMaterial glass;
    glass.name = "Verre 8mm";
    glass.kind = PanelKind::Glass;  // never edge-banded: matching removes the band
    glass.thickness = 8;
    session.project.library.panels.push_back(glass);
    session.project.cabinets[0].materials.body = "Verre 8mm";
    // "Ancien" differs from the body set above, which makes this a body change. The same requests
    // run twice, with only the matching switch changed between them.
    CabinetRequests requests{1, "Ancien", "Chêne", {}, {}};
    carry_out_cabinet_requests(session, finishes, scope, requests);
    EXPECT_EQ(session.project.cabinets[0].edges.body_front, "Chant manuel");
    session.project.library.edge_matching.auto_match = true;
    carry_out_cabinet_requests(session, finishes, scope, requests);
    EXPECT_FALSE(session.project.cabinets[0].edges.body_front);
}

}  // namespace inspector_requests_test
