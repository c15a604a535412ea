#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "app/plugins/script_engine.h"
#include "app/plugins/script_job.h"
#include "format/language.h"
#include "platform/test_environment.h"

namespace script_engine_test {

using namespace std::chrono_literals;
using vq::HostReply;
using vq::HostRequest;
using vq::ScriptJob;
using vq::ScriptOutcome;

// Serves a script's requests with `answer` on a thread of its own, as the
// interface thread would.
using Answer = std::function<HostReply(const HostRequest&)>;

struct Outcome {
    ScriptOutcome outcome;
    std::vector<std::string> log;
    std::vector<std::string> notices;
    std::vector<HostRequest> requests;
    double seconds = 0;
};

Outcome run_script(const std::string& source, const std::string& entry = "run",
               nlohmann::json params = nlohmann::json::object(), Answer answer = {},
               std::function<void(ScriptJob&)> adjust = {}) {
    const vq::LanguageOverride french(vq::Language::French);
    auto [sender, receiver] = vq::make_channel<vq::HostRequestItem>();
    ScriptJob job;
    job.requests = std::move(sender);
    job.source = source;
    job.script_name = "essai.lua";
    job.entry_function = entry;
    job.param_values = std::move(params);
    if (adjust) adjust(job);
    auto output = job.output;
    Outcome run;
    std::thread server([&, receiver = std::move(receiver)]() mutable {
        std::optional<vq::HostRequestItem> item;
        while (receiver.receive(item) == vq::ChannelStatus::Value) {
            run.requests.push_back(item->first);
            item->second.send(answer ? answer(item->first) : HostReply::success(nlohmann::json::object()));
        }
    });
    const auto start = std::chrono::steady_clock::now();
    run.outcome = vq::run_extension_script(std::move(job));
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    server.join();
    run.log = output->log_lines;
    run.notices = output->notices;
    return run;
}

std::string failure(const Outcome& run) { return run.outcome.ok ? "(success)" : run.outcome.message; }

TEST(ScriptEngine, TheSandboxOpensNoFileProcessOrLoaderFunction) {
    for (const char* name : {"load", "loadfile", "dofile", "require", "io", "os", "package", "debug",
                             "string.dump", "loadstring"}) {
        const Outcome run = run_script(std::string("function run() return type(") + name + ") end");
        EXPECT_TRUE(run.outcome.ok) << name << ": " << failure(run);
        EXPECT_EQ(run.outcome.result_text, "nil") << name;
    }
    const Outcome kept = run_script("function run() return type(string.format) .. type(table.sort) .. type(math.floor) "
                                ".. type(utf8.char) .. type(coroutine.wrap) end");
    EXPECT_EQ(kept.outcome.result_text, "functionfunctionfunctionfunctionfunction");
    // A binary chunk is refused even from text that looks like one.
    EXPECT_EQ(run_script("\x1bLua").outcome.ok, false);
    const Outcome gc = run_script("function run() collectgarbage('stop') end");
    EXPECT_NE(failure(gc).find("not allowed"), std::string::npos) << failure(gc);
}

TEST(ScriptEngine, EntryFunctionTopLevelAndResults) {
    struct Case {
        const char* source;
        const char* entry;
        bool ok;
        std::optional<std::string> text;  // result text, or the failure message
    };
    const Case cases[] = {
        {"function run() end", "run", true, std::nullopt},
        {"function run() return 3 end", "run", true, "3"},
        {"function run() return 2.5, 7 end", "run", true, "2.5"},
        {"function run() return true end", "run", true, "true"},
        {"function run() return null end", "run", true, std::nullopt},
        {"function run(p) return p.largeur end", "run", true, "600.0"},
        {"function run() return 1 end", "autre", false, "La fonction « autre » est absente de essai.lua."},
        {"x = 1", "run", false, "La fonction « run » est absente de essai.lua."},
        {"function run() return 1 end\nerror('haut')", "run", false, "Erreur signalée par le script, ligne 2 : haut"},
        {"function run()\n\n\n\n\n\n  error('x')\nend", "run", false, "Erreur signalée par le script, ligne 7 : x"},
        {"function run() error({}) end", "run", false, std::nullopt},
        {"function run() local t = nil; return t.x end", "run", false, std::nullopt},
        // Saved by a Windows editor with its UTF-8 byte-order mark: the mark is
        // not script text, and the lines keep their numbers.
        {"\xEF\xBB\xBF"
         "function run() return 3 end",
         "run", true, "3"},
        {"\xEF\xBB\xBF"
         "function run()\n  error('x')\nend",
         "run", false, "Erreur signalée par le script, ligne 2 : x"},
    };
    for (const Case& c : cases) {
        const Outcome run = run_script(c.source, c.entry, {{"largeur", 600.0}});
        EXPECT_EQ(run.outcome.ok, c.ok) << c.source << ": " << failure(run);
        if (c.ok) {
            EXPECT_EQ(run.outcome.result_text, c.text) << c.source;
        } else if (c.text) {
            EXPECT_EQ(run.outcome.message, *c.text) << c.source;
        }
    }
    EXPECT_TRUE(failure(run_script("function run() error({}) end")).starts_with("Erreur signalée par le script : table"));
    EXPECT_NE(failure(run_script("function run() local t = nil; return t.x end")).find("attempt to index"),
              std::string::npos);
    // An entry asking for two parameters is not one the run can call.
    const Outcome two = run_script("function run(a, b) return 1 end");
    EXPECT_FALSE(two.outcome.ok);
    EXPECT_NE(failure(two).find("attempt to call a nil value"), std::string::npos) << failure(two);
    const Outcome syntax = run_script("function run( return end");
    EXPECT_TRUE(syntax.outcome.message.starts_with("Erreur dans essai.lua : essai.lua:1:")) << syntax.outcome.message;
}

TEST(ScriptEngine, TopLevelRunsBeforeTheEntryAndAFailureThereSkipsIt) {
    const Outcome run = run_script("log('haut')\nfunction run() log('entrée') end");
    EXPECT_EQ(run.log, (std::vector<std::string>{"haut", "entrée"}));
    const Outcome failed = run_script("function run() log('entrée') end\nlocal x = nil + 1");
    EXPECT_FALSE(failed.outcome.ok);
    EXPECT_TRUE(failed.log.empty());
}

TEST(ScriptEngine, AThrownTextIsTheScriptsErrorWithOrWithoutItsLine) {
    struct Case {
        const char* source;
        const char* message;
    };
    const Case cases[] = {
        {"function run()\n  error('panne')\nend", "Erreur signalée par le script, ligne 2 : panne"},
        {"function run()\n  error('panne', 0)\nend", "Erreur signalée par le script : panne"},
        {"function run()\n  local ok, e = pcall(error, 'panne', 0)\n  error(e, 0)\nend",
         "Erreur signalée par le script : panne"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(run_script(c.source)), c.message) << c.source;
}

TEST(ScriptEngine, TheOperationBudgetStopsALoopWithItsMessage) {
    const Outcome run = run_script("function run() while true do end end", "run", nlohmann::json::object(), {},
                               [](ScriptJob& job) { job.operation_budget = 2000; });
    EXPECT_EQ(failure(run), "Arrêtée : plus de 50\u00a0000\u00a0000 opérations de calcul (boucle sans fin ?). Simplifiez le calcul.");

    // The budget itself, not only the time limit, ends an endless loop: an
    // operation counted as a microsecond of processor time made it 50 s,
    // which the 10 s limit always came before.
    const Outcome endless = run_script("function run() local n = 0 while true do n = n + 1 end end");
    EXPECT_EQ(failure(endless), failure(run));
    EXPECT_LT(endless.seconds, 5.0);
}

// Every way of catching an error gives the stop back: pcall, xpcall,
// coroutine.resume and coroutine.wrap, nested or not; a loop in a
// coroutine, nested or closed, is stopped too.
TEST(ScriptEngine, AStopIsStickyThroughEveryWayOfCatching) {
    const char* sources[] = {
        "function run() while true do pcall(function() while true do end end) end end",
        "function run() while true do xpcall(function() while true do end end, function(m) return m end) end end",
        "function run() while true do coroutine.resume(coroutine.create(function() while true do end end)) end end",
        "function run() while true do pcall(coroutine.wrap(function() while true do end end)) end end",
        "function run() while true do pcall(pcall, function() while true do end end) end end",
        "function run() coroutine.wrap(function() coroutine.wrap(function() while true do end end)() end)() end",
        "function run()\n  local co = coroutine.create(function()\n"
        "    local x <close> = setmetatable({}, {__close = function() while true do end end})\n"
        "    coroutine.yield()\n  end)\n  coroutine.resume(co)\n  coroutine.close(co)\nend",
    };
    for (const char* source : sources) {
        const Outcome run = run_script(source, "run", nlohmann::json::object(), {},
                                   [](ScriptJob& job) { job.time_limit = 300ms; });
        EXPECT_FALSE(run.outcome.ok) << source;
        EXPECT_LT(run.seconds, 1.5) << source;
    }
}

// The run of `source` with the stop button pressed after 200 ms.
Outcome run_stopped(const std::string& source) {
    std::thread presser;
    const Outcome run = run_script(source, "run", nlohmann::json::object(), {}, [&](ScriptJob& job) {
        presser = std::thread([stop = job.stop_requested] {
            std::this_thread::sleep_for(200ms);
            stop->store(true);
        });
    });
    presser.join();
    return run;
}

TEST(ScriptEngine, TheStopFlagEndsAComputingScriptAtOnce) {
    const Outcome run = run_stopped("function run() local n = 0 while true do n = n + 1 end end");
    EXPECT_FALSE(run.outcome.ok);
    EXPECT_LT(run.seconds, 1.2);
}

// The program writes a value of the script as text through the value's own
// `__tostring`: a stop there fails the run instead of passing for a result.
TEST(ScriptEngine, AStopInsideTheScriptsToStringFailsTheRun) {
    const std::string looping = "setmetatable({}, {__tostring = function() while true do end end})";
    for (const std::string& source : {"function run() return " + looping + " end",
                                      "function run() return tf('{}', {" + looping + "}) end",
                                      "function run() error(" + looping + ") end"}) {
        const Outcome run = run_stopped(source);
        EXPECT_EQ(failure(run), "interrupted") << source;
        EXPECT_LT(run.seconds, 1.2) << source;
    }
}

// A backtracking pattern that Lua's own matcher would run for hours.
TEST(ScriptEngine, ABacktrackingPatternEndsByTheTimeLimitOrTheStopFlag) {
    const char* source =
        "function run() local s = string.rep('a', 5000) return s:find(string.rep('a*', 12) .. 'b') end";
    const Outcome timed = run_script(source, "run", nlohmann::json::object(), {},
                                 [](ScriptJob& job) { job.time_limit = 500ms; });
    EXPECT_EQ(failure(timed), "interrupted");
    EXPECT_LT(timed.seconds, 1.5);

    std::thread presser;
    const Outcome stopped = run_script(source, "run", nlohmann::json::object(), {}, [&](ScriptJob& job) {
        presser = std::thread([stop = job.stop_requested] {
            std::this_thread::sleep_for(100ms);
            stop->store(true);
        });
    });
    presser.join();
    EXPECT_FALSE(stopped.outcome.ok);
    EXPECT_LT(stopped.seconds, 1.0);
}

// Loops of the engine's own functions, where the stop flag and the time
// limit cannot reach: nothing repeated gives nothing at once, a move of
// more elements than an array holds is refused, however far apart its ends,
// and so is an insert, remove or sort over a length no array has.
TEST(ScriptEngine, TheEnginesOwnLoopsEndWithinTheLimits) {
    const std::string too_large =
        "Arrêtée : array trop volumineux. Limites : chaînes de 1 Mo, tableaux de 200 000 éléments, tables de "
        "50 000 entrées.";
    const struct {
        const char* source;
        const char* result;  // none: refused as too large
    } cases[] = {
        {"function run() return #string.rep('', math.maxinteger) end", "0"},
        {"function run() return #string.rep('', math.maxinteger, '') end", "0"},
        {"function run() local t = table.move({1, 2, 3}, 1, 3, 2) return #t end", "4"},
        {"function run() local t = table.move({}, 1, 200000, 1, {}) return #t end", "0"},
        {"function run() table.move({}, 1, math.maxinteger - 1, 1, {}) end", nullptr},
        {"function run() table.move({}, math.mininteger, -1, 1, {}) end", nullptr},
        {"function run() local t = {1, 3} table.insert(t, 2, 2) table.insert(t, 4) return table.concat(t) end", "1234"},
        {"function run() local t = {1, 2, 3} return table.remove(t, 1) .. table.remove(t) .. #t end", "131"},
        {"function run() local t = {3, 1, 2} table.sort(t) return table.concat(t) end", "123"},
        {"function run() local t = {3, 1, 2} table.sort(t, function(a, b) return a > b end) return table.concat(t) "
         "end",
         "321"},
        {"function run() table.insert(setmetatable({}, {__len = function() return 199999 end}), 1, 0) return 'ok' "
         "end",
         "ok"},
        {"function run() table.insert(setmetatable({}, {__len = function() return 200001 end}), 0) end", nullptr},
        {"function run() table.remove(setmetatable({}, {__len = function() return 200000 end}), 1) return 'ok' end",
         "ok"},
        {"function run() table.remove(setmetatable({}, {__len = function() return 200001 end}), 1) end", nullptr},
        {"function run() table.insert(setmetatable({}, {__len = function() return math.maxinteger - 10 end}), 1, 0) "
         "end",
         nullptr},
        {"function run() table.remove(setmetatable({}, {__len = function() return math.maxinteger - 10 end}), 1) "
         "end",
         nullptr},
        {"function run() table.insert(setmetatable({}, {__len = function() return -3 end}), math.mininteger + 1, 0) "
         "end",
         nullptr},
        {"function run() table.remove(setmetatable({}, {__len = function() return -2 end}), math.mininteger) end",
         nullptr},
        {"function run() table.sort(setmetatable({}, {__len = function() return 2147483000 end, __index = tostring, "
         "__newindex = rawequal})) end",
         nullptr},
    };
    for (const auto& c : cases) {
        const Outcome run = run_script(c.source);
        if (c.result != nullptr) {
            EXPECT_EQ(run.outcome.result_text, c.result) << c.source << " " << failure(run);
        } else {
            EXPECT_EQ(failure(run), too_large) << c.source;
        }
        EXPECT_LT(run.seconds, 2.0) << c.source;
    }
}

// `tf` fills a text in one pass however many markers and values it has, and
// its work is the script's: the operation budget ends it like any loop.
TEST(ScriptEngine, TfFillsALongTextInOnePassWithinTheBudget) {
    const Outcome filled = run_script(
        "function run() local a = {} for i = 1, 5000 do a[i] = 1 end "
        "return tf(string.rep('{}a', 1000) .. string.rep('{a', 500000), a) == "
        "string.rep('1a', 1000) .. string.rep('{a', 500000) end");
    EXPECT_EQ(filled.outcome.result_text, "true") << failure(filled);
    EXPECT_LT(filled.seconds, 2.0);

    // Each value is written by Lua's own `tostring`, which runs no script code.
    const Outcome counted = run_script(
        "function run() local named = setmetatable({}, {__name = 'x'}) local a = {} "
        "for i = 1, 50000 do a[i] = named end return #tf(string.rep('{}', 50000), a) end",
        "run", nlohmann::json::object(), {}, [](ScriptJob& job) { job.operation_budget = 400'000; });
    EXPECT_EQ(failure(counted),
              "Arrêtée : plus de 50\u00a0000\u00a0000 opérations de calcul (boucle sans fin ?). Simplifiez le calcul.");
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), -1 if unreadable.
long status_kb(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
        }
    }
    return -1;
}

// The memory a test's scripts take at their peak, beyond what the process
// held when it was made. The lifetime peak of the process would count what
// the tests run before in the same process took (400 notices of a megabyte
// each), so the peak is reset first; where the system refuses that, the
// lifetime peak is all there is, as when each test runs in its own process.
class MemoryGrowth {
public:
    MemoryGrowth() {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5" << std::flush;
        if (clear.good()) start_kb_ = std::max(status_kb("VmRSS"), 0L);
    }
    long peak_kb() const { return status_kb("VmHWM") - start_kb_; }

private:
    long start_kb_ = 0;
};

TEST(ScriptEngine, StringsBeyondOneMegabyteAreRefusedWithoutTakingTheMemory) {
    const std::string too_large =
        "Arrêtée : string trop volumineux. Limites : chaînes de 1 Mo, tableaux de 200 000 éléments, tables de "
        "50 000 entrées.";
    const MemoryGrowth memory;
    EXPECT_EQ(failure(run_script("function run() return #string.rep('x', 2^31) end")), too_large);
    // Doubling reaches the allocator, which refuses the string before taking it.
    EXPECT_EQ(failure(run_script("function run() local s = 'x' while true do s = s .. s end end")), too_large);
    EXPECT_LE(memory.peak_kb(), 300 * 1024);
    EXPECT_EQ(run_script("function run() return #string.rep('x', 1048576) end").outcome.result_text, "1048576");
    EXPECT_EQ(failure(run_script("function run() return #string.rep('x', 1048577) end")), too_large);
    EXPECT_EQ(failure(run_script("function run() local s = string.rep('x', 1048576) "
                                 "local ok = pcall(function() return s .. 'y' end) return ok end")),
              too_large);
    EXPECT_EQ(failure(run_script("function run() local t = {} for i = 1, 20 do t[i] = string.rep('x', 100000) end "
                                 "return #table.concat(t) end")),
              too_large);
}

// What the program builds or keeps for a script stays within the limits,
// however the script loops: a text of `tf` or a line of `print` within the
// string limit, and of the log and the notices the newest lines the
// extensions log shows.
TEST(ScriptEngine, TextsAndLinesKeptForTheScriptStayBounded) {
    const std::string too_large =
        "Arrêtée : string trop volumineux. Limites : chaînes de 1 Mo, tableaux de 200 000 éléments, tables de "
        "50 000 entrées.";
    const MemoryGrowth memory;
    const Outcome printed = run_script("function run() local s = string.rep('x', 1048576) local t = {} "
                                       "for i = 1, 400 do t[i] = s end print(table.unpack(t)) end");
    EXPECT_EQ(failure(printed), too_large);
    EXPECT_TRUE(printed.log.empty());
    EXPECT_EQ(failure(run_script("function run() local s = string.rep('x', 1048576) local t = {} "
                                 "for i = 1, 400 do t[i] = s end return #tf(string.rep('{}', 400), t) end")),
              too_large);
    EXPECT_LE(memory.peak_kb(), 300 * 1024);
    EXPECT_EQ(run_script("function run() return #tf('{}', {string.rep('x', 1048576)}) end").outcome.result_text,
              "1048576");

    const Outcome many = run_script("function run() for i = 1, 100000 do notify('n' .. i) log('l' .. i) end "
                                    "print('fin') end");
    ASSERT_TRUE(many.outcome.ok) << failure(many);
    ASSERT_EQ(many.notices.size(), vq::script_output_lines);
    EXPECT_EQ(many.notices.front(), "n99601");
    EXPECT_EQ(many.notices.back(), "n100000");
    ASSERT_EQ(many.log.size(), vq::script_output_lines);
    EXPECT_EQ(many.log.front(), "l99602");
    EXPECT_EQ(many.log.back(), "fin");
}

TEST(ScriptEngine, CallsNestedBeyondTheLimitFail) {
    const char* source = "local function f(n) if n == 0 then return 0 end return 1 + f(n - 1) end "
                         "function run(p) return f(p.n) end";
    EXPECT_EQ(run_script(source, "run", {{"n", 40}}).outcome.result_text, "40");
    const Outcome deep = run_script(source, "run", {{"n", 100}});
    EXPECT_NE(failure(deep).find("stack overflow"), std::string::npos) << failure(deep);
    const Outcome caught = run_script(
        "local function f(n) return 1 + f(n + 1) end function run() pcall(f, 1) return 'fini' end");
    EXPECT_FALSE(caught.outcome.ok);
}

TEST(ScriptEngine, ValuesCrossAsJsonBothWays) {
    nlohmann::json sent;
    const Answer echo = [&](const HostRequest& request) {
        sent = request.arguments;
        return HostReply::success(request.arguments);
    };
    const nlohmann::json params = {{"entier", 3}, {"reel", 2.0}, {"vide", nlohmann::json::array()},
                                   {"objet", nlohmann::json::object()}, {"trous", {1, nullptr, 3}},
                                   {"absent", nullptr}, {"texte", "étagère"}};
    const Outcome run = run_script(
        "function run(p)\n"
        "  assert(math.type(p.entier) == 'integer' and math.type(p.reel) == 'float')\n"
        "  assert(p.absent == nil and p.trous[2] == null and #p.trous == 3)\n"
        "  local r = commande('echo', p)\n"
        "  return #r.vide .. type(r.objet) .. tostring(r.trous[2] == null)\n"
        "end",
        "run", params, echo);
    ASSERT_TRUE(run.outcome.ok) << failure(run);
    EXPECT_EQ(run.outcome.result_text, "0tabletrue");
    nlohmann::json expected = params;
    expected.erase("absent");
    EXPECT_EQ(sent, expected);
    EXPECT_TRUE(sent["entier"].is_number_integer());
    EXPECT_TRUE(sent["reel"].is_number_float());
    EXPECT_TRUE(sent["vide"].is_array());
    EXPECT_TRUE(sent["objet"].is_object());

    const Outcome plain = run_script("function run() commande('echo', {liste = {1, 2}, nom = 'a', vide = {}}) end", "run",
                                 nlohmann::json::object(), echo);
    EXPECT_EQ(sent, (nlohmann::json{{"liste", {1, 2}}, {"nom", "a"}, {"vide", nlohmann::json::object()}}));
}

TEST(ScriptEngine, ValuesThatCannotCrossGiveAScriptError) {
    struct Case {
        const char* what;
        const char* expression;
    };
    const Case cases[] = {
        {"a cyclic table", "local t = {} t.self = t return t"},
        {"a function", "return {f = print}"},
        {"invalid UTF-8", "return {nom = '\\xff\\xfe'}"},
        {"mixed keys", "return {1, 2, x = 3}"},
        {"a sparse array", "return {[1] = 1, [3] = 3}"},
    };
    for (const Case& c : cases) {
        const Outcome run = run_script(std::string("local function value() ") + c.expression +
                                   " end\nfunction run() commande('create_cabinet', value()) end");
        EXPECT_FALSE(run.outcome.ok) << c.what;
        EXPECT_TRUE(run.outcome.message.starts_with("Erreur signalée par le script, ligne 2 : cannot convert"))
            << c.what << ": " << run.outcome.message;
        EXPECT_TRUE(run.requests.empty()) << c.what;
    }
    const Outcome large = run_script("function run() local t = {} for i = 1, 200001 do t[i] = i end commande('x', {t = t}) end");
    EXPECT_TRUE(large.outcome.message.starts_with("Arrêtée : array trop volumineux")) << large.outcome.message;
    const Outcome wide = run_script(
        "function run() local t = {} for i = 1, 50001 do t['k' .. i] = i end commande('x', t) end");
    EXPECT_TRUE(wide.outcome.message.starts_with("Arrêtée : table trop volumineux")) << wide.outcome.message;
}

// A table put in many places of a value crosses once per place: its limits
// hold for the whole value as the program would receive it, and a small
// table repeated into a huge value is stopped at once, not expanded.
TEST(ScriptEngine, TheLimitsHoldForTheWholeValueThatCrosses) {
    struct Case {
        const char* what;
        const char* value;  // a script expression
        const char* stop;   // none: it crosses
    };
    const Case cases[] = {
        {"a table repeated 2^40 times",
         "(function() local a = {1} for i = 1, 40 do a = {a, a} end return {x = a} end)()",
         "Arrêtée : array trop volumineux"},
        {"a map repeated 2^20 times",
         "(function() local a = {k = 1} for i = 1, 20 do a = {l = a, r = a} end return a end)()",
         "Arrêtée : table trop volumineux"},
        {"a string repeated", "(function() local s = string.rep('x', 600000) return {a = s, b = s} end)()",
         "Arrêtée : string trop volumineux"},
        {"arrays within the limit together",
         "(function() local a = {} for i = 1, 1000 do a[i] = i end local t = {} for i = 1, 199 do t[i] = a end "
         "return {t = t} end)()",
         nullptr},
    };
    for (const Case& c : cases) {
        bool sent = false;
        const Answer echo = [&](const HostRequest&) {
            sent = true;
            return HostReply::success(nlohmann::json::object());
        };
        const Outcome run = run_script(std::string("function run() commande('echo', ") + c.value + ") end", "run",
                                       nlohmann::json::object(), echo);
        if (c.stop == nullptr) {
            EXPECT_TRUE(run.outcome.ok) << c.what << ": " << failure(run);
            EXPECT_TRUE(sent) << c.what;
        } else {
            EXPECT_TRUE(run.outcome.message.starts_with(c.stop)) << c.what << ": " << run.outcome.message;
            EXPECT_FALSE(sent) << c.what;
        }
        EXPECT_LT(run.seconds, 2.0) << c.what;
    }
}

TEST(ScriptEngine, RequestsAndTheirFailuresReachTheScript) {
    const Answer answer = [](const HostRequest& request) {
        if (request.kind == HostRequest::Kind::ProjectRead) return HostReply::success({{"name", "Cuisine"}});
        if (request.name == "refuse") return HostReply::failure("Outil « refuse » inconnu.");
        return HostReply::success(request.arguments);
    };
    const Outcome run = run_script(
        "function run()\n"
        "  local ok, message = pcall(commande, 'refuse')\n"
        "  local p = project() p.name = 'change'\n"
        "  cmd('list_materials') commande('list_materials', {})\n"
        "  return message .. ' / ' .. project().name\n"
        "end",
        "run", nlohmann::json::object(), answer);
    ASSERT_TRUE(run.outcome.ok) << failure(run);
    EXPECT_EQ(run.outcome.result_text, "Outil « refuse » inconnu. / Cuisine");
    ASSERT_EQ(run.requests.size(), 5u);
    EXPECT_EQ(run.requests[2].arguments, nlohmann::json::object());
    EXPECT_EQ(run.requests[3].arguments, run.requests[2].arguments);
    EXPECT_EQ(run.requests[3].name, "list_materials");

    const Outcome uncaught = run_script("function run()\n  commande('refuse')\nend", "run", nlohmann::json::object(), answer);
    EXPECT_EQ(failure(uncaught), "Erreur signalée par le script, ligne 2 : Outil « refuse » inconnu.");
    const Outcome wrong = run_script("function run() commande(12) end");
    EXPECT_NE(failure(wrong).find("string expected"), std::string::npos) << failure(wrong);
}

TEST(ScriptEngine, ACallAfterTheInterfaceThreadLeftFailsAtOnce) {
    auto [sender, receiver] = vq::make_channel<vq::HostRequestItem>();
    receiver.close();
    ScriptJob job;
    job.requests = std::move(sender);
    job.source = "function run() return pcall(project) and 'lu' or select(2, pcall(project)) end";
    job.script_name = "essai.lua";
    job.entry_function = "run";
    const ScriptOutcome outcome = vq::run_extension_script(std::move(job));
    EXPECT_EQ(outcome.result_text, "Commande arrêtée.");
}

TEST(ScriptEngine, TextAndNumberFunctionsFollowTheRunsLanguage) {
    struct Case {
        vq::Language language;
        const char* expression;
        const char* expected;
    };
    const Case cases[] = {
        {vq::Language::French, "tf('{} x', {3})", "3 x"},
        {vq::Language::French, "tf('{} x', {2.5})", "2,5 x"},
        {vq::Language::English, "tf('{} x', {2.5})", "2.5 x"},
        {vq::Language::French, "tf('{} x', {1234})", "1234 x"},
        {vq::Language::French, "tf('{} x', {1234.0})", "1\u00a0234 x"},
        {vq::Language::French, "tf('{} et {}', {1})", "1 et {}"},
        {vq::Language::French, "tf('{}', {1, 2})", "1"},
        {vq::Language::French, "tf('a {}', {})", "a {}"},
        {vq::Language::French, "tf('{} {}', {'{}', 'b'})", "b {}"},
        // A marker that a replacement makes with the text before it or after
        // it is the first one of the text then.
        {vq::Language::French, "tf('{{}}', {'', 'x'})", "x"},
        {vq::Language::French, "tf('{}}', {'{', 'y'})", "y"},
        {vq::Language::French, "tf('{}{}', {'{', '}', 'z'})", "z"},
        {vq::Language::French, "tf('{}', {null})", "nil"},
        {vq::Language::French, "nombre(11.884, 2)", "11,88"},
        {vq::Language::English, "nombre(11.884, 2)", "11.88"},
        {vq::Language::French, "nombre(11.884, -1)", "12"},
        {vq::Language::French, "nombre(1, 9)", "1,000000"},
        {vq::Language::French, "nombre(5, 2) == nombre(5.0, 2) and 'oui'", "oui"},
        {vq::Language::French, "t('vide')", ""},
        {vq::Language::English, "t('Inconnu de tous')", "Inconnu de tous"},
        {vq::Language::English, "t('Longueur')", "Length"},
    };
    for (const Case& c : cases) {
        const Outcome run = run_script(std::string("function run() return ") + c.expression + " end", "run",
                                   nlohmann::json::object(), {}, [&](ScriptJob& job) {
                                       job.language = c.language;
                                       job.translated_texts = {{"vide", ""}, {"Longueur", "Length"}};
                                   });
        EXPECT_EQ(run.outcome.result_text, c.expected) << c.expression << ": " << failure(run);
    }
    const Outcome output = run_script("function run() notify('') notify('fait') log('') print('a', 1, true) end");
    EXPECT_EQ(output.notices, (std::vector<std::string>{"", "fait"}));
    EXPECT_EQ(output.log, (std::vector<std::string>{"", "a\t1\ttrue"}));
}

// `null` stands for the unit value, and is written as nil is wherever the
// script writes a value; its metatable, shared by the program, stays out of
// the script's reach.
TEST(ScriptEngine, NullIsWrittenAsNilIs) {
    const Outcome run = run_script(
        "function run() print(null, nil) return tostring(null) .. ' ' .. string.format('%s', null) .. ' ' .. "
        "type(getmetatable(null)) end");
    ASSERT_TRUE(run.outcome.ok) << failure(run);
    EXPECT_EQ(run.outcome.result_text, "nil nil boolean");
    EXPECT_EQ(run.log, (std::vector<std::string>{"nil\tnil"}));
}

// A program function that a script calls through `pcall` names itself in its
// errors by the name the script used: `cmd` does what `commande` does, and
// Lua names a function called so by the first global holding it that it
// finds, in an order that changes from run to run.
TEST(ScriptEngine, AFunctionCalledThroughPcallNamesItselfAsTheScriptCalledIt) {
    const Outcome run =
        run_script("function run() return select(2, pcall(commande, 5)) .. ' / ' .. select(2, pcall(cmd, 5)) end");
    EXPECT_EQ(run.outcome.result_text,
              "bad argument #1 to 'commande' (string expected, got number) / "
              "bad argument #1 to 'cmd' (string expected, got number)")
        << failure(run);
}

// What the Debian interpreter prints for the value of `body`, run as the
// body of a function from a file named as the scripts of these tests.
std::string lua_reference(const std::string& body) {
    // A folder of this process's own: a copy of this test running beside it
    // would otherwise write, run and remove the same file.
    const vq::test::ScratchFolder scratch("lua_reference");
    const std::string script = (scratch.path() / "essai.lua").string();
    FILE* file = std::fopen(script.c_str(), "w");
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return {};
    const std::string program = "print((function()\n" + body + "\nend)())";
    std::fputs(program.c_str(), file);
    std::fclose(file);
    // Run from its folder, Lua names the chunk as the scripts are named.
    FILE* pipe = popen(("cd '" + scratch.path().string() + "' && lua5.4 essai.lua").c_str(), "r");
    EXPECT_NE(pipe, nullptr) << "lua5.4 is needed (scripts/install-deps)";
    if (pipe == nullptr) return {};
    std::string reference;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) reference += buffer;
    EXPECT_EQ(pclose(pipe), 0) << "lua5.4 is needed (scripts/install-deps)";
    if (!reference.empty() && reference.back() == '\n') reference.pop_back();
    return reference;
}

// The program's matcher gives what Lua's own gives, checked against the
// Debian interpreter.
TEST(ScriptEngine, PatternFunctionsAgreeWithLuasOwn) {
    const std::string body = R"LUA(
local out = {}
local function put(...) local t = table.pack(...) for i = 1, t.n do t[i] = tostring(t[i]) end out[#out + 1] = table.concat(t, ",") end
put(string.find("hello world", "o w"))
put(string.find("hello world", "o", 6))
put(string.find("hello", "l+"))
put(string.find("a.b", ".", 1, true))
put(string.find("abc", "", 10))
put(string.find("abc", "b", -1))
put(string.match("key = value", "(%w+)%s*=%s*(%w+)"))
put(string.match("  trim  ", "^%s*(.-)%s*$"))
put(string.match("2024-01-05", "(%d+)-(%d+)-(%d+)"))
put(string.match("hello", "()ll()"))
put(string.match("THE (quick) fox", "%((%a+)%)"))
put(string.match("f(a(b)c)d", "%b()"))
put(string.match("THE quick", "%f[%a]%a+", 4))
put(string.match("abcabc", "(abc)%1"))
put(string.match("x = [[a]]", "%[(%[?)(.-)%]%1%]"))
put(string.match("[a-z]", "[%[%]]"))
put(string.match("a-b", "[a%-]+"))
put(string.match("xyz", "^y"))
put(string.match("aaa", "a-$"))
put(string.match("aab", "a?a?b"))
put(string.match("éa", "[^%a]+"))
put(string.find("x=1, z=3", "%z"))
put(string.find("a\0b", "%z"))
put(string.match("a\0b", "%Z+"))
put(string.find("a\0b", "%f[%z]"))
put(string.find("ab", "%f[%z]"))
put(string.gsub("a\0b\0", "%z", "-"))
put(string.find("z\0", "[%z]"))
put(string.match("z\0z", "[^%z]+$"))
put(string.gsub("hello world", "o", "0"))
put(string.gsub("hello world", "(%w+)", "<%1>"))
put(string.gsub("hello", "", "-"))
put(string.gsub("abc", "%w", "%0%0", 2))
put(string.gsub("$name is $age", "%$(%w+)", {name = "Ana", age = 7}))
put(string.gsub("a b c", "%w", function(c) if c == "b" then return false end return c:upper() end))
put(string.gsub("abc", "^a", "x"))
put(string.gsub("a,b,,c", ",", ";"))
for k, v in string.gmatch("a=1, b=2", "(%w+)=(%w+)") do put(k, v) end
for w in string.gmatch("one two  three", "%a+") do put(w) end
for w in ("abc"):gmatch("") do put(w) end
put(("x"):rep(3, "-"))
put(pcall(string.find, "a", "[a"))
put(pcall(string.gsub, "a", "a", "%2"))
put(pcall(string.match, "a", "%"))
return table.concat(out, "\n")
)LUA";
    const Outcome sandbox = run_script("function run()\n" + body + "\nend");
    ASSERT_TRUE(sandbox.outcome.ok) << failure(sandbox);
    // Error messages name the same fault; Lua's own carry no position.
    EXPECT_EQ(*sandbox.outcome.result_text, lua_reference(body));
}

// The library functions that the sandbox wraps fail as they fail when the
// script calls them directly: their own errors name the function as the
// script called it and give the script's line, the errors of what they call
// stay as those raised them.
TEST(ScriptEngine, WrappedLibraryFunctionsFailWithLuasOwnMessages) {
    const std::string body = R"LUA(
local out = {}
local function put(...) local t = table.pack(...) for i = 1, t.n do t[i] = tostring(t[i]) end out[#out + 1] = table.concat(t, ",") end
put(pcall(function() table.insert(nil, 1) end))
put(pcall(function() table.insert({}, 1, 2, 3) end))
put(pcall(function() table.insert({}, 5, 2) end))
put(pcall(function() table.insert({}, "x", 2) end))
put(pcall(function() table.remove(nil) end))
put(pcall(function() table.remove({}, 5) end))
put(pcall(function() table.sort(5) end))
put(pcall(function() table.sort({3, 2, 1}, 5) end))
put(pcall(function() table.sort({3, 2, 1, 4, 5, 6}, function(a, b) return true end) end))
put(pcall(function() table.sort({1, "a"}) end))
put(pcall(function() table.sort({1, 2, 3}, function(a, b) error("comparaison") end) end))
put(pcall(function() table.move(nil, 1, 2, 1) end))
put(pcall(function() table.move({}, 1, 2, "x") end))
put(pcall(function() table.move({1, 2}, 1, 2, math.maxinteger) end))
put(pcall(function() table.move({}, 1, 2, 1, 5) end))
put(pcall(function() setmetatable(1, {}) end))
put(pcall(function() setmetatable({}, 1) end))
put(pcall(function() setmetatable(setmetatable({}, {__metatable = 1}), {}) end))
put(pcall(setmetatable, {}))
put(pcall(function() coroutine.resume(nil) end))
put(pcall(function() coroutine.close(nil) end))
put(pcall(function() coroutine.close(coroutine.running()) end))
put(pcall(function() coroutine.wrap(5) end))
put(pcall(coroutine.wrap))
put(pcall(function() coroutine.wrap(function() error("dedans") end)() end))
put(pcall(function() local f = coroutine.wrap(function() end) f() f() end))
put(pcall(function() collectgarbage("step", "x") end))
put(pcall(table.insert, nil, 1))
put(pcall(function() local t = setmetatable({}, {__index = table}) t:insert(1, 2, 3) end))
string.inserer = table.insert
put(pcall(function() ("x"):inserer(1) end))
put(xpcall(function() error("premier") end, function(m) return m.x.y end))
local calls = 0
put(xpcall(function() error("premier") end, function(m) calls = calls + 1 if calls == 1 then error("encore") end return "rendu " .. m end))
return table.concat(out, "\n")
)LUA";
    // Outside `pcall`, the run fails with the engine's own text.
    EXPECT_EQ(failure(run_script("function run()\n  table.insert(nil, 1)\nend")),
              "essai.lua:2: bad argument #1 to 'insert' (table expected, got nil)");
    const Outcome sandbox = run_script("function run()\n" + body + "\nend");
    ASSERT_TRUE(sandbox.outcome.ok) << failure(sandbox);
    EXPECT_EQ(*sandbox.outcome.result_text, lua_reference(body));
}

}  // namespace script_engine_test
