#pragma once
// A failure to read JSON: a fault of the text itself, or a value that does not
// fit the record being read. The message is the English description that the
// French messages of a refused open quote and that the assistant's tools
// translate; it never holds the position.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>

namespace vq {

enum class JsonErrorKind : std::uint8_t {
    Eof,          // the text ends inside a value, a list, an object or a string
    Syntax,       // any other fault of the text
    DepthLimit,   // lists and objects nested to the depth limit
    NumberRange,  // a number too large for a double
    Data,         // a well-formed value of the wrong kind, form or content
};

struct JsonError {
    JsonErrorKind kind = JsonErrorKind::Data;
    std::string message;
    // Where the reader stood in the text, from line 1 and column 1 (columns
    // count bytes). Both 0 for errors raised while reading a tree.
    std::size_t line = 0;
    std::size_t column = 0;

    bool operator==(const JsonError&) const = default;
};

template <class T>
using JsonResult = std::expected<T, JsonError>;

// The message followed by " at line L column C" when the error has a line.
std::string json_error_text(const JsonError& error);

}  // namespace vq
