/*
 * Walks a tree depth first and hands each value to the streaming writer, which does all the
 * formatting. Containers are opened and closed around the recursive calls, so the nesting of the
 * text follows the depth of the calls.
 */
#include "json/tree_out.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace vq::json {

void write_tree(JsonOut& out, const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::boolean:
            out.boolean(value.get<bool>());
            break;
        case nlohmann::json::value_t::number_unsigned:
            out.u64(value.get<std::uint64_t>());
            break;
        case nlohmann::json::value_t::number_integer:
            out.i64(value.get<std::int64_t>());
            break;
        case nlohmann::json::value_t::number_float:
            out.f64(value.get<double>());
            break;
        case nlohmann::json::value_t::string:
            // Borrowed by reference, so a long string is not copied on its way to the writer.
            out.string(value.get_ref<const std::string&>());
            break;
        case nlohmann::json::value_t::array:
            out.begin_array();
            for (const nlohmann::json& element : value) write_tree(out, element);
            out.end_array();
            break;
        case nlohmann::json::value_t::object:
            out.begin_object();
            for (const auto& [key, member] : value.items()) {
                out.key(key);
                write_tree(out, member);
            }
            out.end_object();
            break;
        // Null lands here, and so do binary and discarded values, which are written as null.
        default:
            out.null();
            break;
    }
}

std::string compact_json_text(const nlohmann::json& value) {
    JsonOut out(JsonOut::Layout::Compact);
    write_tree(out, value);
    return out.take();
}

}  // namespace vq::json
