#pragma once
// The top plan on a toolkit context without a window, for the plan's tests:
// an application state, the plan drawn as a frame's body, and the screen
// point of a plan point under the view the plan last used.

#include <functional>

#include "app/session/session_fixture.h"
#include "app/state/app.h"
#include "app/ui/headless_ui.h"
#include "app/ui/plan_top_view.h"
#include "model/cabinet.h"

namespace vq::test {

// A 720 high floor cabinet, 580 deep.
inline Cabinet floor_cabinet(std::uint32_t id, double width, V3 position) {
    Cabinet cabinet;
    cabinet.id = id;
    cabinet.name = "Bas 60";
    cabinet.width = width;
    cabinet.depth = 580;
    cabinet.height = 720;
    cabinet.placement.position = position;
    return cabinet;
}

class PlanOnScreen : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        plan_state(app) = {};
    }
    void TearDown() override {
        plan_state(app) = {};
        SessionTest::TearDown();
    }
    // Once the project is set: its history on the test's clock, and two frames.
    void show() {
        app.history = History(app.project, [this] { return now; });
        ui.idle(body);
    }
    ImVec2 screen(PlanPoint p) { return plan_to_screen(*plan_state(app).view, plan_state(app).rect_min, p); }

    HeadlessUi ui;
    App app;
    std::function<void()> body = [this] { top_plan_view(app); };
};

}  // namespace vq::test
