#include "i18n/placeholders.h"
#include "export/documents/cutting_plan_pages.h"

#include <cstdint>
#include <string>
#include <vector>

#include "export/documents/cutting_plan_sheet_page.h"
#include "export/documents/pages_apart.h"
#include "i18n/compound.h"
#include "format/language.h"
#include "parallel.h"
#include "project/core_error.h"

namespace vq {

namespace cutting_plan_pages_detail {

// One sheet page to draw: a layout of new sheets or an offcut standing for one.
struct SheetPage {
    const NestingResult* plan = nullptr;
    std::size_t layout_index = 0;
    const SheetLayout* layout = nullptr;
    std::uint32_t identical_sheets = 1;
};

// The offcut as a sheet of its own, raw and usable alike.
NestingResult offcut_sheet(const NestingResult& plan, const OffcutUse& offcut) {
    const std::string location = offcut.location.empty() ? std::string() : " (" + offcut.location + ")";
    NestingResult as_sheet;
    as_sheet.material = translate_and_fill(
        "{} — chute du stock n° {}{}",
        {translate_compound(plan.material, current_language()), std::to_string(offcut.offcut_id), location});
    as_sheet.sheet_length = offcut.length;
    as_sheet.sheet_width = offcut.width;
    as_sheet.usable_length = offcut.length;
    as_sheet.usable_width = offcut.width;
    as_sheet.thickness = plan.thickness;
    as_sheet.price_per_m2 = plan.price_per_m2;
    as_sheet.mass_per_m2 = plan.mass_per_m2;
    as_sheet.time_limited = plan.time_limited;
    return as_sheet;
}

}  // namespace cutting_plan_pages_detail

void cutting_plan_pages(pdf::PdfDocument& document, std::span<const NestingResult> plans,
                        const NestingSettings& settings) {
    namespace d = cutting_plan_pages_detail;
    std::size_t offcut_count = 0;
    for (const NestingResult& plan : plans) offcut_count += plan.offcut_uses.size();
    std::vector<NestingResult> offcuts;
    offcuts.reserve(offcut_count);
    std::vector<d::SheetPage> sheets;
    for (const NestingResult& plan : plans) {
        for (std::size_t i = 0; i < plan.sheets.size(); ++i) {
            sheets.push_back({&plan, i, &plan.sheets[i].layout, plan.sheets[i].count});
        }
        for (const OffcutUse& offcut : plan.offcut_uses) {
            offcuts.push_back(d::offcut_sheet(plan, offcut));
            sheets.push_back({&offcuts.back(), 0, &offcut.layout, 1});
        }
    }
    // Each page starts a new page: drawn apart side by side on the machine's
    // threads (in the calling thread's language), then appended in order.
    std::vector<PagesApart> pages(sheets.size());
    const std::uint8_t language = language_override();
    for_each_index_in_parallel(sheets.size(), 2, [&](std::size_t i) {
        set_language_override(language);
        const d::SheetPage& sheet = sheets[i];
        pages[i] = draw_pages_apart(document, [&](pdf::PdfDocument& apart) {
            cutting_plan_sheet_page(apart, *sheet.plan, sheet.layout_index, *sheet.layout, sheet.identical_sheets,
                                    settings);
        });
    });
    for (PagesApart& drawn : pages) append_pages_apart(document, std::move(drawn));
}

}  // namespace vq
