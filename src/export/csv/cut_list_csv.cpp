/*
 * Turns cut-list rows into CSV text in layers: a number becomes trimmed text, a length is rounded
 * and given its decimal mark, cells are quoted and joined into a record, and the records make the
 * file. The text stays free of any mark until the end, where the encoding is settled.
 */
#include "export/csv/cut_list_csv.h"

#include <array>
#include <charconv>
#include <cmath>

#include "format/csv_field.h"
#include "format/display_steps.h"
#include "format/language.h"
#include "format/lengths.h"
#include "format/windows_1252.h"
#include "i18n/translate.h"

namespace vq {

namespace cut_list_csv_text {

// The order must be that of the cells cut_list_csv builds for a row, as title and value are paired
// by position alone. The importer has its own copy of these titles, so a change here is needed
// there too.
constexpr std::array<std::string_view, 15> column_titles{
    "Repère",    "Désignation", "Matériau", "Qté",       "Finie L",    "Finie l",      "Débit L",     "Débit l",
    "Épaisseur", "Fil",         "Chant bas", "Chant haut", "Chant gauche", "Chant droit", "Meuble",
};

// Any other value gives an empty cell, which the importer reads as 0.
std::string grain_text(std::uint8_t grain) {
    if (grain == 1) return translated("Sur la longueur");
    if (grain == 2) return translated("Sur la largeur");
    return {};
}

}  // namespace cut_list_csv_text

std::string format_trimmed_number(double value) {
    if (!std::isfinite(value)) return "0";
    // The largest double has 309 digits before the point; sign, point and two decimals make 313
    // characters, so the conversion cannot run out of room.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
    // Zeros go first and the point after them, in two separate loops, so that zeros of the whole
    // part stay: "720.00" becomes "720." and then "720".
    std::string text(buffer.data(), result.ptr);
    while (!text.empty() && text.back() == '0') text.pop_back();
    while (!text.empty() && text.back() == '.') text.pop_back();
    if (text.empty() || text == "-") return "0";
    return text;
}

std::string format_csv_length(double length, bool exact, char decimal_mark) {
    const double step = exact ? 0.01 : dim_step_mm(dimension_step());
    std::string text = format_trimmed_number(round_to_step(length, step));
    if (decimal_mark == ',') {
        // The number has no grouping, so the only point in it is the decimal one.
        for (char& c : text) {
            if (c == '.') c = ',';
        }
    }
    return text;
}

std::string csv_record_line(char separator, std::span<const std::string> cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += separator;
        line += quote_csv_field(cells[i], separator);
    }
    line += "\r\n";
    return line;
}

std::string cut_list_csv(std::span<const CutListRow> rows, const CsvOptions& options) {
    const char separator = options.comma_separator ? ',' : ';';
    // A comma separator overrides decimal_comma; otherwise 719,5 would contain the separator and
    // need quoting.
    const char decimal_mark = !options.comma_separator && options.decimal_comma ? ',' : '.';
    std::vector<std::string> cells;
    cells.reserve(cut_list_csv_text::column_titles.size());
    for (std::string_view title : cut_list_csv_text::column_titles) cells.push_back(translated(title));
    std::string text = csv_record_line(separator, cells);

    const auto length = [&](double value) { return format_csv_length(value, options.exact_rounding, decimal_mark); };
    const auto edge = [](const std::optional<std::string>& band) { return band.value_or(std::string()); };
    for (const CutListRow& row : rows) {
        if (row.excluded) continue;
        cells = {std::to_string(row.mark),
                 row.name,
                 row.material,
                 std::to_string(row.quantity),
                 length(row.length),
                 length(row.width),
                 length(row.cut_length),
                 length(row.cut_width),
                 length(row.thickness),
                 cut_list_csv_text::grain_text(row.grain),
                 edge(row.edges.bas),
                 edge(row.edges.haut),
                 edge(row.edges.gauche),
                 edge(row.edges.droite),
                 row.cabinet};
        text += csv_record_line(separator, cells);
    }
    if (options.windows_1252) return windows_1252_bytes(text);
    // The mark announces UTF-8, so it is added only after the Windows-1252 branch has returned.
    text.insert(0, "\xEF\xBB\xBF");
    return text;
}

}  // namespace vq
