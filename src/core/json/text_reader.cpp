#include "json/text_reader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "json/document.h"
#include "json/text_scanner.h"

namespace vq {

namespace {

using json::JsonDocument;
using json::JsonNode;
using json::TextScanner;
using json::Token;
using json::ValueKind;

// The grammar of a JSON text, handing each value to a sink that builds the
// tree of its choice. The sink takes:
//   scalar(token, minus)  a null, boolean or number (`minus`: written with a sign)
//   string(text)          a string, which it may take
//   begin(kind) / end()   an array or object around its elements or members
//   element()             the next element of the innermost array is coming
//   member(key)           the next member of the innermost object, its key (which it may take)
template <class Sink>
class TextWalker {
public:
    TextWalker(std::string_view text, Sink& sink) : scan_(text), sink_(sink) {}

    // `depth` counts the lists and objects that enclose the value.
    bool value(std::size_t depth) {
        const int c = scan_.next_char();
        switch (c) {
            case -1:
                return scan_.fail_eof("EOF while parsing a value");
            case '[':
                return array(depth);
            case '{':
                return object(depth);
            case '"':
                if (!scan_.read_string(token_.text)) return false;
                sink_.string(token_.text);
                return true;
            case 't':
            case 'f':
            case 'n':
                if (!scan_.read_literal(token_)) return false;
                sink_.scalar(token_, false);
                return true;
            default:
                if (c != '-' && (c < '0' || c > '9')) {
                    return scan_.fail_at(JsonErrorKind::Syntax, "expected value", scan_.offset());
                }
                if (!scan_.read_number(token_)) return false;
                sink_.scalar(token_, c == '-');
                return true;
        }
    }

    bool end() {
        if (scan_.next_char() == -1) return true;
        return scan_.fail_at(JsonErrorKind::Syntax, "trailing characters", scan_.offset());
    }

    JsonError& error() { return scan_.error(); }

private:
    bool enter(std::size_t depth) {
        if (depth + 1 >= json_depth_limit) {
            return scan_.fail_at(JsonErrorKind::DepthLimit, "recursion limit exceeded", scan_.offset());
        }
        scan_.advance();
        return true;
    }

    bool array(std::size_t depth) {
        if (!enter(depth)) return false;
        sink_.begin(ValueKind::Array);
        int c = scan_.next_char();
        if (c == ']') {
            scan_.advance();
            sink_.end();
            return true;
        }
        for (;;) {
            if (c == -1) return scan_.fail_eof("EOF while parsing a list");
            sink_.element();
            if (!value(depth + 1)) return false;
            c = scan_.next_char();
            if (c == ',') {
                scan_.advance();
                c = scan_.next_char();
                if (c == ']') return scan_.fail_at(JsonErrorKind::Syntax, "trailing comma", scan_.offset());
                continue;
            }
            if (c == ']') {
                scan_.advance();
                sink_.end();
                return true;
            }
            if (c == -1) return scan_.fail_eof("EOF while parsing a list");
            return scan_.fail_at(JsonErrorKind::Syntax, "expected `,` or `]`", scan_.offset());
        }
    }

    bool object(std::size_t depth) {
        if (!enter(depth)) return false;
        sink_.begin(ValueKind::Object);
        int c = scan_.next_char();
        if (c == '}') {
            scan_.advance();
            sink_.end();
            return true;
        }
        for (;;) {
            if (c == -1) return scan_.fail_eof("EOF while parsing an object");
            if (c != '"') return scan_.fail_at(JsonErrorKind::Syntax, "key must be a string", scan_.offset());
            if (!scan_.read_string(key_)) return false;
            c = scan_.next_char();
            if (c == -1) return scan_.fail_eof("EOF while parsing an object");
            if (c != ':') return scan_.fail_at(JsonErrorKind::Syntax, "expected `:`", scan_.offset());
            scan_.advance();
            sink_.member(key_);
            if (!value(depth + 1)) return false;
            c = scan_.next_char();
            if (c == ',') {
                scan_.advance();
                c = scan_.next_char();
                if (c == '}') return scan_.fail_at(JsonErrorKind::Syntax, "trailing comma", scan_.offset());
                continue;
            }
            if (c == '}') {
                scan_.advance();
                sink_.end();
                return true;
            }
            if (c == -1) return scan_.fail_eof("EOF while parsing an object");
            return scan_.fail_at(JsonErrorKind::Syntax, "expected `,` or `}`", scan_.offset());
        }
    }

    TextScanner scan_;
    Sink& sink_;
    Token token_;
    std::string key_;
};

template <class Sink>
bool walk_text(std::string_view text, Sink& sink, JsonError& error) {
    TextWalker<Sink> walker(text, sink);
    if (walker.value(0) && walker.end()) return true;
    error = std::move(walker.error());
    return false;
}

// Into the library's tree: each value is written in place, in the slot that
// its array or object made for it.
class TreeSink {
public:
    explicit TreeSink(nlohmann::json& root) : slot_(&root) {}

    void scalar(const Token& token, bool) {
        switch (token.kind) {
            case ValueKind::Null:
                *slot_ = nullptr;
                break;
            case ValueKind::Boolean:
                *slot_ = token.boolean;
                break;
            case ValueKind::Unsigned:
                *slot_ = token.unsigned_value;
                break;
            case ValueKind::Negative:
                *slot_ = token.negative_value;
                break;
            default:
                *slot_ = token.double_value;
                break;
        }
    }
    void string(std::string& text) { *slot_ = std::move(text); }
    void begin(ValueKind kind) {
        *slot_ = kind == ValueKind::Array ? nlohmann::json::array() : nlohmann::json::object();
        open_.push_back(slot_);
    }
    void end() { open_.pop_back(); }
    // The element is read in place: its own lists never touch this one.
    void element() { slot_ = &open_.back()->get_ref<nlohmann::json::array_t&>().emplace_back(); }
    // A key written twice keeps the later value.
    void member(std::string& key) { slot_ = &open_.back()->get_ref<nlohmann::json::object_t&>()[std::move(key)]; }

private:
    nlohmann::json* slot_;
    std::vector<nlohmann::json*> open_;
};

// Into a document: the values of the open lists wait on one stack, and each
// list takes its own when it closes.
class DocumentSink {
public:
    explicit DocumentSink(JsonDocument& document) : document_(document) {}

    void scalar(const Token& token, bool minus) {
        switch (token.kind) {
            case ValueKind::Null:
                push(JsonNode::null());
                break;
            case ValueKind::Boolean:
                push(JsonNode::boolean(token.boolean));
                break;
            case ValueKind::Unsigned:
                // "-0" is a floating-point zero: only digits alone make an integer without sign.
                push(minus ? JsonNode::double_number(-0.0) : JsonNode::unsigned_number(token.unsigned_value));
                break;
            case ValueKind::Negative:
                push(JsonNode::negative_number(token.negative_value));
                break;
            default:
                push(JsonNode::double_number(token.double_value));
                break;
        }
    }
    void string(std::string& text) { push(document_.make_string(text)); }
    void begin(ValueKind kind) {
        open_.push_back({kind, key_, values_.size()});
    }
    void end() {
        const Open list = open_.back();
        open_.pop_back();
        const std::span<JsonNode> items(values_.data() + list.first, values_.size() - list.first);
        std::size_t count = items.size();
        if (list.kind == ValueKind::Object) count = settle_members(items);
        JsonNode made = document_.make_list(list.kind, items.first(count));
        values_.resize(list.first);
        key_ = list.key;
        push(made);
    }
    void element() {}
    void member(std::string& key) { key_ = document_.intern(key); }

    JsonNode root() const { return values_.front(); }

private:
    struct Open {
        ValueKind kind;
        std::uint32_t key;  // the list's own key, when it is a member
        std::size_t first;  // its first value on the stack
    };

    void push(JsonNode node) {
        node.set_key(key_);
        values_.push_back(node);
    }

    // Members in ascending byte order of their keys, the last of equal keys
    // kept; gives how many stay at the front.
    std::size_t settle_members(std::span<JsonNode> members) {
        const auto before = [&](const JsonNode& a, const JsonNode& b) {
            return document_.key_text(a.key()) < document_.key_text(b.key());
        };
        if (members.size() > 32) {
            std::stable_sort(members.begin(), members.end(), before);
        } else {
            // Objects are small: a stable insertion sort, which allocates nothing.
            for (std::size_t i = 1; i < members.size(); ++i) {
                const JsonNode moving = members[i];
                std::size_t j = i;
                for (; j > 0 && before(moving, members[j - 1]); --j) members[j] = members[j - 1];
                members[j] = moving;
            }
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i + 1 < members.size() && members[i + 1].key() == members[i].key()) continue;
            members[kept++] = members[i];
        }
        return kept;
    }

    JsonDocument& document_;
    std::vector<JsonNode> values_;
    std::vector<Open> open_;
    std::uint32_t key_ = 0;
};

}  // namespace

JsonResult<nlohmann::json> parse_json_text(std::string_view text) {
    nlohmann::json root;
    TreeSink sink(root);
    JsonError error;
    if (!walk_text(text, sink, error)) return std::unexpected(std::move(error));
    return root;
}

}  // namespace vq

namespace vq::json {

JsonResult<JsonDocument> parse_json_document(std::string_view text) {
    JsonDocument document;
    DocumentSink sink(document);
    JsonError error;
    if (!walk_text(text, sink, error)) return std::unexpected(std::move(error));
    document.root() = sink.root();
    return document;
}

}  // namespace vq::json
