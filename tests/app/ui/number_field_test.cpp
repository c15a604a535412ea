#include "app/ui/number_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "app/ui/headless_ui.h"
#include "app/ui/inspector_rows.h"
#include "app/ui/materials_widgets.h"
#include "app/ui/ui_memory.h"
#include "format/language.h"
#include "model/enums_market.h"

namespace number_field_test {

using vq::test::HeadlessUi;

ImVec2 centre(const vq::NumberFieldResponse& response) { return (response.min + response.max) * 0.5f; }

// One field on screen, its last response and every frame's changed flag.
struct FieldOnScreen {
    double value = 0;
    vq::NumberFieldResponse last;
    int changes = 0;
    std::function<vq::NumberFieldResponse(double&)> draw;

    std::function<void()> body() {
        return [this] {
            last = draw(value);
            if (last.changed) ++changes;
        };
    }
    std::optional<std::string> message() const { return vq::stored_text(vq::field_message_id(last.id)); }
};

FieldOnScreen mm_field(double value, double min, double max) {
    FieldOnScreen field;
    field.value = value;
    field.draw = [min, max](double& v) {
        return vq::number_field("##cote", v, {vq::ParameterKind::Dimension, min, max, 1, 0, 2, " mm"});
    };
    return field;
}

// Drags the field from its centre by `step` points, `steps` times.
void drag(HeadlessUi& ui, FieldOnScreen& field, float step, int steps) {
    const auto body = field.body();
    const ImVec2 start = centre(field.last);
    ui.move_mouse(start);
    ui.frame(body);
    ui.mouse_button(true);
    ui.frame(body);
    for (int i = 1; i <= steps; ++i) {
        ui.move_mouse(start + ImVec2(step * static_cast<float>(i), 0));
        ui.frame(body);
    }
    ui.mouse_button(false);
    ui.frame(body);
}

// Whether a refusal bubble was drawn in the last frame.
bool bubble_shown() {
    for (const ImGuiWindow* window : GImGui->Windows) {
        if (std::string_view(window->Name).starts_with("##refus") && window->WasActive) return true;
    }
    return false;
}

// Clicks the field, types `text` and, when asked, presses Enter.
void type_into(HeadlessUi& ui, FieldOnScreen& field, const std::string& text, bool enter = true) {
    const auto body = field.body();
    ui.idle(body);
    ui.click(centre(field.last), body);
    ui.type(text, body);
    if (enter) ui.press(HeadlessUi::enter_key, body);
}

TEST(NumberFieldFormatter, FewestDecimalsThatReadBackWithTheLanguagesMark) {
    struct Case {
        double value;
        int min, max;
        vq::Language language;
        const char* shown;
    };
    const Case cases[] = {
        {2400.5, 0, 16, vq::Language::French, "2400,5"},
        {2400.5, 0, 16, vq::Language::English, "2400.5"},
        {2400.5, 0, 16, vq::Language::German, "2400,5"},
        {1250.5, 0, 2, vq::Language::French, "1250,5"},
        {1234567.0, 0, 16, vq::Language::French, "1234567"},  // no digit grouping
        {10 * 0.3048, 3, 3, vq::Language::French, "3,048"},
        {0.1 + 0.2, 0, 16, vq::Language::English, "0.3"},
        {-0.0, 0, 16, vq::Language::English, "0"},
        {2.0 / 3.0, 0, 2, vq::Language::English, "0.67"},
        {0, 3, 3, vq::Language::French, "0,000"},
    };
    for (const Case& c : cases) {
        vq::LanguageOverride language(c.language);
        EXPECT_EQ(vq::number_field_formatter(c.value, c.min, c.max), c.shown) << c.value;
    }
}

TEST(NumberField, TheFieldShowsTheNumberWithItsSuffix) {
    const vq::NumberFieldSpec mm{vq::ParameterKind::Dimension, 0, 5000, 10, 0, 16, " mm"};
    {
        vq::LanguageOverride french(vq::Language::French);
        EXPECT_EQ(vq::number_field_text(2400.5, mm), "2400,5 mm");
    }
    vq::LanguageOverride english(vq::Language::English);
    EXPECT_EQ(vq::number_field_text(2400.5, mm), "2400.5 mm");
}

TEST(NumberField, TypedTextIsAppliedOnEnterNotWhileTyping) {
    vq::LanguageOverride french(vq::Language::French);
    HeadlessUi ui;
    FieldOnScreen field = mm_field(1000, 0, 5000);
    type_into(ui, field, "2 400,5 mm", false);
    EXPECT_EQ(field.value, 1000);
    EXPECT_EQ(field.changes, 0);
    ui.press(HeadlessUi::enter_key, field.body());
    EXPECT_EQ(field.value, 2400.5);
    EXPECT_EQ(field.changes, 1);
    EXPECT_FALSE(field.message());
    EXPECT_FALSE(bubble_shown());
}

TEST(NumberField, ItsIdentifierIsNeverShownBesideIt) {
    // A field named without "##" (the room form's wall length is "longueur"):
    // nothing is drawn right of its frame, at rest or while typing.
    HeadlessUi ui;
    double value = 3000;
    vq::NumberFieldResponse last;
    const auto body = [&] {
        ImGui::SetNextItemWidth(110);
        last = vq::number_field("longueur", value, {vq::ParameterKind::WallLength, 200, 30000, 10, 0, 16, " mm"});
    };
    // The rightmost point drawn on the field's line, inside the window's own
    // border (at 900).
    const auto rightmost = [&] {
        float x = 0;
        for (const ImDrawVert& vertex : ImGui::GetDrawData()->CmdLists[0]->VtxBuffer) {
            if (vertex.pos.y > last.min.y && vertex.pos.y < last.max.y && vertex.pos.x < 890) x = std::max(x, vertex.pos.x);
        }
        return x;
    };
    ui.idle(body);
    EXPECT_LE(rightmost(), last.max.x + 2);
    ui.click(centre(last), body);
    ui.type("3100", body);
    ASSERT_EQ(GImGui->ActiveId, last.id) << "the field is a text box";
    EXPECT_LE(rightmost(), last.max.x + 2);
}

TEST(NumberField, RefusalsKeepTheValueAndShowTheirMessageUntilTheNextChange) {
    vq::LanguageOverride french(vq::Language::French);
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"-3", "Cote : -3 mm refusé. Saisissez une valeur de 0 mm à 900 mm."},
        {"abc", "Cote : valeur vide ou non numérique refusée. Saisissez une valeur de 0 mm à 900 mm."},
        {"1,234.5", "Cote : valeur vide ou non numérique refusée. Saisissez une valeur de 0 mm à 900 mm."},
    };
    for (const Case& c : cases) {
        HeadlessUi ui;
        FieldOnScreen field = mm_field(500, 0, 900);
        type_into(ui, field, c.typed);
        EXPECT_EQ(field.value, 500) << c.typed;
        EXPECT_EQ(field.changes, 0);
        ASSERT_TRUE(field.message()) << c.typed;
        EXPECT_EQ(*field.message(), c.message);
        // The bubble under the field shows it, frame after frame.
        ui.idle(field.body(), 3);
        EXPECT_TRUE(field.message());
        EXPECT_TRUE(bubble_shown());
    }
}

TEST(NumberField, AValidTypedValueOrADragRemovesTheMessage) {
    vq::LanguageOverride french(vq::Language::French);
    HeadlessUi ui;
    FieldOnScreen field = mm_field(500, 0, 900);
    // A value typed again that the field holds already is accepted all the
    // same, and changes nothing; Escape or a box left untouched is no value.
    struct Case {
        const char* what;
        std::function<void()> act;
        bool message_left;
    };
    const Case cases[] = {
        {"the value typed again", [&] { type_into(ui, field, "500"); }, false},
        {"the value typed otherwise", [&] { type_into(ui, field, "500,0 mm"); }, false},
        {"the box left untouched", [&] { type_into(ui, field, ""); }, true},
        {"typing ended by Escape",
         [&] {
             type_into(ui, field, "500", false);
             ui.press(HeadlessUi::escape_key, field.body());
         },
         true},
    };
    for (const Case& c : cases) {
        type_into(ui, field, "abc");
        ASSERT_TRUE(field.message()) << c.what;
        c.act();
        ui.idle(field.body());
        EXPECT_EQ(field.message().has_value(), c.message_left) << c.what;
        EXPECT_EQ(bubble_shown(), c.message_left) << c.what;
        EXPECT_EQ(field.value, 500) << c.what;
        EXPECT_EQ(field.changes, 0) << c.what;
    }
    type_into(ui, field, "12,5cm");  // trailing letters are ignored, not converted
    EXPECT_EQ(field.value, 12.5);
    EXPECT_FALSE(field.message());

    type_into(ui, field, "abc");
    ASSERT_TRUE(field.message());
    drag(ui, field, 10, 5);
    EXPECT_GT(field.value, 12.5);
    EXPECT_FALSE(field.message());
}

// A refusal stands for the value the field held: the value changed
// elsewhere (an undo, another item shown in the same field) ends it, and so
// does another project opened, though its item shows the same value in the
// same field. A refusal made afterwards stands as before.
TEST(NumberField, AValueChangedElsewhereOrTheProjectGoneRemovesTheMessage) {
    vq::LanguageOverride french(vq::Language::French);
    struct Case {
        const char* what;
        std::function<void(FieldOnScreen&)> act;
        double value_after;
    };
    const Case cases[] = {
        {"the value changed elsewhere", [](FieldOnScreen& field) { field.value = 19; }, 19},
        {"another project opened", [](FieldOnScreen&) { vq::drop_refusals(); }, 500},
    };
    for (const Case& c : cases) {
        HeadlessUi ui;
        FieldOnScreen field = mm_field(500, 0, 900);
        type_into(ui, field, "abc");
        ui.idle(field.body(), 2);
        ASSERT_TRUE(field.message()) << c.what;
        c.act(field);
        ui.idle(field.body());
        EXPECT_FALSE(field.message()) << c.what;
        EXPECT_FALSE(bubble_shown()) << c.what;
        EXPECT_EQ(field.changes, 0) << c.what;
        EXPECT_EQ(field.value, c.value_after) << c.what;
        type_into(ui, field, "-3");
        ui.idle(field.body(), 2);
        EXPECT_TRUE(field.message()) << c.what;
    }
}

TEST(NumberField, EscapeOrLeavingTheTextUntouchedChangesNothing) {
    HeadlessUi ui;
    FieldOnScreen field = mm_field(2400.125, 0, 5000);  // shown rounded to 2 decimals
    type_into(ui, field, "", true);
    EXPECT_EQ(field.value, 2400.125);
    type_into(ui, field, "7", false);
    ui.press(HeadlessUi::escape_key, field.body());
    ui.idle(field.body());
    EXPECT_EQ(field.value, 2400.125);
    EXPECT_EQ(field.changes, 0);
}

// A click on a field drawn above the one being typed into makes the other
// one active before the typing ends: the typed value still counts as a
// change, and the window goes on (the toolkit aborts the program when an
// item marks itself edited while another is active).
TEST(NumberField, TypingEndedByAClickOnAFieldDrawnAboveIt) {
    HeadlessUi ui;
    FieldOnScreen above = mm_field(100, 0, 5000);
    FieldOnScreen typed = mm_field(1000, 0, 5000);
    typed.draw = [](double& v) {
        return vq::number_field("##autre", v, {vq::ParameterKind::Dimension, 0, 5000, 1, 0, 2, " mm"});
    };
    const auto both = [&] {
        above.body()();
        typed.body()();
    };
    ui.idle(both);
    ui.click(centre(typed.last), both);
    ui.type("2500", both);
    ui.click(centre(above.last), both);
    ui.idle(both);
    EXPECT_EQ(typed.value, 2500);
    EXPECT_EQ(typed.changes, 1);
    EXPECT_EQ(above.value, 100);
    EXPECT_EQ(above.changes, 0);
}

TEST(NumberField, AStoredValueOutsideTheRangeIsShownUnchangedUntilDragged) {
    HeadlessUi ui;
    FieldOnScreen field = mm_field(120000, 0, 100000);
    ui.idle(field.body(), 5);
    EXPECT_EQ(field.value, 120000);
    EXPECT_EQ(field.changes, 0);
    // Dragging brings it into the range.
    drag(ui, field, -10, 4);
    EXPECT_LE(field.value, 100000);
}

TEST(NumberField, DraggingStaysWithinTheRangeAlsoWhenItIsOneValue) {
    struct Case {
        double min, max, start, low, high;
    };
    // drag_mm's range: max(min, 0) to max(min(max, 100 000), low).
    const Case cases[] = {{50, 20, 50, 50, 50}, {-10, 30, 10, 0, 30}, {0, 250000, 99990, 0, 100000}};
    for (const Case& c : cases) {
        for (const float direction : {1.0f, -1.0f}) {
            HeadlessUi ui;
            FieldOnScreen field;
            field.value = c.start;
            field.draw = [c](double& v) {
                vq::NumberFieldResponse r;
                vq::drag_mm("##cote", v, c.min, c.max);
                r.min = ImGui::GetItemRectMin();
                r.max = ImGui::GetItemRectMax();
                return r;
            };
            ui.idle(field.body());
            drag(ui, field, direction * 8.0f, 10);
            EXPECT_GE(field.value, c.low) << c.min << " " << c.max;
            EXPECT_LE(field.value, c.high) << c.min << " " << c.max;
        }
    }
}

TEST(NumberField, TheScaledPriceShowsTheScaledValueAndWritesItBackDivided) {
    vq::LanguageOverride french(vq::Language::French);
    constexpr double foot = 0.3048;
    {
        HeadlessUi ui;
        double price = 10;
        bool changed = false;
        vq::NumberFieldResponse last;
        const auto body = [&] {
            changed = vq::drag_scaled_price("##prix", price, foot, 0.01, 1000, 3) || changed;
            last.min = ImGui::GetItemRectMin();
            last.max = ImGui::GetItemRectMax();
        };
        EXPECT_EQ(vq::number_field_formatter(price * foot, 3, 3), "3,048");
        ui.idle(body);
        ui.click(centre(last), body);
        ui.type("3,5", body);
        ui.press(HeadlessUi::enter_key, body);
        EXPECT_TRUE(changed);
        EXPECT_NEAR(price, 3.5 / foot, 1e-12);
    }
    {
        HeadlessUi ui;
        double price = 10;
        bool changed = false;
        vq::NumberFieldResponse last;
        const auto body = [&] {
            changed = vq::drag_scaled_price("##prix", price, 0, 0.01, 1000, 3) || changed;
            last.min = ImGui::GetItemRectMin();
            last.max = ImGui::GetItemRectMax();
        };
        ui.idle(body);
        ui.click(centre(last), body);
        ui.type("0", body);
        ui.press(HeadlessUi::enter_key, body);
        EXPECT_FALSE(changed);
        EXPECT_EQ(price, 10);
    }
}

TEST(NumberField, TheHardwarePriceRefusesAboveTwoThousandWithoutUnit) {
    vq::LanguageOverride french(vq::Language::French);
    HeadlessUi ui;
    FieldOnScreen field;
    field.value = 12.5;
    field.draw = [](double& v) {
        vq::drag_hardware_value("##prix", v, vq::Currency::Eur);
        vq::NumberFieldResponse r;
        r.id = ImGui::GetItemID();
        r.min = ImGui::GetItemRectMin();
        r.max = ImGui::GetItemRectMax();
        return r;
    };
    type_into(ui, field, "2 500");
    EXPECT_EQ(field.value, 12.5);
    ASSERT_TRUE(field.message());
    EXPECT_EQ(*field.message(), "Prix : 2\u00a0500 refusé. Saisissez une valeur de 0 à 2\u00a0000.");
}

}  // namespace number_field_test

namespace number_field_test {

// Typed text stays in sight: a field sized by its number widens as the user
// types, so nothing scrolls; a field of fixed width scrolls while the text
// is longer than it, but each typing starts unscrolled, its number in sight.
TEST(NumberField, TypedTextStaysInSight) {
    for (const bool fixed_width : {false, true}) {
        SCOPED_TRACE(fixed_width ? "fixed width" : "sized by its number");
        HeadlessUi ui;
        FieldOnScreen field;
        field.value = 600;
        field.draw = [fixed_width](double& v) {
            if (fixed_width) ImGui::SetNextItemWidth(40);
            return vq::number_field("##cote", v, {vq::ParameterKind::Dimension, 0, 1e9, 1, 0, 2, " mm"});
        };
        const auto body = field.body();
        ui.idle(body);
        ui.click(centre(field.last), body);
        const std::string typed = "1234567,25";
        for (const char c : typed) ui.type(std::string(1, c), body);
        ui.frame(body);
        const float scroll = GImGui->InputTextState.ScrollX;
        if (fixed_width) {
            EXPECT_GT(scroll, 0);
        } else {
            EXPECT_EQ(scroll, 0);
            EXPECT_GE(field.last.max.x - field.last.min.x, ImGui::CalcTextSize(typed.c_str()).x);
        }
        ui.press(HeadlessUi::escape_key, body);
        ui.idle(body);
        ui.click(centre(field.last), body);
        ASSERT_EQ(GImGui->InputTextState.ID, field.last.id);
        EXPECT_EQ(GImGui->InputTextState.ScrollX, 0);
    }
}

}  // namespace number_field_test

namespace number_field_test {

// Glyphs of `c` drawn in the last frame, by their corner in the font atlas.
int glyphs_drawn(ImWchar c) {
    const ImFontGlyph* glyph = ImGui::GetFont()->FindGlyphNoFallback(c);
    if (glyph == nullptr) return -1;
    int count = 0;
    const ImDrawData* data = ImGui::GetDrawData();
    for (int list = 0; list < data->CmdListsCount; ++list) {
        for (const ImDrawVert& vertex : data->CmdLists[list]->VtxBuffer) {
            count += vertex.uv.x == glyph->U0 && vertex.uv.y == glyph->V0 ? 1 : 0;
        }
    }
    return count;
}

// A slider writes its number with the language's decimal mark, as every
// other number of the window does.
TEST(NumberSlider, WritesTheLanguagesDecimalMark) {
    struct Case {
        vq::Language language;
        int commas, points;
    };
    for (const Case& c : {Case{vq::Language::French, 1, 0}, Case{vq::Language::German, 1, 0},
                          Case{vq::Language::English, 0, 1}}) {
        const vq::LanguageOverride language(c.language);
        HeadlessUi ui;
        float value = 0.5f;
        ui.frame([&] { vq::number_slider("##eclatee", value, 0.0f, 1.0f, 2); });
        EXPECT_EQ(glyphs_drawn(','), c.commas) << static_cast<int>(c.language);
        EXPECT_EQ(glyphs_drawn('.'), c.points) << static_cast<int>(c.language);
        EXPECT_EQ(glyphs_drawn('5'), 1);
    }
}

}  // namespace number_field_test

namespace number_field_test {

// A general dimension is refused under the label of its row, in the table
// layout, in the narrow one and on a plain line; a field on a line of its
// own, and one of another kind, keep their kind's name.
TEST(NumberField, ARefusedDimensionNamesItsRow) {
    struct Case {
        const char* layout;
        vq::Language language;
        std::function<vq::NumberFieldResponse(double&)> draw;
        std::string message;
    };
    const auto dimension = [](double& v) {
        return vq::number_field("##cote", v, {vq::ParameterKind::Dimension, 100, 2400, 1, 0, 2, " mm"});
    };
    const auto item = [] {
        vq::NumberFieldResponse r;
        r.id = ImGui::GetItemID();
        r.min = ImGui::GetItemRectMin();
        r.max = ImGui::GetItemRectMax();
        return r;
    };
    const auto in_grid = [&](float width) {
        return [=](double& v) {
            vq::NumberFieldResponse r;
            ImGui::BeginChild("##grille_enfant", ImVec2(width, 300));
            vq::section_body("##grille", [&] {
                vq::row_begin("Largeur");
                vq::mm_field("##largeur", v, 100, 2400);
                r = item();
                vq::row_end();
            });
            ImGui::EndChild();
            return r;
        };
    };
    const Case cases[] = {
        {"table", vq::Language::French, in_grid(600), "Largeur : 3\u00a0000 mm refusé."},
        {"narrow", vq::Language::French, in_grid(150), "Largeur : 3\u00a0000 mm refusé."},
        {"table, German", vq::Language::German, in_grid(600), "Breite: 3\u00a0000 mm abgelehnt."},
        {"plain line", vq::Language::French,
         [&](double& v) {
             ImGui::TextUnformatted("Épaisseur");
             ImGui::SameLine();
             vq::name_fields_here("Épaisseur :");
             return dimension(v);
         },
         "Épaisseur : 3\u00a0000 mm refusé."},
        {"named line above", vq::Language::French,
         [&](double& v) {
             vq::name_fields_here("Largeur");
             ImGui::TextUnformatted("Largeur");
             return dimension(v);
         },
         "Cote : 3\u00a0000 mm refusé."},
        {"object dimension", vq::Language::French,
         [&](double& v) {
             ImGui::TextUnformatted("Profondeur");
             ImGui::SameLine();
             vq::name_fields_here("Profondeur");
             return vq::number_field("##cote", v, {vq::ParameterKind::ObjectDimension, 100, 2400, 1, 0, 2, " mm"});
         },
         "Profondeur : 3\u00a0000 mm refusé."},
        {"other kind", vq::Language::French,
         [&](double& v) {
             vq::name_fields_here("Hauteur");
             return vq::number_field("##cote", v, {vq::ParameterKind::Width, 100, 2400, 1, 0, 2, " mm"});
         },
         "Largeur : 3\u00a0000 mm refusé."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const vq::LanguageOverride language(c.language);
        HeadlessUi ui;
        FieldOnScreen field;
        field.value = 600;
        field.draw = c.draw;
        type_into(ui, field, "3000");
        EXPECT_EQ(field.value, 600);
        ASSERT_TRUE(field.message());
        EXPECT_TRUE(field.message()->starts_with(c.message)) << *field.message();
    }
}

// Hardware prices show their cents, and a fraction of a cent when there is one.
TEST(NumberField, HardwarePricesShowCents) {
    struct Case {
        vq::Language language;
        double price;
        const char* shown;
    };
    const Case cases[] = {
        {vq::Language::French, 0.3, "0,30 €"},
        {vq::Language::English, 12.5, "12.50 €"},
        {vq::Language::French, 4, "4,00 €"},
        {vq::Language::French, 0.035, "0,035 €"},
    };
    for (const Case& c : cases) {
        const vq::LanguageOverride language(c.language);
        HeadlessUi ui;
        double price = c.price;
        std::string drawn;
        ui.frame([&] {
            ImGui::LogToBuffer();
            vq::drag_hardware_value("##prix", price, vq::Currency::Eur);
            drawn = GImGui->LogBuffer.c_str();
            ImGui::LogFinish();
        });
        EXPECT_EQ(drawn, c.shown) << c.price;
    }
}

// A single-precision value (a panel's density) shows the number typed, not
// the binary value nearest to it.
TEST(NumberField, ASinglePrecisionValueShowsTheNumberTyped) {
    const vq::LanguageOverride french(vq::Language::French);
    HeadlessUi ui;
    float density = 700;
    vq::NumberFieldResponse last;
    std::string drawn;
    const auto body = [&] {
        ImGui::LogToBuffer();
        vq::checked_drag("##densite", density, vq::ParameterKind::Density, 50, 9000, 5);
        last.min = ImGui::GetItemRectMin();
        last.max = ImGui::GetItemRectMax();
        drawn = GImGui->LogBuffer.c_str();
        ImGui::LogFinish();
    };
    ui.idle(body);
    ui.click(centre(last), body);
    ui.type("652,3", body);
    ui.press(HeadlessUi::enter_key, body);
    EXPECT_EQ(density, 652.3f);
    ui.idle(body);
    EXPECT_EQ(drawn, "652,3");
}

}  // namespace number_field_test
