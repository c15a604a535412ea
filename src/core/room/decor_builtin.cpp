/*
 * Finds a built-in decor entry by any of its words and builds its mesh. The query and the table's
 * words go through the same normalisation; an exact match yields the entry, while a miss ranks the
 * table by word_distance to suggest keys. The entry's build function runs only after a match.
 */
#include "room/decor_builtin.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <utility>

#include "format/language.h"
#include "format/unicode.h"
#include "i18n/translate.h"
#include "materials/material_labels.h"
#include "room/decor_builtin_models.h"
#include "room/decor_mesh.h"

namespace vq {

namespace decor_builtin {
#include "room/decor_builtin_table.inc"

std::vector<char32_t> code_points(std::string_view text) {
    std::vector<char32_t> points;
    while (!text.empty()) {
        const CodePoint point = decode_utf8(text);
        points.push_back(point.value);
        // Advancing by at least one byte keeps the loop finite even if the decoder reports a size
        // of 0.
        text.remove_prefix(std::max<std::size_t>(point.size, 1));
    }
    return points;
}

// Levenshtein distance over code points, one row at a time.
std::size_t edit_distance(std::string_view from, std::string_view to) {
    const std::vector<char32_t> a = code_points(from);
    const std::vector<char32_t> b = code_points(to);
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    // After round i, row[j] is the distance from the first i characters of a to the first j of b.
    // The old row[j - 1] is needed for a substitution but already overwritten, hence diagonal.
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Moves every position so that the smallest coordinate on each axis is 0.
void move_to_origin(DecorMesh& mesh) {
    // The bounds are taken once, before any point moves. Normals stay as they are, since a shift
    // does not turn them.
    const DecorBounds bounds = decor_mesh_bounds(mesh);
    for (DecorPoint& p : mesh.positions) {
        for (int axis = 0; axis < 3; ++axis) p[axis] -= bounds.min[axis];
    }
}

}  // namespace decor_builtin

std::span<const BuiltinDecor> builtin_decor_table() { return decor_builtin::builtin_decor_entries; }

std::size_t word_distance(std::string_view query, std::string_view word) {
    // An empty query would be found inside every word and score 0, so it goes to the edit
    // distance, which is then the word's length.
    if (!query.empty() && (word.find(query) != std::string_view::npos || query.find(word) != std::string_view::npos)) {
        return 0;
    }
    return decor_builtin::edit_distance(query, word);
}

DecorLookup find_builtin_decor(std::string_view word) {
    const std::string query = normalize_for_search(word);
    const Language language = current_language();
    const auto table = builtin_decor_table();
    std::vector<std::pair<std::size_t, std::size_t>> distances;  // (distance, table position)
    for (std::size_t at = 0; at < table.size(); ++at) {
        const BuiltinDecor& entry = table[at];
        std::vector<std::string> words{normalize_for_search(entry.key), normalize_for_search(entry.name),
                                       normalize_for_search(translate(entry.name, language))};
        for (const std::string_view synonym : entry.synonyms) words.push_back(normalize_for_search(synonym));
        // Only equality counts as a match. A query that merely lies inside a word has distance 0
        // and leads the suggestions instead.
        if (!query.empty() && std::find(words.begin(), words.end(), query) != words.end()) {
            return DecorLookup{DecorLookup::Found{&entry}};
        }
        std::size_t nearest = static_cast<std::size_t>(-1);
        for (const std::string& w : words) nearest = std::min(nearest, word_distance(query, w));
        distances.emplace_back(nearest, at);
    }
    // Pairs sort by distance, then by table position, so equal distances keep the table's order.
    std::sort(distances.begin(), distances.end());
    DecorLookup::NotFound not_found;
    for (std::size_t i = 0; i < distances.size() && i < 3; ++i) {
        not_found.nearest_keys.push_back(table[distances[i].second].key);
    }
    return DecorLookup{std::move(not_found)};
}

std::optional<BuiltinDecorModel> decor_model_by_name(std::string_view word) {
    const DecorLookup lookup = find_builtin_decor(word);
    const auto* found = std::get_if<DecorLookup::Found>(&lookup.result);
    if (found == nullptr) return std::nullopt;
    const BuiltinDecor& entry = *found->entry;
    BuiltinDecorModel model{std::string(translate(entry.name, current_language())), std::string(entry.key),
                            entry.build()};
    // Builders may centre a model on its axis: the vase spans -85 to 85 mm in x and ends up at 0
    // to 170.
    decor_builtin::move_to_origin(model.mesh);
    return model;
}

}  // namespace vq
