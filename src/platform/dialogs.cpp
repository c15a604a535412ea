/*
 * Shows boxes and file choosers by running zenity as a child process and reading the chosen path
 * from its output. Building the command line is separate from running it and depends only on the
 * mode and the options. Two pieces of state steer a dialog: a hook kept per thread, which answers
 * in place of zenity, and a process-wide pointer to a stop flag, which is handed to run_program.
 */
#include "platform/dialogs.h"

#include <cstdio>
#include <cstdlib>

#include "platform/process.h"

namespace vq {

namespace dialogs_detail {

thread_local FileDialogHook dialog_hook;
// The pointer is loaded when a box starts, so a later close_dialogs_when does not change what a
// box already on screen watches.
std::atomic<const std::atomic<bool>*> dialogs_stop{nullptr};

bool variable_set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// A filter name cannot hold the "|" that separates it from its patterns.
std::string filter_argument(const FileFilter& filter) {
    std::string name = filter.name;
    for (char& c : name) {
        if (c == '|') c = '/';
    }
    // The name "Image" with "png" and "jpg" gives "--file-filter=Image | *.png *.jpg".
    std::string argument = "--file-filter=" + name + " |";
    for (const std::string& extension : filter.extensions) argument += " *." + extension;
    return argument;
}

}  // namespace dialogs_detail

bool has_display() {
    return dialogs_detail::variable_set("DISPLAY") || dialogs_detail::variable_set("WAYLAND_DISPLAY");
}

bool desktop_dialogs_available() { return has_display() && find_program("zenity").has_value(); }

void close_dialogs_when(const std::atomic<bool>* stop) { dialogs_detail::dialogs_stop = stop; }

bool message_box(std::string_view title, std::string_view text) {
    if (!desktop_dialogs_available()) {
        // A string_view need not end with a null character, so the precision gives the length.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        return false;
    }
    auto run = run_program({"zenity", "--info", "--no-markup", "--no-wrap", "--title=" + std::string(title),
                            "--text=" + std::string(text)},
                           dialogs_detail::dialogs_stop.load());
    // The exit code is not looked at: a box that was dismissed or closed by the stop flag still
    // counts as shown.
    return run.has_value();
}

void set_file_dialog_hook(FileDialogHook hook) { dialogs_detail::dialog_hook = std::move(hook); }

std::vector<std::string> file_dialog_arguments(FileDialogMode mode, const FileDialogOptions& options) {
    std::vector<std::string> arguments{"zenity", "--file-selection"};
    if (!options.title.empty()) arguments.push_back("--title=" + options.title);
    if (mode == FileDialogMode::SaveFile) {
        arguments.push_back("--save");
        arguments.push_back("--confirm-overwrite");
    } else if (mode == FileDialogMode::PickFolder) {
        arguments.push_back("--directory");
    }
    // zenity starts in the folder of --filename; a folder alone ends with "/".
    std::string start = options.start_folder.empty() ? std::string() : options.start_folder.string();
    if (!start.empty() && start.back() != '/') start += '/';
    // Saving "b.quorde" from "/a" gives "--filename=/a/b.quorde"; without a start folder the bare
    // name is passed. The other modes ignore the proposed name.
    if (mode == FileDialogMode::SaveFile) start += options.file_name;
    if (!start.empty()) arguments.push_back("--filename=" + start);
    if (mode != FileDialogMode::PickFolder) {
        for (const FileFilter& filter : options.filters) arguments.push_back(dialogs_detail::filter_argument(filter));
    }
    return arguments;
}

std::optional<std::filesystem::path> run_file_dialog(FileDialogMode mode, const FileDialogOptions& options) {
    // The hook comes before the display check, so a thread that has one gets its answers without a
    // display or zenity.
    if (dialogs_detail::dialog_hook) return dialogs_detail::dialog_hook(mode, options);
    if (!desktop_dialogs_available()) return std::nullopt;
    auto run = run_program(file_dialog_arguments(mode, options), dialogs_detail::dialogs_stop.load());
    // A dialog closed by the stop flag comes back with exit code -1 and so reads as cancelled,
    // whatever it had written.
    if (!run || run->exit_code != 0) return std::nullopt;
    std::string chosen = run->output;
    // Only the one line break that zenity adds is taken off; a name that itself ends with one
    // keeps it.
    if (!chosen.empty() && chosen.back() == '\n') chosen.pop_back();
    if (chosen.empty()) return std::nullopt;
    return std::filesystem::path(chosen);
}

}  // namespace vq
