/*
 * Brings fasteners and one hinge of a loaded library up to the built-in records, editing the
 * library in place and returning a correction for each record it touches or questions. A fastener
 * is compared first with the current drillings, then with the earlier ones, which decides between
 * leaving it silently, replacing it and only reporting it. Hinges follow, matched by name and by
 * cup depth within a tolerance.
 */
#include "hardware/fixing_upgrade.h"

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "format/language.h"
#include "format/number.h"
#include "hardware/fastener_ops.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "model/default_catalogue.h"
#include "panic.h"

namespace vq {

namespace {

#include "earlier_fixing_drillings.inc"

const EarlierDrillings* earlier_drillings_of(std::string_view name) {
    for (const EarlierDrillings& row : earlier_drillings) {
        if (row.fastener == name) return &row;
    }
    return nullptr;
}

// Returns a reference into `records`, which must outlive its use. A missing name ends in `panic`,
// since the built-in catalogue is expected to hold it.
template <typename Def>
const Def& built_in_named(const std::vector<Def>& records, std::string_view name) {
    for (const Def& record : records) {
        if (record.name == name) return record;
    }
    panic(fill_placeholders("built-in hardware record missing: {}", {name}));
}

// The sizes are compared first because `fastener_ops_equal` looks only at the first `count`
// entries: a list with one more drilling would otherwise pass as equal.
bool same_ops(std::span<const FastenerOp> a, std::span<const FastenerOp> b) {
    return a.size() == b.size() && fastener_ops_equal(a, b, a.size());
}

// The drillings, then the spacing limit when the fastener is spread by one.
std::string kept_text(const FastenerDef& fastener, Language language) {
    std::string text = describe_fastener_ops(fastener.ops);
    if (fastener.rule) {
        if (const auto* spread = std::get_if<PlacementRule::MaxDistance>(&fastener.rule->value)) {
            text += " ; ";
            text += fill_placeholders(translate("{} mm maxi entre deux", language), {format_number(spread->max_step)});
        }
    }
    return text;
}

}  // namespace

std::vector<Correction> upgrade_fixing_drillings(HardwareLibrary& library) {
    const Language language = current_language();
    const HardwareLibrary built_in = default_hardware_library();
    std::vector<Correction> corrections;

    for (FastenerDef& fastener : library.fasteners) {
        const EarlierDrillings* earlier = earlier_drillings_of(fastener.name);
        if (earlier == nullptr) continue;
        const FastenerDef& current = built_in_named(built_in.fasteners, fastener.name);
        // Records already up to date give no correction, so a second run is silent about those
        // replaced, while drillings that match neither list are reported again.
        if (same_ops(fastener.ops, current.ops)) continue;

        // Taken before the drillings are overwritten below, or the correction would show the new
        // ones as what was read.
        std::string read = describe_fastener_ops(fastener.ops);
        std::string_view field;
        if (same_ops(fastener.ops, earlier->ops)) {
            fastener.ops = current.ops;
            fastener.rule = current.rule;
            field = "Perçages de la fixation";
        } else {
            field = "Perçages de la fixation : cotes réglées conservées, à vérifier";
        }
        // `kept_text` runs after the branch above, so it describes what the record now holds in
        // either case.
        corrections.push_back(Correction{.object = translate_compound(fastener.name, language),
                                         .field = std::string(translate(field, language)),
                                         .read = std::move(read),
                                         .kept = kept_text(fastener, language)});
    }

    // Looked up before the loop, so the built-in hinge must exist even if the library has no hinge
    // to correct.
    const double current_cup_depth = built_in_named(built_in.hinges, earlier_hinge).cup_depth;
    for (HingeDef& hinge : library.hinges) {
        if (hinge.name != earlier_hinge) continue;
        // NaN fails the comparison and is left alone.
        if (!(std::fabs(hinge.cup_depth - earlier_cup_depth) < cup_depth_tolerance)) continue;
        hinge.cup_depth = current_cup_depth;
        // The reported depth is the earlier constant, not the hinge's own value, which may differ
        // from it within the tolerance.
        corrections.push_back(Correction{.object = translate_compound(hinge.name, language),
                                         .field = std::string(translate("Profondeur de la cuvette", language)),
                                         .read = format_number(earlier_cup_depth),
                                         .kept = format_number(current_cup_depth)});
    }
    return corrections;
}

}  // namespace vq
