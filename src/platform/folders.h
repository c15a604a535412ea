#pragma once
// Where the program keeps its files on Linux.
//
// The application folder holds the per-user files that the program and the
// bridge share (settings.json, mcp.json, the instance lock and socket, the
// backup folder): $LOCALAPPDATA/Corvalinde when that variable is set (tests
// point it at a scratch folder), else $HOME/.local/share/Corvalinde. The
// XDG data variable is deliberately not used: assistants start the bridge
// with a scrubbed environment, and both programs must find the same folder.
//
// The documents root holds the user's own files (projects, exports,
// renders...): the user folder chosen in the settings when one is set, else
// the Documents folder ($QD_DOCUMENTS_DIR when set and not empty, else
// `xdg-user-dir DOCUMENTS`, else $HOME/Documents) joined with "Corvalinde".

#include <filesystem>
#include <optional>
#include <string_view>

namespace vq {

inline constexpr std::string_view app_folder_name = "Corvalinde";

// $HOME, or the home folder of the password database when HOME is not set
// or empty; "/" when neither is known.
std::filesystem::path home_dir();

// The folder that holds the application folder: $LOCALAPPDATA when set and
// not empty, else $HOME/.local/share.
std::filesystem::path app_data_base_dir();

// The application folder, created with its parents when missing (itself with
// mode 0700: it holds the instance socket and the company's data). A failure
// to create it is ignored: the writes into it then fail on their own.
std::filesystem::path app_data_dir();

// The default documents root, read anew at each call (the answer of
// xdg-user-dir is asked once per process).
std::filesystem::path default_documents_root();

// The documents root in force: the folder set by `set_documents_root`, else
// the default. Any thread may ask.
std::filesystem::path documents_root();

// Makes `folder` the documents root of the whole process at once; none, or
// an empty path, gives the default back.
void set_documents_root(const std::optional<std::filesystem::path>& folder);

// The XDG data and configuration folders of the user: $XDG_DATA_HOME and
// $XDG_CONFIG_HOME when set to an absolute path, else $HOME/.local/share and
// $HOME/.config. Desktop files and file types are registered there.
std::filesystem::path xdg_data_home();
std::filesystem::path xdg_config_home();

// Creates `folder` and its missing parents, the last one with `mode`; true
// when the folder exists afterwards.
bool make_folder(const std::filesystem::path& folder, unsigned mode = 0777);

}  // namespace vq
