#include "app/session/appliance_edits.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "finishing/layout_helpers.h"
#include "finishing/walls.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "model/domain_labels.h"
#include "room/appliance_additions.h"
#include "room/appliance_moves.h"
#include "room/appliance_walls.h"

namespace vq {

namespace appliance_edits {

constexpr StandardApplianceSize dishwasher_sizes[] = {
    {"60 cm", 598, 550, 815}, {"60 cm XXL", 598, 550, 865}, {"45 cm", 448, 550, 815}};
constexpr StandardApplianceSize oven_sizes[] = {{"60 cm", 595, 548, 595}, {"45 cm", 595, 548, 455}};
constexpr ApplianceColourPreset colour_presets[] = {{"Inox", Rgb{0.78f, 0.79f, 0.80f}},
                                                    {"Blanc", Rgb{0.95f, 0.95f, 0.94f}},
                                                    {"Noir", Rgb{0.10f, 0.10f, 0.11f}},
                                                    {"Anthracite", Rgb{0.25f, 0.26f, 0.28f}}};

std::string_view current_label(ApplianceKind kind) {
    return translate(appliance_kind_label(kind), current_language());
}

}  // namespace appliance_edits

std::span<const StandardApplianceSize> standard_appliance_sizes(ApplianceKind kind) {
    if (kind == ApplianceKind::Dishwasher) return appliance_edits::dishwasher_sizes;
    if (kind == ApplianceKind::Oven) return appliance_edits::oven_sizes;
    return {};
}

std::span<const ApplianceColourPreset> appliance_colour_presets() { return appliance_edits::colour_presets; }

void change_appliance_kind(Appliance& appliance, ApplianceKind kind) {
    if (appliance.kind == kind) return;
    Appliance changed = default_appliance(appliance.id, kind);
    changed.position = appliance.position;
    changed.rotation_y_deg = appliance.rotation_y_deg;
    changed.name = appliance.name == appliance_edits::current_label(appliance.kind)
                       ? std::string(appliance_edits::current_label(kind))
                       : appliance.name;
    appliance = std::move(changed);
}

void set_appliance_cutout(Appliance& appliance, bool on) {
    if (on) {
        appliance.cutout = {{appliance.width - 30, appliance.depth - 30}};
    } else {
        appliance.cutout.reset();
    }
}

std::vector<std::pair<std::uint16_t, std::string>> appliance_wall_buttons(const Project& project) {
    std::vector<std::pair<std::uint16_t, std::string>> walls;
    if (!project.room) return walls;
    const std::size_t corners = project.room->outline.size();
    if (corners >= 3) {
        for (std::size_t i = 0; i < corners && i <= 0xffff; ++i) {
            walls.emplace_back(static_cast<std::uint16_t>(i), fill_placeholders("M{}", {std::to_string(i + 1)}));
        }
    } else {
        for (std::uint16_t i = 0; i < 4; ++i) walls.emplace_back(i, cardinal_name(i));
    }
    return walls;
}

void apply_appliance_action(Session& session, std::uint32_t appliance_id, const ApplianceAction& action) {
    auto& appliances = session.project.appliances;
    const auto found = std::find_if(appliances.begin(), appliances.end(),
                                    [&](const Appliance& a) { return a.id == appliance_id; });
    if (found == appliances.end()) return;
    switch (action.kind) {
        case ApplianceAction::Kind::PlaceAgainstWall:
            place_appliance_against_wall(session.project, appliance_id, action.wall);
            return;
        case ApplianceAction::Kind::ResetDefaults: {
            const Appliance defaults = default_appliance(found->id, found->kind);
            found->width = defaults.width;
            found->depth = defaults.depth;
            found->height = defaults.height;
            found->clearance = defaults.clearance;
            found->cutout = defaults.cutout;
            return;
        }
        case ApplianceAction::Kind::Duplicate: {
            Appliance copy = *found;
            std::uint32_t largest = 0;
            for (const Appliance& a : appliances) largest = std::max(largest, a.id);
            copy.id = largest + 1;
            copy.name = translate_and_fill("{} (copie)", {found->name});
            const double turn = found->rotation_y_deg * std::numbers::pi / 180;
            const double step = found->width + 20;
            const double x = found->position.x + std::cos(turn) * step;
            const double z = found->position.z - std::sin(turn) * step;
            copy.position = V3{x, found->position.y, z};
            appliances.push_back(copy);
            if (const auto landed = move_appliance(session.project, copy.id, x, z, true)) {
                appliances.back().position = *landed;
            }
            session.selected_appliance = copy.id;
            return;
        }
        case ApplianceAction::Kind::Delete:
            std::erase_if(appliances, [&](const Appliance& a) { return a.id == appliance_id; });
            session.selected_appliance.reset();
            return;
    }
}

void after_appliance_edit(Session& session, const Appliance& before) {
    const auto& appliances = session.project.appliances;
    const auto found = std::find_if(appliances.begin(), appliances.end(),
                                    [&](const Appliance& a) { return a.id == before.id; });
    if (found == appliances.end()) return;
    const auto integrated = [](const Appliance& a) {
        return a.kind == ApplianceKind::Dishwasher && a.integration != Integration::Encastrable;
    };
    if (integrated(*found) && !integrated(before)) extend_generated_plinths(session.project);
}

}  // namespace vq
