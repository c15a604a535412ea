#include "json/json_out.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "json/number_text.h"
#include "json/text_reader.h"
#include "json/utf8.h"
#include "panic.h"

namespace vq::json {

namespace {

// A text shorter than this grows as strings do. Beyond it, the text goes on
// in the room already reserved (a whole text's worth when the caller could
// estimate it) while a value is likely to fit, then in a new piece of this size.
constexpr std::size_t piece_bytes = std::size_t{4} << 20;
constexpr std::size_t piece_margin = std::size_t{64} << 10;
constexpr std::size_t piece_room = piece_bytes + piece_margin;

}  // namespace

JsonOut::JsonOut(Layout layout, std::size_t capacity) : layout_(layout) {
    text_.reserve(capacity);
    levels_.resize(8);
}

void JsonOut::line_break() {
    if (layout_ == Layout::Compact) return;
    text_.push_back('\n');
    text_.append(2 * depth_, ' ');
}

void JsonOut::record_fault(WriteFault::Kind kind) {
    if (fault_) return;
    WriteFault fault{kind, {}};
    for (std::size_t i = 0; i < depth_; ++i) {
        const Level& level = levels_[i];
        if (level.members == 0) break;
        if (level.array) {
            fault.path += '[' + std::to_string(level.members - 1) + ']';
        } else {
            if (!fault.path.empty()) fault.path += '.';
            fault.path += level.key;
        }
    }
    fault_ = std::move(fault);
}

void JsonOut::start_piece_if_full() {
    if (text_.size() < piece_bytes || text_.capacity() - text_.size() >= piece_margin) return;
    full_pieces_.push_back(std::move(text_));
    text_ = std::string();
    text_.reserve(piece_room);
}

// Puts what precedes a value: nothing after a key or at the top, the
// separator and the element's line inside an array.
void JsonOut::before_value() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    start_piece_if_full();
    if (depth_ == 0) {
        if (written_) panic("JsonOut: a second value after the end of the document");
        written_ = true;
        return;
    }
    Level& level = levels_[depth_ - 1];
    if (!level.array) panic("JsonOut: a value inside an object without its key");
    if (level.members > 0) text_.push_back(',');
    ++level.members;
    line_break();
}

void JsonOut::open(char bracket, bool array) {
    before_value();
    text_.push_back(bracket);
    // The reader refuses this depth: the text is still written, and refused as a file.
    if (depth_ + 1 >= json_depth_limit) record_fault(WriteFault::Kind::TooDeep);
    if (depth_ == levels_.size()) levels_.resize(2 * depth_);
    Level& level = levels_[depth_++];
    level.array = array;
    level.members = 0;
}

void JsonOut::close(char bracket, bool array) {
    if (depth_ == 0 || levels_[depth_ - 1].array != array || after_key_) {
        panic("JsonOut: a close that does not match the open object or array");
    }
    const bool had_members = levels_[depth_ - 1].members > 0;
    --depth_;
    if (had_members) line_break();
    text_.push_back(bracket);
}

void JsonOut::begin_object() { open('{', false); }
void JsonOut::end_object() { close('}', false); }
void JsonOut::begin_array() { open('[', true); }
void JsonOut::end_array() { close(']', true); }

void JsonOut::key(std::string_view name) {
    if (depth_ == 0 || levels_[depth_ - 1].array || after_key_) panic("JsonOut: a key outside an object's members");
    start_piece_if_full();
    Level& level = levels_[depth_ - 1];
    if (level.members > 0) text_.push_back(',');
    ++level.members;
    level.key.assign(name);
    line_break();
    append_string(name);
    text_.push_back(':');
    if (layout_ == Layout::Indented) text_.push_back(' ');
    after_key_ = true;
}

void JsonOut::append_string(std::string_view text) {
    if (!append_json_string(text_, text)) record_fault(WriteFault::Kind::NotUtf8);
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
    append_string(text);
}

void JsonOut::f64(double value) {
    before_value();
    if (!std::isfinite(value)) record_fault(WriteFault::Kind::NotFinite);
    append_json_f64(text_, value);
}

void JsonOut::f32(float value) {
    before_value();
    if (!std::isfinite(value)) record_fault(WriteFault::Kind::NotFinite);
    append_json_f32(text_, value);
}

void JsonOut::u64(std::uint64_t value) {
    before_value();
    char digits[24];
    text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void JsonOut::i64(std::int64_t value) {
    before_value();
    char digits[24];
    text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

std::string JsonOut::take() {
    if (!complete()) panic("JsonOut: the document is taken before it is complete");
    if (full_pieces_.empty()) {
        // A room estimated far too large is not kept with the text.
        if (text_.capacity() > 2 * text_.size() + piece_bytes) text_.shrink_to_fit();
        return std::move(text_);
    }
    std::size_t total = text_.size();
    for (const std::string& piece : full_pieces_) total += piece.size();
    std::string whole;
    whole.reserve(total);
    for (std::string& piece : full_pieces_) {
        whole += piece;
        piece = std::string();  // given back at once: the peak stays near one text and one piece
    }
    whole += text_;
    full_pieces_.clear();
    text_ = std::string();
    return whole;
}

std::vector<std::string> JsonOut::take_pieces() {
    if (!complete()) panic("JsonOut: the document is taken before it is complete");
    std::vector<std::string> pieces = std::move(full_pieces_);
    full_pieces_.clear();
    pieces.push_back(std::move(text_));
    return pieces;
}

namespace {

// What each byte asks of a JSON string: 0 copied as it is, 1 escaped (a
// control character, `"` or `\`), 2 the start of a multi-byte sequence to check.
constexpr std::array<std::uint8_t, 256> byte_classes = [] {
    std::array<std::uint8_t, 256> classes{};
    for (std::size_t byte = 0; byte < 0x20; ++byte) classes[byte] = 1;
    classes['"'] = 1;
    classes['\\'] = 1;
    for (std::size_t byte = 0x80; byte < 0x100; ++byte) classes[byte] = 2;
    return classes;
}();

void append_escape(std::string& out, unsigned char byte) {
    static constexpr char hex[] = "0123456789abcdef";
    switch (byte) {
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
            const char escape[] = {'\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 0xF]};
            out.append(escape, sizeof escape);
        }
    }
}

}  // namespace

bool append_json_string(std::string& out, std::string_view text) {
    bool well_formed = true;
    out.push_back('"');
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        // The bytes that go out as they are, taken as one run.
        std::size_t run = i;
        for (;;) {
            while (run < size && byte_classes[bytes[run]] == 0) ++run;
            if (run == size || byte_classes[bytes[run]] == 1) break;
            const std::size_t length = utf8_sequence_length(text.substr(run));
            if (length == 0) break;
            run += length;
        }
        out.append(text.data() + i, run - i);
        i = run;
        if (i == size) break;
        if (byte_classes[bytes[i]] == 1) {
            append_escape(out, bytes[i]);
        } else {
            // A byte that begins no well-formed sequence.
            out += "\xEF\xBF\xBD";
            well_formed = false;
        }
        ++i;
    }
    out.push_back('"');
    return well_formed;
}

std::string valid_utf8(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = utf8_sequence_length(text);
        if (length == 0) {
            kept += "\xEF\xBF\xBD";
            text.remove_prefix(1);
        } else {
            kept.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return kept;
}

}  // namespace vq::json
