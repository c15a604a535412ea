/*
 * Writes each machining operation as a compact text and sorts the texts of a part, so that
 * comparing two vectors compares the machining whatever order the operations were stored in.
 * `machining_code` puts a type letter and tokens first, then numbers joined by `CodeNumbers` and
 * rounded by `append_key_number`. Changing a token, a decimal count or the order of the numbers
 * changes every key comparison that relies on it.
 */
#include "export/documents/machining_key.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <variant>
#include <type_traits>

namespace vq {

void append_key_number(std::string& out, double value, int decimals) {
    // Wide enough for the largest double in fixed notation.
    char buffer[400];
    // The largest double has 309 digits, so with a sign and a point 89 decimals still fit.
    // `to_chars` ignores the locale and writes no terminating zero, hence the append up to
    // `result.ptr`.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    out.append(buffer, result.ptr);
}

std::string key_number(double value, int decimals) {
    std::string out;
    append_key_number(out, value, decimals);
    return out;
}

std::string_view side_token(PartSide side) {
    switch (side) {
        case PartSide::Haut: return "EdgeHaut";
        case PartSide::Bas: return "EdgeBas";
        case PartSide::Gauche: return "EdgeGauche";
        case PartSide::Droite: return "EdgeDroite";
        case PartSide::Face2: return "Face2";
        // Face1 leaves the switch for the final return, which also serves any value outside the
        // enumeration.
        case PartSide::Face1: break;
    }
    return "Face1";
}

namespace machining_key_codes {

// Kind 0 and every value not listed count as a groove.
std::string_view milling_token(std::uint8_t kind) {
    switch (kind) {
        case 1: return "Rebate";
        case 2: return "Pocket";
        case 3: return "Through";
        default: return "Groove";
    }
}

// The numbers of a code, "/" between them and none before the first.
struct CodeNumbers {
    // Refers to the caller's string, which must outlive this object; numbers go after whatever
    // prefix is already there.
    std::string& out;
    bool first = true;
    void add(double value, int decimals) {
        if (!first) out += '/';
        first = false;
        append_key_number(out, value, decimals);
    }
};

}  // namespace machining_key_codes

std::string machining_code(const Machining& operation) {
    using machining_key_codes::CodeNumbers;
    std::string code;
    std::visit(
        [&](const auto& op) {
            using T = std::decay_t<decltype(op)>;
            if constexpr (std::is_same_v<T, Drilling>) {
                code = "D";
                code += side_token(drilling_side(op.face));
                CodeNumbers numbers{code};
                // On Face1 with u 100, v 37, level 0, diameter 5 and depth 12.5 the code is
                // "DFace1100.0/37.0/0.0/5.0/12.5". One decimal makes 12.31 and 12.34 equal, both
                // "12.3".
                for (const double v : {op.u, op.v, op.level, op.diameter, op.depth}) numbers.add(v, 1);
            } else if constexpr (std::is_same_v<T, AreaMachining>) {
                code = "M";
                code += machining_key_codes::milling_token(op.kind);
                code += side_token(area_side(op.face));
                CodeNumbers numbers{code};
                for (const double v : {op.start_u, op.start_v, op.extent_u, op.extent_v, op.depth}) numbers.add(v, 1);
            } else {
                // Every alternative that is neither a drilling nor an area lands here, so a new
                // one needs a branch of its own unless it has these same fields.
                code = "J";
                code += op.label;
                CodeNumbers numbers{code};
                for (const double v : {op.u, op.v, op.level}) numbers.add(v, 1);
                // Direction components need the finer rounding: with one decimal 0.71 and 0.74
                // would both read "0.7" and different directions would match.
                for (const double v : {op.dir_u, op.dir_v, op.dir_n}) numbers.add(v, 3);
                numbers.add(op.depth, 1);
            }
        },
        operation);
    return code;
}

std::vector<std::string> machining_key(const BuiltPart& part) {
    std::vector<std::string> key;
    key.reserve(part.machining.size());
    for (const Machining& op : part.machining) key.push_back(machining_code(op));
    // Repeated codes stay in the key: two identical operations do not equal a single one.
    sort_strings(key);
    return key;
}

void sort_strings(std::vector<std::string>& texts) { std::stable_sort(texts.begin(), texts.end()); }

void dedup_strings(std::vector<std::string>& texts) {
    // Only neighbours are compared, so "a", "b", "a" keeps all three; sort first to leave each
    // text once.
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
}

}  // namespace vq
