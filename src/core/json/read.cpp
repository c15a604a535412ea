/*
 * Reads scalars and strings out of a `ValueIn` and words the errors for values that do not fit.
 * Each `read_value` opens one token, tests its kind and then its range, and assigns `out` only
 * once both hold, so a refused value leaves `out` as it was. Refusals go through the
 * `fail_invalid_*` functions, which build the message from the token found and the name expected
 * and hand back the result of `in.fail`. The array and variant helpers depend on where the reader
 * stands, so they must be called in step with the elements and members already read.
 */
#include "json/read.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "json/json_out.h"
#include "json/number_text.h"

namespace vq::json {

namespace {

constexpr char hex_digits[] = "0123456789abcdef";

void append_unicode_escape(std::string& out, unsigned control) {
    out += "\\u00";
    out.push_back(hex_digits[control >> 4]);
    out.push_back(hex_digits[control & 0xF]);
}

// The text with DEL and the C1 controls U+0080 to U+009F, which the JSON
// writer leaves as they are, written as \u007f, \u0080…
std::string with_high_controls_escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Zero stands for the end of the text, so a 0xC2 in last place matches no pair and is
        // copied as it is.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        unsigned control = 0x100;  // none
        if (byte == 0x7F) {
            control = byte;
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            control = next;
            ++i;
        }
        if (control == 0x100) {
            out.push_back(static_cast<char>(byte));
            continue;
        }
        append_unicode_escape(out, control);
    }
    return out;
}

// A string value in an error message, written as JSON writes it, and with
// the other control characters escaped as well.
std::string json_quoted(std::string_view text) {
    std::string written;
    append_json_string(written, text);
    return with_high_controls_escaped(written);
}

}  // namespace

// Unlike `json_quoted`, this adds no quotes and leaves `"`, `\` and malformed bytes alone, so the
// result is for display and cannot be turned back into the original without ambiguity.
std::string escape_controls(std::string_view text) {
    std::string low;
    low.reserve(text.size());
    for (const char c : text) {
        // Compared as unsigned, since where `char` is signed the bytes of UTF-8 sequences would be
        // negative and count as controls.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20) {
            low.push_back(c);
            continue;
        }
        switch (byte) {
            case '\b':
                low += "\\b";
                break;
            case '\t':
                low += "\\t";
                break;
            case '\n':
                low += "\\n";
                break;
            case '\f':
                low += "\\f";
                break;
            case '\r':
                low += "\\r";
                break;
            default:
                append_unicode_escape(low, byte);
                break;
        }
    }
    return with_high_controls_escaped(low);
}

namespace {

template <class I>
bool read_integer(ValueIn& in, I& out, std::string_view name) {
    Token token;
    if (!in.open(token)) return false;
    if (token.kind == ValueKind::Unsigned) {
        // Compared in 64 bits before narrowing, so nothing wraps: for u8, 255 is taken and 256 is
        // refused as an invalid value rather than becoming 0.
        if (token.unsigned_value > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
            return fail_invalid_value(in, token, name);
        }
        out = static_cast<I>(token.unsigned_value);
        return true;
    }
    if (token.kind == ValueKind::Negative) {
        // For an unsigned type this branch is left out, so every negative token is refused. For
        // i32, -2147483648 is still taken and -2147483649 is not.
        if constexpr (std::is_signed_v<I>) {
            if (token.negative_value >= static_cast<std::int64_t>(std::numeric_limits<I>::min())) {
                out = static_cast<I>(token.negative_value);
                return true;
            }
        }
        return fail_invalid_value(in, token, name);
    }
    // A token of kind Double ends here too, even with a whole value: it is a wrong type, not
    // rounded to an integer.
    return fail_invalid_type(in, token, name);
}

template <class F>
bool read_floating(ValueIn& in, F& out, std::string_view name) {
    Token token;
    if (!in.open(token)) return false;
    switch (token.kind) {
        // Each integer is rounded once, straight to the nearest value of F.
        case ValueKind::Unsigned:
            out = static_cast<F>(token.unsigned_value);
            return true;
        case ValueKind::Negative:
            out = static_cast<F>(token.negative_value);
            return true;
        case ValueKind::Double: {
            // A double beyond the range of F would become an infinity, which
            // the project writer cannot write back: refused here instead, or
            // brought to the largest float where the reading corrects it.
            const F value = static_cast<F>(token.double_value);
            // True only when the narrowing itself made the infinity, as with 1e39 read as a float;
            // for F = double the cast changes nothing and the test never holds.
            if (std::isinf(value) && std::isfinite(token.double_value)) {
                if constexpr (std::is_same_v<F, float>) {
                    // The sign is carried over, so -1e39 gives the lowest float, about -3.4e38. It
                    // is stored only if `keep_clamped_float` agrees; otherwise the value is
                    // refused below.
                    const float kept = std::copysign(std::numeric_limits<float>::max(), value);
                    if (in.keep_clamped_float(token.double_value, kept)) {
                        out = kept;
                        return true;
                    }
                }
                return fail_invalid_value(in, token, name);
            }
            out = value;
            return true;
        }
        default:
            return fail_invalid_type(in, token, name);
    }
}

}  // namespace

std::string unexpected_text(const Token& found) {
    switch (found.kind) {
        case ValueKind::Null:
            return "null";
        case ValueKind::Boolean:
            return found.boolean ? "boolean `true`" : "boolean `false`";
        case ValueKind::Unsigned:
            return "integer `" + std::to_string(found.unsigned_value) + "`";
        case ValueKind::Negative:
            return "integer `" + std::to_string(found.negative_value) + "`";
        case ValueKind::Double:
            // Written with the project file's number forms, so a double of 600 shows as `600.0`
            // and stays distinct from the integer `600`.
            return "floating point `" + json_f64_text(found.double_value) + "`";
        case ValueKind::String:
            return "string " + json_quoted(found.text);
        case ValueKind::Array:
            return "sequence";
        case ValueKind::Object:
            return "map";
    }
    return "null";
}

bool fail_invalid_type(ValueIn& in, const Token& found, std::string_view expected) {
    return in.fail("invalid type: " + unexpected_text(found) + ", expected " + std::string(expected));
}

bool fail_invalid_value(ValueIn& in, const Token& found, std::string_view expected) {
    return in.fail("invalid value: " + unexpected_text(found) + ", expected " + std::string(expected));
}

bool fail_invalid_length(ValueIn& in, std::size_t count, std::string_view expected) {
    return in.fail("invalid length " + std::to_string(count) + ", expected " + std::string(expected));
}

bool open_array(ValueIn& in, std::string_view expected) {
    Token token;
    if (!in.open(token)) return false;
    return token.kind == ValueKind::Array || fail_invalid_type(in, token, expected);
}

bool open_object(ValueIn& in, std::string_view expected) {
    Token token;
    if (!in.open(token)) return false;
    return token.kind == ValueKind::Object || fail_invalid_type(in, token, expected);
}

// The reader must already stand at an element, because one is skipped before `next_element` is
// first asked. `count` is added to, not reset, so the caller starts it at the number of elements
// already read.
bool skip_rest_of_array(ValueIn& in, std::size_t& count) {
    for (bool more = true; more;) {
        if (!in.skip()) return false;
        ++count;
        if (!in.next_element(more)) return false;
    }
    return true;
}

bool ValueIn::variant_name(std::string_view& name) {
    constexpr std::string_view not_single = "invalid value: map, expected map with a single key";
    // In memory the number of members is known at once: any other count than
    // one is refused before the name is looked at.
    if (const auto size = open_size(); size && *size != 1) return fail(std::string(not_single));
    bool more = false;
    if (!next_member(more, name)) return false;
    return more || fail(std::string(not_single));
}

// To be called after the variant's value has been read: it asks for one more member and accepts
// only the end of the object.
bool ValueIn::variant_end() {
    bool more = false;
    std::string_view key;
    if (!next_member(more, key)) return false;
    return !more || fail("invalid value: map, expected map with a single key");
}

bool ValueIn::fail_not_variant(const Token& found) { return fail_invalid_type(*this, found, "string or map"); }

bool ValueIn::refuse_surplus_elements(std::size_t declared) {
    // Starts from the elements already read, so the message gives the array's full length: with 3
    // declared and 5 present, two are skipped and the error says 5.
    std::size_t length = declared;
    if (!skip_rest_of_array(*this, length)) return false;
    return fail_invalid_length(*this, length, "fewer elements in array");
}

// Caps the room set aside at 1 MiB whatever the length: for 64-byte elements, 100 gives 100 but a
// million gives 16384. The result can be less than the list needs, and is 0 for elements over 1
// MiB; a size of 0 counts as 1 to avoid dividing by zero.
std::size_t list_reservation(std::size_t length, std::size_t element_size) {
    constexpr std::size_t cap_bytes = std::size_t{1} << 20;
    return std::min(length, cap_bytes / std::max<std::size_t>(element_size, 1));
}

bool read_value(ValueIn& in, std::string& out) {
    Token token;
    if (!in.open(token)) return false;
    if (token.kind != ValueKind::String) return fail_invalid_type(in, token, "a string");
    out = std::move(token.text);
    return true;
}

bool read_value(ValueIn& in, bool& out) {
    Token token;
    if (!in.open(token)) return false;
    if (token.kind != ValueKind::Boolean) return fail_invalid_type(in, token, "a boolean");
    out = token.boolean;
    return true;
}

bool read_value(ValueIn& in, double& out) { return read_floating(in, out, "f64"); }
bool read_value(ValueIn& in, float& out) { return read_floating(in, out, "f32"); }
bool read_value(ValueIn& in, std::uint8_t& out) { return read_integer(in, out, "u8"); }
bool read_value(ValueIn& in, std::uint16_t& out) { return read_integer(in, out, "u16"); }
bool read_value(ValueIn& in, std::uint32_t& out) { return read_integer(in, out, "u32"); }
bool read_value(ValueIn& in, std::uint64_t& out) { return read_integer(in, out, "u64"); }
bool read_value(ValueIn& in, std::int32_t& out) { return read_integer(in, out, "i32"); }
bool read_value(ValueIn& in, std::int64_t& out) { return read_integer(in, out, "i64"); }

// The key arrives already read, so the reader is not touched and this cannot refuse. The
// characters are copied, so `out` does not depend on the storage behind the view.
bool read_key(ValueIn&, std::string_view key, std::string& out) {
    out = key;
    return true;
}

}  // namespace vq::json
