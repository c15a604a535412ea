#include "json/text_reader.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "json/text_scanner.h"

namespace vq {

namespace {

using json::TextScanner;
using json::Token;
using json::ValueKind;

class TreeBuilder {
public:
    explicit TreeBuilder(std::string_view text) : scan_(text) {}

    // `depth` counts the lists and objects that enclose the value.
    bool value(nlohmann::json& out, std::size_t depth) {
        const int c = scan_.next_char();
        switch (c) {
            case -1:
                return scan_.fail_eof("EOF while parsing a value");
            case '[':
                return array(out, depth);
            case '{':
                return object(out, depth);
            case '"':
                if (!scan_.read_string(token_.text)) return false;
                out = std::move(token_.text);
                return true;
            case 't':
            case 'f':
            case 'n':
                if (!scan_.read_literal(token_)) return false;
                if (token_.kind == ValueKind::Null) {
                    out = nullptr;
                } else {
                    out = token_.boolean;
                }
                return true;
            default:
                if (c != '-' && (c < '0' || c > '9')) {
                    return scan_.fail_at(JsonErrorKind::Syntax, "expected value", scan_.offset());
                }
                if (!scan_.read_number(token_)) return false;
                if (token_.kind == ValueKind::Unsigned) {
                    out = token_.unsigned_value;
                } else if (token_.kind == ValueKind::Negative) {
                    out = token_.negative_value;
                } else {
                    out = token_.double_value;
                }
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

    bool array(nlohmann::json& out, std::size_t depth) {
        if (!enter(depth)) return false;
        out = nlohmann::json::array();
        auto& elements = out.get_ref<nlohmann::json::array_t&>();
        int c = scan_.next_char();
        if (c == ']') {
            scan_.advance();
            return true;
        }
        for (;;) {
            if (c == -1) return scan_.fail_eof("EOF while parsing a list");
            // The element is read in place: its own lists never touch this one.
            if (!value(elements.emplace_back(), depth + 1)) return false;
            c = scan_.next_char();
            if (c == ',') {
                scan_.advance();
                c = scan_.next_char();
                if (c == ']') return scan_.fail_at(JsonErrorKind::Syntax, "trailing comma", scan_.offset());
                continue;
            }
            if (c == ']') {
                scan_.advance();
                return true;
            }
            if (c == -1) return scan_.fail_eof("EOF while parsing a list");
            return scan_.fail_at(JsonErrorKind::Syntax, "expected `,` or `]`", scan_.offset());
        }
    }

    bool object(nlohmann::json& out, std::size_t depth) {
        if (!enter(depth)) return false;
        out = nlohmann::json::object();
        auto& members = out.get_ref<nlohmann::json::object_t&>();
        int c = scan_.next_char();
        if (c == '}') {
            scan_.advance();
            return true;
        }
        for (;;) {
            if (c == -1) return scan_.fail_eof("EOF while parsing an object");
            if (c != '"') return scan_.fail_at(JsonErrorKind::Syntax, "key must be a string", scan_.offset());
            std::string key;
            if (!scan_.read_string(key)) return false;
            c = scan_.next_char();
            if (c == -1) return scan_.fail_eof("EOF while parsing an object");
            if (c != ':') return scan_.fail_at(JsonErrorKind::Syntax, "expected `:`", scan_.offset());
            scan_.advance();
            // A key written twice keeps the later value.
            nlohmann::json& slot = members[std::move(key)];
            if (!value(slot, depth + 1)) return false;
            c = scan_.next_char();
            if (c == ',') {
                scan_.advance();
                c = scan_.next_char();
                if (c == '}') return scan_.fail_at(JsonErrorKind::Syntax, "trailing comma", scan_.offset());
                continue;
            }
            if (c == '}') {
                scan_.advance();
                return true;
            }
            if (c == -1) return scan_.fail_eof("EOF while parsing an object");
            return scan_.fail_at(JsonErrorKind::Syntax, "expected `,` or `}`", scan_.offset());
        }
    }

    TextScanner scan_;
    Token token_;
};

}  // namespace

JsonResult<nlohmann::json> parse_json_text(std::string_view text) {
    TreeBuilder builder(text);
    nlohmann::json root;
    if (!builder.value(root, 0) || !builder.end()) return std::unexpected(std::move(builder.error()));
    return root;
}

}  // namespace vq
