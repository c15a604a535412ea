#pragma once
// How each kind of value is written into a JSON text, the counterpart of
// read.h. Records and enumerations add their own `write_value` overloads (see
// record.h); lists, optional values, fixed arrays, pairs and maps of any
// writable type are written by the templates below.
//
// The member writers of the records (write_f64_field, write_opt_f64_field,
// write_u32_field, write_u64_field, write_bool_field, write_text_field,
// write_option_string_field, write_f32_field, write_f64_element,
// write_f64_list_field, write_pair, write_text_number_map_field,
// begin_struct_variant) are these overloads, called for each declared field
// by the one record writer: a record never writes its members by hand.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/json_out.h"

namespace vq::json {

// Text: a string.
inline void write_value(JsonOut& out, const std::string& text) { out.string(text); }
// Boolean: true or false.
inline void write_value(JsonOut& out, bool value) { out.boolean(value); }
// Numbers: the shortest digits that read back as the same value, of the
// type's own width; null when not finite.
inline void write_value(JsonOut& out, double value) { out.f64(value); }
inline void write_value(JsonOut& out, float value) { out.f32(value); }
// Integers: plain decimal digits.
inline void write_value(JsonOut& out, std::uint8_t value) { out.u64(value); }
inline void write_value(JsonOut& out, std::uint16_t value) { out.u64(value); }
inline void write_value(JsonOut& out, std::uint32_t value) { out.u64(value); }
inline void write_value(JsonOut& out, std::uint64_t value) { out.u64(value); }
inline void write_value(JsonOut& out, std::int32_t value) { out.i64(value); }
inline void write_value(JsonOut& out, std::int64_t value) { out.i64(value); }

// The key of a map member, from the map's key type.
inline void write_key(JsonOut& out, const std::string& key) { out.key(key); }

// A type that has a `write_value` (declared before the question is asked).
template <class T>
concept Writable = requires(JsonOut& out, const T& value) {
    write_value(out, value);
};
template <class K>
concept WritableKey = requires(JsonOut& out, const K& key) {
    write_key(out, key);
};

// Optional value: null when absent.
template <Writable T>
void write_value(JsonOut& out, const std::optional<T>& value) {
    if (value) {
        write_value(out, *value);
    } else {
        out.null();
    }
}

// While estimating (see JsonOut::Mode): the elements of a long list written
// a few at a time, spread evenly, and the others counted as those predict.
template <Writable T>
void write_sampled_elements(JsonOut& out, const std::vector<T>& list) {
    constexpr std::size_t samples = 16;
    const std::size_t step = list.size() > samples ? list.size() / samples : 1;
    const std::size_t before = out.counted_length();
    std::size_t written = 0;
    for (std::size_t i = 0; i < list.size(); i += step, ++written) write_value(out, list[i]);
    const std::size_t sampled = out.counted_length() - before;
    out.count_unwritten(sampled / written * (list.size() - written));
}

// List: an array, in order ("[]" when empty).
template <Writable T>
void write_value(JsonOut& out, const std::vector<T>& list) {
    out.begin_array();
    if (out.estimating() && !list.empty()) [[unlikely]] {
        write_sampled_elements(out, list);
    } else {
        for (const T& element : list) write_value(out, element);
    }
    out.end_array();
}

// Fixed array: an array of its N elements.
template <Writable T, std::size_t N>
void write_value(JsonOut& out, const std::array<T, N>& elements) {
    out.begin_array();
    for (const T& element : elements) write_value(out, element);
    out.end_array();
}

// Pair: an array of its two elements.
template <Writable A, Writable B>
void write_value(JsonOut& out, const std::pair<A, B>& pair) {
    out.begin_array();
    write_value(out, pair.first);
    write_value(out, pair.second);
    out.end_array();
}

// Map: an object in the map's order (byte order for text keys, declaration
// order for enumeration keys), each key written by `write_key` ("{}" when empty).
template <WritableKey K, Writable V>
void write_value(JsonOut& out, const std::map<K, V>& map) {
    out.begin_object();
    for (const auto& [key, value] : map) {
        write_key(out, key);
        write_value(out, value);
    }
    out.end_object();
}

}  // namespace vq::json
