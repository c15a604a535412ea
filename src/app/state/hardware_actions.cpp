/*
 * Edits the hardware catalogue and the cabinet fields that refer to it. Those references are plain
 * names rather than indices or pointers, so deletion first searches the cabinets for the name, and
 * renaming rewrites the matching fields in the same call. The list functions take indices chosen
 * while the page was drawn, and ignore those out of range. They apply changes in a fixed order,
 * which decides what a later index or count refers to. The remaining functions convert typed
 * values, supply starting values and work out which fitting rows and which runner to show.
 */
#include "app/state/hardware_actions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

#include "construction/drawer_systems.h"
#include "construction/interior_tree.h"
#include "i18n/placeholders.h"
#include "templates/runner_switch.h"
#include "format/number.h"
#include "i18n/translate.h"

namespace vq {

namespace hardware_actions_detail {

// An absent field matches no name, not even an empty one.
bool names(const std::optional<std::string>& field, std::string_view name) { return field && *field == name; }

// Every zone of the tree, the root first, mutable.
void for_each_zone(Zone& zone, const std::function<void(Zone&)>& visit) {
    // The zone is visited before its content is examined, so the walk descends into whatever the
    // visitor leaves there.
    visit(zone);
    if (auto* split = std::get_if<Split>(&zone.content)) {
        for (Part& part : split->parts) for_each_zone(part.zone, visit);
    }
}

// The doors and sliding fronts of a cabinet's interior.
void for_each_door(Cabinet& cabinet, const std::function<void(Door&)>& visit) {
    for_each_zone(cabinet.root, [&](Zone& zone) {
        if (auto* leaf = std::get_if<Leaf>(&zone.content)) {
            if (auto* door = std::get_if<Door>(&leaf->front.value)) visit(*door);
        }
    });
}

// Sliding fronts sit in two places: as the front of a leaf, or on a split, where one set covers
// several parts. A search of the leaves alone would miss the second kind.
void for_each_sliding(Cabinet& cabinet, const std::function<void(Sliding&)>& visit) {
    for_each_zone(cabinet.root, [&](Zone& zone) {
        if (auto* leaf = std::get_if<Leaf>(&zone.content)) {
            if (auto* sliding = std::get_if<Sliding>(&leaf->front.value)) visit(*sliding);
        } else if (auto* split = std::get_if<Split>(&zone.content)) {
            if (split->sliding) visit(*split->sliding);
        }
    });
}

// Read-only counterpart of for_each_door that stops at the first match. A zone that is not a leaf
// must hold a Split, otherwise std::get throws.
bool door_names_hinge(const Zone& zone, std::string_view name) {
    if (const auto* leaf = std::get_if<Leaf>(&zone.content)) {
        const auto* door = std::get_if<Door>(&leaf->front.value);
        return door && names(door->hinge, name);
    }
    for (const Part& part : std::get<Split>(zone.content).parts) {
        if (door_names_hinge(part.zone, name)) return true;
    }
    return false;
}

// The copy goes to the end, so the indices of existing entries, including a pending deletion, keep
// their meaning.
template <typename Def>
void duplicate_with_suffix(std::vector<Def>& list, std::optional<std::size_t> index) {
    if (!index || *index >= list.size()) return;
    Def copy = list[*index];
    copy.name += " (copie)";
    list.push_back(std::move(copy));
}

// Duplicating comes first and stands even when the deletion is refused. With one entry and both
// requests at 0, the copy lands at 1, then entry 0 is erased and the copy remains.
template <typename Def>
std::optional<std::string> apply_named(std::vector<Def>& list, const ListRequests& requests,
                                       std::span<const Cabinet> cabinets, std::string_view refusal) {
    duplicate_with_suffix(list, requests.duplicate);
    if (!requests.remove || *requests.remove >= list.size()) return std::nullopt;
    const std::size_t index = *requests.remove;
    // The test covers all four fitting fields and the doors' own hinges, whatever the family of
    // the list, so an equal name used in another family also blocks the deletion.
    if (hardware_name_in_use(list[index].name, cabinets)) return translated(refusal);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return std::nullopt;
}

void rename_field(std::optional<std::string>& field, std::string_view old_name, const std::string& new_name) {
    if (names(field, old_name)) field = new_name;
}

template <typename Def>
bool name_taken(const std::vector<Def>& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(), [&](const Def& def) { return def.name == name; });
}

// A name another entry of the family bears is refused: the cabinets that
// name either entry would all find the first of the two.
template <typename Def>
std::expected<bool, std::string> rename_in(std::vector<Def>& list, std::size_t index, const std::string& new_name,
                                           std::string& old_name, bool& shared) {
    // False means nothing changed, and old_name is then left unset; the caller must not go on to
    // rewrite references.
    if (index >= list.size() || list[index].name == new_name) return false;
    if (name_taken(list, new_name)) return std::unexpected(translate_and_fill("« {} » existe déjà.", {new_name}));
    old_name = list[index].name;
    list[index].name = new_name;
    // Tested after the entry has taken its new name, so a match can only be another entry.
    // Duplicating one entry twice, for instance, gives two with the same name.
    shared = name_taken(list, old_name);
    return true;
}

// Where `followed` stands once `remove` is taken out of the list.
std::optional<std::size_t> after_removal(std::optional<std::size_t> followed, std::optional<std::size_t> removed) {
    // Entries behind the removed one shift down: following 3 while 1 is removed gives 2, following
    // 1 while 3 is removed stays 1.
    if (!followed || !removed) return followed;
    if (*removed == *followed) return std::nullopt;
    return *removed < *followed ? *followed - 1 : *followed;
}

// A stable sort by `key` under the total order of doubles; the new index of
// the entry that stood at `followed`.
template <typename T, typename Key>
std::optional<std::size_t> sort_following(std::vector<T>& items, std::optional<std::size_t> followed, Key key) {
    // Indices are sorted instead of the items, so the followed entry can be recognised afterwards.
    // Keys 900, 600, 1200 give the order 1, 0, 2; an entry followed at 0 ends at 1.
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // strong_order also ranks NaN, for which a plain less-than would break the ordering the sort
    // requires. All keys are read here, before the items are moved from.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return std::strong_order(key(items[a]), key(items[b])) < 0; });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    std::optional<std::size_t> place;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (followed && order[i] == *followed) place = i;
        sorted.push_back(std::move(items[order[i]]));
    }
    items = std::move(sorted);
    return place;
}

}  // namespace hardware_actions_detail

using namespace hardware_actions_detail;

// A single match in any cabinet is enough; the door search runs only when none of the cabinet's
// four fields matches.
bool hardware_name_in_use(std::string_view name, std::span<const Cabinet> cabinets) {
    return std::any_of(cabinets.begin(), cabinets.end(), [&](const Cabinet& cabinet) {
        const FittingStyle& f = cabinet.fittings;
        return names(f.fastener, name) || names(f.hinge, name) || names(f.shelf_pin, name) ||
               names(f.runner, name) || door_names_hinge(cabinet.root, name);
    });
}

bool drawer_system_in_use(std::string_view name, std::span<const Cabinet> cabinets) {
    return std::any_of(cabinets.begin(), cabinets.end(), [&](const Cabinet& cabinet) {
        const std::vector<const Drawer*> drawers = collect_drawers(cabinet.root);
        return std::any_of(drawers.begin(), drawers.end(),
                           [&](const Drawer* drawer) { return names(drawer->slide_system, name); });
    });
}

std::optional<std::string> apply_list_requests(std::vector<FastenerDef>& list, const ListRequests& requests,
                                               std::span<const Cabinet> cabinets) {
    // The French sentence is the translation key; apply_named translates it only when it refuses.
    return apply_named(list, requests, cabinets, "Cette fixation est utilisée par un meuble.");
}

std::optional<std::string> apply_list_requests(std::vector<HingeDef>& list, const ListRequests& requests,
                                               std::span<const Cabinet> cabinets) {
    return apply_named(list, requests, cabinets, "Cette charnière est utilisée par un meuble.");
}

std::optional<std::string> apply_list_requests(std::vector<ShelfPinDef>& list, const ListRequests& requests,
                                               std::span<const Cabinet> cabinets) {
    return apply_named(list, requests, cabinets, "Ce taquet est utilisé par un meuble.");
}

std::optional<std::string> apply_list_requests(std::vector<RunnerDef>& list, const ListRequests& requests,
                                               std::span<const Cabinet> cabinets) {
    return apply_named(list, requests, cabinets, "Cette coulisse est utilisée par un meuble.");
}

std::optional<std::string> apply_list_requests(std::vector<DrawerSystemDef>& list, const ListRequests& requests,
                                               std::span<const Cabinet> cabinets) {
    if (requests.duplicate && *requests.duplicate < list.size()) {
        DrawerSystemDef copy = list[*requests.duplicate];
        // Unlike the other lists, the copy stores its name already translated into the current
        // language, so a later change of language starts from that text.
        copy.name = translated(copy.name) + " (" + translated("copie") + ")";
        list.push_back(std::move(copy));
    }
    if (!requests.remove || *requests.remove >= list.size()) return std::nullopt;
    const std::size_t index = *requests.remove;
    const bool metal = list[index].metal_box;
    // The count includes the entry itself and any copy appended just above. Duplicating and
    // deleting the only metal system in one request therefore passes this test with a count of 2.
    const auto same_kind =
        std::count_if(list.begin(), list.end(), [&](const DrawerSystemDef& d) { return d.metal_box == metal; });
    if (same_kind <= 1) return translated("Gardez au moins un système de chaque type (coffre métal, coffre bois).");
    if (drawer_system_in_use(list[index].name, cabinets)) {
        return translated("Ce système de tiroir est utilisé par un meuble.");
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return std::nullopt;
}

std::expected<bool, std::string> rename_hardware_entry(Project& project, HardwareFamily family, std::size_t index,
                                                       const std::string& new_name) {
    HardwareLibrary& hardware = project.library.hardware;
    std::string old_name;
    bool shared = false;
    std::expected<bool, std::string> renamed = false;
    switch (family) {
        case HardwareFamily::Fastener: renamed = rename_in(hardware.fasteners, index, new_name, old_name, shared); break;
        case HardwareFamily::Hinge: renamed = rename_in(hardware.hinges, index, new_name, old_name, shared); break;
        case HardwareFamily::ShelfPin: renamed = rename_in(hardware.shelf_pins, index, new_name, old_name, shared); break;
        case HardwareFamily::Runner: renamed = rename_in(hardware.runners, index, new_name, old_name, shared); break;
        case HardwareFamily::Sliding: renamed = rename_in(hardware.sliding, index, new_name, old_name, shared); break;
    }
    // Covers a refusal, no change, and a former name still borne by another entry. In the last
    // case the result is true although no reference is touched.
    if (!renamed || !*renamed || shared) return renamed;
    for (Cabinet& cabinet : project.cabinets) {
        FittingStyle& f = cabinet.fittings;
        switch (family) {
            case HardwareFamily::Fastener: rename_field(f.fastener, old_name, new_name); break;
            case HardwareFamily::Hinge:
                rename_field(f.hinge, old_name, new_name);
                // A door can name its own hinge apart from the cabinet's, so both levels have to
                // follow the rename.
                for_each_door(cabinet, [&](Door& door) { rename_field(door.hinge, old_name, new_name); });
                break;
            case HardwareFamily::ShelfPin: rename_field(f.shelf_pin, old_name, new_name); break;
            case HardwareFamily::Runner: rename_field(f.runner, old_name, new_name); break;
            case HardwareFamily::Sliding:
                for_each_sliding(cabinet, [&](Sliding& sliding) { rename_field(sliding.track, old_name, new_name); });
                break;
        }
    }
    // Drawer systems belong to the library rather than to a cabinet, so their runner names are
    // updated once, outside the cabinet loop.
    if (family == HardwareFamily::Runner) {
        for (DrawerSystemDef& system : hardware.drawer_systems) rename_field(system.runner, old_name, new_name);
    }
    return true;
}

// Removal, addition and sorting run in that order, so a new tier builds on the last row left after
// the removal.
std::optional<std::size_t> finish_tier_list(std::vector<HingeTier>& tiers, std::optional<std::size_t> remove, bool add,
                                            double min, double max, std::optional<std::size_t> followed) {
    if (followed && *followed >= tiers.size()) followed.reset();
    // The last remaining tier is kept. The followed index is adjusted only inside this branch,
    // since a removal that does not happen shifts nothing.
    if (remove && *remove < tiers.size() && tiers.size() > 1) {
        tiers.erase(tiers.begin() + static_cast<std::ptrdiff_t>(*remove));
        followed = after_removal(followed, remove);
    }
    if (add) {
        if (tiers.empty()) {
            tiers.emplace_back(std::min(1.25 * min, max), 3u);
        } else {
            // The count field stops at 20 hinges: a new tier never asks for more.
            tiers.emplace_back(std::min(1.25 * tiers.back().first, max), std::min(tiers.back().second + 1, 20u));
        }
    }
    return sort_following(tiers, followed, [](const HingeTier& tier) { return tier.first; });
}

std::optional<std::size_t> finish_span_rows(std::vector<SpanRow>& rows, std::optional<std::size_t> remove, bool add,
                                            std::optional<std::size_t> followed) {
    // An index beyond the list is dropped before any edit; otherwise it could come to designate
    // the row appended below.
    if (followed && *followed >= rows.size()) followed.reset();
    if (remove && *remove < rows.size() && rows.size() > 1) {
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(*remove));
        followed = after_removal(followed, remove);
    }
    if (add) {
        if (rows.empty()) {
            rows.push_back(SpanRow{.thickness = 19, .spans = {800, 700, 600}});
        } else {
            // Copied before the push, and the spans stay as they are: after a 19 mm row comes a 22
            // mm row with the same spans.
            SpanRow next = rows.back();
            next.thickness += 3;
            rows.push_back(next);
        }
    }
    return sort_following(rows, followed, [](const SpanRow& row) { return row.thickness; });
}

// The cast relies on the enumerators standing in the same order as the alternatives of the rule's
// variant; reordering one side alone would make the kinds disagree.
RuleKind rule_kind(const PlacementRule& rule) { return static_cast<RuleKind>(rule.value.index()); }

void choose_rule_kind(PlacementRule& rule, RuleKind kind) {
    // Picking the current kind again must not reset values already entered.
    if (rule_kind(rule) == kind) return;
    switch (kind) {
        case RuleKind::Fixed: rule.value = PlacementRule::Fixed{.first = 80, .last = 80, .step = 128}; break;
        case RuleKind::Multiple: rule.value = PlacementRule::Multiple{.first = 32, .last = 32, .step = 32}; break;
        case RuleKind::MaxDistance:
            rule.value = PlacementRule::MaxDistance{.first = 80, .last = 80, .max_step = 235};
            break;
        case RuleKind::Unique: rule.value = PlacementRule::Unique{.from = RuleOrigin::Center, .distance = 0}; break;
    }
}

// The match is exact and against the French names, so a renamed or translated system gets 0.
double default_max_load(std::string_view name) {
    if (name == "Coulisse à billes") return 45;
    if (name == "Coffre métal préfabriqué" || name == "Coulisse invisible sous tiroir") return 30;
    return 0;
}

// Pieces that do not read as a positive number are dropped silently: "250 ; abc ; 350,5" gives 250
// and 350.5. Order and duplicates are kept.
std::optional<std::vector<double>> parse_number_list(std::string_view text) {
    std::vector<double> values;
    std::size_t start = 0;
    // The bound is inclusive so that the piece after a final separator is handled too. When no
    // separator is left, end is the text size and the next start lies beyond it, which ends the
    // loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        std::string piece;
        const std::string_view raw = text.substr(start, end - start);
        for (std::size_t i = 0; i < raw.size(); ++i) {
            // Spaces are skipped inside a number as well, so "1 200" reads as 1200.
            if (raw[i] == ' ') continue;
            if (raw.substr(i, 2) == "\xC2\xA0") {  // no-break space
                // The loop adds one more step, so the whole multi-byte character is skipped; a
                // leftover byte would make the piece unreadable.
                ++i;
                continue;
            }
            if (raw.substr(i, 3) == "\xE2\x80\xAF") {  // narrow no-break space
                i += 2;
                continue;
            }
            piece += raw[i] == ',' ? '.' : raw[i];
        }
        if (!piece.empty()) {
            char* stop = nullptr;
            const double value = std::strtod(piece.c_str(), &stop);
            // The number must use up the whole piece, which rejects "300mm". The other tests
            // reject infinity, NaN, zero and negative values.
            if (stop == piece.c_str() + piece.size() && std::isfinite(value) && value > 0) values.push_back(value);
        }
        start = end + 1;
    }
    if (values.empty()) return std::nullopt;
    return values;
}

// Uses the separator that parse_number_list splits on; an empty list gives an empty text.
std::string number_list_text(std::span<const double> values) {
    std::string text;
    for (const double value : values) {
        if (!text.empty()) text += " ; ";
        text += format_number(value);
    }
    return text;
}

bool cabinet_hangs(const Cabinet& cabinet) {
    const double base = cabinet.placement.position.y;
    // Both limits matter: a base of 300 with a height of 700 hangs, while a height of exactly 1500
    // stands whatever the base.
    return base >= 300 && cabinet.height < 1500;
}

// Two pairs exclude each other: shelf-pin row or system 32, and hanging or feet. Exactly one of
// each pair is shown.
FittingRows fitting_rows(const Cabinet& cabinet, bool pro) {
    const bool hangs = cabinet_hangs(cabinet);
    return {.mitre = cabinet.priority == CarcassPriority::Mitre,
            .slope = std::holds_alternative<Roof::Slope>(cabinet.roof.value),
            .pin_row = !cabinet.fittings.system32,
            .system32 = cabinet.fittings.system32.has_value(),
            .hanging = hangs,
            .feet = !hangs,
            .door_pilots = pro};
}

// Only the first collected drawer decides, even if others use different systems. Its box type is
// passed along with the name, which may be absent, to look up the system.
RunnerShown runner_shown(const Cabinet& cabinet, const HardwareLibrary& hardware) {
    const std::vector<const Drawer*> drawers = collect_drawers(cabinet.root);
    if (drawers.empty()) return {cabinet.fittings.runner, false};
    const Drawer& first = *drawers.front();
    const bool metal = std::holds_alternative<DrawerSystem::Prefab>(first.system.value);
    const std::optional<std::string_view> name =
        first.slide_system ? std::optional<std::string_view>(*first.slide_system) : std::nullopt;
    const DrawerSystemDef system = find_drawer_system(hardware.drawer_systems, name, metal);
    // The system's runner comes first and the cabinet's own is the fallback. If neither exists,
    // drawer_form is false even though there are drawers.
    std::optional<std::string> runner = system.runner ? system.runner : cabinet.fittings.runner;
    const bool drawer_form = runner.has_value();
    return {std::move(runner), drawer_form};
}

std::optional<std::string> choose_cabinet_runner(Cabinet& cabinet, const HardwareLibrary& hardware,
                                                 const std::optional<std::string>& runner) {
    // This is the same test that decides what the row shows, so the choice is written where the
    // shown value comes from. A cabinet with drawers but no runner found also takes this path and
    // receives its own field.
    if (!runner_shown(cabinet, hardware).drawer_form) {
        cabinet.fittings.runner = runner;
        return std::nullopt;
    }
    auto switched = set_cabinet_runner(cabinet, hardware, runner);
    if (switched) return std::nullopt;
    // Translated first, then filled, so the arguments go into the translated sentence and are not
    // part of the lookup key.
    return fill_placeholders(translated(switched.error().text), switched.error().args);
}

void set_system32(FittingStyle& fittings, bool present) {
    // Cleared in both cases, so asking for it while it is already present returns every value to
    // its starting one.
    fittings.system32.reset();
    if (present) {
        fittings.system32 = System32{.pitch = 32, .front_offset = 37, .rear_offset = 37, .first = 32, .diameter = 5,
                                     .depth = 12};
    }
}

}  // namespace vq
