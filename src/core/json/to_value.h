#pragma once
// Writing a whole record by its `write_value`: as a JSON value, or as a JSON
// text in the indented or compact layout. Included by the `.cpp` files that
// give a record's writers their names.

#include <nlohmann/json.hpp>
#include <string>

#include "json/json_out.h"
#include "json/write.h"

namespace vq::json {

template <Writable T>
nlohmann::json to_value(const T& in) {
    JsonOut out(JsonOut::Layout::Value);
    write_value(out, in);
    return out.take_value();
}

template <Writable T>
std::string to_text(const T& in, JsonOut::Layout layout) {
    JsonOut out(layout);
    write_value(out, in);
    return out.take_readable();
}

}  // namespace vq::json
