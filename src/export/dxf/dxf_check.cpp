/*
 * Splits a DXF text into pairs of code and value, then walks the pairs three times: for the
 * document frame, for the declared layers and for the entities. Each problem is appended to one
 * list of messages, which is the result; a finding does not stop the later passes. The layers must
 * be gathered before the entities are walked, because each entity's layer is looked up in that
 * set. Pairs and layer names are views into the text, which must outlive them. The size of the
 * first panel outline met is kept in the shared state and limits the edge drillings that come
 * after it.
 */
#include "export/dxf/dxf_check.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <unordered_set>

#include "format/language.h"
#include "format/number.h"
#include "format/plain_digits.h"
#include "format/text_ops.h"
#include "format/unicode.h"
#include "geom/poly.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace dxf_check {

// A decimal floating-point number filling the whole text ("+1.5", "2e3",
// ".5", "inf" and "NaN" read); none for anything else.
std::optional<double> read_number(std::string_view text) {
    // Nearly every number of a file the program writes is a short decimal.
    if (const std::optional<double> plain = read_short_decimal(text)) return plain;
    // std::from_chars refuses a leading "+", so one is dropped here. It stays when another sign
    // follows, so that "+-5" and "++5" are still refused.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: the error code catches "abc" and the out-of-range "1e999", the end
    // pointer catches "12mm", where only the first two characters are a number.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// A group code: an optional sign then ASCII digits, within 32 bits.
std::optional<std::int32_t> read_code(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A sign alone, or an empty line, is no code.
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
        // The negative side reaches one further: "-2147483648" is read, "2147483648" is not.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0)) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

// An unsigned count: an optional "+" then ASCII digits, within 32 bits.
std::optional<std::uint32_t> read_unsigned(std::string_view text) {
    const std::optional<std::uint64_t> value = parse_unsigned_decimal(text, std::numeric_limits<std::uint32_t>::max());
    if (!value) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

// The template is translated before its "{}" are filled, so the values go in as they are and the
// template must be the exact French key.
std::string message(std::string_view template_text, std::initializer_list<std::string_view> values) {
    return fill_placeholders(translate(template_text, current_language()), values);
}

bool is(const DxfPair& pair, std::int32_t code, std::string_view value) {
    return pair.code == code && pair.value == value;
}

// The first pair with that code, or null. The pointer leads into the caller's span and lives no
// longer than it.
const DxfPair* first_group(std::span<const DxfPair> pairs, std::int32_t code) {
    for (const DxfPair& pair : pairs)
        if (pair.code == code) return &pair;
    return nullptr;
}

// An absent group and an unreadable one both count as 0, so a caller cannot tell them from a
// written 0.
double group_number(std::span<const DxfPair> pairs, std::int32_t code) {
    const DxfPair* pair = first_group(pairs, code);
    if (!pair) return 0;
    return read_number(pair->value).value_or(0);
}

// The index of the next code-0 pair after `i`, or the end.
std::size_t next_entity(std::span<const DxfPair> pairs, std::size_t i) {
    ++i;
    while (i < pairs.size() && pairs[i].code != 0) ++i;
    return i;
}

// What the entity checks share during one run. The layer names are views into the checked text.
// The panel's width and height mean something only once panel_measured is true, and are then not
// replaced.
struct CheckState {
    std::vector<std::string> messages;
    std::unordered_set<std::string_view> layers;
    bool panel_measured = false;
    double panel_width = 0;
    double panel_height = 0;
};

// The text without white space at its ends, as trim_white_space gives it:
// ASCII white space is dropped here, so that a code right-aligned by spaces
// is read without decoding it; a line that ends in a byte above ASCII is left
// to trim_white_space.
std::string_view trimmed(std::string_view line) {
    // Built once, on the first call, from the same is_white_space that the Unicode code uses, so
    // that the two agree on ASCII.
    static const std::array<bool, 0x100> ascii_space = [] {
        std::array<bool, 0x100> table{};
        for (char32_t c = 0; c < 0x80; ++c) table[c] = is_white_space(c);
        return table;
    }();
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(line[i]); };
    std::size_t first = 0;
    std::size_t last = line.size();
    while (first < last && ascii_space[byte(first)]) ++first;
    while (last > first && ascii_space[byte(last - 1)]) --last;
    line = line.substr(first, last - first);
    // A byte of 0x80 or more at either end may belong to a white space character beyond ASCII,
    // which only the decoding version can recognise.
    if (!line.empty() && (byte(0) >= 0x80 || byte(line.size() - 1) >= 0x80)) return trim_white_space(line);
    return line;
}

// Cuts the text into lines and joins them two by two. At the first unreadable pair it adds a
// message and stops, since the lines after it could no longer be matched as code and value; the
// pairs read so far are returned and still checked.
std::vector<DxfPair> read_pairs(std::string_view text, std::vector<std::string>& messages) {
    // Lines end at "\n", a "\r" before it dropped; a last line may end with the text.
    std::size_t line_number = 0;
    const auto next_line = [&](std::string_view& line) {
        if (text.empty()) return false;
        const std::size_t end = text.find('\n');
        line = text.substr(0, end);
        if (end == std::string_view::npos) {
            text = {};
        } else {
            // Only a line that ended in "\n" loses its "\r" here; on a last line without "\n", the
            // trimming removes it.
            if (line.ends_with('\r')) line.remove_suffix(1);
            text.remove_prefix(end + 1);
        }
        ++line_number;
        return true;
    };
    // The usual code line, spaces then digits then CR LF, read at once: its
    // code and its digits; none for any other line, which is read in full.
    const auto plain_code_line = [&](std::string_view& digits) -> std::optional<std::int32_t> {
        // Nothing is taken from the text until the whole line has matched, so after a failure
        // next_line reads the same line again from its start. At most nine digits are taken, which
        // fits 32 bits; a tenth digit is then found where "\r" should be and the line goes the
        // long way. For "  0\r\n" the digits are "0" and five bytes are removed.
        std::size_t i = 0;
        while (i < text.size() && text[i] == ' ') ++i;
        const std::size_t first = i;
        std::int32_t code = 0;
        while (i < text.size() && i - first < 9 && text[i] >= '0' && text[i] <= '9') code = code * 10 + (text[i++] - '0');
        if (i == first || i + 1 >= text.size() || text[i] != '\r' || text[i + 1] != '\n') return std::nullopt;
        digits = text.substr(first, i - first);
        text.remove_prefix(i + 2);
        ++line_number;
        return code;
    };
    std::vector<DxfPair> pairs;
    // A pair of the writer's texts takes eight bytes at least.
    pairs.reserve(text.size() / 8);
    std::string_view code_text;
    std::string_view value_text;
    while (!text.empty()) {
        std::string_view code_line;
        std::optional<std::int32_t> code = plain_code_line(code_line);
        if (!code) {
            next_line(code_text);
            code_line = trimmed(code_text);
            code = read_code(code_line);
        }
        // Noted before the value line is read, so that the message gives the line of the code.
        const std::size_t code_line_number = line_number;
        // The value line is read first, whatever the code. A code line that ends the text has no
        // value and is reported like an unreadable code.
        if (!next_line(value_text) || !code) {
            messages.push_back(message("DXF : paire illisible ligne {} (« {} »)", {std::to_string(code_line_number), code_line}));
            break;
        }
        pairs.push_back({*code, trimmed(value_text)});
    }
    return pairs;
}

// Checks the frame of the document: balanced sections, end marker, unit and version. Each test
// stands alone, so an empty text gives all four messages.
void check_document(std::span<const DxfPair> pairs, std::vector<std::string>& messages) {
    std::size_t opened = 0;
    std::size_t closed = 0;
    for (const DxfPair& pair : pairs) {
        opened += is(pair, 0, "SECTION");
        closed += is(pair, 0, "ENDSEC");
    }
    // Only the counts are compared, not the nesting. A text without a section is refused too,
    // though 0 equals 0.
    if (opened == 0 || opened != closed)
        messages.push_back(message("DXF : sections mal fermées ({} ouvertes, {} fermées)",
                                   {std::to_string(opened), std::to_string(closed)}));
    if (pairs.empty() || !is(pairs.back(), 0, "EOF"))
        messages.push_back(message("DXF : marque de fin « {} » absente", {"EOF"}));
    // The last pair is left out, so that the pair after a "$INSUNITS" found in the head exists:
    // with 10 pairs, i is at most 8 and pairs[9] can be read.
    const std::span<const DxfPair> head = pairs.empty() ? pairs : pairs.first(pairs.size() - 1);
    // The "?" stays when the variable is absent, and then stands in the message as the unit found.
    std::string_view units = "?";
    for (std::size_t i = 0; i < head.size(); ++i) {
        if (is(head[i], 9, "$INSUNITS")) {
            units = pairs[i + 1].value;
            break;
        }
    }
    if (units != "4")
        messages.push_back(message("DXF : unités « {} » au lieu du millimètre ($INSUNITS = 4)", {units}));
    bool version = false;
    for (const DxfPair& pair : head) version = version || is(pair, 9, "$ACADVER");
    if (!version) messages.push_back(message("DXF : en-tête sans version ({})", {"$ACADVER"}));
}

// The names given by group 2 inside LAYER records. A group 0 of another type ends the record, so
// the group 2 that names the table itself, after "TABLE", is not taken for a layer.
std::unordered_set<std::string_view> declared_layers(std::span<const DxfPair> pairs) {
    std::unordered_set<std::string_view> layers;
    bool in_layer = false;
    for (const DxfPair& pair : pairs) {
        if (pair.code == 0)
            in_layer = pair.value == "LAYER";
        else if (pair.code == 2 && in_layer)
            layers.insert(pair.value);
    }
    return layers;
}

// Whether a polyline's vertices close on themselves: one lies within 0.05 of
// another two places or more after it.
bool closes_by_points(std::span<const Point2> vertices) {
    // Neighbours are skipped, since two close points in a row are only a short segment. With three
    // vertices the one pair compared is the first and the last.
    for (std::size_t i = 0; i < vertices.size(); ++i)
        for (std::size_t j = i + 2; j < vertices.size(); ++j)
            if (std::hypot(vertices[i].x - vertices[j].x, vertices[i].y - vertices[j].y) < 0.05) return true;
    return false;
}

// Checks a drilling drawn as a line from (10, 20) to (11, 21); heights are ignored. On a panel of
// 600 by 400, a line from (0, 200) to (30, 200) has dx = 30 and dy = 0, so its 30 mm are compared
// with the width of 600.
void check_edge_drilling(std::span<const DxfPair> own, std::string_view layer, CheckState& state) {
    const double dx = std::fabs(group_number(own, 11) - group_number(own, 10));
    const double dy = std::fabs(group_number(own, 21) - group_number(own, 20));
    const double length = std::sqrt(dx * dx + dy * dy);
    // Missing or unreadable ends count as 0 and so end up here as well.
    if (length < 1e-6) {
        state.messages.push_back(message("DXF : perçage de chant de longueur nulle sur le calque « {} »", {layer}));
        return;
    }
    // Without a panel outline earlier in the file there is nothing to compare with, so the outline
    // must come before its drillings to have their depth checked.
    if (!state.panel_measured) return;
    // The larger component tells which way the drilling runs; equal ones take the width.
    const double dimension = dy > dx ? state.panel_height : state.panel_width;
    if (length > dimension + 0.05)
        state.messages.push_back(
            message("DXF : perçage de chant plus profond que la pièce sur le calque « {} » ({} mm pour {} mm)",
                    {layer, format_number(length), format_number(dimension)}));
}

// One entity: its type, its own pairs, and for a POLYLINE the vertices of the
// VERTEX entities that follow it.
void check_entity(std::string_view type, std::span<const DxfPair> own, const std::vector<Point2>* polyline_vertices,
                  CheckState& state) {
    // A missing layer leaves an empty name, which the later messages print and which matches
    // neither layer prefix below.
    const DxfPair* layer_pair = first_group(own, 8);
    const std::string_view layer = layer_pair ? layer_pair->value : std::string_view();
    if (!layer_pair)
        state.messages.push_back(message("DXF : entité {} sans calque", {type}));
    else if (!state.layers.contains(layer))
        state.messages.push_back(message("DXF : calque « {} » utilisé sans être déclaré", {layer}));

    for (const DxfPair& pair : own) {
        // Codes 10 to 59 hold floating-point numbers in DXF: coordinates, thickness, radius,
        // bulge, angles.
        if (pair.code < 10 || pair.code > 59) continue;
        const std::optional<double> value = read_number(pair.value);
        // read_number accepts "inf" and "NaN", so being finite is a test of its own. The loop
        // stops at the first bad value, for one message per entity.
        if (!value || !std::isfinite(*value)) {
            state.messages.push_back(message("DXF : coordonnée illisible dans {}", {type}));
            break;
        }
    }

    std::vector<Point2> vertices;
    const DxfPair* flags = nullptr;
    // Other types leave the vertices empty, which keeps them out of the panel measure and the open
    // contour test.
    if (type == "POLYLINE") {
        vertices = *polyline_vertices;
        flags = first_group(own, 70);
    } else if (type == "LWPOLYLINE") {
        vertices = dxf_vertex_points(own);
        flags = first_group(own, 70);
    }

    if (type == "CIRCLE") {
        const DxfPair* radius = first_group(own, 40);
        const std::optional<double> r = radius ? read_number(radius->value) : std::nullopt;
        // Written as a negation so that a NaN radius, for which each comparison is false, is
        // refused with the zero and negative ones.
        if (!r || !(*r > 0))
            state.messages.push_back(message("DXF : cercle de rayon nul sur le calque « {} »", {layer}));
    }

    // The first outline on such a layer gives the size, as the extent of its vertices along x and
    // y; the later ones do not change it.
    if (!state.panel_measured && !vertices.empty() && layer.starts_with("PANNEAU_")) {
        const Extent2 extent = point_extent(vertices);
        state.panel_width = extent.max_x - extent.min_x;
        state.panel_height = extent.max_y - extent.min_y;
        state.panel_measured = true;
    }

    if (type == "LWPOLYLINE") {
        const DxfPair* count_pair = first_group(own, 90);
        // A missing or unreadable count is 0. Points that cannot be read are missing from the
        // vertices, so they also show up as a difference here.
        const std::uint32_t announced = count_pair ? read_unsigned(count_pair->value).value_or(0) : 0;
        if (announced != vertices.size())
            state.messages.push_back(message("DXF : polyligne du calque « {} » : {} sommets annoncés, {} écrits",
                                             {layer, std::to_string(announced), std::to_string(vertices.size())}));
        for (const DxfPair& pair : own) {
            if (pair.code != 42) continue;
            const std::optional<double> bulge = read_number(pair.value);
            // A bulge above 1 draws more than half a turn; one that is not a number draws nothing.
            if (!bulge || !(std::fabs(*bulge) <= 1.0)) {
                state.messages.push_back(message("DXF : arc mal écrit sur le calque « {} »", {layer}));
                break;
            }
        }
    }

    if (type == "LINE" && layer.size() >= 10 && layer.starts_with("PERCAGE.H_")) check_edge_drilling(own, layer, state);

    if (vertices.size() >= 3) {
        // Bit 1 of group 70 marks a closed polyline and the other bits are ignored: 129 is 128 +
        // 1, so closed. Without it, the contour passes if its points meet. One or two vertices
        // make no contour and are not tested.
        const std::optional<std::uint32_t> bits = flags ? read_unsigned(flags->value) : std::nullopt;
        if (!(bits && (*bits & 1)) && !closes_by_points(vertices))
            state.messages.push_back(
                message("DXF : contour ouvert sur le calque « {} » ({} sommets)", {layer, std::to_string(vertices.size())}));
    }
}

// Finds the entities of the BLOCKS and ENTITIES sections and hands each to check_entity with its
// own groups. Elsewhere it moves pair by pair, only following the section names.
void check_entities(std::span<const DxfPair> pairs, CheckState& state) {
    std::string_view section;
    std::size_t i = 0;
    while (i < pairs.size()) {
        const DxfPair& pair = pairs[i];
        // The name counts only right after "SECTION", as a group 2 also names blocks and layers.
        if (pair.code == 2 && i > 0 && is(pairs[i - 1], 0, "SECTION")) {
            section = pair.value;
            ++i;
            continue;
        }
        if (pair.code != 0 || pair.value == "SECTION" || (section != "BLOCKS" && section != "ENTITIES")) {
            if (is(pair, 0, "ENDSEC")) section = {};
            ++i;
            continue;
        }
        const std::string_view type = pair.value;
        std::size_t end = next_entity(pairs, i);
        if (type == "ENDSEC") section = {};
        // These markers are no drawn entities and need no layer. Skipping BLOCK passes over its
        // header groups only: the entities inside the block come next and are checked.
        if (type == "EOF" || type == "BLOCK" || type == "ENDSEC" || type == "ENDBLK") {
            i = end;
            continue;
        }
        // Taken before the loop below moves `end`, so that a POLYLINE's own groups do not include
        // those of its vertices.
        const std::span<const DxfPair> own = pairs.subspan(i + 1, end - i - 1);
        std::vector<Point2> vertices;
        if (type == "POLYLINE") {
            // Takes in the VERTEX entities that follow, which are therefore not checked one by
            // one. The SEQEND after them is not taken and goes through check_entity as an entity.
            while (end < pairs.size() && is(pairs[end], 0, "VERTEX")) {
                const std::size_t vertex_end = next_entity(pairs, end);
                const std::vector<Point2> points = dxf_vertex_points(pairs.subspan(end + 1, vertex_end - end - 1));
                vertices.insert(vertices.end(), points.begin(), points.end());
                end = vertex_end;
            }
        }
        check_entity(type, own, &vertices, state);
        i = end;
    }
}

}  // namespace dxf_check

// A group 10 waits for its group 20, and a newer group 10 replaces it. A group 20 uses up the wait
// even when unreadable: 10 = "5", 20 = "abc", 20 = "7" gives no point.
std::vector<Point2> dxf_vertex_points(std::span<const DxfPair> pairs) {
    std::vector<Point2> points;
    bool pending = false;
    double x = 0;
    for (const DxfPair& pair : pairs) {
        if (pair.code == 10) {
            const std::optional<double> read = dxf_check::read_number(pair.value);
            pending = read.has_value();
            x = read.value_or(0);
        } else if (pair.code == 20) {
            const std::optional<double> y = dxf_check::read_number(pair.value);
            if (pending && y) points.push_back({x, *y});
            pending = false;
        }
    }
    return points;
}

std::vector<std::string> check_dxf(std::string_view text) {
    namespace dc = dxf_check;
    dc::CheckState state;
    const std::vector<DxfPair> pairs = dc::read_pairs(text, state.messages);
    dc::check_document(pairs, state.messages);
    state.layers = dc::declared_layers(pairs);
    dc::check_entities(pairs, state);
    // A member is not moved by a plain return, so without std::move the whole list would be
    // copied.
    return std::move(state.messages);
}

std::string check_refusal(std::string_view template_text, std::span<const std::string> problems) {
    return translate_and_fill(template_text, {join_with_separator(problems, " ; ")});
}

}  // namespace vq
