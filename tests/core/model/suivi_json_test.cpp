// The production tracking read from the tree.

#include "model/suivi_json.h"

#include <gtest/gtest.h>

#include <string>

#include "model_fixtures.h"

namespace vq {
namespace suivi_json_test {

using test::error_of;
using test::tree_of;
using Case = test::ErrorCase;

// The `pieces` member is optional and unknown members are skipped, so all five texts give the
// default tracking. In the array form the single slot is `pieces`.
TEST(SuiviJson, EmptyTracking) {
    for (const char* text : {"{}", "[]", R"({"pieces": {}})", R"([{}])", R"({"autre": 1})"}) {
        EXPECT_EQ(suivi_from_value(tree_of(text)), Suivi{}) << text;
    }
}

TEST(SuiviJson, FixtureInBothForms) {
    // Each form is moved out of the fixture once, so the loop must not visit the same key twice.
    auto fixture = test::model_fixture("suivi.json");
    for (const char* form : {"object", "array"}) {
        SCOPED_TRACE(form);
        const auto read = suivi_from_value(std::move(fixture[form]));
        ASSERT_TRUE(read) << json_error_text(read.error());
        // The four flags follow the order of the array form, with `debitee` and `chantee` first.
        const std::map<std::string, EtatPiece> expected{
            {"M1-3-2", {false, true, false, false}},
            {"M1-4-1", {false, false, false, false}},  // no step done, yet the entry is kept
            {"M10-1-1", {true, true, true, true}},
            {"M2-1-1", {true, false, true, false}},
        };
        EXPECT_EQ(read->pieces, expected);
        // Codes in byte order: M10-1-1 before M2-1-1.
        std::string order;
        // Joining the codes makes the iteration order itself visible. "M1-" comes before "M10"
        // because the hyphen sorts below the digit 0, and "M10" before "M2" because 1 sorts below
        // 2. Each code adds a space, hence the one at the end.
        for (const auto& [code, etat] : read->pieces) order += code + " ";
        EXPECT_EQ(order, "M1-3-2 M1-4-1 M10-1-1 M2-1-1 ");
    }
}

// Flags that are not given are false, whether the state is an object or a short array.
TEST(SuiviJson, PieceStates) {
    const auto read = piece_states_from_value(tree_of(R"({"M1-3-2": {"debitee": true, "chantee": true}})"));
    EXPECT_EQ(read, (std::map<std::string, EtatPiece>{{"M1-3-2", {true, true, false, false}}}));
    EXPECT_EQ(piece_states_from_value(tree_of(R"({"M1-1-1": [true, true, false, true]})")),
              (std::map<std::string, EtatPiece>{{"M1-1-1", {true, true, false, true}}}));
    // Two members are true but one flag comes out set: the other name sets nothing and raises no
    // error.
    EXPECT_EQ(piece_states_from_value(tree_of(R"({"M1-1-1": {"montee": true, "verifiee": true}})")),
              (std::map<std::string, EtatPiece>{{"M1-1-1", {false, false, false, true}}}));
    // The code is taken as written, whatever it looks like.
    EXPECT_EQ(piece_states_from_value(tree_of(R"({"": [], " m1 ": [true]})")),
              (std::map<std::string, EtatPiece>{{"", {}}, {" m1 ", {true, false, false, false}}}));
}

TEST(SuiviJson, Errors) {
    // An absent `pieces` is accepted, while null or a sequence in its place is refused. The
    // tracking may itself be an array, but with one element at most.
    const Case suivi_cases[] = {
        {"null", "invalid type: null, expected struct Suivi"},
        {R"("M1-1-1")", "invalid type: string \"M1-1-1\", expected struct Suivi"},
        {R"({"pieces": []})", "invalid type: sequence, expected a map"},
        {R"({"pieces": null})", "invalid type: null, expected a map"},
        {"[{}, {}]", "invalid length 2, expected fewer elements in array"},
        {R"({"pieces": {"M1-1-1": true}})", "invalid type: boolean `true`, expected struct EtatPiece"},
    };
    for (const Case& c : suivi_cases) EXPECT_EQ(error_of(suivi_from_value, c.text), c.message) << c.text;

    // Here the map is read without its enclosing tracking. A state may be an empty object or array
    // but not null, and a fifth flag is a surplus.
    const Case piece_cases[] = {
        {"[]", "invalid type: sequence, expected a map"},
        {"null", "invalid type: null, expected a map"},
        {R"({"M1-1-1": [true, true, true, true, true]})", "invalid length 5, expected fewer elements in array"},
        {R"({"M1-1-1": {"montee": 1}})", "invalid type: integer `1`, expected a boolean"},
        {R"({"M1-1-1": {"debitee": null}})", "invalid type: null, expected a boolean"},
        {R"({"M1-1-1": null})", "invalid type: null, expected struct EtatPiece"},
        // The first faulty member in code order stops the map, without naming its code.
        {R"({"M2-1-1": "fait", "M1-1-1": {"chantee": "oui"}})", "invalid type: string \"oui\", expected a boolean"},
    };
    for (const Case& c : piece_cases) EXPECT_EQ(error_of(piece_states_from_value, c.text), c.message) << c.text;
}

}  // namespace
}  // namespace vq
