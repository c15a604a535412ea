#include "app/shell/folders.h"

#include <array>

#include <nlohmann/json.hpp>

#include "format/dates.h"
#include "format/text_ops.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "i18n/rejection_messages.h"
#include "json/json_out.h"
#include "json/text_reader.h"
#include "platform/folders.h"
#include "platform/text_file.h"

namespace vq {

BackupAndJournalDirs backup_and_journal_dirs() { return {app_data_dir() / "secours", documents_root() / "journal"}; }

std::string_view user_subfolder_name(DialogKind kind) {
    static constexpr std::string_view names[] = {"Projets",       "Exports", "Rendus",
                                                 "Bibliothèques", "Décor",   "Extensions"};
    const auto index = static_cast<std::size_t>(kind);
    return index < std::size(names) ? names[index] : names[0];
}

nlohmann::json user_folders_json() {
    const std::filesystem::path root = documents_root();
    const auto below = [&](DialogKind kind) { return (root / user_subfolder_name(kind)).string(); };
    return {{"root", root.string()},
            {"projects", below(DialogKind::Projects)},
            {"exports", below(DialogKind::Exports)},
            {"renders", below(DialogKind::Renders)},
            {"libraries", below(DialogKind::Libraries)},
            {"decor", below(DialogKind::Decor)},
            {"extensions", below(DialogKind::Extensions)}};
}

std::expected<std::filesystem::path, std::error_code> user_subfolder(DialogKind kind) {
    const std::filesystem::path folder = documents_root() / user_subfolder_name(kind);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return std::unexpected(error);
    return folder;
}

std::expected<std::filesystem::path, std::string> unique_file_path(const std::filesystem::path& folder,
                                                                   std::string_view name) {
    return unique_file_path(folder, FileNameParts{{}, {}, std::string(name)});
}

std::expected<std::filesystem::path, std::string> unique_file_path(const std::filesystem::path& folder,
                                                                   const FileNameParts& parts) {
    const std::string name = fitted_file_name(parts);
    // The system reads a name up to its first zero byte: every candidate
    // would be the same cut-short name, found taken again and again.
    if (auto refusal = control_character_refusal(folder.string(), true)) return std::unexpected(std::move(*refusal));
    if (auto refusal = control_character_refusal(parts.head + parts.middle + parts.tail, true)) {
        return std::unexpected(std::move(*refusal));
    }
    const auto taken = [](const std::filesystem::path& candidate) {
        std::error_code error;
        return std::filesystem::exists(std::filesystem::symlink_status(candidate, error));
    };
    if (!taken(folder / name)) return folder / name;
    // The number goes before the extension; when the tail is too short to
    // hold the extension, the whole name is taken as the tail.
    FileNameParts base = parts;
    std::string extension = std::filesystem::path(parts.head + parts.middle + parts.tail).extension().string();
    if (extension.size() > base.tail.size()) base = FileNameParts{{}, {}, parts.head + parts.middle + parts.tail};
    base.tail.resize(base.tail.size() - extension.size());
    const auto numbered = [&](std::uint64_t n) {
        FileNameParts candidate = base;
        candidate.tail += " (" + std::to_string(n) + ")" + extension;
        return folder / fitted_file_name(candidate);
    };
    const auto n = first_free_number(free_file_number_limit, [&](std::uint64_t k) { return taken(numbered(k)); });
    if (!n) {
        return std::unexpected(fill_placeholders("Aucun nom libre pour « {} » dans {} : les noms jusqu'à « {} » sont tous pris.",
                                                 {name, folder.string(), numbered(free_file_number_limit).filename().string()}));
    }
    return numbered(*n);
}

std::filesystem::path project_exports_dir(std::string_view project_name) {
    return documents_root() / "Exports" / fitted_file_name({safe_file_name(project_name), {}, {}}, longest_file_name);
}

FileNameParts export_file_parts(std::string_view project_name, std::string_view document, std::string_view date,
                                std::string_view extension) {
    FileNameParts parts{safe_file_name(project_name), {}, " - "};
    if (!trim_white_space(document).empty()) parts.middle = " - " + safe_file_name(document);
    parts.tail += date;
    parts.tail += '.';
    parts.tail += extension;
    return parts;
}

std::string export_file_name(std::string_view project_name, std::string_view document, std::string_view date,
                             std::string_view extension) {
    return fitted_file_name(export_file_parts(project_name, document, date, extension));
}

FileDialogOptions default_export_path(std::string_view project_name, std::string_view document,
                                      std::string_view extension) {
    FileDialogOptions options;
    options.start_folder = project_exports_dir(project_name);
    std::error_code error;
    std::filesystem::create_directories(options.start_folder, error);
    // Without a free name the dialog proposes the plain one, and asks before replacing it.
    const FileNameParts parts = export_file_parts(project_name, document, today_iso_date(), extension);
    const auto free = unique_file_path(options.start_folder, parts);
    const std::string name = fitted_file_name(parts);
    options.file_name = free ? free->filename().string() : name;
    return options;
}

FileDialogOptions exports_dir(std::string_view project_name) {
    FileDialogOptions options;
    options.start_folder = project_exports_dir(project_name);
    std::error_code error;
    std::filesystem::create_directories(options.start_folder, error);
    return options;
}

std::filesystem::path remembered_folders_path() { return app_data_dir() / "derniers_dossiers.json"; }

namespace folders_detail {

// The member of each dialog kind in the file, in kind order.
constexpr std::array<std::string_view, 6> remembered_keys{"projects",  "exports", "renders",
                                                          "libraries", "decor",   "extensions"};

std::string remembered_key(DialogKind kind) { return std::string(remembered_keys[static_cast<std::size_t>(kind)]); }

// The kind's folder in `folders`: its named member, else the number of the
// kind, under which earlier versions of the program kept it.
const nlohmann::json* remembered_member(const nlohmann::json& folders, DialogKind kind) {
    for (const std::string& key : {remembered_key(kind), std::to_string(static_cast<int>(kind))}) {
        if (const auto found = folders.find(key); found != folders.end()) return &*found;
    }
    return nullptr;
}

}  // namespace folders_detail

std::optional<std::filesystem::path> remembered_folder(DialogKind kind) {
    const auto text = read_text_file(remembered_folders_path());
    if (!text) return std::nullopt;
    auto folders = parse_json_text(*text);
    if (!folders || !folders->is_object()) return std::nullopt;
    const nlohmann::json* found = folders_detail::remembered_member(*folders, kind);
    if (found == nullptr || !found->is_string() || found->get_ref<const std::string&>().empty()) return std::nullopt;
    return std::filesystem::path(found->get<std::string>());
}

void remember_folder(DialogKind kind, const std::filesystem::path& chosen) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::is_directory(chosen, error) ? chosen : chosen.parent_path();
    if (folder.empty()) return;
    const std::filesystem::path file = remembered_folders_path();
    nlohmann::json folders = nlohmann::json::object();
    if (const auto text = read_text_file(file)) {
        if (auto read = parse_json_text(*text); read && read->is_object()) folders = std::move(*read);
    }
    // Every kind under its named member, those read under a number too.
    for (std::size_t k = 0; k < folders_detail::remembered_keys.size(); ++k) {
        const auto other = static_cast<DialogKind>(k);
        if (const nlohmann::json* kept = folders_detail::remembered_member(folders, other)) {
            nlohmann::json value = *kept;
            folders[folders_detail::remembered_key(other)] = std::move(value);
        }
        folders.erase(std::to_string(k));
    }
    folders[folders_detail::remembered_key(kind)] = folder.string();
    json::JsonOut out;
    out.begin_object();
    for (const auto& [key, value] : folders.items()) {
        if (!value.is_string()) continue;
        out.key(key);
        out.string(value.get_ref<const std::string&>());
    }
    out.end_object();
    // A folder whose name is not UTF-8 cannot be kept in JSON.
    if (out.fault()) return;
    const std::string text = out.take();
    replace_text_file(file, text);
}

void set_dialog_start_folder(FileDialogOptions& options, DialogKind kind) {
    std::error_code error;
    if (auto remembered = remembered_folder(kind); remembered && std::filesystem::is_directory(*remembered, error)) {
        options.start_folder = *remembered;
        return;
    }
    if (auto folder = user_subfolder(kind)) {
        options.start_folder = *folder;
    } else {
        options.start_folder = documents_root() / user_subfolder_name(kind);
    }
}

std::optional<std::filesystem::path> pick_path(FileDialogMode mode, const FileDialogOptions& options) {
    std::optional<std::filesystem::path> chosen = run_file_dialog(mode, options);
    if (!chosen) return std::nullopt;
    if (auto refusal = control_character_refusal(chosen->string(), false)) {
        message_box("Corvalinde", *refusal);
        return std::nullopt;
    }
    return chosen;
}

bool names_a_file(const std::filesystem::path& path) {
    const std::filesystem::path name = path.filename();
    return !name.empty() && name != "." && name != "..";
}

std::optional<std::filesystem::path> pick_save_path(const FileDialogOptions& options) {
    FileDialogOptions asked = options;
    for (;;) {
        std::optional<std::filesystem::path> chosen = pick_path(FileDialogMode::SaveFile, asked);
        if (!chosen || !names_a_file(*chosen) || options.filters.empty() ||
            options.filters.front().extensions.empty()) {
            return chosen;
        }
        const std::string extension = to_lower_case(chosen->extension().string());
        for (const FileFilter& filter : options.filters) {
            for (const std::string& offered : filter.extensions) {
                if (extension == "." + to_lower_case(offered)) return chosen;
            }
        }
        *chosen += "." + options.filters.front().extensions.front();
        // The dialog asked before replacing the name as typed, not the one
        // the extension makes: a file of that name is shown in the dialog
        // again, which asks before it is replaced.
        std::error_code error;
        if (!std::filesystem::exists(*chosen, error)) return chosen;
        asked.start_folder = chosen->parent_path();
        asked.file_name = chosen->filename().string();
    }
}

std::optional<std::filesystem::path> pick_folder(const FileDialogOptions& options) {
    return pick_path(FileDialogMode::PickFolder, options);
}

namespace folders_detail {

// The path made absolute with its existing part resolved, links included,
// and the rest kept as written, lexically normal. A link at the end that
// leads to nothing yet is followed too: a file written there lands where it
// leads.
std::filesystem::path canonical_form(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) absolute = path;
    // As the system does, a chain of links is followed only so far.
    for (int links = 0; links < 40; ++links) {
        const std::filesystem::file_status status = std::filesystem::symlink_status(absolute, error);
        if (error || !std::filesystem::is_symlink(status) || std::filesystem::exists(absolute, error)) break;
        const std::filesystem::path target = std::filesystem::read_symlink(absolute, error);
        if (error) break;
        absolute = target.is_absolute() ? target : absolute.parent_path() / target;
    }
    std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
    if (error) resolved = absolute;
    return resolved.lexically_normal();
}

// Whether the folder's components, both resolved, start the path's: a
// proper start, or also the whole of it when `itself` counts.
bool lies_in(const std::filesystem::path& path, const std::filesystem::path& folder, bool itself) {
    for (const std::filesystem::path& part : path) {
        if (part == "..") return false;
    }
    // Resolved, a link inside the folder that points out of it (a script or
    // a model placed by hand) is judged by where it leads. Names are compared
    // as the system compares them: with case, on the file systems here.
    const std::filesystem::path inner = folders_detail::canonical_form(path);
    const std::filesystem::path outer = folders_detail::canonical_form(folder);
    auto a = inner.begin();
    for (auto b = outer.begin(); b != outer.end(); ++b) {
        if (b->empty()) continue;
        if (a == inner.end() || *a != *b) return false;
        ++a;
    }
    while (a != inner.end() && a->empty()) ++a;
    return itself || a != inner.end();
}

}  // namespace folders_detail

bool path_is_within(const std::filesystem::path& path, const std::filesystem::path& folder) {
    return folders_detail::lies_in(path, folder, false);
}

bool path_is_within_or_is(const std::filesystem::path& path, const std::filesystem::path& folder) {
    return folders_detail::lies_in(path, folder, true);
}

}  // namespace vq
