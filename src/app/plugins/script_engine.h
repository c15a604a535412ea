#pragma once
// The script engine of extension commands: Lua 5.4 in a sandbox with the
// program's limits. A script reaches nothing of the computer: only the base,
// table, string, math, utf8 and coroutine libraries are opened, without
// `load`, `loadfile`, `dofile`, `require` or `string.dump`, and chunks are
// read as text only.
//
// Limits, and how each is kept:
// - operations: an operation is `script_nanoseconds_per_operation` of the
//   processor time of the engine's thread, the time of a few instructions
//   of the virtual machine, so that the budget ends an endless loop within
//   a second of processor time, well before the time limit. A timer of the engine ticks every `script_tick` with a
//   signal to that thread, whose handler arms a count hook on the Lua thread
//   running then (the main one or a coroutine being run); the hook fires at
//   the next instruction, takes itself off, counts the operations,
//   publishes the count, and stops the script when the stop flag is set,
//   the time is up or the budget is spent. Between ticks the script runs
//   without a count hook, which would cost a check of every instruction;
// - call depth: a call hook refuses a call beyond `script_max_call_depth`
//   levels;
// - strings: the allocator refuses to make a string longer than
//   `script_max_string` bytes, any single block above `script_max_block` and
//   any growth beyond `script_memory_cap` in all;
// - arrays and maps: counted where a table crosses into the program
//   (script_values.h), since a table may grow freely inside the script;
// - patterns: `find`, `match`, `gmatch` and `gsub` run on the program's own
//   matcher, which counts its steps as operations, since a hook cannot
//   interrupt a C function.
// A stop is sticky: once a limit fired, every later hook raises it again and
// `pcall`, `xpcall`, `coroutine.resume` and the functions of
// `coroutine.wrap` raise it again when they return, so a script cannot catch
// its way past a limit.
// Lua runs some script code without the hook: finalizers, and the message
// handler of an error that the hook raised. Neither can outlive a limit:
// `setmetatable` refuses a `__gc` field (the program's own metatables are
// out of the script's reach), and the handler of `xpcall` is not called
// after a stop.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <time.h>

struct lua_State;

namespace vq {

inline constexpr std::uint64_t script_operation_budget = 50'000'000;
inline constexpr std::uint64_t script_nanoseconds_per_operation = 10;
inline constexpr std::chrono::microseconds script_tick{1000};
inline constexpr int script_max_call_depth = 64;
inline constexpr std::size_t script_max_string = 1'048'576;
inline constexpr std::size_t script_max_array = 200'000;
inline constexpr std::size_t script_max_map = 50'000;
inline constexpr std::size_t script_max_nesting = 128;  // levels of tables crossing into the program
inline constexpr std::size_t script_max_block = std::size_t{64} << 20;
inline constexpr std::size_t script_memory_cap = std::size_t{256} << 20;

// What the progress check of one run holds: its share of the stop flag and
// of the operation counter, and its time budget on the monotonic clock.
struct ScriptProgress {
    std::shared_ptr<std::atomic<bool>> stop_requested = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<std::uint64_t>> operation_count = std::make_shared<std::atomic<std::uint64_t>>(0);
    std::chrono::steady_clock::time_point started_at = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration time_limit = std::chrono::seconds(10);
    std::uint64_t operation_budget = script_operation_budget;
};

// Stores the count, then answers whether the script may go on: false when
// the stop flag is set or more than the time limit has passed since the
// start (exactly the limit still goes on). Takes no lock, allocates nothing.
bool check_script_progress(const ScriptProgress& progress, std::uint64_t operations);

// Why a script was stopped by a limit.
enum class ScriptStop : std::uint8_t {
    None,
    Interrupted,  // stop flag or time limit
    Operations,
    CallDepth,
    TooLarge,  // a string, array or map beyond its limit
    Memory,
};

// The text the script's failure carries for data grown too large; `what` is
// "string", "array" or "table".
std::string too_large_text(std::string_view what);
// The text for a spent operation budget.
std::string operations_text();

struct ScriptHost;

// The processor time of the calling thread, in nanoseconds.
std::uint64_t thread_processor_nanoseconds();

// One engine: a Lua state with the limits above, made for one run or one
// check and dropped after it. Its functions run on the thread that made it.
class ScriptEngine {
public:
    // `new_script_engine`: the sandboxed state, with `print` still the
    // engine's own and no program function registered.
    ScriptEngine();
    ~ScriptEngine();
    ScriptEngine(const ScriptEngine&) = delete;
    ScriptEngine& operator=(const ScriptEngine&) = delete;

    lua_State* state() const { return state_; }

    // Installs the progress check of a run (the hooks count without it, and
    // stop only on the budget and the call depth).
    void set_progress(ScriptProgress progress) { progress_ = std::move(progress); }
    const ScriptProgress* progress() const { return progress_ ? &*progress_ : nullptr; }

    // The run's program functions read what they need from here.
    ScriptHost* host = nullptr;

    // Compiles a text chunk under the name `name`; the compiled function is
    // left on the stack. The engine's message when it does not compile.
    std::optional<std::string> compile(std::string_view source, std::string_view name);
    // Drops what `compile` left on the stack.
    void drop_compiled();

    // Calls the function below `arguments` values on the stack, protected,
    // leaving its first result (or nil) on the stack. On failure, the
    // failure's text: the limit's text after a stop, "Erreur signalée par le
    // script…" for a value the script threw with `error` or that a program
    // function raised, else the engine's own message.
    std::optional<std::string> call(int arguments);

    // Counts the operations so far (the hook's, or the pattern matcher's
    // while it works), publishes the count and raises the stop when the
    // progress check or the budget says so. Only from a function the script
    // called, or the hook.
    void count_operations(lua_State* L);
    // Processor time of the engine's thread spent in a program function the
    // script called, which is the program's work, not the script's: the
    // operations leave it out.
    void add_program_time(std::uint64_t nanoseconds) { program_nanoseconds_ += nanoseconds; }

    // Sets the sticky stop (the first reason stays) and raises it in `L`.
    [[noreturn]] void raise_stop(lua_State* L, ScriptStop reason, std::string text);
    // Raises a script error carrying `text`, with the line of the script
    // function that called the program function, as `error` does.
    [[noreturn]] void raise_script_error(lua_State* L, std::string_view text);
    // Raises the sticky stop again when one fired.
    void check_stopped(lua_State* L);

    ScriptStop stop() const { return stop_; }
    const std::string& stop_text() const { return stop_text_; }
    std::uint64_t operations() const { return operations_; }
    std::size_t memory_in_use() const { return memory_; }

    // The engine of a Lua state made by this class.
    static ScriptEngine& of(lua_State* L);

    // What the allocator and the hooks need to reach.
    struct Internals;
    friend struct Internals;

private:
    lua_State* state_ = nullptr;
    // The Lua thread that runs now: the main one, or the coroutine that
    // `coroutine.resume`, `coroutine.close` or a function of
    // `coroutine.wrap` runs.
    std::atomic<lua_State*> running_{nullptr};
    // The ticking timer and the processor time of the engine's thread when
    // it was made, in nanoseconds.
    timer_t ticks_{};
    bool ticking_ = false;
    std::uint64_t processor_start_ = 0;
    std::optional<ScriptProgress> progress_;
    std::uint64_t operations_ = 0;
    std::uint64_t program_nanoseconds_ = 0;
    std::size_t memory_ = 0;
    ScriptStop stop_ = ScriptStop::None;
    std::string stop_text_;
    // The last value thrown with `error` or by a program function: the
    // message as raised, its line (0: unknown) and the thrown text alone.
    std::string thrown_message_;
    int thrown_line_ = 0;
    std::string thrown_text_;
    bool thrown_ = false;
};

// Runs `body` protected in the engine's state (what it pushes stays on the
// stack): the failure's text when it raised, the stop's text after a stop.
std::optional<std::string> run_protected(lua_State* L, const std::function<void(lua_State*)>& body);

// Installs the program's matcher as string.find, match, gmatch and gsub
// (script_patterns.cpp).
void install_script_patterns(lua_State* L);

// The display form of the value at `index`: an integer in decimal digits, a
// boolean as true or false, a string unchanged, nil and the script's `null`
// as nil, anything else as `tostring`.
std::string script_display_text(lua_State* L, int index);

}  // namespace vq
