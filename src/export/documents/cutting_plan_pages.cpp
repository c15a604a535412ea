/*
 * Turns nesting results into page drawings, one closure per page, which can be drawn apart and
 * later joined in order. New sheets and stock offcuts both end in `cutting_plan_sheet_page`; an
 * offcut is first dressed up as a sheet of its own size.
 */
#include "export/documents/cutting_plan_pages.h"

#include <string>

#include "export/documents/cutting_plan_sheet_page.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "format/language.h"
#include "project/core_error.h"

namespace vq {

std::vector<pdf::PageDrawing> cutting_plan_drawings(std::span<const NestingResult> plans,
                                                    const NestingSettings& settings) {
    std::vector<pdf::PageDrawing> drawings;
    for (const NestingResult& plan : plans) {
        for (std::size_t i = 0; i < plan.sheets.size(); ++i) {
            // `i` is captured by value because the loop variable is gone by the time the page is
            // drawn. The plan and the settings are held by reference to the caller's objects.
            drawings.push_back([&plan, i, &settings](pdf::PdfDocument& document) {
                cutting_plan_sheet_page(document, plan, i, plan.sheets[i].layout, plan.sheets[i].count, settings);
            });
        }
        for (const OffcutUse& offcut : plan.offcut_uses) {
            drawings.push_back([&plan, &offcut, &settings](pdf::PdfDocument& document) {
                // The brackets belong to the location and vanish with it: offcut 12 stored at "R3"
                // ends in "n° 12 (R3)", without a location in "n° 12".
                const std::string location = offcut.location.empty() ? std::string() : " (" + offcut.location + ")";
                // The offcut stands for the sheet, raw and usable alike.
                NestingResult as_sheet;
                as_sheet.material = translate_and_fill("{} — chute du stock n° {}{}",
                                                       {translate_compound(plan.material, current_language()),
                                                        std::to_string(offcut.offcut_id), location});
                as_sheet.sheet_length = offcut.length;
                as_sheet.sheet_width = offcut.width;
                // The usable size must be exactly the sheet size: the page compares the two to
                // decide that there is no edge trim, and would otherwise plan trimming cuts with
                // the settings' trim.
                as_sheet.usable_length = offcut.length;
                as_sheet.usable_width = offcut.width;
                as_sheet.thickness = plan.thickness;
                as_sheet.price_per_m2 = plan.price_per_m2;
                as_sheet.mass_per_m2 = plan.mass_per_m2;
                as_sheet.time_limited = plan.time_limited;
                // The layout is passed on its own, so `as_sheet.sheets` stays empty. Index 0 is
                // titled plan 1, and a count of 1 leaves out the note on identical sheets.
                cutting_plan_sheet_page(document, as_sheet, 0, offcut.layout, 1, settings);
            });
        }
    }
    return drawings;
}

void cutting_plan_pages(pdf::PdfDocument& document, std::span<const NestingResult> plans,
                        const NestingSettings& settings) {
    // The temporary list of drawings is consumed within this call, so the plans and settings need
    // to live no longer than it.
    pdf::append_drawn_side_by_side(document, cutting_plan_drawings(plans, settings));
}

}  // namespace vq
