#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/frame/frame_update.h"
#include "app/plugins/command_run.h"
#include "app/state/app.h"
#include "format/language.h"
#include "platform/test_environment.h"

// Files that could hold the interface thread: opened, dropped or handed over
// like any other, each is refused or read while the frames go on, and none
// takes its size in memory.

namespace hostile_files_test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The peak of the process's resident memory, in bytes.
std::uint64_t peak_memory() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) return std::stoull(line.substr(6)) * 1024;
    }
    return 0;
}

// A glTF JSON file of `size` bytes whose one buffer is a data URI of
// `payload` bytes of base64 text, written a mebibyte at a time.
void write_gltf_with_data_uri(const fs::path& path, std::uint64_t size, std::uint64_t payload) {
    std::ofstream out(path, std::ios::binary);
    const std::string head = R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": []}], "buffers": [{"byteLength": )" +
                             std::to_string(payload / 4 * 3) + R"(, "uri": "data:application/octet-stream;base64,)";
    out << head;
    const std::string chunk(std::size_t{1} << 20, 'A');
    for (std::uint64_t left = payload; left > 0; left -= std::min<std::uint64_t>(left, chunk.size())) {
        out.write(chunk.data(), static_cast<std::streamsize>(std::min<std::uint64_t>(left, chunk.size())));
    }
    out << "\"}]";
    const std::string spaces(chunk.size(), ' ');
    for (std::uint64_t left = size - head.size() - payload - 4; left > 0; left -= std::min<std::uint64_t>(left, spaces.size())) {
        out.write(spaces.data(), static_cast<std::streamsize>(std::min<std::uint64_t>(left, spaces.size())));
    }
    out << "}";
}

class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override {
        environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
        environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
        environment.unset("VQ_SHOT");
        vq::init_app_shell(app, {}, 0.0);
        vq::extension_state(app);  // the package importer
    }

    // Hands the file over as a later launch would and runs frames until
    // nothing is read any more: how many frames ran meanwhile, and the
    // longest of them in seconds.
    std::pair<int, double> open_and_run_frames(const fs::path& path) {
        app.files_to_open.push_back({path, 0});
        int frames = 0;
        double longest = 0;
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
        do {
            const Clock::time_point start = Clock::now();
            vq::frame_update(app, 0.0);
            longest = std::max(longest, std::chrono::duration<double>(Clock::now() - start).count());
            ++frames;
            if (app.model_readings.busy()) std::this_thread::sleep_for(std::chrono::milliseconds(16));
        } while (app.model_readings.busy() && Clock::now() < deadline);
        return {frames, longest};
    }

    vq::LanguageOverride french{vq::Language::French};
    vq::test::ScratchFolder scratch{"hostile_files"};
    vq::test::ScopedEnvironment environment;
    vq::App app;
};

TEST_F(HostileFiles, AreRefusedWithoutHoldingTheInterfaceThreadNorTakingTheirSizeInMemory) {
    const std::string not_regular = "pas un fichier ordinaire (dossier, tube ou périphérique)";

    // A FIFO named like a project: opening it would wait for a writer.
    const fs::path fifo_project = scratch.path() / "x.quorde";
    ASSERT_EQ(mkfifo(fifo_project.c_str(), 0600), 0);
    auto [frames, longest] = open_and_run_frames(fifo_project);
    EXPECT_LT(longest, 1.0);
    EXPECT_NE(app.status_line.find(not_regular), std::string::npos) << app.status_line;

    // The same as a model: read off the interface thread, and refused.
    const fs::path fifo_model = scratch.path() / "x.obj";
    ASSERT_EQ(mkfifo(fifo_model.c_str(), 0600), 0);
    app.notices.clear();
    std::tie(frames, longest) = open_and_run_frames(fifo_model);
    EXPECT_FALSE(app.model_readings.busy());
    ASSERT_EQ(app.notices.size(), 1u);
    EXPECT_EQ(app.notices[0], vq::NoticeText("Lecture impossible : " + not_regular, vq::NoticeKind::failure));

    // A package of 3 GiB that takes no room on disk: refused by its size.
    const fs::path sparse = scratch.path() / "creux.qdext";
    std::ofstream(sparse).close();
    fs::resize_file(sparse, std::uint64_t{3} << 30);
    app.notices.clear();
    std::tie(frames, longest) = open_and_run_frames(sparse);
    EXPECT_LT(longest, 1.0);
    ASSERT_EQ(app.notices.size(), 1u);
    EXPECT_EQ(app.notices[0], vq::NoticeText("Installation impossible : Paquet trop volumineux.", vq::NoticeKind::failure));

    // A 400 MB glTF whose data URI holds 300 MiB of base64: the frames go on
    // while it is read, and its data is refused before it is parsed or decoded.
    const fs::path gltf = scratch.path() / "lourd.gltf";
    write_gltf_with_data_uri(gltf, 400'000'000, std::uint64_t{300} << 20);
    app.notices.clear();
    std::tie(frames, longest) = open_and_run_frames(gltf);
    EXPECT_GE(frames, 2);
    EXPECT_LT(longest, 1.0);
    EXPECT_FALSE(app.pending_decor_import.has_value());
    ASSERT_EQ(app.notices.size(), 1u);
    EXPECT_EQ(app.notices[0], vq::NoticeText("Fichier trop volumineux : 607 Mo (au plus 512 Mo).", vq::NoticeKind::failure));

    EXPECT_EQ(fs::file_size(gltf), 400'000'000u);
    EXPECT_LT(peak_memory(), std::uint64_t{600'000'000});
}

}  // namespace hostile_files_test
