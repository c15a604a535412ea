#pragma once
// Fills the "{}" markers of a message template with its values, in order.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace vq {

// Each "{}" of the template takes the next value unchanged; markers beyond
// the last value disappear and surplus values are ignored. Values are never
// searched for markers, and other braces ("{n}") are plain text.
std::string fill_placeholders(std::string_view template_text, std::span<const std::string> values);
std::string fill_placeholders(std::string_view template_text, std::initializer_list<std::string_view> values);

// The French template translated into the current language, then filled.
std::string translate_and_fill(std::string_view template_text, std::initializer_list<std::string_view> values);

}  // namespace vq
