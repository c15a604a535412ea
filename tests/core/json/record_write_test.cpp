// The writing side of the record layer: the declarations that read a record
// also write it, in declaration order, with the omission rules a field states.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "json/from.h"
#include "json/json_out.h"
#include "json/record.h"

namespace vq::test {

// The order matters twice: speed_names lists its names in the same order, and a std::map keyed by
// Speed sorts by these values, so Slow (0) comes before Careful (2).
enum class Speed : std::uint8_t { Slow, Fast, Careful };

struct Ring {
    double radius = 0;
    bool operator==(const Ring&) const = default;
};
// Holds no data, so two Dots compare equal. As the first alternative of Mark it is also what a
// default-constructed Mark holds.
struct Dot {
    bool operator==(const Dot&) const = default;
};
// Unit, fields and newtype variants.
using Mark = std::variant<Dot, Ring, double>;

// Fields with differing omission rules sit side by side here. The defaulted comparison covers them
// all, which is what lets the round-trip test compare whole items.
struct Item {
    std::string name;
    std::optional<std::string> note;     // null when absent
    std::optional<std::string> comment;  // left out when absent
    std::vector<double> limits;          // left out when empty
    bool flag = false;                   // left out when false
    double bulge = 0;                    // left out when zero
    // The omitted value differs from the default on purpose of the rule: a fresh Item has count 0
    // and writes it, and 7 is dropped by is_seven.
    std::uint32_t count = 0;             // left out when 7
    std::map<Speed, std::uint32_t> by_speed;
    std::map<std::string, double> prices;
    Mark mark;
    std::uint16_t code = 0;  // written as "one" for 1, a number otherwise

    bool operator==(const Item&) const = default;
};

struct Odd {
    std::uint16_t code = 0;
    bool operator==(const Odd&) const = default;
};

}  // namespace vq::test

namespace vq::json {

bool read_value(ValueIn& in, test::Speed& out);
// Map keys become member names of a JSON object, so Speed needs a key form besides its value form;
// by_speed relies on this pair.
bool read_key(ValueIn& in, std::string_view key, test::Speed& out);
bool read_value(ValueIn& in, test::Mark& out);
bool read_value(ValueIn& in, test::Item& out);
bool read_value(ValueIn& in, test::Odd& out);
void write_value(JsonOut& out, test::Speed in);
void write_key(JsonOut& out, test::Speed key);
void write_value(JsonOut& out, const test::Mark& in);
void write_value(JsonOut& out, const test::Item& in);
void write_value(JsonOut& out, const test::Odd& in);

namespace {

using test::Item;

// Takes the string "one" or an unsigned number. When open fails its result is passed on without a
// further message; a string such as "two" matches neither branch and ends at "bad code".
bool read_code(ValueIn& in, std::uint16_t& out) {
    Token token;
    if (!in.open(token)) return false;
    if (token.kind == ValueKind::String && token.text == "one") {
        out = 1;
        return true;
    }
    if (token.kind == ValueKind::Unsigned) {
        out = static_cast<std::uint16_t>(token.unsigned_value);
        return true;
    }
    return in.fail("bad code");
}

// Mirror of read_code: 1 becomes the string "one", while 0 is written as the number 0.
void write_code(JsonOut& out, std::uint16_t code) {
    if (code == 1) {
        out.string("one");
    } else {
        out.u64(code);
    }
}

constexpr bool is_seven(const std::uint32_t& count) { return count == 7; }

// The names come without their enumerators, so they must stay in the order Speed declares them.
constexpr auto speed_names = enumeration<test::Speed>("Slow", "Fast", "Careful");
constexpr auto ring_fields = record<test::Ring>("Ring", required<&test::Ring::radius>("radius"));
// Listed in the order of Mark's alternatives. A Dot is written as a bare string, a Ring as an
// object under "Ring" built from ring_fields, and a double directly under "Size".
constexpr auto mark_variants =
    variants<test::Mark>(unit_variant("Dot"), fields_variant<ring_fields>("Ring"), newtype_variant("Size"));

constexpr auto item_fields =
    record<Item>("Item", required<&Item::name>("name"), optional<&Item::note>("note"),
                 optional<&Item::comment>("comment").omit_if_absent(),
                 defaulted<&Item::limits>("limits").omit_if_empty(), defaulted<&Item::flag>("flag").omit_if_false(),
                 defaulted<&Item::bulge>("bulge").omit_if_zero(), defaulted<&Item::count>("count").omit_if<is_seven>(),
                 defaulted<&Item::by_speed>("by_speed"), defaulted<&Item::prices>("prices"),
                 defaulted<&Item::mark>("mark"), defaulted<&Item::code, read_code, write_code>("code"));

// A field with a reader of its own and no writer.
constexpr auto odd_fields = record<test::Odd>("Odd", required<&test::Odd::code, read_code>("code"));

}  // namespace

// These overloads tie each type to its table. They stand after the tables because their bodies
// name them.
bool read_value(ValueIn& in, test::Speed& out) { return speed_names.read(in, out); }
bool read_key(ValueIn& in, std::string_view key, test::Speed& out) { return speed_names.read_key(in, key, out); }
bool read_value(ValueIn& in, test::Mark& out) { return mark_variants.read(in, out); }
bool read_value(ValueIn& in, Item& out) { return item_fields.read(in, out); }
bool read_value(ValueIn& in, test::Odd& out) { return odd_fields.read(in, out); }
void write_value(JsonOut& out, test::Speed in) { speed_names.write(out, in); }
void write_key(JsonOut& out, test::Speed key) { speed_names.write_key(out, key); }
void write_value(JsonOut& out, const test::Mark& in) { mark_variants.write(out, in); }
void write_value(JsonOut& out, const Item& in) { item_fields.write(out, in); }
void write_value(JsonOut& out, const test::Odd& in) { odd_fields.write(out, in); }

namespace {

// Starts a new JsonOut for each call, so no text carries over from one value to the next; the type
// of value selects the write_value overload.
template <class T>
std::string compact(const T& value) {
    JsonOut out(JsonOut::Layout::Compact);
    write_value(out, value);
    return out.take();
}

TEST(RecordWrite, DeclarationOrderAndOmissionRules) {
    Item bare;
    bare.name = "a";
    bare.count = 7;
    // The note stays as null because it has no omission rule, and neither do the two maps, which
    // appear empty. The unset mark is a Dot, and code 0 goes through write_code as a number.
    EXPECT_EQ(compact(bare), R"({"name":"a","note":null,"by_speed":{},"prices":{},"mark":"Dot","code":0})");

    Item full;
    full.name = "b";
    full.note = "n";
    full.comment = "c";
    full.limits = {120, 480};
    full.flag = true;
    full.bulge = -2.5;
    full.count = 3;
    // Given out of order to show that the map's order decides: Slow is written first.
    full.by_speed = {{test::Speed::Careful, 1}, {test::Speed::Slow, 2}};
    // Strings sort by unsigned bytes: "B" is 0x42, "a" 0x61, "b" 0x62, and "é" starts with 0xC3,
    // so it comes last.
    full.prices = {{"b", 1}, {"a", 2}, {"B", 3}, {"é", 4}};
    full.mark = test::Ring{30};
    full.code = 1;
    EXPECT_EQ(compact(full),
              R"({"name":"b","note":"n","comment":"c","limits":[120.0,480.0],"flag":true,"bulge":-2.5,"count":3,)"
              R"("by_speed":{"Slow":2,"Careful":1},"prices":{"B":3.0,"a":2.0,"b":1.0,"é":4.0},)"
              R"("mark":{"Ring":{"radius":30.0}},"code":"one"})");
}

TEST(RecordWrite, ZeroIsLeftOutButNotNaN) {
    Item item;
    // Negative zero compares equal to zero, so the field is dropped along with its sign.
    item.bulge = -0.0;
    EXPECT_EQ(compact(item).find("bulge"), std::string::npos);
    // NaN is unequal to zero, so the field stays; JSON has no NaN, and null is written in its
    // place.
    item.bulge = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(compact(item).find(R"("bulge":null)"), std::string::npos);
}

TEST(RecordWrite, VariantsByTheirKind) {
    EXPECT_EQ(compact(test::Mark{test::Dot{}}), R"("Dot")");
    EXPECT_EQ(compact(test::Mark{test::Ring{2}}), R"({"Ring":{"radius":2.0}})");
    EXPECT_EQ(compact(test::Mark{600.0}), R"({"Size":600.0})");
}

// Leaves comment unset and bulge at zero, so the fields missing from the text must come back as
// their defaults for the items to be equal.
TEST(RecordWrite, WhatIsWrittenReadsBackEqual) {
    Item item;
    item.name = "plein";
    item.note = "n";
    item.limits = {1.5};
    item.flag = true;
    item.count = 9;
    item.by_speed = {{test::Speed::Fast, 4}};
    // Equality on doubles is exact, so 0.1 must be written with enough digits to give the same
    // double again.
    item.prices = {{"x", 0.1}};
    item.mark = 12.25;
    item.code = 1;
    for (const auto layout : {JsonOut::Layout::Indented, JsonOut::Layout::Compact}) {
        JsonOut out(layout);
        write_value(out, item);
        const std::string text = out.take();
        EXPECT_EQ(from_text<Item>(text), item) << text;
    }
}

// The statement runs in a child process whose error output is matched against the message.
// Googletest runs suites named with the DeathTest ending ahead of the others.
TEST(RecordWriteDeathTest, AFieldWithItsOwnReaderAndNoWriterIsAFault) {
    EXPECT_DEATH((void)compact(test::Odd{}), "`code` of struct Odd has a reader of its own but no writer");
}

}  // namespace
}  // namespace vq::json
