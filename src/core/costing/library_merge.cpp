#include "costing/library_merge.h"

#include <algorithm>
#include <cmath>

#include "materials/library_prices.h"
#include "materials/library_updates.h"
#include "project/missing_materials.h"

namespace vq {

namespace {

// Finds the record of that name in the list and replaces it, keeps it, or
// appends the new one. Returns which of the three happened.
enum class MergeOutcome { added, replaced, skipped };

template <class Record>
MergeOutcome merge_named_record(std::vector<Record>& list, Record record, bool replace) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const Record& r) { return r.name == record.name; });
    if (found == list.end()) {
        list.push_back(std::move(record));
        return MergeOutcome::added;
    }
    if (!replace) return MergeOutcome::skipped;
    *found = std::move(record);
    return MergeOutcome::replaced;
}

void count_merge_outcome(MergeCounts& counts, MergeOutcome outcome) {
    switch (outcome) {
        case MergeOutcome::added:
            ++counts.added;
            break;
        case MergeOutcome::replaced:
            ++counts.replaced;
            break;
        case MergeOutcome::skipped:
            ++counts.skipped;
            break;
    }
}

double round_merged_price(double price, double scale) { return std::round(price * scale) / scale; }

template <class Record>
std::uint64_t merge_hardware_list(std::vector<Record>& into, std::vector<Record>& from, bool replace) {
    std::uint64_t added = 0;
    for (Record& r : from) {
        if (merge_named_record(into, std::move(r), replace) == MergeOutcome::added) ++added;
    }
    return added;
}

}  // namespace

LibraryMergeReport merge_library_file(MaterialLibrary& library, const LibraryFile& file,
                                      const LibraryMergeOptions& options) {
    LibraryMergeReport report;
    const Currency project_currency = library.pricing.currency;
    if (file.currency == project_currency)
        report.price_factor = 1;
    else if (options.rate)
        report.price_factor = *options.rate;
    else
        report.price_factor = market_rate_per_euro(project_currency) / market_rate_per_euro(file.currency);
    const double f = report.price_factor;

    for (const PanelMaterial& imported : file.panels) {
        PanelMaterial copy = imported;
        copy.price_per_m2 = round_merged_price(copy.price_per_m2 * f, 100);
        copy.excluded = false;
        count_merge_outcome(report.panels, merge_named_record(library.panels, std::move(copy), options.replace));
    }
    for (const EdgeMaterial& imported : file.edges) {
        EdgeMaterial copy = imported;
        copy.price_per_m = round_merged_price(copy.price_per_m * f, 1000);
        const bool known = find_edge_material(library.edges, copy.name) != nullptr;
        if (!known) {
            library.edges.push_back(std::move(copy));
            ++report.edges.added;
        } else if (options.replace) {
            upsert_edge_material(library, std::move(copy));
            ++report.edges.replaced;
        } else {
            ++report.edges.skipped;
        }
    }
    if (options.include_hardware && file.hardware) {
        HardwareLibrary copy = clone_hardware_library(*file.hardware);
        visit_hardware_prices(copy, [f](std::string, double& price) { price *= f; });
        HardwareLibrary& hw = library.hardware;
        report.hardware_added += merge_hardware_list(hw.fasteners, copy.fasteners, options.replace);
        report.hardware_added += merge_hardware_list(hw.hinges, copy.hinges, options.replace);
        report.hardware_added += merge_hardware_list(hw.accessories, copy.accessories, options.replace);
        report.hardware_added += merge_hardware_list(hw.shelf_pins, copy.shelf_pins, options.replace);
        report.hardware_added += merge_hardware_list(hw.runners, copy.runners, options.replace);
        report.hardware_added += merge_hardware_list(hw.sliding, copy.sliding, options.replace);
        report.hardware_added += merge_hardware_list(hw.handles, copy.handles, options.replace);
    }
    if (options.include_machining && file.machining) {
        library.machining.groove_per_m = file.machining->groove_per_m * f;
        library.machining.rebate_per_m = file.machining->rebate_per_m * f;
        library.machining.calibrage_per_m = file.machining->calibrage_per_m * f;
    }
    return report;
}

}  // namespace vq
