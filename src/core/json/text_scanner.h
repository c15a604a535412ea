#pragma once
// The character-level reading of a JSON text, shared by the tree builder and
// by the record reader that reads straight from a text. Positions are worked
// out only when an error is raised.

#include <cstddef>
#include <string>
#include <string_view>

#include "json/json_error.h"
#include "json/value_in.h"

namespace vq::json {

// "-0" (a zero written with a minus sign, `minus`) as the floating-point
// -0.0 rather than the integer 0, which every reader of a text makes of it:
// an integer field refuses it as it refuses any signed form.
inline void signed_zero_is_floating(Token& token, bool minus) {
    if (token.kind != ValueKind::Unsigned || !minus) return;
    token.kind = ValueKind::Double;
    token.double_value = -0.0;
}

class TextScanner {
public:
    explicit TextScanner(std::string_view text) : text_(text) {}

    // Skips white space; gives the next character as an unsigned byte, or -1 at the end.
    int next_char() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return static_cast<unsigned char>(c);
            ++pos_;
        }
        return -1;
    }
    // Takes the character that `next_char` gave.
    void advance() { ++pos_; }
    std::size_t offset() const { return pos_; }

    // At an opening quote: reads the string into `out`, replacing its content.
    bool read_string(std::string& out);
    // At "-" or a digit: reads the number into the token's kind and value.
    // "-0" reads as the integer 0 here: see `signed_zero_is_floating`.
    bool read_number(Token& out);
    // At "t", "f" or "n": reads true, false or null.
    bool read_literal(Token& out);

    // Raises an error at the character at `offset`.
    bool fail_at(JsonErrorKind kind, std::string message, std::size_t offset);
    // Raises an error for the text ending where a value goes on.
    bool fail_eof(std::string message);
    // Raises a data error at the last character taken.
    bool fail_data(std::string message);

    JsonError& error() { return error_; }

private:
    bool read_hex_escape(std::size_t at, char32_t& value);

    std::string_view text_;
    std::size_t pos_ = 0;
    JsonError error_;
};

}  // namespace vq::json
