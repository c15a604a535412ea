// The JSON text reader, into the library's tree or into a compact document,
// and the compact document itself (see document.h).

#include "json/text_reader.h"

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "json/document.h"
#include "json/large_pages.h"
#include "json/text_scanner.h"
#include "panic.h"

namespace vq::json {

// Turns JSON text into one of two forms through a single grammar. `TextWalker` checks the text and
// reports each value to a sink: `TreeSink` writes straight into the library's tree, while
// `DocumentSink` gathers nodes on a stack and stores each finished list in a `JsonDocument`. The
// document keeps nodes and characters in blocks it frees together, and replaces member keys by
// numbers from a table, so equal keys have equal numbers. An object's members are kept in
// ascending key order without repeats, which both the sink and the later edits maintain. `to_tree`
// and `from_tree` convert between the two forms.
JsonNode JsonNode::boolean(bool value) {
    JsonNode node(ValueKind::Boolean, 0);
    node.payload_.boolean = value;
    return node;
}

JsonNode JsonNode::unsigned_number(std::uint64_t value) {
    JsonNode node(ValueKind::Unsigned, 0);
    node.payload_.unsigned_value = value;
    return node;
}

// The sign is not checked here. `from_tree` sends zero and above to `unsigned_number`, so that an
// integer has one kind whichever way a tree held it.
JsonNode JsonNode::negative_number(std::int64_t value) {
    JsonNode node(ValueKind::Negative, 0);
    node.payload_.negative_value = value;
    return node;
}

JsonNode JsonNode::double_number(double value) {
    JsonNode node(ValueKind::Double, 0);
    node.payload_.double_value = value;
    return node;
}

bool JsonNode::is_number() const {
    const ValueKind k = kind();
    return k == ValueKind::Unsigned || k == ValueKind::Negative || k == ValueKind::Double;
}

// Gives 0 for anything that is not a number, which looks the same as a real zero; ask `is_number`
// first where that matters. Integers beyond 2^53 may be rounded.
double JsonNode::number() const {
    switch (kind()) {
        case ValueKind::Unsigned:
            return static_cast<double>(payload_.unsigned_value);
        case ValueKind::Negative:
            return static_cast<double>(payload_.negative_value);
        case ValueKind::Double:
            return payload_.double_value;
        default:
            return 0;
    }
}

// A node carries its own member key, so a plain copy would bring along the key of the source and
// put the member under another name. The key is saved and put back around the copy.
void JsonNode::assign(const JsonNode& value) {
    const std::uint32_t key = key_;
    *this = value;
    key_ = key;
}

// Large blocks from which nodes and texts are taken in turn; all released at
// once. Each block is twice the size of the one before, up to 64 MiB, the
// first sized for the whole document when the caller can tell: the blocks of
// a large project are few, and in large pages.
class JsonDocument::Blocks {
public:
    explicit Blocks(std::size_t first_block = min_block) : next_block_(first_block) {}

    // The memory handed out is not initialised, and no single piece can be given back. Pieces stay
    // at their address until the document goes, as the list of blocks moves only the pointers when
    // it grows.
    void* take(std::size_t bytes) {
        // Rounded up to a multiple of the node alignment, so that a node can follow a text of any
        // length: with an alignment of 8, 13 bytes become (13 + 7) & ~7 = 16.
        bytes = (bytes + alignof(JsonNode) - 1) & ~(alignof(JsonNode) - 1);
        if (bytes > left_) {
            // A request larger than a quarter block gets a block of its own, so
            // that the room left in the current one is not lost.
            if (bytes > next_block_ / 4) return blocks_.emplace_back(new std::byte[bytes]).get();
            // The rest of the current block is given up here. It is smaller than the request,
            // which is at most a quarter of the new block, so the loss stays small.
            next_ = blocks_.emplace_back(new std::byte[next_block_]).get();
            left_ = next_block_;
            advise_large_pages(next_, left_);
            // Starting at 1 MiB the blocks run 1, 2, 4 and so on to 64 MiB and then stay at that
            // size.
            next_block_ = std::min(2 * next_block_, max_block);
        }
        std::byte* taken = next_;
        next_ += bytes;
        left_ -= bytes;
        return taken;
    }

    static constexpr std::size_t min_block = std::size_t{1} << 20;
    static constexpr std::size_t max_block = std::size_t{64} << 20;

private:
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::size_t next_block_;
    // With no room left at the start, the first request is what allocates; an empty document costs
    // no block.
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
};

namespace {

std::size_t key_hash(std::string_view key) {
    std::uint64_t hash = 14695981039346656037ULL;
    // The cast keeps bytes above 0x7F from being sign-extended, so the hash does not depend on
    // whether char is signed.
    for (const char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    // The tables use only the low bits of the hash, so higher bits are folded into them.
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

}  // namespace

// The index size must be a power of two, because slots are found with `size - 1` as a mask. Growth
// by doubling keeps it so.
JsonDocument::JsonDocument() : blocks_(std::make_unique<Blocks>()), index_(64, 0) {}

// The expectation is only a hint for the first block: 10 KiB still gives 1 MiB, and 500 MiB gives
// 64 MiB with further blocks following as needed.
JsonDocument::JsonDocument(std::size_t expected_bytes)
    : blocks_(std::make_unique<Blocks>(
          std::clamp(expected_bytes, Blocks::min_block, Blocks::max_block))),
      index_(64, 0) {}
// Defaulted here, where `Blocks` is a complete type, as unique_ptr needs in order to delete it.
JsonDocument::~JsonDocument() = default;
// The blocks change owner but not address, so nodes and key texts stay valid in the new document.
// The document moved from has no blocks left and must be assigned to before it is used again.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

// Walks from the hashed slot to the next ones until the key or a free slot turns up. Entries hold
// the key number plus one, so 0 can mean free: key 0 is stored as 1. The walk ends because at
// least half of the slots are free.
std::optional<std::uint32_t> JsonDocument::find_key(std::string_view key) const {
    const std::size_t mask = index_.size() - 1;
    for (std::size_t slot = key_hash(key) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = index_[slot];
        if (entry == 0) return std::nullopt;
        if (keys_[entry - 1] == key) return entry - 1;
    }
}

// Gives the number of a key, adding it if it is new. Numbers follow the order of first appearance
// and say nothing about the order of the texts, so sorting must go by `key_text`.
std::uint32_t JsonDocument::intern(std::string_view key) {
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = key_hash(key) & mask;
    for (;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = index_[slot];
        if (entry == 0) break;
        if (keys_[entry - 1] == key) return entry - 1;
    }
    // At least one byte is asked for, so that an empty key has a real address even when no block
    // has been opened yet. The copy frees the caller to reuse its buffer.
    auto* chars = static_cast<char*>(blocks_->take(std::max<std::size_t>(key.size(), 1)));
    if (!key.empty()) std::memcpy(chars, key.data(), key.size());
    keys_.emplace_back(chars, key.size());
    const auto number = static_cast<std::uint32_t>(keys_.size() - 1);
    index_[slot] = number + 1;
    // Done after the slot is filled, since growing gives every key a new slot. With 64 slots the
    // 33rd key doubles the index: 2 * 33 = 66 > 64.
    if (2 * keys_.size() > index_.size()) grow_index();
    return number;
}

void JsonDocument::grow_index() {
    std::vector<std::uint32_t> grown(index_.size() * 2, 0);
    const std::size_t mask = grown.size() - 1;
    for (std::uint32_t number = 0; number < keys_.size(); ++number) {
        // A wider mask changes the slots, so every key is placed afresh. The keys are distinct,
        // and a search for a free slot is enough without comparing texts.
        std::size_t slot = key_hash(keys_[number]) & mask;
        while (grown[slot] != 0) slot = (slot + 1) & mask;
        grown[slot] = number + 1;
    }
    index_ = std::move(grown);
}

// Null stands for three cases alike: the holder is not an object, the key is unknown to the whole
// document, or this object lacks it. Once the key has its number, the members are compared by
// number and not by text.
JsonNode* JsonDocument::member(const JsonNode& holder, std::string_view key) const {
    if (!holder.is(ValueKind::Object)) return nullptr;
    const std::optional<std::uint32_t> number = find_key(key);
    if (!number) return nullptr;
    for (JsonNode& item : holder.items()) {
        if (item.key() == *number) return &item;
    }
    return nullptr;
}

// Finds the member or adds a null one at its sorted place; the holder must be an object. Adding
// moves the members to a new array, so pointers and references taken earlier from this object no
// longer reach its members. The old array keeps its room until the document is released.
JsonNode& JsonDocument::member_or_add(JsonNode& holder, std::string_view key) {
    if (JsonNode* found = member(holder, key)) return *found;
    const std::span<JsonNode> members = holder.items();
    // The first member with a greater key marks the gap: adding "b" to "a", "c" gives position 1,
    // so "a" is copied to 0 and "c" to 2. With no greater key the new member goes last.
    const auto at = std::ranges::find_if(members, [&](const JsonNode& m) { return key_text(m.key()) > key; });
    const auto position = static_cast<std::size_t>(at - members.begin());
    auto* grown = static_cast<JsonNode*>(blocks_->take((members.size() + 1) * sizeof(JsonNode)));
    std::copy(members.begin(), at, grown);
    std::copy(at, members.end(), grown + position + 1);
    grown[position] = JsonNode::null();
    grown[position].set_key(intern(key));
    holder.payload_.items = grown;
    holder.set_size(members.size() + 1);
    return grown[position];
}

// Closes the gap by moving the later members down one place, which keeps their order. A pointer to
// the erased member then shows the one after it, and the freed slot at the end is not reused.
void JsonDocument::erase(JsonNode& holder, JsonNode& member) {
    const std::span<JsonNode> members = holder.items();
    if (&member < members.data() || &member >= members.data() + members.size()) {
        panic("a member is erased from an object that does not hold it");
    }
    std::copy(&member + 1, members.data() + members.size(), &member);
    holder.set_size(members.size() - 1);
}

namespace {

// Within a text of the project size limit no string or list comes near the
// largest size a node holds.
std::size_t checked_size(std::size_t size) {
    // The largest size let through is 268435455; one more stops the program before anything is
    // copied.
    if (size > (std::size_t{1} << 28) - 1) panic("a JSON string or list too large for a document node");
    return size;
}

}  // namespace

// Copies the characters into the document, so the text passed in may change or go away afterwards.
// No closing zero is stored; the length in the node marks the end.
JsonNode JsonDocument::make_string(std::string_view text) {
    JsonNode node(ValueKind::String, checked_size(text.size()));
    if (text.empty()) {
        // An empty string points at a constant and takes no room in the blocks.
        node.payload_.chars = "";
        return node;
    }
    auto* chars = static_cast<char*>(blocks_->take(text.size()));
    std::memcpy(chars, text.data(), text.size());
    node.payload_.chars = chars;
    return node;
}

// Stores the items as they come. For an object the caller must already have set the keys, sorted
// the members by key text and removed repeats, as `settle_members` and `from_tree` do.
JsonNode JsonDocument::make_list(ValueKind kind, std::span<const JsonNode> items) {
    JsonNode node(kind, checked_size(items.size()));
    if (items.empty()) {
        node.payload_.items = nullptr;
        return node;
    }
    auto* stored = static_cast<JsonNode*>(blocks_->take(items.size() * sizeof(JsonNode)));
    std::copy(items.begin(), items.end(), stored);
    node.payload_.items = stored;
    return node;
}

// The result holds its own copies of all texts and keys, and so may outlive the document.
nlohmann::json JsonDocument::to_tree(const JsonNode& value) const {
    switch (value.kind()) {
        case ValueKind::Null:
            return nullptr;
        case ValueKind::Boolean:
            return value.boolean_value();
        case ValueKind::Unsigned:
            return value.unsigned_value();
        case ValueKind::Negative:
            return value.negative_value();
        case ValueKind::Double:
            return value.double_value();
        case ValueKind::String:
            return std::string(value.text());
        case ValueKind::Array: {
            nlohmann::json list = nlohmann::json::array();
            for (const JsonNode& element : value.items()) list.push_back(to_tree(element));
            return list;
        }
        case ValueKind::Object: {
            nlohmann::json object = nlohmann::json::object();
            for (const JsonNode& member : value.items()) object[std::string(key_text(member.key()))] = to_tree(member);
            return object;
        }
    }
    return nullptr;
}

JsonNode JsonDocument::from_tree(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::boolean:
            return JsonNode::boolean(value.get<bool>());
        case nlohmann::json::value_t::number_unsigned:
            return JsonNode::unsigned_number(value.get<std::uint64_t>());
        case nlohmann::json::value_t::number_integer: {
            // Trees built in code may hold non-negative integers as signed ones.
            const auto number = value.get<std::int64_t>();
            // A tree built in code from the int 5 arrives here as a signed number and becomes
            // Unsigned, while -5 stays Negative.
            if (number >= 0) return JsonNode::unsigned_number(static_cast<std::uint64_t>(number));
            return JsonNode::negative_number(number);
        }
        case nlohmann::json::value_t::number_float:
            return JsonNode::double_number(value.get<double>());
        case nlohmann::json::value_t::string:
            return make_string(value.get_ref<const std::string&>());
        case nlohmann::json::value_t::array: {
            std::vector<JsonNode> elements;
            elements.reserve(value.size());
            for (const nlohmann::json& element : value) elements.push_back(from_tree(element));
            return make_list(ValueKind::Array, elements);
        }
        case nlohmann::json::value_t::object: {
            // The library's objects keep their members in ascending key order already.
            std::vector<JsonNode> members;
            members.reserve(value.size());
            for (const auto& [key, member] : value.items()) {
                members.push_back(from_tree(member));
                // The key goes onto the finished node, since building the value knows nothing of
                // the name it is stored under.
                members.back().set_key(intern(key));
            }
            return make_list(ValueKind::Object, members);
        }
        case nlohmann::json::value_t::null:
        // Binary and discarded values have no counterpart among the nodes and become null.
        case nlohmann::json::value_t::binary:
        case nlohmann::json::value_t::discarded:
            break;
    }
    return JsonNode::null();
}

}  // namespace vq::json

namespace vq {

namespace {

using json::JsonDocument;
using json::JsonNode;
using json::TextScanner;
using json::Token;
using json::ValueKind;

// The grammar of a JSON text, handing each value to a sink that builds the
// tree of its choice. The sink takes:
//   scalar(token)         a null, boolean or number ("-0" a floating-point zero)
//   string(text)          a string, which it may take
//   begin(kind) / end()   an array or object around its elements or members
//   element()             the next element of the innermost array is coming
//   member(key)           the next member of the innermost object, its key (which it may take)
template <class Sink>
class TextWalker {
public:
    // The sink is held by reference and must outlive the walker.
    TextWalker(std::string_view text, Sink& sink, std::size_t levels) : scan_(text), sink_(sink), levels_(levels) {}

    // `depth` counts the lists and objects that enclose the value.
    bool value(std::size_t depth) {
        // The character is only peeked at, so the reading functions below still see the whole
        // value, with its quote, sign or first letter.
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
                sink_.scalar(token_);
                return true;
            default:
                if (c != '-' && (c < '0' || c > '9')) {
                    return scan_.fail_at(JsonErrorKind::Syntax, "expected value", scan_.offset());
                }
                if (!scan_.read_number(token_)) return false;
                signed_zero_is_floating(token_, c == '-');
                sink_.scalar(token_);
                return true;
        }
    }

    bool end() {
        if (scan_.next_char() == -1) return true;
        return scan_.fail_at(JsonErrorKind::Syntax, "trailing characters", scan_.offset());
    }

    JsonError& error() { return scan_.error(); }

private:
    // Tested before the bracket is consumed and before the sink hears of it, so the error points
    // at the bracket that goes too deep. With one level, `[1]` passes and `[[1]]` fails at the
    // second bracket; with none, only plain values pass.
    bool enter(std::size_t depth) {
        if (depth + 1 > levels_) {
            return scan_.fail_at(JsonErrorKind::DepthLimit, "recursion limit exceeded", scan_.offset());
        }
        scan_.advance();
        return true;
    }

    bool array(std::size_t depth) {
        if (!enter(depth)) return false;
        sink_.begin(ValueKind::Array);
        int c = scan_.next_char();
        // An empty list is settled before the loop, so that inside it a `]` right after a comma
        // can be refused as a trailing comma.
        if (c == ']') {
            scan_.advance();
            sink_.end();
            return true;
        }
        for (;;) {
            // Covers both a text that ends after `[` and one that ends after a comma.
            if (c == -1) return scan_.fail_eof("EOF while parsing a list");
            // Announced before the value is read, because the tree sink has to make the slot the
            // value goes into. The value may still fail, which leaves the sink half filled.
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
            // Checks the first key as well as each key after a comma.
            if (c != '"') return scan_.fail_at(JsonErrorKind::Syntax, "key must be a string", scan_.offset());
            if (!scan_.read_string(key_)) return false;
            c = scan_.next_char();
            if (c == -1) return scan_.fail_eof("EOF while parsing an object");
            if (c != ':') return scan_.fail_at(JsonErrorKind::Syntax, "expected `:`", scan_.offset());
            scan_.advance();
            // The key must be handed over before the value is read: an object inside the value
            // reads its own keys into the same string.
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
    std::size_t levels_;  // of lists and objects read, one inside the other
};

// The end of the text is checked only if the value was read, so `error` receives the first
// failure. On success `error` is left untouched. After a failure the sink may hold a partial
// result, to be thrown away.
template <class Sink>
bool walk_text(std::string_view text, Sink& sink, JsonError& error, std::size_t levels = json_depth_limit - 1) {
    TextWalker<Sink> walker(text, sink, levels);
    if (walker.value(0) && walker.end()) return true;
    error = std::move(walker.error());
    return false;
}

// Into the library's tree: each value is written in place, in the slot that
// its array or object made for it.
class TreeSink {
public:
    // The slot starts at the root, so the outermost value needs no `element` or `member` call
    // before it.
    explicit TreeSink(nlohmann::json& root, std::vector<JsonPath>* repeated_keys = nullptr)
        : slot_(&root), repeated_keys_(repeated_keys) {}

    void scalar(const Token& token) {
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
        // The new part of the path is empty until `element` or `member` fills it in. For
        // {"a":[{"b":1,"b":2}]} the path grows to "a", "0", "b", and the second "b" is noted under
        // it.
        if (repeated_keys_ != nullptr) path_.emplace_back();
    }
    void end() {
        open_.pop_back();
        if (repeated_keys_ != nullptr) path_.pop_back();
    }
    // The element is read in place: its own lists never touch this one.
    void element() {
        nlohmann::json::array_t& elements = open_.back()->get_ref<nlohmann::json::array_t&>();
        // Growth may move the earlier elements, but those are complete and nothing in `open_`
        // points at them. The lists still open are held further out and do not move.
        slot_ = &elements.emplace_back();
        if (repeated_keys_ != nullptr) path_.back() = std::to_string(elements.size() - 1);
    }
    // A key written twice keeps the later value.
    void member(std::string& key) {
        nlohmann::json::object_t& members = open_.back()->get_ref<nlohmann::json::object_t&>();
        if (repeated_keys_ != nullptr) {
            // Copied before the key is moved away below. The test for a repeat must also come
            // first, since the lookup creates the member.
            path_.back() = key;
            if (members.contains(key)) repeated_keys_->push_back(path_);
        }
        // For a repeated key this is the slot of the earlier value, which the next value replaces
        // as a whole: two objects under one key are not merged.
        slot_ = &members[std::move(key)];
    }

private:
    nlohmann::json* slot_;
    std::vector<nlohmann::json*> open_;
    std::vector<JsonPath>* repeated_keys_;
    JsonPath path_;  // to the member or element being read, when repeated keys are noted
};

// Into a document: the values of the open lists wait on one stack, and each
// list takes its own when it closes.
class DocumentSink {
public:
    explicit DocumentSink(JsonDocument& document) : document_(document) {}

    void scalar(const Token& token) {
        switch (token.kind) {
            case ValueKind::Null:
                push(JsonNode::null());
                break;
            case ValueKind::Boolean:
                push(JsonNode::boolean(token.boolean));
                break;
            case ValueKind::Unsigned:
                push(JsonNode::unsigned_number(token.unsigned_value));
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
        // The list's own key is put aside, as the members inside will overwrite `key_`. The
        // present height of the stack marks where its values begin.
        open_.push_back({kind, key_, values_.size()});
    }
    // For `[1,[2,3]]` the stack holds 1, 2, 3 when the inner list closes with `first` = 1. It
    // takes 2 and 3, the stack shrinks to one value, and the new list is pushed beside the 1 for
    // the outer list to take.
    void end() {
        const Open list = open_.back();
        open_.pop_back();
        const std::span<JsonNode> items(values_.data() + list.first, values_.size() - list.first);
        std::size_t count = items.size();
        if (list.kind == ValueKind::Object) count = settle_members(items);
        // Must come before the stack is cut back, because `items` looks into it.
        JsonNode made = document_.make_list(list.kind, items.first(count));
        values_.resize(list.first);
        key_ = list.key;
        push(made);
    }
    // Nothing to prepare, since elements are simply pushed. They carry whatever key is current,
    // which has no meaning for an element.
    void element() {}
    void member(std::string& key) { key_ = document_.intern(key); }

    // Valid only after a successful walk, when every list has closed and one value is left on the
    // stack.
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
        // Compares the texts, because key numbers follow first appearance: in {"b":1,"a":2}, read
        // into an empty document, "b" has the lower number.
        const auto before = [&](const JsonNode& a, const JsonNode& b) {
            return document_.key_text(a.key()) < document_.key_text(b.key());
        };
        if (members.size() > 32) {
            // Both sorts must be stable. Equal keys have to stay in text order, or the one kept
            // below might not be the last written.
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
            // After sorting, equal keys stand side by side, and a member is dropped when the next
            // has the same key. {"b":1,"a":2,"b":3} sorts to a:2, b:1, b:3 and leaves a:2, b:3,
            // with 2 returned.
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

namespace {

JsonResult<nlohmann::json> parse_into_tree(std::string_view text, std::vector<JsonPath>* repeated_keys,
                                           std::size_t levels = json_depth_limit - 1) {
    nlohmann::json root;
    TreeSink sink(root, repeated_keys);
    JsonError error;
    // The sink writes directly into `root`, so after a failure it may be partly built; it is
    // dropped and only the error goes out.
    if (!walk_text(text, sink, error, levels)) return std::unexpected(std::move(error));
    return root;
}

}  // namespace

JsonResult<nlohmann::json> parse_json_text(std::string_view text) { return parse_into_tree(text, nullptr); }

// Paths are added to `repeated_keys` without clearing it first, one for each repetition, so a key
// written three times appears twice. Paths found before a failure stay in it.
JsonResult<nlohmann::json> parse_json_text(std::string_view text, std::vector<JsonPath>& repeated_keys) {
    return parse_into_tree(text, &repeated_keys);
}

// `levels` counts the lists and objects allowed one inside the other; 0 admits only a plain value.
JsonResult<nlohmann::json> parse_json_text_to_levels(std::string_view text, std::size_t levels) {
    return parse_into_tree(text, nullptr, levels);
}

// The reason for a failure is lost. Callers must test `is_discarded()`, as the text `null` gives a
// proper null value, which is something else.
nlohmann::json parse_json_or_discarded(std::string_view text) {
    JsonResult<nlohmann::json> value = parse_json_text(text);
    if (!value) return nlohmann::json(nlohmann::json::value_t::discarded);
    return std::move(*value);
}

}  // namespace vq

namespace vq::json {

// A repeated key is not reported here; the later value silently wins. The nodes point into the
// document's blocks and must not be used after it is gone.
JsonResult<JsonDocument> parse_json_document(std::string_view text) {
    // A project's document takes about half the room of its text.
    JsonDocument document(text.size() / 2);
    DocumentSink sink(document);
    JsonError error;
    if (!walk_text(text, sink, error)) return std::unexpected(std::move(error));
    // Copying the one node is enough, since everything below it already lies in the document's
    // blocks and not in the sink.
    document.root() = sink.root();
    return document;
}

}  // namespace vq::json
