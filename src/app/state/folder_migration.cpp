/*
 * Builds a list of file moves from outdated folders, then carries it out once an answer is given.
 * Planning only reads the disk and the two settings flags; carrying out changes files, recent
 * project paths and those flags in memory. Every target is computed at planning time but checked
 * for existence just before its file is handled, so a plan that has gone stale still overwrites
 * nothing found at that check. A per-file error ends up in a counter and does not stop the loop.
 */
#include "app/state/folder_migration.h"

#include <algorithm>
#include <string_view>

#include "app/shell/startup.h"
#include "format/language.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "platform/folders.h"

namespace vq {

namespace fs = std::filesystem;

// A missing or unreadable folder gives an empty list. An error while advancing ends the walk, and
// the files found so far are still returned. Sorting removes the dependence on directory order,
// which the file system does not guarantee.
std::vector<fs::path> list_files_recursive(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        std::error_code status_error;
        // is_regular_file follows links, so a link to a file passes it; the second test is what
        // keeps links out.
        if (it->is_regular_file(status_error) && !it->is_symlink(status_error)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A path that does not exist makes the answer false, so a target folder not created yet counts as
// a different place.
bool same_location(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

namespace folder_migration_detail {

// symlink_status looks at the entry itself, so a link to a folder is rejected and its contents are
// never planned for moving.
bool is_real_folder(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(fs::symlink_status(folder, error));
}

bool is_old_project_file(const fs::path& path) {
    const std::string extension = to_lower_case(path.extension().string());
    return extension == ".quorde" || extension == ".gwproj" || extension == ".vqproj";
}

struct Source {
    fs::path folder;
    DialogKind kind;
    bool former_product;
};

// Sub-folders are kept: "a/b.vqproj" under the source becomes "a/b.vqproj" under the target. An
// existing source is recorded even when it holds no file. Project files are counted by folder for
// the former product, by extension in any folder otherwise.
void add_source(FolderMigrationPlan& plan, const Source& source, const fs::path& root) {
    const fs::path target = root / fs::path(std::string(user_subfolder_name(source.kind)));
    if (!is_real_folder(source.folder) || same_location(source.folder, target)) return;
    plan.sources.emplace_back(source.folder, source.kind);
    for (const fs::path& file : list_files_recursive(source.folder)) {
        plan.moves.push_back({file, target / file.lexically_relative(source.folder)});
        const bool project = source.former_product ? source.kind == DialogKind::Projects : is_old_project_file(file);
        if (project) ++plan.project_files;
    }
}

}  // namespace folder_migration_detail

std::optional<FolderMigrationPlan> plan_folder_migration(const Settings& settings) {
    using namespace folder_migration_detail;
    std::vector<Source> sources;
    const fs::path default_root = default_documents_root();
    if (!settings.folders_migrated) {
        const fs::path app_folder = app_data_dir();
        for (const auto& [name, kind] : {std::pair{"projets", DialogKind::Projects}, {"exports", DialogKind::Exports},
                                         {"rendus", DialogKind::Renders}, {"extensions", DialogKind::Extensions}}) {
            sources.push_back({app_folder / name, kind, false});
        }
        for (const auto& [name, kind] : {std::pair{"projets", DialogKind::Projects}, {"exports", DialogKind::Exports},
                                         {"rendus", DialogKind::Renders}, {"bibliotheques", DialogKind::Libraries}}) {
            sources.push_back({default_root / name, kind, false});
        }
    }
    const fs::path root = documents_root();
    if (!settings.ancien_nom_migre) {
        const fs::path former = default_root.parent_path() / std::string(former_app_folder_name);
        // When the documents root is the former folder itself, its sub-folders would be their own
        // targets.
        if (is_real_folder(former) && !same_location(former, root)) {
            for (const DialogKind kind : {DialogKind::Projects, DialogKind::Exports, DialogKind::Renders,
                                          DialogKind::Libraries, DialogKind::Decor, DialogKind::Extensions}) {
                sources.push_back({former / fs::path(std::string(user_subfolder_name(kind))), kind, true});
            }
        }
    }
    FolderMigrationPlan plan;
    // Source order decides clashes. Two sources of one kind can plan the same target; once the
    // earlier file is placed, the later one is counted as already present.
    for (const Source& source : sources) add_source(plan, source, root);
    if (plan.moves.empty()) return std::nullopt;
    return plan;
}

MigrationOutcome carry_out_folder_migration(Settings& settings, const FolderMigrationPlan& plan,
                                            MigrationAnswer answer) {
    // Set before anything else, so leaving the files or failing on some also ends the offer: with
    // both flags set the planner gathers no source.
    settings.folders_migrated = true;
    settings.ancien_nom_migre = true;
    MigrationOutcome outcome;
    if (answer == MigrationAnswer::Leave) return outcome;
    for (const FolderMove& move : plan.moves) {
        std::error_code error;
        // exists follows links and reports false for a dangling one; is_symlink catches that case,
        // so the link is not replaced.
        if (fs::exists(move.target, error) || fs::is_symlink(move.target, error)) {
            ++outcome.already_present;
            continue;
        }
        fs::create_directories(move.target.parent_path(), error);
        // A failure to create the folder is dropped here because the rename or copy that follows
        // then fails and is counted.
        error.clear();
        if (answer == MigrationAnswer::Move) {
            fs::rename(move.source, move.target, error);
            if (error) {
                // Another file system: copy, then remove the source.
                error.clear();
                if (fs::copy_file(move.source, move.target, fs::copy_options::none, error) && !error) {
                    // The target is complete by now, so a source that cannot be removed still
                    // counts as placed.
                    fs::remove(move.source, error);
                    error.clear();
                } else {
                    error = std::make_error_code(std::errc::io_error);
                }
            }
            if (!error) {
                for (std::string& recent : settings.recent) {
                    // Compared as path text, because the source no longer exists and same_location
                    // could not match it.
                    if (fs::path(recent) == move.source) recent = move.target.string();
                }
            }
        } else {
            fs::copy_file(move.source, move.target, fs::copy_options::none, error);
        }
        if (error) {
            ++outcome.failed;
        } else {
            ++outcome.placed;
        }
    }
    return outcome;
}

std::string folder_migration_notice(const MigrationOutcome& outcome, const std::filesystem::path& root) {
    return fill_placeholders(translate("{} fichiers placés dans {} ; {} déjà présents laissés en place ; {} échecs.",
                                       current_language()),
                             {std::to_string(outcome.placed), root.string(), std::to_string(outcome.already_present),
                              std::to_string(outcome.failed)});
}

}  // namespace vq
