#pragma once
// Reading a whole value as a type that has a `read_value`: from the tree,
// which the reading consumes, or straight from a text. Reading from a text
// follows the same rules, but visits members in written order, refuses a key
// given twice ("duplicate field") and puts the line and column of the text
// into every error; errors from a tree have no position.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "i18n/correction.h"
#include "json/json_error.h"
#include "json/read.h"

namespace vq::json {

using ReadFunction = bool (*)(ValueIn& in, void* out);

// Any JSON value, kept whole as the library's tree (a field that holds
// whatever JSON it is given). From a text, a key given twice keeps its later
// value, and the depth limit of every text holds.
bool read_json_value(ValueIn& in, nlohmann::json& out);

// Runs `read` over the tree value; the error when it fails.
std::optional<JsonError> read_tree(nlohmann::json& value, ReadFunction read, void* out);
// Runs `read` over the text, of which only white space may follow the value.
std::optional<JsonError> read_text(std::string_view text, ReadFunction read, void* out);

// Sees the arrays, objects and numbers of a text as a reading takes them,
// each at its place: the place of the array or object that holds it (0 for
// the text's own value) and, for a member, its key (none for an element).
class TextWatch {
public:
    virtual ~TextWatch() = default;
    // The place the watch gives an array or object, passed back for what it holds.
    virtual std::uint32_t place(std::uint32_t holder, const std::string_view* key, ValueKind kind) = 0;
    // A number just taken; false ends the reading.
    virtual bool number(std::uint32_t holder, const std::string_view* key, const Token& number) = 0;
};

// Runs `read` over the text as over a document read from it: the named
// fields of a variant only as an object, never as an array. `watch` sees
// every array, object and number, those skipped included, and may end the
// reading. Keys still come in written order and a key given twice is
// refused (see `read_text`).
std::optional<JsonError> read_text_watched(std::string_view text, ReadFunction read, void* out, TextWatch& watch);

class JsonDocument;

// Where the reading of a document lists the floats it brought into range.
struct FloatCorrections {
    std::string_view label;  // the object of a correction outside any object with a `name`
    std::vector<Correction>* corrections = nullptr;
};

// Runs `read` over the document's root, as over a tree (members in key
// order, errors without position). A number beyond the float range read for
// a float is refused, or, with `clamped` given, read as the largest float of
// its sign and listed there: its object is the `name` of the nearest object
// around it that has a non-empty one (else the label), its field the key of
// the member that holds it, the values read and kept in the file's number form.
std::optional<JsonError> read_document(const JsonDocument& document, ReadFunction read, void* out,
                                       const FloatCorrections* clamped = nullptr);

namespace detail {

template <class T>
bool read_erased(ValueIn& in, void* out) {
    return read_value(in, *static_cast<T*>(out));
}

}  // namespace detail

template <class T>
JsonResult<T> from_value(nlohmann::json&& value) {
    T out{};
    if (auto error = read_tree(value, &detail::read_erased<T>, &out)) return std::unexpected(std::move(*error));
    return out;
}

// The same with a reader of its own instead of `read_value` (the special
// reader of a field, such as a wall reference).
template <class T, auto Reader>
bool read_erased_with(ValueIn& in, void* out) {
    return Reader(in, *static_cast<T*>(out));
}

template <class T, auto Reader>
JsonResult<T> from_value_with(nlohmann::json&& value) {
    T out{};
    if (auto error = read_tree(value, &read_erased_with<T, Reader>, &out)) return std::unexpected(std::move(*error));
    return out;
}

template <class T>
JsonResult<T> from_document(const JsonDocument& document, const FloatCorrections* clamped = nullptr) {
    T out{};
    if (auto error = read_document(document, &detail::read_erased<T>, &out, clamped)) {
        return std::unexpected(std::move(*error));
    }
    return out;
}

template <class T>
JsonResult<T> from_text_watched(std::string_view text, TextWatch& watch) {
    T out{};
    if (auto error = read_text_watched(text, &detail::read_erased<T>, &out, watch)) {
        return std::unexpected(std::move(*error));
    }
    return out;
}

template <class T>
JsonResult<T> from_text(std::string_view text) {
    T out{};
    if (auto error = read_text(text, &detail::read_erased<T>, &out)) return std::unexpected(std::move(*error));
    return out;
}

}  // namespace vq::json
