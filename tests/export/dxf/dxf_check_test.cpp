/*
 * Gives check_dxf texts with known faults and compares its messages, mostly word for word and in
 * order. Many of the texts start from write_dxf, whose plain documents raise no message, and
 * receive faulty entities as raw group pairs, so that a message can be traced to what was added. A
 * layer must be declared before an entity may use it, so harmless entities are given to the writer
 * just to declare the layers. Tests that compare French messages hold a French override.
 */
#include "export/dxf/dxf_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/dxf/dxf_writer.h"
#include "format/language.h"

namespace vq {
namespace dxf_check_test {

using Messages = std::vector<std::string>;

// A document of the writer holding the given entities; layers are declared.
std::string document(const std::vector<DxfEntity>& entities) {
    return write_dxf(entities, {});
}

// The writer's document with `entity_text` (group pairs) put in its ENTITIES section.
std::string with_entities(const std::string& entity_text, const std::vector<DxfEntity>& declared = {}) {
    std::string text = write_dxf(declared, {});
    const std::string marker = "ENTITIES\r\n";
    // Placed right after the section name, hence before the entities that declare the layers.
    // Where the order matters, as for edge drillings, the test inserts its text itself.
    text.insert(text.find(marker) + marker.size(), entity_text);
    return text;
}

// Values are text, so that unreadable numbers can be written too. Lines end in CR LF, as in the
// marker used above.
std::string pairs(std::initializer_list<std::pair<int, std::string>> groups) {
    std::string text;
    for (const auto& [code, value] : groups) text += std::to_string(code) + "\r\n" + value + "\r\n";
    return text;
}

DxfEntity layer_user(const std::string& layer) {
    // A circle of radius 1, which raises no message of its own: it is there to have its layer
    // declared.
    return {DxfEntity::Circle{layer, 1, {1, 1, 0}, 1, std::nullopt}};
}

TEST(DxfVertexPoints, PairsOfReadableTenAndTwenty) {
    // A vertex is a 10 followed by its 20; other codes, such as the 42 here, are passed over.
    // Seven pairs give three points.
    const std::vector<DxfPair> groups = {{10, "0.0"}, {20, "0.0"}, {10, "600"}, {20, "0"}, {42, "0.5"},
                                         {10, "600"}, {20, "400"}};
    EXPECT_EQ(dxf_vertex_points(groups), (std::vector<Point2>{{0, 0}, {600, 0}, {600, 400}}));
    // A 20 with no 10 before it is dropped, and a second 10 replaces the first: the 1 is lost and
    // the point is {2, 3}.
    EXPECT_EQ(dxf_vertex_points(std::vector<DxfPair>{{20, "5"}, {10, "1"}, {10, "2"}, {20, "3"}}),
              (std::vector<Point2>{{2, 3}}));
    // An unreadable half loses its vertex. The blank in " 4" counts as unreadable here, since this
    // function does not trim the values it is given.
    EXPECT_EQ(dxf_vertex_points(std::vector<DxfPair>{{10, "abc"}, {20, "3"}, {10, " 4"}, {20, "5"}}),
              std::vector<Point2>{});
    EXPECT_EQ(dxf_vertex_points(std::vector<DxfPair>{{8, "L"}, {70, "1"}}), std::vector<Point2>{});
}

TEST(CheckDxf, EmptyTextLacksEverything) {
    const LanguageOverride french(Language::French);
    // Each check still runs when nothing was read, and they report in this order. The "?" takes
    // the place of a unit that was not found.
    EXPECT_EQ(check_dxf(""), (Messages{"DXF : sections mal fermées (0 ouvertes, 0 fermées)",
                                       "DXF : marque de fin « EOF » absente",
                                       "DXF : unités « ? » au lieu du millimètre ($INSUNITS = 4)",
                                       "DXF : en-tête sans version ($ACADVER)"}));
}

TEST(CheckDxf, UnreadablePairsEndTheReadingButNotTheChecks) {
    const LanguageOverride french(Language::French);
    std::string text = write_dxf({}, {});
    // The text ends with a line feed, so this is its number of lines and the appended code line is
    // the next one.
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    // A last code line with no value after it, ended or not.
    for (const char* last : {"  0", "  0\r\n", "0\n"}) {
        // The document before the addition is complete, so the unreadable pair is the only
        // message. The code is quoted without its padding.
        const Messages found = check_dxf(text + last);
        ASSERT_EQ(found.size(), 1u) << last;
        EXPECT_EQ(found[0], "DXF : paire illisible ligne " + std::to_string(lines + 1) + " (« 0 »)");
    }
    Messages found;
    // A code that is not a number: the pairs before it are still checked.
    found = check_dxf(pairs({{0, "SECTION"}}) + "1x\r\nvalue\r\n");
    EXPECT_EQ(found.front(), "DXF : paire illisible ligne 3 (« 1x »)");
    EXPECT_EQ(found[1], "DXF : sections mal fermées (1 ouvertes, 0 fermées)");
    // Digits only, but too large for a 32-bit int: an overflowing code is unreadable too.
    EXPECT_EQ(check_dxf("99999999999\r\nx\r\n").front(), "DXF : paire illisible ligne 1 (« 99999999999 »)");
}

TEST(CheckDxf, PaddingAndBareLineFeedsReadAlike) {
    std::string text = document({layer_user("A")});
    // The same document with bare line feeds. Both forms must pass, and this one is then the base
    // for the padded texts.
    std::string bare;
    for (char c : text)
        if (c != '\r') bare += c;
    EXPECT_EQ(check_dxf(text), Messages{});
    EXPECT_EQ(check_dxf(bare), Messages{});
    // Every line padded, codes and values: ASCII white space, and white
    // space beyond ASCII (no-break, ideographic) mixed with it.
    const std::pair<std::string, std::string> paddings[] = {
        {"  ", "  "},
        {"\t\u00A0 ", " \u3000"},
        {"\u2003", "\u00A0\u00A0"},
    };
    for (const auto& [before, after] : paddings) {
        std::string padded;
        std::size_t start = 0;
        while (start < bare.size()) {
            // Each line of `bare` ends with a line feed, so the search always finds one before the
            // text runs out.
            const std::size_t end = bare.find('\n', start);
            padded += before + bare.substr(start, end - start) + after + "\n";
            start = end + 1;
        }
        EXPECT_EQ(check_dxf(padded), Messages{}) << before;
    }
    // A byte above ASCII that is not white space stays in the code.
    const LanguageOverride french(Language::French);
    // In UTF-8 the no-break space is C2 A0 and this letter C3 A9: trimming has to go by whole
    // characters, not by any byte above 127.
    EXPECT_EQ(check_dxf(" \u00E90 \r\nSECTION\r\n").front(), "DXF : paire illisible ligne 1 (« \u00E90 »)");
}

TEST(CheckDxf, UnitsOtherThanMillimetres) {
    const LanguageOverride french(Language::French);
    std::string text = write_dxf({}, {});
    // Has to match the writer's layout exactly, padding included: if it were not found, replace
    // would throw std::out_of_range.
    const std::string units = "$INSUNITS\r\n 70\r\n4";
    text.replace(text.find(units), units.size(), "$INSUNITS\r\n 70\r\n1");
    EXPECT_EQ(check_dxf(text), (Messages{"DXF : unités « 1 » au lieu du millimètre ($INSUNITS = 4)"}));
}

TEST(CheckDxf, CirclesNeedARadius) {
    const LanguageOverride french(Language::French);
    const std::vector<DxfEntity> declared = {layer_user("C")};
    // Zero, missing, unreadable and negative radii are all reported as a zero radius.
    for (const std::string& radius : {std::string("40\r\n0\r\n"), std::string(""), std::string("40\r\nabc\r\n"),
                                      std::string("40\r\n-2\r\n")}) {
        const std::string circle = pairs({{0, "CIRCLE"}, {8, "C"}, {10, "1"}, {20, "1"}}) + radius;
        const Messages found = check_dxf(with_entities(circle, declared));
        // Looked for among the messages instead of compared with the whole list, as an unreadable
        // radius may bring another message as well.
        EXPECT_NE(std::find(found.begin(), found.end(), "DXF : cercle de rayon nul sur le calque « C »"), found.end())
            << radius;
    }
}

TEST(CheckDxf, LightweightPolylineCountsAndArcs) {
    const LanguageOverride french(Language::French);
    const std::vector<DxfEntity> declared = {layer_user("P")};
    // Four vertices, which agree with the 90 group used below until one more is added.
    const std::string square = pairs({{10, "0"}, {20, "0"}, {10, "1"}, {20, "0"}, {10, "1"}, {20, "1"}, {10, "0"}, {20, "1"}});
    // The fifth vertex is written but not announced: 90 still says 4.
    EXPECT_EQ(check_dxf(with_entities(pairs({{0, "LWPOLYLINE"}, {8, "P"}, {90, "4"}, {70, "1"}}) + square +
                                          pairs({{10, "0.5"}, {20, "0.5"}}),
                                      declared)),
              (Messages{"DXF : polyligne du calque « P » : 4 sommets annoncés, 5 écrits"}));
    // Without a 90 group the announced count is taken as 0.
    EXPECT_EQ(check_dxf(with_entities(pairs({{0, "LWPOLYLINE"}, {8, "P"}, {70, "1"}, {10, "0"}, {20, "0"}, {10, "1"},
                                             {20, "0"}, {10, "1"}, {20, "1"}}),
                                      declared)),
              (Messages{"DXF : polyligne du calque « P » : 0 sommets annoncés, 3 écrits"}));
    const std::string arc = "DXF : arc mal écrit sur le calque « P »";
    // A DXF bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle. Up to
    // that the arc passes, in either direction; -1.0000001 is already refused, and an unreadable
    // bulge gives two messages.
    for (const auto& [bulge, expected] : {std::pair{"1.2", Messages{arc}},
                                          {"1.0", Messages{}},
                                          {"-1.0000001", Messages{arc}},
                                          {"x", Messages{"DXF : coordonnée illisible dans LWPOLYLINE", arc}}}) {
        const std::string text = with_entities(
            pairs({{0, "LWPOLYLINE"}, {8, "P"}, {90, "4"}, {70, "1"}}) + square + pairs({{42, bulge}}), declared);
        EXPECT_EQ(check_dxf(text), expected) << bulge;
    }
}

TEST(CheckDxf, EdgeDrillingsWithinThePanel) {
    const LanguageOverride french(Language::French);
    // A panel of 400 by 600, and one short line for each layer that the drillings below will use.
    const std::vector<DxfEntity> declared = {
        {DxfEntity::Polyline{"PANNEAU_X", {{0, 0}, {400, 0}, {400, 600}, {0, 600}}, 19, 2, true}},
        {DxfEntity::Line{"PERCAGE.H_D8.0_P30.0_Z9.5_F1", {}, {1, 0, 0}, 5}},
        {DxfEntity::Line{"PERCAGE.H_", {}, {1, 0, 0}, 5}},
        {DxfEntity::Line{"PERCAGE.V_D8.0_P12.0_F1", {}, {1, 0, 0}, 5}},
    };
    // Every line starts at (0, 500), so x2 is its length when y2 is 500, and an x2 of 0 gives a
    // line of no length.
    const auto line = [](const std::string& layer, double x2, double y2) {
        return pairs({{0, "LINE"}, {8, layer}, {10, "0"}, {20, "500"}, {11, std::to_string(x2)}, {21, std::to_string(y2)}});
    };
    const std::string layer = "PERCAGE.H_D8.0_P30.0_Z9.5_F1";
    // The declaring entities alone raise nothing, so what appears below comes from the added line.
    EXPECT_EQ(check_dxf(with_entities("", declared)), Messages{});
    // The panel outline is measured first: entities appended after it.
    const auto after_panel = [&](const std::string& extra) {
        std::string text = document(declared);
        // The close of the ENTITIES section, recognised by the OBJECTS section that follows.
        // Inserting here puts the line after the outline, whose size it is compared with.
        const std::string end = "  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nOBJECTS";
        text.insert(text.find(end), extra);
        return check_dxf(text);
    };
    EXPECT_EQ(after_panel(line(layer, 30, 500)), Messages{});
    // A small excess is let through: 400.04 passes on a 400 mm panel and 400.06 does not, so the
    // tolerance lies between 0.04 and 0.06.
    EXPECT_EQ(after_panel(line(layer, 400.04, 500)), Messages{});
    EXPECT_EQ(after_panel(line(layer, 400.06, 500)),
              (Messages{"DXF : perçage de chant plus profond que la pièce sur le calque « " + layer +
                        " » (400,06 mm pour 400 mm)"}));
    EXPECT_EQ(after_panel(line(layer, 0, 500)),
              (Messages{"DXF : perçage de chant de longueur nulle sur le calque « " + layer + " »"}));
    // The prefix PERCAGE.H_ is enough to make a line an edge drilling, even with no sizes after
    // it.
    EXPECT_EQ(after_panel(line("PERCAGE.H_", 0, 500)),
              (Messages{"DXF : perçage de chant de longueur nulle sur le calque « PERCAGE.H_ »"}));
    // On a PERCAGE.V_ layer the same line of no length is not checked as an edge drilling.
    EXPECT_EQ(after_panel(line("PERCAGE.V_D8.0_P12.0_F1", 0, 500)), Messages{});
}

TEST(CheckDxf, OpenContours) {
    const LanguageOverride french(Language::French);
    const std::vector<DxfEntity> declared = {layer_user("K")};
    // The older polyline form: a header, one VERTEX entity per point, then SEQEND. In the flags, 1
    // means closed.
    const auto polyline = [](const std::string& flags, std::vector<Point2> points) {
        std::string text = pairs({{0, "POLYLINE"}, {8, "K"}, {66, "1"}, {70, flags}});
        for (const Point2& p : points)
            text += pairs({{0, "VERTEX"}, {8, "K"}, {10, std::to_string(p.x)}, {20, std::to_string(p.y)}});
        return text + pairs({{0, "SEQEND"}, {8, "K"}});
    };
    const std::vector<Point2> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_EQ(check_dxf(with_entities(polyline("0", square), declared)),
              (Messages{"DXF : contour ouvert sur le calque « K » (4 sommets)"}));
    EXPECT_EQ(check_dxf(with_entities(polyline("1", square), declared)), Messages{});
    std::vector<Point2> repeated = square;
    // Ends 0.03 from the first point, near enough to count as closed although the flag says open.
    repeated.push_back({0.03, 0});
    EXPECT_EQ(check_dxf(with_entities(polyline("0", repeated), declared)), Messages{});
    // Two points make a line and not a contour, so being open is no fault.
    EXPECT_EQ(check_dxf(with_entities(polyline("0", {{0, 0}, {10, 0}}), declared)), Messages{});
    // An unreadable flag is taken as not closed.
    EXPECT_EQ(check_dxf(with_entities(polyline("abc", square), declared)),
              (Messages{"DXF : contour ouvert sur le calque « K » (4 sommets)"}));
}

TEST(CheckDxf, LayersAndCoordinatesOfEveryEntity) {
    const LanguageOverride french(Language::French);
    // One circle can gather several messages, in the order layer, coordinate, radius. "nan" is
    // refused even though common number parsers accept it.
    EXPECT_EQ(check_dxf(with_entities(pairs({{0, "CIRCLE"}, {8, "Inconnu"}, {10, "1"}, {20, "nan"}, {40, "0"}}))),
              (Messages{"DXF : calque « Inconnu » utilisé sans être déclaré", "DXF : coordonnée illisible dans CIRCLE",
                        "DXF : cercle de rayon nul sur le calque « Inconnu »"}));
    // No 8 group at all has its own message, distinct from a layer that is named but not declared.
    EXPECT_EQ(check_dxf(with_entities(pairs({{0, "LINE"}, {10, "1"}, {20, "x"}}))),
              (Messages{"DXF : entité LINE sans calque", "DXF : coordonnée illisible dans LINE"}));
    // A hole too large to write is refused for its radius, not taken for one of none.
    const std::vector<DxfEntity> huge = {{DxfEntity::Circle{"C", 1, {1, 1, 0}, 5e307, std::nullopt}}};
    EXPECT_EQ(check_dxf(document(huge)), Messages{"DXF : coordonnée illisible dans CIRCLE"});
    // Header variables and tables are not entities.
    EXPECT_EQ(check_dxf(document({layer_user("A"), layer_user("B")})), Messages{});
}

TEST(CheckDxf, MessagesFollowTheLanguage) {
    const LanguageOverride english(Language::English);
    // An empty text gives the same four messages as in French, the missing end mark second. Only
    // the absence of the French words is checked, which leaves the English wording free.
    const Messages found = check_dxf("");
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[1].find("marque de fin"), std::string::npos) << found[1];
}

}  // namespace dxf_check_test
}  // namespace vq
