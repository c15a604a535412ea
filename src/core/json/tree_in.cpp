// Reading records from the in-memory tree.

#include <nlohmann/json.hpp>
#include <vector>

#include "json/from.h"
#include "panic.h"

namespace vq::json {

namespace {

class TreeIn final : public MemoryIn {
public:
    explicit TreeIn(nlohmann::json& root) : cursor_(&root) {}

    bool open(Token& token) override {
        nlohmann::json& value = *cursor_;
        switch (value.type()) {
            case nlohmann::json::value_t::null:
                token.kind = ValueKind::Null;
                return true;
            case nlohmann::json::value_t::boolean:
                token.kind = ValueKind::Boolean;
                token.boolean = value.get<bool>();
                return true;
            case nlohmann::json::value_t::number_unsigned:
                token.kind = ValueKind::Unsigned;
                token.unsigned_value = value.get<std::uint64_t>();
                return true;
            case nlohmann::json::value_t::number_integer: {
                // Trees built in code may hold non-negative integers as signed ones.
                const auto number = value.get<std::int64_t>();
                if (number >= 0) {
                    token.kind = ValueKind::Unsigned;
                    token.unsigned_value = static_cast<std::uint64_t>(number);
                } else {
                    token.kind = ValueKind::Negative;
                    token.negative_value = number;
                }
                return true;
            }
            case nlohmann::json::value_t::number_float:
                token.kind = ValueKind::Double;
                token.double_value = value.get<double>();
                return true;
            case nlohmann::json::value_t::string:
                token.kind = ValueKind::String;
                token.text = std::move(value.get_ref<std::string&>());
                return true;
            case nlohmann::json::value_t::array:
                token.kind = ValueKind::Array;
                stack_.push_back({&value, 0, {}});
                return true;
            case nlohmann::json::value_t::object:
                token.kind = ValueKind::Object;
                stack_.push_back({&value, 0, value.get_ref<nlohmann::json::object_t&>().begin()});
                return true;
            case nlohmann::json::value_t::binary:
            case nlohmann::json::value_t::discarded:
                break;
        }
        panic("JSON tree holds a value of no JSON kind");
    }

    bool take_null(bool& is_null) override {
        is_null = cursor_->is_null();
        return true;
    }

    bool next_element(bool& more) override {
        Frame& frame = stack_.back();
        auto& elements = frame.container->get_ref<nlohmann::json::array_t&>();
        more = frame.index < elements.size();
        if (more) {
            cursor_ = &elements[frame.index++];
        } else {
            stack_.pop_back();
        }
        return true;
    }

    bool next_member(bool& more, std::string_view& key) override {
        Frame& frame = stack_.back();
        more = frame.member != frame.container->get_ref<nlohmann::json::object_t&>().end();
        if (more) {
            key = frame.member->first;
            cursor_ = &frame.member->second;
            ++frame.member;
        } else {
            stack_.pop_back();
        }
        return true;
    }

    std::optional<std::size_t> open_size() const override { return stack_.back().container->size(); }

private:
    struct Frame {
        nlohmann::json* container;
        std::size_t index;                          // next element of an array
        nlohmann::json::object_t::iterator member;  // next member of an object
    };

    nlohmann::json* cursor_;
    std::vector<Frame> stack_;
};

}  // namespace

std::optional<JsonError> read_tree(nlohmann::json& value, ReadFunction read, void* out) {
    TreeIn in(value);
    if (!read(in, out)) return in.take_error();
    return std::nullopt;
}

}  // namespace vq::json
