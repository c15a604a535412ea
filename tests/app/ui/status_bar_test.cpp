// The status bar's design summary without a window: the counts and their
// colour, the room badge, and the message shortened to the room left.

#include "app/ui/status_bar.h"

#include <gtest/gtest.h>

#include "app/state/app.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "app/ui/item_finder.h"
#include "format/language.h"

namespace vq {
namespace status_bar_test {

TEST(StatusSummary, CountsInTheLanguagesPluralRules) {
    std::vector<CutListRow> rows(2);
    rows[0].quantity = 3;
    rows[1].quantity = 40;
    rows[1].excluded = true;  // not numbered: not counted
    std::vector<BilanFinding> findings(5);
    findings[0].level = BilanLevel::Error;
    findings[1].level = findings[2].level = findings[3].level = BilanLevel::Warning;
    findings[4].level = BilanLevel::Info;
    const DesignCounts counts = design_counts(rows, findings);
    EXPECT_EQ(counts.parts, 3u);
    EXPECT_EQ(counts.errors, 1u);
    EXPECT_EQ(counts.warnings, 3u);
    {
        LanguageOverride french{Language::French};
        EXPECT_EQ(counts_badge_text(counts), "3 pièces · 1 erreur · 3 avertissements");
        EXPECT_EQ(counts_badge_text({}), "0 pièce · 0 erreur · 0 avertissement");
    }
    LanguageOverride english{Language::English};
    EXPECT_EQ(counts_badge_text({}), "0 parts · 0 errors · 0 warnings");
}

TEST(StatusSummary, BadgeColourFollowsTheGravest) {
    EXPECT_EQ(counts_badge_color({3, 1, 3}), rgb(222, 80, 80));
    EXPECT_EQ(counts_badge_color({3, 0, 2}), rgb(235, 150, 30));
    EXPECT_EQ(counts_badge_color({3, 0, 0}), rgb(96, 176, 104));
}

TEST(StatusSummary, RoomAreaToOneDecimal) {
    LanguageOverride french{Language::French};
    EXPECT_EQ(room_badge_text(12.46), "Pièce 12,5 m²");
    EXPECT_EQ(room_badge_text(9.04), "Pièce 9 m²");
}

TEST(StatusSummary, MessageShownOnceAndShortenedAtItsStart) {
    const std::vector<Notice> notices{{.text = "Meuble dupliqué."}};
    EXPECT_FALSE(status_message_to_show("Meuble dupliqué.", notices));
    EXPECT_EQ(status_message_to_show("Prêt.", notices), "Prêt.");
    // A failure or a warning carries its mark, whatever its words.
    EXPECT_EQ(status_bar_text("Les murs se croisent.", NoticeKind::failure), "✖ Les murs se croisent.");
    EXPECT_EQ(status_bar_text("Aucune finition à poser.", NoticeKind::warning), "⚠ Aucune finition à poser.");
    EXPECT_EQ(status_bar_text("Enregistré.", NoticeKind::success), "Enregistré.");

    // Ten points a character, "…" counted as one.
    const auto measure = [](std::string_view text) {
        float width = 0;
        for (const unsigned char c : text) width += (c & 0xC0) != 0x80 ? 10.0f : 0.0f;
        return width;
    };
    EXPECT_EQ(shorten_message("abcdef", 60, measure), "abcdef");
    EXPECT_EQ(shorten_message("abcdéfgh", 50, measure), "…éfgh");
    EXPECT_EQ(shorten_message("abcdef", 5, measure), "");
    EXPECT_EQ(shorten_message("a", 5, measure), "");

    // A name of 20,000 characters is measured about as far as the room.
    std::string long_message(20'000, 'n');
    long_message += "fin";
    std::size_t measured = 0;
    const auto counted = [&](std::string_view text) {
        measured += text.size();
        return measure(text);
    };
    EXPECT_EQ(shorten_message(long_message, 50, counted), "…nfin");
    EXPECT_LT(measured, 3 * long_message.size());
    for (const float room : {20.0f, 75.0f, 199'990.0f, 200'020.0f}) {
        const std::size_t kept = static_cast<std::size_t>(room / 10) - 1;
        EXPECT_EQ(shorten_message(long_message, room, measure), "…" + long_message.substr(long_message.size() - kept))
            << room;
    }
    EXPECT_EQ(shorten_message(long_message, 200'030, measure), long_message);
    EXPECT_EQ(shorten_message(long_message, 15, measure), "");
}

// The findings shown when the pointer rests on the counts wrap within the
// window, however long their messages: one line each would run off the
// screen at 960 × 600, and a hover text cannot be scrolled to its end, where
// a message names its fix.
TEST(StatusSummary, TheFindingsHoverTextWrapsWithinTheWindow) {
    const LanguageOverride french(Language::French);
    test::HeadlessUi ui(Theme::Light, test::Fonts::Interface);
    ImGui::GetIO().DisplaySize = ImVec2(960, 600);
    App app;
    for (int i = 0; i < 3; ++i) {
        BilanFinding finding;
        finding.level = BilanLevel::Warning;
        finding.message = "Le meuble « Colonne four " + std::to_string(i) +
                          " » dépasse la profondeur de ses voisins de 40 mm : alignez sa façade sur la leur ou, si le "
                          "meuble est fixé à un autre meuble, cliquez sur « Fixé à un autre meuble » fin" +
                          std::to_string(i);
        app.findings.push_back(finding);
    }
    const auto body = [&] {
        ImGui::SetNextWindowPos(ImVec2(0, 570));
        ImGui::SetNextWindowSize(ImVec2(960, 30));
        ImGui::Begin("##barre", nullptr, ImGuiWindowFlags_NoDecoration);
        status_summary(app);
        ImGui::End();
    };
    const std::optional<DrawnText> badge = test::first_drawn_holding(ui, body, "avertissements");
    ASSERT_TRUE(badge);
    ui.move_mouse((badge->min + badge->max) * 0.5f);
    ui.idle(body, 3);
    std::string read;
    for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        EXPECT_FALSE(text.cut_sideways) << text.text;
        EXPECT_LE(text.max.x, 960) << text.text;
        EXPECT_GE(text.min.y, 0) << text.text;
        read += text.text + " ";
    }
    for (int i = 0; i < 3; ++i) EXPECT_NE(read.find("fin" + std::to_string(i)), std::string::npos) << read;
}

}  // namespace status_bar_test
}  // namespace vq
