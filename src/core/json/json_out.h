#pragma once
// The streaming JSON text writer: records write their members straight into
// one growing text, in the order they are written, with the number forms of
// the project file. Two layouts: indented (files on disk: two spaces per
// level, one member or element per line, ": " after each key, "{}" and "[]"
// when empty) and compact (the clipboard: no space or line break at all).
//
//     JsonOut out;
//     out.begin_object();
//     out.key("width");
//     out.f64(600);
//     out.end_object();   // "{\n  \"width\": 600.0\n}"
//
// Writing to memory cannot fail; a misuse (a key outside an object, a second
// value where one is expected, an unbalanced close) is a fault of the caller.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vq::json {

class JsonOut {
public:
    enum class Layout : std::uint8_t { Indented, Compact };

    explicit JsonOut(Layout layout = Layout::Indented, std::size_t capacity = 128);

    void begin_object();
    void end_object();
    void begin_array();
    void end_array();
    // Starts the next member of the open object; its value is the next value written.
    void key(std::string_view name);

    // One value: the whole document, the next element of the open array, or
    // the value of the member just started.
    void null();
    void boolean(bool value);
    void string(std::string_view text);
    void f64(double value);  // null when not finite
    void f32(float value);   // from the float's own digits; null when not finite
    void u64(std::uint64_t value);
    void i64(std::int64_t value);

    // True once the document's value is complete.
    bool complete() const { return open_.empty() && written_; }
    const std::string& text() const { return text_; }
    // The finished text, moved out.
    std::string take();

private:
    struct Level {
        bool array = false;
        bool has_members = false;
    };

    void before_value();
    void open(char bracket, bool array);
    void close(char bracket, bool array);
    void line_break();

    Layout layout_;
    std::string text_;
    std::vector<Level> open_;
    bool after_key_ = false;  // a member's key is written, its value not yet
    bool written_ = false;    // the document's value is begun
};

// The JSON string of a text: quotes, with `"` and `\` escaped, control
// characters as \b \t \n \f \r or \u00xx, and everything else (UTF-8, "/",
// DEL) unchanged.
void append_json_string(std::string& out, std::string_view text);

}  // namespace vq::json
