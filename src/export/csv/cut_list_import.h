#pragma once
// A cut list read back from a CSV file as free panels: the file written by
// `cut_list_csv`, recognised by its header in any interface language, or the
// part lines of the ERP layout ("P;…", fixed columns). Parsing and importing
// are two steps so that the caller may read the file where it likes.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

struct Project;

// One accepted line.
struct ImportedRow {
    std::string project;  // fixed columns only
    std::string cabinet;
    std::string label;
    std::string material;
    std::string edge_top;  // empty when none
    std::string edge_bottom;
    std::string edge_left;
    std::string edge_right;
    double length = 0;  // mm
    double width = 0;
    double thickness = 0;
    std::uint32_t mark = 0;
    std::uint32_t quantity = 1;  // at least 1
    std::uint8_t grain = 0;      // 0 none, 1 along the length, 2 along the width
    std::size_t line = 0;        // the file line the record starts on, from 1

    bool operator==(const ImportedRow&) const = default;
};

// A file of more records than this is refused whole.
inline constexpr std::size_t max_import_records = 5000;
// Panels made of one row at most; a larger quantity is capped with a message.
inline constexpr std::uint32_t max_panels_per_row = 200;
// An import that would add more panels than this is refused whole.
inline constexpr std::size_t max_import_panels = 5000;

struct ParsedCutList {
    std::vector<ImportedRow> rows;       // in file order
    std::vector<std::string> messages;   // about refused lines, in file order (French)
    std::string refusal;                 // not empty: the file is refused and `rows` is empty (French template)
    std::size_t refusal_count = 0;       // the figure the refusal names
};

// Reads the file's bytes (UTF-8, a byte-order mark dropped, or Windows-1252
// when not valid UTF-8). Never fails: what cannot be read becomes a message;
// a UTF-16 file is refused whole, through `refusal`.
// A length or width outside 1–6000 mm or a thickness outside 0.5–120 mm,
// the range a stored panel may hold, refuses the line.
ParsedCutList parse_cut_list_csv(std::string_view bytes);

// Whether the cell, trimmed, is the French column title or its translation
// in one of the other interface languages (exact comparison).
bool header_label_matches(std::string_view french, std::string_view cell);

// The cell, trimmed, with "," read as "."; an optional sign, a fraction and
// an exponent are accepted. None unless the whole cell reads as a finite number.
std::optional<double> parse_cut_list_number(std::string_view cell);

// Adds the rows to the project as free panels, standing in a row 100 mm to
// the right of everything placed, and returns the translated outcome with
// the messages of the parse and of the import. Nothing is added when the
// parse refused the file or the panels would pass `max_import_panels`: the
// translated refusal is the error.
std::expected<std::string, std::string> import_cut_list_rows(Project& project, const ParsedCutList& parsed, std::string_view path);

}  // namespace vq
