#include "json/json_out.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "json/large_pages.h"
#include "json/number_text.h"
#include "json/text_reader.h"
#include "json/utf8.h"
#include "panic.h"

namespace vq::json {

namespace {

// A text shorter than this grows as strings do. Beyond it, the text goes on
// in the room already reserved (a whole text's worth when the caller could
// estimate it), then in new pieces of this size.
constexpr std::size_t piece_bytes = std::size_t{4} << 20;

// A line break and the indentation of the levels up to this block's length,
// copied whole and cut at the width of the line.
constexpr std::size_t indent_block = 64;
constexpr std::array<char, indent_block> newline_and_spaces = [] {
    std::array<char, indent_block> block{};
    block.fill(' ');
    block[0] = '\n';
    return block;
}();

// Room that every step may write beyond what it keeps: whole blocks of
// indentation, whole words of a string.
constexpr std::size_t write_slack = indent_block + 16;

}  // namespace

// The value layout: each value is put in the slot that its array or object
// makes for it, as the text reader's tree sink does.
class JsonOut::ValueBuilder {
public:
    void open(bool array) {
        nlohmann::json& made = slot();
        made = array ? nlohmann::json::array() : nlohmann::json::object();
        levels_.push_back(Level{&made, array, {}, false});
    }

    void close(bool array) {
        if (levels_.empty() || levels_.back().array != array || levels_.back().has_key) {
            panic("JsonOut: a close that does not match the open object or array");
        }
        levels_.pop_back();
    }

    void key(std::string_view name) {
        if (levels_.empty() || levels_.back().array || levels_.back().has_key) {
            panic("JsonOut: a key outside an object's members");
        }
        levels_.back().key.assign(name);
        levels_.back().has_key = true;
    }

    // The place of the next value: the document, the next element, or the
    // value of the key just given (which replaces a value given before).
    nlohmann::json& slot() {
        if (levels_.empty()) {
            if (written_) panic("JsonOut: a second value after the end of the document");
            written_ = true;
            return root_;
        }
        Level& level = levels_.back();
        if (level.array) return level.container->get_ref<nlohmann::json::array_t&>().emplace_back();
        if (!level.has_key) panic("JsonOut: a value inside an object without its key");
        level.has_key = false;
        return level.container->get_ref<nlohmann::json::object_t&>()[level.key];
    }

    void double_value(double value) {
        if (std::isfinite(value)) {
            slot() = value;
        } else {
            slot() = nullptr;
            record_fault(WriteFault::Kind::NotFinite);
        }
    }

    void text(std::string_view value) {
        if (utf8_well_formed(value)) {
            slot() = std::string(value);
        } else {
            slot() = valid_utf8(value);
            record_fault(WriteFault::Kind::NotUtf8);
        }
    }

    bool complete() const { return levels_.empty() && written_; }
    const std::optional<WriteFault>& fault() const { return fault_; }
    nlohmann::json take() { return std::move(root_); }

private:
    struct Level {
        nlohmann::json* container;  // stays in place while it is open: its parent grows only once it is closed
        bool array;
        std::string key;  // the key of the member being written
        bool has_key;
    };

    static bool utf8_well_formed(std::string_view text) {
        while (!text.empty()) {
            const std::size_t length = utf8_sequence_length(text);
            if (length == 0) return false;
            text.remove_prefix(length);
        }
        return true;
    }

    // Called once the value is in its slot: the path names it.
    void record_fault(WriteFault::Kind kind) {
        if (fault_) return;
        std::string path;
        for (const Level& level : levels_) {
            if (level.array) {
                path += '[' + std::to_string(level.container->size() - 1) + ']';
            } else {
                if (!path.empty()) path += '.';
                path += level.key;
            }
        }
        fault_ = WriteFault{kind, std::move(path)};
    }

    nlohmann::json root_;
    std::vector<Level> levels_;
    bool written_ = false;
    std::optional<WriteFault> fault_;
};

JsonOut::JsonOut(Layout layout, std::size_t capacity, Mode mode)
    : indented_(layout == Layout::Indented), estimating_(mode == Mode::Estimate) {
    if (layout == Layout::Value) {
        value_ = std::make_unique<ValueBuilder>();
        capacity = 0;
    }
    resize_unfilled(text_, std::max<std::size_t>(capacity, 256));
    cursor_ = text_.data();
    limit_ = text_.data() + text_.size();
    levels_.resize(16);
}

JsonOut::~JsonOut() = default;

bool JsonOut::complete() const { return value_ ? value_->complete() : depth_ == 0 && written_; }

std::size_t JsonOut::written_length() const {
    return pieces_length_ + static_cast<std::size_t>(cursor_ - text_.data());
}

void JsonOut::reserve_more(std::size_t needed) {
    const auto used = static_cast<std::size_t>(cursor_ - text_.data());
    needed += write_slack;
    if (used < piece_bytes) {
        text_.resize(used);
        resize_unfilled(text_, std::max(2 * text_.capacity(), used + needed));
        cursor_ = text_.data() + used;
    } else {
        text_.resize(used);
        pieces_length_ += used;
        full_pieces_.push_back(std::move(text_));
        text_ = std::string();
        resize_unfilled(text_, std::max(piece_bytes, needed));
        cursor_ = text_.data();
    }
    limit_ = text_.data() + text_.size();
}

void JsonOut::record_fault(WriteFault::Kind kind, std::size_t position) {
    if (fault_kind_) return;
    fault_kind_ = kind;
    fault_position_ = position;
}

namespace {

// Copies `count` bytes, Width <= count <= 2 * Width, as two moves of Width
// bytes that overlap in the middle.
template <std::size_t Width>
[[gnu::always_inline]] inline void copy_overlapping(char* to, const char* from, std::size_t count) {
    char head[Width];
    char tail[Width];
    std::memcpy(head, from, Width);
    std::memcpy(tail, from + count - Width, Width);
    std::memcpy(to, head, Width);
    std::memcpy(to + count - Width, tail, Width);
}

// Copies a short run of bytes without a call, all moves within the run.
[[gnu::always_inline]] inline void copy_short_run(char* to, const char* from, std::size_t count) {
    if (count > 32) {
        std::memcpy(to, from, count);
    } else if (count >= 16) {
        copy_overlapping<16>(to, from, count);
    } else if (count >= 8) {
        copy_overlapping<8>(to, from, count);
    } else if (count >= 4) {
        copy_overlapping<4>(to, from, count);
    } else {
        for (std::size_t i = 0; i < count; ++i) to[i] = from[i];
    }
}

}  // namespace

[[gnu::always_inline]] inline char* JsonOut::line_break(char* at) const {
    const std::size_t width = 1 + 2 * depth_;
    if (width <= indent_block) {
        std::memcpy(at, newline_and_spaces.data(), indent_block);
        return at + width;
    }
    *at = '\n';
    std::memset(at + 1, ' ', width - 1);
    return at + width;
}

// Puts what precedes a value: nothing after a key or at the top, the
// separator and the element's line inside an array. Gives the cursor, moved
// to where the value begins.
char* JsonOut::before_value() {
    char* at = room(2 * depth_ + indent_block + 64);
    if (after_key_) {
        after_key_ = false;
        return at;
    }
    if (depth_ == 0) {
        if (written_) panic("JsonOut: a second value after the end of the document");
        written_ = true;
        return at;
    }
    std::uint8_t& level = levels_[depth_ - 1];
    if ((level & array_level) == 0) panic("JsonOut: a value inside an object without its key");
    if ((level & has_members) != 0) *at++ = ',';
    level |= has_members;
    cursor_ = indented_ ? line_break(at) : at;
    return cursor_;
}

void JsonOut::open(char bracket, std::uint8_t flags) {
    char* at = before_value();
    // The reader refuses this depth: the text is still written, and refused as a file.
    if (depth_ + 1 >= json_depth_limit) record_fault(WriteFault::Kind::TooDeep, written_length());
    *at++ = bracket;
    cursor_ = at;
    if (depth_ == levels_.size()) levels_.resize(2 * depth_);
    levels_[depth_++] = flags;
}

void JsonOut::close(char bracket, std::uint8_t flags) {
    if (depth_ == 0 || (levels_[depth_ - 1] & array_level) != flags || after_key_) {
        panic("JsonOut: a close that does not match the open object or array");
    }
    const bool had_members = (levels_[depth_ - 1] & has_members) != 0;
    --depth_;
    char* at = room(2 * depth_ + indent_block + 8);
    if (had_members && indented_) at = line_break(at);
    *at++ = bracket;
    cursor_ = at;
}

void JsonOut::begin_object() {
    if (value_) [[unlikely]]
        return value_->open(false);
    open('{', 0);
}
void JsonOut::end_object() {
    if (value_) [[unlikely]]
        return value_->close(false);
    close('}', 0);
}
void JsonOut::begin_array() {
    if (value_) [[unlikely]]
        return value_->open(true);
    open('[', array_level);
}
void JsonOut::end_array() {
    if (value_) [[unlikely]]
        return value_->close(true);
    close(']', array_level);
}

void JsonOut::write_key(std::string_view name, bool plain) {
    if (depth_ == 0 || (levels_[depth_ - 1] & array_level) != 0 || after_key_) {
        panic("JsonOut: a key outside an object's members");
    }
    char* at = room(2 * depth_ + name.size() + indent_block + 8);
    std::uint8_t& level = levels_[depth_ - 1];
    if ((level & has_members) != 0) *at++ = ',';
    level |= has_members;
    if (indented_) at = line_break(at);
    if (plain) {
        *at++ = '"';
        copy_short_run(at, name.data(), name.size());
        at += name.size();
        *at++ = '"';
        cursor_ = at;
    } else {
        cursor_ = at;
        write_string(name);
        at = room(8);
    }
    *at++ = ':';
    if (indented_) *at++ = ' ';
    cursor_ = at;
    after_key_ = true;
}

void JsonOut::key(std::string_view name) {
    if (value_) [[unlikely]]
        return value_->key(name);
    write_key(name, false);
}
void JsonOut::plain_key(std::string_view name) {
    if (value_) [[unlikely]]
        return value_->key(name);
    write_key(name, true);
}

void JsonOut::null() {
    if (value_) [[unlikely]] {
        value_->slot() = nullptr;
        return;
    }
    char* at = before_value();
    std::memcpy(at, "null", 4);
    cursor_ = at + 4;
}

void JsonOut::boolean(bool value) {
    if (value_) [[unlikely]] {
        value_->slot() = value;
        return;
    }
    char* at = before_value();
    std::memcpy(at, value ? "true" : "false", 5);
    cursor_ = at + (value ? 4 : 5);
}

void JsonOut::string(std::string_view text) {
    if (value_) [[unlikely]]
        return value_->text(text);
    cursor_ = before_value();
    write_string(text);
}

void JsonOut::plain_string(std::string_view text) {
    if (value_) [[unlikely]]
        return value_->text(text);
    cursor_ = before_value();
    char* at = room(text.size() + 2);
    *at++ = '"';
    copy_short_run(at, text.data(), text.size());
    at += text.size();
    *at++ = '"';
    cursor_ = at;
}

void JsonOut::f64(double value) {
    if (value_) [[unlikely]]
        return value_->double_value(value);
    char* at = before_value();
    if (!std::isfinite(value)) record_fault(WriteFault::Kind::NotFinite, written_length());
    cursor_ = write_json_f64(at, value);
}

void JsonOut::f32(float value) {
    // A value holds the double of exactly the float's value.
    if (value_) [[unlikely]]
        return value_->double_value(static_cast<double>(value));
    char* at = before_value();
    if (!std::isfinite(value)) record_fault(WriteFault::Kind::NotFinite, written_length());
    cursor_ = write_json_f32(at, value);
}

void JsonOut::u64(std::uint64_t value) {
    if (value_) [[unlikely]] {
        value_->slot() = value;
        return;
    }
    char* at = before_value();
    cursor_ = std::to_chars(at, at + 24, value).ptr;
}

void JsonOut::i64(std::int64_t value) {
    if (value_) [[unlikely]] {
        // Zero and above are integers without sign, as the reader makes them.
        if (value >= 0) {
            value_->slot() = static_cast<std::uint64_t>(value);
        } else {
            value_->slot() = value;
        }
        return;
    }
    char* at = before_value();
    cursor_ = std::to_chars(at, at + 24, value).ptr;
}

const std::optional<WriteFault>& JsonOut::fault() const {
    if (value_) return value_->fault();
    if (fault_kind_ && !fault_) make_fault_path();
    return fault_;
}

namespace {

[[noreturn]] void refuse_fault(const WriteFault& fault) {
    const std::string where = fault.path.empty() ? std::string("the top value") : fault.path;
    switch (fault.kind) {
        case WriteFault::Kind::NotFinite:
            panic("a number that is not finite reached a JSON writer at " + where);
        case WriteFault::Kind::NotUtf8:
            panic("a text that is not UTF-8 reached a JSON writer at " + where);
        case WriteFault::Kind::TooDeep:
            break;
    }
    panic("objects and arrays nested beyond the reader's limit reached a JSON writer at " + where);
}

}  // namespace

std::string JsonOut::take_readable() {
    if (fault()) refuse_fault(*fault());
    return take();
}

nlohmann::json JsonOut::take_value() {
    if (!value_) panic("JsonOut: a value is taken from a text layout");
    if (!value_->complete()) panic("JsonOut: the value is taken before it is complete");
    if (value_->fault()) refuse_fault(*value_->fault());
    return value_->take();
}

std::string JsonOut::take() {
    if (value_) panic("JsonOut: a text is taken from the value layout");
    if (!complete()) panic("JsonOut: the document is taken before it is complete");
    if (fault_kind_ && !fault_) make_fault_path();
    text_.resize(static_cast<std::size_t>(cursor_ - text_.data()));
    cursor_ = limit_ = nullptr;
    if (full_pieces_.empty()) {
        // A room estimated far too large is not kept with the text.
        if (text_.capacity() > 2 * text_.size() + piece_bytes) text_.shrink_to_fit();
        return std::move(text_);
    }
    std::string whole;
    whole.reserve(pieces_length_ + text_.size());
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
    if (value_) panic("JsonOut: a text is taken from the value layout");
    if (!complete()) panic("JsonOut: the document is taken before it is complete");
    if (fault_kind_ && !fault_) make_fault_path();
    text_.resize(static_cast<std::size_t>(cursor_ - text_.data()));
    cursor_ = limit_ = nullptr;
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

// The escape of a byte of class 1, written at `out`; gives the end.
char* write_escape(char* out, unsigned char byte) {
    static constexpr char hex[] = "0123456789abcdef";
    char shorthand = 0;
    switch (byte) {
        case '"':
            shorthand = '"';
            break;
        case '\\':
            shorthand = '\\';
            break;
        case '\b':
            shorthand = 'b';
            break;
        case '\t':
            shorthand = 't';
            break;
        case '\n':
            shorthand = 'n';
            break;
        case '\f':
            shorthand = 'f';
            break;
        case '\r':
            shorthand = 'r';
            break;
        default:
            break;
    }
    out[0] = '\\';
    if (shorthand != 0) {
        out[1] = shorthand;
        return out + 2;
    }
    const char escape[] = {'u', '0', '0', hex[byte >> 4], hex[byte & 0xF]};
    std::memcpy(out + 1, escape, sizeof escape);
    return out + 6;
}

// Eight bytes at once: the high bit of each byte that is not copied as it is
// (below 0x20, `"`, `\`, or 0x80 and above). Borrows only run towards later
// bytes, so the first byte flagged is exact; later flags may not be.
constexpr std::uint64_t every_byte = 0x0101010101010101;
constexpr std::uint64_t high_bits = 0x8080808080808080;
std::uint64_t bytes_needing_work(std::uint64_t word) {
    const std::uint64_t control = (word - every_byte * 0x20) & ~word;
    const std::uint64_t quote = word ^ (every_byte * '"');
    const std::uint64_t backslash = word ^ (every_byte * '\\');
    return (control | ((quote - every_byte) & ~quote) | ((backslash - every_byte) & ~backslash) | word) & high_bits;
}

// The bytes of text[from, stop) into a JSON string at `out` (without the
// quotes), the last sequence begun before `stop` taken whole; `out` has room
// for 6 bytes per byte, 8 more, and the 3 bytes of a sequence past `stop`.
// Gives the end of the output; `from` moves past what was taken.
char* escape_some(char* out, std::string_view text, std::size_t& from, std::size_t stop, bool& well_formed) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = from;
    while (i < stop) {
        if constexpr (std::endian::native == std::endian::little) {
            // Whole words while they are clean: copied eight bytes at a time.
            bool found = false;
            while (i + 8 <= stop) {
                std::uint64_t word;
                std::memcpy(&word, bytes + i, 8);
                std::memcpy(out, &word, 8);
                const std::uint64_t flags = bytes_needing_work(word);
                if (flags == 0) {
                    i += 8;
                    out += 8;
                    continue;
                }
                const auto clean = static_cast<std::size_t>(std::countr_zero(flags) / 8);
                i += clean;
                out += clean;
                found = true;
                break;
            }
            if (!found) {
                while (i < stop && byte_classes[bytes[i]] == 0) *out++ = static_cast<char>(bytes[i++]);
                if (i == stop) break;
            }
        } else {
            while (i < stop && byte_classes[bytes[i]] == 0) *out++ = static_cast<char>(bytes[i++]);
            if (i == stop) break;
        }
        const unsigned char byte = bytes[i];
        if (byte_classes[byte] == 1) {
            out = write_escape(out, byte);
            ++i;
            continue;
        }
        const std::size_t length = utf8_sequence_length(text.substr(i));
        if (length == 0) {
            // A byte that begins no well-formed sequence.
            std::memcpy(out, "\xEF\xBF\xBD", 3);
            out += 3;
            well_formed = false;
            ++i;
            continue;
        }
        std::memcpy(out, bytes + i, length);
        out += length;
        i += length;
    }
    from = i;
    return out;
}

// Long texts are escaped a stretch at a time, each with its own room.
constexpr std::size_t escape_stretch = 16 << 10;

constexpr std::size_t escape_room(std::size_t length) { return 6 * length + 16; }

}  // namespace

void JsonOut::write_string(std::string_view text) {
    bool well_formed = true;
    const std::size_t start = written_length();
    char* at = room(escape_room(std::min(text.size(), escape_stretch)) + 2);
    *at++ = '"';
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t stop = std::min(text.size(), from + escape_stretch);
        cursor_ = at;
        at = room(escape_room(stop - from) + 2);
        at = escape_some(at, text, from, stop, well_formed);
    }
    *at++ = '"';
    cursor_ = at;
    if (!well_formed) record_fault(WriteFault::Kind::NotUtf8, start);
}

bool append_json_string(std::string& out, std::string_view text) {
    bool well_formed = true;
    const std::size_t start = out.size();
    out.resize_and_overwrite(start + escape_room(text.size()) + 2, [&](char* data, std::size_t) {
        char* at = data + start;
        *at++ = '"';
        std::size_t from = 0;
        at = escape_some(at, text, from, text.size(), well_formed);
        *at++ = '"';
        return static_cast<std::size_t>(at - data);
    });
    return well_formed;
}

namespace {

// Reads back the key or string of the writer's own text that begins at
// text[at] (its opening quote), and moves `at` past it.
std::string read_back_string(std::string_view text, std::size_t& at) {
    std::string read;
    ++at;
    while (at < text.size() && text[at] != '"') {
        if (text[at] != '\\') {
            read += text[at++];
            continue;
        }
        const char escaped = at + 1 < text.size() ? text[at + 1] : '\\';
        at += 2;
        switch (escaped) {
            case 'b':
                read += '\b';
                break;
            case 't':
                read += '\t';
                break;
            case 'n':
                read += '\n';
                break;
            case 'f':
                read += '\f';
                break;
            case 'r':
                read += '\r';
                break;
            case 'u': {
                // Only \u00xx is written.
                unsigned value = 0;
                std::from_chars(text.data() + std::min(at + 2, text.size()),
                                text.data() + std::min(at + 4, text.size()), value, 16);
                read += static_cast<char>(value);
                at += 4;
                break;
            }
            default:
                read += escaped;
        }
    }
    ++at;
    return read;
}

// The path to the key or value that begins at text[position], read from the
// writer's own text before it: keys and list indexes from the top, as in
// cabinets[2].root.content.Split.parts[0].
std::string path_at(std::string_view text, std::size_t position) {
    struct Level {
        bool array = false;
        bool expecting_key = false;
        std::size_t index = 0;
        std::string key;
    };
    std::vector<Level> levels;
    std::size_t at = 0;
    while (at < position) {
        const char c = text[at];
        if (c == '"') {
            std::string read = read_back_string(text, at);
            if (!levels.empty() && levels.back().expecting_key) {
                levels.back().key = std::move(read);
                levels.back().expecting_key = false;
            }
            continue;
        }
        if (c == '{' || c == '[') {
            levels.push_back(Level{c == '[', c == '{', 0, {}});
        } else if ((c == '}' || c == ']') && !levels.empty()) {
            levels.pop_back();
        } else if (c == ',' && !levels.empty()) {
            ++levels.back().index;
            levels.back().expecting_key = !levels.back().array;
        }
        ++at;
    }
    // A key that is itself at fault.
    if (!levels.empty() && levels.back().expecting_key && position < text.size() && text[position] == '"') {
        levels.back().key = read_back_string(text, at);
    }
    std::string path;
    for (const Level& level : levels) {
        if (level.array) {
            path += '[' + std::to_string(level.index) + ']';
        } else {
            if (!path.empty()) path += '.';
            path += level.key;
        }
    }
    return path;
}

}  // namespace

void JsonOut::make_fault_path() const {
    std::string text;
    for (const std::string& piece : full_pieces_) text += piece;
    text.append(text_.data(), static_cast<std::size_t>(cursor_ - text_.data()));
    fault_ = WriteFault{*fault_kind_, path_at(text, fault_position_)};
}

void write_json_value(JsonOut& out, const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return out.null();
        case nlohmann::json::value_t::boolean:
            return out.boolean(value.get<bool>());
        case nlohmann::json::value_t::number_unsigned:
            return out.u64(value.get<std::uint64_t>());
        case nlohmann::json::value_t::number_integer:
            return out.i64(value.get<std::int64_t>());
        case nlohmann::json::value_t::number_float:
            return out.f64(value.get<double>());
        case nlohmann::json::value_t::string:
            return out.string(value.get_ref<const std::string&>());
        case nlohmann::json::value_t::array:
            out.begin_array();
            for (const nlohmann::json& element : value) write_json_value(out, element);
            return out.end_array();
        case nlohmann::json::value_t::object:
            out.begin_object();
            for (const auto& [key, member] : value.get_ref<const nlohmann::json::object_t&>()) {
                out.key(key);
                write_json_value(out, member);
            }
            return out.end_object();
        case nlohmann::json::value_t::binary:
        case nlohmann::json::value_t::discarded:
            break;
    }
    panic("a JSON value of no JSON kind is written");
}

std::string json_value_text(const nlohmann::json& value, JsonOut::Layout layout) {
    if (layout == JsonOut::Layout::Value) panic("json_value_text: a text layout is wanted");
    JsonOut out(layout);
    write_json_value(out, value);
    return out.take_readable();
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
