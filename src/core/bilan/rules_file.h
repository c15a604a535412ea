#pragma once
// The business rules exchange file: a complete set of rule values carried
// from one project into another as a JSON text.
//
//     {
//       "format": "corvalinde-regles",
//       "version": 1,
//       "regles": {
//         "charniere.grille": 32.0,
//         ...
//       }
//     }

#include <cstddef>
#include <cstdint>
#include <expected>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

struct HardwareLibrary;

// The file as read: the members may come in any order, or as an array in the
// order format, version, regles; other members are ignored.
struct Fichier {
    std::string format;
    std::uint32_t version = 0;
    std::map<std::string, double> regles;  // ordered by the keys' bytes

    bool operator==(const Fichier&) const = default;
};

inline constexpr std::string_view rules_file_format = "corvalinde-regles";
// The name the export proposes; rules files are exchanged as ".json".
inline constexpr std::string_view rules_file_name = "regles_metier.json";

// The file of the library's 33 rule values: indented by two spaces, keys in
// ascending byte order, each value the shortest text that reads back the
// same (1500.0), no line break after the closing brace.
std::string export_business_rules(const HardwareLibrary& library);

struct RulesImport {
    std::size_t applied = 0;                // rules of the table written
    std::vector<std::string> unknown_keys;  // in ascending byte order

    bool operator==(const RulesImport&) const = default;
};

// Applies a rules file all or nothing: the named rules take the file's values
// and the others keep theirs. Refused with its message (translated and
// filled), the library unchanged, when the text is not a rules file, a known
// rule is out of its bounds, or the values together are inconsistent.
std::expected<RulesImport, std::string> import_business_rules(HardwareLibrary& library, std::string_view text);

}  // namespace vq
