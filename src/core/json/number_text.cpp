#include "json/number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace vq {

namespace {

// The longest text: a sign, 17 digits, a point, and either the zeros of plain
// notation (at most 15 before the point or 5 after it) or "e-324".
constexpr std::size_t max_number_text = 48;

// Lays out the shortest round-trip digits of `value` (finite) into `buffer`,
// plain when the exponent of the first digit lies in [low, high]; gives the
// length written.
template <class F>
std::size_t layout_number(F value, int low, int high, char* buffer) {
    char* out = buffer;
    if (value == 0) {
        if (std::signbit(value)) *out++ = '-';
        std::memcpy(out, "0.0", 3);
        return static_cast<std::size_t>(out + 3 - buffer);
    }
    // The shortest round-trip digits, as d.ddde±x.
    char scientific[40];
    const auto result = std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific);
    const char* p = scientific;
    const char* end = result.ptr;
    if (*p == '-') {
        *out++ = '-';
        ++p;
    }
    char digits[20];
    std::size_t count = 0;
    while (*p != 'e') {
        if (*p != '.') digits[count++] = *p;
        ++p;
    }
    ++p;  // 'e'
    const bool negative_exponent = *p == '-';
    ++p;  // the exponent's sign, always written by to_chars
    int magnitude = 0;
    for (; p < end; ++p) magnitude = magnitude * 10 + (*p - '0');
    const int exponent = negative_exponent ? -magnitude : magnitude;

    if (exponent >= low && exponent <= high) {
        if (exponent >= 0) {
            const auto whole = static_cast<std::size_t>(exponent) + 1;
            if (count <= whole) {
                std::memcpy(out, digits, count);
                out += count;
                std::memset(out, '0', whole - count);
                out += whole - count;
                *out++ = '.';
                *out++ = '0';
            } else {
                std::memcpy(out, digits, whole);
                out += whole;
                *out++ = '.';
                std::memcpy(out, digits + whole, count - whole);
                out += count - whole;
            }
        } else {
            *out++ = '0';
            *out++ = '.';
            const auto zeros = static_cast<std::size_t>(-exponent - 1);
            std::memset(out, '0', zeros);
            out += zeros;
            std::memcpy(out, digits, count);
            out += count;
        }
        return static_cast<std::size_t>(out - buffer);
    }
    *out++ = digits[0];
    if (count > 1) {
        *out++ = '.';
        std::memcpy(out, digits + 1, count - 1);
        out += count - 1;
    }
    *out++ = 'e';
    *out++ = negative_exponent ? '-' : '+';
    out = std::to_chars(out, buffer + max_number_text, magnitude).ptr;
    return static_cast<std::size_t>(out - buffer);
}

template <class F>
void append_number(std::string& out, F value, int low, int high) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[max_number_text];
    out.append(buffer, layout_number(value, low, high, buffer));
}

}  // namespace

void append_json_f64(std::string& out, double value) { append_number(out, value, -5, 15); }

void append_json_f32(std::string& out, float value) { append_number(out, value, -6, 12); }

std::string json_f64_text(double value) {
    std::string text;
    append_json_f64(text, value);
    return text;
}

std::string json_f32_text(float value) {
    std::string text;
    append_json_f32(text, value);
    return text;
}

}  // namespace vq
