// The string library's pattern functions on the program's own matcher. Lua's
// matcher backtracks inside one C call, out of reach of the count hook, so a
// pattern such as string.rep("a?", 40) .. string.rep("a", 40) could hold the
// script thread for hours; this one follows Lua's pattern rules and counts its
// steps as operations, so the stop flag, the time limit and the budget end it
// like any loop.

#include <cctype>
#include <cstring>
#include <lua.hpp>
#include <string_view>

#include "app/plugins/script_engine.h"

namespace vq {

namespace script_patterns_detail {

// Size of the array in `Matcher`; `start_capture` refuses a further '(' before it would write past
// the end.
constexpr int max_captures = 32;
// Bounds the nested calls of `match`, so that a long pattern raises an error instead of exhausting
// the C stack.
constexpr int max_match_depth = 200;
constexpr std::uint32_t steps_per_operation = 1024;
// The two markers are negative so that they can share `Capture::length` with real lengths, which
// are zero or more.
constexpr std::ptrdiff_t capture_unfinished = -1;
constexpr std::ptrdiff_t capture_position = -2;
constexpr char escape = '%';

// A group of the pattern: where it starts in the text and its length, or one of the two markers
// above. The text is pointed to, not copied.
struct Capture {
    const char* init = nullptr;
    std::ptrdiff_t length = 0;
};

// The state of one matching job over one text and one pattern. The pattern must be followed by a
// zero byte, as Lua's strings are, because several tests read the byte at `pattern_end`. Members
// should stay free of destructors: a raised Lua error may leave by longjmp and skip them.
struct Matcher {
    lua_State* L;
    ScriptEngine& engine;
    const char* source;
    const char* source_end;
    const char* pattern_end;
    int depth = max_match_depth;
    int level = 0;
    std::uint32_t steps = 0;
    Capture captures[max_captures];

    // Needed before each new start position. `captures` keeps its old entries, which do no harm
    // since only those below `level` are read; `steps` runs on, so that many short attempts still
    // add up to a count.
    void reset() {
        level = 0;
        depth = max_match_depth;
    }

    // At the 1024th step the engine takes its count, and that call may raise a stop instead of
    // returning.
    void step() {
        if (++steps == steps_per_operation) {
            steps = 0;
            engine.count_operations(L);
        }
    }

    // The text goes through "%s" because messages such as "ends with '%'" hold a percent sign that
    // `luaL_error` would otherwise read as a format.
    [[noreturn]] void fail(const char* text) {
        luaL_error(L, "%s", text);
        __builtin_unreachable();
    }

    // `c` must be a byte value from 0 to 255, as the <cctype> functions require. An upper-case
    // letter inverts its class: '%D' on '5' finds a digit and answers false. A character that
    // names no class stands for itself, so '%.' matches only a dot.
    static bool class_matches(int c, int class_letter) {
        bool result;
        switch (std::tolower(class_letter)) {
            case 'a': result = std::isalpha(c) != 0; break;
            case 'c': result = std::iscntrl(c) != 0; break;
            case 'd': result = std::isdigit(c) != 0; break;
            case 'g': result = std::isgraph(c) != 0; break;
            case 'l': result = std::islower(c) != 0; break;
            case 'p': result = std::ispunct(c) != 0; break;
            case 's': result = std::isspace(c) != 0; break;
            case 'u': result = std::isupper(c) != 0; break;
            case 'w': result = std::isalnum(c) != 0; break;
            case 'x': result = std::isxdigit(c) != 0; break;
            case 'z': result = c == 0; break;  // the zero byte, a class Lua deprecates but keeps
            default: return class_letter == c;
        }
        return std::isupper(class_letter) != 0 ? !result : result;
    }

    // The end of the single-character class at `p`.
    const char* class_end(const char* p) {
        const char c = *p++;
        if (c == escape) {
            if (p == pattern_end) fail("malformed pattern (ends with '%')");
            return p + 1;
        }
        if (c == '[') {
            if (*p == '^') ++p;
            // The body runs before ']' is tested, so a ']' right after '[' or '[^' is a member of
            // the set: '[]]' is a complete set holding ']', while '[]' fails as unclosed.
            do {
                if (p == pattern_end) fail("malformed pattern (missing ']')");
                const char d = *p++;
                // Skips the escaped character, so that the ']' of '%]' does not end the set.
                if (d == escape && p < pattern_end) ++p;
            } while (*p != ']');
            return p + 1;
        }
        return p;
    }

    // `p` at the '[' of a set whose ']' is at `last`.
    static bool set_matches(int c, const char* p, const char* last) {
        bool wanted = true;
        if (*(p + 1) == '^') {
            wanted = false;
            ++p;
        }
        // The first member that fits decides. For '[^0-9]', `wanted` is false: '5' lies in the
        // range and gives false, while 'x' runs through to the end and gives true.
        while (++p < last) {
            if (*p == escape) {
                ++p;
                if (class_matches(c, static_cast<unsigned char>(*p))) return wanted;
            } else if (*(p + 1) == '-' && p + 2 < last) {
                p += 2;
                if (static_cast<unsigned char>(*(p - 2)) <= c && c <= static_cast<unsigned char>(*p)) return wanted;
            } else if (static_cast<unsigned char>(*p) == c) {
                return wanted;
            }
        }
        return !wanted;
    }

    bool single_matches(const char* s, const char* p, const char* ep) const {
        // No single character matches at the end of the text, not even '.' or a set that excludes
        // everything; this also stops the loops of `max_expand` and `min_expand`.
        if (s >= source_end) return false;
        const int c = static_cast<unsigned char>(*s);
        switch (*p) {
            case '.': return true;
            case escape: return class_matches(c, static_cast<unsigned char>(*(p + 1)));
            case '[': return set_matches(c, p, ep - 1);
            default: return static_cast<unsigned char>(*p) == c;
        }
    }

    // `p` is at the two delimiters after '%b'. With '()' on "(a(b)c)" the count goes 1, 2, 1, 0,
    // and the result is the position after the last ')'. Returns null when the text ends before
    // the count reaches zero.
    const char* match_balance(const char* s, const char* p) {
        if (p >= pattern_end - 1) fail("malformed pattern (missing arguments to '%b')");
        if (s >= source_end || *s != *p) return nullptr;
        const char open = *p, close = *(p + 1);
        int count = 1;
        while (++s < source_end) {
            step();
            // The closing delimiter is tested first, so that equal delimiters work: '%b||' on
            // "|a|" ends at the second bar rather than nesting deeper.
            if (*s == close) {
                if (--count == 0) return s + 1;
            } else if (*s == open) {
                ++count;
            }
        }
        return nullptr;
    }

    // Greedy repetition: takes as many characters as fit, then gives them back one at a time until
    // the rest of the pattern matches. For 'a*ab' on "aaab" it takes three, finds no 'a' left for
    // 'ab', gives one back and succeeds. The count may fall to zero, so for '+' the caller passes
    // `s + 1`, having matched one character already.
    const char* max_expand(const char* s, const char* p, const char* ep) {
        std::ptrdiff_t count = 0;
        while (single_matches(s + count, p, ep)) {
            ++count;
            step();
        }
        while (count >= 0) {
            if (const char* end = match(s + count, ep + 1)) return end;
            --count;
        }
        return nullptr;
    }

    // Lazy repetition: tries the rest of the pattern first and takes one more character only when
    // that fails. It needs no `step` of its own, as each turn calls `match`, which counts one.
    const char* min_expand(const char* s, const char* p, const char* ep) {
        for (;;) {
            if (const char* end = match(s, ep + 1)) return end;
            if (!single_matches(s, p, ep)) return nullptr;
            ++s;
        }
    }

    const char* start_capture(const char* s, const char* p, std::ptrdiff_t what) {
        if (level >= max_captures) fail("too many captures");
        captures[level].init = s;
        captures[level].length = what;
        // The group must be on record before the rest is matched, since its ')' is handled inside
        // that call. A failure takes it off again, so that a caller trying another length finds
        // the captures as they were.
        ++level;
        const char* end = match(s, p);
        if (end == nullptr) --level;
        return end;
    }

    const char* end_capture(const char* s, const char* p) {
        int open = -1;
        // The search runs backwards because a ')' closes the innermost open group: in '(a(b))' the
        // first ')' closes group 2 and the second group 1.
        for (int i = level - 1; i >= 0; --i) {
            if (captures[i].length == capture_unfinished) {
                open = i;
                break;
            }
        }
        if (open < 0) fail("invalid pattern capture");
        captures[open].length = s - captures[open].init;
        const char* end = match(s, p);
        // Reopens the group, so that another attempt to match its content can close it at a
        // different place.
        if (end == nullptr) captures[open].length = capture_unfinished;
        return end;
    }

    // Turns the digit of a back reference into an index: '1' gives 0. '%0', a group not yet begun
    // and one still open, as in '(a%1)', all raise an error.
    int checked_capture(int letter) {
        const int index = letter - '1';
        if (index < 0 || index >= level || captures[index].length == capture_unfinished) {
            luaL_error(L, "invalid capture index %%%d", index + 1);
        }
        return index;
    }

    const char* match_capture(const char* s, int letter) {
        const int index = checked_capture(letter);
        // The marker of a position capture, -2, becomes a huge size here, so a back reference to
        // one fails the length test and never matches.
        const auto length = static_cast<std::size_t>(captures[index].length);
        if (static_cast<std::size_t>(source_end - s) >= length &&
            std::memcmp(captures[index].init, s, length) == 0) {
            return s + length;
        }
        return nullptr;
    }

    // Matches the pattern from `p` on against the text at `s`; returns the end of the match or
    // null. Plain characters advance in the loop, while groups and repetitions call back into this
    // method for the rest of the pattern, which is what allows backtracking. Each return must give
    // back the level of `depth` taken at the top, or later attempts would run out early; only a
    // raised error may skip that.
    const char* match(const char* s, const char* p) {
        if (depth-- == 0) fail("pattern too complex");
        step();
        while (p != pattern_end) {
            switch (*p) {
                case '(':
                    // An empty pair '()' captures the position alone, so its ')' is skipped here
                    // and never reaches `end_capture`.
                    if (*(p + 1) == ')') {
                        s = start_capture(s, p + 2, capture_position);
                    } else {
                        s = start_capture(s, p + 1, capture_unfinished);
                    }
                    ++depth;
                    return s;
                case ')':
                    s = end_capture(s, p + 1);
                    ++depth;
                    return s;
                case '$':
                    // Only a '$' that ends the pattern is an anchor; elsewhere it goes on below as
                    // an ordinary character.
                    if (p + 1 == pattern_end) {
                        ++depth;
                        return s == source_end ? s : nullptr;
                    }
                    break;
                case escape:
                    if (*(p + 1) == 'b') {
                        s = match_balance(s, p + 2);
                        if (s == nullptr) {
                            ++depth;
                            return nullptr;
                        }
                        // Passes '%b' and its two delimiters; `match_balance` has checked that
                        // both exist.
                        p += 4;
                        continue;
                    }
                    if (*(p + 1) == 'f') {
                        p += 2;
                        if (*p != '[') fail("missing '[' after '%f' in pattern");
                        const char* ep = class_end(p);
                        // A frontier consumes no text: it holds where the previous character is
                        // outside the set and the current one inside. Both ends of the text count
                        // as a zero byte, so '%f[%w]' can hold at the very start, and '%f[%W]' at
                        // the very end.
                        const int previous = s == source ? 0 : static_cast<unsigned char>(*(s - 1));
                        const int current = s < source_end ? static_cast<unsigned char>(*s) : 0;
                        if (!set_matches(previous, p, ep - 1) && set_matches(current, p, ep - 1)) {
                            p = ep;
                            continue;
                        }
                        ++depth;
                        return nullptr;
                    }
                    if (std::isdigit(static_cast<unsigned char>(*(p + 1))) != 0) {
                        s = match_capture(s, static_cast<unsigned char>(*(p + 1)));
                        if (s == nullptr) {
                            ++depth;
                            return nullptr;
                        }
                        p += 2;
                        continue;
                    }
                    break;
                default: break;
            }
            // Reached by each `break` of the switch above: `p` is at a single-character class,
            // possibly followed by a repetition sign at `ep`.
            const char* ep = class_end(p);
            if (!single_matches(s, p, ep)) {
                // These three signs accept zero occurrences, so a character that does not fit only
                // skips the item; with '+' or no sign the match fails.
                if (*ep == '*' || *ep == '?' || *ep == '-') {
                    p = ep + 1;
                    continue;
                }
                ++depth;
                return nullptr;
            }
            switch (*ep) {
                case '?':
                    // Tries with the optional character first; when the rest then fails, the loop
                    // goes on without it from the same `s`.
                    if (const char* end = match(s + 1, ep + 1)) {
                        ++depth;
                        return end;
                    }
                    p = ep + 1;
                    continue;
                case '+': s = max_expand(s + 1, p, ep); break;
                case '*': s = max_expand(s, p, ep); break;
                case '-': s = min_expand(s, p, ep); break;
                default:
                    ++s;
                    p = ep;
                    continue;
            }
            ++depth;
            return s;
        }
        ++depth;
        return s;
    }

    // `s` and `e` bound the whole match, which stands in for the first capture when the pattern
    // has none; so '%1' in a replacement works without any group.
    void push_capture(int i, const char* s, const char* e) {
        if (i >= level) {
            if (i != 0) luaL_error(L, "invalid capture index %%%d", i + 1);
            lua_pushlstring(L, s, static_cast<std::size_t>(e - s));
            return;
        }
        const std::ptrdiff_t length = captures[i].length;
        if (length == capture_unfinished) fail("unfinished capture");
        if (length == capture_position) {
            // Positions count from 1, as in Lua: '()' matched at the third character gives 3.
            lua_pushinteger(L, captures[i].init - source + 1);
        } else {
            lua_pushlstring(L, captures[i].init, static_cast<std::size_t>(length));
        }
    }

    // The captures, or the whole match when the pattern has none and `s` is given.
    int push_captures(const char* s, const char* e) {
        // `find` passes a null `s` because it has already pushed the bounds, and so adds nothing
        // when the pattern has no captures.
        const int count = (level == 0 && s != nullptr) ? 1 : level;
        // A C function is given 20 free stack slots, fewer than the 32 captures a pattern may
        // have.
        luaL_checkstack(L, count, "too many captures");
        for (int i = 0; i < count; ++i) push_capture(i, s, e);
        return count;
    }
};

// The matcher only points into both strings, so they must stay on the stack or in upvalues while
// it is used. A leading '^' must be removed beforehand where it is meant as an anchor.
Matcher make_matcher(lua_State* L, std::string_view source, std::string_view pattern) {
    return Matcher{L, ScriptEngine::of(L), source.data(), source.data() + source.size(),
                   pattern.data() + pattern.size(), max_match_depth, 0, 0, {}};
}

// A number is converted to a string in its stack slot, which keeps the viewed bytes alive as long
// as the slot holds it.
std::string_view check_text(lua_State* L, int index) {
    std::size_t length = 0;
    const char* data = luaL_checklstring(L, index, &length);
    return {data, length};
}

// Gives a position counted from 1, at least 1 but possibly beyond the text, which callers must
// check. Negative ones count from the end: -2 with length 5 gives 4, the unsigned sum wrapping
// round to the right value; -9 gives 1.
std::size_t start_position(lua_Integer position, std::size_t length) {
    if (position > 0) return static_cast<std::size_t>(position);
    if (position == 0) return 1;
    if (position < -static_cast<lua_Integer>(length)) return 1;
    return length + static_cast<std::size_t>(position) + 1;
}

bool has_specials(std::string_view pattern) {
    return pattern.find_first_of("^$*+?.([%-") != std::string_view::npos;
}

int find_or_match(lua_State* L, bool find) {
    const std::string_view text = check_text(L, 1);
    std::string_view pattern = check_text(L, 2);
    const std::size_t init = start_position(luaL_optinteger(L, 3, 1), text.size()) - 1;
    if (init > text.size()) {
        luaL_pushfail(L);
        return 1;
    }
    if (find && (lua_toboolean(L, 4) != 0 || !has_specials(pattern))) {
        const std::size_t at = text.find(pattern, init);
        if (at == std::string_view::npos) {
            luaL_pushfail(L);
            return 1;
        }
        lua_pushinteger(L, static_cast<lua_Integer>(at + 1));
        // The end is inclusive: "ll" in "hello" is found at offset 2 and gives 3 and 4. An empty
        // pattern gives an end one below its start.
        lua_pushinteger(L, static_cast<lua_Integer>(at + pattern.size()));
        return 2;
    }
    const bool anchored = !pattern.empty() && pattern.front() == '^';
    if (anchored) pattern.remove_prefix(1);
    Matcher matcher = make_matcher(L, text, pattern);
    const char* s = text.data() + init;
    do {
        matcher.reset();
        matcher.step();
        if (const char* e = matcher.match(s, pattern.data())) {
            if (find) {
                lua_pushinteger(L, s - text.data() + 1);
                lua_pushinteger(L, e - text.data());
                return matcher.push_captures(nullptr, nullptr) + 2;
            }
            return matcher.push_captures(s, e);
        }
    } while (s++ < matcher.source_end && !anchored);
    luaL_pushfail(L);
    return 1;
}

int script_find(lua_State* L) { return find_or_match(L, true); }
int script_match(lua_State* L) { return find_or_match(L, false); }

// Upvalues: the text, the pattern, the next start and the end of the last
// match (-1 before the first).
int gmatch_next(lua_State* L) {
    const std::string_view text = check_text(L, lua_upvalueindex(1));
    const std::string_view pattern = check_text(L, lua_upvalueindex(2));
    auto start = static_cast<std::size_t>(lua_tointeger(L, lua_upvalueindex(3)));
    const lua_Integer last = lua_tointeger(L, lua_upvalueindex(4));
    Matcher matcher = make_matcher(L, text, pattern);
    for (const char* s = text.data() + start; s <= matcher.source_end; ++s) {
        matcher.reset();
        matcher.step();
        const char* e = matcher.match(s, pattern.data());
        // An empty match right where the last match ended is refused. With '%a*' on "ab", the
        // first call gives "ab" ending at 2; the next finds only the empty match at 2 and the
        // iteration ends.
        if (e != nullptr && e - text.data() != last) {
            lua_pushinteger(L, e - text.data());
            // Both upvalues take the end of this match: one as the next start, the other as the
            // end to refuse.
            lua_copy(L, -1, lua_upvalueindex(3));
            lua_replace(L, lua_upvalueindex(4));
            return matcher.push_captures(s, e);
        }
    }
    return 0;
}

int script_gmatch(lua_State* L) {
    const std::string_view text = check_text(L, 1);
    check_text(L, 2);
    std::size_t init = start_position(luaL_optinteger(L, 3, 1), text.size()) - 1;
    // A start beyond the end is kept just outside the text, so that `gmatch_next` finds nothing,
    // not even an empty match.
    if (init > text.size()) init = text.size() + 1;
    // Leaves exactly the text and the pattern, which with the two integers below become the four
    // upvalues in the order `gmatch_next` expects.
    lua_settop(L, 2);
    lua_pushinteger(L, static_cast<lua_Integer>(init));
    lua_pushinteger(L, -1);
    lua_pushcclosure(L, gmatch_next, 4);
    return 1;
}

void add_replacement_text(Matcher& matcher, luaL_Buffer& buffer, const char* s, const char* e) {
    lua_State* L = matcher.L;
    std::size_t length = 0;
    // Converts a number given as replacement to a string in place; `kind` was read before and is
    // not affected.
    const char* replacement = lua_tolstring(L, 3, &length);
    const char* end = replacement + length;
    for (const char* p = replacement; p < end; ++p) {
        if (*p != escape) {
            luaL_addchar(&buffer, *p);
            continue;
        }
        ++p;
        if (p < end && *p == escape) {
            luaL_addchar(&buffer, escape);
        } else if (p < end && std::isdigit(static_cast<unsigned char>(*p)) != 0) {
            if (*p == '0') {
                luaL_addlstring(&buffer, s, static_cast<std::size_t>(e - s));
            } else {
                matcher.push_capture(*p - '1', s, e);
                // A position capture is an integer, so it is turned into text; the original
                // beneath is removed, because the buffer needs the stack back at its level after
                // the value is added.
                luaL_tolstring(L, -1, nullptr);
                lua_remove(L, -2);
                luaL_addvalue(&buffer);
            }
        } else {
            luaL_error(L, "invalid use of '%c' in replacement string", escape);
        }
    }
}

// Adds the replacement of one match; whether it changed the text.
bool add_replacement(Matcher& matcher, luaL_Buffer& buffer, const char* s, const char* e, int kind) {
    lua_State* L = matcher.L;
    if (kind == LUA_TFUNCTION) {
        lua_pushvalue(L, 3);
        const int count = matcher.push_captures(s, e);
        lua_call(L, count, 1);
    } else if (kind == LUA_TTABLE) {
        // The key is the first capture, or the whole match when there are no groups.
        matcher.push_capture(0, s, e);
        lua_gettable(L, 3);
    } else {
        add_replacement_text(matcher, buffer, s, e);
        return true;
    }
    // Nil or false from the function or table keeps the matched text as it was.
    if (lua_toboolean(L, -1) == 0) {
        lua_pop(L, 1);
        luaL_addlstring(&buffer, s, static_cast<std::size_t>(e - s));
        return false;
    }
    if (lua_isstring(L, -1) == 0) return luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1)) != 0;
    luaL_addvalue(&buffer);
    return true;
}

int script_gsub(lua_State* L) {
    const std::string_view text = check_text(L, 1);
    std::string_view pattern = check_text(L, 2);
    const int kind = lua_type(L, 3);
    // The default allows one replacement per character and one at the end: an empty pattern on
    // "abc" matches 4 times. A limit of zero or less leaves the text untouched with a count of 0.
    const lua_Integer most = luaL_optinteger(L, 4, static_cast<lua_Integer>(text.size()) + 1);
    luaL_argexpected(L, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE,
                     3, "string/function/table");
    const bool anchored = !pattern.empty() && pattern.front() == '^';
    if (anchored) pattern.remove_prefix(1);
    Matcher matcher = make_matcher(L, text, pattern);
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    const char* s = text.data();
    const char* last = nullptr;
    lua_Integer count = 0;
    bool changed = false;
    while (count < most) {
        matcher.reset();
        matcher.step();
        const char* e = matcher.match(s, pattern.data());
        // A match ending where the last one did is an empty one at the same place. It is passed
        // over by copying one character, or by stopping at the end, so the loop always advances.
        if (e != nullptr && e != last) {
            ++count;
            // The call stands before `||` so that it runs even when an earlier match has already
            // changed the text.
            changed = add_replacement(matcher, buffer, s, e, kind) || changed;
            s = last = e;
        } else if (s < matcher.source_end) {
            luaL_addchar(&buffer, *s++);
        } else {
            break;
        }
        if (anchored) break;
    }
    if (!changed) {
        lua_pushvalue(L, 1);
    } else {
        // Adds what follows the last position handled, which is left over after an anchored
        // pattern or a reached limit.
        luaL_addlstring(&buffer, s, static_cast<std::size_t>(matcher.source_end - s));
        luaL_pushresult(&buffer);
    }
    lua_pushinteger(L, count);
    return 2;
}

}  // namespace script_patterns_detail

void install_script_patterns(lua_State* L) {
    using namespace script_patterns_detail;
    // The string library must already be open: its table is changed in place, so its other
    // functions stay and method calls such as `s:find(p)` reach the new ones too.
    lua_getglobal(L, LUA_STRLIBNAME);
    const luaL_Reg functions[] = {
        {"find", script_find}, {"match", script_match}, {"gmatch", script_gmatch}, {"gsub", script_gsub}, {nullptr, nullptr}};
    luaL_setfuncs(L, functions, 0);
    lua_pop(L, 1);
}

}  // namespace vq
