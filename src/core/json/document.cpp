/*
 * Stores a JSON tree as small nodes whose strings, lists and key texts lie in blocks owned by the
 * document. Nodes hold plain pointers into those blocks, so copying a node shares its contents,
 * and no node may be used after its document is gone. Object members carry key numbers from an
 * interning table, which turns a member lookup into one hash probe and a scan over integers. Edits
 * that lengthen an object take fresh space, and the space they replace is freed only with the
 * document.
 */
#include "json/document.h"

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "panic.h"

namespace vq::json {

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

// Integers beyond 2^53 may be rounded: 9007199254740993 comes back as 9007199254740992. A node
// that is not a number gives 0, so call is_number first where a real zero must be told apart.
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

// The plain copy below also brings the key of `value`, so this node's own key is saved first and
// put back. A string or list is shared with `value`, not duplicated.
void JsonNode::assign(const JsonNode& value) {
    const std::uint32_t key = key_;
    *this = value;
    key_ = key;
}

// Large blocks from which nodes and texts are taken in turn; all released at once.
class JsonDocument::Blocks {
public:
    // Sizes are rounded up to the node alignment, so with 8-byte alignment 13 bytes use 16 and the
    // next piece can hold nodes. Pieces never move: when the vector grows, only the owning
    // pointers are relocated.
    void* take(std::size_t bytes) {
        bytes = (bytes + alignof(JsonNode) - 1) & ~(alignof(JsonNode) - 1);
        if (bytes > left_) {
            // A request larger than a quarter block gets a block of its own, so
            // that the room left in the current one is not lost.
            if (bytes > block_size / 4) return blocks_.emplace_back(new std::byte[bytes]).get();
            // The unused rest of the previous block is given up here. It is under a quarter block,
            // because the request did not fit in it and is itself no larger than that.
            next_ = blocks_.emplace_back(new std::byte[block_size]).get();
            left_ = block_size;
        }
        std::byte* taken = next_;
        next_ += bytes;
        left_ -= bytes;
        return taken;
    }

private:
    static constexpr std::size_t block_size = std::size_t{1} << 20;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
};

namespace {

std::size_t key_hash(std::string_view key) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    // The table mask keeps only low bits, so the high bits are folded into them first.
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

}  // namespace

// The index size must be a power of two, since size - 1 serves as the slot mask; it starts at 64
// and only doubles.
JsonDocument::JsonDocument() : blocks_(std::make_unique<Blocks>()), index_(64, 0) {}
JsonDocument::~JsonDocument() = default;
// Moving hands over the blocks without relocating them, so pointers to nodes inside lists stay
// valid. The document moved from has no blocks left and may only be destroyed or assigned to.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

// Probes slot after slot until the key or a free slot turns up. The search ends because intern
// keeps at least half of the slots free.
std::optional<std::uint32_t> JsonDocument::find_key(std::string_view key) const {
    const std::size_t mask = index_.size() - 1;
    for (std::size_t slot = key_hash(key) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = index_[slot];
        if (entry == 0) return std::nullopt;
        if (keys_[entry - 1] == key) return entry - 1;
    }
}

std::uint32_t JsonDocument::intern(std::string_view key) {
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = key_hash(key) & mask;
    for (;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = index_[slot];
        if (entry == 0) break;
        if (keys_[entry - 1] == key) return entry - 1;
    }
    // At least one byte is asked for, because a request for none in a new document would return a
    // null pointer.
    auto* chars = static_cast<char*>(blocks_->take(std::max<std::size_t>(key.size(), 1)));
    if (!key.empty()) std::memcpy(chars, key.data(), key.size());
    keys_.emplace_back(chars, key.size());
    const auto number = static_cast<std::uint32_t>(keys_.size() - 1);
    index_[slot] = number + 1;
    // Adding the 33rd key to 64 slots gives 66 > 64 and doubles the index to 128. Key numbers do
    // not change, so nodes stay correct.
    if (2 * keys_.size() > index_.size()) grow_index();
    return number;
}

void JsonDocument::grow_index() {
    std::vector<std::uint32_t> grown(index_.size() * 2, 0);
    const std::size_t mask = grown.size() - 1;
    for (std::uint32_t number = 0; number < keys_.size(); ++number) {
        // The stored keys are all different, so finding a free slot is enough and no texts are
        // compared.
        std::size_t slot = key_hash(keys_[number]) & mask;
        while (grown[slot] != 0) slot = (slot + 1) & mask;
        grown[slot] = number + 1;
    }
    index_ = std::move(grown);
}

// A key may be in the table without being in this object, since the table serves the whole
// document and erasing a member leaves its key there; hence the scan after the lookup.
JsonNode* JsonDocument::member(const JsonNode& holder, std::string_view key) const {
    if (!holder.is(ValueKind::Object)) return nullptr;
    const std::optional<std::uint32_t> number = find_key(key);
    if (!number) return nullptr;
    for (JsonNode& item : holder.items()) {
        if (item.key() == *number) return &item;
    }
    return nullptr;
}

JsonNode& JsonDocument::member_or_add(JsonNode& holder, std::string_view key) {
    if (JsonNode* found = member(holder, key)) return *found;
    const std::span<JsonNode> members = holder.items();
    // The first member with a greater key marks the insertion point: adding "b" to "a", "c" gives
    // position 1, with "a" copied to 0 and "c" to 2.
    const auto at = std::ranges::find_if(members, [&](const JsonNode& m) { return key_text(m.key()) > key; });
    const auto position = static_cast<std::size_t>(at - members.begin());
    auto* grown = static_cast<JsonNode*>(blocks_->take((members.size() + 1) * sizeof(JsonNode)));
    std::copy(members.begin(), at, grown);
    std::copy(at, members.end(), grown + position + 1);
    grown[position] = JsonNode::null();
    grown[position].set_key(intern(key));
    // From here the object uses the new array. Pointers and spans taken from it earlier still
    // refer to the old copy, so fetch them again after an addition.
    holder.payload_.items = grown;
    holder.set_size(members.size() + 1);
    return grown[position];
}

void JsonDocument::erase(JsonNode& holder, JsonNode& member) {
    const std::span<JsonNode> members = holder.items();
    if (&member < members.data() || &member >= members.data() + members.size()) {
        panic("a member is erased from an object that does not hold it");
    }
    // Later members move down one place within the same array, so a reference to the erased member
    // now names its successor, if there was one.
    std::copy(&member + 1, members.data() + members.size(), &member);
    holder.set_size(members.size() - 1);
}

namespace {

// Within a text of the project size limit no string or list comes near the
// largest size a node holds.
std::size_t checked_size(std::size_t size) {
    // The limit is 268,435,455, the largest value of the 28 size bits; a larger size would spill
    // into the kind stored above them.
    if (size > (std::size_t{1} << 28) - 1) panic("a JSON string or list too large for a document node");
    return size;
}

}  // namespace

JsonNode JsonDocument::make_string(std::string_view text) {
    JsonNode node(ValueKind::String, checked_size(text.size()));
    if (text.empty()) {
        node.payload_.chars = "";
        return node;
    }
    auto* chars = static_cast<char*>(blocks_->take(text.size()));
    std::memcpy(chars, text.data(), text.size());
    node.payload_.chars = chars;
    return node;
}

// Copies only the nodes themselves, so `items` may be a local vector, but the strings and lists
// they point to must live as long as this document. Members are neither sorted nor checked for
// repeats.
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
            // Keeps negative nodes strictly below zero, so a signed 5 and an unsigned 5 become the
            // same kind of node.
            if (number >= 0) return JsonNode::unsigned_number(static_cast<std::uint64_t>(number));
            return JsonNode::negative_number(number);
        }
        case nlohmann::json::value_t::number_float:
            return JsonNode::double_number(value.get<double>());
        case nlohmann::json::value_t::string:
            return make_string(value.get_ref<const std::string&>());
        case nlohmann::json::value_t::array: {
            // Children are gathered here first because converting them takes block space of their
            // own; make_list then lays the finished nodes side by side.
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
                members.back().set_key(intern(key));
            }
            return make_list(ValueKind::Object, members);
        }
        // Binary and discarded values have no node kind and become null.
        case nlohmann::json::value_t::null:
        case nlohmann::json::value_t::binary:
        case nlohmann::json::value_t::discarded:
            break;
    }
    return JsonNode::null();
}

}  // namespace vq::json
