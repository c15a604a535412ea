#pragma once
// The decor models the program builds itself (a vase, a fruit bowl, books,
// bottles, two lamps, a bar stool, a chair, a rug and a picture frame), each
// named by a fixed key and found by any of its words in the six languages.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/decor.h"

namespace vq {

struct BuiltinDecor {
    std::string_view key;
    std::string_view name;      // French display name, a translation key
    std::string_view category;  // "Objets", "Luminaires", "Mobilier" or "Textiles"
    std::span<const std::string_view> synonyms;
    DecorMesh (*build)();
};

// The ten entries, in the order that breaks ties.
std::span<const BuiltinDecor> builtin_decor_table();

struct DecorLookup {
    struct Found {
        const BuiltinDecor* entry = nullptr;
    };
    struct NotFound {
        std::vector<std::string_view> nearest_keys;  // up to three, nearest first
    };
    std::variant<Found, NotFound> result;
};

// The entry one of whose words (key, French name, name in the current
// language, synonyms) equals the word once both are normalised for search,
// the earliest entry winning; else the keys of the three nearest entries.
DecorLookup find_builtin_decor(std::string_view word);

// 0 when one of the normalised texts lies inside the other (a non-empty
// query), else the edit distance in characters.
std::size_t word_distance(std::string_view query, std::string_view word);

struct BuiltinDecorModel {
    std::string name;  // the display name in the current language
    std::string key;
    DecorMesh mesh;  // moved so that its bounding box starts at the origin
};

// The model a word names; nothing when no entry matches.
std::optional<BuiltinDecorModel> decor_model_by_name(std::string_view word);

}  // namespace vq
