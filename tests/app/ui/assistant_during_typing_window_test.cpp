// The real program under a virtual display, a value being typed into a row
// of a list while an assistant's call, through the official MCP client,
// removes another row before the value is confirmed. The results are read
// from what the assistant is given back afterwards.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ui/assistant_run.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"
#include "templates/cabinet_templates.h"

namespace assistant_during_typing_window_test {

using nlohmann::json;
using vq::test::client_call;

// `typed_before_call VALUE CALL`: VALUE typed over the focused field's text,
// the assistant's CALL while it waits, then Enter, and the assistant saves.
constexpr const char* typed_before_call = R"sh(
typed_before_call() {
  xdotool key ctrl+a; xdotool type --delay 40 "$1"; drawn "$1"
  assistant "$2"; settle
  xdotool key Return; settle
  assistant save
}
)sh";

class AssistantDuringTyping : public vq::test::AssistantOnKitchen {
protected:
    AssistantDuringTyping() : AssistantOnKitchen("assistant_during_typing") {}

    std::map<std::string, std::string> run(const std::map<std::string, json>& calls, const std::string& script) {
        return run_on_kitchen(calls, typed_before_call, script);
    }
};

// In the room window, the door's distance from the wall's edge is being typed
// when the assistant removes the window listed before it: Enter gives the
// door the typed distance. It used to go nowhere, the door's fields having
// followed the place in the list that the door left.
TEST_F(AssistantDuringTyping, TheRoomWindowGivesTheTypedDistanceToTheDoorItWasTypedFor) {
    ASSERT_EQ(project.room->openings.size(), 2u);
    ASSERT_EQ(project.room->openings[0].kind, vq::OpeningKind::Window);
    const vq::Opening door = project.room->openings[1];
    ASSERT_EQ(door.kind, vq::OpeningKind::Door);
    ASSERT_EQ(door.offset, 1700.0);
    const auto values = run({{"removal", client_call("remove_room_item", {{"list", "openings"}, {"index", 0}})}}, R"sh(
set -- $(centres "Pièce" | sort -k2 -n | tail -1); xdotool mousemove $1 $2 click 1
drawn "Plan de dessus" || missing="$missing|plan"; settle
# The form scrolls under the pointer until the door's header shows.
for i in $(seq 1 20); do
  [ -n "$(starting "Porte — ")" ] && break
  xdotool mousemove 470 700 click 5; sleep 0.1
done
settle
click_found starting "Porte — "
settle
# Only a field drawn whole, not cut at the form's bottom edge, is clicked.
whole() { awk -F'\t' -v t="$1" '$1 == "texte" && $7 == 0 && $8 == 0 { s = $9; gsub(/ +/, " ", s); if (s == t) printf "%d %d\n", ($2 + $4) / 2, ($3 + $5) / 2 }' "$T"; }
for i in $(seq 1 20); do
  [ -n "$(whole "Distance du bord gauche")" ] && [ -n "$(whole "1700 mm")" ] && break
  xdotool mousemove 470 700 click 5; sleep 0.1
done
settle
click_found whole "1700 mm" --repeat 2 1; rest
typed_before_call 1200 removal
end_run
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    const auto saved = vq::parse_project_file(vq::test::assistant_project_file(work.path(), "Cuisine"));
    ASSERT_TRUE(saved && saved->room);
    ASSERT_EQ(saved->room->openings.size(), 1u);
    vq::Opening moved = door;
    moved.offset = 1200;
    EXPECT_EQ(saved->room->openings[0], moved);
}

// In the offcut stock window, a location is being typed for the first offcut
// when the assistant removes that offcut: Enter leaves the second one's
// location as it was. It used to take the typed location.
TEST_F(AssistantDuringTyping, TheOffcutStockWindowGivesATypedLocationToNoOtherOffcut) {
    json stock = client_call("offcut_stock", {{"action", "add"},
                                              {"material", "Mélaminé blanc 19mm"},
                                              {"length", 1200},
                                              {"width", 600},
                                              {"location", "rack A"}});
    stock.push_back(client_call("offcut_stock", {{"action", "add"},
                                                 {"material", "Mélaminé blanc 19mm"},
                                                 {"length", 900},
                                                 {"width", 400},
                                                 {"location", "rack B"}})[0]);
    const auto values = run({{"stock", stock},
                             {"removal", client_call("offcut_stock", {{"action", "remove"}, {"id", 1}})},
                             {"listing", client_call("offcut_stock", json::object())}},
                            R"sh(
assistant stock
set -- $(centres "Chutes" | sort -k2 -n | tail -1); xdotool mousemove $1 $2 click 1
drawn "rack B" || missing="$missing|stock"; settle
click_on "rack A"; rest
xdotool key ctrl+a; xdotool type --delay 40 "zone C"; drawn "zone C"
assistant removal; settle
xdotool key Return; settle
assistant listing
python3 -c '
import json, sys
reply = json.loads(json.load(open(sys.argv[1]))[1]["content"][0]["text"])
for offcut in reply["stock"]:
    print("location_%d=%s" % (offcut["id"], offcut["location"]))' "$WORK/listing.reply.json"
end_run
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(values.count("location_1"), 0u);
    EXPECT_EQ(vq::test::value_of(values, "location_2"), "rack B");
}

// Two projects of one drawer cabinet numbered 1 and 601 mm wide: "Tiroirs"
// (its cabinet "Tiroirs A") open in the window, and "Autre" ("Tiroirs B"),
// which the assistant's call "opening" opens in its place.
class OpeningAnotherProject : public ::testing::Test {
protected:
    explicit OpeningAnotherProject(const char* name) : work{name} {}

    static vq::Project drawers_project(const char* name, const char* cabinet) {
        vq::Project project = vq::new_project_document(name, vq::MarketRegion::France);
        project.cabinets.push_back(
            vq::cabinet_from_template(vq::CabinetTemplate::base_drawers, 1, cabinet, 601, 820, 560, 100));
        return project;
    }

    std::map<std::string, std::string> run(const std::string& prelude, const std::string& script) {
        if (!vq::test::mcp_client_installed()) {
            ADD_FAILURE() << "the MCP test client is missing: run scripts/install-deps";
            return {};
        }
        std::filesystem::create_directories(other.parent_path());
        if (!vq::write_project(drawers_project("Autre", "Tiroirs B"), other)) return {};
        return vq::test::run_with_assistant(
            environment, work.path(), drawers_project("Tiroirs", "Tiroirs A"),
            {{"opening", client_call("open_project", {{"path", other.string()}, {"discard_changes", true}})}}, prelude,
            script);
    }

    vq::test::ScratchFolder work;
    vq::test::ScopedEnvironment environment;
    const std::filesystem::path other = vq::test::assistant_project_file(work.path(), "Autre");
};

class AssistantOpeningDuringTyping : public OpeningAnotherProject {
protected:
    AssistantOpeningDuringTyping() : OpeningAnotherProject("assistant_opening_during_typing") {}
};

// A width is being typed for a cabinet when the assistant opens another
// project, whose cabinet has the same id: the typing ends with nothing
// applied. The other project's cabinet used to take the typed width at once.
TEST_F(AssistantOpeningDuringTyping, TheOpenedProjectTakesNothingTypedForTheOneBefore) {
    const auto values = run(typed_before_call, R"sh(
click_on "Tiroirs A"; settle
double_click_on "601 mm"; rest
typed_before_call 555 opening
end_run
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    const auto saved = vq::parse_project_file(other);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->cabinets.size(), 1u);
    EXPECT_EQ(saved->cabinets[0].width, 601.0);
}

class AssistantOpeningAfterARefusal : public OpeningAnotherProject {
protected:
    AssistantOpeningAfterARefusal() : OpeningAnotherProject("assistant_opening_after_refusal") {}
};

// A width refused for a cabinet, the refusal drawn under its field, when the
// assistant opens the other project: the refusal goes with the project it
// was made in. It used to stand on the other project's cabinet, of the same
// id and width.
TEST_F(AssistantOpeningAfterARefusal, TheOpenedProjectShowsNoRefusalMadeForTheOneBefore) {
    const auto values = run("", R"sh(
click_on "Tiroirs A"; settle
double_click_on "601 mm"; rest
xdotool key ctrl+a; xdotool type --delay 40 "9000"; xdotool key Return; settle
drawn "Largeur : 9" || missing="$missing|refusal"
aside; settle
echo "refused_before=$(starting "Largeur : 9" | wc -l)"
assistant opening; settle
click_on "Tiroirs B"; settle
drawn "601 mm" || missing="$missing|other"
aside; settle
echo "refused_after=$(starting "Largeur : 9" | wc -l)"
end_run
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_NE(vq::test::value_of(values, "refused_before"), "0");
    EXPECT_EQ(vq::test::value_of(values, "refused_after"), "0");
}

class AssistantOpeningDuringTheQuestion : public OpeningAnotherProject {
protected:
    AssistantOpeningDuringTheQuestion() : OpeningAnotherProject("assistant_opening_during_question") {}
};

// Ctrl+N on a changed project, the unsaved-changes question drawn, when the
// assistant opens the other project, giving up the changes: the question
// goes with the project it was about. It used to stand over the opened
// project, whose "Ne pas enregistrer" then replaced it with a new project.
TEST_F(AssistantOpeningDuringTheQuestion, TheQuestionGoesWithTheProjectItWasAbout) {
    const auto values = run("", R"sh(
click_on "Tiroirs A"; settle
double_click_on "601 mm"; rest
xdotool key ctrl+a; xdotool type --delay 40 "700"; xdotool key Return; settle
aside; settle
xdotool key ctrl+n; settle
drawn "Le projet contient des modifications non enregistrées." || missing="$missing|question"
assistant opening; settle
drawn "Tiroirs B" || missing="$missing|other"
echo "question_after=$(starting "Le projet contient des modifications non enregistrées." | wc -l)"
end_run
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "question_after"), "0");
}

}  // namespace assistant_during_typing_window_test
