/*
 * Works out the program's folders from environment variables first, then from fallbacks below the
 * home folder. The folders are computed again at each call, apart from two pieces of process-wide
 * state: the answer of xdg-user-dir, and the documents root chosen by the user, which a shared
 * mutex guards.
 */
#include "platform/folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <shared_mutex>
#include <string>

#include "platform/process.h"

namespace vq {

namespace folders_detail {

std::optional<std::string> environment_text(const char* name) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset, so callers may look at the first character without a
    // check.
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

std::optional<std::filesystem::path> absolute_environment_path(const char* name) {
    auto value = environment_text(name);
    if (!value || value->front() != '/') return std::nullopt;
    return std::filesystem::path(*value);
}

// The Documents folder that xdg-user-dir names, asked once: it answers the
// home folder itself when none is configured, which does not count.
std::optional<std::filesystem::path> xdg_documents_folder() {
    // Initialised once even when several threads arrive together. A failure is kept as well: after
    // a "none", xdg-user-dir is not asked again in this process.
    static const std::optional<std::filesystem::path> folder = []() -> std::optional<std::filesystem::path> {
        if (!find_program("xdg-user-dir")) return std::nullopt;
        auto run = run_program({"xdg-user-dir", "DOCUMENTS"});
        if (!run || run->exit_code != 0) return std::nullopt;
        std::string text = run->output;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (text.empty() || text.front() != '/') return std::nullopt;
        const std::filesystem::path answer(text);
        // Compared as text, without following links; normalising makes "/home//u" equal to
        // "/home/u".
        if (answer.lexically_normal() == home_dir().lexically_normal()) return std::nullopt;
        return answer;
    }();
    return folder;
}

std::shared_mutex root_lock;
std::optional<std::filesystem::path> chosen_root;

}  // namespace folders_detail

std::filesystem::path home_dir() {
    if (auto home = folders_detail::environment_text("HOME")) return *home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr && *entry->pw_dir) {
        return entry->pw_dir;
    }
    return "/";
}

std::filesystem::path app_data_base_dir() {
    if (auto base = folders_detail::environment_text("LOCALAPPDATA")) return *base;
    return home_dir() / ".local" / "share";
}

bool make_folder(const std::filesystem::path& folder, unsigned mode) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return true;
    // The root folder is its own parent, hence the second test. Parents are created with default
    // permissions; `mode` applies to the last folder only, less what the umask removes.
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        std::filesystem::create_directories(folder.parent_path(), error);
    }
    if (mkdir(folder.c_str(), static_cast<mode_t>(mode)) == 0) return true;
    // mkdir also fails when another process has just created the folder; that still counts as
    // success.
    return std::filesystem::is_directory(folder, error);
}

std::filesystem::path app_data_dir() {
    const std::filesystem::path folder = app_data_base_dir() / app_folder_name;
    make_folder(folder, 0700);
    // A folder made earlier by other means is closed to other users too.
    struct stat status {};
    // Only the user's own folder is changed, and only if group or others have some access: 0755 &
    // 077 leaves 055, so it becomes 0700, while 0700 gives 0 and stays.
    if (stat(folder.c_str(), &status) == 0 && status.st_uid == geteuid() && (status.st_mode & 077) != 0) {
        chmod(folder.c_str(), 0700);
    }
    return folder;
}

std::filesystem::path default_documents_root() {
    if (auto folder = folders_detail::environment_text("QD_DOCUMENTS_DIR")) {
        // With the variable set to "/tmp/d" the root is "/tmp/d/Corvalinde".
        return std::filesystem::path(*folder) / app_folder_name;
    }
    if (auto documents = folders_detail::xdg_documents_folder()) return *documents / app_folder_name;
    return home_dir() / "Documents" / app_folder_name;
}

std::filesystem::path documents_root() {
    {
        std::shared_lock lock(folders_detail::root_lock);
        // The chosen folder is returned as it is, without the application's name added. The copy
        // is made under the lock, which ends with this block, so a slow xdg-user-dir below does
        // not hold up set_documents_root.
        if (folders_detail::chosen_root) return *folders_detail::chosen_root;
    }
    return default_documents_root();
}

void set_documents_root(const std::optional<std::filesystem::path>& folder) {
    std::unique_lock lock(folders_detail::root_lock);
    if (folder && !folder->empty()) {
        folders_detail::chosen_root = *folder;
    } else {
        folders_detail::chosen_root.reset();
    }
}

std::filesystem::path xdg_data_home() {
    if (auto folder = folders_detail::absolute_environment_path("XDG_DATA_HOME")) return *folder;
    return home_dir() / ".local" / "share";
}

std::filesystem::path xdg_config_home() {
    if (auto folder = folders_detail::absolute_environment_path("XDG_CONFIG_HOME")) return *folder;
    return home_dir() / ".config";
}

}  // namespace vq
