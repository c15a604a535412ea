#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "../../core/thread_census.h"
#include "app/frame/frame_update.h"
#include "app/plugins/command_run.h"
#include "app/plugins/extension_form.h"
#include "app/session/edit_commands.h"
#include "app/session/pending_actions.h"
#include "app/session/project_files.h"
#include "app/session/recovery.h"
#include "app/session/seen_in_view.h"
#include "app/session/session.h"
#include "app/state/app.h"
#include "app/tools/dispatcher.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"
#include "model/bilan_finding.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"
#include "regular_file.h"
#include "room/room_model.h"
#include "templates/cabinet_templates.h"

namespace command_run_test {

using namespace std::chrono_literals;
using nlohmann::json;
using vq::mcp::ToolContent;
using vq::mcp::ToolResult;

// A tool table for the runs: panels added and recorded as the assistant's
// tools record them, a failing tool, results of several shapes; every other
// name goes to the real dispatcher.
ToolResult test_tools(vq::App& app, std::string_view name, json arguments) {
    if (name == "add_simple_panel") {
        vq::SimplePanel panel;
        panel.id = static_cast<std::uint32_t>(app.project.panels.size() + 1);
        panel.name = arguments.value("name", "");
        panel.length = arguments.value("length", 0.0);
        panel.width = arguments.value("width", 0.0);
        panel.position.x = arguments.value("x", 0.0);
        panel.position.y = arguments.value("y", 0.0);
        panel.position.z = arguments.value("z", 0.0);
        app.project.panels.push_back(panel);
        vq::commit_edit(app);
        return vq::mcp::tool_result_json({{"created", {{"id", panel.id}}}});
    }
    if (name == "echec") return ToolResult::fail("Outil en échec.");
    if (name == "deux") return ToolResult::success({ToolContent::text_item("{\"a\":1}"), ToolContent::text_item("2")});
    if (name == "phrase") return ToolResult::success({ToolContent::text_item("Fait.")});
    if (name == "image") return ToolResult::success({ToolContent::image_item("iVBOR", "image/png")});
    return vq::mcp::dispatch_tool_call(app, name, std::move(arguments));
}

class CommandRun : public ::testing::Test {
protected:
    void SetUp() override {
        environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
        environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
        state().dispatch = test_tools;
        app.project.name = "Atelier";
        vq::commit_edit(app);
        app.history.break_merge();
    }

    vq::ExtensionsState& state() { return vq::extension_state(app); }

    // Installs an extension "essai" whose command "go" runs `source` from
    // `script` (written there unless `write` is false).
    void install(const std::string& source, const std::string& script = "essai.lua",
                 std::vector<vq::ParamDef> params = {}, bool write = true) {
        const std::filesystem::path folder = scratch.path() / "essai";
        std::filesystem::create_directories(folder);
        if (write) std::ofstream(folder / script) << source;
        vq::Manifest manifest;
        manifest.id = "essai";
        manifest.name = "Essai";
        manifest.commands.push_back({"go", "Lancer", std::nullopt, std::nullopt, script, "run", std::move(params)});
        state().registry.entries = {{manifest, folder, true}};
        state().registry.loaded = true;
    }

    // Runs frames until the command ended; the seconds it took.
    double drive(std::function<void(int)> each_frame = {}) {
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; state().script_run && frame < 3000; ++frame) {
            if (each_frame) each_frame(frame);
            vq::run_extension_frame(app, frame * 0.016);
        }
        EXPECT_FALSE(state().script_run) << "the command never ended";
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    std::size_t undo_depth() const { return app.history.undo_steps().size(); }

    vq::LanguageOverride french{vq::Language::French};
    vq::test::ScratchFolder scratch{"command_run"};
    vq::test::ScopedEnvironment environment;
    vq::App app;
};

const char* shelves = R"LUA(
function run(p)
  for i = 0, p.nombre - 1 do
    commande("add_simple_panel", {name = "Étagère " .. (i + 1), length = p.longueur, y = p.hauteur + i * p.ecart})
  end
  notify(tf("{} étagères murales ajoutées", {p.nombre}))
  log("fini")
  return p.nombre
end
)LUA";

vq::ParamDef param(const char* id, const char* type, json value) {
    vq::ParamDef def;
    def.id = id;
    def.label = id;
    def.type = type;
    def.default_value = std::move(value);
    return def;
}

std::vector<vq::ParamDef> shelf_params() {
    std::vector<vq::ParamDef> params(4);
    params[0] = param("nombre", "integer", 4);
    params[1] = param("longueur", "number", 800.0);
    params[2] = param("hauteur", "number", 1300.0);
    params[3] = param("ecart", "number", 320.0);
    return params;
}

TEST_F(CommandRun, ACommandIsOneUndoStepAndReportsItsNotices) {
    install(shelves, "essai.lua", shelf_params());
    const vq::Project before = app.project;
    const std::size_t depth = undo_depth();
    const vq::CommandDef& command = state().registry.entries[0].manifest.commands[0];
    vq::run_extension_command(app, "essai", command);
    ASSERT_TRUE(state().pending_command);
    EXPECT_FALSE(state().script_run);
    EXPECT_EQ(state().pending_command->values, (json{{"nombre", 4}, {"longueur", 800.0}, {"hauteur", 1300.0},
                                                     {"ecart", 320.0}}));
    vq::start_command_run(app, "essai", "go", state().pending_command->values);
    state().pending_command.reset();
    drive();

    ASSERT_EQ(app.project.panels.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(app.project.panels[i].position.y, 1300.0 + 320.0 * i);
    EXPECT_EQ(undo_depth(), depth + 1);
    EXPECT_EQ(state().extension_log, (std::vector<std::string>{"▶ Essai — Lancer", "   fini", "   → 4",
                                                               "   ✔ 4 étagères murales ajoutées"}));
    EXPECT_EQ(app.notices, (std::vector<vq::NoticeText>{"4 étagères murales ajoutées"}));
    ASSERT_TRUE(vq::undo_edit(app));
    EXPECT_TRUE(vq::eq_project(app.project, before));
}

// The example "etageres-murales" with its defaults, as the dialog hands them over.
TEST_F(CommandRun, TheShelvesExampleMakesFourShelvesInOneUndoStep) {
    const std::filesystem::path root = scratch.path() / "Extensions";
    ASSERT_TRUE(vq::install_example(root, "etageres-murales"));
    vq::load_extensions(state().registry, root);
    ASSERT_EQ(state().registry.entries.size(), 1u);
    const vq::Project before = app.project;
    const std::size_t depth = undo_depth();
    vq::run_extension_command(app, "etageres-murales", state().registry.entries[0].manifest.commands[0]);
    ASSERT_TRUE(state().pending_command);
    const json values = state().pending_command->values;
    state().pending_command.reset();
    vq::start_command_run(app, "etageres-murales", "creer", values);
    drive();
    ASSERT_EQ(app.project.panels.size(), 4u);
    const double heights[] = {1300, 1620, 1940, 2260};
    for (std::size_t i = 0; i < 4; ++i) {
        const vq::SimplePanel& shelf = app.project.panels[i];
        EXPECT_EQ(shelf.name, "Étagère murale " + std::to_string(i + 1));
        EXPECT_DOUBLE_EQ(shelf.position.y, heights[i]);
        EXPECT_DOUBLE_EQ(shelf.position.x, 200);
        EXPECT_DOUBLE_EQ(shelf.length, 800);
        EXPECT_DOUBLE_EQ(shelf.width, 250);
    }
    EXPECT_EQ(undo_depth(), depth + 1);
    EXPECT_EQ(app.notices, (std::vector<vq::NoticeText>{"4 étagères murales ajoutées"}));
    // Put into an empty project, the four are framed in the 3-D view, not
    // only the first one the command made.
    for (const vq::SimplePanel& shelf : app.project.panels) {
        EXPECT_TRUE(vq::test::seen_whole(app, vq::kFreeItemIdBase + shelf.id)) << shelf.name;
    }
    ASSERT_TRUE(vq::undo_edit(app));
    EXPECT_TRUE(vq::eq_project(app.project, before));
}

TEST_F(CommandRun, AFailedCommandPutsTheProjectBackAndDropsItsSteps) {
    install("function run()\n  commande('add_simple_panel', {name = 'a'})\n  commande('add_simple_panel', {name = 'b'})\n"
            "  commande('echec')\nend");
    const std::string before = vq::project_to_text(app.project);
    const std::size_t depth = undo_depth();
    vq::start_command_run(app, "essai", "go", json::object());
    drive();
    EXPECT_EQ(vq::project_to_text(app.project), before);
    EXPECT_EQ(undo_depth(), depth);
    EXPECT_EQ(app.status_line, "Commande annulée : projet revenu à son état d'avant.");
    const std::string message =
        "Lancer : Erreur signalée par le script, ligne 4 : Outil en échec. Le projet est revenu à son état d'avant "
        "la commande.";
    EXPECT_EQ(state().extension_log, (std::vector<std::string>{"▶ Essai — Lancer", "   ✖ " + message}));
    EXPECT_EQ(app.notices, (std::vector<vq::NoticeText>{{message, vq::NoticeKind::failure}}));
}

// A failed command that recorded nothing leaves the user's steps to redo; one
// whose changes were recorded cleared them, as any recorded change does.
TEST_F(CommandRun, AFailedCommandThatRecordedNothingLeavesTheStepsToRedo) {
    struct Case {
        const char* script;
        bool redo_left;
    };
    const Case cases[] = {
        {"function run()\n  commande('echec')\nend", true},
        {"function run()\n  commande('add_simple_panel', {name = 'a'})\n  commande('echec')\nend", false},
    };
    for (const Case& c : cases) {
        app.project.name = "Un";
        vq::commit_edit(app);
        app.history.break_merge();
        ASSERT_TRUE(vq::undo_edit(app));
        install(c.script);
        const std::string before = vq::project_to_text(app.project);
        const std::size_t depth = undo_depth();
        vq::start_command_run(app, "essai", "go", json::object());
        drive();
        EXPECT_EQ(app.status_line, "Commande annulée : projet revenu à son état d'avant.") << c.script;
        EXPECT_EQ(vq::project_to_text(app.project), before) << c.script;
        EXPECT_EQ(undo_depth(), depth) << c.script;
        EXPECT_EQ(vq::redo_edit(app), c.redo_left) << c.script;
        EXPECT_EQ(app.project.name, c.redo_left ? "Un" : "Atelier") << c.script;
        app.project.name = "Atelier";
        vq::commit_edit(app);
        app.history.break_merge();
    }
}

// A script's undo takes back its own steps only: those the user made before
// the command stay, whether the command then succeeds or fails.
TEST_F(CommandRun, AScriptsUndoStopsAtTheStartOfItsCommand) {
    for (const char* ending : {"", "commande('echec')"}) {
        for (const char* name : {"Un", "Deux"}) {
            app.project.name = name;
            vq::commit_edit(app);
            app.history.break_merge();
        }
        install(std::string("function run()\n  commande('add_simple_panel', {name = 'a'})\n"
                            "  for i = 1, 3 do log(tostring(select(2, pcall(commande, 'undo')))) end\n  ") +
                ending + "\nend");
        const std::string before = vq::project_to_text(app.project);
        const std::size_t depth = undo_depth();
        vq::start_command_run(app, "essai", "go", json::object());
        drive();
        EXPECT_EQ(vq::project_to_text(app.project), before) << ending;
        EXPECT_EQ(undo_depth(), depth) << ending;
        ASSERT_TRUE(vq::undo_edit(app)) << ending;
        EXPECT_EQ(app.project.name, "Un") << ending;
    }
    EXPECT_TRUE(std::any_of(state().extension_log.begin(), state().extension_log.end(),
                            [](const std::string& line) { return line.ends_with("Rien à annuler."); }));
}

// A command of more tool calls than the history keeps steps (each call a
// step of its own), finished or failed, leaves the user's steps before it;
// finished, it is one step.
TEST_F(CommandRun, ACommandOfMoreCallsThanTheHistoryKeepsLeavesTheUsersSteps) {
    const std::size_t calls = vq::history_max_steps + 5;
    for (const char* ending : {"", "commande('echec')"}) {
        const std::string earlier = app.project.name;
        app.project.name = earlier + " suite";
        vq::commit_edit(app);
        app.history.break_merge();
        install(std::string("function run()\n  for i = 1, ") + std::to_string(calls) +
                " do commande('set_labor_rates', {workshop_rate = 40 + i}) end\n  " + ending + "\nend");
        const vq::Project before = app.project;
        const std::size_t depth = undo_depth();
        vq::start_command_run(app, "essai", "go", json::object());
        drive();
        const bool failed = *ending != '\0';
        ASSERT_EQ(undo_depth(), failed ? depth : depth + 1) << ending;
        if (!failed) {
            ASSERT_TRUE(vq::undo_edit(app));
            EXPECT_TRUE(vq::eq_project(app.project, before));
        }
        ASSERT_TRUE(vq::undo_edit(app)) << ending;
        EXPECT_EQ(app.project.name, earlier) << ending;
    }
}

// A script's undo refused with nothing of its own to take back reaches an
// English user in English, in the notice of the failed command.
TEST_F(CommandRun, ARefusedScriptUndoIsToldInTheUsersLanguage) {
    // The script's thread reads the interface language, this one its override.
    const vq::Language before = vq::interface_language();
    vq::set_interface_language(vq::Language::English);
    const vq::LanguageOverride english{vq::Language::English};
    install("function run()\n  commande('undo')\nend");
    vq::start_command_run(app, "essai", "go", json::object());
    drive();
    vq::set_interface_language(before);
    EXPECT_EQ(app.notices, (std::vector<vq::NoticeText>{{"Lancer: Error reported by the script, line 2: Nothing to "
                                                         "undo. The project is back to its state before the command.",
                                                         vq::NoticeKind::failure}}));
}

// A full history drops its oldest step for each new one, so that its number
// of steps no longer tells which ones the command added.
TEST_F(CommandRun, InAFullHistoryAFailedCommandLeavesNoStepAndASuccessfulOneOnlyOne) {
    // Room for three steps, and every change a step of its own.
    app.history = vq::History(app.project, [now = std::make_shared<double>(0)] { return *now += 1; },
                              vq::history_merge_window, 3);
    for (const char* name : {"1", "2", "3"}) {
        app.project.name = name;
        vq::commit_edit(app);
    }
    ASSERT_EQ(undo_depth(), 3u);
    const std::string two_panels = "  commande('add_simple_panel', {name = 'a'})\n  commande('add_simple_panel', {name = 'b'})\n";
    install("function run()\n" + two_panels + "  commande('echec')\nend");
    vq::start_command_run(app, "essai", "go", json::object());
    drive();
    EXPECT_TRUE(app.project.panels.empty());
    ASSERT_TRUE(vq::undo_edit(app));
    EXPECT_EQ(app.project.name, "2");
    EXPECT_TRUE(app.project.panels.empty()) << "an undo brought back a state from within the failed command";

    ASSERT_TRUE(vq::redo_edit(app));
    install("function run()\n" + two_panels + "end");
    vq::start_command_run(app, "essai", "go", json::object());
    drive();
    ASSERT_EQ(app.project.panels.size(), 2u);
    ASSERT_TRUE(vq::undo_edit(app));
    EXPECT_EQ(app.project.name, "3");
    EXPECT_TRUE(app.project.panels.empty());
}

// The user's project, saved in its file and changed since, beside another
// project file; both in the documents folder, where the tools may open them.
std::string file_bytes(const std::filesystem::path& path) { return vq::read_regular_file(path).value_or(""); }

struct TwoFiles {
    std::filesystem::path own, other, elsewhere;
    std::string other_bytes;
};

TwoFiles user_project_and_another(vq::App& app, const std::filesystem::path& scratch) {
    const std::filesystem::path folder = scratch / "documents" / "Corvalinde";
    std::filesystem::create_directories(folder);
    TwoFiles files{folder / "cuisine.quorde", folder / "autre.quorde", folder / "copie.quorde", {}};
    vq::Project other = vq::new_named_project("Autre");
    other.panels.push_back(vq::SimplePanel{});
    EXPECT_TRUE(vq::write_project(other, files.other));
    files.other_bytes = file_bytes(files.other);
    EXPECT_TRUE(vq::write_project(app.project, files.own));
    vq::record_saved_file(app, files.own);
    app.project.name = "Cuisine";
    vq::commit_edit(app);
    app.history.break_merge();
    return files;
}

std::string lua_text(const std::filesystem::path& path) { return "[[" + path.string() + "]]"; }

// A failed command that opened, created or saved as another project gives
// the window back as it was: the user's file, saved copy, unsaved mark and
// undo history; a later save writes the user's file and no other.
TEST_F(CommandRun, AFailedCommandThatReplacedTheProjectGivesBackTheUsersFile) {
    app.backup_folder = scratch.path() / "sauvegardes";
    const TwoFiles files = user_project_and_another(app, scratch.path());
    const std::string calls[] = {
        "commande('open_project', {path = " + lua_text(files.other) + ", discard_changes = true})",
        "commande('new_project', {name = 'Vide', discard_changes = true})",
        "commande('save_project', {path = " + lua_text(files.elsewhere) + "})",
    };
    int round = 0;
    for (const std::string& call : calls) {
        install("function run()\n  " + call + "\n  commande('add_simple_panel', {name = 'a'})\n  commande('echec')\nend");
        const std::string name = app.project.name;
        app.project.name = "Cuisine " + std::to_string(++round);
        vq::commit_edit(app);
        app.history.break_merge();
        const std::string before = vq::project_to_text(app.project);
        const std::string saved_before = vq::project_to_text(app.saved_project);
        const std::size_t depth = undo_depth();
        vq::start_command_run(app, "essai", "go", json::object());
        drive();
        EXPECT_TRUE(vq::project_to_text(app.project) == before) << call;
        EXPECT_EQ(app.project_path, files.own) << call;
        EXPECT_TRUE(vq::project_to_text(app.saved_project) == saved_before) << call;
        EXPECT_TRUE(vq::has_unsaved_changes(app)) << call;
        EXPECT_EQ(undo_depth(), depth) << call;
        // What a restart after a crash offers to reopen.
        const auto marker = vq::parse_session_marker(file_bytes(*app.backup_folder / vq::session_marker_name));
        ASSERT_TRUE(marker) << call;
        EXPECT_EQ(marker->projet, files.own.string()) << call;
        ASSERT_TRUE(vq::save_project(app)) << call;
        EXPECT_TRUE(file_bytes(files.other) == files.other_bytes) << call;
        const vq::CoreResult<vq::Project> own = vq::parse_project_file(files.own);
        ASSERT_TRUE(own) << call;
        EXPECT_EQ(own->name, app.project.name) << call;
        EXPECT_TRUE(own->panels.empty()) << call;
        ASSERT_TRUE(vq::undo_edit(app)) << call;
        EXPECT_EQ(app.project.name, name) << call;
        ASSERT_TRUE(vq::redo_edit(app)) << call;
    }
}

// A command that opens another project and changes it in several steps is
// one undo step of that project: undo brings it back as it was opened, and
// the script may undo its own steps there.
TEST_F(CommandRun, ACommandThatOpensAnotherProjectIsOneUndoStepOfIt) {
    double now = 100;
    app.history.set_clock([&now] { return now += 1; });
    const TwoFiles files = user_project_and_another(app, scratch.path());
    install("function run()\n  commande('open_project', {path = " + lua_text(files.other) +
            ", discard_changes = true})\n"
            "  for i = 1, 3 do commande('add_simple_panel', {name = 'a' .. i}) end\n"
            "  commande('undo')\nend");
    vq::start_command_run(app, "essai", "go", json::object());
    drive();
    EXPECT_TRUE(app.notices.empty()) << app.notices.front().text;
    EXPECT_EQ(app.project_path, files.other);
    EXPECT_EQ(app.project.panels.size(), 3u);
    EXPECT_EQ(undo_depth(), 1u);
    ASSERT_TRUE(vq::undo_edit(app));
    EXPECT_EQ(app.project.panels.size(), 1u);
    EXPECT_FALSE(vq::has_unsaved_changes(app));
}

// The window closes on a signal while a command adds panels: the command is
// stopped and the work kept for the next start is the project as the command
// found it, with the user's own unsaved change and none of the panels.
TEST_F(CommandRun, AWindowClosedDuringACommandKeepsTheProjectAsTheCommandFoundIt) {
    app.backup_folder = scratch.path() / "sauvegardes";
    std::filesystem::create_directories(*app.backup_folder);
    app.project.name = "Cuisine du client";
    vq::commit_edit(app);
    const std::size_t panels = app.project.panels.size();
    install("function run()\n  while true do pcall(commande, 'add_simple_panel', {name = 'b'}) end\nend");
    vq::start_command_run(app, "essai", "go", json::object());
    for (int frame = 0; frame < 10; ++frame) vq::run_extension_frame(app, frame * 0.016);
    ASSERT_TRUE(state().script_run);
    ASSERT_GT(app.project.panels.size(), panels);
    vq::stop_command_run_at_close(app);
    EXPECT_FALSE(state().script_run);
    EXPECT_FALSE(app.command_running);
    vq::keep_unsaved_work_at_end(app);
    const std::vector<vq::BackupCopy> copies = vq::list_backup_copies(*app.backup_folder);
    ASSERT_EQ(copies.size(), 1u);
    const vq::CoreResult<vq::Project> kept = vq::parse_project_file(copies.front().path);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->name, "Cuisine du client");
    EXPECT_EQ(kept->panels.size(), panels);
}

// The assistant's opening, creating and saving of a project wait for a
// command's end too, with the same refusal: the command's failure would undo
// the project opened after the assistant was told it was, and a save would
// keep its half-done work.
TEST_F(CommandRun, AnAssistantsOpeningCreatingOrSavingWaitsForTheCommandsEnd) {
    const TwoFiles files = user_project_and_another(app, scratch.path());
    const std::string own_bytes = file_bytes(files.own);
    const std::pair<const char*, json> calls[] = {
        {"open_project", {{"path", files.other.string()}, {"discard_changes", true}}},
        {"new_project", {{"name", "Autre"}, {"discard_changes", true}}},
        {"save_project", json::object()},
    };
    install("function run()\n  while true do pcall(commande, 'add_simple_panel', {name = 'b'}) end\nend");
    for (const auto& [name, arguments] : calls) {
        vq::start_command_run(app, "essai", "go", json::object());
        std::optional<vq::mcp::ToolResult> result;
        drive([&](int frame) {
            if (frame == 5) result = vq::mcp::dispatch_tool_call(app, name, arguments);
            if (frame == 8) state().script_run->stop_requested->store(true);
        });
        ASSERT_TRUE(result) << name;
        EXPECT_FALSE(result->ok()) << name;
        EXPECT_EQ(result->failure, "Une commande d'extension est déjà en cours : attendez sa fin ou arrêtez-la.")
            << name;
        EXPECT_EQ(app.project_path, files.own) << name;
        EXPECT_EQ(app.project.name, "Cuisine") << name;
        EXPECT_TRUE(file_bytes(files.own) == own_bytes) << name;
    }
}

// An assistant's edit beside a command is taken back and refused at once:
// the command's failure would undo it after its success was told, and its
// success would make it part of the command's one undo step. A call that only
// reads is answered.
TEST_F(CommandRun, AnAssistantsEditBesideACommandIsTakenBackAndRefused) {
    install("function run()\n  while true do pcall(commande, 'add_simple_panel', {name = 'b'}) end\nend");
    vq::start_command_run(app, "essai", "go", json::object());
    std::optional<vq::mcp::ToolResult> edit, read;
    std::optional<bool> kept;
    drive([&](int frame) {
        if (frame == 5) {
            edit = vq::mcp::dispatch_tool_call(app, "set_room", {{"preset", "kitchen"}});
            kept = app.project.room.has_value();
            read = vq::mcp::dispatch_tool_call(app, "get_project", json::object());
        }
        if (frame == 8) state().script_run->stop_requested->store(true);
    });
    ASSERT_TRUE(edit);
    EXPECT_FALSE(edit->ok());
    EXPECT_EQ(edit->failure, "Une commande d'extension est déjà en cours : attendez sa fin ou arrêtez-la.");
    EXPECT_EQ(kept, false);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->ok()) << read->failure;
}

// While a command runs, the user's saving, opening and closing wait for its
// end: a failing command puts back the project it started on, which would
// undo what the user opened, and a save would keep its half-done work.
TEST_F(CommandRun, TheUsersSavingOpeningAndClosingWaitForTheCommandsEnd) {
    const TwoFiles files = user_project_and_another(app, scratch.path());
    const std::string own_bytes = file_bytes(files.own);
    const std::string busy = "Une commande d'extension est déjà en cours : attendez sa fin ou arrêtez-la.";
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"save", [&] { vq::request_save(app); }},
        {"save as", [&] { vq::request_save_as(app); }},
        {"recent file", [&] { vq::request_file_opening(app, files.other); }},
        {"new project", [&] { vq::request_action(app, vq::PendingAction(vq::PendingAction::Kind::NewProject)); }},
        {"close project", [&] { vq::request_action(app, vq::PendingAction(vq::PendingAction::Kind::CloseProject)); }},
        {"close window", [&] { EXPECT_FALSE(vq::window_close_allowed(app)); }},
        // Past the command's own steps, into the user's before it.
        {"undo",
         [&] {
             for (int i = 0; i < 300; ++i) vq::request_undo(app);
         }},
        {"redo", [&] { vq::request_redo(app); }},
    };
    install("function run()\n  while true do pcall(commande, 'add_simple_panel', {name = 'b'}) end\nend");
    for (const auto& [what, act] : actions) {
        const std::string before = vq::project_to_text(app.project);
        const std::size_t depth = undo_depth();
        vq::start_command_run(app, "essai", "go", json::object());
        std::vector<vq::NoticeText> told;
        drive([&](int frame) {
            if (frame == 5) {
                app.notices.clear();
                act();
                told = app.notices;
            }
            if (frame == 8) state().script_run->stop_requested->store(true);
        });
        EXPECT_FALSE(told.empty()) << what;
        EXPECT_TRUE(std::ranges::all_of(told, [&](const vq::NoticeText& notice) {
            return notice == vq::NoticeText(busy, vq::NoticeKind::failure);
        })) << what;
        EXPECT_FALSE(app.pending_action) << what;
        EXPECT_FALSE(app.quit_requested) << what;
        EXPECT_TRUE(app.files_to_open.empty()) << what;
        EXPECT_EQ(app.project_path, files.own) << what;
        EXPECT_TRUE(vq::project_to_text(app.project) == before) << what;
        EXPECT_TRUE(file_bytes(files.own) == own_bytes) << what;
        EXPECT_EQ(undo_depth(), depth) << what;
    }
    // The unsaved-changes question asked before the command started waits
    // for its end: its answers would save half-done work or run an action
    // that the command's failure undoes.
    vq::request_action(app, vq::PendingAction(vq::PendingAction::Kind::NewProject));
    ASSERT_TRUE(app.pending_action);
    vq::start_command_run(app, "essai", "go", json::object());
    std::vector<vq::NoticeText> told;
    drive([&](int frame) {
        if (frame == 5) {
            app.notices.clear();
            vq::answer_unsaved_changes(app, vq::UnsavedAnswer::Save, 0);
            vq::answer_unsaved_changes(app, vq::UnsavedAnswer::DontSave, 0);
            told = app.notices;
        }
        if (frame == 8) state().script_run->stop_requested->store(true);
    });
    EXPECT_EQ(told, std::vector<vq::NoticeText>(2, {busy, vq::NoticeKind::failure}));
    EXPECT_TRUE(file_bytes(files.own) == own_bytes);
    EXPECT_EQ(app.project_path, files.own);
    ASSERT_TRUE(app.pending_action);
    vq::answer_unsaved_changes(app, vq::UnsavedAnswer::Cancel, 0);
    // A file dropped or handed over meanwhile opens once the command ended,
    // after the usual question.
    vq::start_command_run(app, "essai", "go", json::object());
    drive([&](int frame) {
        if (frame == 2) app.files_to_open.push_back({files.other, 0});
        vq::open_files_to_open(app);
        if (frame == 8) state().script_run->stop_requested->store(true);
    });
    EXPECT_EQ(app.project_path, files.own);
    vq::open_files_to_open(app);
    ASSERT_TRUE(app.pending_action);
    vq::answer_unsaved_changes(app, vq::UnsavedAnswer::DontSave, 0);
    EXPECT_EQ(app.project_path, files.other);
    EXPECT_TRUE(app.command_running == false);
}

// The must-show of the time limit: an endless loop that catches its own
// stop ends within 10.5 s, with the project as it was, byte for byte.
TEST_F(CommandRun, AnEndlessLoopEndsAtTheTimeLimitWithTheProjectUntouched) {
    install("function run()\n  commande('add_simple_panel', {name = 'a'})\n"
            "  while true do pcall(function() while true do end end) end\nend");
    const std::string before = vq::project_to_text(app.project);
    const std::size_t depth = undo_depth();
    // The loop would spend its operation budget first.
    vq::extension_state(app).operation_budget = std::numeric_limits<std::uint64_t>::max();
    vq::start_command_run(app, "essai", "go", json::object());
    const double seconds = drive();
    EXPECT_LE(seconds, 10.5);
    EXPECT_GE(seconds, 9.9);
    EXPECT_EQ(vq::project_to_text(app.project), before);
    EXPECT_EQ(undo_depth(), depth);
    ASSERT_EQ(app.notices.size(), 1u);
    EXPECT_EQ(app.notices[0], vq::NoticeText("Lancer : " + vq::time_limit_text(10) +
                                                 " Le projet est revenu à son état d'avant la commande.",
                                             vq::NoticeKind::failure));
    EXPECT_EQ(vq::time_limit_text(10), "Arrêtée : la commande dépasse 10 s (limite). Simplifiez le calcul ou "
                                       "découpez-le en plusieurs commandes.");
}

// The threads of the process, less the helpers it keeps.
std::size_t thread_count() { return vq::test::threads_besides_helpers(); }

// Script code that Lua runs without the count hook (finalizers, the message
// handler of a stop) ends within the limit too, and its thread ends with it.
TEST_F(CommandRun, NoScriptOutlivesTheTimeLimitNorLeavesItsThreadRunning) {
    struct Case {
        const char* source;
        std::string failure;  // a part of the failure notice; empty: the run succeeds
    };
    const std::string refused = "setmetatable: metafield '__gc' is not allowed";
    const Case cases[] = {
        {"function run() while true do\n"
         "  xpcall(function() while true do end end, function(e) while true do end end)\nend end",
         vq::time_limit_text(10)},
        {"function run() setmetatable({}, {__gc = function() while true do end end}) end", refused},
        {"local function arm() setmetatable({}, {__gc = function() arm() while true do end end}) end\n"
         "function run() arm() end",
         refused},
        {"function run()\n  pcall(setmetatable, {}, {__gc = function() while true do end end})\n"
         "  setmetatable({}, {__gc = true})\n  collectgarbage()\nend",
         refused},
        // The program's arrays share a metatable that the script cannot reach.
        {"function run()\n  local mt = getmetatable(project().cabinets)\n"
         "  if mt then mt.__gc = function() while true do end end end\n"
         "  project()\n  collectgarbage()\nend",
         ""},
    };
    vq::extension_state(app).operation_budget = std::numeric_limits<std::uint64_t>::max();
    for (const Case& c : cases) {
        install(c.source);
        app.notices.clear();
        const std::size_t threads_before = thread_count();
        vq::start_command_run(app, "essai", "go", json::object());
        const double seconds = drive();
        EXPECT_LE(seconds, 10.5) << c.source;
        // The frames that wait for the thread pass notices on to the board:
        // the run's own are taken first.
        const std::vector<vq::NoticeText> notices = app.notices;
        for (int frame = 0; !state().threads.empty() && frame < 200; ++frame) {
            std::this_thread::sleep_for(10ms);
            vq::run_extension_frame(app, 0);
        }
        EXPECT_TRUE(state().threads.empty()) << c.source;
        EXPECT_EQ(vq::test::threads_besides_helpers_down_to(threads_before), threads_before) << c.source;
        if (c.failure.empty()) {
            EXPECT_TRUE(notices.empty()) << c.source << ": " << notices.front();
        } else {
            ASSERT_EQ(notices.size(), 1u) << c.source;
            EXPECT_NE(notices[0].text.find(c.failure), std::string::npos) << c.source << ": " << notices[0];
            EXPECT_EQ(notices[0].kind, vq::NoticeKind::failure) << c.source;
        }
    }
}

TEST_F(CommandRun, TheStopButtonEndsTheRunAndItsLaterRequestsAreRefused) {
    install("function run()\n  commande('add_simple_panel', {name = 'a'})\n  while true do\n"
            "    pcall(commande, 'add_simple_panel', {name = 'b'})\n  end\nend");
    const std::string before = vq::project_to_text(app.project);
    vq::start_command_run(app, "essai", "go", json::object());
    std::uint64_t served_at_stop = 0;
    const double seconds = drive([&](int frame) {
        if (frame == 5) {
            served_at_stop = state().script_run->commands_served;
            state().script_run->stop_requested->store(true);
        }
    });
    EXPECT_LT(seconds, 2.0);
    EXPECT_GT(served_at_stop, 1u);
    EXPECT_EQ(vq::project_to_text(app.project), before);
    ASSERT_EQ(app.notices.size(), 1u);
    EXPECT_EQ(app.notices[0],
              vq::NoticeText("Lancer : Arrêtée à votre demande. Le projet est revenu à son état d'avant la commande.",
                             vq::NoticeKind::failure));
}

TEST_F(CommandRun, OnlyOneCommandRunsAtATime) {
    install("function run() while true do end end", "essai.lua", shelf_params());
    vq::start_command_run(app, "essai", "go", json::object());
    ASSERT_TRUE(state().script_run);
    const auto log = state().extension_log;
    const vq::CommandDef command = state().registry.entries[0].manifest.commands[0];
    vq::run_extension_command(app, "essai", command);
    vq::start_command_run(app, "essai", "go", json::object());
    EXPECT_FALSE(state().pending_command);
    EXPECT_EQ(state().extension_log, log);
    EXPECT_EQ(app.notices,
              (std::vector<vq::NoticeText>(2, {"Une commande d'extension est déjà en cours : attendez sa fin ou "
                                               "arrêtez-la.",
                                               vq::NoticeKind::failure})));
    state().script_run->stop_requested->store(true);
    drive();
}

TEST_F(CommandRun, ScriptPathsOutsideTheFolderOrMissingFilesAreReportedWithoutARun) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"../essai.lua", "Chemin de script refusé."},
        {"/etc/passwd", "Chemin de script refusé."},
        {"C:essai.lua", "Chemin de script refusé."},
        {"sous\\..\\..\\x.lua", "Chemin de script refusé."},
        {"sous/absent.lua", "Script introuvable : sous/absent.lua"},
    };
    for (const Case& c : cases) {
        install("", c.script, {}, false);
        state().extension_log.clear();
        app.notices.clear();
        const std::size_t depth = undo_depth();
        vq::start_command_run(app, "essai", "go", json::object());
        EXPECT_FALSE(state().script_run) << c.script;
        EXPECT_EQ(state().extension_log, (std::vector<std::string>{"▶ Essai — Lancer", std::string("   ✖ ") + c.message}))
            << c.script;
        EXPECT_EQ(app.notices, (std::vector<vq::NoticeText>{{c.message, vq::NoticeKind::failure}})) << c.script;
        EXPECT_EQ(undo_depth(), depth);
    }
    // An unknown extension or command: nothing at all.
    state().extension_log.clear();
    vq::start_command_run(app, "autre", "go", json::object());
    vq::start_command_run(app, "essai", "autre", json::object());
    EXPECT_TRUE(state().extension_log.empty());
}

// Two folders copied by hand hold the id "essai": the folder named runs its
// own script; none named, the first in the registry's order runs, as the
// menus run it; a folder holding no such id runs nothing.
TEST_F(CommandRun, OfTwoFoldersHoldingOneIdTheFolderNamedRunsItsOwnScript) {
    install("function run()\n  notify('essai')\nend");
    const std::filesystem::path copy = scratch.path() / "copie";
    std::filesystem::create_directories(copy);
    std::ofstream(copy / "essai.lua") << "function run()\n  notify('copie')\nend";
    state().registry.entries.push_back({state().registry.entries[0].manifest, copy, true});
    struct Case {
        std::filesystem::path folder;
        const char* notice;  // none: nothing starts
    };
    const Case cases[] = {
        {copy, "copie"},
        {scratch.path() / "essai", "essai"},
        {{}, "essai"},
        {scratch.path() / "ailleurs", nullptr},
    };
    for (const Case& c : cases) {
        state().extension_log.clear();
        app.notices.clear();
        vq::start_command_run(app, "essai", "go", json::object(), c.folder);
        if (c.notice == nullptr) {
            EXPECT_FALSE(state().script_run) << c.folder;
            EXPECT_TRUE(state().extension_log.empty()) << c.folder;
            continue;
        }
        drive();
        EXPECT_EQ(app.notices, (std::vector<vq::NoticeText>{c.notice})) << c.folder;
    }
}

TEST_F(CommandRun, ASelfReferencingTableIsAScriptErrorAndSendsNothing) {
    install("function run()\n  local t = {} t.self = t commande('create_cabinet', t)\nend");
    vq::start_command_run(app, "essai", "go", json::object());
    drive();
    ASSERT_EQ(app.notices.size(), 1u);
    EXPECT_EQ(app.notices[0].kind, vq::NoticeKind::failure);
    EXPECT_TRUE(
        app.notices[0].text.starts_with("Lancer : Erreur signalée par le script, ligne 2 : cannot convert a "
                                        "cyclic table"))
        << app.notices[0];
}

// An extension's wall unit is placed as the window's "+ Meuble" places it.
TEST_F(CommandRun, AWallUnitFromAnExtensionHangsOverTheBaseUnit) {
    vq::new_project(app);
    app.project.room = vq::room_from_template(vq::RoomTemplate::Kitchen);
    vq::commit_edit(app);
    vq::App by_window;
    by_window.project = app.project;
    ASSERT_TRUE(vq::add_cabinet(by_window, static_cast<std::uint32_t>(vq::CabinetTemplate::base_doors)));
    ASSERT_TRUE(vq::add_cabinet(by_window, static_cast<std::uint32_t>(vq::CabinetTemplate::wall)));

    install(
        "function run()\n  commande('create_cabinet', {template = 'base_doors'})\n"
        "  commande('create_cabinet', {template = 'wall'})\nend");
    vq::start_command_run(app, "essai", "go", json::object());
    drive();
    ASSERT_EQ(app.project.cabinets.size(), 2u) << state().extension_log.back();
    EXPECT_EQ(app.project.cabinets[1].placement, by_window.project.cabinets[1].placement);
    EXPECT_EQ(app.project.cabinets[1].placement.position.y, 1450);
}

// A refused call that the script catches and gets past leaves nothing
// behind: no decor object from a refused add_decor.
TEST_F(CommandRun, ARefusedDecorCallCaughtByTheScriptAddsNothing) {
    install(
        "function run()\n  local ok, why = pcall(commande, 'add_decor', {model = 'vase', x = 'x'})\n"
        "  return why\nend");
    vq::start_command_run(app, "essai", "go", json::object());
    drive();
    EXPECT_NE(state().extension_log.back().find("« x » doit être un nombre."), std::string::npos)
        << state().extension_log.back();
    EXPECT_TRUE(app.project.decor.empty());
    EXPECT_TRUE(app.project.decor_models.empty());
}

// A tool's refusal of the arguments reaches the script as the assistant
// reads it: the message, without the marker that tells the MCP server how to
// answer.
TEST_F(CommandRun, ArgumentsRefusedByAToolReachTheScriptAsTheAssistantReadsThem) {
    vq::new_project(app);
    install(
        "function run()\n  local ok, why = pcall(commande, 'create_cabinet', {template = 'base_doors', width = -5})\n"
        "  return why\nend");
    vq::start_command_run(app, "essai", "go", json::object());
    drive();
    const std::string line = state().extension_log.back();
    EXPECT_TRUE(line.starts_with("   → « width » : ")) << line;
    EXPECT_TRUE(app.project.cabinets.empty());
}

TEST_F(CommandRun, ToolResultsAndTheProjectReachTheScriptAsValues) {
    install("function run()\n"
            "  local two, one, none = commande('deux'), commande('phrase'), commande('image')\n"
            "  local p = project()\n"
            "  return two[1].a .. two[2] .. one .. #none .. p.name .. math.type(p.format_version)\n"
            "end");
    vq::start_command_run(app, "essai", "go", json::object());
    drive();
    EXPECT_EQ(state().extension_log.back(), "   → 12Fait.0Atelierinteger");
    EXPECT_EQ(app.status_line, "Extension exécutée : Essai — Lancer");
}

TEST_F(CommandRun, TheLogKeepsItsNewest400Lines) {
    for (int i = 0; i < 395; ++i) state().extension_log.push_back(std::to_string(i));
    vq::RunReport report;
    for (int i = 0; i < 10; ++i) report.log_lines.push_back("ligne " + std::to_string(i));
    vq::report_command_outcome(app, "Essai — Lancer", report);
    ASSERT_EQ(state().extension_log.size(), 400u);
    EXPECT_EQ(state().extension_log.front(), "5");
    EXPECT_EQ(state().extension_log.back(), "   ligne 9");
    // A failure without a message logs its sign alone and posts nothing.
    app.notices.clear();
    vq::report_command_outcome(app, "Essai — Lancer", vq::RunReport::failure(""));
    EXPECT_EQ(state().extension_log.back(), "   ✖ ");
    EXPECT_TRUE(app.notices.empty());
}

TEST_F(CommandRun, ParametersWithOneIdTakeTheLaterDefault) {
    std::vector<vq::ParamDef> params(2);
    params[0] = param("x", "number", 1.0);
    params[1] = param("x", "number", 2.0);
    install("function run(p) return p.x end", "essai.lua", params);
    vq::run_extension_command(app, "essai", state().registry.entries[0].manifest.commands[0]);
    ASSERT_TRUE(state().pending_command);
    EXPECT_EQ(state().pending_command->values, (json{{"x", 2.0}}));
}

// Shutting down with a script still computing stops and joins its thread.
TEST_F(CommandRun, ShutdownStopsAndJoinsTheScriptThreads) {
    install("function run() while true do pcall(function() while true do end end) end end");
    vq::start_command_run(app, "essai", "go", json::object());
    ASSERT_EQ(state().threads.size(), 1u);
    std::this_thread::sleep_for(50ms);
    const auto start = std::chrono::steady_clock::now();
    app.extensions.reset();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
}

// A cabinet changed by an extension's script is credited to the extension,
// on the status line and in the notices, and undoing the run clears it; a
// cabinet changed by the assistant is still credited to the assistant.
TEST_F(CommandRun, AChangeIsCreditedToTheExtensionThatMadeItNotToTheAssistant) {
    vq::new_project(app);
    vq::commit_edit(app);
    install(R"LUA(
function run(p)
  local r = commande("create_cabinet", {template = "base_doors", width = 600})
  commande("update_cabinet", {id = r.created.id, width = 700})
  notify("fait")
end
)LUA");
    app.status_line = "Prêt.";
    vq::start_command_run(app, "essai", "go", json::object());
    drive();
    vq::run_extension_frame(app, 0.5);
    ASSERT_EQ(app.project.cabinets.size(), 1u);
    EXPECT_EQ(app.project.cabinets[0].width, 700);
    EXPECT_EQ(app.status_line, "Meuble modifié par l'extension Essai.");
    std::vector<std::string> board;
    for (const vq::Notice& notice : state().notice_board) board.push_back(notice.text);
    EXPECT_NE(std::ranges::find(board, "Meuble modifié par l'extension Essai."), board.end());
    EXPECT_EQ(std::ranges::find(board, "Meuble modifié par l'assistant IA."), board.end());
    ASSERT_TRUE(vq::undo_edit(app));
    EXPECT_EQ(app.status_line, "Prêt.");

    {
        const vq::LanguageOverride german(vq::Language::German);
        ASSERT_TRUE(vq::mcp::dispatch_tool_call(app, "create_cabinet", {{"template", "base_doors"}}).ok());
        EXPECT_EQ(app.status_line, "Schrank vom KI-Assistenten geändert.");
    }
}

// The template's cabinet is named with the language's number text, never
// with the script's own "600.0".
TEST_F(CommandRun, TheTemplateNamesItsCabinetWithTheLanguagesNumberText) {
    struct Case {
        vq::Language language;
        double width;
        std::string name;
    };
    vq::new_project(app);
    const Case cases[] = {
        {vq::Language::French, 600.0, "Meuble 600 mm"},
        {vq::Language::English, 800.0, "Meuble 800 mm"},
    };
    for (const Case& c : cases) {
        const vq::LanguageOverride language(c.language);
        app.project.cabinets.clear();
        install(std::string(vq::extension_script_template()), "script.lua",
                {param("largeur", "number", c.width), param("tiroirs", "bool", false)});
        vq::start_command_run(app, "essai", "go", json{{"largeur", c.width}, {"tiroirs", false}});
        drive();
        ASSERT_EQ(app.project.cabinets.size(), 1u) << state().extension_log.back();
        EXPECT_EQ(app.project.cabinets[0].name, c.name);
    }
}

TEST_F(CommandRun, TheNoticeBoardTakesTheQueueAndMirrorsTheStatusLine) {
    app.status_line = "Prêt.";
    vq::run_extension_frame(app, 0);
    EXPECT_TRUE(state().notice_board.empty());
    app.notices = {"a", "b", "a", ""};
    app.status_line = "Enregistré.";
    vq::run_extension_frame(app, 1.0);
    vq::run_extension_frame(app, 2.0);
    ASSERT_EQ(state().notice_board.size(), 3u);
    EXPECT_EQ(state().notice_board[0].text, "a");
    EXPECT_EQ(state().notice_board[2].text, "Enregistré.");
    vq::post_notice(state().notice_board, "b", 3.0);
    vq::run_extension_frame(app, 5.0);
    ASSERT_EQ(state().notice_board.size(), 1u);
    EXPECT_EQ(state().notice_board[0].text, "b");

    // Each notice keeps the kind it was made with, the status line's too; a
    // text written straight on the status line is a success.
    vq::notify(app, "Chemin refusé.", vq::NoticeKind::failure);
    vq::set_status(app, "Ouverture impossible : fichier tronqué", vq::NoticeKind::failure);
    vq::run_extension_frame(app, 6.0);
    app.status_line = "Enregistré : cuisine.quorde";
    vq::run_extension_frame(app, 6.5);
    ASSERT_EQ(state().notice_board.size(), 4u);
    EXPECT_EQ(state().notice_board[1].kind, vq::NoticeKind::failure);
    EXPECT_EQ(state().notice_board[2].text, "Ouverture impossible : fichier tronqué");
    EXPECT_EQ(state().notice_board[2].kind, vq::NoticeKind::failure);
    EXPECT_EQ(state().notice_board[3].kind, vq::NoticeKind::success);
}

// The notices of a command, or the status line of one that posted none, go
// onto the board in the frame after the one in which it ended: that frame is
// due at once, without waiting for input, else a window at rest would never
// show them.
TEST_F(CommandRun, TheNoticesOfAFinishedCommandAreDrawnByTheNextFrameWithoutInput) {
    struct Case {
        const char* script;
        std::vector<std::string> board;
    };
    const Case cases[] = {
        {"function run() notify('avis 1') notify('avis 2') end", {"avis 1", "avis 2"}},
        {"function run() end", {"Extension exécutée : Essai — Lancer"}},
    };
    for (const Case& c : cases) {
        install(c.script);
        state().notice_board.clear();
        vq::run_extension_frame(app, 100.0);
        ASSERT_GT(vq::seconds_until_frame_work(app, 100.0), 1e6);
        vq::start_command_run(app, "essai", "go", json::object());
        drive();
        EXPECT_TRUE(state().notice_board.empty());
        EXPECT_EQ(vq::seconds_until_frame_work(app, 100.0), 0.0) << c.script;
        vq::run_extension_frame(app, 100.0);
        std::vector<std::string> board;
        for (const vq::Notice& notice : state().notice_board) board.push_back(notice.text);
        EXPECT_EQ(board, c.board);
        EXPECT_GT(vq::seconds_until_frame_work(app, 100.0), 1e6);
    }
}

// A script's 400 notices (the most a run keeps) of a megabyte each, alike but
// for their end: the search for the same text does not compare them byte by
// byte with every one before them, which held the window up for seconds.
TEST(NoticeBoard, LongNoticesAlikeButForTheirEndArePostedAtOnce) {
    vq::NoticeBoard board;
    const std::string alike(1'048'000, 'x');
    const auto start = std::chrono::steady_clock::now();
    for (int i = 100; i < 500; ++i) vq::post_notice(board, {alike + std::to_string(i), vq::NoticeKind::success}, 0);
    vq::post_notice(board, {alike + "250", vq::NoticeKind::warning}, 1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(board.size(), 400u);
    EXPECT_EQ(board[150].posted_at, 1);
    EXPECT_EQ(board[150].kind, vq::NoticeKind::warning);
    EXPECT_LT(seconds, 3.0);
}

TEST(NoticeBoard, PostsExpiryFadingAndStyling) {
    vq::NoticeBoard board;
    vq::post_notice(board, "", 0);
    EXPECT_TRUE(board.empty());
    vq::post_notice(board, "un", 0);
    vq::post_notice(board, "deux", 1);
    vq::post_notice(board, "un", 2);
    vq::post_notice(board, "Un", 2);
    vq::post_notice(board, "un ", 2);
    ASSERT_EQ(board.size(), 4u);
    EXPECT_EQ(board[0].text, "un");
    EXPECT_EQ(board[0].posted_at, 2);
    vq::expire_notices(board, 5.0);  // "deux" is 4 s old
    EXPECT_EQ(board.size(), 3u);
    vq::expire_notices(board, 5.9);
    EXPECT_EQ(board.size(), 3u);
    vq::expire_notices(board, 6.0);
    EXPECT_TRUE(board.empty());

    EXPECT_FLOAT_EQ(vq::notice_opacity(3.4), 1.0f);
    EXPECT_NEAR(vq::notice_opacity(3.9), 1.0f / 6.0f, 1e-6);
    EXPECT_FLOAT_EQ(vq::notice_opacity(4.2), 0.0f);
    // The mark comes from the kind, never from the words.
    EXPECT_EQ(vq::marked_text("Erreur", vq::NoticeKind::failure), "✖ Erreur");
    EXPECT_EQ(vq::marked_text("Attention", vq::NoticeKind::warning), "⚠ Attention");
    EXPECT_EQ(vq::marked_text("Fait", vq::NoticeKind::success), "✔ Fait");
    EXPECT_EQ(vq::marked_text("✖ Fait", vq::NoticeKind::success), "✔ ✖ Fait");
}

}  // namespace command_run_test
