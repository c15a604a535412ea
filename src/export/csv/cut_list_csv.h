#pragma once
// The cut list as a CSV file for a spreadsheet or a panel supplier: a header
// and one line per row, fifteen columns, the separator, decimal mark,
// rounding and encoding chosen by four options. Also the cell, line and
// number texts that the other CSV and text exports share.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nesting/cut_list.h"

namespace vq {

struct CsvOptions {
    bool comma_separator = false;  // "," between columns, else ";"
    bool decimal_comma = true;     // "," as decimal mark; "." whenever the separator is ","
    bool windows_1252 = false;     // Windows-1252 without mark, else UTF-8 with its byte-order mark
    bool exact_rounding = false;   // dimensions to 0.01 mm, else to the dimension step of the settings

    bool operator==(const CsvOptions&) const = default;
};

// The whole file: the fifteen translated column titles, then one line per row
// that is not excluded, in list order. Every line ends with CR LF. Never fails.
std::string cut_list_csv(std::span<const CutListRow> rows, const CsvOptions& options);

// One line: each cell through `quote_csv_field`, joined with the separator,
// then CR LF.
std::string csv_record_line(char separator, std::span<const std::string> cells);

// The length rounded to 0.01 mm when `exact`, else to the dimension step of
// the settings (halves away from zero), as `format_trimmed_number` writes it
// with `decimal_mark` ("," or ".") as decimal mark; zero has no sign.
std::string format_csv_length(double length, bool exact, char decimal_mark);

// The value with at most two decimals, "." as decimal point, no grouping:
// 720.0 → "720", 719.5 → "719.5", 0.333 → "0.33", -0.001 → "-0". A value
// that is not finite is written "0".
std::string format_trimmed_number(double value);

}  // namespace vq
