#pragma once
// The files of outdated folders that start-up offers to move into the
// documents root's folders: the lowercase folders of earlier versions under
// the application folder and the default documents root, and the former
// product's documents folder. Only the plan is made here; the interface
// offers it and carries it out.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/folders.h"
#include "app/shell/settings.h"

namespace vq {

struct FolderMove {
    std::filesystem::path source;
    std::filesystem::path target;

    bool operator==(const FolderMove&) const = default;
};

struct FolderMigrationPlan {
    std::vector<FolderMove> moves;
    std::vector<std::pair<std::filesystem::path, DialogKind>> sources;
    std::size_t project_files = 0;

    bool operator==(const FolderMigrationPlan&) const = default;
};

// Every regular file under the folder (links not followed), in a stable order.
std::vector<std::filesystem::path> list_files_recursive(const std::filesystem::path& folder);

// Whether two paths name the same existing file or folder.
bool same_location(const std::filesystem::path& a, const std::filesystem::path& b);

// The plan for the settings' flags: without `folders_migrated`, the folders
// "projets", "exports", "rendus", "extensions" of the application folder and
// "projets", "exports", "rendus", "bibliotheques" of the default documents
// root; without `ancien_nom_migre`, the six folders of the former product's
// documents folder beside the default documents root. A source is used when
// it is a real folder and not its target; each of its files moves to the same
// relative path under the documents root's folder of its kind. None when
// nothing is to move.
std::optional<FolderMigrationPlan> plan_folder_migration(const Settings& settings);

// The user's answer to the offer.
enum class MigrationAnswer : std::uint8_t { Move = 0, Copy = 1, Leave = 2 };

struct MigrationOutcome {
    std::size_t placed = 0;
    std::size_t already_present = 0;  // left where they were: never overwritten
    std::size_t failed = 0;

    bool operator==(const MigrationOutcome&) const = default;
};

// Carries the answer out: both migration flags of the settings are set and,
// unless the answer is to leave the files, each file whose destination does
// not exist yet is moved or copied there (its folder made as needed); after a
// move the recent projects point to the new places. One file that fails is
// counted and the others are still handled. The settings are not saved here.
MigrationOutcome carry_out_folder_migration(Settings& settings, const FolderMigrationPlan& plan,
                                            MigrationAnswer answer);

// "{} fichiers placés dans {} ; {} déjà présents laissés en place ; {} échecs."
// in the current language, with the documents root.
std::string folder_migration_notice(const MigrationOutcome& outcome, const std::filesystem::path& root);

}  // namespace vq
