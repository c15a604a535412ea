// Reading records from the values held in memory: the library's tree, and
// the document read by `parse_json_document`.

#include <nlohmann/json.hpp>
#include <vector>

#include "json/document.h"
#include "json/from.h"
#include "json/number_text.h"
#include "panic.h"

namespace vq::json {

namespace {

// Walks a library tree with a cursor on the value to be taken next and a stack with one frame for
// each container still open. Strings are moved out of the tree as they are taken, so the tree is
// used up by the reading, which is why it is held by a non-const pointer.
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
                // A signed 5 is handed on as Unsigned 5 and only -3 and the like as Negative, so
                // readers meet one form for each number however the tree was built.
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
                // Leaves the tree's own string in an unspecified state, so the text of a value can
                // be taken only once.
                token.text = std::move(value.get_ref<std::string&>());
                return true;
            case nlohmann::json::value_t::array:
                token.kind = ValueKind::Array;
                stack_.push_back({&value, 0, {}});
                return true;
            case nlohmann::json::value_t::object:
                token.kind = ValueKind::Object;
                // The iterator starts at the first member; the index stays unused for an object,
                // as the iterator does for an array.
                stack_.push_back({&value, 0, value.get_ref<nlohmann::json::object_t&>().begin()});
                return true;
            case nlohmann::json::value_t::binary:
            case nlohmann::json::value_t::discarded:
                break;
        }
        // Binary and discarded are states of the library's type without a counterpart in
        // ValueKind. Meeting one is treated as a programming error, not as a reading error to
        // report.
        panic("JSON tree holds a value of no JSON kind");
    }

    // Leaves the cursor where it is, so a value that was not null can still be opened afterwards.
    bool take_null(bool& is_null) override {
        is_null = cursor_->is_null();
        return true;
    }

    // Needs an open array on top of the stack. For [7, 8] the first call puts the cursor on 7 and
    // sets the index to 1, the second puts it on 8 and sets it to 2, and the third finds 2 < 2
    // false and drops the frame, so the enclosing container is on top again.
    bool next_element(bool& more) override {
        Frame& frame = stack_.back();
        auto& elements = frame.container->get_ref<nlohmann::json::array_t&>();
        more = frame.index < elements.size();
        if (more) {
            // The index moves on before the element is read: opening a nested container pushes
            // onto the stack, which may move the frames and leave this reference dangling.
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
            // A view of the key stored in the tree, not a copy.
            key = frame.member->first;
            cursor_ = &frame.member->second;
            ++frame.member;
        } else {
            stack_.pop_back();
        }
        return true;
    }

    // Gives the full size of the innermost open container, however many of its entries were
    // already taken; at least one container must be open.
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

// Copies whatever the source holds into a tree, one level of recursion for each level of nesting.
// On failure it stops at once and leaves in `out` the part built so far; the error stays with
// `in`.
bool read_json_value(ValueIn& in, nlohmann::json& out) {
    Token token;
    if (!in.open(token)) return false;
    switch (token.kind) {
        case ValueKind::Null:
            out = nullptr;
            return true;
        case ValueKind::Boolean:
            out = token.boolean;
            return true;
        case ValueKind::Unsigned:
            out = token.unsigned_value;
            return true;
        case ValueKind::Negative:
            out = token.negative_value;
            return true;
        case ValueKind::Double:
            out = token.double_value;
            return true;
        case ValueKind::String:
            out = std::move(token.text);
            return true;
        case ValueKind::Array:
            out = nlohmann::json::array();
            for (;;) {
                bool more = false;
                if (!in.next_element(more)) return false;
                if (!more) return true;
                // The new null element is filled in place. The reference stays good because the
                // recursive call ends before the next element is appended, which may move the
                // array's storage.
                if (!read_json_value(in, out.emplace_back())) return false;
            }
        case ValueKind::Object:
            out = nlohmann::json::object();
            for (;;) {
                bool more = false;
                std::string_view key;
                if (!in.next_member(more, key)) return false;
                if (!more) return true;
                // The key is copied before the value is read, since the view lasts only until the
                // next call on the source. A repeated key finds the member already there and
                // overwrites it: {"a":1,"a":2} ends as a = 2.
                if (!read_json_value(in, out[std::string(key)])) return false;
            }
    }
    return false;
}

// Runs `read` over the tree and gives its error, or nothing on success. The type behind `out` must
// be the one `read` expects, as the untyped pointer carries no check. The strings of `value` are
// spent afterwards.
std::optional<JsonError> read_tree(nlohmann::json& value, ReadFunction read, void* out) {
    TreeIn in(value);
    if (!read(in, out)) return in.take_error();
    return std::nullopt;
}

}  // namespace vq::json

namespace vq::json {

namespace {

// The same walk over a parsed document, which stays unchanged: strings are copied into the token,
// so one document can be read repeatedly. Elements and members both come from `items()`, so one
// index serves arrays and objects alike.
class DocumentIn final : public MemoryIn {
public:
    // Keeps only a reference and pointers, so the document and the corrections must outlive the
    // reader.
    DocumentIn(const JsonDocument& document, const FloatCorrections* clamped)
        : document_(document), cursor_(&document.root()), clamped_(clamped) {}

    bool open(Token& token) override {
        const JsonNode& value = *cursor_;
        token.kind = value.kind();
        switch (token.kind) {
            case ValueKind::Null:
                return true;
            case ValueKind::Boolean:
                token.boolean = value.boolean_value();
                return true;
            case ValueKind::Unsigned:
                token.unsigned_value = value.unsigned_value();
                return true;
            case ValueKind::Negative:
                token.negative_value = value.negative_value();
                return true;
            case ValueKind::Double:
                token.double_value = value.double_value();
                return true;
            case ValueKind::String:
                token.text.assign(value.text());
                return true;
            case ValueKind::Array:
            case ValueKind::Object:
                stack_.push_back({&value, 0});
                return true;
        }
        return true;
    }

    bool take_null(bool& is_null) override {
        is_null = cursor_->is(ValueKind::Null);
        return true;
    }

    bool next_element(bool& more) override {
        Frame& frame = stack_.back();
        const auto elements = frame.container->items();
        more = frame.next < elements.size();
        if (more) {
            cursor_ = &elements[frame.next++];
        } else {
            stack_.pop_back();
        }
        return true;
    }

    bool next_member(bool& more, std::string_view& key) override {
        Frame& frame = stack_.back();
        const auto members = frame.container->items();
        more = frame.next < members.size();
        if (more) {
            cursor_ = &members[frame.next++];
            // A member node holds a reference to its key, and the document turns that into the
            // text, so the cursor must be on the member first.
            key = document_.key_text(cursor_->key());
        } else {
            stack_.pop_back();
        }
        return true;
    }

    std::optional<std::size_t> open_size() const override { return stack_.back().container->size(); }

    // Without a list to note corrections in, the number is refused. With one, a value such as 1e39
    // is replaced by the largest float, and both numbers are recorded with the name and key that
    // locate them.
    bool keep_clamped_float(double read, float kept) override {
        if (clamped_ == nullptr || clamped_->corrections == nullptr) return false;
        // Written as the file writes numbers: the localised form of ordinary
        // values would show these two as the same overflowed integer.
        clamped_->corrections->push_back(
            Correction{std::string(label()), std::string(holder_key()), json_f64_text(read), json_f32_text(kept)});
        return true;
    }

private:
    struct Frame {
        const JsonNode* container;
        // Already one past the entry being read, so the current one is at `next - 1`.
        std::size_t next;  // the next element or member
    };

    // The key of the innermost member being read: the number's own, or that
    // of the list that holds it.
    std::string_view holder_key() const {
        // In {"sizes":[1,1e39]} the array's frame is passed over, and the object's frame has next
        // = 1, so item 0 gives the key "sizes". An object with next = 0 has no member taken yet
        // and is passed over too.
        for (auto frame = stack_.rbegin(); frame != stack_.rend(); ++frame) {
            if (frame->container->is(ValueKind::Object) && frame->next > 0) {
                return document_.key_text(frame->container->items()[frame->next - 1].key());
            }
        }
        return {};
    }

    // The nearest enclosing container with a non-empty text under "name" labels the correction,
    // wherever that member stands among its siblings. The fallback reads `clamped_` unchecked, so
    // this may be called only after `keep_clamped_float` has tested it.
    std::string_view label() const {
        for (auto frame = stack_.rbegin(); frame != stack_.rend(); ++frame) {
            const JsonNode* name = document_.member(*frame->container, "name");
            if (name != nullptr && name->is(ValueKind::String) && !name->text().empty()) return name->text();
        }
        return clamped_->label;
    }

    const JsonDocument& document_;
    const JsonNode* cursor_;
    const FloatCorrections* clamped_;
    std::vector<Frame> stack_;
};

}  // namespace

// A null `clamped` means that floats out of range are refused instead of corrected.
std::optional<JsonError> read_document(const JsonDocument& document, ReadFunction read, void* out,
                                       const FloatCorrections* clamped) {
    DocumentIn in(document, clamped);
    if (!read(in, out)) return in.take_error();
    return std::nullopt;
}

}  // namespace vq::json
