#include "json/json_out.h"

#include <string>

#include "json/number_text.h"
#include "panic.h"

namespace vq::json {

JsonOut::JsonOut(Layout layout, std::size_t capacity) : layout_(layout) { text_.reserve(capacity); }

void JsonOut::line_break() {
    if (layout_ == Layout::Compact) return;
    text_.push_back('\n');
    text_.append(2 * open_.size(), ' ');
}

// Puts what precedes a value: nothing after a key or at the top, the
// separator and the element's line inside an array.
void JsonOut::before_value() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (open_.empty()) {
        if (written_) panic("JsonOut: a second value after the end of the document");
        written_ = true;
        return;
    }
    Level& level = open_.back();
    if (!level.array) panic("JsonOut: a value inside an object without its key");
    if (level.has_members) text_.push_back(',');
    level.has_members = true;
    line_break();
}

void JsonOut::open(char bracket, bool array) {
    before_value();
    text_.push_back(bracket);
    open_.push_back({array, false});
}

void JsonOut::close(char bracket, bool array) {
    if (open_.empty() || open_.back().array != array || after_key_) {
        panic("JsonOut: a close that does not match the open object or array");
    }
    const bool had_members = open_.back().has_members;
    open_.pop_back();
    if (had_members) line_break();
    text_.push_back(bracket);
}

void JsonOut::begin_object() { open('{', false); }
void JsonOut::end_object() { close('}', false); }
void JsonOut::begin_array() { open('[', true); }
void JsonOut::end_array() { close(']', true); }

void JsonOut::key(std::string_view name) {
    if (open_.empty() || open_.back().array || after_key_) panic("JsonOut: a key outside an object's members");
    Level& level = open_.back();
    if (level.has_members) text_.push_back(',');
    level.has_members = true;
    line_break();
    append_json_string(text_, name);
    text_.push_back(':');
    if (layout_ == Layout::Indented) text_.push_back(' ');
    after_key_ = true;
}

void JsonOut::null() {
    before_value();
    text_ += "null";
}

void JsonOut::boolean(bool value) {
    before_value();
    text_ += value ? "true" : "false";
}

void JsonOut::string(std::string_view text) {
    before_value();
    append_json_string(text_, text);
}

void JsonOut::f64(double value) {
    before_value();
    text_ += json_f64_text(value);
}

void JsonOut::f32(float value) {
    before_value();
    text_ += json_f32_text(value);
}

void JsonOut::u64(std::uint64_t value) {
    before_value();
    text_ += std::to_string(value);
}

void JsonOut::i64(std::int64_t value) {
    before_value();
    text_ += std::to_string(value);
}

std::string JsonOut::take() {
    if (!complete()) panic("JsonOut: the document is taken before it is complete");
    return std::move(text_);
}

void append_json_string(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out.push_back('"');
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default: {
                const auto byte = static_cast<unsigned char>(c);
                if (byte < 0x20) {
                    out += "\\u00";
                    out.push_back(hex[byte >> 4]);
                    out.push_back(hex[byte & 0xF]);
                } else {
                    out.push_back(c);
                }
            }
        }
    }
    out.push_back('"');
}

}  // namespace vq::json
