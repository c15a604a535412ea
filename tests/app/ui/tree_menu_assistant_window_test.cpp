// The real program under a virtual display on the demonstration kitchen,
// driven by real X pointer events: the context menu of a cabinet's row in the
// « Projet » panel stays open while an assistant's call, through the official
// MCP client, edits another cabinet, which selects it; the entry then clicked
// acts on the row's cabinet. The results are read from the file the
// assistant then saves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/ui/assistant_run.h"
#include "platform/test_environment.h"
#include "project/open_project.h"

namespace tree_menu_assistant_window_test {

using vq::test::client_call;

// `entry_after_call ROW CALL ENTRY`: a right click on the row of the
// « Projet » panel that reads ROW opens its menu, the assistant calls CALL
// while it is open, and once the frames settle the menu's ENTRY is clicked;
// "CALL_menu=yes" says the menu was still drawn after the call.
// `menu_entry` finds ENTRY in the menu's column, that of its first entry:
// the properties panel has buttons of the same names.
constexpr const char* entry_after_call = R"sh(
tree_row() { set -- "$1" $(window "##panneau_projet"); containing "$1" | awk -v right=$(($2 + $4)) '$1 < right'; }
menu_entry() {
  awk -F'\t' -v t="$1" '$1 != "texte" { next } $9 == "Cadrer dans la vue 3D" { left = $2 }
    $9 == t && $2 == left { printf "%d %d\n", ($2 + $4) / 2, ($3 + $5) / 2; exit }' "$T"
}
entry_after_call() {
  click_found tree_row "$1" 3
  drawn "Masquer / afficher" || missing="$missing|menu of $1"
  assistant "$2"; settle
  [ -n "$(menu_entry "Masquer / afficher")" ] && echo "$2_menu=yes"
  click_found menu_entry "$3"; settle
}
)sh";

class TreeMenuDuringCall : public vq::test::AssistantOnKitchen {
protected:
    TreeMenuDuringCall() : AssistantOnKitchen("tree_menu_assistant_window") {}
};

// « Supprimer » on the row of « Meuble 3 portes » while the assistant narrows
// « Meuble haut 2 portes », then « Dupliquer » on the row of « Meuble 3
// tiroirs » while it narrows « Meuble haut »: the first is gone and the
// second copied, both wall cabinets kept with their new width. The entries
// used to act on the cabinet the assistant had just edited.
TEST_F(TreeMenuDuringCall, EachEntryActsOnTheRowsCabinetAfterTheAssistantSelectedAnother) {
    const vq::Cabinet doors = project.cabinets.at(2), drawers = project.cabinets.at(3);
    const vq::Cabinet wall = project.cabinets.at(4), pair = project.cabinets.at(5);
    ASSERT_EQ(doors.name, "Meuble 3 portes");
    ASSERT_EQ(drawers.name, "Meuble 3 tiroirs");
    ASSERT_EQ(wall.name, "Meuble haut");
    ASSERT_EQ(wall.width, 550.0);
    ASSERT_EQ(pair.name, "Meuble haut 2 portes");
    ASSERT_EQ(pair.width, 550.0);
    const auto values = run_on_kitchen({{"pair", client_call("update_cabinet", {{"id", pair.id}, {"width", 500}})},
                                        {"wall", client_call("update_cabinet", {{"id", wall.id}, {"width", 500}})}},
                                       std::string(vq::test::containing_texts_prelude) + entry_after_call, R"sh(
entry_after_call "Meuble 3 portes" pair "Supprimer"
entry_after_call "Meuble 3 tiroirs" wall "Dupliquer"
assistant save
end_run
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");
    EXPECT_EQ(value_of(values, "pair_menu"), "yes");
    EXPECT_EQ(value_of(values, "wall_menu"), "yes");
    const auto saved = vq::parse_project_file(vq::test::assistant_project_file(work.path(), "Cuisine"));
    ASSERT_TRUE(saved);
    // A cabinet is told by its number and its name together: a copy may take
    // the number of a cabinet deleted before it.
    const auto same = [](const vq::Cabinet& cabinet) {
        return [&cabinet](const vq::Cabinet& other) { return other.id == cabinet.id && other.name == cabinet.name; };
    };
    const auto saved_width = [&](const vq::Cabinet& cabinet) -> std::optional<double> {
        const auto found = std::ranges::find_if(saved->cabinets, same(cabinet));
        if (found == saved->cabinets.end()) return std::nullopt;
        return found->width;
    };
    EXPECT_EQ(saved_width(doors), std::nullopt) << "the row's cabinet is still there";
    EXPECT_EQ(saved_width(pair), 500.0) << "the cabinet the assistant edited is gone or not edited";
    EXPECT_EQ(saved_width(wall), 500.0);
    // The copy is the one cabinet the project did not hold.
    EXPECT_EQ(saved->cabinets.size(), project.cabinets.size());
    const auto copy = std::ranges::find_if(saved->cabinets, [&](const vq::Cabinet& cabinet) {
        return std::ranges::none_of(project.cabinets, same(cabinet));
    });
    const auto original = std::ranges::find_if(saved->cabinets, same(drawers));
    ASSERT_NE(copy, saved->cabinets.end()) << "no copy";
    ASSERT_NE(original, saved->cabinets.end());
    EXPECT_TRUE(copy->name.starts_with(drawers.name)) << copy->name;
    EXPECT_EQ(copy->width, drawers.width) << copy->name;
    EXPECT_TRUE(copy->root == original->root) << copy->name;
}

}  // namespace tree_menu_assistant_window_test
