#pragma once
// Values crossing between a script and the program travel as JSON:
// null is nil (a null member of an object is absent, a null item of an array
// the script's `null`), integers and floats keep their kind, arrays carry a
// metatable so that an empty one comes back as an array, objects become
// tables. Going into the program, a table is an array when it carries that
// metatable or when its keys are exactly 1..n, else an object whose keys must
// all be strings; a cyclic table, a string that is not UTF-8, a function and
// the like cannot cross and raise a script error, and the limits on arrays
// (`script_max_array`), maps (`script_max_map`), strings and nesting apply
// here, to the whole value: all its arrays' items, maps' entries and
// strings' bytes together, a table met twice counted twice.

#include <nlohmann/json.hpp>

struct lua_State;

namespace vq {

// Sets the global `null` and the arrays' metatable; done by the engine.
void install_script_values(lua_State* L);

// Whether the value at `index` is the script's `null`, which stands for the
// unit value (nil) where nil cannot, as an item of an array.
bool is_script_null(lua_State* L, int index);

// Pushes the script value of `value`.
void push_json_value(lua_State* L, const nlohmann::json& value);

// The JSON value of the script value at `index`; raises the script error or
// the stop when it cannot cross. Only from a function the script called, or
// inside `run_protected`.
nlohmann::json script_value_to_json(lua_State* L, int index);

}  // namespace vq
