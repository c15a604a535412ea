#pragma once
// The streaming JSON text writer: records write their members straight into
// one growing text, in the order they are written, with the number forms of
// the project file. Two layouts: indented (files on disk: two spaces per
// level, one member or element per line, ": " after each key, "{}" and "[]"
// when empty) and compact (the clipboard: no space or line break at all).
//
// A third layout builds the same content as an in-memory JSON value instead
// of a text (the assistant's replies, the project handed to extension
// scripts): its objects keep their keys in byte order whatever the order of
// writing, a float is widened to the double of exactly its value, and an
// integer stays an integer, a double a double. Printed again as text, a value
// goes through this writer too (`write_json_value`), so that every JSON text
// of the program has the same number and string forms.
//
//     JsonOut out;
//     out.begin_object();
//     out.key("width");
//     out.f64(600);
//     out.end_object();   // "{\n  \"width\": 600.0\n}"
//
// A large text is made in pieces of a few MB rather than one string that
// grows, so that no byte is copied again as the text lengthens; a caller
// that can estimate the length reserves it (`capacity`), and the text then
// stays in one piece while it fits.
//
// Writing to memory cannot fail; a misuse (a key outside an object, a second
// value where one is expected, an unbalanced close) is a fault of the caller.
//
// A value that no reader would take back is still written in a readable form
// (a number that is not finite as null, bytes that are not UTF-8 as U+FFFD,
// nesting beyond the reader's depth limit as it is), and the first such value
// is kept as the text's `fault`: a file writer refuses a text that has one,
// rather than put on disk a file that would not reopen as it was.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vq::json {

// The first value of a text that would not read back as it was written.
struct WriteFault {
    enum class Kind : std::uint8_t {
        NotFinite,  // a NaN or an infinity, written null
        NotUtf8,    // a string or key with bytes that are not well-formed UTF-8
        TooDeep,    // objects and arrays nested deeper than the reader accepts
    };
    Kind kind = Kind::NotFinite;
    // Where it stands: the keys and list indexes from the top, as in
    // cabinets[2].root.content.Split.parts[0]; empty for the top value.
    std::string path;

    bool operator==(const WriteFault&) const = default;
};

class JsonOut {
public:
    enum class Layout : std::uint8_t { Indented, Compact, Value };

    enum class Mode : std::uint8_t {
        Text,      // the whole text
        Estimate,  // only a few elements, spread evenly, of each long list (see
                   // write.h), the others counted as those predict: a quick
                   // estimate of the text's length (`counted_length`)
    };

    explicit JsonOut(Layout layout = Layout::Indented, std::size_t capacity = 128, Mode mode = Mode::Text);
    ~JsonOut();
    // The cursor points into the text's own storage.
    JsonOut(const JsonOut&) = delete;
    JsonOut& operator=(const JsonOut&) = delete;

    void begin_object();
    void end_object();
    void begin_array();
    void end_array();
    // Starts the next member of the open object; its value is the next value written.
    void key(std::string_view name);
    // The same for a name known to need no escape (see `is_plain_json_text`):
    // the declared keys of the records, checked once when they are declared.
    void plain_key(std::string_view name);

    // One value: the whole document, the next element of the open array, or
    // the value of the member just started.
    void null();
    void boolean(bool value);
    void string(std::string_view text);
    // A string known to need no escape, like `plain_key`.
    void plain_string(std::string_view text);
    void f64(double value);  // null when not finite
    void f32(float value);   // from the float's own digits; null when not finite
    void u64(std::uint64_t value);
    void i64(std::int64_t value);

    // True once the document's value is complete.
    bool complete() const;
    // The first value written that would not read back, if any; its path is
    // read back from the text the first time it is asked for.
    const std::optional<WriteFault>& fault() const;
    // The finished text, moved out: put together in one copy when it grew
    // past one piece.
    std::string take();
    // The finished text as it was made, in pieces of a few MB laid end to
    // end, for a file written piece by piece without a copy.
    std::vector<std::string> take_pieces();
    // The finished text of a writer that has no failure of its own (the
    // clipboard, the files of settings and lists): the records it writes
    // never hold a value that would not read back, since every entry of the
    // document keeps such values out. One that does is a fault of the
    // program, which stops with the member's path.
    std::string take_readable();
    // The finished value of the value layout, under the same rule: a value
    // never holds a number that is not finite or a text that is not UTF-8.
    nlohmann::json take_value();

    bool estimating() const { return estimating_; }
    // The length of the text so far: what is written, and while estimating
    // what was left out.
    std::size_t counted_length() const { return written_length() + unwritten_; }
    // Counts `bytes` of text left out while estimating.
    void count_unwritten(std::size_t bytes) { unwritten_ += bytes; }

private:
    enum LevelFlags : std::uint8_t { array_level = 1, has_members = 2 };

    std::size_t written_length() const;
    void reserve_more(std::size_t needed);
    char* room(std::size_t needed) {
        if (static_cast<std::size_t>(limit_ - cursor_) < needed) reserve_more(needed);
        return cursor_;
    }
    char* before_value();
    char* line_break(char* at) const;
    void open(char bracket, std::uint8_t flags);
    void close(char bracket, std::uint8_t flags);
    void write_key(std::string_view name, bool plain);
    void write_string(std::string_view text);
    void record_fault(WriteFault::Kind kind, std::size_t position);
    void make_fault_path() const;

    // The text is [text_.data(), cursor_); text_'s size is the whole room
    // reserved, [cursor_, limit_) not yet written.
    std::string text_;
    char* cursor_ = nullptr;
    char* limit_ = nullptr;
    std::vector<std::string> full_pieces_;  // the text before `text_`
    std::size_t pieces_length_ = 0;         // their length together
    // The flags of each level; levels_[0, depth_) are open.
    std::vector<std::uint8_t> levels_;
    std::size_t depth_ = 0;
    bool indented_;
    bool after_key_ = false;  // a member's key is written, its value not yet
    bool written_ = false;    // the document's value is begun
    bool estimating_ = false;
    std::size_t unwritten_ = 0;  // estimating: the length of what was left out
    // The first fault: its kind, and where its key or value begins in the
    // text; the path to it is read back from the text when it is asked for.
    std::optional<WriteFault::Kind> fault_kind_;
    std::size_t fault_position_ = 0;
    mutable std::optional<WriteFault> fault_;
    // The value layout's tree, in place of the text.
    class ValueBuilder;
    std::unique_ptr<ValueBuilder> value_;
};

// Writes a JSON value (its objects in their own key order, its numbers kept
// as the integers or doubles they are).
void write_json_value(JsonOut& out, const nlohmann::json& value);

// The text of a JSON value in the indented or compact layout.
std::string json_value_text(const nlohmann::json& value, JsonOut::Layout layout);

// Whether the text goes into a JSON string as it is: printable ASCII
// without `"` or `\`.
constexpr bool is_plain_json_text(std::string_view text) {
    for (const char c : text) {
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\' || static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// The JSON string of a text: quotes, with `"` and `\` escaped, control
// characters as \b \t \n \f \r or \u00xx, and everything else (UTF-8, "/",
// DEL) unchanged. Gives false, having written U+FFFD for each malformed
// byte, when the text is not well-formed UTF-8.
bool append_json_string(std::string& out, std::string_view text);

// The text with each byte that begins no well-formed UTF-8 sequence replaced
// by U+FFFD, as the writer would write it: for texts that enter the document
// from outside, so that what is kept is what a saved file gives back.
std::string valid_utf8(std::string_view text);

}  // namespace vq::json
