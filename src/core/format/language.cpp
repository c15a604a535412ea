/*
 * Decides which language texts are made in: a byte held per thread outranks one atomic byte shared
 * by the process. Bytes are stored as given and brought into range when read as a language, so the
 * setters accept any value.
 */
#include "language.h"

#include <atomic>
#include <string>

#include "format/unicode.h"

namespace vq {

namespace {
std::atomic<std::uint8_t> g_interface_language{0};
thread_local std::uint8_t t_language_override = no_language_override;

Language clamp_language(std::uint8_t value) { return static_cast<Language>(value > 5 ? 5 : value); }
}  // namespace

std::string_view language_code(Language language) {
    static constexpr std::string_view codes[language_count] = {"fr", "en", "es", "de", "it", "pt"};
    return codes[static_cast<int>(clamp_language(static_cast<std::uint8_t>(language)))];
}

std::optional<Language> parse_language_code(std::string_view text) {
    std::string lowered(trim_white_space(text));
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    const std::string_view code_text = lowered;
    for (int i = 0; i < language_count; ++i) {
        const std::string_view code = language_code(static_cast<Language>(i));
        if (!code_text.starts_with(code)) continue;
        // The code must end the text or be followed by a region mark: "en-GB" is English, while
        // "eng" names nothing.
        if (code_text.size() == code.size() || code_text[code.size()] == '-' || code_text[code.size()] == '_')
            return static_cast<Language>(i);
    }
    return std::nullopt;
}

Language current_language() {
    const std::uint8_t override_value = t_language_override;
    // Tested before clamping, since 255 would otherwise read as language 5 and hide the interface
    // language.
    if (override_value != no_language_override) return clamp_language(override_value);
    return interface_language();
}

Language interface_language() { return clamp_language(g_interface_language.load(std::memory_order_relaxed)); }

void set_interface_language(Language language) {
    g_interface_language.store(static_cast<std::uint8_t>(language), std::memory_order_relaxed);
}

std::uint8_t language_override() { return t_language_override; }

void set_language_override(std::uint8_t value) { t_language_override = value; }

// The old byte is saved before the body overwrites it, so nested guards unwind to the outer
// language. The guard must end on the thread that made it, as the byte belongs to that thread.
LanguageOverride::LanguageOverride(Language language) : saved_(t_language_override) {
    t_language_override = static_cast<std::uint8_t>(language);
}

LanguageOverride::~LanguageOverride() { t_language_override = saved_; }

}  // namespace vq
