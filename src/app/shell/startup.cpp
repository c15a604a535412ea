/*
 * Settles what must be known before a window opens: it moves a former application folder's files
 * over, sorts the arguments into files to open and paths not found, and reads a window size from
 * text. What the rest of the program needs later goes through publish_startup_values, which fills
 * one shared record under a once flag. The functions that read the record take no lock, so
 * publication has to come before another thread reads it.
 */
#include "app/shell/startup.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "format/text_ops.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace shell_startup {

std::once_flag published;
StartupValues values;

// stat follows links, so a link to a regular file counts; a folder, a device or a path that cannot
// be reached gives false.
bool is_regular_file(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The whole text must be one number. from_chars takes neither leading white space nor a plus sign,
// so both are removed first: " +12.5 " gives 12.5. It does read "inf" and "nan", which the finite
// test then turns away.
std::optional<float> decimal(std::string_view text) {
    text = trim_white_space(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that does not fit, so "900px" ends before the text does
    // and is refused.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    // A size that is no number cannot make a window.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace shell_startup

std::size_t copy_missing_files(const std::filesystem::path& source, const std::filesystem::path& target) {
    std::error_code error;
    std::filesystem::directory_iterator entries(source, error);
    if (error) return 0;
    std::size_t copied = 0;
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::filesystem::path destination = target / entry.path().filename();
        // is_directory follows links, so a link to a folder also enters this branch and never
        // reaches the file copy below.
        if (entry.is_directory(error)) {
            // A link to a folder is left out: followed, one that leads to its
            // own folder or above it would copy the tree into itself again
            // and again.
            if (!entry.is_symlink(error)) copied += copy_missing_files(entry.path(), destination);
            continue;
        }
        // symlink_status looks at the name itself: a link at the destination counts as present
        // even when its target is gone.
        if (std::filesystem::exists(std::filesystem::symlink_status(destination, error))) continue;
        // Created only when a file is about to go in, so a source folder without files leaves no
        // empty folder at the target.
        std::filesystem::create_directories(target, error);
        if (std::filesystem::copy_file(entry.path(), destination, std::filesystem::copy_options::none, error)) {
            ++copied;
        }
    }
    return copied;
}

// The copy comes before the rename, so a recovery file it has just brought over gets its new name
// in the same run. Once settings.json exists in the application folder, the copy is not made
// again.
void migrate_former_app_folder(const std::filesystem::path& former_folder, const std::filesystem::path& app_folder) {
    std::error_code error;
    if (std::filesystem::is_directory(former_folder, error) &&
        !std::filesystem::exists(app_folder / "settings.json", error)) {
        copy_missing_files(former_folder, app_folder);
    }
    const std::filesystem::path former_recovery = app_folder / former_recovery_file_name;
    const std::filesystem::path recovery = app_folder / recovery_file_name;
    // A rename may replace its destination, so a recovery file already under the new name must be
    // ruled out first.
    if (std::filesystem::exists(former_recovery, error) && !std::filesystem::exists(recovery, error)) {
        std::filesystem::rename(former_recovery, recovery, error);
    }
}

CommandLinePaths sort_command_line(std::span<const std::string> arguments,
                                   const std::filesystem::path& current_folder) {
    CommandLinePaths sorted;
    for (const std::string& argument : arguments) {
        // The file test resolves a relative argument from the process's working folder, so
        // `current_folder` has to be that same folder. An empty argument goes to `missing`; an
        // option that names no file is dropped.
        if (!argument.empty() && shell_startup::is_regular_file(argument)) {
            const std::filesystem::path path(argument);
            const std::filesystem::path joined = path.is_absolute() ? path : current_folder / path;
            // ".." after a link leads where the link goes, not back in the
            // path's own text: the path is shortened only when it names the
            // same file shortened.
            std::filesystem::path normal = joined.lexically_normal();
            std::error_code error;
            // With /a/link leading to /b/c, "/a/link/../f" shortens to /a/f but opens /b/f;
            // canonical then gives /b/f. A failed comparison also returns false and takes this
            // way.
            if (!std::filesystem::equivalent(normal, joined, error)) {
                std::filesystem::path resolved = std::filesystem::canonical(joined, error);
                normal = error ? joined : std::move(resolved);
            }
            sorted.files.push_back(std::move(normal));
        } else if (!argument.starts_with('-')) {
            sorted.missing.push_back(argument);
        }
    }
    return sorted;
}

void publish_startup_values(StartupValues values) {
    // Inside the lambda the bare name is the parameter, hence the qualified name for the shared
    // record.
    std::call_once(shell_startup::published, [&] { shell_startup::values = std::move(values); });
}

const StartupValues& startup_values() { return shell_startup::values; }

bool is_secondary_window() { return shell_startup::values.is_secondary_window; }

std::string missing_files_message(std::span<const std::string> paths) {
    const std::string list = join_with_separator(paths, ", ");
    // The paths go in after translation, so the sentence looked up is the same whatever files are
    // named.
    return fill_placeholders(
        translate("Fichier introuvable : {}. Il a peut-être été déplacé, renommé ou se trouve sur un lecteur absent ; "
                  "ouvrez-le avec Fichier → Ouvrir….",
                  current_language()),
        {std::string_view(list)});
}

bool screenshot_mode() { return std::getenv("VQ_SHOT") != nullptr; }

WindowSize window_size_from(std::optional<std::string_view> text) {
    if (!text) return default_window_size;
    const std::size_t x = text->find('x');
    if (x == std::string_view::npos) return default_window_size;
    // Both halves must be numbers: "1280 x 720" gives 1280 by 720, while "1280x" gives the default
    // for both sides.
    const auto width = shell_startup::decimal(text->substr(0, x));
    const auto height = shell_startup::decimal(text->substr(x + 1));
    if (!width || !height) return default_window_size;
    return {*width, *height};
}

}  // namespace vq
