// An assistant's call in another language than the window's, as the real
// program under a virtual display answers the official MCP client: the cut
// list it returns and the documents it writes read in the call's language
// alone, with the same rows and sizes, and the window's own cut list stays in
// the window's language.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/mcp/mcp_test_support.h"
#include "app/session/project_files.h"
#include "app/session/session.h"
#include "app/ui/display_run.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"
#include "platform/process.h"
#include "platform/test_environment.h"
#include "project/project_writer.h"

namespace call_language_window_test {

using nlohmann::json;
namespace fs = std::filesystem;

// The demo project is written once, then opened in the test process under each language to learn
// the names that language shows. The program next runs with the window's language while a Node
// client sends four calls, two naming the call's language and two naming none. The replies and the
// exported files are then checked against the two name sets. Replies are picked by position, so
// the order of the steps and the indices into the results must change together.
const fs::path client_folder = fs::path(VQ_SOURCE_DIR) / "tests" / "mcp-client";

// The designations and item names of the rows to cut that a window in
// `language` lists for the project file.
std::set<std::string> window_designations(const fs::path& file, vq::Language language) {
    // The language is switched only while the project opens, then put back, so both calls of this
    // function and the rest of the test start from the same setting.
    const vq::Language before = vq::interface_language();
    vq::set_interface_language(language);
    vq::Session session;
    EXPECT_TRUE(vq::open_project_path(session, file));
    vq::set_interface_language(before);
    std::set<std::string> names;
    // Part names and cabinet names go into one set, so a lookup does not tell which of the two
    // columns a name came from.
    for (const vq::CutListRow& row : session.cut_list_rows) {
        if (row.excluded) continue;
        names.insert(row.name);
        names.insert(row.cabinet);
    }
    return names;
}

json call(std::string_view name, json arguments) {
    return {{"do", "callTool"}, {"name", name}, {"arguments", std::move(arguments)}};
}

// The tool's answer is JSON carried as text inside the first content item, hence the second parse.
// The test checks isError before it calls this.
json reply_of(const json& result) { return json::parse(result["content"][0]["text"].get<std::string>()); }

// The text of a file as its own reader gives it, white space runs made one space.
std::string read_back(const std::vector<std::string>& command) {
    const auto run = vq::run_program(command);
    EXPECT_TRUE(run && run->exit_code == 0) << command.front();
    std::string text;
    for (const char c : run ? run->output : std::string()) {
        // Names that a reader breaks over lines or pads with spaces can then be found by a plain
        // search: "Haut\n  gauche" becomes "Haut gauche". The test is made byte by byte, so
        // accented letters pass through unchanged.
        const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f';
        if (!space) text += c;
        else if (!text.empty() && text.back() != ' ') text += ' ';
    }
    return text;
}

// Each language is given twice, as the text passed to the program and as the value used in this
// process; the two must name the same language.
struct Direction {
    const char* window;
    vq::Language window_language;
    const char* call;
    vq::Language call_language;
};

class CallLanguage : public ::testing::TestWithParam<Direction> {};

TEST_P(CallLanguage, TheCutListAndTheDocumentsOfACallReadInTheCallsLanguage) {
    const Direction direction = GetParam();
    ASSERT_TRUE(fs::exists(client_folder / "node_modules" / "@modelcontextprotocol" / "sdk"))
        << "the MCP test client is missing: run scripts/install-deps";
    ASSERT_TRUE(vq::find_program("pdftotext") && vq::find_program("python3"));
    vq::test::ScratchFolder work{std::string("call_language_") + direction.call};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    const std::string token(64, 'a');
    const std::uint16_t port = vq::test::serve_assistant(work.path(), token);
    const fs::path file = work.path() / "Cuisine.quorde";
    {
        // The block ends the French override before the names are collected, so the file is
        // written alike for both directions.
        const vq::LanguageOverride french(vq::Language::French);
        ASSERT_TRUE(vq::write_project(vq::demo_kitchen_in_room(), file));
    }
    const std::set<std::string> window_names = window_designations(file, direction.window_language);
    const std::set<std::string> call_names = window_designations(file, direction.call_language);
    std::vector<std::string> window_only;
    // Names that read the same in both languages prove nothing and are left out: a window set {A,
    // B} against a call set {A, C} leaves B.
    for (const std::string& name : window_names) {
        if (!call_names.contains(name)) window_only.push_back(name);
    }
    // With no such name the closing loop would run zero times and pass without checking anything.
    ASSERT_FALSE(window_only.empty()) << "the project has designations that read alike in both languages";

    // The two cut list calls differ only in `lang`, which lets their rows be compared one by one.
    // Separate folders keep the two exports apart.
    const json steps = {
        call("export_documents", {{"formats", {"csv", "pdf_plans"}}, {"folder", "call"}, {"lang", direction.call}}),
        call("get_cutlist", {{"detail", "full"}, {"limit", 0}, {"lang", direction.call}}),
        call("get_cutlist", {{"detail", "full"}, {"limit", 0}}),
        call("export_documents", {{"formats", {"csv"}}, {"folder", "window"}}),
    };
    // The temporary stream closes at the end of this statement, so the steps are on disk before
    // the script starts the client.
    std::ofstream(work.path() / "steps.json") << steps.dump();
    vq::test::use_test_folders(environment, work.path());
    environment.set("VQ_LANG", direction.window);
    environment.set("PROJECT", file.string());
    environment.set("PORT", std::to_string(port));
    environment.set("TOKEN", token);
    environment.set("CLIENT", (client_folder / "session.mjs").string());
    // The script tries the port up to 1500 times, 0.02 s apart, about 30 s of waiting, before it
    // starts the client. It prints "done" even when the client fails, so the replies are checked
    // on their own.
    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "node"},
                                                    vq::test::program_start_prelude, R"sh(
"$PROGRAM" "$PROJECT" & pid=$!
for i in $(seq 1 1500); do (exec 3<>/dev/tcp/127.0.0.1/$PORT) 2>/dev/null && break; sleep 0.02; done
node "$CLIENT" http "http://127.0.0.1:$PORT/mcp" "$TOKEN" "$WORK/steps.json" > "$WORK/replies.json"
kill -KILL "$pid"; wait "$pid" 2>/dev/null
echo "done=yes"
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    std::ifstream in(work.path() / "replies.json");
    // Parsing without exceptions turns a missing or broken file into a discarded value, which the
    // next assertion reports.
    const json results = json::parse(in, nullptr, false);
    ASSERT_TRUE(results.is_array() && results.size() == steps.size() + 1) << results;
    // Entry 0 answers none of the steps; step n, counted from 1, has its reply at index n.
    for (std::size_t i = 1; i < results.size(); ++i) ASSERT_EQ(results[i]["isError"], false) << results[i];

    // The replies: the call's designations, the window's, the same rows.
    const json in_call = reply_of(results[2])["lines"];
    const json in_window = reply_of(results[3])["lines"];
    ASSERT_EQ(in_call.size(), in_window.size());
    ASSERT_FALSE(in_call.empty());
    for (std::size_t r = 0; r < in_call.size(); ++r) {
        // These are copies, because names are erased below and `in_call` is read again at the end.
        json call_row = in_call[r];
        json window_row = in_window[r];
        EXPECT_TRUE(call_names.contains(call_row["name"].get<std::string>())) << call_row["name"];
        EXPECT_TRUE(window_names.contains(window_row["name"].get<std::string>())) << window_row["name"];
        EXPECT_TRUE(call_names.contains(call_row["cabinet"].get<std::string>())) << call_row["cabinet"];
        for (json* row : {&call_row, &window_row}) {
            row->erase("name");
            row->erase("cabinet");
        }
        EXPECT_EQ(call_row, window_row) << "row " << r;
    }

    // The documents, read back by their readers.
    const json written = reply_of(results[1])["written"];
    // The paths are taken in the order the formats were asked for, the CSV first and the PDF
    // second.
    ASSERT_EQ(written.size(), 2u) << written;
    // Each cell is printed on its own line, free of quotes and separators; "utf-8-sig" drops a
    // leading byte order mark.
    const std::string csv_script =
        "import csv, sys\n"
        "text = open(sys.argv[1], encoding='utf-8-sig').read()\n"
        "for row in csv.reader(text.splitlines(), delimiter=';'):\n"
        "    print('\\n'.join(row))\n";
    const std::string call_csv = read_back({"python3", "-c", csv_script, written[0].get<std::string>()});
    const std::string call_pdf = read_back({"pdftotext", "-layout", written[1].get<std::string>(), "-"});
    const json window_written = reply_of(results[4])["written"];
    ASSERT_EQ(window_written.size(), 1u) << window_written;
    const std::string window_csv = read_back({"python3", "-c", csv_script, window_written[0].get<std::string>()});
    for (const std::string& name : window_only) {
        EXPECT_EQ(call_csv.find(name), std::string::npos) << name << " in the call's cut list CSV";
        EXPECT_EQ(call_pdf.find(name), std::string::npos) << name << " in the call's cut list PDF";
        // Finding the same names in the window's CSV shows that the search can see them, which
        // gives the two absences above their meaning.
        EXPECT_NE(window_csv.find(name), std::string::npos) << name << " missing from the window's cut list CSV";
    }
    for (const json& row : in_call) {
        EXPECT_NE(call_csv.find(row["name"].get<std::string>()), std::string::npos) << row["name"];
    }
}

INSTANTIATE_TEST_SUITE_P(BothWays, CallLanguage,
                         ::testing::Values(Direction{"en", vq::Language::English, "fr", vq::Language::French},
                                           Direction{"fr", vq::Language::French, "en", vq::Language::English}),
                         [](const auto& info) { return std::string(info.param.window) + "_window"; });

}  // namespace call_language_window_test
