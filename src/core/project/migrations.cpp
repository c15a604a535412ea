/*
 * Updates a validated project in place and gathers what the user should be told in one report. The
 * library top-ups come first, then the steps picked by the project's format version. The
 * corrections each step returns are moved to the end of the report's list, so their order there is
 * the order of the steps. parse_project_file then adds both lists after its own.
 */
#include "project/migrations.h"

#include <iterator>
#include <optional>
#include <utility>

#include "format/language.h"
#include "format/text_ops.h"
#include "hardware/fixing_upgrade.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/library_updates.h"
#include "model/project.h"
#include "project/catalogue_topups.h"
#include "project/drawer_migrations.h"
#include "project/fixing_migrations.h"

namespace vq {

namespace {

void append(std::vector<Correction>& to, std::vector<Correction> from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

// Runs on every open: what the library lacks of today's built-in catalogue.
void top_up_libraries(Project& project, MigrationReport& report) {
    MaterialLibrary& library = project.library;
    const double rate = market_rate_per_euro(library.pricing.currency);
    fill_missing_categories(library.panels);
    add_missing_fasteners(library.hardware, rate);
    add_missing_hinges_and_accessories(library.hardware, rate);
    // The update stands even when the return below skips the notice: a project without drawers
    // still gets its runners brought up to date.
    const std::vector<std::string> changed = update_drawer_runners(library.hardware, rate);

    // Only worth telling when some drawer is priced and drilled differently.
    if (changed.empty() || !any_cabinet_has_drawers(project)) return;
    const Language language = current_language();
    std::vector<std::string> names;
    for (const std::string& name : changed) names.push_back(translate_compound(name, language));
    report.notices.push_back(
        fill_placeholders(translate("Coulisses de tiroir propres à chaque système ({}) : prix au devis mis à jour, "
                                    "façades des coffres bois sans perçage de coulisse.",
                                    language),
                          {join_with_separator(names, ", ")}));
}

}  // namespace

MigrationReport migrate_project(Project& project) {
    MigrationReport report;
    // Runs before the version steps, so those that take the hardware library work on the topped-up
    // one.
    top_up_libraries(project, report);

    const std::uint32_t version = project.format_version;
    if (version < current_format_version) {
        // Format 3 gets both this notice and the drawer box corrections below, format 4 the
        // corrections alone, formats 5 and 6 neither.
        if (version < 4) {
            if (std::optional<std::string> notice = drawer_bottom_notice(project)) {
                report.notices.push_back(std::move(*notice));
            }
        }
        if (version <= 4) append(report.corrections, drawer_box_corrections(project));
        // From here on, the steps run for every format below the current one, with no narrower
        // test.
        append(report.corrections, migrate_undermount_prep(project));
        append(report.corrections, migrate_ball_bearing_clearance(project));
        append(report.corrections, migrate_metal_boxes(project));
        append(report.corrections, rename_cam_fastener(project.library.hardware.fasteners, project.cabinets));
        append(report.corrections, upgrade_fixing_drillings(project.library.hardware));
        append(report.corrections, system32_origin_corrections(project.cabinets));
    }
    project.format_version = current_format_version;
    return report;
}

}  // namespace vq
