#include "json/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace vq {

namespace {

constexpr std::size_t max_number_text = json_number_room;

// The value as a whole number of tenths, hundredths or thousandths, when that
// is exactly what reads back as it: the common case of lengths in mm, laid
// out without the general shortest-digits search. Below 2^(m-1) / 10^d
// (m the mantissa's bits) two texts with d decimals lie further apart than
// the gap between neighbouring values, so the one that reads back as the
// value is its shortest and nearest text. Gives the end of the text, or
// nullptr when the value is not such a number (or is zero, or outside plain notation).
template <class F>
char* write_few_decimals(char* out, F value) {
    using Limits = std::numeric_limits<F>;
    constexpr F scales[] = {1, 10, 100, 1000};
    const F magnitude = value < 0 ? -value : value;
    // Plain notation for sure, and within reach of the exact test below.
    if (!(magnitude >= F(0.001)) || !(magnitude < F(std::uint64_t{1} << (Limits::digits - 2)))) return nullptr;
    for (int decimals = 0; decimals < 4; ++decimals) {
        const F scale = scales[decimals];
        // 2^(m-1) / 10^d, with a margin: 2^(m-2) / 10^d.
        if (magnitude >= F(std::uint64_t{1} << (Limits::digits - 2)) / scale) return nullptr;
        // Rounded half up: only a candidate, checked exactly below.
        const F scaled = static_cast<F>(static_cast<std::uint64_t>(magnitude * scale + F(0.5)));
        if (scaled / scale != magnitude) continue;
        auto units = static_cast<std::uint64_t>(scaled);
        if (decimals > 0 && units % 10 == 0) continue;  // found with fewer decimals already
        if (value < 0) *out++ = '-';
        std::uint64_t power = 1;
        for (int i = 0; i < decimals; ++i) power *= 10;
        out = std::to_chars(out, out + 24, units / power).ptr;
        *out++ = '.';
        if (decimals == 0) {
            *out++ = '0';
            return out;
        }
        std::uint64_t fraction = units % power;
        for (int i = decimals - 1; i >= 0; --i) {
            out[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        return out + decimals;
    }
    return nullptr;
}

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
char* write_number(char* out, F value, int low, int high) {
    if (char* end = write_few_decimals(out, value)) return end;
    if (!std::isfinite(value)) {
        std::memcpy(out, "null", 4);
        return out + 4;
    }
    return out + layout_number(value, low, high, out);
}

}  // namespace

char* write_json_f64(char* out, double value) { return write_number(out, value, -5, 15); }

char* write_json_f32(char* out, float value) { return write_number(out, value, -6, 12); }

void append_json_f64(std::string& out, double value) {
    char buffer[max_number_text];
    out.append(buffer, write_json_f64(buffer, value));
}

void append_json_f32(std::string& out, float value) {
    char buffer[max_number_text];
    out.append(buffer, write_json_f32(buffer, value));
}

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
