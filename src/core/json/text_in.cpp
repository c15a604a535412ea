// Reading records straight from a text, without building a tree.

#include <vector>

#include "json/from.h"
#include "json/text_reader.h"
#include "json/text_scanner.h"

namespace vq::json {

namespace {

// Pulls values out of a JSON text one step at a time, as the calling reader asks for them. `open`
// peeks at the next character to choose the kind of value; for an array or object it pushes a
// frame, and the caller then loops with `next_element` or `next_member` until `more` turns false,
// which pops that frame. A value announced this way has to be opened, skipped or taken as null
// before the next step. An enumeration's object goes through `variant_name`, `variant_data`, its
// value and `variant_end` instead. Errors are moved from the scanner into this reader, and the
// step returns false.
class TextIn final : public ValueIn {
public:
    explicit TextIn(std::string_view text, TextWatch* watch = nullptr) : scan_(text), watch_(watch) {}

    bool open(Token& token) override {
        const int c = scan_.next_char();
        token_start_ = scan_.offset();
        switch (c) {
            case -1:
                return eof("EOF while parsing a value");
            case '[':
            case '{':
                // The new frame is counted before it is pushed, so at most json_depth_limit - 1
                // lists and objects are open at once, the same bound `walk_text` takes by default.
                // The bracket is not consumed yet, so the error points at it.
                if (stack_.size() + 1 >= json_depth_limit) {
                    return syntax(JsonErrorKind::DepthLimit, "recursion limit exceeded");
                }
                scan_.advance();
                token.kind = c == '{' ? ValueKind::Object : ValueKind::Array;
                // The holder's place and the member key are worked out before the push, so they
                // describe the enclosing list or object and not the new frame.
                stack_.push_back({true, token.kind == ValueKind::Object,
                                  watch_ != nullptr ? watch_->place(holder_place(), member_key(), token.kind) : 0});
                return true;
            case '"':
                token.kind = ValueKind::String;
                return scan_.read_string(token.text) || lift();
            case 't':
            case 'f':
            case 'n':
                return scan_.read_literal(token) || lift();
            default:
                if (c != '-' && (c < '0' || c > '9')) return syntax(JsonErrorKind::Syntax, "expected value");
                if (!scan_.read_number(token)) return lift();
                // The sign has to be passed on from the peeked character: "-0" becomes a
                // floating-point zero, since an integer zero would lose its minus.
                signed_zero_is_floating(token, c == '-');
                return watch_ == nullptr || watch_->number(holder_place(), member_key(), token) ||
                       fail("a number the reading may not take as it stands");
        }
    }

    // Consumes the value only if it begins with `n`; otherwise the text stays where it is and the
    // caller can go on to `open` it. The flag is set before the rest of the literal is checked, so
    // it means nothing when the call returns false.
    bool take_null(bool& is_null) override {
        const int c = scan_.next_char();
        if (c == -1) return eof("EOF while parsing a value");
        is_null = c == 'n';
        if (!is_null) return true;
        Token token;
        return scan_.read_literal(token) || lift();
    }

    bool next_element(bool& more) override {
        Frame& frame = stack_.back();
        int c = scan_.next_char();
        // A comma is required only after the first element. In `[,1]` the comma is left standing
        // here with `more` true, and the following `open` refuses it with "expected value".
        if (!frame.first) {
            if (c == ',') {
                scan_.advance();
                c = scan_.next_char();
                if (c == ']') return syntax(JsonErrorKind::Syntax, "trailing comma");
                if (c == -1) return eof("EOF while parsing a list");
            } else if (c != ']') {
                if (c == -1) return eof("EOF while parsing a list");
                return syntax(JsonErrorKind::Syntax, "expected `,` or `]`");
            }
        } else if (c != ']') {
            if (c == -1) return eof("EOF while parsing a list");
        }
        frame.first = false;
        more = c != ']';
        if (!more) {
            scan_.advance();
            stack_.pop_back();
        }
        return true;
    }

    bool next_member(bool& more, std::string_view& key) override {
        Frame& frame = stack_.back();
        int c = scan_.next_char();
        if (!frame.first && c != '}') {
            if (c == -1) return eof("EOF while parsing an object");
            if (c != ',') return syntax(JsonErrorKind::Syntax, "expected `,` or `}`");
            scan_.advance();
            c = scan_.next_char();
            if (c == '}') return syntax(JsonErrorKind::Syntax, "trailing comma");
        }
        // The end of the text is not yet ruled out here: for `{` or `{"a":1,` followed by nothing,
        // `more` becomes true and the check below reports it.
        frame.first = false;
        more = c != '}';
        if (!more) {
            scan_.advance();
            stack_.pop_back();
            return true;
        }
        if (c == -1) return eof("EOF while parsing an object");
        if (c != '"') return syntax(JsonErrorKind::Syntax, "key must be a string");
        if (!scan_.read_string(key_)) return lift();
        // Noted before the colon is looked for, because that search moves the scanner past white
        // space and `fail_key` must still point at the key.
        key_end_ = scan_.offset() - 1;
        c = scan_.next_char();
        if (c == -1) return eof("EOF while parsing an object");
        if (c != ':') return syntax(JsonErrorKind::Syntax, "expected `:`");
        scan_.advance();
        // The view looks into `key_`, which the next key read overwrites, also one inside this
        // member's value. A caller that needs the name longer must copy it.
        key = key_;
        return true;
    }

    // Goes through the same steps as a real reading, so a skipped value is still checked for
    // syntax and depth and still shown to the watch.
    bool skip() override {
        if (!open(scratch_)) return false;
        // Copied out because the nested calls below reuse `scratch_` for their own values.
        const ValueKind kind = scratch_.kind;
        bool more = true;
        if (kind == ValueKind::Array) {
            while (more) {
                if (!next_element(more)) return false;
                if (more && !skip()) return false;
            }
        } else if (kind == ValueKind::Object) {
            std::string_view key;
            while (more) {
                if (!next_member(more, key)) return false;
                if (more && !skip()) return false;
            }
        }
        return true;
    }

    // The number of elements is unknown until the closing bracket is reached.
    std::optional<std::size_t> open_size() const override { return std::nullopt; }

    // An enumeration's object: its key, then the colon, then after the data
    // the closing brace, each checked in turn as the text goes.
    bool variant_name(std::string_view& name) override {
        const int c = scan_.next_char();
        if (c == -1) return eof("EOF while parsing an object");
        if (c == '}') return syntax(JsonErrorKind::Syntax, "expected value");
        if (c != '"') return syntax(JsonErrorKind::Syntax, "key must be a string");
        if (!scan_.read_string(key_)) return lift();
        // The key was taken without `next_member`, so the frame is marked as begun here.
        stack_.back().first = false;
        name = key_;
        return true;
    }

    // Takes just the colon; the variant's data is then read as an ordinary value.
    bool variant_data() override {
        const int c = scan_.next_char();
        if (c == -1) return eof("EOF while parsing an object");
        if (c != ':') return syntax(JsonErrorKind::Syntax, "expected `:`");
        scan_.advance();
        return true;
    }

    // Exactly one member is allowed, so a comma fails here too. The pop matches the push made when
    // the object was opened.
    bool variant_end() override {
        const int c = scan_.next_char();
        if (c == -1) return eof("EOF while parsing an object");
        if (c != '}') return syntax(JsonErrorKind::Syntax, "expected value");
        scan_.advance();
        stack_.pop_back();
        return true;
    }

    bool fail_not_variant(const Token&) override {
        // By now the scanner stands beyond the start of the value, hence the remembered position.
        scan_.fail_at(JsonErrorKind::Syntax, "expected value", token_start_);
        return lift();
    }

    bool positional_variant_fields() const override { return watch_ == nullptr; }

    bool refuse_surplus_elements(std::size_t) override { return syntax(JsonErrorKind::Syntax, "trailing characters"); }

    bool fail(std::string message) override {
        scan_.fail_data(std::move(message));
        return lift();
    }

    bool fail_key(std::string message) override {
        scan_.fail_at(JsonErrorKind::Data, std::move(message), key_end_);
        return lift();
    }

    // After the value: only white space may follow.
    bool finish() {
        if (scan_.next_char() == -1) return true;
        return syntax(JsonErrorKind::Syntax, "trailing characters");
    }

private:
    struct Frame {
        bool first;           // no element or member taken yet
        bool object;          // an object, else an array
        std::uint32_t place;  // the watch's place for it
    };

    std::uint32_t holder_place() const { return stack_.empty() ? 0 : stack_.back().place; }
    // The key of the member being read, none for an element or the text's own value.
    const std::string_view* member_key() {
        if (stack_.empty() || !stack_.back().object) return nullptr;
        // Kept in a field because the caller gets a pointer to it, which must outlast this call.
        key_view_ = key_;
        return &key_view_;
    }

    // The scanner's error becomes this reader's.
    bool lift() {
        // Returning false lets callers write `step || lift()`.
        error_ = std::move(scan_.error());
        return false;
    }
    bool syntax(JsonErrorKind kind, std::string message) {
        scan_.fail_at(kind, std::move(message), scan_.offset());
        return lift();
    }
    bool eof(std::string message) {
        scan_.fail_eof(std::move(message));
        return lift();
    }

    TextScanner scan_;
    TextWatch* watch_;
    std::vector<Frame> stack_;
    std::string key_;
    std::string_view key_view_;
    Token scratch_;
    std::size_t token_start_ = 0;  // where the value last taken by `open` begins
    std::size_t key_end_ = 0;      // the closing quote of the key last taken
};

}  // namespace

std::optional<JsonError> read_text(std::string_view text, ReadFunction read, void* out) {
    TextIn in(text);
    // After a failed read `finish` is not run, so the first error is the one handed out. Nothing
    // here resets what was already written to `out`.
    if (!read(in, out) || !in.finish()) return in.take_error();
    return std::nullopt;
}

std::optional<JsonError> read_text_watched(std::string_view text, ReadFunction read, void* out, TextWatch& watch) {
    TextIn in(text, &watch);
    if (!read(in, out) || !in.finish()) return in.take_error();
    return std::nullopt;
}

}  // namespace vq::json
