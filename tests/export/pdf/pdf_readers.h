#pragma once
// The real PDF readers run on what the writer produced: qpdf's structural
// check, poppler's pdfinfo, pdftotext, pdffonts and pdftoppm. Each test that
// needs a reader asserts `reader_available` first, so that a machine without
// it fails with the package to install.

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vq::pdf_readers {

struct ReaderRun {
    int status = -1;
    std::string output;  // standard output and standard error together
};

inline ::testing::AssertionResult reader_available(std::string_view program) {
    if (std::filesystem::exists(std::filesystem::path("/usr/bin") / program)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << program
                                         << " is missing: scripts/install-deps installs qpdf and poppler-utils";
}

// The scratch files named in this process, removed when it ends if every
// test passed: those of a failure stay, to be looked at.
class ScratchFiles {
public:
    void add(const std::filesystem::path& path) {
        const std::lock_guard lock(mutex_);
        paths_.push_back(path);
    }
    ~ScratchFiles() {
        if (!::testing::UnitTest::GetInstance()->Passed()) return;
        for (const std::filesystem::path& path : paths_) {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    }

private:
    std::mutex mutex_;
    std::vector<std::filesystem::path> paths_;
};

inline ScratchFiles& scratch_files() {
    static ScratchFiles files;
    return files;
}

// A file of this process in the temporary folder, named after the test.
inline std::filesystem::path scratch_path(std::string_view name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string stem = "vq_pdf_" + std::to_string(::getpid()) + "_";
    if (info != nullptr) stem += std::string(info->test_suite_name()) + "_" + info->name() + "_";
    for (char& c : stem) {
        if (c == '/') c = '_';
    }
    std::filesystem::path path = std::filesystem::temp_directory_path() / (stem + std::string(name));
    scratch_files().add(path);
    return path;
}

inline std::filesystem::path write_scratch(std::string_view name, const std::string& bytes) {
    const auto path = scratch_path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Runs a reader with fixed arguments; the paths are our own scratch files,
// quoted for the shell.
inline ReaderRun run_reader(std::string_view program, const std::vector<std::string>& arguments) {
    std::string command = "/usr/bin/" + std::string(program);
    for (const std::string& a : arguments) command += " '" + a + "'";
    command += " 2>&1";
    ReaderRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline ReaderRun qpdf_check(const std::filesystem::path& pdf) { return run_reader("qpdf", {"--check", pdf.string()}); }
inline ReaderRun pdfinfo(const std::filesystem::path& pdf) { return run_reader("pdfinfo", {pdf.string()}); }
inline ReaderRun pdffonts(const std::filesystem::path& pdf) { return run_reader("pdffonts", {pdf.string()}); }
inline ReaderRun pdftotext_layout(const std::filesystem::path& pdf) {
    return run_reader("pdftotext", {"-layout", "-enc", "UTF-8", pdf.string(), "-"});
}

inline std::size_t count_occurrences(const std::string& text, const std::string& needle) {
    std::size_t n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

// The value of one "Key:   value" line of pdfinfo's output, without the
// padding before it; empty when the key is absent.
inline std::string info_field(const std::string& output, std::string_view key) {
    const std::string prefix = std::string(key) + ":";
    std::size_t at = 0;
    while (at < output.size()) {
        std::size_t end = output.find('\n', at);
        if (end == std::string::npos) end = output.size();
        const std::string_view line(output.data() + at, end - at);
        if (line.starts_with(prefix)) {
            std::string_view value = line.substr(prefix.size());
            while (value.starts_with(' ')) value.remove_prefix(1);
            return std::string(value);
        }
        at = end + 1;
    }
    return {};
}

// One word as poppler places it (pdftotext -bbox-layout): its box in points
// from the page's top-left corner, its text with the XML escapes undone, and
// the page (from 0) and line (numbered through the file) it belongs to.
struct BboxWord {
    double x_min = 0;
    double y_min = 0;
    double x_max = 0;
    double y_max = 0;
    std::string text;
    std::size_t page = 0;
    std::size_t line = 0;
};

struct BboxRead {
    int status = -1;
    std::vector<double> page_widths;
    std::vector<BboxWord> words;
};

// The words of pages `first` to `last` (from 1; 0 for all).
inline BboxRead bbox_words(const std::filesystem::path& pdf, int first = 0, int last = 0) {
    std::vector<std::string> arguments{"-bbox-layout"};
    if (first > 0) arguments.insert(arguments.end(), {"-f", std::to_string(first), "-l", std::to_string(last)});
    arguments.insert(arguments.end(), {pdf.string(), "-"});
    const ReaderRun run = run_reader("pdftotext", arguments);
    BboxRead read;
    read.status = run.status;
    const auto attribute = [](const std::string& line, const std::string& name) {
        const std::size_t at = line.find(name + "=\"");
        return at == std::string::npos ? 0.0 : std::strtod(line.c_str() + at + name.size() + 2, nullptr);
    };
    std::size_t lines = 0;
    std::size_t from = 0;
    while (from < run.output.size()) {
        std::size_t to = run.output.find('\n', from);
        if (to == std::string::npos) to = run.output.size();
        const std::string line = run.output.substr(from, to - from);
        from = to + 1;
        if (line.find("<page ") != std::string::npos) read.page_widths.push_back(attribute(line, "width"));
        if (line.find("<line") != std::string::npos) ++lines;
        const std::size_t open = line.find("<word ");
        if (open == std::string::npos || read.page_widths.empty()) continue;
        const std::size_t text_at = line.find('>', open) + 1;
        std::string text = line.substr(text_at, line.find("</word>", text_at) - text_at);
        for (const auto& [entity, character] :
             {std::pair<std::string, std::string>{"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"},
              {"&amp;", "&"}}) {
            for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
                text.replace(at, entity.size(), character);
            }
        }
        read.words.push_back({attribute(line, "xMin"), attribute(line, "yMin"), attribute(line, "xMax"),
                              attribute(line, "yMax"), std::move(text), read.page_widths.size() - 1, lines});
    }
    return read;
}

// An RGB raster of one page rendered by pdftoppm.
struct Raster {
    int width = 0;
    int height = 0;
    std::string pixels;  // three bytes per pixel, rows from the top

    unsigned char at(int x, int y, int channel) const {
        return static_cast<unsigned char>(pixels[(static_cast<std::size_t>(y) * width + x) * 3 + channel]);
    }
};

// Page `page` (from 1) at 72 dots per inch: one pixel per point.
inline Raster render_page(const std::filesystem::path& pdf, int page) {
    const auto prefix = scratch_path("render_" + std::to_string(page));
    run_reader("pdftoppm", {"-r", "72", "-f", std::to_string(page), "-l", std::to_string(page), "-singlefile",
                            pdf.string(), prefix.string()});
    std::ifstream in(prefix.string() + ".ppm", std::ios::binary);
    Raster raster;
    std::string magic;
    int max = 0;
    if (!(in >> magic >> raster.width >> raster.height >> max) || magic != "P6") return {};
    in.get();
    raster.pixels.resize(static_cast<std::size_t>(raster.width) * raster.height * 3);
    in.read(raster.pixels.data(), static_cast<std::streamsize>(raster.pixels.size()));
    std::filesystem::remove(prefix.string() + ".ppm");
    return raster;
}

}  // namespace vq::pdf_readers
