/*
 * Checks how the program's MCP bridge is written into, found in and removed from the settings
 * files of AI clients. Each test points HOME into a scratch folder, asks client_config_path for a
 * client's file, prepares its content, then installs or uninstalls and compares the bytes left
 * behind. Python's own parsers read some results again, as proof that another reader accepts them.
 * The remaining tests cover the text shown to the user and the choice of the bridge program.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/mcp/client_config.h"
#include "format/language.h"
#include "platform/process.h"
#include "platform/test_environment.h"

namespace client_config_test {

using vq::mcp::AiClient;
namespace fs = std::filesystem;

// Binary mode keeps line endings as they are, which the CRLF test relies on. A file that cannot be
// opened gives an empty string, so absence is checked separately with fs::exists.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the parent folders, replaces earlier content, and closes the file before returning, as
// the stream is a temporary.
void write_file(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The file as the client's own kind of reader takes it: Python's json or
// tomllib; the value back as compact JSON, or the reader's complaint.
std::string read_as_client(const fs::path& path, bool toml) {
    // Sorted keys make the result independent of the order in the file. print adds the line feed
    // that the expected strings end with.
    const std::string script =
        toml ? "import json,sys,tomllib\nprint(json.dumps(tomllib.load(open(sys.argv[1],'rb')),sort_keys=True))"
             : "import json,sys\nprint(json.dumps(json.load(open(sys.argv[1],encoding='utf-8')),sort_keys=True))";
    const auto run = vq::run_program({"/usr/bin/python3", "-c", script, path.string()});
    // This word is not JSON, so it cannot equal an expected value, and the failed comparison shows
    // it.
    if (!run || run->exit_code != 0) return "unreadable";
    return run->output;
}

class ClientConfig : public ::testing::Test {
protected:
    void SetUp() override {
        environment.set("HOME", home().string());
        // These two variables take precedence over the folders under HOME. A value inherited from
        // the developer's session would lead the tests to real settings files.
        environment.unset("XDG_CONFIG_HOME");
        environment.unset("CODEX_HOME");
    }
    // Just a path: the fixture does not create the folder, so a test starts with no client
    // configured.
    fs::path home() const { return scratch.path() / "home"; }
    vq::test::ScratchFolder scratch{"client-config"};
    vq::test::ScopedEnvironment environment;
};

TEST_F(ClientConfig, FilesLieInTheConfigFolderOrTheHomeFolderAsEachClientKeepsThem) {
    const fs::path h = home();
    // An empty path marks a client with no settings file to write. Codex and the ChatGPT desktop
    // client share one file.
    const struct {
        AiClient client;
        std::optional<fs::path> path;
    } cases[] = {
        {AiClient::ClaudeDesktop, h / ".config/Claude/claude_desktop_config.json"},
        {AiClient::ClaudeCode, std::nullopt},
        {AiClient::OpenAiCodex, h / ".codex/config.toml"},
        {AiClient::ChatGptDesktop, h / ".codex/config.toml"},
        {AiClient::GeminiCli, h / ".gemini/settings.json"},
        {AiClient::VsCodeCopilot, h / ".config/Code/User/mcp.json"},
        {AiClient::Cursor, h / ".cursor/mcp.json"},
        {AiClient::Windsurf, h / ".codeium/windsurf/mcp_config.json"},
        {AiClient::LmStudio, h / ".lmstudio/mcp.json"},
        {AiClient::WebAssistants, std::nullopt},
        {AiClient::OtherClient, std::nullopt},
    };
    for (const auto& [client, path] : cases) {
        EXPECT_EQ(vq::mcp::client_config_path(client), path) << vq::mcp::ai_client_name(client);
    }
    // A position outside the list falls back to the generic client.
    EXPECT_EQ(vq::mcp::ai_client_at(42), AiClient::OtherClient);

    // Each variable replaces just its own base folder: XDG_CONFIG_HOME stands for ~/.config and
    // CODEX_HOME for ~/.codex, while the rest of the path stays. "Code/User/mcp.json" is thus
    // found under /elsewhere/config.
    environment.set("XDG_CONFIG_HOME", "/elsewhere/config");
    environment.set("CODEX_HOME", "/opt/codex");
    EXPECT_EQ(vq::mcp::client_config_path(AiClient::VsCodeCopilot), fs::path("/elsewhere/config/Code/User/mcp.json"));
    EXPECT_EQ(vq::mcp::client_config_path(AiClient::ChatGptDesktop), fs::path("/opt/codex/config.toml"));
    // A relative configuration folder is not one.
    environment.set("XDG_CONFIG_HOME", "relative");
    EXPECT_EQ(vq::mcp::client_config_path(AiClient::ClaudeDesktop), h / ".config/Claude/claude_desktop_config.json");

    // Without HOME only Codex's own home still gives a file.
    environment.unset("HOME");
    environment.unset("XDG_CONFIG_HOME");
    EXPECT_EQ(vq::mcp::client_config_path(AiClient::Cursor), std::nullopt);
    EXPECT_EQ(vq::mcp::client_config_path(AiClient::ClaudeDesktop), std::nullopt);
    EXPECT_EQ(vq::mcp::client_config_path(AiClient::OpenAiCodex), fs::path("/opt/codex/config.toml"));
    // With no path to write to, Cursor is refused with the message for a client that is set up by
    // hand.
    EXPECT_EQ(vq::mcp::install_client_config(AiClient::Cursor, "/b"),
              std::unexpected(std::string("ce client se configure à la main")));
}

TEST_F(ClientConfig, InstallDetectUninstallKeepsTheUsersOtherSettings) {
    const fs::path file = *vq::mcp::client_config_path(AiClient::ClaudeDesktop);
    // Each part has its own fate: theme, zoom and the "other" server must survive, the old
    // "corvalinde" entry must lose its env along with its command, and "garrowind" must go.
    const std::string original =
        R"({"theme": "dark", "mcpServers": {"other": {"command": "x", "args": ["-v"]},)"
        R"( "corvalinde": {"command": "old", "env": {"A": "1"}}, "garrowind": {"command": "older"}}, "zoom": 1.5})";
    write_file(file, original);
    ::chmod(file.c_str(), 0640);
    EXPECT_TRUE(vq::mcp::is_client_installed(AiClient::ClaudeDesktop));  // any mention counts
    // An earlier backup that anybody may read is no reason to show the file to them.
    write_file(file.string() + ".bak", "");
    ::chmod((file.string() + ".bak").c_str(), 0644);

    const auto installed = vq::mcp::install_client_config(AiClient::ClaudeDesktop, "/opt/corvalinde/corvalinde-mcp");
    ASSERT_TRUE(installed) << installed.error();
    EXPECT_EQ(*installed, file);
    // The entry is replaced whole, the former product's goes, the rest stays;
    // members in name order, two-space indentation, no final line feed.
    EXPECT_EQ(read_file(file), "{\n"
                               "  \"mcpServers\": {\n"
                               "    \"corvalinde\": {\n"
                               "      \"command\": \"/opt/corvalinde/corvalinde-mcp\"\n"
                               "    },\n"
                               "    \"other\": {\n"
                               "      \"args\": [\n"
                               "        \"-v\"\n"
                               "      ],\n"
                               "      \"command\": \"x\"\n"
                               "    }\n"
                               "  },\n"
                               "  \"theme\": \"dark\",\n"
                               "  \"zoom\": 1.5\n"
                               "}");
    EXPECT_EQ(read_as_client(file, false),
              R"({"mcpServers": {"corvalinde": {"command": "/opt/corvalinde/corvalinde-mcp"}, "other": {"args": ["-v"], "command": "x"}}, "theme": "dark", "zoom": 1.5})"
              "\n");
    // The empty backup written above has been replaced by the content from just before this
    // install.
    EXPECT_EQ(read_file(file.string() + ".bak"), original);
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The mask drops the file type bits that st_mode also carries. 0640 was set by hand, so a file
    // recreated with usual default permissions would show up here.
    EXPECT_EQ(status.st_mode & 0777, 0640u) << "the user's file keeps its permissions";
    ASSERT_EQ(::stat((file.string() + ".bak").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u) << "the backup has the file's permissions";
    EXPECT_TRUE(vq::mcp::is_client_installed(AiClient::ClaudeDesktop));

    const std::string before_removal = read_file(file);
    const auto removed = vq::mcp::uninstall_client_config(AiClient::ClaudeDesktop);
    ASSERT_TRUE(removed) << removed.error();
    EXPECT_FALSE(vq::mcp::is_client_installed(AiClient::ClaudeDesktop));
    EXPECT_EQ(read_as_client(file, false),
              R"({"mcpServers": {"other": {"args": ["-v"], "command": "x"}}, "theme": "dark", "zoom": 1.5})" "\n");
    // One backup is kept, holding the state before the latest change. The user's original text,
    // saved by the install, is overwritten by this removal.
    EXPECT_EQ(read_file(file.string() + ".bak"), before_removal);

    // A second removal finds nothing to do and writes nothing.
    const std::string after_removal = read_file(file);
    // With the old backup out of the way, a new one appearing would betray a write.
    fs::remove(file.string() + ".bak");
    // Having nothing to remove counts as success, not as an error.
    EXPECT_TRUE(vq::mcp::uninstall_client_config(AiClient::ClaudeDesktop));
    EXPECT_EQ(read_file(file), after_removal);
    EXPECT_FALSE(fs::exists(file.string() + ".bak"));
}

TEST_F(ClientConfig, AMissingFileIsCreatedAndABlankOneCountsAsEmpty) {
    // VS Code's entry also says its transport.
    const auto made = vq::mcp::install_client_config(AiClient::VsCodeCopilot, "/b/corvalinde-mcp");
    ASSERT_TRUE(made) << made.error();
    EXPECT_EQ(read_as_client(*made, false),
              R"({"servers": {"corvalinde": {"command": "/b/corvalinde-mcp", "type": "stdio"}}})" "\n");
    // There was no earlier file, so there is nothing to back up.
    EXPECT_FALSE(fs::exists(made->string() + ".bak"));

    const fs::path cursor = *vq::mcp::client_config_path(AiClient::Cursor);
    // Whitespace alone is not valid JSON and would be refused by a strict parse, so the install
    // has to treat it as an empty file. It is still backed up byte for byte.
    write_file(cursor, " \n\t");
    ASSERT_TRUE(vq::mcp::install_client_config(AiClient::Cursor, "/b/corvalinde-mcp"));
    EXPECT_EQ(read_file(cursor.string() + ".bak"), " \n\t");
    EXPECT_TRUE(vq::mcp::is_client_installed(AiClient::Cursor));
}

TEST_F(ClientConfig, AFileThatDoesNotReadAsJsonIsRefusedAndLeftAsItIs) {
    const fs::path file = *vq::mcp::client_config_path(AiClient::GeminiCli);
    // The first two texts break JSON syntax, with a trailing comma and a comment. The next two are
    // valid JSON of the wrong shape: an array at the root, and an array where the servers should
    // be an object. The last holds the lone byte E9, which is not valid UTF-8.
    const struct {
        std::string text;
        std::string failure;  // empty: the reader's own message, after the path
    } cases[] = {
        {R"({"mcpServers": {},})", ""},
        {"// my settings\n{\"mcpServers\": {}}", ""},
        {R"([{"mcpServers": {}}])", "format de fichier inattendu"},
        {R"({"mcpServers": ["corvalinde"]})", "format de fichier inattendu"},
        {"{\"name\": \"caf\xe9\"}", "format de fichier inattendu"},
    };
    for (const auto& [text, failure] : cases) {
        SCOPED_TRACE(text);
        write_file(file, text);
        const auto refused = vq::mcp::install_client_config(AiClient::GeminiCli, "/b/corvalinde-mcp");
        ASSERT_FALSE(refused);
        if (failure.empty()) {
            EXPECT_TRUE(refused.error().starts_with(file.string() + " : ")) << refused.error();
            // The 3 is the length of " : ", so at least one character of the reader's message must
            // follow the path.
            EXPECT_GT(refused.error().size(), file.string().size() + 3);
        } else {
            EXPECT_EQ(refused.error(), failure);
        }
        EXPECT_EQ(read_file(file), text);
        EXPECT_FALSE(fs::exists(file.string() + ".bak"));
        // Removal refuses the same files, so it cannot damage them either.
        EXPECT_FALSE(vq::mcp::uninstall_client_config(AiClient::GeminiCli));
        EXPECT_EQ(read_file(file), text);
    }
    // The failure travels as French text and is translated when the notice is built, so the French
    // reason passed in comes out in English.
    const vq::LanguageOverride english(vq::Language::English);
    EXPECT_EQ(vq::mcp::install_notice(AiClient::GeminiCli, std::unexpected(std::string("format de fichier inattendu"))),
              "Installation failed: unexpected file format");
}

// A settings file far larger than any (damaged, sparse) is neither read
// whole nor changed: its client counts as not set up, and an install is
// refused with the reason.
TEST_F(ClientConfig, AHugeFileIsNotReadAndLeftAsItIs) {
    const fs::path file = *vq::mcp::client_config_path(AiClient::ClaudeDesktop);
    // The entry sits at the very start, so reading even the first bytes would find it. The "not
    // installed" answer below therefore shows that the size alone decides.
    write_file(file, R"({"mcpServers": {"corvalinde": {}}})");
    // Growing the file fills it with zero bytes up to 268,435,456, which file systems with sparse
    // files need not store.
    fs::resize_file(file, std::uintmax_t{256} << 20);
    EXPECT_FALSE(vq::mcp::is_client_installed(AiClient::ClaudeDesktop));
    const auto refused = vq::mcp::install_client_config(AiClient::ClaudeDesktop, "/b/corvalinde-mcp");
    ASSERT_FALSE(refused);
    // The reason is the system's own message for this error code, so the test does not depend on
    // its exact words.
    EXPECT_EQ(refused.error(), std::make_error_code(std::errc::file_too_large).message());
    EXPECT_EQ(fs::file_size(file), std::uintmax_t{256} << 20);
    EXPECT_FALSE(fs::exists(file.string() + ".bak"));
}

TEST_F(ClientConfig, TheCodexFileGetsOneFreshSectionAndKeepsTheOthers) {
    const fs::path file = *vq::mcp::client_config_path(AiClient::OpenAiCodex);
    // The old section has a subsection of its own, env, which must go with it. Left behind, it
    // would still define a corvalinde server in TOML.
    write_file(file, "model = 'o3'\r\n\r\n[mcp_servers.corvalinde]\r\ncommand = 'old'\r\n\r\n"
                     "[mcp_servers.corvalinde.env]\r\nA = '1'\r\n[mcp_servers.garrowind]\r\ncommand = 'older'\r\n"
                     "[mcp_servers.other]\r\ncommand = 'x'\r\n");
    ASSERT_TRUE(vq::mcp::install_client_config(AiClient::OpenAiCodex, "/opt/corvalinde/corvalinde-mcp"));
    // The file is edited as text, not parsed and written again: the other lines keep their order
    // and single quotes, while CRLF becomes a plain line feed. The new section goes to the end
    // after one blank line.
    EXPECT_EQ(read_file(file), "model = 'o3'\n\n[mcp_servers.other]\ncommand = 'x'\n\n"
                               "[mcp_servers.corvalinde]\ncommand = '/opt/corvalinde/corvalinde-mcp'\n");
    EXPECT_EQ(read_as_client(file, true),
              R"({"mcp_servers": {"corvalinde": {"command": "/opt/corvalinde/corvalinde-mcp"}, "other": {"command": "x"}}, "model": "o3"})"
              "\n");
    // Both OpenAI clients share the file.
    EXPECT_TRUE(vq::mcp::is_client_installed(AiClient::ChatGptDesktop));

    // A path a literal string cannot hold is written as a basic string.
    ASSERT_TRUE(vq::mcp::install_client_config(AiClient::ChatGptDesktop, "/home/o'neil/\"x\"\\corvalinde-mcp"));
    // The path holds an apostrophe, which ends a TOML literal string, and also double quotes and a
    // backslash, which a basic string must escape. Reading it back with tomllib shows that the
    // escapes are right, and that the second install replaced the section instead of adding
    // another.
    EXPECT_EQ(read_as_client(file, true),
              R"({"mcp_servers": {"corvalinde": {"command": "/home/o'neil/\"x\"\\corvalinde-mcp"}, "other": {"command": "x"}}, "model": "o3"})"
              "\n");

    ASSERT_TRUE(vq::mcp::uninstall_client_config(AiClient::OpenAiCodex));
    // The blank line that the install put before its section goes too, so the file ends where the
    // other server's section does.
    EXPECT_EQ(read_file(file), "model = 'o3'\n\n[mcp_servers.other]\ncommand = 'x'\n");
    EXPECT_FALSE(vq::mcp::is_client_installed(AiClient::OpenAiCodex));
}

TEST_F(ClientConfig, EachClientGetsItsOwnConnectingText) {
    const std::string bridge = "/opt/corvalinde/corvalinde-mcp";
    const std::string url = "http://127.0.0.1:38901/mcp";
    // Fixes the bridge, address and token, so that the cases below differ by client alone.
    const auto snippet = [&](AiClient client) { return vq::mcp::client_snippet(client, bridge, url, "abc"); };
    // This client connects over HTTP and needs the address and token. The Codex command below
    // starts the bridge instead and carries neither.
    EXPECT_EQ(snippet(AiClient::ClaudeCode),
              "claude mcp add --transport http corvalinde http://127.0.0.1:38901/mcp --header \"Authorization: "
              "Bearer abc\"");
    EXPECT_EQ(snippet(AiClient::OpenAiCodex), "codex mcp add corvalinde -- \"/opt/corvalinde/corvalinde-mcp\"");
    EXPECT_EQ(snippet(AiClient::Cursor), "{\n  \"mcpServers\": {\n    \"corvalinde\": {\n      \"command\": "
                                         "\"/opt/corvalinde/corvalinde-mcp\"\n    }\n  }\n}");
    // Compared as parsed JSON, so layout and member order do not matter here, unlike in the Cursor
    // case above.
    EXPECT_EQ(nlohmann::json::parse(snippet(AiClient::VsCodeCopilot)),
              nlohmann::json::parse(R"({"servers":{"corvalinde":{"command":"/opt/corvalinde/corvalinde-mcp","type":"stdio"}}})"));
    EXPECT_EQ(snippet(AiClient::OtherClient), "stdio : /opt/corvalinde/corvalinde-mcp\nHTTP  : "
                                              "http://127.0.0.1:38901/mcp\n        Authorization: Bearer abc");
    // An empty text means there is nothing to paste for these assistants.
    EXPECT_EQ(snippet(AiClient::WebAssistants), "");
    {
        // This text and the notice are translated, so the language is fixed for this block and put
        // back at its end.
        const vq::LanguageOverride french(vq::Language::French);
        EXPECT_EQ(snippet(AiClient::ChatGptDesktop),
                  "Nom : corvalinde\nType : STDIO\nCommande : /opt/corvalinde/corvalinde-mcp");
        EXPECT_EQ(vq::mcp::install_notice(AiClient::ChatGptDesktop, fs::path("/h/.codex/config.toml")),
                  "ChatGPT (application de bureau) configuré : /h/.codex/config.toml. Relancez l'assistant.");
    }
}

// The list marks an installed client and its button offers to install it again.
TEST_F(ClientConfig, AnInstalledClientIsMarkedAndOffersToReinstall) {
    EXPECT_EQ(vq::mcp::installed_mark(AiClient::Cursor), "");
    // No language is set in this test, so the French labels depend on the one the process has at
    // this point.
    EXPECT_EQ(vq::mcp::install_action_label(AiClient::Cursor), "Installer automatiquement");
    ASSERT_TRUE(vq::mcp::install_client_config(AiClient::Cursor, "/b/corvalinde-mcp"));
    // The mark carries its own trailing space, ready to stand before a name. For a client not
    // installed it is wholly empty, with no space left over.
    EXPECT_EQ(vq::mcp::installed_mark(AiClient::Cursor), "✔ ");
    EXPECT_EQ(vq::mcp::install_action_label(AiClient::Cursor), "Réinstaller");
    // The mark follows each client's own file: installing for Cursor leaves LM Studio unmarked.
    EXPECT_EQ(vq::mcp::installed_mark(AiClient::LmStudio), "");
}

// The bridge a client is told to start: the one beside the design program,
// else the first on PATH, else the one beside it all the same.
TEST_F(ClientConfig, TheBridgeBesideTheProgramThenOnPath) {
    // The program itself is not created. The search uses the folder it would be in.
    const fs::path program = scratch.path() / "opt" / "corvalinde";
    const fs::path on_path = scratch.path() / "bin" / "corvalinde-mcp";
    write_file(on_path, "#!/bin/sh\n");
    ::chmod(on_path.c_str(), 0755);
    // The first PATH folder does not exist and must be passed over without ending the search.
    environment.set("PATH", (scratch.path() / "nothing").string() + ":" + on_path.parent_path().string());
    EXPECT_EQ(vq::mcp::bridge_program_path(program), on_path);
    write_file(program.parent_path() / "corvalinde-mcp", "#!/bin/sh\n");
    EXPECT_EQ(vq::mcp::bridge_program_path(program), on_path) << "a file that cannot run is no bridge";
    ::chmod((program.parent_path() / "corvalinde-mcp").c_str(), 0755);
    // Now that both bridges can run, the one beside the program wins over the one on PATH.
    EXPECT_EQ(vq::mcp::bridge_program_path(program), program.parent_path() / "corvalinde-mcp");
    environment.set("PATH", (scratch.path() / "nothing").string());
    // Neither place has a bridge, yet a path is still returned, so a caller cannot take the result
    // as proof that the file exists.
    EXPECT_EQ(vq::mcp::bridge_program_path(scratch.path() / "ailleurs" / "corvalinde"),
              scratch.path() / "ailleurs" / "corvalinde-mcp");
}

}  // namespace client_config_test
