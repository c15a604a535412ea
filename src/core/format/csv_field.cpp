/*
 * Passes a field through unchanged unless it holds a character that would break its row, and
 * otherwise hands it to one quoting helper.
 */
#include "csv_field.h"

namespace vq {

namespace csv_field_text {

std::string quoted(std::string_view text) {
    std::string field = "\"";
    for (char c : text) {
        if (c == '"') field += '"';
        field += c;
    }
    field += '"';
    return field;
}

}  // namespace csv_field_text

std::string csv_field(std::string_view text) {
    if (text.find_first_of("\";\n") == std::string_view::npos) return std::string(text);
    return csv_field_text::quoted(text);
}

std::string quote_csv_field(std::string_view text, char separator) {
    // This array has no closing zero, so the view over it needs its length given.
    const char specials[] = {separator, '"', '\r', '\n'};
    if (text.find_first_of(std::string_view(specials, 4)) == std::string_view::npos) return std::string(text);
    return csv_field_text::quoted(text);
}

}  // namespace vq
