#include "app/ui/room_form.h"
#include "app/ui/readable_colors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/session/project_files.h"
#include "app/session/session_fixture.h"
#include "app/state/app.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/item_finder.h"
#include "app/ui/plan_drags.h"
#include "app/ui/plan_top_view.h"
#include "app/ui/room_shapes.h"
#include "app/ui/room_window.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "model/project.h"
#include "project/numeric_ranges.h"
#include "room/room_arc.h"
#include "room/room_model.h"

namespace room_form_test {

using vq::PlanPoint;
using vq::RoomShape;

vq::Room plain_room(double width, double depth) {
    vq::Room room = vq::room_from_template(vq::RoomTemplate::Kitchen);
    room.openings.clear();
    room.width = width;
    room.depth = depth;
    return room;
}

TEST(RoomShapes, CornerListsFollowTheRoomsSize) {
    struct Case {
        RoomShape shape;
        double w, d;
        std::vector<PlanPoint> corners;
    };
    const Case cases[] = {
        {RoomShape::LShape, 1000, 800, {{0, 0}, {1000, 0}, {1000, 440}, {550, 440}, {550, 800}, {0, 800}}},
        {RoomShape::CutCorner, 1000, 800, {{0, 0}, {600, 0}, {1000, 400}, {1000, 800}, {0, 800}}},
        {RoomShape::CutCorner, 4200, 3400, {{0, 0}, {3180, 0}, {4200, 1020}, {4200, 3400}, {0, 3400}}},
        {RoomShape::Recess,
         4200,
         3400,
         {{0, 0}, {1470, 0}, {1470, -680}, {2730, -680}, {2730, 0}, {4200, 0}, {4200, 3400}, {0, 3400}}},
        {RoomShape::TShape,
         4200,
         3400,
         {{0, 0}, {4200, 0}, {4200, 1530}, {2940, 1530}, {2940, 3400}, {1260, 3400}, {1260, 1530}, {0, 1530}}},
        {RoomShape::UShape,
         4200,
         3400,
         {{0, 0}, {4200, 0}, {4200, 3400}, {2940, 3400}, {2940, 1700}, {1260, 1700}, {1260, 3400}, {0, 3400}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vq::room_shape_outline(c.shape, c.w, c.d), c.corners) << static_cast<int>(c.shape);
}

TEST(RoomShapes, ApplyingAShapeMovesTheRecessAndBendsTheRoundedWall) {
    vq::Room room = plain_room(4200, 3400);
    const auto shift = vq::apply_room_shape(room, RoomShape::Recess);
    ASSERT_TRUE(shift);
    EXPECT_EQ(*shift, (PlanPoint{0, 680}));
    EXPECT_EQ(room.outline.front(), (PlanPoint{0, 680}));
    EXPECT_DOUBLE_EQ(room.depth, 4080);

    vq::Room rounded = plain_room(3600, 3000);
    ASSERT_TRUE(vq::apply_room_shape(rounded, RoomShape::CurvedWall));
    EXPECT_TRUE(rounded.outline.empty());
    EXPECT_DOUBLE_EQ(rounded.wall_specs.at(0).bulge, 650);
    EXPECT_EQ(vq::current_room_shape(rounded), RoomShape::CurvedWall);
    // Another shape straightens it again.
    ASSERT_TRUE(vq::apply_room_shape(rounded, RoomShape::UShape));
    EXPECT_EQ(rounded.wall_specs.at(0).bulge, 0);
    EXPECT_EQ(vq::current_room_shape(rounded), RoomShape::UShape);
    // Applying the L twice gives the same room.
    vq::Room l_room = plain_room(4200, 3400);
    ASSERT_TRUE(vq::apply_room_shape(l_room, RoomShape::LShape));
    const vq::Room once = l_room;
    ASSERT_TRUE(vq::apply_room_shape(l_room, RoomShape::LShape));
    EXPECT_EQ(l_room, once);
    EXPECT_EQ(vq::current_room_shape(plain_room(3000, 3000)), RoomShape::Rectangle);
}

TEST(RoomWalls, ATypedLengthMovesTheWallAndTheSidesSquareToIt) {
    vq::Room rectangle = plain_room(3600, 3000);
    ASSERT_TRUE(vq::set_wall_inner_length(rectangle, 1, 300));
    EXPECT_DOUBLE_EQ(rectangle.depth, 500);
    ASSERT_TRUE(vq::set_wall_inner_length(rectangle, 2, 4000));
    EXPECT_DOUBLE_EQ(rectangle.width, 4000);

    // An L: wall 0 from 3600 to 4000 carries corners 1 and 2 (wall 1 is
    // square to it) and stops at wall 2, which runs along it.
    vq::Room l_room = plain_room(3600, 3000);
    l_room.outline = {{0, 0}, {3600, 0}, {3600, 1500}, {2000, 1500}, {2000, 3000}, {0, 3000}};
    ASSERT_TRUE(vq::set_wall_inner_length(l_room, 0, 4000));
    EXPECT_EQ(l_room.outline,
              (std::vector<PlanPoint>{{0, 0}, {4000, 0}, {4000, 1500}, {2000, 1500}, {2000, 3000}, {0, 3000}}));

    // A length that makes the walls cross is refused; the room stays.
    const vq::Room kept = l_room;
    EXPECT_FALSE(vq::set_wall_inner_length(l_room, 2, 5000));
    EXPECT_EQ(l_room, kept);
}

TEST(RoomSlopes, ThePitchJoinsTheKneeToTheRidge) {
    vq::Room room = plain_room(3600, 4000);
    room.roof_slopes = {{0, 1000, 30, 3000.0}, {2, 1000, 30, 3000.0}};  // facing walls
    EXPECT_EQ(vq::slope_angle_from_ridge(room, 0), 45.0);
    room.roof_slopes.pop_back();
    EXPECT_NEAR(*vq::slope_angle_from_ridge(room, 0), 26.6, 1e-9);
    room.roof_slopes[0].ridge = 900.0;
    EXPECT_EQ(vq::slope_angle_from_ridge(room, 0), std::nullopt);
}

TEST(RoomArea, ShowsTheAreaTheFrenchWay) {
    const vq::LanguageOverride french(vq::Language::French);
    EXPECT_EQ(vq::room_area_and_walls(plain_room(4200, 3050)), "12,81 m² · 4 murs");
    EXPECT_EQ(vq::room_area_and_walls(plain_room(4000, 3000)), "12 m² · 4 murs");
}

class RoomFormCommit : public vq::test::SessionTest {};

TEST_F(RoomFormCommit, AShapeKeepsTheFurnitureAgainstItsWallsAndARefusalIsNotified) {
    session.project.room = plain_room(4200, 3400);
    vq::Cabinet cabinet;
    cabinet.id = 1;
    cabinet.placement.position = {1500, 0, 0};
    session.project.cabinets.push_back(cabinet);
    vq::RoomFormState form;
    form.before = form.edited = *session.project.room;
    form.shape_choice = RoomShape::Recess;
    vq::commit_room_form(session, form);
    EXPECT_EQ(session.project.room->outline.size(), 8u);
    EXPECT_DOUBLE_EQ(session.project.cabinets[0].placement.position.z, 680);

    vq::RoomFormState deletion;
    deletion.before = deletion.edited = *session.project.room;
    deletion.delete_room = true;
    deletion.wall_length_edit = std::pair<std::uint16_t, double>{0, 3000};
    vq::commit_room_form(session, deletion);
    EXPECT_FALSE(session.project.room);
}

// A window, or an obstacle of the default kind, on wall `wall` at `offset`.
vq::Opening window_on(std::uint16_t wall, double offset, double width) {
    vq::Opening window;
    window.kind = vq::OpeningKind::Window;
    window.wall = wall;
    window.offset = offset;
    window.width = width;
    return window;
}

vq::Obstacle obstacle_on(std::uint16_t wall, double offset, double width) {
    vq::Obstacle obstacle;
    obstacle.wall = wall;
    obstacle.offset = offset;
    obstacle.width = width;
    return obstacle;
}

TEST_F(RoomFormCommit, AWallMadeShorterKeepsNoMoreBulgeThanItCanHoldAndItsOpeningsOnIt) {
    // The rounded wall's bulge of 760 mm, then the room made 1,200 mm wide in
    // the form, a wall typed shorter, and a wall of an outline dragged in.
    vq::Room rounded = plain_room(4200, 3400);
    ASSERT_TRUE(vq::apply_room_shape(rounded, RoomShape::CurvedWall));
    ASSERT_DOUBLE_EQ(rounded.wall_specs.at(0).bulge, 760);
    session.project.room = rounded;
    vq::RoomFormState form;
    form.before = form.edited = rounded;
    form.edited.width = 1201;
    vq::Opening door;
    door.wall = 0;
    door.offset = 3000;
    door.width = 800;
    form.edited.openings = {door};
    vq::commit_room_form(session, form);
    EXPECT_EQ(session.project.room->wall_specs.at(0).bulge, 600);
    EXPECT_DOUBLE_EQ(session.project.room->openings.at(0).offset, 401);
    EXPECT_TRUE(vq::set_wall_bulge(*session.project.room, 0, session.project.room->wall_specs.at(0).bulge));

    session.project.room = rounded;
    vq::RoomFormState typed;
    typed.before = typed.edited = rounded;
    typed.wall_length_edit = std::pair<std::uint16_t, double>{0, 1000};
    vq::commit_room_form(session, typed);
    EXPECT_EQ(session.project.room->wall_specs.at(0).bulge, 500);

    vq::Room outlined = plain_room(4200, 3400);
    outlined.outline = {{0, 0}, {4200, 0}, {4200, 3400}, {0, 3400}};
    ASSERT_TRUE(vq::set_wall_bulge(outlined, 1, -1500));
    // A window and a pillar near the end of that wall stay on it, as the
    // plan draws them.
    outlined.openings = {window_on(1, 2500, 800)};
    outlined.obstacles = {obstacle_on(1, 1900, 400)};
    session.project.room = outlined;
    session.project.room->outline = {{0, 0}, {4200, 0}, {4200, 2000}, {0, 2000}};
    EXPECT_EQ(vq::finish_outline_drag(session.project, outlined), std::nullopt);
    EXPECT_EQ(session.project.room->wall_specs.at(1).bulge, -1000);
    EXPECT_DOUBLE_EQ(session.project.room->openings.at(0).offset, 1200);
    EXPECT_DOUBLE_EQ(session.project.room->obstacles.at(0).offset, 1600);
}

// An edit that makes no wall shorter keeps every figure as typed: an
// opening's offset running it past its wall's end, and, beside a change of
// the ceiling height, a window and a radiator already past theirs.
TEST_F(RoomFormCommit, AnEditThatShortensNoWallMovesNothingOnTheWalls) {
    vq::Room room = plain_room(3600, 3000);
    room.openings = {window_on(0, 3000, 1200)};
    room.obstacles = {obstacle_on(2, 3500, 800)};
    session.project.room = room;

    vq::RoomFormState typed;
    typed.before = typed.edited = room;
    typed.edited.openings.at(0).offset = 3100;
    vq::commit_room_form(session, typed);
    EXPECT_DOUBLE_EQ(session.project.room->openings.at(0).offset, 3100);

    vq::RoomFormState higher;
    higher.before = higher.edited = *session.project.room;
    higher.edited.height = 2600;
    vq::commit_room_form(session, higher);
    EXPECT_EQ(session.project.room->height, 2600);
    EXPECT_DOUBLE_EQ(session.project.room->openings.at(0).offset, 3100);
    EXPECT_DOUBLE_EQ(session.project.room->obstacles.at(0).offset, 3500);

    // A wider room neither.
    vq::RoomFormState wider;
    wider.before = wider.edited = *session.project.room;
    wider.edited.width = 3700;
    vq::commit_room_form(session, wider);
    EXPECT_DOUBLE_EQ(session.project.room->openings.at(0).offset, 3100);
}

TEST_F(RoomFormCommit, TheWindowCreatesRoomsAndFramesTheView) {
    vq::App app;
    vq::create_room_with_shape(app, RoomShape::LShape);
    ASSERT_TRUE(app.project.room);
    EXPECT_TRUE(app.project.room->openings.empty());
    EXPECT_EQ(app.project.room->outline,
              (std::vector<PlanPoint>{{0, 0}, {4200, 0}, {4200, 1870}, {2310, 1870}, {2310, 3400}, {0, 3400}}));
    EXPECT_FLOAT_EQ(app.camera.target.x, 2100);
    EXPECT_FLOAT_EQ(app.camera.target.y, 1250);
    EXPECT_FLOAT_EQ(app.camera.target.z, 1700);

    vq::create_room_with_shape(app, RoomShape::Recess);
    EXPECT_FLOAT_EQ(app.camera.target.z, 2040);
    vq::create_room_from_template(app, 1);
    EXPECT_DOUBLE_EQ(app.project.room->width, 5000);
    EXPECT_FALSE(app.project.room->openings.empty());
}

TEST_F(RoomFormCommit, TheRoomWindowDrawsBothFacesAndTracesOnThePlan) {
    vq::test::HeadlessUi ui;
    vq::App app;
    vq::plan_state(app) = {};
    ui.frame([&] { vq::room_window(app); });  // the creation prompt
    EXPECT_FALSE(app.project.room);

    app.project = vq::demo_kitchen_in_room();
    ui.idle([&] { vq::room_window(app); });  // form and plan
    vq::create_room_to_trace(app);
    EXPECT_TRUE(vq::plan_state(app).room_tool);
    EXPECT_TRUE(vq::plan_state(app).room_draw.points.empty());
    ui.idle([&] { vq::room_window(app); });
    EXPECT_TRUE(vq::plan_state(app).room_tool);
    vq::plan_state(app) = {};
}

// An outline half traced on one project, then another project opened (by an
// assistant's new_project, say): the next project's plan shows no tracing,
// so that the corners placed on the first do not become its room.
TEST_F(RoomFormCommit, AnOutlineTracedOnAProjectIsLeftWithItWhenAnotherOpens) {
    vq::test::HeadlessUi ui;
    vq::App app;
    app.project = vq::demo_kitchen_in_room();
    ui.idle([&] { vq::room_window(app); });
    vq::create_room_to_trace(app);
    vq::plan_state(app).room_draw.points = {{0, 0}, {7000, 0}, {7000, 5000}};
    vq::replace_open_project(app, vq::demo_kitchen_in_room(), std::nullopt, "");
    ui.idle([&] { vq::room_window(app); });
    EXPECT_FALSE(vq::plan_state(app).room_tool);
    EXPECT_TRUE(vq::plan_state(app).room_draw.points.empty());
    EXPECT_EQ(app.project.room, vq::demo_kitchen_in_room().room);
}

// The room window made narrow, then wide again: its form column, widened by
// its handle, shrinks into the narrow window's range and comes back to the
// width the user gave it.
TEST_F(RoomFormCommit, TheFormColumnTakesItsWidthAgainWhenTheWindowWidensBack) {
    vq::test::HeadlessUi ui;
    vq::App app;
    vq::plan_state(app) = {};
    app.project = vq::demo_kitchen_in_room();
    float width = 880;
    const auto body = [&] {
        ImGui::BeginChild("##fenetre_piece", ImVec2(width, 560));
        vq::room_window(app);
        ImGui::EndChild();
    };
    const auto form = [] { return vq::test::drawn_window_holding("piece_formulaire"); };
    const auto form_width_in = [&](float area) {
        width = area;
        ui.idle(body, 3);
        return form() != nullptr ? form()->Size.x : 0.0f;
    };
    const float first = form_width_in(880);
    ASSERT_GT(first, 0);
    // The handle right of the form dragged 50 points to the right.
    const ImVec2 handle(form()->Pos.x + first + 3, form()->Pos.y + 200);
    ui.move_mouse(handle);
    ui.frame(body);
    ui.mouse_button(true);
    ui.frame(body);
    for (int step = 1; step <= 5; ++step) {
        ui.move_mouse(ImVec2(handle.x + 10.0f * step, handle.y));
        ui.frame(body);
    }
    ui.mouse_button(false);
    ui.frame(body);
    ui.move_mouse(ImVec2(-100, -100));
    const float chosen = form_width_in(880);
    EXPECT_EQ(chosen, first + 50);
    EXPECT_LT(form_width_in(360), chosen);
    EXPECT_EQ(form_width_in(880), chosen);
    vq::plan_state(app) = {};
}

// The centre of the first text of the last frame that starts with `text`;
// none when no such text was drawn.
std::optional<ImVec2> centre_of(const std::string& text) {
    for (const vq::DrawnText& drawn : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        if (!drawn.text.starts_with(text)) continue;
        return ImVec2((drawn.min.x + drawn.max.x) / 2, (drawn.min.y + drawn.max.y) / 2);
    }
    return std::nullopt;
}

// The whole form of `app` in one tall window, so that every section is drawn.
std::function<void()> whole_form(
    vq::App& app, std::function<float()> width = [] { return 900.0f; }) {
    ImGui::GetIO().DisplaySize = ImVec2(1000, 3000);
    return [&app, width] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(width(), 3000));
        ImGui::Begin("formulaire", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        vq::room_form(app);
        ImGui::End();
    };
}

// In a narrow form the room shapes' thumbnails wrap onto further lines: the
// last shape is within the form's width, not past its edge. The form is wide
// enough for its other rows and narrower than the seven thumbnails in a row.
TEST_F(RoomFormCommit, TheShapesRowWrapsWithinANarrowForm) {
    constexpr float form_width = 400;
    vq::test::HeadlessUi ui;
    vq::App app;
    app.project = vq::demo_kitchen_in_room();
    ui.idle(whole_form(app, [] { return form_width; }), 3);
    const ImGuiWindow* window = ImGui::FindWindowByName("formulaire");
    ASSERT_NE(window, nullptr);
    EXPECT_LE(window->ContentSize.x, form_width - 2 * ImGui::GetStyle().WindowPadding.x);
}

TEST_F(RoomFormCommit, TheWallsSectionChoosesWhichWallsTheViewDrawsAndTheWallUnitHeightIsExplained) {
    vq::test::HeadlessUi ui;
    vq::App app;
    vq::plan_state(app) = {};
    app.project.room = plain_room(3600, 3000);
    const vq::Room room = *app.project.room;
    const auto body = whole_form(app);
    ui.idle(body);
    ASSERT_TRUE(centre_of("Affichage :"));
    const std::optional<ImVec2> shown = centre_of("Tous les murs");
    ASSERT_TRUE(shown);
    ui.click(*shown, body);
    ui.idle(body, 1);  // the list opens hidden for a frame, to take its size
    const std::optional<ImVec2> none = centre_of("Sans murs");
    ASSERT_TRUE(none);
    ui.click(*none, body);
    EXPECT_EQ(app.view.wall_display, vq::WallDisplayMode::None);
    EXPECT_EQ(*app.project.room, room);  // a way of showing the room, not a change of it

    const std::optional<ImVec2> label = centre_of("Pose des meubles hauts (dessous)");
    ASSERT_TRUE(label);
    ui.move_mouse(*label);
    ui.idle(body);
    EXPECT_TRUE(centre_of("Hauteur du dessous des meubles hauts neufs au-dessus du sol."));
    vq::plan_state(app) = {};
}

// The wall chosen on the plan is named above its details in strong text.
TEST_F(RoomFormCommit, TheSelectedWallIsNamedInStrongText) {
    vq::test::HeadlessUi ui;
    vq::App app;
    vq::plan_state(app) = {};
    vq::plan_state(app).selection = {vq::PlanSelection::Wall, 1};
    app.project.room = plain_room(3600, 3000);
    ui.idle(whole_form(app));
    const std::vector<vq::DrawnText> texts = vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
    const auto label =
        std::ranges::find_if(texts, [](const vq::DrawnText& t) { return t.text.starts_with("Mur sélectionné : "); });
    ASSERT_NE(label, texts.end());
    EXPECT_EQ(vq::test::colour_within(label->min, label->max),
              vq::to_imgui_color(vq::current_visual_style().strong_text));
    vq::plan_state(app) = {};
}

// An opening on a wall the room does not have (a file edited by hand) still
// names that wall in its chooser, which used to show nothing.
TEST_F(RoomFormCommit, AnOpeningOnAWallTheRoomLacksNamesItInItsWallChooser) {
    vq::test::HeadlessUi ui;
    vq::App app;
    vq::plan_state(app) = {};
    vq::plan_state(app).selection = {vq::PlanSelection::Opening, 0};
    app.project.room = plain_room(3600, 3000);
    vq::Opening window;
    window.kind = vq::OpeningKind::Window;
    window.wall = 7;
    app.project.room->openings = {window};
    ui.idle(whole_form(app));
    EXPECT_TRUE(centre_of("Mur 8"));
    vq::plan_state(app) = {};
}

// The field on a row of the label `label` in the last frame, found by the
// value it shows.
std::optional<ImVec2> field_beside(const std::string& label, const std::string& shown) {
    const std::vector<vq::DrawnText> texts = vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
    const auto centre = [](const vq::DrawnText& drawn) {
        return ImVec2((drawn.min.x + drawn.max.x) / 2, (drawn.min.y + drawn.max.y) / 2);
    };
    for (const vq::DrawnText& row : texts) {
        if (row.text != label) continue;
        for (const vq::DrawnText& drawn : texts) {
            if (drawn.text == shown && centre(drawn).x > centre(row).x && std::abs(centre(drawn).y - centre(row).y) < 6)
                return centre(drawn);
        }
    }
    return std::nullopt;
}

// Ctrl+click on the field showing `shown` on the row of `label`, `typed`
// and Enter, then the frames that follow.
void type_into_field(vq::test::HeadlessUi& ui, const std::function<void()>& body, const std::string& label,
                     const std::string& shown, const std::string& typed) {
    const std::optional<ImVec2> field = field_beside(label, shown);
    ASSERT_TRUE(field) << label << " " << shown;
    ImGui::GetIO().KeyCtrl = true;
    ui.click(*field, body);
    ImGui::GetIO().KeyCtrl = false;
    ui.type(typed, body);
    ui.press(vq::test::HeadlessUi::enter_key, body);
    ui.idle(body);
}

// The walls' common thickness takes what a single wall's thickness takes,
// 50 to 600 mm: masonry walls of 200 or 300 mm are common.
TEST_F(RoomFormCommit, TheCommonWallThicknessTakesTypedValuesUpTo600) {
    const vq::LanguageOverride french(vq::Language::French);
    vq::test::HeadlessUi ui;
    vq::App app;
    vq::plan_state(app) = {};
    app.project.room = plain_room(3600, 3000);
    app.project.room->wall_thickness = 100;
    const auto body = whole_form(app);
    ui.idle(body);
    const auto type_thickness = [&](const std::string& shown, const std::string& typed) {
        type_into_field(ui, body, "Épaisseur des murs", shown, typed);
    };
    type_thickness("100 mm", "250");
    EXPECT_EQ(app.project.room->wall_thickness, 250);
    type_thickness("250 mm", "600");
    EXPECT_EQ(app.project.room->wall_thickness, 600);
    type_thickness("600 mm", "601");
    EXPECT_EQ(app.project.room->wall_thickness, 600);
    bool refused = false;
    for (const vq::DrawnText& drawn : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        refused = refused || drawn.text.find("601 mm refusé. Saisissez une valeur de 50 mm à 600") != std::string::npos;
    }
    EXPECT_TRUE(refused);
    vq::plan_state(app) = {};
}

// A bulge within the field's range may still bend the wall across another:
// the room stays as it was and says why, where a bulge that crosses nothing
// is taken without a word.
TEST_F(RoomFormCommit, ABulgeThatCrossesAnotherWallIsRefusedWithItsReason) {
    const vq::LanguageOverride french(vq::Language::French);
    vq::test::HeadlessUi ui;
    vq::App app;
    vq::plan_state(app) = {};
    vq::plan_state(app).selection = {vq::PlanSelection::Wall, 0};
    app.project.room = plain_room(4200, 1500);
    const auto body = whole_form(app);
    ui.idle(body);
    const auto bulge = [&] {
        const std::vector<vq::WallSpec>& specs = app.project.room->wall_specs;
        return specs.empty() ? 0.0 : specs[0].bulge;
    };
    // Half the 4200 mm wall is in range, but bent 2000 mm into a room 1500 mm
    // deep it would cross the facing wall.
    type_into_field(ui, body, "Flèche (mur courbe)", "0 mm", "-2000");
    EXPECT_EQ(bulge(), 0);
    ASSERT_EQ(app.notices.size(), 1u);
    EXPECT_EQ(app.notices[0].kind, vq::NoticeKind::failure);
    EXPECT_EQ(app.notices[0].text, "Les murs se croisent : corrigez le tracé.");
    type_into_field(ui, body, "Flèche (mur courbe)", "0 mm", "-700");
    EXPECT_EQ(bulge(), -700);
    type_into_field(ui, body, "Flèche (mur courbe)", "-700 mm", "2000");
    EXPECT_EQ(bulge(), 2000);
    EXPECT_EQ(app.notices.size(), 1u);
    vq::plan_state(app) = {};
}

// An opening or obstacle on a wall longer than the largest object width
// that a project file keeps (6000 mm) takes no more than that, so that what
// the form stores reads back unchanged; on a shorter wall, the wall's length
// is the bound still.
TEST_F(RoomFormCommit, AWidthOnAWallIsBoundedByTheWallAndByWhatTheFileKeeps) {
    const vq::LanguageOverride french(vq::Language::French);
    vq::test::HeadlessUi ui;
    vq::App app;
    vq::Room room = plain_room(8000, 3000);
    vq::Opening passage;
    passage.kind = vq::OpeningKind::Passage;
    passage.wall = 0;
    passage.width = 900;
    passage.height = 2100;
    vq::Obstacle beam = vq::new_obstacle(vq::ObstacleKind::Beam, 0, room.height);
    beam.width = 850;
    vq::Obstacle pillar = vq::new_obstacle(vq::ObstacleKind::Pillar, 1, room.height);
    pillar.width = 350;
    room.openings = {passage};
    room.obstacles = {beam, pillar};
    struct Case {
        const char* what;
        vq::PlanSelection selection;
        const char* shown;
        const char* refused;
        const char* kept;
        double width_kept;
    };
    const Case cases[] = {
        {"passage on the 8000 mm wall", {vq::PlanSelection::Opening, 0}, "900 mm", "7000", "6000", 6000},
        {"beam on the 8000 mm wall", {vq::PlanSelection::Obstacle, 0}, "850 mm", "7000", "6000", 6000},
        {"pillar on the 3000 mm wall", {vq::PlanSelection::Obstacle, 1}, "350 mm", "3001", "3000", 3000},
    };
    for (const Case& c : cases) {
        vq::plan_state(app) = {};
        vq::plan_state(app).selection = c.selection;
        app.project.room = room;
        const auto body = whole_form(app);
        ui.idle(body);
        const auto width = [&] {
            const auto index = static_cast<std::size_t>(c.selection.index);
            return c.selection.kind == vq::PlanSelection::Opening ? app.project.room->openings.at(index).width
                                                                  : app.project.room->obstacles.at(index).width;
        };
        const double before = width();
        type_into_field(ui, body, "Largeur", c.shown, c.refused);
        EXPECT_EQ(width(), before) << c.what << ": " << c.refused << " taken";
        type_into_field(ui, body, "Largeur", c.shown, c.kept);
        EXPECT_EQ(width(), c.width_kept) << c.what;
        EXPECT_TRUE(vq::corrections_on_opening(app.project).empty()) << c.what;
    }
    vq::plan_state(app) = {};
}

// The form at its narrowest, as a screen of 1500 x 900 or 960 x 600 shows it,
// in French and in German: a lowered ceiling's row goes on over a second
// line rather than past the form's edge, where only a sideways scroll would
// reach its height and its delete button.
TEST_F(RoomFormCommit, TheLoweredCeilingRowWrapsWithinTheNarrowestForm) {
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    vq::App app;
    vq::plan_state(app) = {};
    app.project.room = plain_room(3600, 3000);
    app.project.room->ceiling_zones = {{0, 0, 1000, 600, 2200}};
    for (const vq::Language language : {vq::Language::French, vq::Language::German}) {
        const vq::LanguageOverride shown(language);
        float form_width = 0;
        ui.idle(whole_form(app,
                           [&] {
                               form_width = vq::room_form_minimum_width();
                               return form_width;
                           }),
                3);
        const ImGuiWindow* window = ImGui::FindWindowByName("formulaire");
        ASSERT_NE(window, nullptr);
        const std::string name = std::string(vq::language_code(language));
        EXPECT_LE(window->ContentSize.x, form_width - 2 * ImGui::GetStyle().WindowPadding.x) << name;
        // The delete button, at the row's end, drawn inside the form and
        // below the row's start.
        const std::optional<ImVec2> row = centre_of(vq::interface_text(vq::translate("Faux plafond", language)));
        const std::optional<ImVec2> remove = centre_of(vq::interface_text("×"));
        ASSERT_TRUE(row) << name;
        ASSERT_TRUE(remove) << name << ": the row's end is cut off";
        EXPECT_GT(remove->y, row->y) << name;
    }
    vq::plan_state(app) = {};
}

// Where the pointer, moved over a band of the last form drawn, makes the
// colour chooser of that band show its hover text: the interface's colour
// menu tells the colour's code alone, the toolkit's own colour button
// shows its red, green and blue as well.
struct ChooserSeen {
    std::optional<ImVec2> interface_menu;
    bool toolkit_button = false;
};

ChooserSeen chooser_in_band(vq::test::HeadlessUi& ui, const std::function<void()>& body, float top, float bottom) {
    ChooserSeen seen;
    for (float y = top; y <= bottom; y += 5) {
        for (float x = 4; x < 640; x += 8) {
            ui.move_mouse(ImVec2(x, y));
            ui.frame(body);
            for (const vq::DrawnText& drawn : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
                if (drawn.text.find("R:") != std::string::npos) seen.toolkit_button = true;
                const bool code = drawn.text.size() == 7 && drawn.text[0] == '#' &&
                                  drawn.text.find_first_not_of("0123456789ABCDEF", 1) == std::string::npos;
                if (code && !seen.interface_menu) seen.interface_menu = ImVec2(x, y);
            }
        }
    }
    return seen;
}

TEST_F(RoomFormCommit, EveryColourOfTheRoomFormIsChosenWithTheInterfacesColourPicker) {
    vq::test::HeadlessUi ui;
    vq::App app;
    vq::plan_state(app) = {};
    vq::Room room = plain_room(3600, 3000);
    room.show_ceiling = true;
    vq::Opening door;
    door.kind = vq::OpeningKind::Door;
    room.openings.push_back(door);
    app.project.room = room;
    vq::plan_state(app).selection = {vq::PlanSelection::Opening, 0};  // its editor open
    const auto body = whole_form(app);
    ui.idle(body);
    // The box of the first text drawn that reads `text`, or starts with it.
    const auto box = [](const std::string& text, bool whole = true) -> std::optional<std::pair<ImVec2, ImVec2>> {
        for (const vq::DrawnText& drawn : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts))
            if (whole ? drawn.text == text : drawn.text.starts_with(text)) return std::pair{drawn.min, drawn.max};
        return std::nullopt;
    };
    const auto common = box("Couleur commune des murs :");
    const auto floor_kinds = box("Parquet", false);
    const auto ceiling = box("Afficher le plafond");
    const auto first_wall = box("Mur nord", false);
    const auto opening_colour = box("Couleur");
    ASSERT_TRUE(common && floor_kinds && ceiling && first_wall && opening_colour);
    struct Band {
        const char* row;
        float top, bottom;
    };
    const Band bands[] = {
        {"common wall colour", common->second.y, common->second.y + 28},
        {"floor colour", floor_kinds->second.y, ceiling->first.y - 6},
        {"ceiling colour", ceiling->second.y + 2, ceiling->second.y + 30},
        {"first wall's own colour", first_wall->first.y - 4, first_wall->second.y + 4},
        {"opening colour", opening_colour->first.y - 4, opening_colour->second.y + 4},
    };
    std::optional<ImVec2> floor_menu;
    for (const Band& band : bands) {
        ui.idle(body);
        const ChooserSeen seen = chooser_in_band(ui, body, band.top, band.bottom);
        EXPECT_TRUE(seen.interface_menu) << band.row << ": no colour menu of the interface";
        EXPECT_FALSE(seen.toolkit_button) << band.row << ": the toolkit's own colour button";
        if (std::string_view(band.row) == "floor colour") floor_menu = seen.interface_menu;
    }
    // The floor's menu opens the picker with its code field and shade list.
    ASSERT_TRUE(floor_menu);
    ui.click(*floor_menu, body);
    ui.idle(body);
    EXPECT_TRUE(box("Code"));
    vq::plan_state(app) = {};
}

}  // namespace room_form_test

namespace room_form_test {

TEST(RoomObstacles, NewObstaclesTakeTheirKindsSizeOnTheChosenWall) {
    struct Case {
        vq::ObstacleKind kind;
        double width, depth, height, elevation;
    };
    const Case cases[] = {
        {vq::ObstacleKind::Pillar, 300, 300, 2500, 0},
        {vq::ObstacleKind::Beam, 1200, 250, 250, 2250},
        {vq::ObstacleKind::Radiator, 800, 100, 600, 150},
        {vq::ObstacleKind::Socket, 80, 30, 80, 1100},
    };
    for (const Case& c : cases) {
        const vq::Obstacle o = vq::new_obstacle(c.kind, 2, 2500);
        EXPECT_EQ(o.wall, 2);
        EXPECT_DOUBLE_EQ(o.offset, 200);
        EXPECT_DOUBLE_EQ(o.width, c.width);
        EXPECT_DOUBLE_EQ(o.depth, c.depth);
        EXPECT_DOUBLE_EQ(o.height, c.height);
        EXPECT_DOUBLE_EQ(o.elevation, c.elevation);
    }
}

}  // namespace room_form_test
