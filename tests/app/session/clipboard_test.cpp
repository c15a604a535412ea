#include "app/session/clipboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/session/edit_commands.h"
#include "app/session/project_files.h"
#include "app/session/scene_item_commands.h"
#include "app/session/session_fixture.h"
#include "model/presse_papiers_json.h"
#include "project/validation.h"

namespace clipboard_test {

using vq::test::SessionTest;

vq::Cabinet cabinet(std::uint32_t id, std::string name, double x, std::string faces = "Mélaminé blanc 19mm") {
    vq::Cabinet c;
    c.id = id;
    c.name = std::move(name);
    c.width = 600;
    c.height = 720;
    c.depth = 560;
    c.placement.position = {x, 0, 0};
    c.materials.body = "Mélaminé blanc 19mm";
    c.materials.faces = std::move(faces);
    c.edges.faces = "Chant chêne";
    return c;
}

vq::PanelMaterial panel(std::string name, double price) {
    vq::PanelMaterial p;
    p.name = std::move(name);
    p.thickness = 19;
    p.price_per_m2 = price;
    p.sheet = {2800, 2070};
    return p;
}

vq::EdgeMaterial band(std::string name, double price) {
    vq::EdgeMaterial e;
    e.name = std::move(name);
    e.price_per_m = price;
    return e;
}

vq::Project source_project() {
    vq::Project project;
    project.library.panels = {panel("Mélaminé blanc 19mm", 20), panel("Chêne 19mm", 80), panel("Unused", 5)};
    project.library.edges = {band("Chant chêne", 2), band("Chant unused", 1)};
    project.cabinets = {cabinet(3, "Bas", 1000, "Chêne 19mm"), cabinet(7, "Haut", 1600), cabinet(9, "Autre", 2200)};
    project.cabinets[1].placement.position.y = 1500;
    return project;
}

class Clipboard : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        session.system_clipboard.set = [this](const std::string& text) { system_text = text; };
        vq::replace_open_project(session, source_project(), std::nullopt, "");
    }
    void select(std::vector<std::uint32_t> ids) {
        session.selection = ids.front();
        session.multi_selection = std::move(ids);
    }
    std::vector<std::uint32_t> cabinet_ids() const {
        std::vector<std::uint32_t> ids;
        for (const vq::Cabinet& c : session.project.cabinets) ids.push_back(c.id);
        return ids;
    }
    std::string system_text;
};

TEST_F(Clipboard, CopyPutsTheCabinetsAndTheirMaterialsOnBothClipboards) {
    select({7, 3});
    ASSERT_TRUE(vq::copy_selected_cabinets(session, false));
    EXPECT_EQ(session.status_line, "2 meubles copiés.");
    EXPECT_EQ(session.cabinet_clipboard, system_text);
    EXPECT_EQ(system_text.find('\n'), std::string::npos);  // compact
    EXPECT_EQ(system_text.find("\": "), std::string::npos);
    const auto payload = vq::read_presse_papiers(system_text);
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->format, "corvalinde-presse-papiers");
    EXPECT_EQ(payload->version, 1u);
    ASSERT_EQ(payload->cabinets.size(), 2u);
    EXPECT_EQ(payload->cabinets[0].name, "Haut");
    EXPECT_EQ(payload->cabinets[1].name, "Bas");
    ASSERT_EQ(payload->panneaux.size(), 2u);  // the unused one stays behind
    EXPECT_EQ(payload->panneaux[0].name, "Mélaminé blanc 19mm");
    EXPECT_EQ(payload->panneaux[1].name, "Chêne 19mm");
    ASSERT_EQ(payload->chants.size(), 1u);
    EXPECT_EQ(payload->chants[0].name, "Chant chêne");
    EXPECT_FALSE(session.history.can_undo());  // a copy changes nothing

    session.selection.reset();
    session.multi_selection.clear();
    system_text.clear();
    EXPECT_FALSE(vq::copy_selected_cabinets(session, false));
    EXPECT_TRUE(system_text.empty());
}

TEST_F(Clipboard, PasteIntoAnotherProjectKeepsRelativePositionsAndRenamesClashingMaterials) {
    select({3, 7});
    ASSERT_TRUE(vq::copy_selected_cabinets(session, false));

    vq::Project target;
    target.library.panels = {panel("Mélaminé blanc 19mm", 20), panel("Chêne 19mm", 95)};  // another price
    target.cabinets = {cabinet(12, "Colonne", 5000)};
    target.cabinets[0].edges.faces.reset();
    vq::replace_open_project(session, target, std::nullopt, "");
    const vq::Project opened = session.project;
    wait(0.1);  // within the merge window of nothing: the paste is a step of its own
    ASSERT_TRUE(vq::paste_cabinets(session, system_text));

    const auto& cabinets = session.project.cabinets;
    ASSERT_EQ(cabinets.size(), 3u);
    EXPECT_EQ(cabinets[1].id, 13u);
    EXPECT_EQ(cabinets[2].id, 14u);
    EXPECT_EQ(cabinets[1].name, "Bas");
    // Nothing of the target lies where they were: they keep their places.
    EXPECT_EQ(cabinets[1].placement.position.x, 1000);
    EXPECT_EQ(cabinets[2].placement.position.x, 1600);
    EXPECT_EQ(cabinets[2].placement.position.y, 1500);
    // The clashing material comes in under a name of its own; the equal one is the library's.
    const auto& panels = session.project.library.panels;
    ASSERT_EQ(panels.size(), 3u);
    EXPECT_EQ(panels[1].price_per_m2, 95);
    EXPECT_EQ(panels[2].name, "Chêne 19mm (2)");
    EXPECT_EQ(panels[2].price_per_m2, 80);
    EXPECT_EQ(cabinets[1].materials.faces, "Chêne 19mm (2)");
    EXPECT_EQ(cabinets[2].materials.faces, "Mélaminé blanc 19mm");
    ASSERT_EQ(session.project.library.edges.size(), 1u);
    EXPECT_EQ(session.project.library.edges[0].name, "Chant chêne");
    ASSERT_EQ(session.notices.size(), 1u);
    EXPECT_NE(session.notices[0].text.find("Chêne 19mm → Chêne 19mm (2)"), std::string::npos);

    EXPECT_EQ(session.status_line, "2 meubles collés.");
    EXPECT_EQ(session.history.undo_label(), "coller 2 meubles");
    EXPECT_EQ(session.selection, 13u);
    EXPECT_EQ(vq::selected_cabinet_ids(session), (std::vector<std::uint32_t>{13, 14}));

    // A second paste finds the renamed material equal and adds nothing more.
    session.notices.clear();
    ASSERT_TRUE(vq::paste_cabinets(session, system_text));
    EXPECT_EQ(session.project.library.panels.size(), 3u);
    EXPECT_EQ(session.project.cabinets.back().materials.faces, "Mélaminé blanc 19mm");
    EXPECT_EQ(session.project.cabinets[3].materials.faces, "Chêne 19mm (2)");
    EXPECT_TRUE(session.notices.empty());

    ASSERT_TRUE(vq::undo_edit(session));
    ASSERT_TRUE(vq::undo_edit(session));
    EXPECT_TRUE(vq::eq_project(session.project, opened));
}

// Sliding doors in front of a whole split may name a sheet material of their
// own: it travels with the copy, and a clash renames it on the doors too.
TEST_F(Clipboard, TheOwnMaterialOfSlidingDoorsInFrontOfASplitTravelsWithTheCopy) {
    vq::Split split;
    split.parts.push_back(vq::Part{vq::PartSize{vq::PartSize::Weight{1}}, vq::Zone{2, "Penderie", vq::Leaf{}}});
    split.sliding = vq::Sliding{2, 20, "Chêne 19mm", std::nullopt};
    vq::Project project = source_project();
    project.cabinets[2].root.content = split;  // "Autre", faces of white melamine
    vq::replace_open_project(session, project, std::nullopt, "");
    select({9});
    ASSERT_TRUE(vq::copy_selected_cabinets(session, false));
    const auto payload = vq::read_presse_papiers(system_text);
    ASSERT_TRUE(payload);
    ASSERT_EQ(payload->panneaux.size(), 2u);
    EXPECT_EQ(payload->panneaux[1].name, "Chêne 19mm");

    vq::Project target;
    target.library.panels = {panel("Mélaminé blanc 19mm", 20), panel("Chêne 19mm", 95)};  // another price
    vq::replace_open_project(session, target, std::nullopt, "");
    ASSERT_TRUE(vq::paste_cabinets(session, system_text));
    const auto& panels = session.project.library.panels;
    ASSERT_EQ(panels.size(), 3u);
    EXPECT_EQ(panels[2].name, "Chêne 19mm (2)");
    EXPECT_EQ(panels[2].price_per_m2, 80);
    const auto& pasted = std::get<vq::Split>(session.project.cabinets.at(0).root.content);
    ASSERT_TRUE(pasted.sliding);
    EXPECT_EQ(pasted.sliding->material, "Chêne 19mm (2)");
}

TEST_F(Clipboard, PasteIntoItsOwnProjectMovesTheGroupBeyondTheRightmostCabinet) {
    select({3, 7});
    ASSERT_TRUE(vq::copy_selected_cabinets(session, false));
    ASSERT_TRUE(vq::paste_cabinets(session, system_text));
    const auto& cabinets = session.project.cabinets;
    ASSERT_EQ(cabinets.size(), 5u);
    // The rightmost cabinet ends at 2800; the group, 1000 to 2200, starts 20 mm beyond.
    EXPECT_EQ(cabinets[3].placement.position.x, 2820);
    EXPECT_EQ(cabinets[4].placement.position.x, 3420);
    EXPECT_EQ(cabinets[3].id, 10u);
    EXPECT_EQ(cabinets[3].name, "Bas (copie)");
    EXPECT_EQ(session.project.library.panels.size(), 3u);
    EXPECT_TRUE(session.notices.empty());
}

// On the free floor the copies go beyond the rightmost cabinet; where that is
// past the positions a project file keeps (100 m), they would be moved back
// onto one another when the saved file opens. Nothing is added, by the
// duplication or the paste, and no step is recorded.
TEST_F(Clipboard, CopiesThatWouldStandBeyondWhatTheFileKeepsAreNotAdded) {
    session.project.cabinets[2].placement.position.x = 60'000;
    vq::commit_edit(session);
    const auto before = session.history.undo_label();
    for (const vq::EditCommand command : {vq::EditCommand::Duplicate, vq::EditCommand::Paste}) {
        vq::edit_clipboard_command(session, vq::EditCommand::SelectAll);
        vq::edit_clipboard_command(session, vq::EditCommand::Copy);
        vq::edit_clipboard_command(session, command);
        EXPECT_EQ(cabinet_ids(), (std::vector<std::uint32_t>{3, 7, 9}));
        EXPECT_TRUE(session.status_line.ends_with(" : placement impossible.")) << session.status_line;
        EXPECT_EQ(session.history.undo_label(), before);
    }
    // Within the range, the group goes beyond the rightmost cabinet as ever.
    session.project.cabinets[2].placement.position.x = 40'000;
    vq::commit_edit(session);
    vq::edit_clipboard_command(session, vq::EditCommand::SelectAll);
    vq::edit_clipboard_command(session, vq::EditCommand::Duplicate);
    ASSERT_EQ(cabinet_ids(), (std::vector<std::uint32_t>{3, 7, 9, 10, 11, 12}));
    EXPECT_EQ(session.project.cabinets[5].placement.position.x, 40'000 + 600 + 20 + 39'000);
}

// In a room 3000 mm wide the cabinets stand along the back wall, the last one
// ending 200 mm before the side wall: pasted or duplicated beyond it, a copy
// would stand through that wall. Each copy goes beside the cabinet it was
// copied from, or to the first free place along the walls; in a room too
// small for it nothing is pasted and the library stays as it was.
TEST_F(Clipboard, PastedOrDuplicatedInARoomEachCopyStandsInsideItOrNothingIsAdded) {
    struct Case {
        const char* what;
        double room_width, room_depth;
        std::vector<std::uint32_t> copied;
        bool duplicated;               // with Ctrl+D rather than copied and pasted
        std::vector<double> copies_x;  // empty: nothing added
    };
    const Case cases[] = {
        {"one cabinet, on the free side of the one copied", 3000, 2500, {9}, false, {1600}},
        {"two cabinets, the second along the wall", 3000, 2500, {3, 9}, false, {1600, 0}},
        {"two cabinets duplicated at once", 3000, 2500, {3, 9}, true, {1600, 0}},
        {"a room narrower than the cabinet", 580, 580, {9}, false, {}},
    };
    for (const Case& c : cases) {
        vq::Project project = source_project();
        project.room = vq::Room{};
        project.room->width = c.room_width;
        project.room->depth = c.room_depth;
        project.room->height = 2500;
        if (c.room_width < 600) project.cabinets = {cabinet(9, "Autre", 0)};
        vq::replace_open_project(session, project, std::nullopt, "");
        select(c.copied);
        bool added = true;
        if (c.duplicated) {
            vq::edit_clipboard_command(session, vq::EditCommand::Duplicate);
        } else {
            ASSERT_TRUE(vq::copy_selected_cabinets(session, false)) << c.what;
            project.library.panels.erase(project.library.panels.begin());  // the paste brings it back
            vq::replace_open_project(session, project, std::nullopt, "");
        }
        const vq::MaterialLibrary library = session.project.library;
        if (!c.duplicated) added = vq::paste_cabinets(session, system_text);
        const auto& cabinets = session.project.cabinets;
        if (c.copies_x.empty()) {
            EXPECT_FALSE(added) << c.what;
            EXPECT_EQ(cabinets.size(), project.cabinets.size()) << c.what;
            EXPECT_TRUE(session.project.library == library) << c.what;
            EXPECT_EQ(session.status_line, "Plus de place libre de 600 mm le long des murs : agrandissez la pièce ou "
                                           "choisissez une position.")
                << c.what;
            continue;
        }
        ASSERT_TRUE(added) << c.what;
        ASSERT_EQ(cabinets.size(), project.cabinets.size() + c.copies_x.size()) << c.what;
        for (std::size_t i = 0; i < c.copies_x.size(); ++i) {
            const vq::Cabinet& copy = cabinets[project.cabinets.size() + i];
            EXPECT_EQ(copy.placement.position.x, c.copies_x[i]) << c.what << ", copy " << i;
            EXPECT_EQ(copy.placement.position.z, 0) << c.what << ", copy " << i;
            EXPECT_EQ(copy.placement.rotation_y_deg, 0) << c.what << ", copy " << i;
        }
    }
}

// A cabinet numbered at the top of the cabinets' range, or of 32 bits: the
// copies take the smallest free numbers, neither one in use (the number after
// 4 294 967 295 is 0, then 1) nor a plinth's number, which the selection
// could not take as a cabinet.
TEST_F(Clipboard, CopiesOfACabinetNumberedAtTheTopTakeFreeCabinetNumbers) {
    for (const std::uint32_t top : {999'999u, 1'000'000u, 4'294'967'295u}) {
        SCOPED_TRACE(top);
        vq::Project project = source_project();
        project.cabinets[2].id = top;
        vq::replace_open_project(session, project, std::nullopt, "");
        vq::edit_clipboard_command(session, vq::EditCommand::SelectAll);
        vq::edit_clipboard_command(session, vq::EditCommand::Duplicate);
        EXPECT_EQ(cabinet_ids(), (std::vector<std::uint32_t>{3, 7, top, 1, 2, 4}));
        select({7});
        vq::duplicate_selected(session);
        EXPECT_EQ(cabinet_ids(), (std::vector<std::uint32_t>{3, 7, top, 1, 2, 4, 5}));
        EXPECT_EQ(session.selection, 5u);
    }
}

TEST_F(Clipboard, ATextThatIsNoPayloadFallsBackOnTheProgramsOwnClipboard) {
    vq::PressePapiers former = vq::cabinets_payload(session.project, std::vector<std::uint32_t>{9});
    former.format = "garrowind-presse-papiers";
    former.version = 7;  // never looked at
    vq::PressePapiers foreign = former;
    foreign.format = "corvalinde-presse-papiers-2";
    const std::string broken = vq::presse_papiers_text(former).substr(0, 60);
    struct Case {
        std::optional<std::string> text;
        bool own_clipboard;
        std::string pasted;  // the name pasted; empty: nothing
    };
    const Case cases[] = {
        {vq::presse_papiers_text(former), false, "Autre (copie)"},
        {vq::presse_papiers_text(foreign), true, "Bas (copie)"},
        {vq::presse_papiers_text(foreign), false, ""},
        {broken, true, "Bas (copie)"},
        {"Bas", true, "Bas (copie)"},
        {std::nullopt, true, "Bas (copie)"},
        {std::nullopt, false, ""},
        {R"({"format":"corvalinde-presse-papiers","version":1,"cabinets":[]})", false, ""},
        {R"({"format":"corvalinde-presse-papiers","version":1,"cabinets":[]})", true, ""},
    };
    const vq::Project before = session.project;
    const std::string own = vq::presse_papiers_text(vq::cabinets_payload(before, std::vector<std::uint32_t>{3}));
    for (const Case& c : cases) {
        vq::replace_open_project(session, before, std::nullopt, "");
        session.cabinet_clipboard.reset();
        if (c.own_clipboard) session.cabinet_clipboard = own;
        const bool pasted = vq::paste_cabinets(session, c.text);
        EXPECT_EQ(pasted, !c.pasted.empty()) << c.text.value_or("none");
        if (c.pasted.empty()) {
            EXPECT_EQ(session.status_line, "Le presse-papiers ne contient pas de meuble copié depuis Corvalinde.");
            EXPECT_TRUE(vq::eq_project(session.project, before));
        } else {
            EXPECT_EQ(session.project.cabinets.back().name, c.pasted) << c.text.value_or("none");
            EXPECT_EQ(session.status_line, "1 meuble collé.");
        }
    }
}

TEST_F(Clipboard, APayloadWithValuesNoSavedProjectKeepsIsNotPasted) {
    // Values that the next opening would bring back into range: the finishing
    // parts along a cabinet 10^12 mm wide filled gigabytes of memory.
    struct Case {
        const char* what;
        void (*spoil)(vq::PressePapiers&);
    };
    const Case cases[] = {
        {"width", [](vq::PressePapiers& p) { p.cabinets[0].width = 1e12; }},
        {"shelves",
         [](vq::PressePapiers& p) { std::get<vq::Leaf>(p.cabinets[0].root.content).mobile_shelves = 4000000000u; }},
        // The materials that travel with the cabinets join the library as they are.
        {"panel thickness", [](vq::PressePapiers& p) { p.panneaux.at(0).thickness = 5000; }},
        {"panel sheet",
         [](vq::PressePapiers& p) {
             p.panneaux.at(0).sheet = {10, 10};
         }},
        {"edge band thickness", [](vq::PressePapiers& p) { p.chants.at(0).thickness = 80; }},
    };
    const vq::Project before = session.project;
    const std::string own = vq::presse_papiers_text(vq::cabinets_payload(before, std::vector<std::uint32_t>{9}));
    for (const Case& c : cases) {
        vq::PressePapiers spoilt = vq::cabinets_payload(before, std::vector<std::uint32_t>{3});
        c.spoil(spoilt);
        const std::string text = vq::presse_papiers_text(spoilt);
        ASSERT_TRUE(vq::read_presse_papiers(text)) << c.what;
        vq::replace_open_project(session, before, std::nullopt, "");
        session.cabinet_clipboard.reset();
        EXPECT_FALSE(vq::paste_cabinets(session, text)) << c.what;
        EXPECT_EQ(session.status_line, "Le presse-papiers ne contient pas de meuble copié depuis Corvalinde.");
        EXPECT_TRUE(vq::eq_project(session.project, before)) << c.what;
        EXPECT_FALSE(session.history.can_undo()) << c.what;
        // The payload is the one the paste takes, refused: the program's own
        // copy, older, is not pasted in its place, as if it had been asked for.
        session.cabinet_clipboard = own;
        EXPECT_FALSE(vq::paste_cabinets(session, text)) << c.what;
        EXPECT_EQ(session.status_line, "Le presse-papiers ne contient pas de meuble copié depuis Corvalinde.");
        EXPECT_TRUE(vq::eq_project(session.project, before)) << c.what;
    }
}

TEST_F(Clipboard, CabinetsWithoutTheirMaterialsAreNotPastedIntoALibraryWithoutPanels) {
    // Another program's text: a cabinet naming sheet materials it does not carry.
    vq::PressePapiers foreign = vq::cabinets_payload(session.project, std::vector<std::uint32_t>{3});
    foreign.panneaux.clear();
    vq::MaterialStyle& named = foreign.cabinets[0].materials;
    for (std::string* name : {&named.body, &named.back, &named.faces, &named.drawer_inner, &named.plinth}) {
        *name = "Matière inconnue";
    }
    const std::string text = vq::presse_papiers_text(foreign);
    vq::Project empty_library;
    empty_library.name = "Vide";
    vq::replace_open_project(session, empty_library, std::nullopt, "");
    const vq::Project before = session.project;
    // Saved after such a paste, the project would not open again.
    EXPECT_FALSE(vq::paste_cabinets(session, text));
    EXPECT_TRUE(vq::eq_project(session.project, before));
    EXPECT_FALSE(session.history.can_undo());
    EXPECT_FALSE(session.history.can_redo());
    EXPECT_FALSE(session.selection);
    EXPECT_EQ(session.status_line.rfind("Bibliothèque de matériaux vide", 0), 0u) << session.status_line;
    // Where the library has sheet materials, the opening would put one of
    // them in place of the unknown one: the paste puts it there at once, as
    // it puts off an unknown edge band, and says so. The project then holds
    // nothing the next opening corrects, and no cabinet is priced at nothing.
    vq::PressePapiers unknown_band = foreign;
    unknown_band.chants.clear();
    unknown_band.cabinets[0].edges.faces = "Chant inconnu";
    for (const std::string& pasted : {text, vq::presse_papiers_text(unknown_band)}) {
        vq::replace_open_project(session, source_project(), std::nullopt, "");
        session.notices.clear();
        EXPECT_TRUE(vq::paste_cabinets(session, pasted));
        ASSERT_EQ(session.project.cabinets.size(), 4u);
        const vq::Cabinet& copy = session.project.cabinets.back();
        EXPECT_EQ(copy.materials.body, "Mélaminé blanc 19mm");
        EXPECT_FALSE(copy.edges.faces == std::optional<std::string>("Chant inconnu"));
        ASSERT_FALSE(session.notices.empty());
        EXPECT_NE(session.notices.back().text.find("Matériau absent de la bibliothèque"), std::string::npos)
            << session.notices.back().text;
        // Of the pasted cabinet, the next opening corrects nothing.
        vq::Project reopened;
        reopened.library = session.project.library;
        reopened.cabinets = {copy};
        const auto corrections = vq::validate_project(reopened);
        ASSERT_TRUE(corrections);
        EXPECT_TRUE(corrections->empty());
        // One step, undone whole.
        ASSERT_TRUE(vq::undo_edit(session));
        EXPECT_EQ(session.project.cabinets.size(), 3u);
    }
}

// The refused paste leaves the history as it found it: the change undone
// before it can still be redone.
TEST_F(Clipboard, ARefusedPasteLeavesTheStepsToRedo) {
    vq::PressePapiers foreign = vq::cabinets_payload(session.project, std::vector<std::uint32_t>{3});
    foreign.panneaux.clear();
    for (std::string* name : {&foreign.cabinets[0].materials.body, &foreign.cabinets[0].materials.faces}) {
        *name = "Matière inconnue";
    }
    vq::Project empty_library;
    empty_library.name = "Vide";
    vq::replace_open_project(session, empty_library, std::nullopt, "");
    session.project.info.notes = "Mesures prises";
    ASSERT_TRUE(vq::commit_edit(session));
    ASSERT_TRUE(vq::undo_edit(session));
    const vq::Project before = session.project;
    EXPECT_FALSE(vq::paste_cabinets(session, vq::presse_papiers_text(foreign)));
    EXPECT_TRUE(vq::eq_project(session.project, before));
    EXPECT_FALSE(session.history.can_undo());
    ASSERT_EQ(session.history.redo_steps().size(), 1u);
    ASSERT_TRUE(vq::redo_edit(session));
    EXPECT_EQ(session.project.info.notes, "Mesures prises");
    EXPECT_FALSE(session.history.can_redo());
}

TEST_F(Clipboard, WithoutATextThePasteReadsTheSystemClipboardFirst) {
    const vq::Project before = session.project;
    const std::string other_window = vq::presse_papiers_text(vq::cabinets_payload(before, std::vector<std::uint32_t>{9}));
    const std::string own = vq::presse_papiers_text(vq::cabinets_payload(before, std::vector<std::uint32_t>{3}));
    struct Case {
        std::optional<std::string> system;
        std::string pasted;
    };
    const Case cases[] = {
        {other_window, "Autre (copie)"},  // put there by another window or an assistant
        {"bonjour", "Bas (copie)"},       // no payload: the program's own clipboard
        {std::nullopt, "Bas (copie)"},    // nothing on the system clipboard
    };
    for (const Case& c : cases) {
        vq::replace_open_project(session, before, std::nullopt, "");
        session.cabinet_clipboard = own;
        session.system_clipboard.get = [&c] { return c.system; };
        vq::edit_clipboard_command(session, vq::EditCommand::Paste);
        EXPECT_EQ(session.project.cabinets.back().name, c.pasted) << c.system.value_or("none");
    }
}

TEST_F(Clipboard, CutRemovesTheCabinetsAsOneStep) {
    select({9});
    ASSERT_TRUE(vq::copy_selected_cabinets(session, true));
    EXPECT_EQ(cabinet_ids(), (std::vector<std::uint32_t>{3, 7}));
    EXPECT_EQ(session.status_line, "1 meuble coupé.");
    EXPECT_EQ(session.history.undo_label(), "couper 1 meuble");
    EXPECT_FALSE(session.selection);
    ASSERT_TRUE(session.cabinet_clipboard);
    vq::edit_clipboard_command(session, vq::EditCommand::Paste);
    ASSERT_EQ(cabinet_ids(), (std::vector<std::uint32_t>{3, 7, 8}));
    EXPECT_EQ(session.project.cabinets.back().name, "Autre");
    EXPECT_EQ(session.project.cabinets.back().placement.position.x, 2200);  // its place is free again
}

// Cut and pasted back, cabinets of one name keep it: they are copies of
// none of the project's.
TEST_F(Clipboard, CabinetsOfOneNamePastedTogetherKeepItWhereTheProjectHasItNot) {
    session.project.cabinets[2].name = "Bas";
    vq::edit_clipboard_command(session, vq::EditCommand::SelectAll);
    ASSERT_TRUE(vq::copy_selected_cabinets(session, true));
    vq::edit_clipboard_command(session, vq::EditCommand::Paste);
    std::vector<std::string> names;
    for (const vq::Cabinet& c : session.project.cabinets) names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Bas", "Haut", "Bas"}));
    vq::edit_clipboard_command(session, vq::EditCommand::Paste);
    names.clear();
    for (const vq::Cabinet& c : session.project.cabinets) names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Bas", "Haut", "Bas", "Bas (copie)", "Haut (copie)", "Bas (copie)"}));
}

// One cabinet chosen after "select all" is the selection alone, also once
// the first of the earlier multiple selection is chosen again; choosing the
// selected cabinet itself keeps the multiple selection.
TEST_F(Clipboard, ACabinetChosenAfterSelectAllIsTheOnlyOneTheCommandsActOn) {
    vq::edit_clipboard_command(session, vq::EditCommand::SelectAll);
    vq::select_item(session, vq::ItemKind::Cabinet, 3);
    EXPECT_EQ(vq::selected_cabinet_ids(session), (std::vector<std::uint32_t>{3, 7, 9}));
    vq::select_item(session, vq::ItemKind::Cabinet, 7);
    vq::select_item(session, vq::ItemKind::Cabinet, 3);
    EXPECT_EQ(vq::selected_cabinet_ids(session), (std::vector<std::uint32_t>{3}));
    vq::edit_clipboard_command(session, vq::EditCommand::Delete);
    EXPECT_EQ(cabinet_ids(), (std::vector<std::uint32_t>{7, 9}));
}

// With no cabinet in the project "select all" has nothing to select: the
// free panel, appliance or decor object selected stays selected. The
// selection used to be let go.
TEST_F(Clipboard, SelectAllWithoutACabinetLeavesTheSelectionAsItIs) {
    vq::Project project = source_project();
    project.cabinets.clear();
    vq::replace_open_project(session, project, std::nullopt, "");
    vq::add_simple_panel(session);
    ASSERT_TRUE(session.selection);
    struct Case {
        const char* what;
        std::optional<std::uint32_t> selection, appliance, decor;
    };
    const Case cases[] = {
        {"a free panel", session.selection, std::nullopt, std::nullopt},
        {"an appliance", std::nullopt, 4, std::nullopt},
        {"a decor object", std::nullopt, std::nullopt, 2},
    };
    for (const Case& c : cases) {
        session.selection = c.selection;
        session.selected_appliance = c.appliance;
        session.selected_decor = c.decor;
        vq::edit_clipboard_command(session, vq::EditCommand::SelectAll);
        EXPECT_EQ(session.selection, c.selection) << c.what;
        EXPECT_EQ(session.selected_appliance, c.appliance) << c.what;
        EXPECT_EQ(session.selected_decor, c.decor) << c.what;
        EXPECT_TRUE(session.multi_selection.empty()) << c.what;
    }
}

TEST_F(Clipboard, EditCommandsActOnSeveralSelectedCabinetsAtOnce) {
    vq::edit_clipboard_command(session, vq::EditCommand::SelectAll);
    EXPECT_EQ(vq::selected_cabinet_ids(session), (std::vector<std::uint32_t>{3, 7, 9}));

    vq::edit_clipboard_command(session, vq::EditCommand::Duplicate);
    EXPECT_EQ(cabinet_ids(), (std::vector<std::uint32_t>{3, 7, 9, 10, 11, 12}));
    EXPECT_EQ(session.status_line, "3 meubles dupliqués.");
    EXPECT_EQ(session.history.undo_label(), "dupliquer 3 meubles");
    EXPECT_EQ(vq::selected_cabinet_ids(session), (std::vector<std::uint32_t>{10, 11, 12}));
    EXPECT_EQ(session.project.cabinets[3].name, "Bas (copie)");

    select({10, 12});
    vq::edit_clipboard_command(session, vq::EditCommand::Delete);
    EXPECT_EQ(cabinet_ids(), (std::vector<std::uint32_t>{3, 7, 9, 11}));
    EXPECT_EQ(session.status_line, "2 meubles supprimés.");
    EXPECT_EQ(session.history.undo_label(), "supprimer 2 meubles");

    // One selected cabinet: the single-item commands.
    select({11});
    vq::edit_clipboard_command(session, vq::EditCommand::Delete);
    EXPECT_EQ(session.status_line, "Meuble supprimé.");

    vq::edit_clipboard_command(session, vq::EditCommand::Undo);
    EXPECT_EQ(cabinet_ids(), (std::vector<std::uint32_t>{3, 7, 9, 11}));
    vq::edit_clipboard_command(session, vq::EditCommand::Redo);
    EXPECT_EQ(cabinet_ids(), (std::vector<std::uint32_t>{3, 7, 9}));

    select({3});
    session.selected_appliance = 4;
    vq::edit_clipboard_command(session, vq::EditCommand::Deselect);
    EXPECT_FALSE(session.selection);
    EXPECT_FALSE(session.selected_appliance);
    EXPECT_TRUE(vq::selected_cabinet_ids(session).empty());
    // A decor object selected alone is let go too (Escape runs this command).
    session.selected_decor = 2;
    vq::edit_clipboard_command(session, vq::EditCommand::Deselect);
    EXPECT_FALSE(session.selected_decor);
}

}  // namespace clipboard_test
