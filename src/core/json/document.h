#pragma once
// A JSON value read from a text and held compactly, for the open of a large
// project: every value is one 16-byte node, the nodes, strings and keys live
// in a few large blocks released together, and each key is stored once in
// the document's key table and named by its number. It reads as the tree of
// `parse_json_text` does: members of an object in ascending byte order of
// their keys, a key written twice keeping its later value.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "json/json_error.h"
#include "json/value_in.h"

namespace vq::json {

// One value. A member of an object carries the number of its key.
class JsonNode {
public:
    JsonNode() = default;
    static JsonNode null() { return JsonNode(ValueKind::Null, 0); }
    static JsonNode boolean(bool value);
    static JsonNode unsigned_number(std::uint64_t value);
    static JsonNode negative_number(std::int64_t value);
    static JsonNode double_number(double value);

    ValueKind kind() const { return static_cast<ValueKind>(meta_ >> size_bits); }
    bool is(ValueKind kind) const { return this->kind() == kind; }
    bool is_number() const;
    // A JSON integer without sign (an unsigned one).
    bool is_unsigned() const { return is(ValueKind::Unsigned); }

    bool boolean_value() const { return payload_.boolean; }
    std::uint64_t unsigned_value() const { return payload_.unsigned_value; }
    std::int64_t negative_value() const { return payload_.negative_value; }
    double double_value() const { return payload_.double_value; }
    // Any number as a double.
    double number() const;
    std::string_view text() const { return {payload_.chars, size()}; }
    // The elements of an array, or the members of an object in key order.
    std::span<JsonNode> items() const { return {payload_.items, size()}; }
    std::size_t size() const { return meta_ & size_mask; }

    std::uint32_t key() const { return key_; }
    void set_key(std::uint32_t key) { key_ = key; }
    // Replaces the value, keeping the key.
    void assign(const JsonNode& value);

private:
    friend class JsonDocument;
    // Strings and lists are far below 2^28 bytes or items: the size limit of a
    // project text keeps them there.
    static constexpr unsigned size_bits = 28;
    static constexpr std::uint32_t size_mask = (std::uint32_t{1} << size_bits) - 1;

    JsonNode(ValueKind kind, std::size_t size)
        : meta_(static_cast<std::uint32_t>(kind) << size_bits | static_cast<std::uint32_t>(size)) {}
    void set_size(std::size_t size) { meta_ = (meta_ & ~size_mask) | static_cast<std::uint32_t>(size); }

    std::uint32_t key_ = 0;
    std::uint32_t meta_ = 0;  // kind in the high bits, size of a string or list in the low ones
    union {
        bool boolean;
        std::uint64_t unsigned_value;
        std::int64_t negative_value;
        double double_value;
        const char* chars;
        JsonNode* items;
    } payload_{};
};

class JsonDocument {
public:
    JsonDocument();
    // A document whose blocks start with room for about this many bytes.
    explicit JsonDocument(std::size_t expected_bytes);
    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;

    JsonNode& root() { return root_; }
    const JsonNode& root() const { return root_; }

    std::string_view key_text(std::uint32_t key) const { return keys_[key]; }
    std::size_t key_count() const { return keys_.size(); }
    // The number of the key, added to the table when new.
    std::uint32_t intern(std::string_view key);
    // The number of the key when the table has it.
    std::optional<std::uint32_t> find_key(std::string_view key) const;

    // The member `key` of `holder` when the holder is an object that has it.
    JsonNode* member(const JsonNode& holder, std::string_view key) const;
    // The member `key` of the object `holder`, added (null) in its place when missing.
    JsonNode& member_or_add(JsonNode& holder, std::string_view key);
    // Removes a member of the object `holder`.
    void erase(JsonNode& holder, JsonNode& member);
    // Keeps the elements of the array `list` for which `keep` holds, in order;
    // gives how many went.
    template <class Keep>
    std::size_t keep_elements(JsonNode& list, Keep keep) {
        std::size_t kept = 0;
        const std::span<JsonNode> elements = list.items();
        for (JsonNode& element : elements) {
            if (keep(element)) elements[kept++] = element;
        }
        list.set_size(kept);
        return elements.size() - kept;
    }

    // Values stored in the document's blocks.
    JsonNode make_string(std::string_view text);
    // An array or, with keys set and in ascending order without repeats, an object.
    JsonNode make_list(ValueKind kind, std::span<const JsonNode> items);

    // The document as the library's tree, and the library's tree as a document.
    nlohmann::json to_tree(const JsonNode& value) const;
    JsonNode from_tree(const nlohmann::json& value);

private:
    class Blocks;
    void grow_index();

    std::unique_ptr<Blocks> blocks_;
    std::vector<std::string_view> keys_;  // the key of each number, stored in the blocks
    std::vector<std::uint32_t> index_;    // open addressing over the keys: number + 1, 0 for a free slot
    JsonNode root_;
};

// The text as one JSON document, by the rules of `parse_json_text` (same
// number forms, limits, errors and positions).
JsonResult<JsonDocument> parse_json_document(std::string_view text);

}  // namespace vq::json
