#pragma once
// The six interface languages, the process-wide interface language and the
// per-thread override that MCP calls and extension scripts set around their work.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vq {

// The position of a text in a translation row; French is the source language.
enum class Language : std::uint8_t { French = 0, English = 1, Spanish = 2, German = 3, Italian = 4, Portuguese = 5 };

inline constexpr int language_count = 6;
// A thread's override when none is set.
inline constexpr std::uint8_t no_language_override = 255;

// The language named by a code such as "fr", " DE ", "en-GB" or "pt_BR"
// (white space around it and the case of ASCII letters do not count; a region
// after "-" or "_" is ignored); none when the text names no language.
std::optional<Language> parse_language_code(std::string_view text);

// The two-letter code of a language: "fr", "en", "es", "de", "it" or "pt".
std::string_view language_code(Language language);

// The language in force for texts made on the calling thread: the thread's
// override when one is set, else the interface language. Read anew at each call.
Language current_language();

// The interface language chosen by the user (French until start-up sets it).
// A stored value above 5 reads as 5.
Language interface_language();
void set_interface_language(Language language);

// The calling thread's override byte (255 when none).
std::uint8_t language_override();
void set_language_override(std::uint8_t value);

// Sets the calling thread's override for the lifetime of the guard and puts
// the previous value back afterwards, also when the work ends early.
class LanguageOverride {
public:
    explicit LanguageOverride(Language language);
    ~LanguageOverride();
    LanguageOverride(const LanguageOverride&) = delete;
    LanguageOverride& operator=(const LanguageOverride&) = delete;

private:
    std::uint8_t saved_;
};

}  // namespace vq
