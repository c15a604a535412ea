/*
 * Drives the render_photo tool as an assistant would and checks what comes back: a PNG as base64,
 * a text telling how it was made and where it was saved, and the saved file itself. A call starts
 * on the test's thread and may answer later, so some tests wait for the outcome, one drops it
 * halfway, and the last goes through a running server and an outside client. The fixture keeps the
 * application and a scratch folder for each test, and the saved photos are looked for under that
 * folder. Several tests also compare the camera before and after, since a photo must leave the
 * view on screen alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "app/frame/frame_update.h"
#include "app/mcp/mcp_test_support.h"
#include "app/state/image_camera.h"
#include "app/state/photo_scene.h"
#include "app/tools/assistant_edit_fixture.h"
#include "app/tools/dispatcher.h"
#include "app/tools/photo_tools.h"
#include "core/thread_census.h"
#include "thread_starts_fail.h"
#include "format/language.h"
#include "model/texture_base64.h"
#include "platform/process.h"
#include "examples/demo_kitchens.h"
#include "raytrace/image/render_png.h"
#include "raytrace/photo/photo_render.h"

namespace photo_tools_test {

using nlohmann::json;

// Holds the script and the node_modules folder that the server test at the end needs.
const std::filesystem::path client_folder = std::filesystem::path(VQ_SOURCE_DIR) / "tests" / "mcp-client";

// The width and height a PNG's header gives.
std::pair<std::uint32_t, std::uint32_t> png_size(const std::string& bytes) {
    // Reads four bytes, most significant first: 00 00 00 60 gives 96. The cast to unsigned char
    // matters where char is signed, as a byte of 0x80 or more would otherwise turn negative and
    // overwrite the higher bits. A string too short makes at() throw instead of reading past its
    // end.
    auto big_endian = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
        return value;
    };
    // A PNG opens with an 8-byte signature, then the IHDR chunk's length and type, 4 bytes each,
    // so the width starts at byte 16 and the height at byte 20.
    return {big_endian(16), big_endian(20)};
}

class PhotoTool : public vq::test::AssistantEdit {
protected:
    // Gives the path without creating it, so that a test can take the folder's absence as proof
    // that no photo was saved.
    std::filesystem::path renders() const { return scratch.path() / "documents" / "Corvalinde" / "Rendus"; }
};

TEST_F(PhotoTool, ASmallRenderIsAPngOfTheAskedSizeSavedAndReturned) {
    // A missing tool fails the test with the remedy in its message, rather than letting the file
    // check be skipped.
    ASSERT_TRUE(vq::find_program("pngcheck")) << "pngcheck is missing: run scripts/install-deps";
    // Copied before the call, to be compared with the application's camera once the photo is made.
    const vq::OrbitCamera camera = app.camera;
    const vq::mcp::ToolResult result = call("render_photo", {{"width", 96}, {"height", 64}, {"samples", 2}});
    ASSERT_TRUE(result.ok()) << result.failure;
    ASSERT_EQ(result.contents.size(), 2u);
    EXPECT_EQ(result.contents[0].kind, vq::mcp::ToolContent::Kind::Image);
    EXPECT_EQ(result.contents[0].mime_type, "image/png");
    const auto bytes = vq::materials::base64_decode(result.contents[0].text);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(png_size(*bytes), std::make_pair(96u, 64u));
    const std::filesystem::path copy = scratch.path() / "rendu.png";
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before pngcheck opens the file.
    std::ofstream(copy, std::ios::binary) << *bytes;
    const auto check = vq::run_program({"pngcheck", "-q", copy.string()});
    ASSERT_TRUE(check);
    EXPECT_EQ(check->exit_code, 0) << check->output;

    const std::string& text = result.contents[1].text;
    EXPECT_NE(text.find(" — 96×64 px, 2 passes en "), std::string::npos) << text;
    // The path is the last thing in the text, so whatever follows the label is taken as the path.
    // The label's length is counted in bytes, which skips its accented letters whole.
    const std::string saved = text.substr(text.find("Image enregistrée : ") + std::string("Image enregistrée : ").size());
    EXPECT_EQ(std::filesystem::path(saved).parent_path(), renders());
    ASSERT_TRUE(std::filesystem::exists(saved));
    // Only the sizes are compared here; the content was checked above on the returned bytes.
    EXPECT_EQ(std::filesystem::file_size(saved), bytes->size());
    EXPECT_EQ(app.camera, camera) << "the view on screen does not move";
}

// The evening photo an assistant asks for is lit as the render window lights
// it: the one ceiling light 10 mm under the ceiling, 0.3 × the room, warm.
// Both back ends trace the same paths for the same request, so the two PNG
// files are the same bytes.
TEST_F(PhotoTool, TheEveningPhotoHasTheCeilingLightOfTheRenderWindow) {
    open(vq::demo_kitchen_in_room());
    const vq::mcp::ToolResult result =
        call("render_photo", {{"width", 96}, {"height", 64}, {"samples", 2}, {"lighting", "evening"}});
    ASSERT_TRUE(result.ok()) << result.failure;
    ASSERT_EQ(result.contents.size(), 2u);
    const auto bytes = vq::materials::base64_decode(result.contents[0].text);
    ASSERT_TRUE(bytes);

    // The call names no view, so the expected image is made from the Iso view, with the same 96 /
    // 64 = 1.5 aspect ratio as the image asked for. Another ratio would frame the kitchen
    // differently and change the bytes.
    const auto camera = vq::view_camera_for_image(app, vq::ImageView::Iso, {}, 96.0f / 64.0f);
    ASSERT_TRUE(camera) << camera.error();
    // Spells out what the tool must fill in for the arguments the call leaves out, such as sun,
    // exposure, bounces and denoising. A changed default in the tool makes the byte comparison
    // below fail, and this request has to follow it.
    const vq::RenderRequest request{.lights = vq::evening_lights(app),
                                    .background_top = {0.93f, 0.94f, 0.96f},
                                    .background_bottom = {0.80f, 0.81f, 0.84f},
                                    .width = 96,
                                    .height = 64,
                                    .passes = 2,
                                    .max_bounces = 6,
                                    .sun_azimuth_deg = 200,
                                    .sun_elevation_deg = 35,
                                    .exposure_ev = 0,
                                    .denoise = true,
                                    .ambience = vq::Ambience::Evening};
    // Stops the test here if the light is missing, as the next lines index the first one.
    ASSERT_EQ(request.lights.size(), 1u);
    // Index 1 is the height, in millimetres: in a room 2500 high the light would lie at 2490.
    EXPECT_EQ(request.lights[0].corner[1], static_cast<float>(app.project.room->height) - 10);
    EXPECT_EQ(request.lights[0].emit, (vq::Float3{9.0f, 8.0f, 6.6f}));
    const auto expected = vq::photo_render(vq::build_render_scene(app, 80, vq::camera_eye(*camera)),
                                           vq::render_camera(*camera), request);
    ASSERT_TRUE(expected) << expected.error().text;
    const std::filesystem::path path = scratch.path() / "attendu.png";
    // The expected image goes through the PNG writer too, so that two equal images can be compared
    // as files, byte for byte.
    ASSERT_TRUE(vq::write_render_png(expected->image, path));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string wanted((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Compared inside EXPECT_TRUE so that a mismatch prints the sentence and not two binary files.
    EXPECT_TRUE(*bytes == wanted) << "the evening photo is lit otherwise than the render window's";
}

TEST_F(PhotoTool, TheRenderIsToldInTheLanguageOfTheCall) {
    vq::LanguageOverride english(vq::Language::English);
    const vq::mcp::ToolResult result = call("render_photo", {{"width", 96}, {"height", 64}, {"samples", 1}});
    ASSERT_TRUE(result.ok()) << result.failure;
    ASSERT_EQ(result.contents.size(), 2u);
    const std::string& text = result.contents[1].text;
    // Which opening appears depends on the machine running the test, so both are accepted.
    EXPECT_TRUE(text.starts_with("Software ray tracing on the graphics card — ") ||
                text.starts_with("Rendering without a graphics card: slower — processor, "))
        << text;
    // This position splits the text: the way the image was made stands before it, the time and the
    // saved path after it.
    const std::size_t told = text.find(" — 96×64 px, 1 passes in ");
    ASSERT_NE(told, std::string::npos) << text;
    // The way the image was made, and why the graphics card was passed over, in that language too.
    for (const char* french : {"Aucune", "carte graphique", "adaptateur", "logiciel"}) {
        // Only the part before the size is searched, because the path further on has French folder
        // names whatever the language.
        EXPECT_EQ(text.substr(0, told).find(french), std::string::npos) << text;
    }
    const std::size_t saved = text.find(" s. Image saved: ", told);
    ASSERT_NE(saved, std::string::npos) << text;
    // 17 is the length of " s. Image saved: ", so the substring starts at the path's first
    // character.
    EXPECT_EQ(std::filesystem::path(text.substr(saved + 17)).parent_path(), renders());
}

TEST_F(PhotoTool, TheRenderAnswersLaterWhileOtherCallsAreServed) {
    // Started without waiting, unlike the tests above that need the finished result: a Pending
    // result stands for a render still under way.
    vq::mcp::ToolResult started =
        vq::mcp::start_tool_call(app, "render_photo", {{"width", 96}, {"height", 64}, {"samples", 4}});
    ASSERT_EQ(started.kind, vq::mcp::ToolResult::Kind::Pending) << started.failure;
    // Meanwhile the interface thread is free: another call is answered at once.
    EXPECT_TRUE(call("get_folders").ok());
    const vq::mcp::ToolResult outcome = vq::mcp::wait_for_outcome(std::move(started));
    ASSERT_TRUE(outcome.ok()) << outcome.failure;
    ASSERT_EQ(outcome.contents.size(), 2u);
    EXPECT_NE(outcome.contents[1].text.find(" — 96×64 px, 4 passes en "), std::string::npos) << outcome.contents[1].text;
}

// A render given up by its caller, with no thread left to wait for its end:
// it is waited for as the call goes, and nothing of it runs after.
TEST_F(PhotoTool, ARenderGivenUpWithNoThreadToWaitForItEndsAsTheCallGoes) {
    // Held in an optional so that the test chooses the moment it is destroyed. The size and the
    // 4000 samples make the render long enough to be still running then.
    std::optional<vq::mcp::ToolResult> started =
        vq::mcp::start_tool_call(app, "render_photo", {{"width", 960}, {"height", 640}, {"samples", 4000}});
    ASSERT_EQ(started->kind, vq::mcp::ToolResult::Kind::Pending) << started->failure;
    {
        const vq::test::ThreadStartsFail no_threads(0);
        // Destroying the pending result is what gives the render up. It must happen inside this
        // scope, while thread starts fail, and must not throw.
        EXPECT_NO_THROW(started.reset());
    }
    EXPECT_EQ(vq::test::threads_named_down_to("rendu-photo", 0), 0u);
}

TEST_F(PhotoTool, BadArgumentsFailBeforeAnythingIsRendered) {
    const vq::OrbitCamera camera = app.camera;
    // This refusal goes through the tool's name; the two wrong types below are handed to the
    // tool's function itself, so that its own messages are the ones checked.
    EXPECT_EQ(refusal("render_photo", {{"cabinet_ids", {999}}}), "Meuble 999 introuvable.");
    EXPECT_EQ(refusal(&vq::mcp::render_photo_tool, {{"width", "grand"}}), "« width » doit être un nombre.");
    EXPECT_EQ(refusal(&vq::mcp::render_photo_tool, {{"width", 16}, {"height", 16}, {"sun_elevation_deg", true}}),
              "« sun_elevation_deg » doit être un nombre.");
    EXPECT_EQ(app.camera, camera);
    // Nothing was rendered earlier in this test, so a single saved photo would have created the
    // folder.
    EXPECT_FALSE(std::filesystem::exists(renders()));
}

// The server of this process, its frames played by a thread of the test,
// asked by the official client for a render far larger than the time limit
// allows while a second client pings it.
TEST_F(PhotoTool, AHugeRenderIsCutAtItsLimitWhileTheServerKeepsAnswering) {
    ASSERT_TRUE(std::filesystem::exists(client_folder / "node_modules" / "@modelcontextprotocol" / "sdk"))
        << "the MCP test client is missing: run scripts/install-deps";
    ASSERT_TRUE(vq::find_program("node")) << "node is missing: run scripts/install-deps";
    app.mcp.port = vq::test::free_port();
    app.mcp.enabled = true;
    app.mcp.token = "jeton-de-test-0123456789abcdef0123456789abcdef";
    std::optional<vq::test::InterfaceThread> interface;
    // The wake callback captures the optional by reference, which lets it be registered before the
    // thread that it wakes is created on the next line.
    app.work.set_wake([&] { interface->wake(); });
    interface.emplace([this] { vq::run_mcp_server(app); });
    bool up = false;
    // Polls for up to 400 rounds of at least 5 ms, so two seconds or more, until the server
    // exists. The pointer is read on the interface thread, which is the one that sets it.
    for (int attempt = 0; attempt < 400 && !up; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        interface->run([&] { up = app.mcp.server != nullptr; });
    }
    ASSERT_TRUE(up) << app.mcp.last_error;

    const std::filesystem::path arguments = scratch.path() / "arguments.json";
    std::ofstream(arguments) << R"({"width":3840,"height":2160,"samples":4000})";
    const std::string url = "http://127.0.0.1:" + std::to_string(app.mcp.port) + "/mcp";
    // This thread stays here until the script ends; the interface thread goes on playing frames
    // meanwhile, and the server depends on them.
    const auto run = vq::run_program({"node", (client_folder / "render_while_pinging.mjs").string(), url, app.mcp.token,
                                      "render_photo", arguments.string()});
    // The server is stopped on the interface thread, before that thread is ended. Both come ahead
    // of the assertions below, since a failing ASSERT leaves the test at once.
    interface->run([this] { vq::mcp::stop_mcp_server(app.mcp); });
    interface.reset();
    ASSERT_TRUE(run && run->exit_code == 0) << (run ? run->output : "node did not start");
    const json report = json::parse(run->output);

    EXPECT_LT(report["elapsed_ms"].get<double>(), 60000) << report["result"];
    // Reaching the time limit is no failure: the call still gives an image and a text, at the full
    // size asked for.
    ASSERT_EQ(report["result"]["isError"], false) << report["result"];
    EXPECT_EQ(report["result"]["types"], json::array({"image", "text"}));
    EXPECT_NE(report["result"]["text"].get<std::string>().find("3840×2160 px"), std::string::npos);
    ASSERT_GE(report["pings"].size(), 10u) << "pings went on during the render";
    for (const json& ping : report["pings"]) EXPECT_EQ(ping["ok"], true) << ping;
    // The server must still answer once the render is over.
    EXPECT_EQ(report["after"]["ok"], true);
}

}  // namespace photo_tools_test
