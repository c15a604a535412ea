// The functions a script of an extension command calls: `commande` and `cmd`
// (an assistant tool on the open project), `project` (a copy of the open
// project), `t`, `tf` and `nombre` (texts and numbers in the run's language),
// `notify` and `log` (the run's notices and log, with `print`), and the run
// of one script with them.

#include <exception>
#include <lua.hpp>
#include <string_view>
#include <utility>

#include "app/plugins/script_engine.h"
#include "app/plugins/script_job.h"
#include "app/plugins/script_values.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

struct ScriptHost {
    HostRequestSender requests;
    std::shared_ptr<ScriptOutput> output;
    TranslatedTexts translated_texts;
    Language language = Language::French;
};

namespace script_api_detail {

ScriptHost& host_of(lua_State* L) { return *ScriptEngine::of(L).host; }

// A program function behind a wall: a C++ exception it lets out becomes a
// script error instead of crossing the engine's frames. Its processor time
// is the program's, which the script's operations leave out, unless it is
// `script_work`: work that grows with what the script hands over, which
// counts as the script's own operations.
template <int (*Function)(lua_State*), bool script_work = false>
int guarded(lua_State* L) {
    std::string failure;
    try {
        const std::uint64_t start = thread_processor_nanoseconds();
        const int results = Function(L);
        if (!script_work) ScriptEngine::of(L).add_program_time(thread_processor_nanoseconds() - start);
        return results;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    ScriptEngine::of(L).raise_script_error(L, failure);
}

std::string_view text_argument(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TSTRING) luaL_typeerror(L, index, "string");
    std::size_t length = 0;
    const char* data = lua_tolstring(L, index, &length);
    return {data, length};
}

// A text that the program builds for the script (with `tf`, or a line of
// `print`) keeps the limit of the script's own strings: built outside the
// engine's allocator, it would otherwise grow without bound.
[[noreturn]] void too_large(lua_State* L) {
    ScriptEngine::of(L).raise_stop(L, ScriptStop::TooLarge, too_large_text("string"));
}

std::string stopped_text() { return std::string(translate("Commande arrêtée.", current_language())); }

// Sends one request and waits for its reply, which it pushes as a script
// value; a failed or refused request raises a script error.
int send_host_request(lua_State* L, HostRequest request) {
    ScriptEngine& engine = ScriptEngine::of(L);
    std::optional<HostReply> reply;
    {
        auto [reply_sender, reply_receiver] = make_channel<HostReply>();
        if (!host_of(L).requests.send({std::move(request), std::move(reply_sender)})) {
            engine.raise_script_error(L, stopped_text());
        }
        reply_receiver.receive(reply);
    }
    if (!reply) engine.raise_script_error(L, stopped_text());
    if (!reply->ok) engine.raise_script_error(L, reply->message);
    push_json_value(L, reply->value);
    return 1;
}

int commande(lua_State* L) {
    std::string name(text_argument(L, 1));
    nlohmann::json arguments = nlohmann::json::object();
    if (!lua_isnoneornil(L, 2)) {
        luaL_checktype(L, 2, LUA_TTABLE);
        arguments = script_value_to_json(L, 2);
        if (!arguments.is_object()) luaL_argerror(L, 2, "a table of named arguments expected");
    }
    return send_host_request(L, HostRequest::tool_call(std::move(name), std::move(arguments)));
}

// `commande` under its second name, as a function of its own: Lua names a
// function that it cannot name from the script's call (one that `pcall`
// calls) by the first global holding it that it finds, in an order that
// changes from run to run, so one function under both names would be either.
int cmd(lua_State* L) { return commande(L); }

int script_fn_project(lua_State* L) { return send_host_request(L, HostRequest::project_read()); }

int t(lua_State* L) {
    const ScriptHost& host = host_of(L);
    const std::string text = script_text(host.translated_texts, host.language, std::string(text_argument(L, 1)));
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

// Moves characters from the end of `rest`, the text still to search held
// reversed, to the end of `filled`, up to the first marker, which it drops:
// false, with all of `rest` moved, when there is none. `filled` holds no
// marker, so the first one of the whole text either begins at the last
// character of `filled` or lies in `rest`.
bool move_to_marker(std::string& filled, std::string& rest) {
    while (!rest.empty()) {
        const char next = rest.back();
        rest.pop_back();
        if (next == '}' && !filled.empty() && filled.back() == '{') {
            filled.pop_back();
            return true;
        }
        filled.push_back(next);
    }
    return false;
}

// Values of `tf` between two counts of the script's operations.
constexpr lua_Unsigned tf_items_per_count = 1024;

// Each value replaces the first marker of the text as it stands, searched
// from its start: the text before that marker holds none, so the search
// goes on from there, and the value's text goes in front of what remains,
// where the next search begins. The whole fill reads each character once.
int tf(lua_State* L) {
    const ScriptHost& host = host_of(L);
    ScriptEngine& engine = ScriptEngine::of(L);
    const std::string text = script_text(host.translated_texts, host.language, std::string(text_argument(L, 1)));
    luaL_checktype(L, 2, LUA_TTABLE);
    std::string filled, rest(text.rbegin(), text.rend());
    filled.reserve(text.size());
    std::size_t length = text.size();
    const lua_Unsigned count = lua_rawlen(L, 2);
    // No marker can come back once none is left: the values after it are ignored.
    for (lua_Unsigned i = 1; i <= count && move_to_marker(filled, rest); ++i) {
        if (i % tf_items_per_count == 0) engine.count_operations(L);
        lua_rawgeti(L, 2, static_cast<lua_Integer>(i));
        std::string item;
        if (lua_type(L, -1) == LUA_TNUMBER && lua_isinteger(L, -1) == 0) {
            const LanguageOverride language(host.language);
            item = format_number(lua_tonumber(L, -1));
        } else {
            item = script_display_text(L, -1);
            // A limit that fired in the item's own `__tostring` ends the script here.
            engine.check_stopped(L);
        }
        lua_pop(L, 1);
        length = length - 2 + item.size();
        if (length > script_max_string) too_large(L);
        rest.append(item.rbegin(), item.rend());
    }
    filled.append(rest.rbegin(), rest.rend());
    lua_pushlstring(L, filled.data(), filled.size());
    return 1;
}

int nombre(lua_State* L) {
    const double x = luaL_checknumber(L, 1);
    const lua_Integer decimals = luaL_checkinteger(L, 2);
    const LanguageOverride language(host_of(L).language);
    const std::string text = format_fixed(x, static_cast<unsigned>(decimals < 0 ? 0 : decimals > 6 ? 6 : decimals));
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

int append_to(lua_State* L, OutputList list) {
    append_script_output(*host_of(L).output, list, std::string(text_argument(L, 1)));
    return 0;
}
int notify(lua_State* L) { return append_to(L, OutputList::Notices); }
int log(lua_State* L) { return append_to(L, OutputList::LogLines); }

int log_script_line(lua_State* L) {
    const int count = lua_gettop(L);
    std::string line;
    for (int i = 1; i <= count; ++i) {
        if (i > 1) line += '\t';
        std::size_t length = 0;
        const char* text = luaL_tolstring(L, i, &length);
        if (line.size() + length > script_max_string) too_large(L);
        line.append(text, length);
        lua_pop(L, 1);
    }
    append_script_output(*host_of(L).output, OutputList::LogLines, std::move(line));
    return 0;
}

void register_script_api(lua_State* L) {
    const luaL_Reg functions[] = {
        {"commande", guarded<commande>},
        {"cmd", guarded<cmd>},
        {"project", guarded<script_fn_project>},
        {"t", guarded<t>},
        {"tf", guarded<tf, true>},
        {"nombre", guarded<nombre>},
        {"notify", guarded<notify>},
        {"log", guarded<log>},
        {"print", guarded<log_script_line>},
    };
    for (const luaL_Reg& function : functions) {
        lua_pushcfunction(L, function.func);
        lua_setglobal(L, function.name);
    }
}

}  // namespace script_api_detail

void append_script_output(ScriptOutput& output, OutputList list, std::string text) {
    const std::lock_guard lock(output.mutex);
    std::vector<std::string>& lines = list == OutputList::LogLines ? output.log_lines : output.notices;
    if (lines.size() >= script_output_lines) lines.erase(lines.begin());
    lines.push_back(std::move(text));
}

std::string script_text(const TranslatedTexts& texts, Language language, const std::string& text) {
    if (const auto found = texts.find(text); found != texts.end()) return found->second;
    return std::string(translate(text, language));
}

ScriptOutcome run_extension_script(ScriptJob job) {
    ScriptHost host{std::move(job.requests), job.output, std::move(job.translated_texts), job.language};
    try {
        ScriptEngine engine;
        engine.host = &host;
        engine.set_progress(
            {job.stop_requested, job.operation_count, job.started_at, job.time_limit, job.operation_budget});
        lua_State* L = engine.state();
        if (auto failure = run_protected(L, script_api_detail::register_script_api)) {
            return ScriptOutcome::failure(*failure);
        }
        if (auto error = engine.compile(job.source, job.script_name)) {
            return ScriptOutcome::failure(translate_and_fill("Erreur dans {} : {}", {job.script_name, *error}));
        }
        if (auto failure = engine.call(0)) return ScriptOutcome::failure(*failure);
        lua_pop(L, 1);
        // Lua defines a script's functions as its top level runs: the entry
        // function is looked for afterwards.
        lua_getglobal(L, job.entry_function.c_str());
        if (lua_type(L, -1) != LUA_TFUNCTION) {
            return ScriptOutcome::failure(
                translate_and_fill("La fonction « {} » est absente de {}.", {job.entry_function, job.script_name}));
        }
        lua_Debug info;
        lua_pushvalue(L, -1);
        lua_getinfo(L, ">u", &info);
        // The entry is called with one argument at most, the parameter map:
        // one that asks for more is not the function of that call, and fails
        // as the engine fails a call of a function that does not exist.
        if (info.nparams >= 2) {
            lua_pop(L, 1);
            lua_pushnil(L);
            if (auto failure = engine.call(0)) return ScriptOutcome::failure(*failure);
        }
        int arguments = 0;
        if (info.nparams > 0) {
            if (auto failure = run_protected(L, [&](lua_State* state) { push_json_value(state, job.param_values); })) {
                return ScriptOutcome::failure(*failure);
            }
            arguments = 1;
        }
        if (auto failure = engine.call(arguments)) return ScriptOutcome::failure(*failure);
        if (lua_isnil(L, -1) || is_script_null(L, -1)) return ScriptOutcome::success(std::nullopt);
        std::string result = script_display_text(L, -1);
        // The display form may run a `__tostring` of the script, which a
        // limit or the stop button can end: the run then failed.
        if (engine.stop() != ScriptStop::None) return ScriptOutcome::failure(engine.stop_text());
        return ScriptOutcome::success(std::move(result));
    } catch (const std::exception& error) {
        return ScriptOutcome::failure(error.what());
    }
}

}  // namespace vq
