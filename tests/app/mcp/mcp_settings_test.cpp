/*
 * Checks how the MCP settings move between JSON text, the file mcp.json and the server state. The
 * reader is tested on text alone, through a table of cases; the writer and the loader work on real
 * files in scratch folders, and the loader finds its file through LOCALAPPDATA, which the fixture
 * redirects first. Tests that guard a file compare its whole text, so an unwanted rewrite shows.
 * The last test covers the cap on the server's log.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <regex>

#include "app/mcp/mcp_settings.h"
#include "app/mcp/server.h"
#include "platform/test_environment.h"
#include "platform/text_file.h"

namespace mcp_settings_test {

using vq::mcp::McpSettings;
using vq::mcp::read_mcp_settings;

// The shortest length accepted: the same token cut to 31 characters is refused in the table below.
const std::string good_token = "AbCdEfGhIjKlMnOpQrStUvWxYz012345";  // 32 letters and digits

// Pastes the values in as raw JSON, so a caller quotes strings itself. That lets a case give a
// member the wrong type, such as a port in quotes or a token that is a number.
std::string file_with(const std::string& port, const std::string& token, const std::string& enabled = "true") {
    return R"({"enabled": )" + enabled + R"(, "port": )" + port + R"(, "token": )" + token + "}";
}

TEST(McpToken, IsSixtyFourLowercaseHexadecimalDigitsAndNewEachTime) {
    const std::string first = vq::mcp::new_mcp_token();
    const std::string second = vq::mcp::new_mcp_token();
    // regex_match must match the whole string, so a 65th digit would fail too.
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{64}"))) << first;
    EXPECT_TRUE(vq::mcp::is_usable_mcp_token(first));
    EXPECT_NE(first, second);
}

TEST(McpSettingsFile, TakesWhatItCanAndFallsBackOnTheRest) {
    struct Case {
        std::string text;
        std::uint16_t port;
        bool enabled;
        bool token_kept;
    };
    // Each member falls back on its own: a port outside 1024 to 65535, or not an integer, becomes
    // 38901 while the token is kept, and "true" in quotes reads as false. The token with a hyphen
    // has 40 characters, so it is refused for the hyphen and not for its length. Text that is not
    // a plain JSON object (byte order mark, trailing comma, array) loses everything, even a good
    // token.
    const Case cases[] = {
        {file_with("80", '"' + good_token + '"'), 38901, true, true},
        {file_with("65536", '"' + good_token + '"'), 38901, true, true},
        {file_with("-1", '"' + good_token + '"'), 38901, true, true},
        {file_with("38901.5", '"' + good_token + '"'), 38901, true, true},
        {file_with("\"40000\"", '"' + good_token + '"'), 38901, true, true},
        {file_with("1024", '"' + good_token + '"'), 1024, true, true},
        {file_with("65535", '"' + good_token + '"', "\"true\""), 65535, false, true},
        {file_with("40000", "\"" + good_token.substr(0, 31) + "\""), 40000, true, false},
        {file_with("40000", "\"" + std::string(20, 'a') + "-" + std::string(19, 'b') + "\""), 40000, true, false},
        {file_with("40000", "12345"), 40000, true, false},
        {"\xEF\xBB\xBF" + file_with("40000", '"' + good_token + '"'), 38901, false, false},
        {R"({"enabled": true, "port": 40000,})", 38901, false, false},
        {"[1, 2]", 38901, false, false},
    };
    for (const Case& c : cases) {
        const auto read = read_mcp_settings(c.text);
        EXPECT_EQ(read.settings.port, c.port) << c.text;
        EXPECT_EQ(read.settings.enabled, c.enabled) << c.text;
        EXPECT_EQ(read.token_kept, c.token_kept) << c.text;
        // A refused token comes back empty, not as it was read.
        EXPECT_EQ(read.settings.token, c.token_kept ? good_token : "") << c.text;
    }
    EXPECT_FALSE(read_mcp_settings(std::nullopt).token_kept);
}

TEST(McpSettingsFile, IsWrittenInItsFixedFormPrivateToItsOwner) {
    const vq::test::ScratchFolder folder("mcp-settings");
    const std::filesystem::path path = folder.path() / "mcp.json";
    // A temporary file left open to others by an earlier run does not leak the token.
    std::ofstream(folder.path() / "mcp.json.tmp") << "old";
    ::chmod((folder.path() / "mcp.json.tmp").c_str(), 0666);
    ASSERT_TRUE(vq::mcp::write_mcp_settings(path, McpSettings{true, 40123, good_token}));
    // The match is exact: two-space indent, this member order and no newline after the closing
    // brace.
    EXPECT_EQ(vq::read_text_file(path),
              "{\n  \"enabled\": true,\n  \"port\": 40123,\n  \"token\": \"" + good_token + "\"\n}");
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

class LoadMcpSettings : public ::testing::Test {
protected:
    // Must come before any load or save, which would otherwise use the LOCALAPPDATA of the machine
    // running the tests.
    void SetUp() override { environment.set("LOCALAPPDATA", scratch.path().string()); }
    std::filesystem::path file() const { return scratch.path() / "Corvalinde" / "mcp.json"; }
    void write(const std::string& text) const {
        // An ofstream does not create missing folders; without this the write would fail silently.
        std::filesystem::create_directories(file().parent_path());
        std::ofstream(file()) << text;
    }
    vq::test::ScratchFolder scratch{"mcp-load"};
    vq::test::ScopedEnvironment environment;
    vq::mcp::McpServerState state;
};

TEST_F(LoadMcpSettings, AMissingFileIsCreatedWithTheDefaultsAndANewToken) {
    vq::mcp::load_mcp_settings(state);
    EXPECT_FALSE(state.enabled);
    EXPECT_EQ(state.port, 38901);
    EXPECT_EQ(state.token.size(), 64u);
    // The token is random, so the expected text is built from the one left in the state.
    EXPECT_EQ(vq::read_text_file(file()), vq::mcp::mcp_settings_text({false, 38901, state.token}));
    struct stat status {};
    ASSERT_EQ(::stat(file().parent_path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(LoadMcpSettings, AGoodTokenLeavesTheFileAloneEvenWhenThePortFellBack) {
    // Both the port 80 and the unknown member would change in a rewrite, so equal text at the end
    // shows that nothing was written.
    const std::string text = R"({"enabled": true, "port": 80, "token": ")" + good_token + R"(", "extra": 1})";
    write(text);
    vq::mcp::load_mcp_settings(state);
    EXPECT_TRUE(state.enabled);
    EXPECT_EQ(state.port, 38901);
    EXPECT_EQ(state.token, good_token);
    EXPECT_EQ(vq::read_text_file(file()), text);
}

TEST_F(LoadMcpSettings, ABadTokenIsReplacedKeepingEnabledAndPortAndLosingOtherMembers) {
    write(R"({"enabled": true, "port": 40000, "token": "short", "extra": 1})");
    vq::mcp::load_mcp_settings(state);
    EXPECT_TRUE(state.enabled);
    EXPECT_EQ(state.port, 40000);
    EXPECT_EQ(state.token.size(), 64u);
    EXPECT_EQ(vq::read_text_file(file()), vq::mcp::mcp_settings_text({true, 40000, state.token}));
}

// A second window serves nothing: what it holds never replaces the file of
// the window that serves, whose bridges would then be refused.
TEST_F(LoadMcpSettings, OnlyTheWindowThatServesWritesTheFile) {
    const std::string text = R"({"enabled": true, "port": 40000, "token": ")" + good_token + R"("})";
    write(text);
    vq::mcp::load_mcp_settings(state);
    state.secondary_window = true;
    state.enabled = false;
    state.token = vq::mcp::new_mcp_token();
    vq::mcp::save_mcp_settings(state);
    EXPECT_EQ(vq::read_text_file(file()), text);

    // Only the flag changes between the two saves, so it alone decides whether the file is
    // written. The port 40000 still comes from the load.
    state.secondary_window = false;
    vq::mcp::save_mcp_settings(state);
    EXPECT_EQ(vq::read_text_file(file()), vq::mcp::mcp_settings_text({false, 40000, state.token}));
}

TEST(McpLog, KeepsTheNewestSixtyLines) {
    vq::mcp::McpServerState state;
    for (int i = 1; i <= 61; ++i) vq::mcp::push_mcp_log(state, "line " + std::to_string(i));
    ASSERT_EQ(state.log.size(), 60u);
    EXPECT_EQ(state.log.front(), "line 2");
    EXPECT_EQ(state.log.back(), "line 61");
}

}  // namespace mcp_settings_test
