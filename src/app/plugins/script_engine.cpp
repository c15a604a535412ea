#include "app/plugins/script_engine.h"

#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <lua.hpp>
#include <mutex>
#include <new>
#include <utility>

#include "app/plugins/script_values.h"
#include "format/number.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"

namespace vq {

// Bytes Lua adds to a string's length when it makes one: the header of a
// long string and the terminating zero.
constexpr std::size_t script_string_overhead = 25;

struct ScriptEngine::Internals {
    static void* allocate(void* user, void* block, std::size_t old_size, std::size_t new_size) {
        ScriptEngine& engine = *static_cast<ScriptEngine*>(user);
        if (new_size == 0) {
            if (block != nullptr) engine.memory_ -= old_size;
            std::free(block);
            return nullptr;
        }
        const std::size_t previous = block != nullptr ? old_size : 0;
        if (block == nullptr && old_size == LUA_TSTRING &&
            new_size > script_max_string + script_string_overhead) {
            note_stop(engine, ScriptStop::TooLarge, too_large_text("string"));
            return nullptr;
        }
        if (new_size > previous &&
            (new_size - previous > script_max_block || engine.memory_ + (new_size - previous) > script_memory_cap)) {
            note_stop(engine, ScriptStop::Memory, "not enough memory");
            return nullptr;
        }
        void* grown = std::realloc(block, new_size);
        if (grown == nullptr) return nullptr;
        engine.memory_ = engine.memory_ - previous + new_size;
        return grown;
    }

    static void note_stop(ScriptEngine& engine, ScriptStop reason, std::string text) {
        if (engine.stop_ != ScriptStop::None) return;
        engine.stop_ = reason;
        engine.stop_text_ = std::move(text);
    }

    static void note_throw(ScriptEngine& engine, std::string message, int line, std::string text) {
        engine.thrown_ = true;
        engine.thrown_message_ = std::move(message);
        engine.thrown_line_ = line;
        engine.thrown_text_ = std::move(text);
    }

    static void hook(lua_State* L, lua_Debug* ar) {
        ScriptEngine& engine = ScriptEngine::of(L);
        if (ar->event == LUA_HOOKCOUNT) {
            // Armed by a tick: the script goes on without it until the next
            // (without a timer, it stays on).
            if (engine.ticking_) lua_sethook(L, &hook, LUA_MASKCALL, 0);
            engine.check_stopped(L);
            engine.count_operations(L);
        } else {
            engine.check_stopped(L);
            lua_Debug probe;
            if (lua_getstack(L, script_max_call_depth, &probe) != 0) {
                engine.raise_stop(L, ScriptStop::CallDepth,
                                  "stack overflow (more than " + std::to_string(script_max_call_depth) +
                                      " nested calls)");
            }
        }
    }

    static void arm(ScriptEngine& engine) {
        if (lua_State* running = engine.running_.load(std::memory_order_relaxed)) {
            // Lua allows this from a signal handler.
            lua_sethook(running, &hook, LUA_MASKCALL | LUA_MASKCOUNT, 1);
        }
    }

    // Runs the function below `arguments` values, protected, with `thread`
    // as the Lua thread that the ticks arm, the one that ran before
    // afterwards; Lua's status of the call.
    static int call_running(lua_State* L, lua_State* thread, int arguments) {
        ScriptEngine& engine = ScriptEngine::of(L);
        struct Restore {
            ScriptEngine& engine;
            lua_State* before;
            ~Restore() { engine.running_.store(before, std::memory_order_relaxed); }
        } restore{engine, engine.running_.load(std::memory_order_relaxed)};
        if (thread != nullptr) engine.running_.store(thread, std::memory_order_relaxed);
        return lua_pcall(L, arguments, LUA_MULTRET, 0);
    }

    static int protected_body(lua_State* L) {
        auto& body = *static_cast<const std::function<void(lua_State*)>*>(lua_touserdata(L, 1));
        lua_remove(L, 1);
        body(L);
        return lua_gettop(L);
    }
};

namespace script_engine_detail {

// The value of `error` and of a program function's failure, raised with
// its place in the script.
int script_error(lua_State* L) {
    const int level = static_cast<int>(luaL_optinteger(L, 2, 1));
    lua_settop(L, 1);
    ScriptEngine& engine = ScriptEngine::of(L);
    if (lua_type(L, 1) == LUA_TSTRING && level > 0) {
        lua_Debug ar;
        int line = 0;
        if (lua_getstack(L, level, &ar) != 0 && lua_getinfo(L, "Sl", &ar) != 0 && ar.currentline > 0) {
            line = ar.currentline;
        }
        std::string text = lua_tostring(L, 1);
        luaL_where(L, level);
        lua_pushvalue(L, 1);
        lua_concat(L, 2);
        ScriptEngine::Internals::note_throw(engine, lua_tostring(L, -1), line, std::move(text));
    } else if (lua_type(L, 1) == LUA_TSTRING) {
        // `error(text, 0)` throws the text without a place: still the
        // script's own error, only its line is unknown.
        std::string text = lua_tostring(L, 1);
        ScriptEngine::Internals::note_throw(engine, text, 0, text);
    }
    return lua_error(L);
}

int pcall_finish(lua_State* L, int status, lua_KContext extra) {
    ScriptEngine::of(L).check_stopped(L);
    if (status != LUA_OK && status != LUA_YIELD) {
        lua_pushboolean(L, 0);
        lua_pushvalue(L, -2);
        return 2;
    }
    return lua_gettop(L) - static_cast<int>(extra);
}

int guarded_pcall(lua_State* L) {
    luaL_checkany(L, 1);
    lua_pushboolean(L, 1);
    lua_insert(L, 1);
    const int status = lua_pcallk(L, lua_gettop(L) - 2, LUA_MULTRET, 0, 0, pcall_finish);
    return pcall_finish(L, status, 0);
}

// Calls of a failing message handler before `xpcall` gives up on it, about
// as many as Lua makes before its own stack of C calls is full.
constexpr int script_handler_calls = 200;

// The message handler of `xpcall`, around the script's own. Lua runs a
// handler without the count hook when the error came from the hook itself,
// as every stop does: after a stop the script's handler is not called, the
// stop goes on as it is. Any other error reaches it with the hook counting.
// A handler that fails is called again with its own error, as Lua does,
// until `xpcall` gives up with Lua's text for it; Lua nests those calls,
// which the limit on nested calls would count, where here each call is
// made at the depth of the first.
int guarded_message_handler(lua_State* L) {
    ScriptEngine& engine = ScriptEngine::of(L);
    if (engine.stop() != ScriptStop::None) return 1;
    lua_settop(L, 1);
    for (int call = 0; call < script_handler_calls; ++call) {
        lua_pushvalue(L, lua_upvalueindex(1));
        lua_insert(L, 1);
        if (lua_pcall(L, 1, 1, 0) == LUA_OK || engine.stop() != ScriptStop::None) return 1;
    }
    lua_pushliteral(L, "error in error handling");
    return 1;
}

int guarded_xpcall(lua_State* L) {
    const int n = lua_gettop(L);
    luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_pushvalue(L, 2);
    lua_pushcclosure(L, guarded_message_handler, 1);
    lua_replace(L, 2);
    lua_pushboolean(L, 1);
    lua_pushvalue(L, 1);
    lua_rotate(L, 3, 2);  // f, handler, true, f, arguments…
    const int status = lua_pcallk(L, n - 2, LUA_MULTRET, 2, 2, pcall_finish);
    return pcall_finish(L, status, 2);
}

// The errors of the wrapped library functions that are about no argument
// and that Lua gives the place of the function's caller.
constexpr std::string_view library_errors[] = {
    "wrong number of arguments to 'insert'", "invalid order function for sorting", "object length is not an integer",
    "cannot change a protected metatable",   "cannot close a running coroutine",   "cannot close a normal coroutine",
};

// How a wrapped library function's errors come out of it.
enum class LibraryErrors : std::uint8_t {
    Own,       // its own are among `library_errors` or about an argument
    Prefixed,  // each text it raises is its own, to be given the caller's place
};

// Raises again the error that a wrapped library function, called from its
// wrapper, left on the stack with Lua's `status`. Called from a C function,
// the library can tell neither its name nor the script's line: "bad
// argument #1 to '?'" without a place. Its own errors are raised again here
// as Lua raises them when the script calls the function itself, with the
// wrapper's name and its caller's place; the errors of what it called, which
// carry their own place or none, go on unchanged. A stop goes on as it is.
[[noreturn]] void raise_library_error(lua_State* L, int status, LibraryErrors errors) {
    ScriptEngine::of(L).check_stopped(L);
    if (status != LUA_ERRMEM && lua_type(L, -1) == LUA_TSTRING) {
        const std::string message = lua_tostring(L, -1);
        if (errors == LibraryErrors::Own) {
            constexpr std::string_view head = "bad argument #", nameless = " to '?' (";
            const std::size_t name = message.find(nameless);
            int argument = 0;
            if (message.starts_with(head) && message.ends_with(')') && name != std::string::npos &&
                std::from_chars(message.data() + head.size(), message.data() + name, argument).ptr ==
                    message.data() + name) {
                const std::size_t problem = name + nameless.size();
                luaL_argerror(L, argument, message.substr(problem, message.size() - 1 - problem).c_str());
            }
        }
        if (errors == LibraryErrors::Prefixed ||
            std::ranges::find(library_errors, message) != std::end(library_errors)) {
            luaL_where(L, 1);
            lua_insert(L, -2);
            lua_concat(L, 2);
        }
    }
    lua_error(L);
    __builtin_unreachable();
}

// Calls upvalue 1 with every argument and raises the stop again after it.
int call_upvalue_then_check(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    const int status = lua_pcall(L, lua_gettop(L) - 1, LUA_MULTRET, 0);
    if (status != LUA_OK) raise_library_error(L, status, LibraryErrors::Own);
    ScriptEngine::of(L).check_stopped(L);
    return lua_gettop(L);
}

// `coroutine.resume` and `coroutine.close` (upvalue 1) run the coroutine
// given first: the ticks arm it while it runs.
int run_coroutine_then_check(lua_State* L) {
    lua_State* const thread = lua_tothread(L, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    const int status = ScriptEngine::Internals::call_running(L, thread, lua_gettop(L) - 1);
    if (status != LUA_OK) raise_library_error(L, status, LibraryErrors::Own);
    ScriptEngine::of(L).check_stopped(L);
    return lua_gettop(L);
}

// A function of `coroutine.wrap` (upvalue 1) runs its coroutine (upvalue 2).
// Lua gives an error that ends the coroutine the place of the function's
// caller, before the error's own.
int run_wrapped_then_check(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    const int status =
        ScriptEngine::Internals::call_running(L, lua_tothread(L, lua_upvalueindex(2)), lua_gettop(L) - 1);
    if (status != LUA_OK) raise_library_error(L, status, LibraryErrors::Prefixed);
    ScriptEngine::of(L).check_stopped(L);
    return lua_gettop(L);
}

int guarded_wrap(lua_State* L) {
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    // The library's function holds its coroutine as its only upvalue.
    if (lua_getupvalue(L, -1, 1) == nullptr || lua_type(L, -1) != LUA_TTHREAD) {
        return luaL_error(L, "coroutine.wrap: no coroutine");
    }
    lua_pushcclosure(L, run_wrapped_then_check, 2);
    return 1;
}

// `string.rep` refuses a result beyond the string limit before it takes
// the memory for it.
int limited_rep(lua_State* L) {
    std::size_t length = 0, separator = 0;
    luaL_checklstring(L, 1, &length);
    const lua_Integer count = luaL_checkinteger(L, 2);
    luaL_optlstring(L, 3, "", &separator);
    // Nothing repeated gives nothing, at once: the engine would go round its
    // loop `count` times where no limit can end it.
    if (length == 0 && separator == 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    if (count > 0) {
        const double total = static_cast<double>(length) * static_cast<double>(count) +
                             static_cast<double>(separator) * static_cast<double>(count - 1);
        if (total > static_cast<double>(script_max_string)) {
            ScriptEngine::of(L).raise_stop(L, ScriptStop::TooLarge, too_large_text("string"));
        }
    }
    return call_upvalue_then_check(L);
}

// `table.move` copies its elements in a loop of the engine's own, where no
// limit can end it: a move of more elements than an array holds is refused.
int limited_move(lua_State* L) {
    const lua_Integer first = luaL_checkinteger(L, 2);
    const lua_Integer last = luaL_checkinteger(L, 3);
    // The difference in unsigned numbers is exact however far apart they are.
    if (last >= first && static_cast<lua_Unsigned>(last) - static_cast<lua_Unsigned>(first) >= script_max_array) {
        ScriptEngine::of(L).raise_stop(L, ScriptStop::TooLarge, too_large_text("array"));
    }
    return call_upvalue_then_check(L);
}

// `table.insert`, `table.remove` and `table.sort` go over the table's
// length in loops of the engine's own, where no limit can end them, and a
// `__len` may give any length: one that no array holds is refused. So is a
// negative one, which the library's position checks, made in unsigned
// numbers, let through to a loop of nearly 2^63 steps.
int limited_length(lua_State* L) {
    // Only a table is measured: anything else goes on to the library's own
    // error for it.
    if (lua_type(L, 1) == LUA_TTABLE) {
        const lua_Integer length = luaL_len(L, 1);
        if (length < 0 || static_cast<lua_Unsigned>(length) > script_max_array) {
            ScriptEngine::of(L).raise_stop(L, ScriptStop::TooLarge, too_large_text("array"));
        }
    }
    return call_upvalue_then_check(L);
}

int restricted_collectgarbage(lua_State* L) {
    const char* option = luaL_optstring(L, 1, "collect");
    const std::string_view wanted(option);
    if (wanted != "collect" && wanted != "count" && wanted != "step" && wanted != "isrunning") {
        return luaL_error(L, "collectgarbage: option '%s' is not allowed", option);
    }
    return call_upvalue_then_check(L);
}

// Lua runs finalizers without the count hook, where no limit could end
// them: a metatable with a `__gc` field is refused.
int guarded_setmetatable(lua_State* L) {
    if (lua_type(L, 2) == LUA_TTABLE) {
        // Looked up raw, as Lua itself looks for it.
        lua_pushliteral(L, "__gc");
        if (lua_rawget(L, 2) != LUA_TNIL) return luaL_error(L, "setmetatable: metafield '__gc' is not allowed");
        lua_pop(L, 1);
    }
    // Passed on as given: the library tells a missing metatable from a nil one.
    return call_upvalue_then_check(L);
}

// Replaces `table[name]` by a closure of `function` over its old value.
void wrap_field(lua_State* L, int table, const char* name, lua_CFunction function) {
    lua_getfield(L, table, name);
    lua_pushcclosure(L, function, 1);
    lua_setfield(L, table, name);
}

int null_text(lua_State* L) {
    lua_pushliteral(L, "nil");
    return 1;
}

int open_sandbox(lua_State* L) {
    const struct {
        const char* name;
        lua_CFunction open;
    } libraries[] = {{LUA_GNAME, luaopen_base},         {LUA_TABLIBNAME, luaopen_table},
                     {LUA_STRLIBNAME, luaopen_string},   {LUA_MATHLIBNAME, luaopen_math},
                     {LUA_UTF8LIBNAME, luaopen_utf8},    {LUA_COLIBNAME, luaopen_coroutine}};
    for (const auto& library : libraries) {
        luaL_requiref(L, library.name, library.open, 1);
        lua_pop(L, 1);
    }
    lua_pushglobaltable(L);
    const int globals = lua_gettop(L);
    for (const char* name : {"dofile", "loadfile", "load", "require", "loadstring"}) {
        lua_pushnil(L);
        lua_setfield(L, globals, name);
    }
    lua_pushcfunction(L, script_error);
    lua_setfield(L, globals, "error");
    lua_pushcfunction(L, guarded_pcall);
    lua_setfield(L, globals, "pcall");
    lua_pushcfunction(L, guarded_xpcall);
    lua_setfield(L, globals, "xpcall");
    wrap_field(L, globals, "collectgarbage", restricted_collectgarbage);
    wrap_field(L, globals, "setmetatable", guarded_setmetatable);

    lua_getfield(L, globals, LUA_COLIBNAME);
    const int coroutines = lua_gettop(L);
    wrap_field(L, coroutines, "resume", run_coroutine_then_check);
    wrap_field(L, coroutines, "close", run_coroutine_then_check);
    wrap_field(L, coroutines, "wrap", guarded_wrap);
    lua_pop(L, 1);

    lua_getfield(L, globals, LUA_TABLIBNAME);
    wrap_field(L, lua_gettop(L), "move", limited_move);
    for (const char* name : {"insert", "remove", "sort"}) wrap_field(L, lua_gettop(L), name, limited_length);
    lua_pop(L, 1);

    lua_getfield(L, globals, LUA_STRLIBNAME);
    lua_pushnil(L);
    lua_setfield(L, -2, "dump");
    wrap_field(L, lua_gettop(L), "rep", limited_rep);
    lua_pop(L, 1);

    install_script_patterns(L);
    install_script_values(L);
    // The script's `null` is the unit value: `tostring`, `print` and `%s`
    // write it as they write nil, not as the marker's address, which changes
    // from run to run. The metatable, which every light userdata shares, is
    // out of the script's reach.
    lua_getfield(L, globals, "null");
    lua_newtable(L);
    lua_pushcfunction(L, null_text);
    lua_setfield(L, -2, "__tostring");
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, -2);
    lua_pop(L, 2);
    return 0;
}

int display_text_body(lua_State* L) {
    luaL_tolstring(L, 1, nullptr);
    return 1;
}

}  // namespace script_engine_detail

bool check_script_progress(const ScriptProgress& progress, std::uint64_t operations) {
    progress.operation_count->store(operations, std::memory_order_relaxed);
    if (progress.stop_requested->load(std::memory_order_relaxed)) return false;
    const auto elapsed = std::chrono::steady_clock::now() - progress.started_at;
    return elapsed <= progress.time_limit;
}

std::string too_large_text(std::string_view what) {
    return translate_and_fill("Arrêtée : {} trop volumineux. Limites : chaînes de 1 Mo, tableaux de 200 000 "
                              "éléments, tables de 50 000 entrées.",
                              {what});
}

std::string operations_text() {
    return translate_and_fill("Arrêtée : plus de {} opérations de calcul (boucle sans fin ?). Simplifiez le calcul.",
                              {format_number(static_cast<double>(script_operation_budget))});
}

namespace {

// The signal of the engines' ticks, sent to the thread of the engine whose
// timer ticked, with the engine in its value.
int script_tick_signal() { return SIGRTMIN + 3; }

void on_script_tick(int, siginfo_t* info, void*) {
    if (info->si_code != SI_TIMER || info->si_value.sival_ptr == nullptr) return;
    ScriptEngine::Internals::arm(*static_cast<ScriptEngine*>(info->si_value.sival_ptr));
}

}  // namespace

std::uint64_t thread_processor_nanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000 + static_cast<std::uint64_t>(now.tv_nsec);
}

ScriptEngine::ScriptEngine() {
    static std::once_flag handler_installed;
    std::call_once(handler_installed, [] {
        struct sigaction action {};
        action.sa_sigaction = &on_script_tick;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(script_tick_signal(), &action, nullptr);
    });
    processor_start_ = thread_processor_nanoseconds();
    state_ = lua_newstate(&Internals::allocate, this);
    if (state_ == nullptr) throw std::bad_alloc();
    running_.store(state_, std::memory_order_relaxed);
    *static_cast<ScriptEngine**>(lua_getextraspace(state_)) = this;
    lua_pushcfunction(state_, script_engine_detail::open_sandbox);
    if (lua_pcall(state_, 0, 0, 0) != LUA_OK) {
        lua_close(state_);
        throw std::bad_alloc();
    }
    lua_sethook(state_, &Internals::hook, LUA_MASKCALL, 0);

    // The ticks reach this thread only: the signal is let through here.
    sigset_t tick;
    sigemptyset(&tick);
    sigaddset(&tick, script_tick_signal());
    pthread_sigmask(SIG_UNBLOCK, &tick, nullptr);
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = script_tick_signal();
    event.sigev_value.sival_ptr = this;
    event._sigev_un._tid = static_cast<pid_t>(::syscall(SYS_gettid));
    const auto period = std::chrono::duration_cast<std::chrono::nanoseconds>(script_tick).count();
    itimerspec every{};
    every.it_interval.tv_nsec = period;
    every.it_value.tv_nsec = period;
    ticking_ = timer_create(CLOCK_MONOTONIC, &event, &ticks_) == 0;
    if (ticking_) {
        timer_settime(ticks_, 0, &every, nullptr);
    } else {
        // No timer: a count hook that stays, which checks every instruction.
        lua_sethook(state_, &Internals::hook, LUA_MASKCALL | LUA_MASKCOUNT, 1000);
    }
}

ScriptEngine::~ScriptEngine() {
    // A tick sent before the timer went is taken on the return from this
    // call, since the signal is let through on this thread: none comes
    // after, while the state closes or once it is gone.
    if (ticking_) timer_delete(ticks_);
    running_.store(nullptr, std::memory_order_relaxed);
    // Finalizers the script left run while the state closes: a stop already
    // in force ends each of them at its first hook.
    Internals::note_stop(*this, ScriptStop::Interrupted, "interrupted");
    lua_close(state_);
}

ScriptEngine& ScriptEngine::of(lua_State* L) { return **static_cast<ScriptEngine**>(lua_getextraspace(L)); }

std::optional<std::string> ScriptEngine::compile(std::string_view source, std::string_view name) {
    // Windows editors open a UTF-8 script with a byte-order mark, which is no
    // script text: the engine would stop at it with a syntax error.
    source = without_byte_order_mark(source);
    const std::string chunk_name = "=" + std::string(name);
    if (luaL_loadbufferx(state_, source.data(), source.size(), chunk_name.c_str(), "t") == LUA_OK) {
        return std::nullopt;
    }
    std::string message = lua_type(state_, -1) == LUA_TSTRING ? lua_tostring(state_, -1) : "syntax error";
    lua_pop(state_, 1);
    return message;
}

void ScriptEngine::drop_compiled() { lua_settop(state_, 0); }

std::optional<std::string> ScriptEngine::call(int arguments) {
    thrown_ = false;
    if (lua_pcall(state_, arguments, 1, 0) == LUA_OK) return std::nullopt;
    std::string message;
    if (stop_ != ScriptStop::None) {
        message = stop_text_;
    } else if (lua_type(state_, -1) == LUA_TSTRING) {
        message = lua_tostring(state_, -1);
        if (thrown_ && message == thrown_message_) {
            message = thrown_line_ > 0 ? translate_and_fill("Erreur signalée par le script, ligne {} : {}",
                                                            {std::to_string(thrown_line_), thrown_text_})
                                       : translate_and_fill("Erreur signalée par le script : {}", {thrown_text_});
        }
    } else {
        message = translate_and_fill("Erreur signalée par le script : {}", {script_display_text(state_, -1)});
        // The thrown value's `__tostring` is the script's too.
        if (stop_ != ScriptStop::None) message = stop_text_;
    }
    lua_pop(state_, 1);
    return message;
}

std::optional<std::string> run_protected(lua_State* L, const std::function<void(lua_State*)>& body) {
    lua_pushcfunction(L, &ScriptEngine::Internals::protected_body);
    lua_pushlightuserdata(L, const_cast<std::function<void(lua_State*)>*>(&body));
    const int base = lua_gettop(L) - 2;
    if (lua_pcall(L, 1, LUA_MULTRET, 0) == LUA_OK) return std::nullopt;
    ScriptEngine& engine = ScriptEngine::of(L);
    std::string message = engine.stop() != ScriptStop::None ? engine.stop_text()
                          : lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1)
                                                           : "error";
    lua_settop(L, base);
    return message;
}

void ScriptEngine::count_operations(lua_State* L) {
    const std::uint64_t spent = thread_processor_nanoseconds() - processor_start_;
    operations_ = (spent - std::min(spent, program_nanoseconds_)) / script_nanoseconds_per_operation;
    if (progress_ && !check_script_progress(*progress_, operations_)) {
        raise_stop(L, ScriptStop::Interrupted, "interrupted");
    }
    const std::uint64_t budget = progress_ ? progress_->operation_budget : script_operation_budget;
    if (operations_ > budget) raise_stop(L, ScriptStop::Operations, operations_text());
}

void ScriptEngine::raise_stop(lua_State* L, ScriptStop reason, std::string text) {
    Internals::note_stop(*this, reason, std::move(text));
    lua_pushstring(L, stop_text_.c_str());
    lua_error(L);
    __builtin_unreachable();
}

void ScriptEngine::raise_script_error(lua_State* L, std::string_view text) {
    lua_settop(L, 0);
    lua_pushlstring(L, text.data(), text.size());
    lua_pushinteger(L, 1);  // the place of the script function that called
    script_engine_detail::script_error(L);
    __builtin_unreachable();
}

void ScriptEngine::check_stopped(lua_State* L) {
    if (stop_ == ScriptStop::None) return;
    lua_pushstring(L, stop_text_.c_str());
    lua_error(L);
}

std::string script_display_text(lua_State* L, int index) {
    index = lua_absindex(L, index);
    switch (lua_type(L, index)) {
        case LUA_TSTRING: return lua_tostring(L, index);
        case LUA_TNIL: return "nil";
        case LUA_TLIGHTUSERDATA:
            // The script's `null` is the unit value, written as nil is.
            if (is_script_null(L, index)) return "nil";
            break;
        case LUA_TBOOLEAN: return lua_toboolean(L, index) != 0 ? "true" : "false";
        case LUA_TNUMBER:
            if (lua_isinteger(L, index) != 0) return std::to_string(lua_tointeger(L, index));
            break;
        default: break;
    }
    // `tostring` may run a metamethod of the script: protected.
    lua_pushcfunction(L, script_engine_detail::display_text_body);
    lua_pushvalue(L, index);
    std::string text;
    if (lua_pcall(L, 1, 1, 0) == LUA_OK && lua_type(L, -1) == LUA_TSTRING) text = lua_tostring(L, -1);
    lua_pop(L, 1);
    return text;
}

}  // namespace vq
