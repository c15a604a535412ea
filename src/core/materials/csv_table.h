#pragma once
// The CSV dialect of the materials exchange with spreadsheets. Written: UTF-8
// with a byte-order mark, ";" between cells, CR LF line ends. Read: what French
// and English spreadsheets save (";", tab or "," chosen on the first line,
// quotes, decimal comma or point, CR LF or LF).

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/common.h"

namespace vq {

struct CsvTable {
    std::map<std::string, std::size_t, std::less<>> columns;  // trimmed, lower-cased header name → index
    std::vector<std::vector<std::string>> rows;  // data rows in file order, cells as read

    bool operator==(const CsvTable&) const = default;
};

// The byte-order mark, the header line, then one line per row, each ended by
// CR LF. A cell holding ";", a double quote or a line feed is quoted, its
// quotes doubled.
std::string write_csv_table(std::span<const std::string> header, std::span<const std::vector<std::string>> rows);

// Rounded to six decimals (halves away from zero), in the shortest form that
// reads back as the same double, never with an exponent; with the decimal
// comma every "." becomes ",".
std::string format_csv_number(double value, bool decimal_comma);

// "#" and six upper-case hexadecimal digits, each component clamped to 0…1.
std::string format_csv_color(const Rgb& color);

// None when the text holds no row (empty, byte-order marks or blank lines only).
std::optional<CsvTable> parse_csv_table(std::string_view text);

// The row's cell in the named column, trimmed of white space; empty when the
// table has no such column or the row is shorter. Names are looked up exactly.
std::string csv_cell(const CsvTable& table, std::span<const std::string> row, std::string_view column);

// Spaces and no-break spaces removed; with a comma, points are thousands
// marks and the comma the decimal mark. None unless a finite number reads.
std::optional<double> parse_csv_number(std::string_view text);

// "#RRGGBB" or "#RGB", any number of "#" in front, either letter case; each
// byte divided by 255.
std::optional<Rgb> parse_hex_color(std::string_view text);

}  // namespace vq
