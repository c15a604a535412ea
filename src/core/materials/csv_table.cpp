/*
 * Writes and reads tables as separated text, and converts numbers and colours between cell text
 * and values. Reading drops leading byte-order marks, picks the separator from the first line,
 * then walks the text once, with a flag for quoted text, and splits it into rows. The first row
 * that is not blank becomes the column index; csv_cell then finds cells by column name, and the
 * two value parsers take such text. Nothing is kept between calls.
 */
#include "materials/csv_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "format/csv_field.h"
#include "format/plain_digits.h"
#include "format/unicode.h"
#include "materials/catalogue_values.h"

namespace vq {

namespace {
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

void append_line(std::string& out, std::span<const std::string> cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out.push_back(';');
        out.append(csv_field(cells[i]));
    }
    out.append("\r\n");
}

// Repeated marks go too; one left in place would end up in the first header cell.
std::string_view skip_byte_order_marks(std::string_view text) {
    while (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    return text;
}

char choose_separator(std::string_view text) {
    std::string_view line = text.substr(0, text.find('\n'));
    if (line.ends_with('\r')) line.remove_suffix(1);
    const auto count = [&](char c) { return std::count(line.begin(), line.end(), c); };
    const auto semicolons = count(';'), tabs = count('\t'), commas = count(',');
    // Ties go to the tab over ";" and to the comma over both: one ";" and one "," choose ",". With
    // none of the three in the line, the comma picked below is not found and ";" is returned.
    const char candidate = semicolons > tabs ? ';' : '\t';
    const auto best = std::max(semicolons, tabs);
    const char separator = best > commas ? candidate : ',';
    return line.find(separator) == std::string_view::npos ? ';' : separator;
}

}  // namespace

std::string write_csv_table(std::span<const std::string> header, std::span<const std::vector<std::string>> rows) {
    std::string out(byte_order_mark);
    append_line(out, header);
    for (const std::vector<std::string>& row : rows) append_line(out, row);
    return out;
}

std::string format_csv_number(double value, bool decimal_comma) {
    // Past about 1e302 the scaling overflows; such values have no decimals to round anyway.
    const double scaled = value * 1e6;
    const double rounded = std::isfinite(scaled) ? std::round(scaled) / 1e6 : value;
    std::string text = shortest_plain_text(rounded);
    if (decimal_comma) std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string format_csv_color(const Rgb& color) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text = "#";
    for (float component : {color.r, color.g, color.b}) {
        // NaN is replaced first, as clamping cannot bring it into range and its conversion to int
        // would be undefined.
        const float clamped = std::isnan(component) ? 0.0f : std::clamp(component, 0.0f, 1.0f);
        // 0.5 gives 127.5, rounded to 128 and written as 80.
        const int byte = static_cast<int>(std::round(clamped * 255.0f));
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0xF]);
    }
    return text;
}

std::optional<CsvTable> parse_csv_table(std::string_view text) {
    text = skip_byte_order_marks(text);
    const char separator = choose_separator(text);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;
    const auto end_row = [&] {
        row.push_back(std::move(cell));
        // A moved-from string has an unspecified value, so it is cleared before the next cell is
        // built in it.
        cell.clear();
        // A line of separators alone, such as ";;", is blank too and is dropped.
        const bool blank = std::all_of(row.begin(), row.end(),
                                       [](const std::string& c) { return trim_white_space(c).empty(); });
        if (!blank) rows.push_back(std::move(row));
        row.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Within quotes, separators and line ends are plain cell text.
            if (c != '"') {
                cell.push_back(c);
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                // A doubled quote stands for one; skipping the second keeps it from ending the
                // quoted text.
                cell.push_back('"');
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            row.push_back(std::move(cell));
            cell.clear();
        } else if (c == '\n') {
            // A CR outside quotes is ignored below, so CR LF and LF end a row alike.
            end_row();
        } else if (c != '\r') {
            cell.push_back(c);
        }
    }
    // Ends a last line that has no line feed; after a final line feed both are empty and no row is
    // added.
    if (!cell.empty() || !row.empty()) end_row();
    if (rows.empty()) return std::nullopt;

    CsvTable table;
    // When a header name occurs twice, the later column replaces the earlier one in the index.
    for (std::size_t i = 0; i < rows[0].size(); ++i)
        table.columns.insert_or_assign(to_lower_case(trim_white_space(rows[0][i])), i);
    rows.erase(rows.begin());
    table.rows = std::move(rows);
    return table;
}

std::string csv_cell(const CsvTable& table, std::span<const std::string> row, std::string_view column) {
    const auto found = table.columns.find(column);
    if (found == table.columns.end() || found->second >= row.size()) return {};
    return std::string(trim_white_space(row[found->second]));
}

std::optional<double> parse_csv_number(std::string_view text) {
    std::string number;
    std::string_view rest = trim_white_space(text);
    while (!rest.empty()) {
        if (rest.front() == ' ') {
            rest.remove_prefix(1);
        } else if (rest.starts_with("\u00A0")) {
            // The no-break space takes two bytes in UTF-8.
            rest.remove_prefix(2);
        } else {
            number.push_back(rest.front());
            rest.remove_prefix(1);
        }
    }
    if (number.empty()) return std::nullopt;
    if (number.find(',') != std::string::npos) {
        // "1.234,5" becomes "1234.5". Without a comma the points stay, so "1.234" reads as a
        // little over one. Two commas leave two points, which the full-length check below refuses.
        if (number.find('.') != std::string::npos) std::erase(number, '.');
        std::replace(number.begin(), number.end(), ',', '.');
    }
    std::string_view digits = number;
    // from_chars accepts no leading plus. "+-5" keeps its plus and is therefore refused instead of
    // reading as −5.
    if (digits.starts_with('+') && !digits.starts_with("+-")) digits.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check refuses trailing text such as "12mm"; isfinite refuses "inf" and "nan", which
    // from_chars reads.
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<Rgb> parse_hex_color(std::string_view text) {
    text = trim_white_space(text);
    while (text.starts_with('#')) text.remove_prefix(1);
    std::uint32_t rgb = 0;
    if (text.size() == 6) {
        std::string_view digits = text;
        if (digits.starts_with('+')) digits.remove_prefix(1);
        for (char c : digits) {
            const int d = hex_digit_value(c);
            if (d < 0) return std::nullopt;
            rgb = rgb << 4 | static_cast<std::uint32_t>(d);
        }
    } else if (text.size() == 3) {
        for (char c : text) {
            const int d = hex_digit_value(c);
            if (d < 0) return std::nullopt;
            // d × 17 repeats the digit within a byte (F gives 0xFF), so "#F80" reads as 0xFF8800.
            rgb = rgb << 8 | static_cast<std::uint32_t>(d * 17);
        }
    } else {
        return std::nullopt;
    }
    return rgb_from_hex(rgb);
}

}  // namespace vq
