/*
 * Merges the records of a library file into the project's library, converting their prices with
 * one factor settled at the start. Each list is wrapped in an index of its names, which decides
 * whether a record is appended, put in place of an older one or skipped. Sheets and edge bands
 * report all three outcomes, hardware only its additions. The file is read only: prices are
 * changed on copies, which are then moved into the library.
 */
#include "costing/library_merge.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "materials/library_prices.h"
#include "materials/library_updates.h"
#include "project/missing_materials.h"

namespace vq {

namespace {

// Which of the three happened to a record merged into a list.
enum class MergeOutcome { added, replaced, skipped };

// A list of named records with the place of the first record of each name:
// a merged record replaces that one, is skipped, or is appended. A file of
// many thousand materials is thus merged in one pass over it, where a search
// through the growing list for each record would take minutes.
template <class Record>
class NamedList {
public:
    explicit NamedList(std::vector<Record>& list) : list_(list) {
        // emplace ignores a name it already holds, so with duplicates in the list the first one's
        // place is kept and later ones are never replaced. Places are indices because appending
        // may move the records in memory.
        places_.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) places_.emplace(list[i].name, i);
    }

    MergeOutcome merge(Record record, bool replace) {
        // Registers the name at the place just past the end, which is right only because the
        // record is appended straight after. A known name leaves the map as it is and returns its
        // existing place. The name is copied into the map before the record is moved.
        const auto [place, added] = places_.emplace(record.name, list_.size());
        if (added) {
            list_.push_back(std::move(record));
            return MergeOutcome::added;
        }
        if (!replace) return MergeOutcome::skipped;
        list_[place->second] = std::move(record);
        return MergeOutcome::replaced;
    }

private:
    // The list must not be changed by other code while this object is in use, or the stored places
    // would no longer fit.
    std::vector<Record>& list_;
    std::unordered_map<std::string, std::size_t> places_;
};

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

// The scale sets the decimals kept: with 100, 12.346 becomes 1235 / 100 = 12.35; with 1000, three
// decimals stay.
double round_merged_price(double price, double scale) { return std::round(price * scale) / scale; }

template <class Record>
std::uint64_t merge_hardware_list(std::vector<Record>& into, std::vector<Record>& from, bool replace) {
    NamedList<Record> list(into);
    std::uint64_t added = 0;
    // Records are moved out of the source list, so the caller has to pass a copy it no longer
    // needs.
    for (Record& r : from) {
        if (list.merge(std::move(r), replace) == MergeOutcome::added) ++added;
    }
    return added;
}

}  // namespace

LibraryMergeReport merge_library_file(MaterialLibrary& library, const LibraryFile& file,
                                      const LibraryMergeOptions& options) {
    LibraryMergeReport report;
    const Currency project_currency = library.pricing.currency;
    // Equal currencies come first, so a rate given in the options is then ignored. The indicative
    // factor goes through the euro: 1.1 project units and 0.8 file units per euro give 1.1 / 0.8 =
    // 1.375.
    if (file.currency == project_currency)
        report.price_factor = 1;
    else if (options.rate)
        report.price_factor = *options.rate;
    else
        report.price_factor = market_rate_per_euro(project_currency) / market_rate_per_euro(file.currency);
    const double f = report.price_factor;

    NamedList<PanelMaterial> panels(library.panels);
    for (const PanelMaterial& imported : file.panels) {
        PanelMaterial copy = imported;
        copy.price_per_m2 = round_merged_price(copy.price_per_m2 * f, 100);
        copy.excluded = false;
        count_merge_outcome(report.panels, panels.merge(std::move(copy), options.replace));
    }
    NamedList<EdgeMaterial> edges(library.edges);
    for (const EdgeMaterial& imported : file.edges) {
        EdgeMaterial copy = imported;
        copy.price_per_m = round_merged_price(copy.price_per_m * f, 1000);
        count_merge_outcome(report.edges, edges.merge(std::move(copy), options.replace));
    }
    if (options.include_hardware && file.hardware) {
        // A working copy is needed because the prices are scaled in place and the records then
        // moved out, while the file is const.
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
    // These three prices are overwritten whenever they are requested and present; the replace
    // option has no say here.
    if (options.include_machining && file.machining) {
        library.machining.groove_per_m = file.machining->groove_per_m * f;
        library.machining.rebate_per_m = file.machining->rebate_per_m * f;
        library.machining.calibrage_per_m = file.machining->calibrage_per_m * f;
    }
    return report;
}

}  // namespace vq
