#include "bilan/business_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vq {
namespace business_rules_test {

TEST(RuleDescriptor, ExactKeys) {
    const BusinessRule* mdf = rule_descriptor("portee.mdf");
    ASSERT_NE(mdf, nullptr);
    EXPECT_EQ(mdf, &business_rules()[1]);
    EXPECT_EQ(mdf->label, "Coefficient de portée du MDF");
    EXPECT_EQ(mdf->unit, "×");
    EXPECT_EQ(mdf->min, 0.3);
    EXPECT_EQ(mdf->max, 3);
    EXPECT_EQ(rule_descriptor("Portee.mdf"), nullptr);
    EXPECT_EQ(rule_descriptor("portee.mdf "), nullptr);
    EXPECT_EQ(rule_descriptor(""), nullptr);
    const BusinessRule* last = rule_descriptor("ergonomie.tiroir_bas");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->group, RuleGroup::Ergonomics);
}

TEST(BusinessRules, KeysAreUniqueAndPrefixedByTheirGroup) {
    const char* prefixes[] = {"portee.", "poids.", "charniere.", "electro.", "fixation.", "ergonomie."};
    std::set<std::string_view> keys;
    for (const BusinessRule& rule : business_rules()) {
        EXPECT_TRUE(keys.insert(rule.key).second) << rule.key;
        EXPECT_TRUE(rule.key.starts_with(prefixes[static_cast<int>(rule.group)])) << rule.key;
        EXPECT_LE(rule.min, rule.max) << rule.key;
    }
    EXPECT_EQ(keys.size(), 33u);
}

}  // namespace
}  // namespace vq
