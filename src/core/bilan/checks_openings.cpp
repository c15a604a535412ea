/*
 * Finds openings of the same wall that overlap and turns each pair into a warning. Sizes are first
 * brought within the wall and the room, so the comparison works on the held extents and not on the
 * raw values. The pairs carry positions in the room's list, which the warnings use to fetch the
 * openings again, so that list must not change in between. A separate helper fills message
 * templates one placeholder at a time.
 */
#include "bilan/checks_openings.h"

#include <algorithm>
#include <cmath>

#include "bilan/checks_common.h"
#include "bilan/design_report.h"
#include "finishing/overlap.h"
#include "finishing/walls.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/translate.h"
#include "model/project.h"
#include "room/room_model.h"

namespace vq {

namespace checks_openings_impl {

// An opening's extent along its wall and in height, held within the wall and
// the room with bounds of 100 mm.
struct HeldOpening {
    double from = 0;
    double to = 0;
    double bottom = 0;
    double top = 0;
};

// Width is settled before offset and sill before height, since each second value depends on the
// first. On a 3000 mm wall, a 900 mm opening at 2500 is moved to 2100–3000. The inner std::max
// calls keep each upper bound from falling below its lower one, which std::clamp requires; a 60 mm
// wall therefore still gives a 100 mm opening at offset 0.
HeldOpening held_opening(const Opening& o, double wall, double room_height) {
    const double width = std::clamp(o.width, 100.0, std::max(wall, 100.0));
    const double offset = std::clamp(o.offset, 0.0, std::max(wall - width, 0.0));
    const double sill = std::clamp(o.sill, 0.0, std::max(room_height - 100, 0.0));
    const double height = std::clamp(o.height, 100.0, std::max(room_height - sill, 100.0));
    return {offset, offset + width, sill, sill + height};
}

// Returns the French word untranslated; the caller translates it.
std::string_view opening_kind_word(OpeningKind kind) {
    switch (kind) {
        case OpeningKind::Door:
            return "Porte";
        case OpeningKind::Window:
            return "Fenêtre";
        case OpeningKind::Passage:
            return "Passage";
    }
    return "Passage";
}

}  // namespace checks_openings_impl

using namespace checks_openings_impl;

// Starting j after i gives each pair once, with the smaller position first.
std::vector<OpeningOverlap> overlapping_openings(const Room& room) {
    std::vector<OpeningOverlap> pairs;
    const std::vector<Opening>& openings = room.openings;
    for (std::size_t i = 0; i < openings.size(); ++i) {
        const double wall = wall_length(room, openings[i].wall);
        const HeldOpening a = held_opening(openings[i], wall, room.height);
        std::size_t met = 0;
        // The cap counts overlaps found, not openings compared, and restarts for each first
        // opening.
        for (std::size_t j = i + 1; j < openings.size() && met < most_meetings_told; ++j) {
            if (openings[j].wall != openings[i].wall) continue;
            const HeldOpening b = held_opening(openings[j], wall, room.height);
            const double along = std::min(a.to, b.to) - std::max(a.from, b.from);
            const double high = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
            // Openings that only touch are not a pair. Extents 500–1400 and 1300–2200 share 100
            // mm, which is recorded if their heights also share more than 1 mm.
            if (along > 1 && high > 1) {
                pairs.push_back({i, j, along});
                ++met;
            }
        }
    }
    return pairs;
}

std::vector<BilanFinding> check_overlapping_openings(const Project& project) {
    if (!project.room) return {};
    const Room& room = *project.room;
    const Language language = current_language();
    std::vector<BilanFinding> found;
    for (const OpeningOverlap& pair : overlapping_openings(room)) {
        const Opening& first = room.openings[pair.first];
        const Opening& second = room.openings[pair.second];
        std::string message = check_message(
            "Ouvertures n° {} ({}) et n° {} ({}) : elles se chevauchent sur {} mm, {}. Décaler l'une des deux ou en "
            "supprimer une.",
            {std::to_string(pair.first + 1), translate(opening_kind_word(first.kind), language),
             std::to_string(pair.second + 1), translate(opening_kind_word(second.kind), language),
             rounded_number(pair.overlap), wall_display_name(room.outline.size(), first.wall)});
        // The ids are positions counted from 0, whereas the message numbers the openings from 1.
        // The finding itself names no object.
        const std::uint32_t ids[] = {static_cast<std::uint32_t>(pair.first), static_cast<std::uint32_t>(pair.second)};
        found.push_back(tag_warning(check_finding(std::move(message), std::nullopt, BilanLevel::Warning),
                                    "ouvertures_chevauchantes", ids));
    }
    return found;
}

// Calling it again on the result fills the next placeholder: "{} sur {}" with "A" gives "A sur
// {}". The search restarts from the beginning, so a value that itself holds "{}" would be filled
// next.
std::string fill_first_placeholder(std::string_view template_text, std::string_view value) {
    const std::size_t at = template_text.find("{}");
    if (at == std::string_view::npos) return std::string(template_text);
    std::string filled(template_text.substr(0, at));
    filled += value;
    filled += template_text.substr(at + 2);
    return filled;
}

}  // namespace vq
