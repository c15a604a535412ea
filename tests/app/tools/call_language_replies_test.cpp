// An assistant's call in another language than the window's answers, byte
// for byte, what a window in the call's language answers: its edits, its
// undo, the design report it reads and corrects, the project and the cut list.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/tools/tool_fixture.h"
#include "examples/demo_kitchens.h"

namespace call_language_replies_test {

using nlohmann::json;

struct Direction {
    vq::Language window;
    vq::Language call;
};

class CallLanguageReplies : public vq::test::ToolTest, public ::testing::WithParamInterface<Direction> {
protected:
    // Opens the demonstration kitchen's file in `session` as a window in
    // `language` does: the same file in both windows, its plinth and worktop
    // named once, when it was made.
    void open_in(vq::App& session, vq::Language language) {
        vq::set_interface_language(language);
        session.project = kitchen;
        session.history = vq::History(session.project, [this] { return now; });
        vq::refresh_after_edit(session);
        session.history.replace_current(session.project);
    }

    // The replies of an assistant's session, each call's whole text or failure.
    std::vector<std::string> replies_of(vq::App& session, vq::Language language) {
        const vq::LanguageOverride call_language(language);
        std::vector<std::string> replies;
        const auto answer = [&](std::string_view name, json arguments) {
            now += 5;
            const vq::mcp::ToolResult result = vq::mcp::dispatch_tool_call(session, name, std::move(arguments));
            replies.push_back(result.ok() ? result.contents.at(0).text : "✖ " + result.failure);
            return result.ok() ? json::parse(replies.back()) : json();
        };
        const std::uint32_t id = session.project.cabinets.at(0).id;
        const double width = session.project.cabinets.at(0).width;
        answer("update_cabinet", {{"id", id}, {"width", width + 150}});
        answer("undo", json::object());
        answer("update_cabinet", {{"id", id}, {"width", width + 150}});
        const json checks = answer("get_checks", json::object());
        answer("get_project", json::object());
        answer("set_drawer_heights", {{"cabinet_id", id}, {"heights", {140, 140}}});
        for (const json& check : checks.value("checks", json::array())) {
            if (check["fixes"].empty()) continue;
            answer("fix_check", {{"id", check["id"]}});
            break;
        }
        answer("fix_check", {{"id", "all"}});
        answer("undo", json::object());
        answer("get_checks", json::object());
        answer("get_cutlist", {{"detail", "full"}, {"limit", 0}});
        EXPECT_GT(checks.value("count", 0), 0) << "the kitchen has no finding to read";
        return replies;
    }

    void SetUp() override {
        ToolTest::SetUp();
        kitchen = vq::demo_kitchen_in_room();
    }

    vq::Project kitchen;
    vq::App alike;
};

TEST_P(CallLanguageReplies, ACallAnswersAsAWindowInItsLanguage) {
    const Direction direction = GetParam();
    alike.history.set_clock([this] { return now; });
    open_in(app, direction.window);
    const std::vector<std::string> in_call = replies_of(app, direction.call);
    open_in(alike, direction.call);
    const std::vector<std::string> in_window = replies_of(alike, direction.call);
    ASSERT_EQ(in_call.size(), in_window.size());
    for (std::size_t n = 0; n < in_call.size(); ++n) EXPECT_EQ(in_call[n], in_window[n]) << "reply " << n;
}

INSTANTIATE_TEST_SUITE_P(BothWays, CallLanguageReplies,
                         ::testing::Values(Direction{vq::Language::French, vq::Language::English},
                                           Direction{vq::Language::English, vq::Language::French}),
                         [](const auto& info) {
                             return info.param.window == vq::Language::French ? "french_window" : "english_window";
                         });

}  // namespace call_language_replies_test
