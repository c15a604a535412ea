/*
 * Checks how a panel's four edges map to long and short sides, and how edges are read from and
 * written as words. Which edges count as long depends on the dimensions, so classification and
 * parsing take length and width too. Words also depend on the current language, which scoped
 * LanguageOverride objects set; the last test changes the interface language itself and has to put
 * it back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "finishing/free_panel_sides.h"
#include "format/language.h"

namespace vq {
namespace free_panel_sides_test {

struct KindCase {
    double length;
    double width;
    PanelEdge edge;
    SideKind kind;
};

TEST(PanelSides, KindsFollowTheLongerDimension) {
    // At 600 × 400 the long sides are Droite and Gauche; at 400 × 600 they are Bas and Haut. The
    // 500 × 500 rows settle the tie: a square is classified as if its length were the longer
    // dimension.
    const std::vector<KindCase> cases = {
        {600, 400, PanelEdge::Droite, SideKind::LongFront}, {600, 400, PanelEdge::Gauche, SideKind::LongBack},
        {600, 400, PanelEdge::Bas, SideKind::ShortLeft},    {600, 400, PanelEdge::Haut, SideKind::ShortRight},
        {400, 600, PanelEdge::Bas, SideKind::LongFront},    {400, 600, PanelEdge::Haut, SideKind::LongBack},
        {400, 600, PanelEdge::Gauche, SideKind::ShortLeft}, {400, 600, PanelEdge::Droite, SideKind::ShortRight},
        {500, 500, PanelEdge::Droite, SideKind::LongFront}, {500, 500, PanelEdge::Gauche, SideKind::LongBack},
        {500, 500, PanelEdge::Bas, SideKind::ShortLeft},    {500, 500, PanelEdge::Haut, SideKind::ShortRight},
    };
    for (const KindCase& c : cases) {
        EXPECT_EQ(side_kind(c.edge, c.length, c.width), c.kind) << c.length << " × " << c.width;
        // The same row read backwards: for given dimensions the two functions must be inverses of
        // each other.
        EXPECT_EQ(edge_of_side_kind(c.kind, c.length, c.width), c.edge) << c.length << " × " << c.width;
    }
}

// An edge of std::nullopt means that the text must be refused.
struct ParseCase {
    const char* text;
    double length;
    double width;
    std::optional<PanelEdge> edge;
};

TEST(PanelSides, WordsNameASide) {
    const LanguageOverride french(Language::French);
    // Case, accents, outer blanks and a hyphen in place of a space make no difference. Side words
    // follow the dimensions: "long_front" is Droite at 600 × 400 but Bas at 400 × 600. English
    // words pass under French, the German "oben" does not, and "cote" alone picks no side.
    const std::vector<ParseCase> cases = {
        {"long_front", 600, 400, PanelEdge::Droite},
        {"petit côté gauche", 600, 400, PanelEdge::Bas},
        {"long_front", 400, 600, PanelEdge::Bas},
        {"petit côté gauche", 400, 600, PanelEdge::Gauche},
        {"  LONG_FRONT \t", 600, 400, PanelEdge::Droite},
        {"Long-cote avant", 600, 400, PanelEdge::Droite},
        {"LONG CÔTÉ ARRIÈRE", 600, 400, PanelEdge::Gauche},
        {"short right", 500, 500, PanelEdge::Haut},
        {"droit", 600, 400, PanelEdge::Droite},
        {"DROITE", 600, 400, PanelEdge::Droite},
        {"Top", 600, 400, PanelEdge::Haut},
        {"bottom", 600, 400, PanelEdge::Bas},
        {"Gauche", 600, 400, PanelEdge::Gauche},
        {"cote", 600, 400, std::nullopt},
        {"", 600, 400, std::nullopt},
        {"dessus", 600, 400, std::nullopt},
        {"oben", 600, 400, std::nullopt},
    };
    for (const ParseCase& c : cases) EXPECT_EQ(parse_panel_side(c.text, c.length, c.width), c.edge) << c.text;
}

TEST(PanelSides, WordsOfTheCurrentLanguage) {
    {
        const LanguageOverride english(Language::English);
        EXPECT_EQ(parse_panel_side("Long front edge", 600, 400), PanelEdge::Droite);
        EXPECT_EQ(parse_panel_side("long côté avant", 600, 400), PanelEdge::Droite);
    }
    {
        const LanguageOverride german(Language::German);
        // Refused under French, this word is accepted once German is the current language.
        EXPECT_EQ(parse_panel_side("Oben", 600, 400), PanelEdge::Haut);
        EXPECT_EQ(parse_panel_side("kurze Kante links", 600, 400), PanelEdge::Bas);
        EXPECT_EQ(parse_panel_side("top", 600, 400), PanelEdge::Haut);
    }
}

TEST(PanelSides, SideNamesInEachLanguage) {
    const std::vector<std::pair<Language, std::vector<std::string>>> cases = {
        {Language::French, {"haut", "bas", "gauche", "droite"}},
        {Language::English, {"top", "bottom", "left", "right"}},
        {Language::Spanish, {"superior", "inferior", "izquierdo", "derecha"}},
        {Language::German, {"oben", "unten", "links", "rechts"}},
        {Language::Portuguese, {"topo", "base", "esquerdo", "direita"}},
    };
    for (const auto& [language, names] : cases) {
        const LanguageOverride guard(language);
        // The order must match the lists above: Haut, Bas, Gauche, Droite.
        const std::vector<std::string> got = {std::string(panel_side_name(PanelEdge::Haut)),
                                              std::string(panel_side_name(PanelEdge::Bas)),
                                              std::string(panel_side_name(PanelEdge::Gauche)),
                                              std::string(panel_side_name(PanelEdge::Droite))};
        EXPECT_EQ(got, names) << static_cast<int>(language);
    }
}

TEST(PanelSides, OverrideWinsOverTheInterfaceLanguage) {
    const Language saved = interface_language();
    set_interface_language(Language::Italian);
    EXPECT_EQ(panel_side_name(PanelEdge::Gauche), "sinistra");
    {
        const LanguageOverride spanish(Language::Spanish);
        EXPECT_EQ(panel_side_name(PanelEdge::Gauche), "izquierdo");
        EXPECT_EQ(panel_edge_name(SideKind::ShortLeft), "lado corto izquierdo");
    }
    EXPECT_EQ(panel_side_name(PanelEdge::Gauche), "sinistra");
    // A failed EXPECT does not leave the test, so this restore is still reached; a failed ASSERT
    // above it would return early and skip it.
    set_interface_language(saved);
}

}  // namespace free_panel_sides_test
}  // namespace vq
