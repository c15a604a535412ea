#pragma once
// What the program entry settles before any window exists: the files of the
// former product's application folder, the command line, the size of the
// window, and the start-up values the application state reads afterwards.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

// The former product's application folder, beside the application folder.
inline constexpr std::string_view former_app_folder_name = "Garrowind";
inline constexpr std::string_view recovery_file_name = "recuperation.quorde";
inline constexpr std::string_view former_recovery_file_name = "recuperation.gwproj";

// Copies the tree of `source` into `target`: each file only when nothing
// exists under its name at the target, target folders created as needed.
// A link to a folder is not followed and not copied; a link to a file
// brings that file's content. The number of files copied; a source that
// cannot be listed gives 0; a failed copy skips that file.
std::size_t copy_missing_files(const std::filesystem::path& source, const std::filesystem::path& target);

// At start: when the former folder exists and `app_folder` holds no
// settings.json, copies the missing files over; then renames the former
// recovery file of `app_folder` to "recuperation.quorde" when that does not
// exist. Every failure is ignored.
void migrate_former_app_folder(const std::filesystem::path& former_folder, const std::filesystem::path& app_folder);

// The command line sorted (arguments after the program's name).
struct CommandLinePaths {
    // Each argument that names an existing regular file, made absolute from
    // `current_folder`, in order; one beginning with "-" counts too.
    std::vector<std::filesystem::path> files;
    // Each argument that does not begin with "-" and names no regular file
    // (missing, unreadable, or a folder), unchanged.
    std::vector<std::string> missing;
};
CommandLinePaths sort_command_line(std::span<const std::string> arguments, const std::filesystem::path& current_folder);

// The start-up values, written once by the program entry before the window
// opens and only read afterwards (a second publication is ignored).
struct StartupValues {
    // This process opens a window beside a running first instance.
    bool is_secondary_window = false;
    std::vector<std::filesystem::path> startup_files;
    std::vector<std::string> missing_startup_paths;
};
void publish_startup_values(StartupValues values);
// The values published; empty ones before.
const StartupValues& startup_values();
bool is_secondary_window();

// The text of a message about files that were not found, translated into the
// current language, the paths joined by ", ".
std::string missing_files_message(std::span<const std::string> paths);

// Screenshot mode: VQ_SHOT set, to any value, the empty one included.
bool screenshot_mode();

struct WindowSize {
    float width = 1500;
    float height = 900;
    bool operator==(const WindowSize&) const = default;
};
inline constexpr WindowSize default_window_size{1500, 900};
inline constexpr WindowSize minimum_window_size{960, 600};

// The inner size asked by VQ_TAILLE, "<width>x<height>" with a lowercase x
// and white space allowed around each number; the default size for any
// other text or none.
WindowSize window_size_from(std::optional<std::string_view> text);

}  // namespace vq
