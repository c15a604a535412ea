#include "csv_field.h"

namespace vq {

std::string csv_field(std::string_view text) {
    if (text.find_first_of("\";\n") == std::string_view::npos) return std::string(text);
    std::string field = "\"";
    for (char c : text) {
        if (c == '"') field += '"';
        field += c;
    }
    field += '"';
    return field;
}

}  // namespace vq
