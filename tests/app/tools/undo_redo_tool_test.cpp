#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/session/project_files.h"
#include "app/session/session_fixture.h"
#include "app/state/view3d_input.h"
#include "app/tools/tool_fixture.h"
#include "app/tools/undo_redo_tool.h"
#include "format/language.h"
#include "templates/cabinet_templates.h"

namespace undo_redo_tool_test {

using vq::mcp::HistoryMove;
using vq::mcp::ToolResult;
using vq::mcp::undo_redo_tool;

ToolResult reply(std::size_t cabinets, const char* done) {
    return vq::mcp::tool_result_json({{"cabinets", cabinets}, {"done", done}});
}

class UndoRedoTool : public vq::test::SessionTest {};

TEST_F(UndoRedoTool, EmptyStacksFailWithTheirOwnTexts) {
    EXPECT_EQ(undo_redo_tool(session, HistoryMove::Undo), ToolResult::fail_as_it_stands("Rien à annuler."));
    EXPECT_EQ(undo_redo_tool(session, HistoryMove::Redo), ToolResult::fail_as_it_stands("Rien à rétablir."));
}

// An assistant calling in German undoes its own change in a French window:
// the status line goes back to the window's idle text, not the call's.
TEST_F(UndoRedoTool, AnUndoInAnotherLanguageGivesTheWindowItsOwnIdleText) {
    vq::load_example(session, 2);
    wait(5);
    session.project.cabinets.front().name = "Renommé";
    // As the assistant's commit of a cabinet leaves it.
    session.status_line = "Meuble modifié par l'assistant IA.";
    session.credited_status = session.status_line;
    {
        const vq::LanguageOverride call(vq::Language::German);
        ASSERT_TRUE(undo_redo_tool(session, HistoryMove::Undo).ok());
    }
    EXPECT_EQ(session.status_line, "Prêt.");
}

TEST_F(UndoRedoTool, APendingEditIsRecordedFirstAndEachStepClearsTheSelection) {
    vq::load_example(session, 2);
    const std::size_t count = session.project.cabinets.size();
    ASSERT_GT(count, 0u);
    const vq::Project before = session.project;

    // A cabinet added but not recorded yet, and selected.
    vq::Cabinet added = session.project.cabinets.front();
    added.id = 9000;
    added.name = "Ajouté";
    session.project.cabinets.push_back(added);
    session.selection = added.id;
    session.selected_zone = 1;
    session.multi_selection = {added.id, session.project.cabinets.front().id};
    wait(5);
    const std::uint64_t counter = session.edit_counter;

    EXPECT_EQ(undo_redo_tool(session, HistoryMove::Undo), reply(count, "annulé"));
    EXPECT_TRUE(vq::eq_project(session.project, before));
    EXPECT_GT(session.edit_counter, counter);
    EXPECT_FALSE(session.selection);
    EXPECT_FALSE(session.selected_zone);
    EXPECT_TRUE(session.multi_selection.empty());
    EXPECT_EQ(undo_redo_tool(session, HistoryMove::Undo), ToolResult::fail_as_it_stands("Rien à annuler."));

    session.selection = session.project.cabinets.front().id;
    EXPECT_EQ(undo_redo_tool(session, HistoryMove::Redo), reply(count + 1, "rétabli"));
    EXPECT_EQ(session.project.cabinets.back().name, "Ajouté");
    EXPECT_FALSE(session.selection);

    // Undone again, then edited: recording that edit leaves nothing to redo,
    // and the edit stays recorded.
    ASSERT_TRUE(undo_redo_tool(session, HistoryMove::Undo).ok());
    wait(5);
    session.project.cabinets.front().name = "Renommé";
    session.selection = session.project.cabinets.front().id;
    EXPECT_EQ(undo_redo_tool(session, HistoryMove::Redo), ToolResult::fail_as_it_stands("Rien à rétablir."));
    EXPECT_EQ(session.project.cabinets.front().name, "Renommé");
    EXPECT_TRUE(session.history.can_undo());
    EXPECT_TRUE(session.selection);
}

}  // namespace undo_redo_tool_test

namespace undo_redo_tool_test {

// A cabinet dragged in the 3-D view, the button held, while the assistant
// undoes or redoes: the step is taken, and the rest of the drag moves nothing.
class UndoRedoDuringAViewDrag : public vq::test::ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        vq::Project project;
        vq::Cabinet cabinet = vq::cabinet_from_template(vq::CabinetTemplate::base_doors, 1, "Bas", 600, 720, 560, 0);
        cabinet.placement.position = {2000, 0, 1500};
        project.cabinets.push_back(cabinet);
        vq::replace_open_project(app, project, std::nullopt, "");
        vq::refresh_scene(app, app.view);
        app.camera.target = {2300, 0, 1800};
        app.camera.distance = 4000;
        app.camera.yaw = 0.3f;
        app.camera.pitch = 0.6f;
    }

    vq::View3dInput frame(vq::Vec2f pointer) const {
        vq::View3dInput in;
        in.min = {0, 40};
        in.size = {1500, 900};
        in.pointer = pointer;
        in.hovered = true;
        return in;
    }
    vq::Vec2f screen(vq::Vec3f world) const { return *vq::view3d_project(app, frame({}), world); }
    // One frame of the window: the view's input, then the frame update's recording.
    void run(const vq::View3dInput& in) {
        vq::run_view3d_input(app, in);
        now += 0.1;
        vq::commit_edit(app);
        vq::refresh_scene(app, app.view);
    }
    // Presses the cabinet by its top front edge and starts dragging it.
    void press() {
        const vq::Vec2f at = screen({2300, 720, 1780});
        const vq::PickRay ray = vq::view3d_ray(app, frame(at), at);
        grab = ray.origin + (-ray.origin.y / ray.direction.y) * ray.direction;
        vq::View3dInput start = frame(at);
        start.press = at;
        start.drag_started = start.dragging = start.primary_down = true;
        run(start);
        ASSERT_TRUE(app.view.drag.running());
    }
    // The pointer held `dx` mm right of the grab.
    void hold_at(float dx) {
        vq::View3dInput move = frame(screen(grab + vq::Vec3f{dx, 0, 0}));
        move.dragging = move.primary_down = true;
        run(move);
    }
    void release(float dx) {
        vq::View3dInput stop = frame(screen(grab + vq::Vec3f{dx, 0, 0}));
        stop.drag_stopped = true;
        run(stop);
        EXPECT_FALSE(app.view.drag.running());
    }
    double x() const { return app.project.cabinets.at(0).placement.position.x; }

    vq::Vec3f grab;
};

TEST_F(UndoRedoDuringAViewDrag, AnUndoTakesTheDragBackAndItsRedoPutsItAgain) {
    const vq::Project pressed = app.project;
    press();
    hold_at(100);
    hold_at(200);
    ASSERT_NEAR(x(), 2200, 1);
    const vq::Project dragged = app.project;
    EXPECT_EQ(call("undo"), undo_redo_tool_test::reply(1, "annulé"));
    EXPECT_TRUE(vq::eq_project(app.project, pressed));
    hold_at(250);
    hold_at(300);
    release(300);
    EXPECT_TRUE(vq::eq_project(app.project, pressed));
    ASSERT_EQ(app.history.redo_steps().size(), 1u);
    EXPECT_EQ(call("redo"), undo_redo_tool_test::reply(1, "rétabli"));
    EXPECT_TRUE(vq::eq_project(app.project, dragged));
}

// The assistant's move, undone before the press and redone during the drag,
// stays where the redo put it.
TEST_F(UndoRedoDuringAViewDrag, ARedoIsNotMovedBackByTheDrag) {
    ASSERT_TRUE(call("update_cabinet", {{"id", 1}, {"x", 500}}).ok());
    const vq::Project moved = app.project;
    ASSERT_TRUE(call("undo").ok());
    press();
    EXPECT_EQ(call("redo"), undo_redo_tool_test::reply(1, "rétabli"));
    EXPECT_TRUE(vq::eq_project(app.project, moved));
    hold_at(100);
    release(150);
    EXPECT_TRUE(vq::eq_project(app.project, moved));
    EXPECT_FALSE(app.history.can_redo());
    ASSERT_TRUE(call("undo").ok());
    EXPECT_DOUBLE_EQ(x(), 2000);
}

}  // namespace undo_redo_tool_test
