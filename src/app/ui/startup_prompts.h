#pragma once
// The two questions of the first start: whether project files should open
// in this program ("Fichiers .quorde"), and whether the files found in the
// former folders should move into the user folder ("Dossiers Corvalinde").
// At most one shows in a frame, and none over the welcome screen; the
// migration comes first.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/state/folder_migration.h"

namespace vq {

struct App;

enum class AssociationAnswer : std::uint8_t { No = 0, Yes = 1 };

std::optional<AssociationAnswer> association_prompt_body();
std::optional<MigrationAnswer> migration_prompt_body(const FolderMigrationPlan& plan,
                                                     const std::filesystem::path& root);

// After an answer: the flags set and saved (the association registered for
// "Oui, associer"; the files placed and their notice for the migration).
void finish_association_prompt(App& app, AssociationAnswer answer);
void finish_migration_prompt(App& app, MigrationAnswer answer);

// The prompt due this frame, drawn in its window, and its answer carried out.
void show_startup_prompts(App& app);

}  // namespace vq
