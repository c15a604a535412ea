#pragma once
// The files of outdated folders that start-up offers to move into the
// documents root's folders: the lowercase folders of earlier versions under
// the application folder and the default documents root, and the former
// product's documents folder. Only the plan is made here; the interface
// offers it and carries it out.

#include <cstddef>
#include <filesystem>
#include <optional>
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

}  // namespace vq
