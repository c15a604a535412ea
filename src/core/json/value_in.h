#pragma once
// One JSON value being read, and the values nested in it: from the in-memory
// tree or straight from a text. The record readers see only this interface,
// so one reader serves both sources with the same rules and messages.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "json/json_error.h"

namespace vq::json {

// The kinds of JSON value. A number is a non-negative integer (unsigned 64-bit),
// a negative integer (signed 64-bit), or a double (written with a fraction or an
// exponent, or too large for 64 bits).
enum class ValueKind : std::uint8_t { Null, Boolean, Unsigned, Negative, Double, String, Array, Object };

// A value as taken by `ValueIn::open`: a scalar whole, an array or object by its kind.
struct Token {
    ValueKind kind = ValueKind::Null;
    bool boolean = false;
    std::uint64_t unsigned_value = 0;
    std::int64_t negative_value = 0;
    double double_value = 0;
    std::string text;  // the string's content
};

// Every operation returns false on failure, with `error()` set; after a
// failure the reading is over and nothing more may be asked.
class ValueIn {
public:
    virtual ~ValueIn() = default;

    // Takes the value at the cursor. A null, boolean, number or string is taken
    // whole into `token`; of an array or object only the opening is taken, and
    // the caller then walks it with `next_element` or `next_member` to its end.
    virtual bool open(Token& token) = 0;
    // Takes the value at the cursor when it is null, and tells whether it was.
    virtual bool take_null(bool& is_null) = 0;
    // Inside an open array: puts the cursor on the next element (`more` true),
    // which the caller must then read or skip, or takes the end (`more` false).
    virtual bool next_element(bool& more) = 0;
    // Inside an open object: puts the cursor on the next member's value and
    // gives its key, valid until the next call; or takes the end. Members come
    // in ascending byte order of their keys from a tree, in written order from
    // a text, where a key may also repeat.
    virtual bool next_member(bool& more, std::string_view& key) = 0;
    // Takes the value at the cursor whole, without reading it into anything.
    virtual bool skip() = 0;
    // The number of elements or members of the innermost open array or object
    // when it is known before they are read (from a tree).
    virtual std::optional<std::size_t> open_size() const = 0;
    // Records a reading error about the value just taken, with the position
    // of the text where the reader stands. Always gives false.
    virtual bool fail(std::string message) = 0;
    // The same about the key of the member just taken (given twice, or
    // unknown where keys are checked): a text places it at the key's end,
    // before the colon that follows.
    virtual bool fail_key(std::string message) { return fail(std::move(message)); }
    // Inside an object just opened for an enumeration: takes its one key, the
    // name of the variant, without the value. In memory an object of another
    // size than one is refused first ("map with a single key"); in a text the
    // name is taken before its colon, so that an unknown name is reported
    // there.
    virtual bool variant_name(std::string_view& name);
    // After the name was found: puts the cursor on the variant's data.
    virtual bool variant_data() { return true; }
    // After the data: the end of the object. A text refuses anything else
    // there ("expected value").
    virtual bool variant_end();
    // The value `found`, just taken where an enumeration is read, is neither
    // a string nor an object: the invalid-type error in memory, "expected
    // value" at the value in a text.
    virtual bool fail_not_variant(const Token& found);
    // Whether the named fields of a variant may be given as an array of
    // their values (a text), rather than as an object only (memory).
    virtual bool positional_variant_fields() const { return false; }
    // With the cursor on an element of an open array that holds more
    // elements than the `declared` its reader takes: the refusal of the
    // array, "invalid length" with its length in memory, "trailing
    // characters" at the element in a text.
    virtual bool refuse_surplus_elements(std::size_t declared);

    // The number just taken for a float lies beyond the float range: gives
    // true when the reading takes `kept`, the largest float of the number's
    // sign, in its place (and notes the change), false when the number is
    // refused, as it is unless the reading was asked to correct it.
    virtual bool keep_clamped_float(double /*read*/, float /*kept*/) { return false; }

    const JsonError& error() const { return error_; }
    JsonError&& take_error() { return std::move(error_); }

protected:
    JsonError error_;
};

// The base of the readers of a value held in memory (a tree, a document):
// values are taken whole, so nothing is left to skip, and errors carry no
// position.
class MemoryIn : public ValueIn {
public:
    bool skip() override { return true; }
    bool fail(std::string message) override {
        error_ = JsonError{JsonErrorKind::Data, std::move(message), 0, 0};
        return false;
    }
};

}  // namespace vq::json
