#include "materials/offcut_stock.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "format/number.h"
#include "i18n/placeholders.h"
#include "json/json_out.h"
#include "model/item_ids.h"

namespace vq {

std::expected<std::uint32_t, std::string> admit_offcut(std::vector<Offcut>& stock, std::string_view material,
                                                       double length, double width, std::string_view location,
                                                       std::string_view origin) {
    const bool finite = std::isfinite(length) && std::isfinite(width);
    if (!finite || std::min(length, width) < min_stock_offcut_side) {
        const std::string minimum = format_number(min_stock_offcut_side);
        return std::unexpected(translate_and_fill(
            "Chute de {} × {} mm : trop petite pour le stock (au moins {} × {} mm). Jetez-la ou utilisez-la en "
            "tasseau.",
            {format_number(length), format_number(width), minimum, minimum}));
    }
    std::vector<std::uint32_t> ids;
    ids.reserve(stock.size());
    for (const Offcut& offcut : stock) ids.push_back(offcut.id);
    const std::uint32_t id = next_free_id(std::move(ids));
    stock.push_back(Offcut{id, json::valid_utf8(material), length, width, json::valid_utf8(location),
                           json::valid_utf8(origin)});
    return id;
}

std::size_t remove_used_offcuts(std::vector<Offcut>& stock, std::span<const NestingResult> groups) {
    // Plans made before a change of the stock may name a number that another
    // offcut has taken since (a new one gets the highest number plus one): an
    // offcut goes only when it is still the one the plan cut, its material
    // and sides those the plan used.
    const auto used = [&groups](const Offcut& offcut) {
        for (const NestingResult& group : groups) {
            if (group.material != offcut.material) continue;
            for (const OffcutUse& use : group.offcut_uses) {
                if (use.offcut_id == offcut.id && use.length == offcut.length && use.width == offcut.width) return true;
            }
        }
        return false;
    };
    return std::erase_if(stock, used);
}

bool remove_offcut(std::vector<Offcut>& stock, std::uint32_t id) {
    return std::erase_if(stock, [id](const Offcut& offcut) { return offcut.id == id; }) > 0;
}

}  // namespace vq
