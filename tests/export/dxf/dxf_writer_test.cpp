/*
 * Builds small documents in memory, writes them with write_dxf or entity by entity with
 * write_dxf_entity, and checks the text that comes out. The text is first split into pairs of code
 * and value, and the small lookup helpers then pick values by group code, header variable, layer
 * record or entity type, in file order. Expected handles and names are spelled out by hand, so a
 * change in what the writer emits before them shifts the numbers. The last test takes another
 * route: it saves a document to a scratch folder and lets ezdxf open and audit it.
 */
#include "export/dxf/dxf_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/project/temp_folder.h"
#include "export/dxf/dxf_check.h"
#include "export/dxf/dxf_readers.h"

namespace vq {
namespace dxf_writer_test {

// One DXF group, which takes two lines of the file. The code stays text because its padding is
// checked too: "  0" and "0" compare as different groups.
struct Group {
    std::string code;  // as written, padding included
    std::string value;
    bool operator==(const Group&) const = default;
};

// The groups of a text whose every line ends in CR LF.
std::vector<Group> groups(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "line without CR LF at " << start;
        // Leaving the loop here is needed: npos + 2 wraps round to 1, so the search would start
        // again near the beginning of the text and never end.
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(lines.size() % 2, 0u);
    std::vector<Group> result;
    // With an odd number of lines the last one has no partner and is left out, after the failure
    // recorded above.
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) result.push_back({lines[i], lines[i + 1]});
    return result;
}

// stoi skips the leading blanks, so " 70" gives 70. It throws on a code line that holds no number.
int code_of(const Group& g) {
    return std::stoi(g.code);
}

// Values come in file order with repeats kept, which lets the tests compare whole lists and take
// the first or last as a position in the file.
std::vector<std::string> values(const std::vector<Group>& all, int code) {
    std::vector<std::string> found;
    for (const Group& g : all)
        if (code_of(g) == code) found.push_back(g.value);
    return found;
}

// The value after the header variable `name`.
std::string header_value(const std::vector<Group>& all, const std::string& name) {
    // A header variable is a name under code 9 followed by its value in the next group, whatever
    // code that group has. The bound keeps i + 1 inside the list.
    for (std::size_t i = 0; i + 1 < all.size(); ++i)
        if (code_of(all[i]) == 9 && all[i].value == name) return all[i + 1].value;
    return "(missing)";
}

// The layer records: name and colour, in table order.
std::vector<std::pair<std::string, std::string>> layer_table(const std::vector<Group>& all) {
    std::vector<std::pair<std::string, std::string>> layers;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Only records open with LAYER under code 0; the table that holds them carries that word
        // under code 2 and is passed over.
        if (code_of(all[i]) != 0 || all[i].value != "LAYER") continue;
        std::string name, colour;
        // A record runs up to the next group of code 0, so names and colours of later records
        // cannot leak into this one.
        for (std::size_t j = i + 1; j < all.size() && code_of(all[j]) != 0; ++j) {
            if (code_of(all[j]) == 2) name = all[j].value;
            if (code_of(all[j]) == 62) colour = all[j].value;
        }
        layers.emplace_back(name, colour);
    }
    return layers;
}

// The groups of the first entity of that type.
std::vector<Group> entity(const std::vector<Group>& all, const std::string& type) {
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (code_of(all[i]) != 0 || all[i].value != type) continue;
        std::vector<Group> own;
        // The group that opens the entity is not part of the result. An absent type gives an empty
        // list, the same as an entity without groups.
        for (std::size_t j = i + 1; j < all.size() && code_of(all[j]) != 0; ++j) own.push_back(all[j]);
        return own;
    }
    return {};
}

// The centre (10, 20, 0) and radius 4 never vary, as the tests look only at layer, colour, depth
// and handles. Passing nullopt as the colour makes an entity that writes no group 62.
DxfEntity circle(std::string layer, std::optional<std::uint16_t> colour, double depth = 12) {
    return {DxfEntity::Circle{std::move(layer), depth, {10, 20, 0}, 4, colour}};
}

TEST(WriteDxf, EmptyDocumentHandlesAndSeed) {
    const std::string text = write_dxf({}, {});
    const std::vector<Group> all = groups(text);
    std::vector<std::string> expected;
    // An empty document already uses the handles 1 to 18 in hexadecimal, 24 of them. The seed is
    // the next free one, 19, which is 25 in decimal.
    for (unsigned h = 1; h <= 0x18; ++h) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%X", h);
        expected.push_back(hex);
    }
    std::vector<std::string> handles = values(all, 5);
    ASSERT_FALSE(handles.empty());
    EXPECT_EQ(handles.front(), "19");  // the seed, first in the header
    // Code 5 also carries the seed, which must be taken off before the rest is compared with the
    // handles of the objects.
    handles.erase(handles.begin());
    EXPECT_EQ(handles, expected);
    EXPECT_EQ(values(all, 350), (std::vector<std::string>{"17", "18"}));
    EXPECT_EQ(layer_table(all), (std::vector<std::pair<std::string, std::string>>{{"0", "7"}}));
    EXPECT_EQ(header_value(all, "$ACADVER"), "AC1015");
    // In DXF the unit code 4 stands for millimetres.
    EXPECT_EQ(header_value(all, "$INSUNITS"), "4");
    EXPECT_EQ(all.front(), (Group{"  0", "SECTION"}));
    EXPECT_EQ(all.back(), (Group{"  0", "EOF"}));
    EXPECT_TRUE(text.ends_with("EOF\r\n"));
    EXPECT_TRUE(check_dxf(text).empty());
}

TEST(WriteDxf, GroupCodesAreRightAlignedInThreeCharacters) {
    const std::vector<Group> all = groups(write_dxf({}, {}));
    for (const Group& g : all) EXPECT_EQ(g.code.size(), 3u) << g.code;
    // The first two groups open the section and name it, so the third is the first header
    // variable.
    EXPECT_EQ(all[2].code, "  9");
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const Group& g) { return g.code == "350"; }));
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const Group& g) { return g.code == " 70"; }));
}

TEST(WriteDxf, LayersInOrderOfFirstUseWithTheirFirstColour) {
    // "B" comes back with another colour, "Côté" and "Cote" fall on the same name once made ASCII,
    // and the empty name joins "0". The table must list each of them once, with the colour of the
    // first use, or 7 when that use has none.
    const std::vector<DxfEntity> entities = {circle("B", 3), circle("B", 5), circle("Côté", std::nullopt),
                                             circle("Cote", 2), circle("", 4), circle("0", 1),
                                             {DxfEntity::Line{"L", {}, {1, 0, 0}, 7}}};
    const DxfBlock block{"Bloc", {circle("Dans le bloc", 6)}};
    const std::vector<Group> all = groups(write_dxf(entities, std::span(&block, 1)));
    // "Dans le bloc" is last: layers of the top-level entities are collected before those of the
    // blocks, although the blocks are written earlier in the file, as the colours below show.
    EXPECT_EQ(layer_table(all), (std::vector<std::pair<std::string, std::string>>{
                                    {"0", "7"}, {"B", "3"}, {"Cote", "7"}, {"L", "7"}, {"Dans le bloc", "6"}}));
    // Each entity keeps its own colour; an empty layer name is layer 0.
    EXPECT_EQ(values(all, 62), (std::vector<std::string>{"7", "3", "7", "7", "6", "6", "3", "5", "2", "4", "1", "7"}));
    const std::vector<std::string> layers = values(all, 8);
    EXPECT_EQ(std::count(layers.begin(), layers.end(), "0"), 2 + 2);  // BLOCK and ENDBLK, then two circles
    // Every listed layer takes one handle after the layer "0" (7): the
    // STYLE table moves from 8 to 8 + 4.
    const std::vector<std::string> handles = values(all, 5);
    // The seed sits at index 0, so an index here equals the handle it holds, read in hexadecimal:
    // index 12 holds C.
    EXPECT_EQ(handles[8], "8");   // layer "B"
    EXPECT_EQ(handles[12], "C");  // the STYLE table
}

TEST(WriteDxf, LongLayerNamesAreCutEverywhere) {
    const std::string name(300, 'n');
    const std::vector<Group> all = groups(write_dxf(std::vector{circle(name, 1)}, {}));
    // The table and the entity must cut the name at the same length, or the entity would refer to
    // a layer that the table does not list.
    EXPECT_EQ(layer_table(all).back().first, std::string(255, 'n'));
    EXPECT_EQ(values(all, 8).back(), std::string(255, 'n'));
}

TEST(WriteDxfEntity, GroupsOfEachKind) {
    std::string out;
    // The handle is passed by reference and moves on with each object written, so the counts below
    // add up over the calls, while the text is cleared between kinds.
    std::uint32_t handle = 1;
    write_dxf_entity(out, handle, circle("C", std::nullopt, 12));
    write_dxf_entity(out, handle, circle("C", std::nullopt, 0));
    EXPECT_EQ(handle, 3u);
    // The depth is written with its sign turned, so 12 gives "-12". Zero must come out as "0" and
    // not "-0".
    EXPECT_EQ(values(groups(out), 39), (std::vector<std::string>{"-12", "0"}));
    EXPECT_TRUE(values(groups(out), 62).empty());

    out.clear();
    write_dxf_entity(out, handle, {DxfEntity::Polyline{"P", {{0, 0}, {1, 0}, {1, 1}}, 19, 2, true}});
    EXPECT_EQ(handle, 3u + 5);  // POLYLINE, three VERTEX, SEQEND
    std::vector<Group> all = groups(out);
    EXPECT_EQ(values(all, 0), (std::vector<std::string>{"POLYLINE", "VERTEX", "VERTEX", "VERTEX", "SEQEND"}));
    // Flag 70 is 1 for a closed outline. The list has one value, so the vertices write no such
    // group of their own.
    EXPECT_EQ(values(all, 70), (std::vector<std::string>{"1"}));
    EXPECT_EQ(values(all, 39), (std::vector<std::string>{"-19"}));

    out.clear();
    // A polyline without points still needs its closing SEQEND.
    write_dxf_entity(out, handle, {DxfEntity::Polyline{"P", {}, 1, std::nullopt, false}});
    EXPECT_EQ(values(groups(out), 0), (std::vector<std::string>{"POLYLINE", "SEQEND"}));

    out.clear();
    // Bulges are matched to vertices by index and may be fewer. The zero of the first vertex and
    // the lacking one of the third write nothing, which leaves a single group 42.
    write_dxf_entity(out, handle, {DxfEntity::LwPolyline{"W", {{0, 0}, {1, 0}, {1, 1}}, {0, 0.5}, 3, 1, true}});
    all = groups(out);
    EXPECT_EQ(values(all, 42), (std::vector<std::string>{"0.50000000"}));
    EXPECT_EQ(values(all, 90), (std::vector<std::string>{"3"}));
    // The bulge follows the second vertex.
    const auto bulge = std::find_if(all.begin(), all.end(), [](const Group& g) { return g.code == " 42"; });
    EXPECT_EQ(*(bulge - 1), (Group{" 20", "0"}));
    EXPECT_EQ(*(bulge - 2), (Group{" 10", "1"}));

    out.clear();
    // Here there are more bulges than vertices: the surplus 0.5 and 0.75 are dropped.
    write_dxf_entity(out, handle, {DxfEntity::LwPolyline{"W", {{0, 0}}, {0.25, 0.5, 0.75}, 3, 1, true}});
    EXPECT_EQ(values(groups(out), 42), (std::vector<std::string>{"0.25000000"}));

    out.clear();
    write_dxf_entity(out, handle, {DxfEntity::Line{"L", {0.04, 1.26, 0}, {3, 4, 5}, 7}});
    all = groups(out);
    EXPECT_EQ(values(all, 62), (std::vector<std::string>{"7"}));
    // Lines are rounded to the 0.1 mm step: 0.04 becomes "0" and 1.26 becomes "1.3".
    EXPECT_EQ(values(all, 10), (std::vector<std::string>{"0"}));
    EXPECT_EQ(values(all, 20), (std::vector<std::string>{"1.3"}));

    out.clear();
    write_dxf_entity(out, handle, {DxfEntity::Insert{"Côté", "Bloc", {1, 2, 3}, 0}});
    all = groups(out);
    // A rotation of 0 is left out, as is the colour; a turned insert does write group 50, as a
    // later test shows with 90.
    EXPECT_TRUE(values(all, 50).empty());
    EXPECT_TRUE(values(all, 62).empty());
    EXPECT_EQ(values(all, 8), (std::vector<std::string>{"Cote"}));

    out.clear();
    write_dxf_entity(out, handle, {DxfEntity::Face3d{"F", {{{1.23456, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}, 3}});
    all = groups(out);
    // Faces keep four decimals instead of following the machining step, so 1.23456 gives "1.2346".
    EXPECT_EQ(values(all, 10), (std::vector<std::string>{"1.2346"}));
    EXPECT_EQ(values(all, 70), (std::vector<std::string>{"0"}));
    // The tens digit of a code is the axis and the units digit the corner, so each corner is
    // written whole before the next. The filter from 10 to 33 leaves out the handle, layer, colour
    // and flag.
    const std::vector<std::string> order = {"10", "20", "30", "11", "21", "31", "12", "22", "32", "13", "23", "33"};
    std::vector<std::string> written;
    for (const Group& g : all)
        if (code_of(g) >= 10 && code_of(g) <= 33) written.push_back(std::to_string(code_of(g)));
    EXPECT_EQ(written, order);
}

TEST(WriteDxf, BlockNamesAreMadeSafeInEveryTable) {
    const std::string unsafe = "Cuisine: A/B;<C>" + std::string(300, 'x');
    const DxfBlock block{unsafe, {circle("0", 1)}};
    const std::vector<DxfEntity> inserts = {{DxfEntity::Insert{"0", unsafe, {0, 0, 0}, 90}}};
    const std::vector<Group> all = groups(write_dxf(inserts, std::span(&block, 1)));
    // The first 16 characters keep their number when made safe, as each forbidden one becomes one
    // underscore. That leaves 239 of the 300 x within the limit of 255.
    const std::string safe = "Cuisine_ A_B__C_" + std::string(239, 'x');
    // BLOCK_RECORD, BLOCK (2 and 3) and INSERT all name it the same safe way.
    std::vector<std::string> names = values(all, 2);
    EXPECT_EQ(std::count(names.begin(), names.end(), safe), 3);
    const std::vector<std::string> descriptions = values(all, 3);
    EXPECT_EQ(std::count(descriptions.begin(), descriptions.end(), safe), 1);
    EXPECT_EQ(values(entity(all, "INSERT"), 50), (std::vector<std::string>{"90"}));
}

TEST(WriteDxf, TheHandleSeedIsWrittenOnceInTheHeaderOnly) {
    const std::vector<Group> all =
        groups(write_dxf(std::vector{circle("@@HANDSEED@@", 1)}, {}));
    EXPECT_EQ(layer_table(all).back().first, "@@HANDSEED@@");
    // The layer and the circle take two handles after the 18 (hexadecimal) of an empty document,
    // 19 and 1A, which makes the seed 1B. The layer name that looks like a marker must come
    // through untouched.
    EXPECT_EQ(header_value(all, "$HANDSEED"), "1B");
}

// Many blocks of every kind of entity, polylines of every length among them:
// the handles still run from 1 without a gap or a repeat, in the file's
// order, the seed next, and the blocks keep their order.
TEST(WriteDxf, ManyBlocksNumberTheirHandlesInTurn) {
    std::vector<DxfBlock> blocks;
    std::vector<DxfEntity> inserts;
    for (int b = 0; b < 40; ++b) {
        DxfBlock block{"Caisson " + std::to_string(b), {}};
        std::vector<Point2> outline;
        // Outlines have one to seven vertices in turn. A POLYLINE takes one handle for itself, one
        // for each vertex and one for SEQEND, so the blocks use different numbers of handles and a
        // fixed count per block would show as a gap or a repeat.
        for (int v = 0; v <= b % 7; ++v) outline.push_back({10.0 * v, 5.0 * (v % 2)});
        block.entities.push_back({DxfEntity::Polyline{"PANNEAU", outline, 19, 2, b % 2 == 0}});
        block.entities.push_back(circle("PERCAGE_D8", 3));
        block.entities.push_back({DxfEntity::Line{"0", {0, 0, 0}, {static_cast<double>(b), 1, 0}, 7}});
        block.entities.push_back({DxfEntity::LwPolyline{"CHANT", outline, {}, 1, std::nullopt, false}});
        block.entities.push_back({DxfEntity::Face3d{"Mélaminé", {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}}, std::nullopt}});
        inserts.push_back({DxfEntity::Insert{"0", block.name, {100.0 * b, 0, 0}, 0}});
        blocks.push_back(std::move(block));
    }
    const std::string text = write_dxf(inserts, blocks);
    const std::vector<Group> all = groups(text);
    std::vector<std::string> handles = values(all, 5);
    ASSERT_FALSE(handles.empty());
    // The header precedes every table, so its seed is the first value of code 5 although it is the
    // last number to be known.
    const std::string seed = handles.front();
    handles.erase(handles.begin());
    for (std::size_t i = 0; i < handles.size(); ++i) {
        ASSERT_EQ(std::stoul(handles[i], nullptr, 16), i + 1) << "handle " << i;
    }
    EXPECT_EQ(std::stoul(seed, nullptr, 16), handles.size() + 1);
    std::vector<std::string> block_names;
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        // The whole value is compared, so BLOCK_RECORD entries are not counted. The name is looked
        // for only up to the next group of code 0.
        if (code_of(all[i]) == 0 && all[i].value == "BLOCK") {
            for (std::size_t j = i + 1; j < all.size() && code_of(all[j]) != 0; ++j)
                if (code_of(all[j]) == 2) block_names.push_back(all[j].value);
        }
    }
    ASSERT_EQ(block_names.size(), 42u);  // model and paper space first
    for (int b = 0; b < 40; ++b) EXPECT_EQ(block_names[static_cast<std::size_t>(b) + 2], "Caisson " + std::to_string(b));
}

class WriteDxfReadBack : public test::TempFolderTest {};

// ezdxf reads and audits a document with every kind of entity, blocks and
// names that need repair.
TEST_F(WriteDxfReadBack, OpensInEzdxfWithoutAuditErrors) {
    // A machine without ezdxf fails the test instead of skipping it, so a missing reader cannot
    // pass for a good file.
    if (const std::string missing = dxf_readers::ezdxf_missing(); !missing.empty()) FAIL() << missing;
    const std::vector<DxfEntity> entities = {
        {DxfEntity::Polyline{"PANNEAU_Chêne", {{0, 0}, {400, 0}, {400, 600}, {0, 600}}, 19, 2, true}},
        {DxfEntity::LwPolyline{"CONTOUR", {{0, 0}, {400, 0}, {400, 600}}, {0, 0.4142, 0}, 19, 1, true}},
        circle("PERCAGE.V_D8.0_P12.0_F1", 5),
        {DxfEntity::Line{"ONGLET", {0, 0, -9.5}, {10, 0, -9.5}, 1}},
        {DxfEntity::Insert{"0", "P.A/B", {1000, -300, 0}, 90}},
        {DxfEntity::Insert{"0", "P.A/B (2)", {0, 0, 0}, 0}},
    };
    const DxfEntity face{DxfEntity::Face3d{"Mélaminé", {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}}, std::nullopt}};
    const std::vector<DxfBlock> blocks = {{"P.A/B", {face}}, {"P.A/B (2)", {face, face}}};
    const std::filesystem::path& folder = folder_;
    const std::filesystem::path file = folder / "kinds.dxf";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before python opens it. Binary mode keeps the CR LF endings as written.
    std::ofstream(file, std::ios::binary) << write_dxf(entities, blocks);
    const dxf_readers::ToolRun run = dxf_readers::ezdxf_probe("model", file);
    // This must stop the test: the output of a failed run is an error text, on which the JSON
    // parser would throw.
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json probe = nlohmann::json::parse(run.output);
    EXPECT_EQ(probe["errors"], nlohmann::json::array()) << probe["errors"];
    EXPECT_EQ(probe["inserts"], 2);
    // One face in the first block and two in the second, each block being inserted once.
    EXPECT_EQ(probe["faces"], 3);
}

}  // namespace dxf_writer_test
}  // namespace vq
