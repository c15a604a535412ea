/*
 * Fills a message by walking the template once from left to right, copying plain text and values
 * into one growing string, so both overloads and the translating variant share the same treatment
 * of missing and surplus values.
 */
#include "placeholders.h"

#include "format/language.h"
#include "i18n/translate.h"

namespace vq {

namespace {
template <class Values>
std::string fill(std::string_view rest, const Values& values) {
    std::string result;
    result.reserve(rest.size() + 16);
    auto next = std::begin(values);
    const auto end = std::end(values);
    for (;;) {
        const std::size_t marker = rest.find("{}");
        if (marker == std::string_view::npos) {
            result.append(rest);
            return result;
        }
        result.append(rest.substr(0, marker));
        if (next != end) {
            result.append(std::string_view(*next));
            ++next;
        }
        // Only the unread part of the template is searched again, so a value holding "{}" comes
        // out as written: "a{}b{}" with "{}" and "x" gives "a{}bx".
        rest.remove_prefix(marker + 2);
    }
}
}  // namespace

std::string fill_placeholders(std::string_view template_text, std::span<const std::string> values) {
    return fill(template_text, values);
}

std::string fill_placeholders(std::string_view template_text, std::initializer_list<std::string_view> values) {
    return fill(template_text, values);
}

std::string translate_and_fill(std::string_view template_text, std::initializer_list<std::string_view> values) {
    return fill_placeholders(translate(template_text, current_language()), values);
}

}  // namespace vq
