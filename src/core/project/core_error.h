#pragma once
// The error of the document layer: opening a project, importing a library,
// reading an extension manifest, saving and backup copies.

#include <cstdint>
#include <expected>
#include <string>
#include <system_error>
#include <utility>

#include "json/json_error.h"

namespace vq {

struct CoreError {
    enum class Kind : std::uint8_t { Invalid, Io, Json, FormatTooNew, Design };

    // The five kinds, as made: `CoreError{CoreError::Invalid{message}}`.
    struct Invalid {
        std::string message;  // prepared and already translated
    };
    struct Io {
        std::error_code code;  // the operating system's input/output error
        std::string step{};    // what was being done, when the caller says (French): "renommage du fichier"
    };
    struct Json {
        JsonError error;
    };
    struct FormatTooNew {
        std::uint32_t found = 0;  // the file's format version
        std::uint32_t supported = 0;
    };
    struct Design {
        std::string text;  // a cabinet's design errors, described
    };

    CoreError() = default;
    CoreError(Invalid e) : kind(Kind::Invalid), text(std::move(e.message)) {}
    CoreError(Io e) : kind(Kind::Io), text(std::move(e.step)), io(e.code) {}
    CoreError(Json e) : kind(Kind::Json), json(std::move(e.error)) {}
    CoreError(FormatTooNew e) : kind(Kind::FormatTooNew), found(e.found), supported(e.supported) {}
    CoreError(Design e) : kind(Kind::Design), text(std::move(e.text)) {}

    // One flat record rather than a std::variant: g++ 12 reports false
    // "maybe uninitialized" errors for variants of strings inside std::unexpected.
    Kind kind = Kind::Invalid;
    std::string text;  // Invalid: the message; Design: the description; Io: the step
    std::error_code io;
    JsonError json;
    std::uint32_t found = 0;
    std::uint32_t supported = 0;

    bool operator==(const CoreError&) const = default;
};

template <class T>
using CoreResult = std::expected<T, CoreError>;

// The error's display text in the current language: the prefixed message, or
// the sentence of a newer format.
std::string open_error_message(const CoreError& error);

// The message of an `Invalid` alone; the display text of every other kind.
std::string error_message_text(const CoreError& error);

}  // namespace vq
