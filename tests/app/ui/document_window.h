#pragma once
// What the window tests of the documents share: the project they open,
// "Cuisine Martin" with two base units ("Bas 600" and "Bas 400", 820 mm high,
// 560 deep), and the environment of a run that exports one file.

#include <filesystem>
#include <fstream>
#include <string>

#include "app/session/project_files.h"
#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "project/project_writer.h"
#include "templates/cabinet_templates.h"

namespace vq::test {

// The kitchen saved in the documents folder of `use_test_folders`; its file,
// or an empty path when it could not be written.
inline std::filesystem::path write_martin_kitchen(const std::filesystem::path& folder, const std::string& client = {}) {
    const std::filesystem::path project = folder / "documents" / "Corvalinde" / "Cuisine Martin.quorde";
    std::filesystem::create_directories(project.parent_path());
    Project kitchen = new_project_document("Cuisine Martin", MarketRegion::France);
    kitchen.info.client_name = client;
    kitchen.cabinets.push_back(cabinet_from_template(CabinetTemplate::base_doors, 1, "Bas 600", 600, 820, 560, 100));
    kitchen.cabinets.push_back(cabinet_from_template(CabinetTemplate::base_doors, 2, "Bas 400", 400, 820, 560, 100));
    if (!write_project(kitchen, project)) return {};
    return project;
}

// The settings of a start in French straight on the project: no home
// screen, no question about the file association, the guide already seen;
// `more` adds members to the settings (", \"niveau\": \"pro\"" for instance).
inline void write_quiet_start_settings(const std::filesystem::path& folder, const std::string& more = {}) {
    const std::filesystem::path app_folder = folder / "app" / "Corvalinde";
    std::filesystem::create_directories(app_folder);
    std::ofstream(app_folder / "settings.json")
        << R"({"lang": "fr", "show_home": false, "assoc_asked": true, "folders_migrated": true,)"
        << R"( "ancien_nom_migre": true)" << more << "}";
    std::ofstream(app_folder / "guide_vu") << "1";
}

// For the script: the project to open as PROJECT, the file every file dialog
// answers with as PDF, and the texts each frame draws recorded at T.
inline void export_run_environment(ScopedEnvironment& environment, const std::filesystem::path& folder,
                                   const std::filesystem::path& project, const std::filesystem::path& pdf) {
    answer_file_dialogs_with(environment, folder, pdf);
    environment.set("PROJECT", project.string());
    environment.set("PDF", pdf.string());
    record_drawn_texts(environment, folder);
}

// Script functions of the documents' window tests, those of
// `drawn_texts_prelude` and: `start_on_project` starts "$PROGRAM" on "$PROJECT" in the background, sets
// `pid` and the window's `id`, and waits for its first frames;
// `documents_tab` opens the Documents tab with Ctrl+8 and waits until its
// costing is whole, failing when it never is. Until the nesting is done the
// costing shows one waiting row per material; its full table then moves
// everything below it, so nothing there is clicked before.
inline const std::string documents_tab_prelude = std::string(drawn_texts_prelude) + R"sh(
start_on_project() {
  "$PROGRAM" "$PROJECT" & pid=$!
  id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
  aside; settle
}
documents_tab() { xdotool key ctrl+8; drawn "Prix de revient des matériaux"; }
)sh";

}  // namespace vq::test
