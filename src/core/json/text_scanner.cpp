/*
 * Reads the strings, numbers and literal words of a JSON text, with the cursor `pos_` already on
 * the first character of the token. On success each of the three readers leaves the cursor just
 * past its token and does not judge what follows, which is left to the caller. A failure stores
 * kind, message, line and column in the shared `error_` and returns false, so a reader can return
 * the call that raised it. After a failure the cursor may stand at the token's start, past it or
 * at the end of the text, so reading cannot resume from it.
 */
#include "json/text_scanner.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "format/unicode.h"
#include "json/utf8.h"

namespace vq::json {

namespace {

// Line from 1; the column counts the bytes before `offset` on its line, plus
// one when `offset` names a character rather than the end of the text.
void locate(std::string_view text, std::size_t offset, bool at_character, JsonError& error) {
    const std::string_view before = text.substr(0, offset);
    const std::size_t last_break = before.rfind('\n');
    const std::size_t line_start = last_break == std::string_view::npos ? 0 : last_break + 1;
    error.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    error.column = before.size() - line_start + (at_character ? 1 : 0);
}

constexpr std::uint64_t byte_ones = 0x0101010101010101ULL;
constexpr std::uint64_t byte_highs = 0x8080808080808080ULL;

// Whether a word of eight bytes holds a quote, a backslash, a control
// character or a non-ASCII byte: the bytes that end a plain run of a string.
bool has_special_byte(std::uint64_t word) {
    // The xor turns a wanted byte into zero, and (b - 1) & ~b has its high bit set for a zero
    // byte. A borrow can mark a neighbour wrongly, but only above a byte that really matched, so
    // the yes or no for the whole word stays exact. Which byte it was is not known from this.
    const std::uint64_t quote = word ^ (byte_ones * '"');
    const std::uint64_t backslash = word ^ (byte_ones * '\\');
    // Subtracting 0x20 sets the high bit of bytes below it, and the plain `word` adds the bytes
    // from 0x80 up, whose high bit is already set.
    const std::uint64_t found = ((quote - byte_ones) & ~quote) | ((backslash - byte_ones) & ~backslash) |
                                ((word - byte_ones * 0x20) & ~word) | word;
    return (found & byte_highs) != 0;
}

bool is_digit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

bool TextScanner::fail_at(JsonErrorKind kind, std::string message, std::size_t offset) {
    error_.kind = kind;
    error_.message = std::move(message);
    locate(text_, offset, true, error_);
    return false;
}

bool TextScanner::fail_eof(std::string message) {
    error_.kind = JsonErrorKind::Eof;
    error_.message = std::move(message);
    locate(text_, text_.size(), false, error_);
    return false;
}

bool TextScanner::fail_data(std::string message) {
    error_.kind = JsonErrorKind::Data;
    error_.message = std::move(message);
    // `pos_` is already past the last character taken, hence the step back; at the start of the
    // text there is none, and the first position is named.
    locate(text_, pos_ == 0 ? 0 : pos_ - 1, true, error_);
    return false;
}

// Reads the four hexadecimal digits that start at `at`.
bool TextScanner::read_hex_escape(std::size_t at, char32_t& value) {
    value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        if (i >= text_.size()) {
            pos_ = text_.size();
            return fail_eof("EOF while parsing a string");
        }
        const int digit = hex_digit_value(text_[i]);
        if (digit < 0) return fail_at(JsonErrorKind::Syntax, "invalid escape", i);
        value = value * 16 + static_cast<char32_t>(digit);
    }
    return true;
}

// Plain bytes are copied in runs, so a string without escapes costs a single append at its closing
// quote. On failure `out` may hold the part read so far.
bool TextScanner::read_string(std::string& out) {
    out.clear();
    const char* data = text_.data();
    const std::size_t size = text_.size();
    std::size_t i = pos_ + 1;
    std::size_t run = i;  // start of the bytes not yet copied
    for (;;) {
        // Eight bytes at a time while a whole word is left, so the copy never reads past the text.
        // The byte loop below then finds the exact stopping place, or finishes a tail shorter than
        // eight.
        while (i + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, data + i, 8);
            if (has_special_byte(word)) break;
            i += 8;
        }
        while (i < size) {
            const auto c = static_cast<unsigned char>(data[i]);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
            ++i;
        }
        if (i >= size) {
            pos_ = size;
            return fail_eof("EOF while parsing a string");
        }
        const auto c = static_cast<unsigned char>(data[i]);
        if (c == '"') {
            out.append(data + run, i - run);
            pos_ = i + 1;
            return true;
        }
        if (c >= 0x80) {
            const std::size_t length = utf8_sequence_length(text_.substr(i));
            if (length == 0) return fail_at(JsonErrorKind::Syntax, "invalid UTF-8", i);
            // The checked sequence stays in the current run and is copied later with it,
            // unchanged.
            i += length;
            continue;
        }
        if (c < 0x20) {
            return fail_at(JsonErrorKind::Syntax, "control character (\\u0000-\\u001F) found while parsing a string",
                           i);
        }
        // A backslash: copy what came before, then the escaped character.
        out.append(data + run, i - run);
        ++i;
        if (i >= size) {
            pos_ = size;
            return fail_eof("EOF while parsing a string");
        }
        switch (data[i]) {
            case '"':
                out.push_back('"');
                break;
            case '\\':
                out.push_back('\\');
                break;
            case '/':
                out.push_back('/');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'u': {
                char32_t value = 0;
                if (!read_hex_escape(i + 1, value)) return false;
                // Now at the last of the four digits, not past it: the checks below count from
                // here, with the second escape's backslash at i + 1, its u at i + 2 and its digits
                // from i + 3.
                i += 4;
                if (value >= 0xDC00 && value <= 0xDFFF) {
                    return fail_at(JsonErrorKind::Syntax, "invalid unicode code point", i);
                }
                if (value >= 0xD800 && value <= 0xDBFF) {
                    // A leading surrogate must be followed by the escape of a trailing one.
                    for (std::size_t k = 1; k <= 2; ++k) {
                        if (i + k >= size) {
                            pos_ = size;
                            return fail_eof("EOF while parsing a string");
                        }
                        if (data[i + k] != (k == 1 ? '\\' : 'u')) {
                            return fail_at(JsonErrorKind::Syntax, "lone leading surrogate in hex escape", i + k);
                        }
                    }
                    char32_t low = 0;
                    if (!read_hex_escape(i + 3, low)) return false;
                    if (low < 0xDC00 || low > 0xDFFF) {
                        return fail_at(JsonErrorKind::Syntax, "lone leading surrogate in hex escape", i + 3);
                    }
                    i += 6;
                    value = 0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00);
                }
                append_utf8(out, value);
                break;
            }
            default:
                return fail_at(JsonErrorKind::Syntax, "invalid escape", i);
        }
        // Every case leaves `i` on the last character of its escape, so one step passes it, and
        // the next run begins there. Without moving `run`, the raw escape would be copied too.
        ++i;
        run = i;
    }
}

bool TextScanner::read_number(Token& out) {
    const std::size_t start = pos_;
    const std::size_t size = text_.size();
    // Bytes are widened as unsigned, so that -1 can only mean the end of the text and not a byte
    // 0xFF.
    const auto at = [&](std::size_t i) { return i < size ? static_cast<unsigned char>(text_[i]) : -1; };
    std::size_t i = start;
    const bool negative = at(i) == '-';
    if (negative) ++i;

    // Integer part: one zero, or digits without a leading zero.
    const std::size_t digits_start = i;
    if (at(i) == -1) {
        pos_ = size;
        return fail_eof("EOF while parsing a value");
    }
    if (at(i) == '0') {
        ++i;
        // "01" is refused at its second digit, rather than read as 0 with a 1 left over.
        if (is_digit(at(i))) return fail_at(JsonErrorKind::Syntax, "invalid number", i);
    } else if (is_digit(at(i))) {
        while (is_digit(at(i))) ++i;
    } else {
        return fail_at(JsonErrorKind::Syntax, "invalid number", i);
    }
    const std::size_t digits_end = i;

    bool whole = true;
    if (at(i) == '.') {
        whole = false;
        ++i;
        // A text that ends here is incomplete and gives Eof; any other character but a digit is a
        // syntax error, so "1." and "1.x" differ in kind.
        if (at(i) == -1) {
            pos_ = size;
            return fail_eof("EOF while parsing a value");
        }
        if (!is_digit(at(i))) return fail_at(JsonErrorKind::Syntax, "invalid number", i);
        while (is_digit(at(i))) ++i;
    }
    if (at(i) == 'e' || at(i) == 'E') {
        whole = false;
        ++i;
        if (at(i) == '+' || at(i) == '-') ++i;
        if (at(i) == -1) {
            pos_ = size;
            return fail_eof("EOF while parsing a value");
        }
        if (!is_digit(at(i))) return fail_at(JsonErrorKind::Syntax, "invalid number", i);
        while (is_digit(at(i))) ++i;
    }
    // The number ends at the first byte that cannot continue it: "12abc" reads as 12 and leaves
    // the cursor on the a.
    pos_ = i;

    if (whole) {
        // Integers that fit 64 bits stay integers; larger ones become doubles.
        std::uint64_t magnitude = 0;
        bool fits = true;
        for (std::size_t k = digits_start; k < digits_end; ++k) {
            const auto digit = static_cast<std::uint64_t>(text_[k] - '0');
            // Tested before multiplying, so the sum cannot wrap. With 1844674407370955161
            // gathered, a last digit 5 still fits, being the greatest 64-bit value, and a 6 does
            // not.
            if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
                fits = false;
                break;
            }
            magnitude = magnitude * 10 + digit;
        }
        constexpr std::uint64_t most_negative = std::uint64_t{1} << 63;
        if (fits && (!negative || magnitude == 0)) {
            out.kind = ValueKind::Unsigned;
            out.unsigned_value = magnitude;
            return true;
        }
        if (fits && magnitude <= most_negative) {
            out.kind = ValueKind::Negative;
            // 2^63 has no positive signed counterpart to negate, so the smallest value is given
            // directly.
            out.negative_value = magnitude == most_negative ? std::numeric_limits<std::int64_t>::min()
                                                            : -static_cast<std::int64_t>(magnitude);
            return true;
        }
    }

    double value = 0;
    // The range includes the minus sign, which from_chars accepts. The grammar checked above keeps
    // out the "inf" and "nan" it would also take.
    const auto result = std::from_chars(text_.data() + start, text_.data() + i, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range is either too large, refused, or too small, read as zero:
        // the sign of the decimal exponent of the first significant digit tells.
        long long exponent = 0;
        // Counts the power of ten for the number written as 0.d... with d not zero: 1e400 gives 1
        // + 400 = 401 and is refused, 0.001e-400 gives -2 - 400 = -402 and reads as zero.
        bool seen_digit = false;
        for (std::size_t k = digits_start; k < i && text_[k] != 'e' && text_[k] != 'E'; ++k) {
            const char c = text_[k];
            if (c == '.') continue;
            const bool integer_digit = k < digits_end;
            if (!seen_digit && c != '0') seen_digit = true;
            if (seen_digit && integer_digit) ++exponent;
            if (!seen_digit && !integer_digit) --exponent;
        }
        const std::size_t e = text_.find_first_of("eE", digits_end);
        // The search runs on past the number, so an e found at or after `i` belongs to later text,
        // such as a "true", and must not count.
        if (e != std::string_view::npos && e < i) {
            std::size_t k = e + 1;
            const bool minus = text_[k] == '-';
            if (text_[k] == '+' || text_[k] == '-') ++k;
            long long written = 0;
            // The cap keeps an exponent of any length from overflowing while its sign still
            // decides.
            for (; k < i; ++k) written = std::min<long long>(written * 10 + (text_[k] - '0'), 1'000'000'000);
            exponent += minus ? -written : written;
        }
        if (exponent > 0) return fail_at(JsonErrorKind::NumberRange, "number out of range", i - 1);
        value = negative ? -0.0 : 0.0;
    }
    out.kind = ValueKind::Double;
    out.double_value = value;
    return true;
}

// A first character other than t or f selects "null", so a wrong one fails at once in the loop.
// "nul" at the end of the text is Eof, "nulx" a syntax error at the x, and "truex" reads as true
// with the cursor left on the x.
bool TextScanner::read_literal(Token& out) {
    const char first = text_[pos_];
    const std::string_view word = first == 't' ? "true" : first == 'f' ? "false" : "null";
    for (std::size_t k = 0; k < word.size(); ++k) {
        const std::size_t i = pos_ + k;
        if (i >= text_.size()) {
            pos_ = text_.size();
            return fail_eof("EOF while parsing a value");
        }
        if (text_[i] != word[k]) return fail_at(JsonErrorKind::Syntax, "expected ident", i);
    }
    pos_ += word.size();
    if (first == 'n') {
        out.kind = ValueKind::Null;
    } else {
        out.kind = ValueKind::Boolean;
        out.boolean = first == 't';
    }
    return true;
}

}  // namespace vq::json
