// The whole project document read from the tree of a project file.

#include "project/project_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "json/document.h"
#include "project/project_writer.h"
#include "tree_fixtures.h"

namespace vq {
namespace project_reader_test {

using test::fixture_tree;
using test::tree_of;

// A text that reads well gives "no error" instead of touching an error that is not there, so a
// case that should have failed shows up as an ordinary mismatch of messages.
std::string error_of(std::string_view text) {
    const auto read = project_from_value(tree_of(text));
    return read ? "no error" : json_error_text(read.error());
}

// The two lists are empty but present: leaving out `panels` is an error, as one of the cases in
// Errors shows.
constexpr std::string_view empty_library = R"({"panels": [], "edges": []})";

TEST(ProjectReader, MinimalFileGivesTheDefaultsOfEveryMember) {
    const auto project = project_from_value(fixture_tree("open/minimal.quorde"));
    ASSERT_TRUE(project) << json_error_text(project.error());
    Project expected;
    expected.library = project->library;  // the library's own defaults are its reader's business
    // The whole objects are compared, so a member whose default in the file differs from its
    // default in the struct is caught without being named here.
    EXPECT_EQ(*project, expected);
    EXPECT_EQ(project->format_version, 7u);
    EXPECT_TRUE(project->name.empty());
    EXPECT_FALSE(project->room);
    EXPECT_TRUE(project->library.panels.empty());
}

TEST(ProjectReader, FullFileReadsEveryMember) {
    const auto read = project_from_value(fixture_tree("open/full.quorde"));
    ASSERT_TRUE(read) << json_error_text(read.error());
    const Project& project = *read;
    EXPECT_EQ(project.format_version, 7u);
    EXPECT_EQ(project.name, "Cuisine Martin");
    // Sizes are asserted, not just expected, because the lines that follow index into the list:
    // with a missing element the test has to stop here rather than read past the end.
    ASSERT_EQ(project.cabinets.size(), 1u);
    EXPECT_EQ(project.cabinets[0].id, 4u);
    EXPECT_EQ(project.cabinets[0].materials.faces, "Chêne 19");
    EXPECT_EQ(project.cabinets[0].placement.position.x, 1200.0);
    ASSERT_EQ(project.library.panels.size(), 3u);
    EXPECT_EQ(project.library.panels[2].name, "Chêne 19");
    ASSERT_EQ(project.library.edges.size(), 1u);
    EXPECT_EQ(project.info.client_name, "M. Martin");
    EXPECT_EQ(project.info.notes, "Livraison en mai");
    ASSERT_EQ(project.plinths.size(), 1u);
    EXPECT_EQ(project.plinths[0].segments.size(), 1u);
    EXPECT_EQ(project.plinths[0].segments[0].x1, 1800.0);
    ASSERT_EQ(project.panels.size(), 1u);
    EXPECT_EQ(project.panels[0].name, "Étagère murale");
    EXPECT_EQ(project.panels[0].edges.gauche, "Chant blanc");
    ASSERT_TRUE(project.room);
    EXPECT_EQ(project.room->width, 4200.0);
    EXPECT_EQ(project.room->floor, FloorKind::Tile);
    EXPECT_EQ(project.nesting.kerf, 3.2);
    EXPECT_FALSE(project.nesting.allow_rotation);
    ASSERT_EQ(project.appliances.size(), 1u);
    EXPECT_EQ(project.appliances[0].kind, ApplianceKind::Oven);
    ASSERT_EQ(project.decor_models.size(), 1u);
    EXPECT_EQ(project.decor_models[0].source, "vase.obj");
    ASSERT_EQ(project.decor.size(), 1u);
    EXPECT_EQ(project.decor[0].model, 3u);
    // For these four sections the file gives the same values as a section built by default.
    EXPECT_EQ(project.plan_travail, ReglagesPlan{});
    EXPECT_EQ(project.pose, PoseRangee{});
    EXPECT_EQ(project.placement, ReglagesPlacement{});
    EXPECT_EQ(project.finitions, ReglagesFinitions{});
    ASSERT_EQ(project.suivi.pieces.size(), 1u);
    EXPECT_TRUE(project.suivi.pieces.at("M4-P1").debitee);
    EXPECT_TRUE(project.open_notices.empty());
    EXPECT_TRUE(project.open_corrections.empty());
}

// A null stands for an absent room, which is optional. The same null given for `nesting` is
// refused, as a case in Errors shows, so null is not a general way to ask for defaults.
TEST(ProjectReader, RoomGivenAsNullIsNoRoom) {
    const auto no_room = project_from_value(
        tree_of(R"({"format_version": 7, "room": null, "library": )" + std::string(empty_library) + "}"));
    ASSERT_TRUE(no_room);
    EXPECT_FALSE(no_room->room);
}

TEST(ProjectReader, Errors) {
    const std::string library = std::string(empty_library);
    struct Case {
        std::string text;
        std::string message;
    };
    // The messages are compared word for word, type names included. Note that 7.0 is refused where
    // 7 is accepted, and that an array of three elements is too short because it ends before the
    // library, which has no default.
    const Case cases[] = {
        {R"({"format_version": 7})", "missing field `library`"},
        {R"({"library": )" + library + "}", "missing field `format_version`"},
        {R"({"format_version": 7, "library": {"edges": []}})", "missing field `panels`"},
        {R"({"format_version": 7, "name": 5, "library": )" + library + "}",
         "invalid type: integer `5`, expected a string"},
        {R"({"format_version": 7, "cabinets": {}, "library": )" + library + "}",
         "invalid type: map, expected a sequence"},
        {R"({"format_version": 7, "nesting": null, "library": )" + library + "}",
         "invalid type: null, expected struct NestingSettings"},
        {R"({"format_version": 7.0, "library": )" + library + "}", "invalid type: floating point `7.0`, expected u32"},
        // Members are read in byte order of their keys: `cabinets` fails before `name`.
        {R"({"format_version": 7, "name": 5, "cabinets": 5, "library": )" + library + "}",
         "invalid type: integer `5`, expected a sequence"},
        {"[7, \"Cuisine\", []]", "invalid length 3, expected struct Project with 17 elements"},
        {"\"projet\"", "invalid type: string \"projet\", expected struct Project"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(c.text), c.message) << c.text;
}

TEST(ProjectReader, ArrayFormHoldsTheMembersInFileOrder) {
    // The four elements are the version, the name, the cabinets and the library. The members after
    // them may be left out of the array and take their defaults, hence no room.
    const auto read = project_from_value(tree_of(R"([7, "Atelier", [], {"panels": [], "edges": []}])"));
    ASSERT_TRUE(read) << json_error_text(read.error());
    EXPECT_EQ(read->name, "Atelier");
    EXPECT_FALSE(read->room);
}

// The file is opened in binary so that its bytes reach the reader unchanged. If it cannot be
// opened, the failure is recorded and the text comes back empty.
std::string fixture_text(const std::string& name) {
    std::ifstream file(std::string(VQ_FIXTURES_DIR) + "/project/" + name, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << name;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The former way of a text: its document, then the records.
JsonResult<Project> through_document(std::string_view text) {
    auto document = json::parse_json_document(text);
    // A text that does not parse gives its error in the same result type, so callers meet one kind
    // of failure whichever of the two stages stopped.
    if (!document) return std::unexpected(document.error());
    return project_from_document(*document);
}

// A saved file read straight from its text gives the project its document
// gives: hand-written files, whose members come in any order, and a large
// project as the program writes it.
TEST(ProjectReader, TextInRangeReadsAsItsDocument) {
    std::vector<std::string> texts = {fixture_text("open/full.quorde"), fixture_text("open/minimal.quorde"),
                                      fixture_text("open/v7.quorde")};
    auto large = through_document(texts[0]);
    ASSERT_TRUE(large) << json_error_text(large.error());
    // The copies are drawn from this separate list, since the project's own list grows inside the
    // loop: its size would shift the modulo at each turn.
    const std::vector<Cabinet> cabinets = large->cabinets;
    // The loop ends on the number of cabinets, not on `i`. Starting from the single cabinet of the
    // full file it adds 399 copies, with identifiers 1000 to 1398.
    for (std::uint32_t i = 0; large->cabinets.size() < 400; ++i) {
        Cabinet copy = cabinets[i % cabinets.size()];
        copy.id = 1000 + i;
        copy.name += " " + std::to_string(i);
        // Widths grow by 0 to 6 in a cycle of seven, and names carry the counter, so two
        // neighbours differ and a record read twice or out of place breaks the equality.
        copy.width += i % 7;
        large->cabinets.push_back(std::move(copy));
    }
    // This text has its members in the order the writer uses, beside the three fixtures, whose
    // order is their own.
    texts.push_back(project_to_text(*large));
    for (const std::string& text : texts) {
        const auto expected = through_document(text);
        ASSERT_TRUE(expected) << json_error_text(expected.error());
        // Both ways start from the same text, so a difference in the comparison below comes from
        // the readers and not from the input.
        const auto straight = project_from_text_in_range(text);
        ASSERT_TRUE(straight) << json_error_text(straight.error());
        EXPECT_EQ(*straight, *expected);
    }
}

}  // namespace
}  // namespace vq
