// Appliances, their clearances, kinds and integration read from the project's tree.

#include "model/appliance_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "model_fixtures.h"

namespace vq {
namespace appliance_json_test {

using test::error_of;
using test::tree_of;

using Case = test::ErrorCase;

// The ten members an appliance must have.
constexpr const char* required_members = R"("id": 1, "kind": "Oven", "name": "Four", "width": 600,
    "depth": 550, "height": 595, "position": [0, 850, 0], "rotation_y_deg": 0,
    "clearance": [0, 0, 0, 0, 0], "color": [0.2, 0.2, 0.2])";

// The first record is checked member by member, so a failure names the field; the second is
// compared whole against an appliance built here.
TEST(ApplianceJson, FixtureReadsFieldByField) {
    const auto read = appliances_from_value(test::model_fixture("appliances.json"));
    // The result holds either the list or an error. The ASSERT stops before the dereferences below
    // and prints the error as text.
    ASSERT_TRUE(read) << json_error_text(read.error());
    ASSERT_EQ(read->size(), 2u);

    const Appliance& dishwasher = (*read)[0];
    EXPECT_EQ(dishwasher.id, 7u);
    EXPECT_EQ(dishwasher.kind, ApplianceKind::Dishwasher);
    EXPECT_EQ(dishwasher.name, "Lave-vaisselle 60");
    EXPECT_EQ(dishwasher.width, 600);
    EXPECT_EQ(dishwasher.depth, 570);
    EXPECT_EQ(dishwasher.height, 820);
    EXPECT_EQ(dishwasher.position, (V3{1200, 0, 0}));
    EXPECT_EQ(dishwasher.rotation_y_deg, 90);
    // The order is top, back, left, right, front, so this asks for 50 behind the dishwasher and
    // 600 before it.
    EXPECT_EQ(dishwasher.clearance, (Clearances{0, 50, 0, 0, 600}));
    EXPECT_EQ(dishwasher.cutout, std::nullopt);
    // The literals carry the `f` suffix because 0.8 as a double is not equal to 0.8 as a float,
    // and the comparison is exact.
    EXPECT_EQ(dishwasher.color, (Rgb{0.8f, 0.8f, 0.8f}));
    EXPECT_FALSE(dishwasher.flush);
    EXPECT_TRUE(dishwasher.supplied);
    EXPECT_EQ(dishwasher.price, 549.9);
    EXPECT_EQ(dishwasher.purchase_price, 400);
    EXPECT_EQ(dishwasher.integration, Integration::ToutIntegrable);

    // The array form, ending after `flush`: the four later fields keep their defaults.
    Appliance hob;
    hob.id = 8;
    hob.kind = ApplianceKind::Hob;
    hob.name = "Plaque induction";
    hob.width = 600;
    hob.depth = 520;
    hob.height = 50;
    hob.position = {1800, 900, 0};
    // A negative, fractional angle must come through as it is, neither rounded nor turned into a
    // positive one.
    hob.rotation_y_deg = -45.5;
    hob.clearance = {0, 50, 0, 0, 600};
    hob.cutout = std::pair{560.0, 490.0};
    hob.color = {0.1f, 0.1f, 0.1f};
    hob.flush = true;
    // Whole equality also covers `supplied`, `price`, `purchase_price` and `integration`, which
    // were left alone when the expected hob was filled in.
    EXPECT_EQ((*read)[1], hob);
}

// An object with just the ten required members shows what each later field becomes when it is left
// out, and the shortest accepted array must then give the same result.
TEST(ApplianceJson, DefaultsOfTheOptionalTail) {
    // The explicit std::string is needed: `required_members` is a plain character pointer, and a
    // literal cannot be added to a pointer with `+`.
    const auto object = appliances_from_value(tree_of(std::string("[{") + required_members + "}]"));
    ASSERT_TRUE(object);
    const Appliance& oven = object->at(0);
    EXPECT_EQ(oven.cutout, std::nullopt);
    EXPECT_FALSE(oven.flush);
    EXPECT_FALSE(oven.supplied);
    EXPECT_EQ(oven.price, 0);
    EXPECT_EQ(oven.purchase_price, 0);
    EXPECT_EQ(oven.integration, Integration::Encastrable);

    // Eleven elements, `cutout` given as null, read like the object.
    EXPECT_EQ(appliances_from_value(tree_of(
                  R"([[1, "Oven", "Four", 600, 550, 595, [0, 850, 0], 0, [0, 0, 0, 0, 0], null, [0.2, 0.2, 0.2]]])")),
              object);
    // An empty list is valid input and gives an empty vector, not an error.
    EXPECT_EQ(appliances_from_value(tree_of("[]")), std::vector<Appliance>{});
}

// The messages are compared word for word, so rewording one in the reader means changing it here
// as well.
TEST(ApplianceJson, ApplianceErrors) {
    // A std::string copy lets the cases below put literals on either side of the members.
    const std::string members = required_members;
    // Each pair is an input and its message. Where an appended key repeats a required one, as with
    // `id` or `color`, the tree keeps the later value, so the bad one is read. In the array form
    // an absent `cutout` is passed over: nine elements stop at `color`, after ten fields, and
    // report length 10, the same as ten elements with a null. Eight elements stop at `clearance`
    // and report 8.
    const std::string cases[][2] = {
        {"{}", "invalid type: map, expected a sequence"},
        {"[true]", "invalid type: boolean `true`, expected struct Appliance"},
        {R"([{"name": "Four"}])", "missing field `id`"},
        {"[{" + members + R"(, "id": 7.0}])", "invalid type: floating point `7.0`, expected u32"},
        {"[{" + members + R"(, "id": -1}])", "invalid value: integer `-1`, expected u32"},
        {"[{" + members + R"(, "kind": "fridge"}])",
         "unknown variant `fridge`, expected one of `Fridge`, `FridgeBuiltIn`, `Freezer`, `Dishwasher`, `Oven`, "
         "`Microwave`, `Hob`, `Hood`, `Sink`, `Range`, `WashingMachine`, `Dryer`, `Other`"},
        {"[{" + members + R"(, "cutout": [560, 490, 10]}])", "invalid length 3, expected fewer elements in array"},
        {"[{" + members + R"(, "cutout": [560]}])", "invalid length 1, expected a tuple of size 2"},
        {"[{" + members + R"(, "cutout": {"w": 560}}])", "invalid type: map, expected a tuple of size 2"},
        {"[{" + members + R"(, "color": [1, 1]}])", "invalid length 2, expected an array of length 3"},
        {"[{" + members + R"(, "color": [1, 1, 1, 1]}])", "invalid length 4, expected fewer elements in array"},
        {"[{" + members + R"(, "integration": "Integrable"}])",
         "unknown variant `Integrable`, expected one of `Encastrable`, `SemiIntegrable`, `ToutIntegrable`"},
        {"[{" + members + R"(, "supplied": "oui"}])", "invalid type: string \"oui\", expected a boolean"},
        {"[{" + members + R"(, "position": [0, 850]}])", "invalid length 2, expected struct V3 with 3 elements"},
        // The array form needs eleven elements, since `color` follows `cutout`.
        {R"([[1, "Oven", "Four", 600, 550, 595, [0, 850, 0], 0, [0, 0, 0, 0, 0]]])",
         "invalid length 10, expected struct Appliance with 16 elements"},
        {R"([[1, "Oven", "Four", 600, 550, 595, [0, 850, 0], 0, [0, 0, 0, 0, 0], null]])",
         "invalid length 10, expected struct Appliance with 16 elements"},
        {R"([[1, "Oven", "Four", 600, 550, 595, [0, 850, 0], 0]])",
         "invalid length 8, expected struct Appliance with 16 elements"},
        {R"([[1, "Oven", "Four", 600, 550, 595, [0, 850, 0], 0, [0, 0, 0, 0, 0], null, [0, 0, 0], false, false, 0,
              0, "Encastrable", 0]])",
         "invalid length 17, expected fewer elements in array"},
        // One bad record among good ones fails the whole list.
        {"[{" + members + "}, {" + members + R"(, "price": null}])", "invalid type: null, expected f64"},
    };
    // The input is printed on failure because the loop itself does not say which case it is at.
    for (const auto& c : cases) EXPECT_EQ(error_of(appliances_from_value, c[0]), c[1]) << c[0];
}

TEST(ApplianceJson, KindsClearancesAndIntegration) {
    EXPECT_EQ(appliance_kind_from_value(tree_of(R"("Fridge")")), ApplianceKind::Fridge);
    // A variant without data may be written as a bare string or as an object with that one key and
    // a null value.
    EXPECT_EQ(appliance_kind_from_value(tree_of(R"({"Fridge": null})")), ApplianceKind::Fridge);
    EXPECT_EQ(appliance_kind_from_value(tree_of(R"("WashingMachine")")), ApplianceKind::WashingMachine);
    EXPECT_EQ(appliance_kind_from_value(tree_of(R"("Other")")), ApplianceKind::Other);
    EXPECT_EQ(integration_from_value(tree_of(R"("SemiIntegrable")")), Integration::SemiIntegrable);
    // Members are matched by name, so their order is free, and the unknown `note` is ignored
    // instead of failing the record.
    EXPECT_EQ(clearances_from_value(tree_of(R"({"top": 0, "back": 50, "left": 0, "right": 0, "front": 600,
                                                "note": "x"})")),
              (Clearances{0, 50, 0, 0, 600}));
    // Without names the position decides: the second element is the back and the fifth the front.
    EXPECT_EQ(clearances_from_value(tree_of("[0, 50, 0, 0, 600]")), (Clearances{0, 50, 0, 0, 600}));

    // Variant names must match exactly; a French label is refused. An object needs exactly one
    // key, so none and two give the same message, and the key's value has to be null.
    const Case kinds[] = {
        {R"("Réfrigérateur")",
         "unknown variant `Réfrigérateur`, expected one of `Fridge`, `FridgeBuiltIn`, `Freezer`, `Dishwasher`, `Oven`, "
         "`Microwave`, `Hob`, `Hood`, `Sink`, `Range`, `WashingMachine`, `Dryer`, `Other`"},
        {R"({"Fridge": 1})", "invalid type: integer `1`, expected unit"},
        {R"({"Fridge": null, "Oven": null})", "invalid value: map, expected map with a single key"},
        {"{}", "invalid value: map, expected map with a single key"},
        {"3", "invalid type: integer `3`, expected string or map"},
    };
    for (const Case& c : kinds) EXPECT_EQ(error_of(appliance_kind_from_value, c.text), c.message) << c.text;

    // Absent fields are reported in declaration order, so `{}` names `top`. All five are required
    // in both forms, and a number written as a string is not converted.
    const Case clearances[] = {
        {R"({"top": 0, "back": 50, "left": 0, "right": 0})", "missing field `front`"},
        {"{}", "missing field `top`"},
        {"[0, 50, 0, 0]", "invalid length 4, expected struct Clearances with 5 elements"},
        {"[0, 50, 0, 0, 600, 0]", "invalid length 6, expected fewer elements in array"},
        {R"({"top": 0, "back": "50", "left": 0, "right": 0, "front": 0})", "invalid type: string \"50\", expected f64"},
        {"null", "invalid type: null, expected struct Clearances"},
    };
    for (const Case& c : clearances) EXPECT_EQ(error_of(clearances_from_value, c.text), c.message) << c.text;
}

}  // namespace
}  // namespace vq
