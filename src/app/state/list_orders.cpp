/*
 * Compares and groups rows for the interface's lists without changing the rows. The panel list is
 * split into titled groups by ranking categories against the catalogue headings, and the groups
 * hold indices into the caller's panels. The parts table compares one key at a time through
 * three-way helpers, then settles ties by mark. The text shown for edge bands is also the text
 * they are sorted by, so changing `edge_band_summary` changes the row order too.
 */
#include "app/state/list_orders.h"

#include <algorithm>
#include <cmath>
#include <compare>

#include "format/language.h"
#include "i18n/catalogue_headings.h"
#include "i18n/compound.h"
#include "i18n/translate.h"

namespace vq {

namespace list_orders_detail {

// -1, 0 or 1 by the IEEE 754 total order.
int total_order(double a, double b) {
    // Unlike `<`, this order gives NaN a place and puts -0 before +0, so a sort stays consistent
    // whatever the sizes hold.
    const std::strong_ordering order = std::strong_order(a, b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int text_order(std::string_view a, std::string_view b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

template <class T>
int plain_order(T a, T b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

int key_order(PartsSortKey key, const CutListRow& a, const CutListRow& b) {
    switch (key) {
        case PartsSortKey::Number: return plain_order(a.mark, b.mark);
        case PartsSortKey::Label: return text_order(a.name, b.name);
        case PartsSortKey::Material: return text_order(a.material, b.material);
        case PartsSortKey::Quantity: return plain_order(a.quantity, b.quantity);
        // Length decides and width only breaks ties: 600 × 400 comes before 600 × 500, and both
        // before 700 × 300.
        case PartsSortKey::FinishedSize: {
            const int length = total_order(a.length, b.length);
            return length != 0 ? length : total_order(a.width, b.width);
        }
        case PartsSortKey::CutSize: {
            const int length = total_order(a.cut_length, b.cut_length);
            return length != 0 ? length : total_order(a.cut_width, b.cut_width);
        }
        case PartsSortKey::Thickness: return total_order(a.thickness, b.thickness);
        case PartsSortKey::Grain: return plain_order(a.grain, b.grain);
        case PartsSortKey::EdgeBands: return text_order(edge_band_summary(a), edge_band_summary(b));
        case PartsSortKey::Item: return text_order(a.cabinet, b.cabinet);
    }
    // Reached only by a value outside the enumeration; the tie then leaves the rows ordered by
    // mark.
    return 0;
}

}  // namespace list_orders_detail

std::size_t panel_family_rank(const PanelMaterial& panel) {
    if (panel.category.empty()) return 13;
    const auto families = catalogue_headings();
    const auto found = std::find(families.begin(), families.end(), panel.category);
    return found == families.end() ? 12 : static_cast<std::size_t>(found - families.begin());
}

bool family_less(const PanelMaterial& a, const PanelMaterial& b) {
    const std::size_t ra = panel_family_rank(a), rb = panel_family_rank(b);
    if (ra != rb) return ra < rb;
    return a.category < b.category;
}

std::vector<PanelGroup> panel_list_groups(std::span<const PanelMaterial> panels, std::span<const std::size_t> indices,
                                          std::uint8_t sort, bool favourites_only, std::string_view lower_search) {
    std::vector<PanelGroup> groups;
    if (sort != 0 || favourites_only || !lower_search.empty()) {
        groups.push_back({"", {indices.begin(), indices.end()}});
        return groups;
    }
    const Language language = current_language();
    PanelGroup favourites{"★ " + std::string(translate("Favoris", language)), {}};
    std::vector<std::size_t> others;
    // The split keeps the caller's order inside both lists. A favourite goes to the first group
    // only and is not repeated under its family.
    for (const std::size_t i : indices) (panels[i].favorite ? favourites.indices : others).push_back(i);
    if (!favourites.indices.empty()) groups.push_back(std::move(favourites));
    // Stability matters: panels of one category stay in the order the caller sorted them. The sort
    // also brings equal categories together, which the grouping below relies on.
    std::stable_sort(others.begin(), others.end(),
                     [&](std::size_t a, std::size_t b) { return family_less(panels[a], panels[b]); });
    for (const std::size_t i : others) {
        const std::string& category = panels[i].category;
        std::string title =
            category.empty() ? std::string(translate("Autres", language)) : translate_compound(category, language);
        // A group opens when the title changes, so neighbouring categories whose translations read
        // the same share one group.
        if (groups.empty() || groups.back().title != title) groups.push_back({std::move(title), {}});
        groups.back().indices.push_back(i);
    }
    return groups;
}

std::string edge_band_summary(const CutListRow& row) {
    const auto count = [](const std::optional<std::string>& a, const std::optional<std::string>& b) {
        return (a ? 1 : 0) + (b ? 1 : 0);
    };
    // `gauche` and `droite` run along the length, `haut` and `bas` across it.
    const int along = count(row.edges.gauche, row.edges.droite);
    const int across = count(row.edges.haut, row.edges.bas);
    // The letters follow the real proportions, not the field names. A 600 × 800 row banded on
    // `haut` and `bas` has across = 2 and its width is the longer side, so it reads "2 L". A
    // square row counts its length as the long side.
    const bool length_is_long = row.length >= row.width;
    const int long_edges = length_is_long ? along : across;
    const int short_edges = length_is_long ? across : along;
    if (long_edges > 0 && short_edges > 0) return std::to_string(long_edges) + " L · " + std::to_string(short_edges) + " l";
    if (long_edges > 0) return std::to_string(long_edges) + " L";
    if (short_edges > 0) return std::to_string(short_edges) + " l";
    return "—";
}

bool parts_table_less(PartsSortKey key, bool ascending, const CutListRow& a, const CutListRow& b) {
    int order = list_orders_detail::key_order(key, a, b);
    if (order == 0) order = list_orders_detail::plain_order(a.mark, b.mark);
    // Both directions use a strict test, so two rows with equal key and mark are never before each
    // other, as a sort requires.
    return ascending ? order < 0 : order > 0;
}

}  // namespace vq
