// The real program under a virtual display, a cabinet dragged in the 3-D
// view while an assistant's call, through the official MCP client, changes
// the project before the pointer is released. The results are read from the
// file the assistant then saves.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ui/assistant_run.h"
#include "platform/test_environment.h"
#include "project/open_project.h"

namespace assistant_during_drag_window_test {

using nlohmann::json;
using vq::test::client_call;

// The demonstration kitchen in its room, saved where the assistant may save
// it, with the official MCP client's steps of `calls` (file name: steps)
// beside it; the real program is started on it for `script`, with
// `assistant NAME` calling the steps of NAME and `drag_with_call X Y NAME`
// pressing at (X, Y), moving left or right 100 points, letting the
// assistant call NAME, moving 60 points more and releasing;
// `called_base_x NAME` prints where the cabinet $BASE stood for the
// `get_project` that begins NAME's steps, as "called_base_x=X".
class AssistantDuringDrag : public vq::test::AssistantOnKitchen {
protected:
    AssistantDuringDrag() : AssistantOnKitchen("assistant_during_drag") {}

    std::map<std::string, std::string> run(const std::map<std::string, json>& calls, int step,
                                           const std::string& script) {
        environment.set("STEP", std::to_string(step));
        return run_on_kitchen(calls, drag_with_call, script);
    }

    // The long base cabinet, at 1300 before the press, had moved by the
    // time the call began.
    static void expect_moved_before_the_call(const std::map<std::string, std::string>& values) {
        ASSERT_FALSE(vq::test::value_of(values, "called_base_x").empty());
        EXPECT_NE(vq::test::value_of(values, "called_base_x"), "1300");
    }

    static constexpr const char* drag_with_call = R"sh(
drag_with_call() {
  xdotool mousemove "$1" "$2"; sleep 0.5; xdotool mousedown 1
  for i in $(seq 1 10); do xdotool mousemove_relative -- "$STEP" 0; sleep 0.1; done
  sleep 0.5; assistant "$3"
  for i in $(seq 1 6); do xdotool mousemove_relative -- "$STEP" 0; sleep 0.1; done
  sleep 0.3; xdotool mouseup 1; settle
}
called_base_x() {
  python3 -c '
import json, sys
reply = json.loads(json.load(open(sys.argv[1]))[1]["content"][0]["text"])
print("called_base_x=%g" % next(c["x"] for c in reply["cabinet_positions"] if c["id"] == int(sys.argv[2])))' \
    "$WORK/$1.reply.json" "$BASE"
}
)sh";
};

// First, the long base cabinet is dragged and a wall cabinet widened by the
// assistant halfway: one Ctrl+Z takes back what the drag did after the call
// and keeps the assistant's width. Then the same cabinet is dragged again and
// widened by the assistant halfway: its new width stays once it is dropped.
TEST_F(AssistantDuringDrag, InTheViewEachUndoTakesBackOnePartyAndTheDropKeepsTheAssistantsWidth) {
    // The long base cabinet, under the pointer's press, and a wall cabinet.
    ASSERT_EQ(project.cabinets.at(2).width, 1350.0);
    ASSERT_EQ(project.cabinets.at(4).width, 550.0);
    const std::uint32_t base = project.cabinets[2].id, wall = project.cabinets[4].id;
    json during_first = client_call("get_project", json::object());
    during_first.push_back(client_call("update_cabinet", {{"id", wall}, {"width", 500}})[0]);
    environment.set("BASE", std::to_string(base));
    environment.set("WALL", std::to_string(wall));
    const auto values = run(
        {{"first", during_first}, {"second", client_call("update_cabinet", {{"id", base}, {"width", 1400}})}}, 10, R"sh(
saved() {
  assistant save
  python3 -c '
import json, sys
cabinets = {c["id"]: c for c in json.load(open(sys.argv[1]))["cabinets"]}
base, wall = cabinets[int(sys.argv[2])], cabinets[int(sys.argv[3])]
print("base_x=%g" % base["placement"]["position"]["x"])
print("base_width=%g" % base["width"])
print("wall_width=%g" % wall["width"])' "$PROJECT" "$BASE" "$WALL" | sed "s/^/$1_/"
}
drag_with_call 750 557 first
xdotool key ctrl+z; settle
saved undone
called_base_x first
drag_with_call 850 557 second
saved dropped
kill "$pid"; wait "$pid" 2>/dev/null
echo "done=yes"
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    // The drag had moved the base cabinet before the call.
    ASSERT_NO_FATAL_FAILURE(expect_moved_before_the_call(values));
    EXPECT_EQ(vq::test::value_of(values, "undone_wall_width"), "500");
    EXPECT_EQ(vq::test::value_of(values, "undone_base_x"), vq::test::value_of(values, "called_base_x"));
    EXPECT_EQ(vq::test::value_of(values, "dropped_base_width"), "1400");
    EXPECT_NE(vq::test::value_of(values, "dropped_base_x"), vq::test::value_of(values, "undone_base_x"));
}

// The long base cabinet is dragged and the assistant undoes halfway: the drag
// is taken back and the rest of it moves nothing, the drop included; the
// assistant's redo then puts the cabinet where the drag had it at the undo.
TEST_F(AssistantDuringDrag, InTheViewAnUndoTakesTheDragBackAndTheRestOfItMovesNothing) {
    ASSERT_EQ(project.cabinets.at(2).placement.position.x, 1300.0);
    environment.set("BASE", std::to_string(project.cabinets[2].id));
    json during = client_call("get_project", json::object());
    during.push_back(client_call("undo", json::object())[0]);
    const auto values = run({{"undo", during}, {"redo", client_call("redo", json::object())}}, 10, R"sh(
saved() {
  assistant save
  python3 -c '
import json, sys
base = next(c for c in json.load(open(sys.argv[1]))["cabinets"] if c["id"] == int(sys.argv[2]))
print("%s_base_x=%g" % (sys.argv[3], base["placement"]["position"]["x"]))' "$PROJECT" "$BASE" "$1"
}
drag_with_call 750 557 undo
saved dropped
assistant redo
saved redone
called_base_x undo
python3 -c '
import json, sys
print("undone=%s" % json.load(open(sys.argv[1]))[2]["content"][0]["text"])
print("redone=%s" % json.load(open(sys.argv[2]))[1]["content"][0]["text"])' "$WORK/undo.reply.json" "$WORK/redo.reply.json"
kill "$pid"; wait "$pid" 2>/dev/null
echo "done=yes"
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    // The drag had moved the base cabinet before the call.
    ASSERT_NO_FATAL_FAILURE(expect_moved_before_the_call(values));
    const std::string cabinets = std::to_string(project.cabinets.size());
    EXPECT_EQ(vq::test::value_of(values, "undone"), R"({"cabinets":)" + cabinets + R"(,"done":"annulé"})");
    EXPECT_EQ(vq::test::value_of(values, "dropped_base_x"), "1300");
    EXPECT_EQ(vq::test::value_of(values, "redone"), R"({"cabinets":)" + cabinets + R"(,"done":"rétabli"})");
    EXPECT_EQ(vq::test::value_of(values, "redone_base_x"), vq::test::value_of(values, "called_base_x"));
}

// The window on the north wall is dragged along it in the room plan while the
// assistant removes that window: the door, which takes its place in the list
// of openings, stays where it is.
TEST_F(AssistantDuringDrag, InThePlanTheOpeningThatTakesTheDraggedOnesPlaceStaysPut) {
    ASSERT_EQ(project.room->openings.size(), 2u);
    ASSERT_EQ(project.room->openings[0].kind, vq::OpeningKind::Window);
    const vq::Opening door = project.room->openings[1];
    const auto values =
        run({{"removal", client_call("remove_room_item", {{"list", "openings"}, {"index", 0}})}}, -10, R"sh(
set -- $(centres "Pièce" | sort -k2 -n | tail -1); xdotool mousemove $1 $2 click 1
drawn "Plan de dessus" || missing="$missing|plan"; settle
drag_with_call 993 302 removal
assistant save
end_run
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    const auto saved = vq::parse_project_file(vq::test::assistant_project_file(work.path(), "Cuisine"));
    ASSERT_TRUE(saved && saved->room);
    ASSERT_EQ(saved->room->openings.size(), 1u);
    EXPECT_EQ(saved->room->openings[0].wall, door.wall);
    EXPECT_EQ(saved->room->openings[0].offset, door.offset);
    EXPECT_EQ(saved->room->openings[0], door);
}

}  // namespace assistant_during_drag_window_test
