#pragma once
// The record readers' JSON error messages ("invalid type: …", "missing field …")
// as sentences in the current language.

#include <string>
#include <string_view>

namespace vq {

// The message without its " at line L column C" position, turned into a
// sentence when its form is known; another form is given back as it is.
std::string translate_json_error(std::string_view message);

// The value found ("string `12`", "map", "floating point `3.0`") in words.
std::string describe_unexpected(std::string_view unexpected);

// What was expected ("f64", "a sequence", "struct Cabinet") in words.
std::string describe_expected(std::string_view expected);

// The accepted names of an unknown-variant or unknown-field message as a plain list.
std::string list_alternatives(std::string_view alternatives);

}  // namespace vq
