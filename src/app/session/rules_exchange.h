#pragma once
// The commands of the business rules window's toolbar on the open project:
// every rule back to its built-in value, and the rules written to or read
// from an exchange file. Each gives the status line it leaves.

#include <filesystem>
#include <optional>
#include <string>

#include "model/project.h"

namespace vq {

struct RulesStatus {
    std::string text;  // translated
    bool error = false;

    bool operator==(const RulesStatus&) const = default;
};

// "Tout réinitialiser": each of the 33 rules takes its built-in value; the
// other settings of the hardware library keep theirs.
RulesStatus reset_all_rules(Project& project);

// Writes the exchange file of the project's rules at `path` in one write
// (no temporary file): "Règles exportées : {}", or "Export impossible ({}).
// Choisissez un autre dossier." with the system's error.
RulesStatus export_rules_file(const Project& project, const std::filesystem::path& path);

// Reads the file as UTF-8 text and applies it all or nothing: "{} règles
// importées." or "{} règles importées ; ignorées (inconnues) : {}."; the
// importer's refusal, or "Fichier de règles illisible ({}). …" when the file
// cannot be read as UTF-8 text, with the project unchanged.
RulesStatus import_rules_file(Project& project, const std::filesystem::path& path);

// The same two behind their file dialogs (the libraries' folder, one "JSON"
// filter, the proposed name "regles_metier.json" for the export); none when
// the dialog was cancelled, which changes nothing.
std::optional<RulesStatus> export_rules_with_dialog(const Project& project);
std::optional<RulesStatus> import_rules_with_dialog(Project& project);

}  // namespace vq
