#pragma once
// Message boxes and file dialogs of the desktop, shown by zenity when it is
// installed and a display is there. Without a display nothing is shown: a
// box that nobody can answer would block the program (tests, remote
// sessions). Texts are passed as arguments of their own and never read as
// markup.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

// Whether a graphical display is there (DISPLAY or WAYLAND_DISPLAY set).
bool has_display();

// Whether message boxes and file dialogs can be shown: a display and zenity.
bool desktop_dialogs_available();

// From now on, a box or dialog shown while `stop` turns true is closed as if
// cancelled, so that a program asked to end is not held by a dialog nobody
// answers any more. `stop` outlives every dialog; null for none.
void close_dialogs_when(const std::atomic<bool>* stop);

// Shows `text` in an information box with one OK button and waits until it is
// closed. Without a display or zenity the text goes to the standard error
// stream instead. False when no box was shown.
bool message_box(std::string_view title, std::string_view text);

enum class FileDialogMode : std::uint8_t { OpenFile = 0, SaveFile = 1, PickFolder = 2 };

struct FileFilter {
    std::string name;                     // "Image"
    std::vector<std::string> extensions;  // without the dot: "png", "jpg"
};

struct FileDialogOptions {
    std::vector<FileFilter> filters;
    std::filesystem::path start_folder;  // empty: the dialog's own choice
    std::string file_name;               // proposed name (save)
    std::string title;                   // empty: the dialog's own title
};

// What answers a dialog in place of the desktop one, on the thread that set it.
using FileDialogHook = std::function<std::optional<std::filesystem::path>(FileDialogMode, const FileDialogOptions&)>;
// Sets (or, with an empty hook, removes) the calling thread's hook.
void set_file_dialog_hook(FileDialogHook hook);

// Shows the dialog modally and gives the chosen path; none when the user
// cancels or no dialog can be shown.
std::optional<std::filesystem::path> run_file_dialog(FileDialogMode mode, const FileDialogOptions& options);

// The zenity arguments of that dialog.
std::vector<std::string> file_dialog_arguments(FileDialogMode mode, const FileDialogOptions& options);

}  // namespace vq
