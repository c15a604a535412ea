/*
 * Supplies small building blocks for checking and filling a room layout: findings with a level,
 * usable thresholds, appliances with default sizes, and plan geometry between appliances. The
 * geometric helpers place an appliance through PlanFrame from its position and rotation, so they
 * hold for turned appliances too.
 */
#include "finishing/layout_helpers.h"

#include <cmath>
#include <numbers>

#include "construction/interior_tree.h"
#include "finishing/overlap.h"
#include "format/language.h"
#include "geom/plan_frame.h"
#include "i18n/translate.h"
#include "model/domain_labels.h"

namespace vq {

// Recognises a text by its French beginning or by that beginning in another language, so the
// result does not depend on the current language. The loop starts at 1 because the French text has
// been tested directly.
bool starts_with_translated(std::string_view text, std::string_view french) {
    if (text.starts_with(french)) return true;
    for (int l = 1; l < language_count; ++l) {
        if (text.starts_with(translate(french, static_cast<Language>(l)))) return true;
    }
    return false;
}

// Descends through the splits and stops at the first leaf whose front is not Open.
bool tree_has_front(const Zone& zone) {
    if (const auto* leaf = std::get_if<Leaf>(&zone.content))
        return !std::holds_alternative<LeafFront::Open>(leaf->front.value);
    for (const Part& part : std::get<Split>(zone.content).parts) {
        if (tree_has_front(part.zone)) return true;
    }
    return false;
}

namespace {

BilanFinding plain_finding(std::string message, std::uint32_t element, std::optional<std::uint32_t> second,
                           BilanLevel level) {
    BilanFinding f;
    f.message = std::move(message);
    f.object_id = element;
    f.zone = second;
    f.level = level;
    return f;
}

// The included table fills these fields by position, so their order must match its rows.
struct ApplianceDefaults {
    double width, depth, height, elevation;
    Clearances clearance;
    double cut_width, cut_depth;
    Rgb color;
};

// Rows are looked up by the numeric value of ApplianceKind and must stay in that order.
constexpr ApplianceDefaults appliance_defaults[appliance_kind_count] = {
#include "finishing/default_appliances.inc"
};

}  // namespace

BilanFinding info_finding(std::string message, std::uint32_t element, std::optional<std::uint32_t> second) {
    return plain_finding(std::move(message), element, second, BilanLevel::Info);
}

BilanFinding warning_finding(std::string message, std::uint32_t element, std::optional<std::uint32_t> second) {
    return plain_finding(std::move(message), element, second, BilanLevel::Warning);
}

bool layout_thresholds_consistent(const SeuilsImplantation& s) {
    for (const double v : {s.evier_eau_max, s.lave_vaisselle_evier_max, s.hotte_min, s.hotte_max,
                           s.plan_cote_plaque_min, s.ventilation_sous_plaque, s.isolation_froid_four, s.triangle_min,
                           s.triangle_max, s.plaque_fenetre_recul}) {
        // Zero is allowed. The finiteness test is needed because a NaN would pass the comparison
        // with zero.
        if (!std::isfinite(v) || v < 0) return false;
    }
    return s.hotte_min <= s.hotte_max && s.triangle_min <= s.triangle_max;
}

SeuilsImplantation effective_layout_thresholds(const Project& project) {
    const SeuilsImplantation& s = project.library.hardware.seuils_implantation;
    // One bad value replaces the whole set by the defaults, so limits from two sources are never
    // mixed.
    return layout_thresholds_consistent(s) ? s : SeuilsImplantation{};
}

Appliance default_appliance(std::uint32_t id, ApplianceKind kind) {
    const ApplianceDefaults& d = appliance_defaults[static_cast<int>(kind)];
    Appliance a;
    a.id = id;
    a.kind = kind;
    a.name = std::string(appliance_kind_label(kind));
    a.width = d.width;
    a.depth = d.depth;
    a.height = d.height;
    // The elevation goes into y, the vertical axis; x and z stay at the origin until the appliance
    // is placed.
    a.position = {0, d.elevation, 0};
    a.clearance = d.clearance;
    // A cut width of zero in the table leaves the cutout unset.
    if (d.cut_width > 0) a.cutout = {{d.cut_width, d.cut_depth}};
    a.color = d.color;
    a.integration = kind == ApplianceKind::Dishwasher ? Integration::SemiIntegrable : Integration::Encastrable;
    return a;
}

namespace {

std::array<PlanPoint, 4> appliance_plan_rectangle(const Appliance& a) {
    const PlanFrame f = PlanFrame::of(a.position.x, a.position.z, a.rotation_y_deg);
    // The position is one corner of the footprint, not its centre; the four corners follow in
    // order around it.
    return {f.to_plan(0, 0), f.to_plan(a.width, 0), f.to_plan(a.width, a.depth), f.to_plan(0, a.depth)};
}

}  // namespace

// Returns the index of the first match from the given start, or the list's size when there is
// none. A caller can continue from the index after the result to find further ones.
std::size_t next_hob_under(const std::vector<Appliance>& appliances, std::size_t from, const Appliance& hood) {
    const auto hood_outline = appliance_plan_rectangle(hood);
    for (std::size_t i = from; i < appliances.size(); ++i) {
        const Appliance& a = appliances[i];
        if (a.kind != ApplianceKind::Hob && a.kind != ApplianceKind::Range) continue;
        // The top must lie below the hood's base, with a margin of 1: a top at 900 under a base at
        // 900 passes, one at 901 does not.
        if (!(a.position.y + a.height < hood.position.y + 1)) continue;
        if (footprints_overlap(appliance_plan_rectangle(a), hood_outline, 1)) return i;
    }
    return appliances.size();
}

// Gives the corner position for an object of the given width centred over the appliance, sharing
// its depth and rotation. Unrotated, an appliance 600 wide at x = 1000 has its centre at 1300, so
// an object 900 wide starts at 1300 - 450 = 850. The height is the appliance's top plus the gap.
PointAbove point_above_appliance(const Appliance& a, double width, double above) {
    const PlanFrame f = PlanFrame::of(a.position.x, a.position.z, a.rotation_y_deg);
    const PlanPoint centre = f.to_plan(a.width / 2, a.depth / 2);
    const double d = a.depth;
    return {centre.x - (d / 2 * f.sin_r + width / 2 * f.cos_r), centre.z - (d / 2 * f.cos_r - width / 2 * f.sin_r),
            a.position.y + a.height + above};
}

}  // namespace vq
