#include "app/plugins/script_values.h"

#include <algorithm>
#include <lua.hpp>
#include <string>
#include <vector>

#include "app/plugins/script_engine.h"
#include "json/utf8.h"

namespace vq {

namespace script_values_detail {

const char null_marker = 0;
const char array_metatable_key = 0;

bool is_null(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TLIGHTUSERDATA && lua_touserdata(L, index) == &null_marker;
}

void push_array_metatable(lua_State* L) { lua_rawgetp(L, LUA_REGISTRYINDEX, &array_metatable_key); }

bool has_array_metatable(lua_State* L, int index) {
    if (lua_getmetatable(L, index) == 0) return false;
    push_array_metatable(L);
    const bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
}

void push_value(lua_State* L, const nlohmann::json& value, bool array_item) {
    luaL_checkstack(L, 4, "nesting too deep");
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            if (array_item) {
                lua_pushlightuserdata(L, const_cast<char*>(&null_marker));
            } else {
                lua_pushnil(L);
            }
            return;
        case nlohmann::json::value_t::boolean: lua_pushboolean(L, value.get<bool>() ? 1 : 0); return;
        case nlohmann::json::value_t::number_integer: lua_pushinteger(L, value.get<std::int64_t>()); return;
        case nlohmann::json::value_t::number_unsigned: {
            const auto number = value.get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(INT64_MAX)) {
                lua_pushinteger(L, static_cast<lua_Integer>(number));
            } else {
                lua_pushnumber(L, static_cast<lua_Number>(number));
            }
            return;
        }
        case nlohmann::json::value_t::number_float: lua_pushnumber(L, value.get<double>()); return;
        case nlohmann::json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            lua_pushlstring(L, text.data(), text.size());
            return;
        }
        case nlohmann::json::value_t::array: {
            lua_createtable(L, static_cast<int>(std::min<std::size_t>(value.size(), INT32_MAX)), 0);
            lua_Integer position = 1;
            for (const nlohmann::json& item : value) {
                push_value(L, item, true);
                lua_rawseti(L, -2, position++);
            }
            push_array_metatable(L);
            lua_setmetatable(L, -2);
            return;
        }
        case nlohmann::json::value_t::object: {
            lua_createtable(L, 0, static_cast<int>(std::min<std::size_t>(value.size(), INT32_MAX)));
            for (const auto& [key, member] : value.items()) {
                if (member.is_null()) continue;
                lua_pushlstring(L, key.data(), key.size());
                push_value(L, member, false);
                lua_rawset(L, -3);
            }
            return;
        }
        default: lua_pushnil(L); return;  // binary values never come from the program
    }
}

// The limits hold for the whole value crossing, as it will stand in the
// program: a table the script holds once but puts in many places crosses as
// many times, so that forty tables each holding the last one twice would
// cross as 2^40 leaves. The items of all its arrays, the entries of all its
// maps and the bytes of all its strings are counted together.
struct Converter {
    lua_State* L;
    ScriptEngine& engine;
    std::vector<const void*> path;  // the tables being converted, outermost first
    std::size_t array_items = 0, map_entries = 0, string_bytes = 0;

    [[noreturn]] void fail(std::string_view text) { engine.raise_script_error(L, text); }

    void count(std::size_t& total, std::size_t added, std::size_t limit, const char* what) {
        total += added;
        if (total > limit) engine.raise_stop(L, ScriptStop::TooLarge, too_large_text(what));
    }

    std::string string_at(int index) {
        std::size_t length = 0;
        const char* data = lua_tolstring(L, index, &length);
        count(string_bytes, length, script_max_string, "string");
        std::string text(data, length);
        if (!is_valid_utf8(text)) fail("cannot convert a string that is not valid UTF-8");
        return text;
    }

    nlohmann::json convert(int index) {
        index = lua_absindex(L, index);
        switch (lua_type(L, index)) {
            case LUA_TNIL: return nullptr;
            case LUA_TBOOLEAN: return lua_toboolean(L, index) != 0;
            case LUA_TNUMBER:
                if (lua_isinteger(L, index) != 0) return static_cast<std::int64_t>(lua_tointeger(L, index));
                return static_cast<double>(lua_tonumber(L, index));
            case LUA_TSTRING: return string_at(index);
            case LUA_TTABLE: return table(index);
            case LUA_TLIGHTUSERDATA:
                if (is_null(L, index)) return nullptr;
                break;
            default: break;
        }
        fail(std::string("cannot convert a ") + luaL_typename(L, index) + " to JSON");
    }

    nlohmann::json table(int index) {
        const void* identity = lua_topointer(L, index);
        if (std::find(path.begin(), path.end(), identity) != path.end()) fail("cannot convert a cyclic table");
        if (path.size() >= script_max_nesting) fail("cannot convert tables nested this deep");
        luaL_checkstack(L, 4, "nesting too deep");
        path.push_back(identity);
        nlohmann::json result = has_array_metatable(L, index) ? sequence(index, lua_rawlen(L, index)) : mixed(index);
        path.pop_back();
        return result;
    }

    nlohmann::json sequence(int index, std::size_t length) {
        count(array_items, length, script_max_array, "array");
        nlohmann::json items = nlohmann::json::array();
        for (std::size_t i = 1; i <= length; ++i) {
            lua_rawgeti(L, index, static_cast<lua_Integer>(i));
            items.push_back(convert(-1));
            lua_pop(L, 1);
        }
        return items;
    }

    // A table without the arrays' metatable: an array when its keys are
    // exactly 1..n, an object when they are all strings (the empty table).
    nlohmann::json mixed(int index) {
        std::size_t count = 0;
        bool all_strings = true, all_positions = true;
        lua_Integer largest = 0;
        lua_pushnil(L);
        while (lua_next(L, index) != 0) {
            ++count;
            if (lua_type(L, -2) == LUA_TSTRING) {
                all_positions = false;
            } else {
                all_strings = false;
                if (lua_isinteger(L, -2) != 0 && lua_tointeger(L, -2) >= 1) {
                    largest = std::max(largest, lua_tointeger(L, -2));
                } else {
                    all_positions = false;
                }
            }
            lua_pop(L, 1);
            if (count > script_max_array && count > script_max_map) break;
        }
        if (count == 0) return nlohmann::json::object();
        if (all_positions && static_cast<std::size_t>(largest) == count) return sequence(index, count);
        if (!all_strings) fail("cannot convert a table whose keys are neither all strings nor 1 to n");
        this->count(map_entries, count, script_max_map, "table");
        nlohmann::json members = nlohmann::json::object();
        lua_pushnil(L);
        while (lua_next(L, index) != 0) {
            std::string key = string_at(-2);
            members[std::move(key)] = convert(-1);
            lua_pop(L, 1);
        }
        return members;
    }
};

}  // namespace script_values_detail

void install_script_values(lua_State* L) {
    lua_pushlightuserdata(L, const_cast<char*>(&script_values_detail::null_marker));
    lua_setglobal(L, "null");
    lua_newtable(L);
    lua_pushliteral(L, "array");
    lua_setfield(L, -2, "__name");
    // Out of the script's reach: a field it added would reach every array
    // the program makes later.
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_rawsetp(L, LUA_REGISTRYINDEX, &script_values_detail::array_metatable_key);
}

bool is_script_null(lua_State* L, int index) { return script_values_detail::is_null(L, index); }

void push_json_value(lua_State* L, const nlohmann::json& value) { script_values_detail::push_value(L, value, false); }

nlohmann::json script_value_to_json(lua_State* L, int index) {
    script_values_detail::Converter converter{L, ScriptEngine::of(L), {}};
    return converter.convert(index);
}

}  // namespace vq
