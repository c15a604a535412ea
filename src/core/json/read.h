#pragma once
// How each kind of value is read into its C++ type, by the common rules of
// the record readers. Records and enumerations add their own `read_value`
// overloads (see record.h); lists, optional values, fixed arrays, pairs and
// maps of any readable type are read by the templates below.
//
// Every `read_value` expects its `out` as freshly constructed: a field that
// is missing keeps the value it holds. Readers give false on failure, with
// the error recorded in the `ValueIn`.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/value_in.h"

namespace vq::json {

// "U" of the error messages: the value found, as "integer `5`", "string \"a\"", "map"...
std::string unexpected_text(const Token& found);
// A name from the file in an error message (between backticks): its control
// characters escaped as in a JSON string (\n, \u0001…), DEL and the C1
// controls as \u007f, \u0080…, everything else as it is.
std::string escape_controls(std::string_view text);

// The error messages of the common rules, recorded in `in`; each gives false.
bool fail_invalid_type(ValueIn& in, const Token& found, std::string_view expected);
bool fail_invalid_value(ValueIn& in, const Token& found, std::string_view expected);
bool fail_invalid_length(ValueIn& in, std::size_t count, std::string_view expected);

// Opens the value at the cursor as an array (or an object); any other kind is
// the invalid-type error with `expected`.
bool open_array(ValueIn& in, std::string_view expected);
bool open_object(ValueIn& in, std::string_view expected);
// With the cursor on an element of an open array: takes it and the rest of
// the array, adding their number to `count`.
bool skip_rest_of_array(ValueIn& in, std::size_t& count);
// How many elements a list reserves for an array of `length`: never more than 1 MiB.
std::size_t list_reservation(std::size_t length, std::size_t element_size);

// Text: a string, taken unchanged.
bool read_value(ValueIn& in, std::string& out);
// Boolean: true or false only.
bool read_value(ValueIn& in, bool& out);
// Numbers: any JSON number, integers converted to the nearest value. A number
// beyond the range of a float is refused for a float.
bool read_value(ValueIn& in, double& out);
bool read_value(ValueIn& in, float& out);
// Integers: JSON integers within the type's range; a double, even 3.0, is refused.
bool read_value(ValueIn& in, std::uint8_t& out);
bool read_value(ValueIn& in, std::uint16_t& out);
bool read_value(ValueIn& in, std::uint32_t& out);
bool read_value(ValueIn& in, std::uint64_t& out);
bool read_value(ValueIn& in, std::int32_t& out);
bool read_value(ValueIn& in, std::int64_t& out);

// The key of a map member, as the map's key type.
bool read_key(ValueIn& in, std::string_view key, std::string& out);

// Optional value: null gives none, anything else is read as T.
template <class T>
bool read_value(ValueIn& in, std::optional<T>& out) {
    bool is_null = false;
    if (!in.take_null(is_null)) return false;
    if (is_null) {
        out.reset();
        return true;
    }
    return read_value(in, out.emplace(T{}));
}

// List: an array, each element read as T in order.
template <class T>
bool read_value(ValueIn& in, std::vector<T>& out) {
    if (!open_array(in, "a sequence")) return false;
    out.clear();
    if (const auto size = in.open_size()) out.reserve(list_reservation(*size, sizeof(T)));
    for (;;) {
        bool more = false;
        if (!in.next_element(more)) return false;
        if (!more) return true;
        if (!read_value(in, out.emplace_back())) return false;
    }
}

namespace detail {

inline std::string fixed_array_text(std::size_t n) { return "an array of length " + std::to_string(n); }

// Reads the elements of an open array into `read(i)` for i below `count`,
// then checks that the array ends there.
template <class ReadElement>
bool read_fixed_elements(ValueIn& in, std::size_t count, std::string_view expected, ReadElement read) {
    bool more = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!in.next_element(more)) return false;
        if (!more) return fail_invalid_length(in, i, expected);
        if (!read(i)) return false;
    }
    if (!in.next_element(more)) return false;
    return !more || in.refuse_surplus_elements(count);
}

}  // namespace detail

// Fixed array: exactly N elements ("an array of length N").
template <class T, std::size_t N>
bool read_value(ValueIn& in, std::array<T, N>& out) {
    const std::string expected = detail::fixed_array_text(N);
    if (!open_array(in, expected)) return false;
    return detail::read_fixed_elements(in, N, expected, [&](std::size_t i) { return read_value(in, out[i]); });
}

// Pair: an array of exactly two elements ("a tuple of size 2").
template <class A, class B>
bool read_value(ValueIn& in, std::pair<A, B>& out) {
    constexpr std::string_view expected = "a tuple of size 2";
    if (!open_array(in, expected)) return false;
    return detail::read_fixed_elements(in, 2, expected, [&](std::size_t i) {
        return i == 0 ? read_value(in, out.first) : read_value(in, out.second);
    });
}

// Map keyed by names: an object, each key read as K (a text, or an
// enumeration's name when it declares `read_key`), each value as V.
template <class K, class V>
bool read_value(ValueIn& in, std::map<K, V>& out) {
    if (!open_object(in, "a map")) return false;
    out.clear();
    for (;;) {
        bool more = false;
        std::string_view key;
        if (!in.next_member(more, key)) return false;
        if (!more) return true;
        K name{};
        if (!read_key(in, key, name)) return false;  // before the value, which may move the key
        V value{};
        if (!read_value(in, value)) return false;
        out.insert_or_assign(std::move(name), std::move(value));
    }
}

}  // namespace vq::json
