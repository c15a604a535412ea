/*
 * Pins the business rule table against a second copy written out by hand, then checks how rules
 * are looked up, changed, reset and validated on a HardwareLibrary. A key leads to a rule, to a
 * field inside the library and to a default value. Changes go through set_business_rule, which
 * refuses a value out of bounds or one that leaves a minimum above its maximum, while resets write
 * defaults without that check. Most tests start from default_hardware_library and alter their own
 * copy, so no state passes from one to the next.
 */
#include "bilan/business_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "../no_break_space.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "model/default_catalogue.h"
#include "model/hardware.h"

namespace vq::business_rules_test {

using test::nbsp;

// The member function reaches the field by plain C++ access, without going through the key, so the
// lookup by key can be compared with something independent of it.
struct RuleCase {
    std::string_view key;
    double& (*member)(HardwareLibrary&);
    double default_value;
};

// Pastes a nested member path into a lambda. It captures nothing, which is what allows it to
// convert to the plain function pointer held by RuleCase.
#define MEMBER(path) [](HardwareLibrary& h) -> double& { return h.path; }
// The rule table's record, member and default columns, in table order.
const RuleCase table[] = {
    {"portee.fleche", MEMBER(shelf_spans.deflection), 200},
    {"portee.mdf", MEMBER(shelf_spans.mdf_factor), 1.05},
    {"portee.contreplaque", MEMBER(shelf_spans.plywood_factor), 1.2},
    {"portee.massif", MEMBER(shelf_spans.wood_factor), 1.3},
    {"portee.raidisseur", MEMBER(shelf_spans.stiffener_factor), 1.25},
    {"portee.erreur", MEMBER(shelf_spans.error_ratio), 1.3},
    {"poids.porte_lourde", MEMBER(hinge_chart.heavy_door), 25},
    {"poids.poignees", MEMBER(hinge_chart.handle_kg), 0.2},
    {"poids.pas_charniere", MEMBER(hinge_chart.weight_step), 5},
    {"charniere.porte_large", MEMBER(hinge_chart.wide_door), 600},
    {"charniere.porte_haute", MEMBER(hinge_chart.tall_door), 2000},
    {"charniere.pas_hauteur", MEMBER(hinge_chart.height_step), 400},
    {"charniere.grille", MEMBER(hinge_chart.grid_pitch), 32},
    {"electro.evier_eau", MEMBER(seuils_implantation.evier_eau_max), 1500},
    {"electro.lave_vaisselle_evier", MEMBER(seuils_implantation.lave_vaisselle_evier_max), 1200},
    {"electro.hotte_min", MEMBER(seuils_implantation.hotte_min), 650},
    {"electro.hotte_max", MEMBER(seuils_implantation.hotte_max), 750},
    {"electro.plan_cote_plaque", MEMBER(seuils_implantation.plan_cote_plaque_min), 300},
    {"electro.ventilation_plaque", MEMBER(seuils_implantation.ventilation_sous_plaque), 20},
    {"electro.froid_four", MEMBER(seuils_implantation.isolation_froid_four), 50},
    {"electro.triangle_min", MEMBER(seuils_implantation.triangle_min), 4000},
    {"electro.triangle_max", MEMBER(seuils_implantation.triangle_max), 7000},
    {"electro.plaque_fenetre", MEMBER(seuils_implantation.plaque_fenetre_recul), 700},
    {"fixation.anti_basculement", MEMBER(seuils_fixation.anti_basculement), 1500},
    {"fixation.elancement", MEMBER(seuils_fixation.elancement), 2},
    {"fixation.ecart_vis_rail", MEMBER(seuils_fixation.ecart_vis_rail), 400},
    {"ergonomie.taille", MEMBER(ergonomie.taille), 1700},
    {"ergonomie.coef_plan", MEMBER(ergonomie.coef_plan), 0.55},
    {"ergonomie.tolerance_plan", MEMBER(ergonomie.tolerance_plan), 50},
    {"ergonomie.prise_min", MEMBER(ergonomie.prise_facile_min), 700},
    {"ergonomie.prise_max", MEMBER(ergonomie.prise_facile_max), 1500},
    {"ergonomie.etagere_haute", MEMBER(ergonomie.etagere_haute_max), 1900},
    {"ergonomie.tiroir_bas", MEMBER(ergonomie.tiroir_bas_min), 150},
};
#undef MEMBER

// Keys must match in full: another case, a trailing space, a group name alone or an empty key
// finds nothing. The default is then 0, which no rule in the table above has as its own default.
TEST(BusinessRuleTable, ExactKeysOnly) {
    const BusinessRule* mdf = find_rule("portee.mdf");
    ASSERT_NE(mdf, nullptr);
    // Compares addresses: the lookup returns the table's own entry, here the second row, and not a
    // copy of it.
    EXPECT_EQ(mdf, &business_rules()[1]);
    EXPECT_EQ(mdf->label, "Coefficient de portée du MDF");
    EXPECT_EQ(mdf->unit, "×");
    EXPECT_EQ(mdf->min, 0.3);
    EXPECT_EQ(mdf->max, 3);
    for (const char* unknown : {"Portee.mdf", "portee.mdf ", "portee", ""}) {
        EXPECT_EQ(find_rule(unknown), nullptr) << unknown;
        HardwareLibrary library;
        EXPECT_EQ(rule_field_by_key(library, unknown), nullptr) << unknown;
        EXPECT_EQ(default_rule_value(unknown), 0) << unknown;
    }
    EXPECT_EQ(rule_group_word(find_rule("ergonomie.tiroir_bas")->group), "ergonomics");
    EXPECT_EQ(rule_group_title(find_rule("electro.froid_four")->group), "Distances de l'électroménager");
}

TEST(BusinessRuleTable, KeysPrefixedByTheirGroup) {
    // Indexed by the numeric value of the rule's group, so the order must follow that enumeration.
    // A new group needs its prefix added here at the matching place, or the lookup below reads
    // past the end.
    const char* prefixes[] = {"portee.", "poids.", "charniere.", "electro.", "fixation.", "ergonomie."};
    std::set<std::string_view> keys;
    for (const BusinessRule& rule : business_rules()) {
        // insert reports false in second when the key is already present, which is how a duplicate
        // shows up.
        EXPECT_TRUE(keys.insert(rule.key).second) << rule.key;
        EXPECT_TRUE(rule.key.starts_with(prefixes[static_cast<int>(rule.group)])) << rule.key;
    }
}

TEST(BusinessRuleTable, EachKeyReachesItsOwnMemberAndDefault) {
    HardwareLibrary library = default_hardware_library();
    // Has to stop the test on a mismatch, because the loop uses one index for both tables.
    ASSERT_EQ(business_rules().size(), std::size(table));
    for (std::size_t i = 0; i < std::size(table); ++i) {
        const RuleCase& c = table[i];
        EXPECT_EQ(business_rules()[i].key, c.key);
        EXPECT_EQ(default_rule_value(c.key), c.default_value) << c.key;
        double* field = rule_field_by_key(library, c.key);
        ASSERT_NE(field, nullptr) << c.key;
        // Compares addresses and not values, because several rules share a default: portee.massif
        // and portee.erreur are both 1.3, so a key wired to the wrong one of them would still read
        // correctly.
        EXPECT_EQ(field, &c.member(library)) << c.key;
    }
}

TEST(BusinessRuleTable, ResetPutsBackDefaultsInTableOrder) {
    HardwareLibrary library = default_hardware_library();
    // Moves every rule off its default by the same amount, which keeps each minimum below its
    // maximum: the hood pair becomes 650.5 and 750.5. Any field that a reset misses then shows up
    // by its extra half.
    for (const RuleCase& c : table) c.member(library) = c.default_value + 0.5;  // stays consistent
    reset_business_rules(library, "electro.hotte_max");
    EXPECT_EQ(library.seuils_implantation.hotte_max, 750);
    // Resetting one key leaves its partner in the pair untouched.
    EXPECT_EQ(library.seuils_implantation.hotte_min, 650.5);
    reset_business_rules(library, "Electro.hotte_min");  // unknown: nothing
    EXPECT_EQ(library.seuils_implantation.hotte_min, 650.5);
    const std::vector<SpanRow> rows = library.shelf_spans.particle;
    library.shelf_spans.particle.pop_back();  // not a rule: left alone
    reset_business_rules(library);
    const auto values = rule_values(library);
    ASSERT_EQ(values.size(), std::size(table));
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(values[i].first, table[i].key);
        EXPECT_EQ(values[i].second, table[i].default_value) << table[i].key;
    }
    // The row removed above is still gone: a full reset rewrites the rules' own fields and does
    // not rebuild the span rows.
    EXPECT_EQ(library.shelf_spans.particle.size(), rows.size() - 1);
}

struct SetCase {
    std::string_view key;
    double value;
    std::string message;  // empty: accepted
};

TEST(SetBusinessRule, BoundsAndKeys) {
    const LanguageOverride french(Language::French);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Bounds are inclusive: 50000 and 0 are accepted, 50000.5 is not. A refused 0.299 shows three
    // decimals, since with two it would read 0,30, the same as the bound it misses. NaN needs its
    // own case because it compares false with both bounds, so a plain test for below or above
    // would let it in.
    const SetCase cases[] = {
        {"electro.triangle_max", 50000, ""},
        {"poids.poignees", 0, ""},
        {"electro.triangle_max", 50000.5,
         nbsp("« Triangle d'activité, au plus » : 50_000,5 mm hors limites (0 à 50_000 mm). Saisissez une valeur "
              "dans cette plage.")},
        {"portee.mdf", 0.25,
         "« Coefficient de portée du MDF » : 0,25 × hors limites (0,3 à 3 ×). Saisissez une valeur dans cette "
         "plage."},
        // Just past a bound: written with the decimals that set it apart from that bound.
        {"portee.mdf", 0.299,
         "« Coefficient de portée du MDF » : 0,299 × hors limites (0,3 à 3 ×). Saisissez une valeur dans cette "
         "plage."},
        {"ergonomie.coef_plan", 0.8001,
         "« Hauteur de plan = taille × » : 0,8001 × hors limites (0,4 à 0,8 ×). Saisissez une valeur dans cette "
         "plage."},
        {"poids.poignees", nan,
         "« Masse des poignées d'une porte » : NaN kg hors limites (0 à 10 kg). Saisissez une valeur dans cette "
         "plage."},
        {"poids.poignees", inf,
         "« Masse des poignées d'une porte » : inf kg hors limites (0 à 10 kg). Saisissez une valeur dans cette "
         "plage."},
        {"Portee.mdf", 1, "Règle « Portee.mdf » inconnue. Consultez la liste dans Options → Règles métier."},
        {"portee.mdf ", 1, "Règle « portee.mdf  » inconnue. Consultez la liste dans Options → Règles métier."},
        {"portee", 1, "Règle « portee » inconnue. Consultez la liste dans Options → Règles métier."},
    };
    for (const SetCase& c : cases) {
        HardwareLibrary library = default_hardware_library();
        const HardwareLibrary before = library;
        const RuleChange change = set_business_rule(library, c.key, c.value);
        if (c.message.empty()) {
            // The streamed text is evaluated only when the assertion fails, so error() is not
            // called on a change that succeeded.
            ASSERT_TRUE(change.has_value()) << c.key << " " << change.error();
            EXPECT_EQ(*rule_field_by_key(library, c.key), c.value);
        } else {
            ASSERT_FALSE(change.has_value()) << c.key;
            EXPECT_EQ(change.error(), c.message);
            // Compares the whole library, so a refusal that had written to any field, not just the
            // one named, would fail here.
            EXPECT_EQ(library, before) << c.key;
        }
    }
}

TEST(SetBusinessRule, LabelTranslatedInTheMessage) {
    const LanguageOverride english(Language::English);
    HardwareLibrary library = default_hardware_library();
    // One above the upper bound of 100. The expected label comes from translate, while the
    // sentence around it is spelled out, so the test follows a reworded label but not a reworded
    // message.
    const RuleChange change = set_business_rule(library, "charniere.grille", 101);
    ASSERT_FALSE(change.has_value());
    EXPECT_EQ(change.error(), "“" + std::string(translate("Pas de la grille des embases", Language::English)) +
                                  "”: 101 mm out of range (8 to 100 mm). Enter a value within this range.");
}

TEST(SetBusinessRule, PairsGuardEachOther) {
    const LanguageOverride french(Language::French);
    // For each pair, raised_low must exceed the default maximum, to be refused at first, yet not
    // exceed raised_high, to be accepted later. For the hood, 800 is above 750 but below 900. Both
    // must also lie within their own rule's bounds, or the refusal would carry the other message.
    const struct {
        std::string_view low, high;
        double raised_high, raised_low;
        std::string refusal;
    } pairs[] = {
        {"electro.hotte_min", "electro.hotte_max", 900, 800,
         "« Hotte au-dessus de la plaque, au moins » : 800 mm rendrait un minimum supérieur à son maximum. "
         "Modifiez d'abord l'autre borne."},
        {"electro.triangle_min", "electro.triangle_max", 9000, 8000,
         nbsp("« Triangle d'activité, au moins » : 8_000 mm rendrait un minimum supérieur à son maximum. "
              "Modifiez d'abord l'autre borne.")},
        {"ergonomie.prise_min", "ergonomie.prise_max", 2000, 1800,
         nbsp("« Prise facile à partir de » : 1_800 mm rendrait un minimum supérieur à son maximum. "
              "Modifiez d'abord l'autre borne.")},
    };
    for (const auto& p : pairs) {
        HardwareLibrary library = default_hardware_library();
        const HardwareLibrary before = library;
        const RuleChange refused = set_business_rule(library, p.low, p.raised_low);
        ASSERT_FALSE(refused.has_value()) << p.low;
        EXPECT_EQ(refused.error(), p.refusal);
        EXPECT_EQ(library, before);
        // The maximum has to go up first; the very value refused above is then accepted for the
        // minimum.
        ASSERT_TRUE(set_business_rule(library, p.high, p.raised_high).has_value()) << p.high;
        ASSERT_TRUE(set_business_rule(library, p.low, p.raised_low).has_value()) << p.low;
        EXPECT_EQ(*rule_field_by_key(library, p.low), p.raised_low);
        EXPECT_EQ(*rule_field_by_key(library, p.high), p.raised_high);
    }
}

TEST(SetBusinessRule, InconsistentLibraryRefusesEveryChange) {
    const LanguageOverride french(Language::French);
    HardwareLibrary library = default_hardware_library();
    // The minimum is lowered first because a maximum of 600 would be refused against the default
    // minimum of 650. Resetting the minimum then brings 650 back over 600, since a reset does not
    // look at the other half of the pair.
    ASSERT_TRUE(set_business_rule(library, "electro.hotte_min", 550).has_value());
    ASSERT_TRUE(set_business_rule(library, "electro.hotte_max", 600).has_value());
    reset_business_rules(library, "electro.hotte_min");
    EXPECT_EQ(library.seuils_implantation.hotte_min, 650);  // above the maximum 600 now
    EXPECT_FALSE(check_rule_tables(library));
    // The height is within its own bounds and belongs to no pair, yet it is refused because the
    // library as a whole would still be inconsistent. The message names the rule being changed,
    // not the hood pair that causes the refusal.
    const RuleChange taille = set_business_rule(library, "ergonomie.taille", 1800);
    ASSERT_FALSE(taille.has_value());
    EXPECT_EQ(taille.error(),
              nbsp("« Taille de l'utilisateur » : 1_800 mm rendrait un minimum supérieur à son maximum. "
                   "Modifiez d'abord l'autre borne."));
    EXPECT_EQ(library.ergonomie.taille, 1700);
    // Repairing the pair is still possible, as the check applies to the library with the new value
    // in place. A maximum equal to its minimum, 650 for both, is accepted.
    EXPECT_TRUE(set_business_rule(library, "electro.hotte_max", 650).has_value());
    EXPECT_TRUE(set_business_rule(library, "ergonomie.taille", 1800).has_value());
}

TEST(CheckRuleTables, EachClause) {
    EXPECT_TRUE(check_rule_tables(default_hardware_library()));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each entry spoils a single thing in a fresh default library, which is known to pass, so a
    // refusal can only come from the clause named by what. Several sit just past the limit: 0.99
    // for a factor of at least 1, 7001 against a maximum of 7000, 1501 against 1500.
    const struct {
        const char* what;
        void (*spoil)(HardwareLibrary&);
    } faults[] = {
        {"no particleboard row", [](HardwareLibrary& h) { h.shelf_spans.particle.clear(); }},
        {"no glass row", [](HardwareLibrary& h) { h.shelf_spans.glass.clear(); }},
        {"row thickness 0", [](HardwareLibrary& h) { h.shelf_spans.glass[0].thickness = 0; }},
        {"a span of 0", [](HardwareLibrary& h) { h.shelf_spans.particle[1].spans[2] = 0; }},
        {"an infinite span", [](HardwareLibrary& h) { h.shelf_spans.particle[0].spans[0] = INFINITY; }},
        {"mdf factor 0", [](HardwareLibrary& h) { h.shelf_spans.mdf_factor = 0; }},
        {"stiffener below 1", [](HardwareLibrary& h) { h.shelf_spans.stiffener_factor = 0.99; }},
        {"error ratio below 1", [](HardwareLibrary& h) { h.shelf_spans.error_ratio = 0.5; }},
        {"deflection 0", [](HardwareLibrary& h) { h.shelf_spans.deflection = 0; }},
        {"negative layout value", [](HardwareLibrary& h) { h.seuils_implantation.plaque_fenetre_recul = -1; }},
        {"triangle upside down", [](HardwareLibrary& h) { h.seuils_implantation.triangle_min = 7001; }},
        {"fixing value 0", [](HardwareLibrary& h) { h.seuils_fixation.elancement = 0; }},
        {"user height 0", [](HardwareLibrary& h) { h.ergonomie.taille = 0; }},
        {"reach upside down", [](HardwareLibrary& h) { h.ergonomie.prise_facile_min = 1501; }},
    };
    for (const auto& fault : faults) {
        HardwareLibrary library = default_hardware_library();
        fault.spoil(library);
        EXPECT_FALSE(check_rule_tables(library)) << fault.what;
    }
    HardwareLibrary library = default_hardware_library();
    // NaN is not below 0, so a check for negative values alone would miss it.
    library.seuils_implantation.evier_eau_max = nan;
    EXPECT_FALSE(check_rule_tables(library));
    library = default_hardware_library();
    library.hinge_chart.grid_pitch = -5;  // the hinge chart is not checked
    library.ergonomie.tiroir_bas_min = 2500;  // nor any relation outside the three pairs
    // Negative zero compares equal to 0, so it is not taken for a negative value. Zero is thus
    // accepted for this coefficient, whereas a user height of 0 is refused above.
    library.ergonomie.coef_plan = -0.0;
    EXPECT_TRUE(check_rule_tables(library));
}

}  // namespace vq::business_rules_test
