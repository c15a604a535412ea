#pragma once
// The error carried by every operation that can fail: a French message
// template with "{}" markers and the values that fill them. The template is a
// translation key; the message is translated only when it is shown.

#include <expected>
#include <string>
#include <vector>

#include "format/language.h"

namespace vq {

struct Error {
    std::string text;               // French template, a key of the translation tables
    std::vector<std::string> args;  // values for the markers, already turned into text

    bool operator==(const Error&) const = default;
};

template <class T>
using Result = std::expected<T, Error>;

// The message in the given language: the template translated, then filled.
std::string error_message(const Error& error, Language language);
// The same in the language in force on the calling thread.
std::string error_message(const Error& error);

}  // namespace vq
