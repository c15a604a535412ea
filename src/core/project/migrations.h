#pragma once
// The migration chain that brings an opened project up to date once its
// records are read and validated. Top-ups of the libraries run for every
// file; version migrations only for files older than the current format,
// each changing values whose default changed or telling the user that parts
// are now cut differently. No migration refuses a project.

#include <cstdint>
#include <string>
#include <vector>

#include "i18n/correction.h"

namespace vq {

struct Project;

// The format this version writes.
inline constexpr std::uint32_t current_format_version = 7;

// What the chain tells the user, already in the current language.
struct MigrationReport {
    std::vector<std::string> notices;     // after those of the raw-document step
    std::vector<Correction> corrections;  // after those of the validation

    bool operator==(const MigrationReport&) const = default;
};

// Runs the chain on the project, by its `format_version`: the catalogue
// top-ups and the drawer-runner notice for every file; then, below the
// current format, the drawer, fastener, drilling and 32 mm grid migrations of
// its version. Leaves `format_version` at the current format, so that a saved
// project never goes through the version migrations again.
MigrationReport migrate_project(Project& project);

}  // namespace vq
